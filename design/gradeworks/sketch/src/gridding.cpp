// The sketch's main grid and its densifications, and the sketch's members
// that draw and switch them.
#include "gradeworks/sketch/gridding.h"
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <cmath>
#include <vector>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kGridMainLayer = kSketchLayerGrid;
constexpr const wchar_t* kGridHLayer = kSketchLayerHGrid;
constexpr const wchar_t* kGridVLayer = kSketchLayerVGrid;
constexpr int kGridMainLayerColour = 251;
constexpr int kGridDenseLayerColour = 249;
// Colours within the main grid (0: by layer).
constexpr unsigned short kGridByLayer = 0;
constexpr unsigned short kGridEdgeColour = 30;
constexpr unsigned short kGridHundredColour = 150;
constexpr unsigned short kGridFiftyColour = 154;
constexpr double kGridStakeHeight = 5.0;
constexpr double kGridKmHeight = 15.0;
constexpr double kGridSmallHeight = 2.5;
// Label offsets from a vertical line's top and bottom.
constexpr double kGridAbove = 2;
// The large label is 15 high and starts 10 above the line's top. The 5-high label there fills 2 to
// 7, so the two stack without touching.
constexpr double kGridKmAbove = 10;
// With a text height of 5, a position 7 below the line puts the text's top 2 below it, matching
// the gap above. The 50 labels are 2.5 high, so -4.5 gives them the same gap.
constexpr double kGridBelow = -7;
constexpr double kGridFiftyBelow = -4.5;
// A vertical main line every 10 m, the marked ones every 50, 100, 200 and
// 1000 m; the kilometre lines of the chains every 1000.
constexpr double kGridStep = 10;
constexpr int kGridFifty = 50;
constexpr int kGridHundred = 100;
constexpr int kGridTwoHundred = 200;
constexpr int kGridKilometre = 1000;
// Right of the ruler: the sketch's stakes start this far from its base.
constexpr double kGridRulerGap = 10;

// The entities of one drawing call, made in memory and appended at the end.
class GridBatch {
public:
    GridBatch() = default;
    GridBatch(const GridBatch&) = delete;
    GridBatch& operator=(const GridBatch&) = delete;
    // Frees whatever was made but not handed over. Append empties the list, so after it there is
    // nothing left to delete. Copying is disabled because two batches would otherwise delete the
    // same entities.
    ~GridBatch() {
        for (AcDbEntity* entity : m_entities) delete entity;
    }
    void Line(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer, unsigned short colour) {
        auto* line = new AcDbLine(from, to);
        line->setLayer(layer);
        if (colour != kGridByLayer) line->setColorIndex(colour);
        m_entities.push_back(line);
    }
    void Label(const CString& text, const wchar_t* layer, const AcGePoint3d& at, unsigned short colour,
               double height) {
        if (AcDbText* label = CVSDrawGridding::MakeLabel(text, layer, at, colour, height))
            m_entities.push_back(label);
    }
    // Into model space together, the ids appended, to the bottom of the
    // draw order.
    void Append(AcArray<AcDbObjectId>& ids) {
        AcArray<AcDbEntity*> entities;
        for (AcDbEntity* entity : m_entities) entities.append(entity);
        // Cleared before the hand-over, so the destructor cannot delete entities that have been
        // passed on to the drawing.
        m_entities.clear();
        AcDbObjectIdArray added;
        DL::AddToModelSpace(entities, added);
        AcDbObjectIdArray drawn;
        // The caller's list gets every returned id, null ones included, while only non-null ids go
        // to the draw order call. EraseGridLines filters nulls again for the same reason.
        for (const AcDbObjectId& id : added) {
            ids.append(id);
            if (!id.isNull()) drawn.append(id);
        }
        if (!drawn.isEmpty()) DL::moveToTop(drawn, false, AcDbObjectId());
        KV::FlushAcadGraphicsQueue();
    }
    // Counts only entities still waiting; it is 0 once Append has run.
    int Count() const { return static_cast<int>(m_entities.size()); }

private:
    std::vector<AcDbEntity*> m_entities;
};

double GridTrunc(double value) { return std::trunc(value); }

// Cuts the fraction off rather than rounding: 1985.7 gives "1985".
CString GridInt(double value) {
    CString text;
    text.Format(L"%d", static_cast<int>(GridTrunc(value)));
    return text;
}

// The three labels of an edge or kilometre line: above its top, far above
// (large) and below its bottom.
void GridEdgeLabels(GridBatch& batch, const CString& text, const AcGePoint3d& bottom, const AcGePoint3d& top) {
    batch.Label(text, kGridMainLayer, top + AcGeVector3d(0, kGridAbove, 0), kGridEdgeColour, kGridStakeHeight);
    batch.Label(text, kGridMainLayer, bottom + AcGeVector3d(0, kGridBelow, 0), kGridEdgeColour, kGridStakeHeight);
    batch.Label(text, kGridMainLayer, top + AcGeVector3d(0, kGridKmAbove, 0), kGridEdgeColour, kGridKmHeight);
}

void GridNumberLabels(GridBatch& batch, const CString& text, const AcGePoint3d& bottom, const AcGePoint3d& top) {
    batch.Label(text, kGridMainLayer, top + AcGeVector3d(0, kGridAbove, 0), kGridHundredColour, kGridStakeHeight);
    batch.Label(text, kGridMainLayer, bottom + AcGeVector3d(0, kGridBelow, 0), kGridHundredColour,
                kGridStakeHeight);
}

} // namespace

// The chain is loaded only when a main road is found; otherwise it stays as default-constructed.
CVSDrawGridding::CVSDrawGridding() {
    m_stakeDimSet.GetSet();
    m_stakeDimSet.SetAlwaysWithK(true);
    CString mainRoad;
    if (DL::GetMainStake(mainRoad)) m_brokenChain.SetStakeCode(mainRoad);
}

// Drops the chain the constructor loaded. It takes effect on later drawing calls only, so it has
// to come before DrawMainGrid.
void CVSDrawGridding::SetClassic() {
    m_bClassic = true;
    m_brokenChain = CBrokenChain();
}

// One point per whole elevation, both ends included: elevations 100 to 103 give four points, at 0,
// 1, 2 and 3 times the vertical scale above the origin. With max not above min only the origin
// remains. The list is emptied first because every drawing method rebuilds it.
void CVSDrawGridding::BuildBasePoints() {
    m_arrBasePt.removeAll();
    AcGePoint3d point = m_ptOrigin;
    m_arrBasePt.append(point);
    for (int e = m_nMinElev; e < m_nMaxElev; ++e) {
        point.y += m_dVScale;
        m_arrBasePt.append(point);
    }
}

// Returns a new entity that belongs to the caller and is not yet in the drawing; within this file
// GridBatch takes it over.
AcDbText* CVSDrawGridding::MakeLabel(const CString& text, const wchar_t* layer, const AcGePoint3d& position,
                                     unsigned short colour, double height) {
    auto* label = new AcDbText(position, text.GetString(), AcDbObjectId(), 0, 0);
    label->setLayer(layer);
    if (colour != kGridByLayer) label->setColorIndex(colour);
    label->setHeight(height);
    return label;
}

// Works in continuous stakes for positions and uses the chain only for label texts and for finding
// the extra kilometre lines. Everything is collected in one batch, so the drawing is not touched
// until the closing Append.
void CVSDrawGridding::DrawMainGrid(AcArray<AcDbObjectId>& ids) {
    BuildBasePoints();
    // The layer has to exist before entities are put on it by name.
    KV::CreateLayer(kGridMainLayer, L"", kGridMainLayerColour, false);
    const double eps = DL::GetDoublePrec(-1);
    const double S = m_dStartStake, E = m_dEndStake, kh = m_dHScale;
    const double L = (E - S) * kh, H = (m_nMaxElev - m_nMinElev) * m_dVScale;
    const AcGeVector3d up(0, H, 0);
    // Turns a stake into a point on the grid's bottom edge; the start stake falls on the origin.
    auto bottomAt = [&](double stake) { return m_ptOrigin + AcGeVector3d((stake - S) * kh, 0, 0); };
    GridBatch batch;
    for (const AcGePoint3d& p : m_arrBasePt) batch.Line(p, p + AcGeVector3d(L, 0, 0), kGridMainLayer, kGridByLayer);

    // Labels every second elevation up the line. The halved range is an integer division, so for
    // 100 to 105 the labels are 100, 102 and 104, and the odd top row gets none.
    auto elevationLabels = [&](const AcGePoint3d& bottom) {
        for (int k = 0; k <= (m_nMaxElev - m_nMinElev) / 2; ++k) {
            CString text;
            text.Format(L"%d", m_nMinElev + 2 * k);
            batch.Label(text, kGridMainLayer, bottom + AcGeVector3d(0, 2 * k * m_dVScale, 0), kGridHundredColour,
                        kGridSmallHeight);
        }
    };
    // The first line, at the start stake itself.
    {
        const AcGePoint3d p = m_ptOrigin, q = p + up;
        batch.Line(p, q, kGridMainLayer, m_bClassic ? kGridByLayer : kGridEdgeColour);
        const CString text =
            KV::IsDoubleEQ(S, 0, eps) ? CString(L"K0") : m_stakeDimSet.StakeToDimStr(S, nullptr, nullptr, nullptr);
        GridEdgeLabels(batch, text, p, q);
    }
    CString letter;
    // Counting starts one step past the truncated start, so the start line is not drawn twice: a
    // start of 1234 gives 1240 first, and a start of 1230 also gives 1240.
    const double t0 = GridTrunc(S / kGridStep) * kGridStep;
    for (int i = 1;; ++i) {
        const double t = t0 + kGridStep * i;
        if (t - E > eps) break;
        const AcGePoint3d p = bottomAt(t), q = p + up;
        // The stakes here are whole multiples of 10, so the integer copy is exact and remainders
        // can pick the kind of line.
        const long long n = static_cast<long long>(GridTrunc(t));
        unsigned short colour = kGridByLayer;
        // The tests run from the widest class to the narrower ones: 1240 stays plain, 1250 is a
        // fifty, 1300 a numbered hundred, 1400 also carries elevations, and 2000 is a kilometre.
        if (n % kGridFifty == 0) {
            colour = kGridHundredColour;
            if (n % kGridKilometre == 0) {
                const double a = m_brokenChain.AdjustStake(t, letter);
                // A kilometre counts as such only where the chain leaves its number unchanged:
                // 2000 is then labelled K2. If the chain turns it into 1985.3, the line gets the
                // hundred colour and the plain number 1985.
                if (KV::IsDoubleEQ(a, t, eps)) {
                    colour = kGridEdgeColour;
                    GridEdgeLabels(batch, L"K" + GridInt(a / kGridKilometre), p, q);
                } else {
                    GridNumberLabels(batch, GridInt(a), p, q);
                }
                if (!m_bClassic) elevationLabels(p);
            } else if (n % kGridHundred == 0) {
                GridNumberLabels(batch, GridInt(m_brokenChain.AdjustStake(t, letter)), p, q);
                if (n % kGridTwoHundred == 0) elevationLabels(p);
            } else {
                colour = kGridFiftyColour;
                // The text is a fixed "50", which fits only while no chain shifts the numbering,
                // so these labels are left out when there is one.
                if (m_brokenChain.IsEmpty()) {
                    batch.Label(L"50", kGridMainLayer, q + AcGeVector3d(0, kGridAbove, 0), kGridHundredColour,
                                kGridSmallHeight);
                    batch.Label(L"50", kGridMainLayer, p + AcGeVector3d(0, kGridFiftyBelow, 0), kGridHundredColour,
                                kGridSmallHeight);
                }
            }
        }
        batch.Line(p, q, kGridMainLayer, colour);
    }
    // The kilometre lines the chains' numbering reaches at another
    // continuous stake, within the range.
    double a = m_brokenChain.AdjustStake(S, letter);
    const double aEnd = m_brokenChain.AdjustStake(E, letter);
    // Here a runs over chain numbers, not continuous stakes. From 2350 to 4100 the first pass
    // drops back to 2000, then 3000 and 4000 follow. A start number of 0 goes straight to 1000,
    // since continue still runs the increment.
    for (bool first = true; aEnd > a; a += kGridKilometre) {
        if (first) {
            first = false;
            if (GridTrunc(a) == 0) continue;
            a = GridTrunc(a / kGridKilometre) * kGridKilometre;
        }
        if (!m_brokenChain.IsHaveStake(a)) continue;
        CArray<double, double> stations;
        m_brokenChain.GetRealStake(a, stations);
        // One chain number can come back with several continuous stakes, and each gets its own
        // line.
        for (INT_PTR k = 0; k < stations.GetSize(); ++k) {
            const double r = stations[k];
            // A station equal to its number was already drawn as a kilometre line by the loop
            // above. Stations outside the range are dropped too, which also covers the first
            // number having been rounded down below the start. A number 3000 found at 3012.5
            // passes, and gets a line there labelled K3.
            if (KV::IsDoubleEQ(r, a, eps) || r - S < -eps || r - E > eps) continue;
            const AcGePoint3d p = bottomAt(r), q = p + up;
            batch.Line(p, q, kGridMainLayer, kGridEdgeColour);
            GridEdgeLabels(batch, L"K" + GridInt(GridTrunc(a) / kGridKilometre), p, q);
        }
    }
    // The end line.
    {
        // The line stands at the continuous end stake, while its text is the chain's number for
        // that stake.
        const AcGePoint3d p = bottomAt(E), q = p + up;
        batch.Line(p, q, kGridMainLayer, kGridEdgeColour);
        GridEdgeLabels(batch, m_stakeDimSet.StakeToDimStr(m_brokenChain.AdjustStake(E, letter), nullptr, nullptr, nullptr),
                       p, q);
    }
    batch.Append(ids);
}

// Splits each row between two elevations. With 5 divisions and a vertical scale of 10 the lines
// lie 2, 4, 6 and 8 above the row's base; j starts at 1 and stops short of the division count
// because the main grid already has those lines. One division draws nothing.
void CVSDrawGridding::DrawHRefinement(AcArray<AcDbObjectId>& ids) {
    BuildBasePoints();
    KV::CreateLayer(kGridHLayer, L"", kGridDenseLayerColour, false);
    const double L = (m_dEndStake - m_dStartStake) * m_dHScale;
    const double delta = m_dVScale / m_nHDivisions;
    GridBatch batch;
    // Stops one short of the last base point, which is the top edge and has no row above it.
    for (int row = 0; row + 1 < m_arrBasePt.length(); ++row)
        for (int j = 1; j < m_nHDivisions; ++j) {
            const AcGePoint3d from = m_arrBasePt[row] + AcGeVector3d(0, j * delta, 0);
            batch.Line(from, from + AcGeVector3d(L, 0, 0), kGridHLayer, kGridByLayer);
        }
    batch.Append(ids);
}

// Walks x from left to right in three parts: from the start to the first 10 m line, through the
// whole 10 m cells, then on to the end. For stakes 1234 to 1268, scale 1 and 5 divisions, d is 2
// and the parts draw 1234 to 1238, the cells 1240 to 1260, and 1262 to 1268.
void CVSDrawGridding::DrawVRefinement(AcArray<AcDbObjectId>& ids) {
    BuildBasePoints();
    KV::CreateLayer(kGridVLayer, L"", kGridDenseLayerColour, false);
    DebugPrintf(L"\nDrawGridSJM");
    const double eps = DL::GetDoublePrec(-1);
    const double S = m_dStartStake, E = m_dEndStake, kh = m_dHScale;
    const double L = (E - S) * kh, H = (m_nMaxElev - m_nMinElev) * m_dVScale;
    const double d = kGridStep / m_nVDivisions * kh;
    GridBatch batch;
    // The offset of the walking bottom and top points from the origin.
    double x = 0;
    auto line = [&] {
        // The fill at the ends stays within the stake range.
        if (x < -eps || x - L > eps) return;
        const AcGePoint3d bottom = m_ptOrigin + AcGeVector3d(x, 0, 0);
        batch.Line(bottom, bottom + AcGeVector3d(0, H, 0), kGridVLayer, kGridByLayer);
    };
    double t0 = GridTrunc(S / kGridStep) * kGridStep;
    const double t1 = GridTrunc(E / kGridStep) * kGridStep;
    int f = static_cast<int>(GridTrunc((t0 - S) * kh / d));
    const bool offGrid = !KV::IsDoubleEQ(t0, S, eps);
    if (offGrid) {
        t0 += kGridStep;
        f = static_cast<int>(GridTrunc((t0 - S) * kh / d));
        // Steps back from the first 10 m line so that the fill lines fall on whole subdivisions
        // instead of being measured from the start. For start 1235 and d 2, f is 2 and x becomes 5
        // - 6 = -1, so the lines come at 1 and 3, stakes 1236 and 1238.
        if (f > 0) x += (t0 - S) * kh - (f + 1) * d;
    }
    DebugPrintf(L"\ndDist = %.3f,起始填充=%d", d, f);
    for (int k = 0; k < f; ++k) {
        x += d;
        line();
    }
    // Brings x exactly onto the first 10 m line: one more step after a fill, or the whole
    // remaining distance when there was no room for one, as with start 1239 and d 2.
    if (offGrid) x += f == 0 ? (t0 - S) * kh : d;
    const int m = static_cast<int>(GridTrunc((t1 - t0) * kh / (m_nVDivisions * d)));
    DebugPrintf(L"\n中间填充=%d", m);
    for (int k = 0; k < m; ++k) {
        for (int j = 1; j < m_nVDivisions; ++j) {
            x += d;
            line();
        }
        // Passes over the 10 m line itself, which belongs to the main grid.
        x += d;
    }
    const int e = static_cast<int>(GridTrunc((E - t1) * kh / d));
    DebugPrintf(L"\n结束填充= %d", e);
    for (int k = 0; k < e; ++k) {
        x += d;
        line();
    }
    // Read before Append, which empties the batch.
    DebugPrintf(L"\n竖向加密网格数 = %d", batch.Count());
    batch.Append(ids);
}

// ---------------------------------------------------------------- the sketch's grids

namespace {

// All sketch grids take origin, ranges and scales from here, so densifications drawn in a later
// call still line up with the main grid.
void SetUpSketchGrid(CVSDrawGridding& grid, const AcGePoint3d& base, const SketchParam& param) {
    grid.SetOrigin(base + AcGeVector3d(kGridRulerGap, 0, 0));
    grid.SetStakeRange(param.m_dStartStake, param.m_dEndStake);
    grid.SetElevRange(param.m_nMinElev, param.m_nMaxElev);
    grid.m_dHScale = param.m_dHScale;
    grid.m_dVScale = param.m_dVScale;
}

// Emptying the list matters as much as erasing: SwitchMainGrid takes a non-empty list to mean the
// grid exists.
void EraseGridLines(AcArray<AcDbObjectId>& ids) {
    AcDbObjectIdArray live;
    for (const AcDbObjectId& id : ids)
        if (!id.isNull()) live.append(id);
    if (!live.isEmpty()) Tarvel::eraseEntities(live);
    ids.removeAll();
}

AcDbObjectIdArray GridIds(const AcArray<AcDbObjectId>& ids) {
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : ids) out.append(id);
    return out;
}

} // namespace

void CVSectionSketchMap::DrawGrids() {
    if (!m_dlgData.m_bDrawGrid) return;
    CVSDrawGridding grid;
    SetUpSketchGrid(grid, m_ptBase, m_param);
    grid.DrawMainGrid(m_arrMainGridId);
    if (m_dlgData.m_bGridHJM) {
        grid.SetHDivisions(m_dlgData.m_nGridHJM);
        grid.DrawHRefinement(m_arrHGridId);
    }
    if (m_dlgData.m_bGridSJM) {
        grid.SetVDivisions(m_dlgData.m_nGridSJM);
        grid.DrawVRefinement(m_arrVGridId);
    }
    // Tagging and recording need the ids, which exist only once the drawing calls have appended
    // their entities. A densification that is switched off leaves its list as it was.
    TagEntities(m_arrMainGridId);
    TagEntities(m_arrHGridId);
    TagEntities(m_arrVGridId);
    WriteGridRecords();
}

// Switching off only hides the main grid and keeps its ids and record, but erases both
// densifications along with their records. Switching on therefore brings back the main grid alone;
// the densifications need their own switches.
void CVSectionSketchMap::SwitchMainGrid(bool on) {
    if (!m_bPrepared) return;
    if (!on) {
        DL::MakeVisible(GridIds(m_arrMainGridId), false);
        EraseGridLines(m_arrHGridId);
        EraseGridLines(m_arrVGridId);
        RemoveHGridRecord();
        RemoveVGridRecord();
        return;
    }
    if (!m_arrMainGridId.isEmpty()) {
        DL::MakeVisible(GridIds(m_arrMainGridId), true);
        return;
    }
    // Reached when no main grid has been drawn yet, for instance because DrawGrids returned early
    // with the grid option off.
    CVSDrawGridding grid;
    SetUpSketchGrid(grid, m_ptBase, m_param);
    grid.DrawMainGrid(m_arrMainGridId);
    TagEntities(m_arrMainGridId);
    WriteMainGridRecord();
}

// Unlike the main grid, the lines are erased when switched off and made anew when switched on, so
// they follow the division count in the dialog data at that moment.
void CVSectionSketchMap::SwitchHGrid(bool on) {
    if (!m_bPrepared) return;
    if (!on) {
        EraseGridLines(m_arrHGridId);
        RemoveHGridRecord();
        return;
    }
    CVSDrawGridding grid;
    SetUpSketchGrid(grid, m_ptBase, m_param);
    grid.SetHDivisions(m_dlgData.m_nGridHJM);
    grid.DrawHRefinement(m_arrHGridId);
    TagEntities(m_arrHGridId);
    WriteHGridRecord();
}

// Works as SwitchHGrid does, for the vertical lines with their own count, list and record.
void CVSectionSketchMap::SwitchVGrid(bool on) {
    if (!m_bPrepared) return;
    if (!on) {
        EraseGridLines(m_arrVGridId);
        RemoveVGridRecord();
        return;
    }
    CVSDrawGridding grid;
    SetUpSketchGrid(grid, m_ptBase, m_param);
    grid.SetVDivisions(m_dlgData.m_nGridSJM);
    grid.DrawVRefinement(m_arrVGridId);
    TagEntities(m_arrVGridId);
    WriteVGridRecord();
}

} // namespace gradeworks::sketch

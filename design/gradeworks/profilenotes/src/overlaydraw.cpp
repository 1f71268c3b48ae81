// "绘制" of the overlay design: the lists' points, the design pavement from
// the existing pavement and the thicknesses, and the overlay profile drawn
// at the picked point (ruler, grid, both pavement lines, the band table).
#include "gradeworks/profilenotes/overlaydlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "ed/grdraw.h"
#include "ge/vector3d.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <numbers>

namespace {

// What the drawing has no stored value for.
constexpr int kOverlayDefaultScale = 1000;
constexpr double kOverlayDefaultTextHeight = 2.5;
constexpr int kOverlayDefaultDecimals = 3;
constexpr double kOverlayOffset = 10;          // between the ruler, the grid and the table; not scaled
constexpr double kOverlayHeaderWidthMm = 45;   // the header column
constexpr double kOverlayGridRemainder = 0.001; // a grid remainder this long adds a cell
// Colour index 256 is AutoCAD's ByLayer, so entities drawn with the default colour follow their
// layer.
constexpr int kOverlayByLayer = 256;
constexpr int kOverlayGridMajor = 9;
constexpr int kOverlayGridMinor = 8;
constexpr int kOverlayDesignColour = 4;
constexpr int kOverlayMarkColour = 6;

// The band table's row lines (depths in row heights) and its labels.
constexpr double kOverlayRowDepths[] = {0, 1, 2, 3.5, 4.5, 5.5, 6.5};
constexpr double kOverlayTableDepth = 6.5;
constexpr double kOverlayGradeDepth = 1;
constexpr double kOverlayStakeDepth = 1.5;
// The row from 2 to 3.5 holds two lines of values: 2.375 and 3.125 are its quarter and
// three-quarter depths. Moving a row line means moving these text depths and the header labels
// with it.
constexpr double kOverlayAboveDepth = 2.375;
constexpr double kOverlayBelowDepth = 3.125;
constexpr double kOverlayDesignDepth = 4;
constexpr double kOverlayExistingDepth = 5;
const struct {
    double depth;
    const wchar_t* text;
} kOverlayHeaderLabels[] = {{0.5, L"坡度距离"},
                            {kOverlayStakeDepth, L"桩号"},
                            {kOverlayAboveDepth, L"比原地面高"},
                            {kOverlayBelowDepth, L"比原地面低"},
                            {kOverlayDesignDepth, L"设计高"},
                            {kOverlayExistingDepth, L"原地面高"},
                            {6, L"平曲线"}};

// Owns the new line until the append succeeds. On failure the line is deleted here and a null id
// comes back; on success it must be closed, or later opens of it would fail.
AcDbObjectId DrawOverlayLine(const AcGePoint3d& start, const AcGePoint3d& end, const CString& layer,
                             int colour = kOverlayByLayer) {
    auto* line = new AcDbLine(start, end);
    line->setLayer(layer.GetString());
    line->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId();
    }
    line->close();
    return id;
}

// Creates the text first, then reopens it by id to set what the creation call does not take. A
// failure at either step returns silently, so one lost text does not stop the rest of the sheet.
// The rotation is in radians.
void DrawOverlayText(const AcGePoint3d& at, const CString& text, double height, AcDb::TextHorzMode mode,
                     double rotation, const CString& layer) {
    AcDbObjectId id;
    if (!KV::CreateText(at, text.GetString(), id, KV::GetTextWidthFactor())) return;
    AcDbText* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setHeight(height);
    entity->setRotation(rotation);
    entity->setHorizontalMode(mode);
    entity->setVerticalMode(AcDb::kTextBase);
    // The alignment point counts only for a justification other than left on the baseline, so the
    // modes are set before it. The callers' point is then the middle, centre or right end of the
    // text, not its left end.
    entity->setAlignmentPoint(at);
    entity->setLayer(layer.GetString());
    entity->close();
}

void DrawOverlayPline(const AcGePoint3d& from, const AcGePoint3d& to, double width, const CString& layer,
                      int colour = kOverlayByLayer) {
    AcDbObjectId id;
    if (!KV::CreatePline(AcGePoint2d(from.x, from.y), AcGePoint2d(to.x, to.y), id)) return;
    AcDbPolyline* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setConstantWidth(width);
    entity->setLayer(layer.GetString());
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    entity->close();
}

void DrawOverlayCircle(const AcGePoint3d& centre, double radius, const CString& layer, int colour) {
    AcDbObjectId id;
    if (!KV::CreateCircle(centre, AcGeVector3d(0, 0, 1), radius, id)) return;
    AcDbCircle* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setLayer(layer.GetString());
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    entity->close();
}

// The number in the format, then its trailing zeros and point dropped.
CString OverlayTrimmedNumber(const wchar_t* format, double value) {
    // The format must have decimals: the trimming of zeros stops at the point. "12.50" becomes
    // "12.5" and "10.00" becomes "10", but a bare "100" would shrink to "1".
    CString text;
    text.Format(format, value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// The whole part of length / cell, plus one for a remainder of at least
// the grid's remainder.
int OverlayGridCells(double length, double cell) {
    // With a cell of 1, a length of 250.4 gives 251 cells, while 250.0005 stays at 250, so
    // rounding noise does not add a cell.
    const double whole = std::floor(length / cell);
    return static_cast<int>(whole) + (length - whole * cell >= kOverlayGridRemainder ? 1 : 0);
}

// The document's lock for the drawing's length.
class OverlayDocLock {
public:
    // A database change made outside a command needs the document locked first. The result is kept
    // in a flag, because a constructor cannot return it; callers must test locked() before they
    // draw.
    OverlayDocLock() : m_document(acDocManager->curDocument()) {
        m_locked = m_document != nullptr && acDocManager->lockDocument(m_document, AcAp::kWrite) == Acad::eOk;
    }
    ~OverlayDocLock() {
        // Unlocks only what the constructor locked, on whichever path the owning scope is left.
        if (m_locked) acDocManager->unlockDocument(m_document);
    }
    // A copy would unlock the same document a second time.
    OverlayDocLock(const OverlayDocLock&) = delete;
    OverlayDocLock& operator=(const OverlayDocLock&) = delete;
    bool locked() const { return m_locked; }

private:
    AcApDocument* m_document;
    bool m_locked = false;
};

// Deletes, from the last row up, the rows whose stake cell is empty.
void DropOverlayRowsWithoutStake(CKVListCtrl& list) {
    // Deleting a row shifts the later ones up, so going backwards keeps the indexes still to be
    // visited valid.
    for (int i = list.GetItemCount() - 1; i >= 0; --i)
        if (list.GetItemText(i, 0).IsEmpty()) list.DeleteItem(i);
}

} // namespace

// Linear interpolation over points that must be sorted by ascending stake. An empty array gives 0
// and a single point its own elevation; a stake beyond either end by more than the tolerance takes
// that end's elevation, with no extrapolation.
double InterpolateAtStake(double stake, const OldLmgcArray& points) {
    const double e = DL::kStakeTol;
    const INT_PTR count = points.GetSize();
    if (count == 0) return 0;
    if (count == 1) return points[0].elevation;
    if (stake + e < points[0].stake) return points[0].elevation;
    if (stake > points[count - 1].stake + e) return points[count - 1].elevation;
    for (INT_PTR i = 0; i + 1 < count; ++i) {
        const Old_Lmgc& a = points[i];
        const Old_Lmgc& b = points[i + 1];
        if (stake < a.stake) continue;
        // Answering with a point's own elevation inside the tolerance also protects the division
        // below: when it is reached, the two stakes lie more than twice the tolerance apart, so
        // points with equal stakes never divide by zero.
        if (stake - a.stake <= e) return a.elevation;
        if (stake > b.stake) continue;
        if (b.stake - stake <= e) return b.elevation;
        // Each end is weighted by the distance to the other one. Between (0, 10) and (100, 12),
        // stake 25 gives (25 * 12 + 75 * 10) / 100 = 10.5.
        return ((stake - a.stake) * b.elevation + (b.stake - stake) * a.elevation) / (b.stake - a.stake);
    }
    return 0;
}

// Returns the number of points, or -1 at the first cell that is filled but cannot be read as a
// number; the array then holds just the rows before it. The count can be lower than the list's row
// count, since half-filled rows are passed over.
int CJlbqDlg::GetOldPoints(OldLmgcArray& points) {
    points.RemoveAll();
    for (int i = 0; i < m_listOld.GetItemCount(); ++i) {
        CString stake = m_listOld.GetItemText(i, 0);
        CString elevation = m_listOld.GetItemText(i, 1);
        stake.Trim();
        elevation.Trim();
        if (stake.IsEmpty() || elevation.IsEmpty()) continue;
        Old_Lmgc point{};
        if (!ui::CellNumber(m_listOld, i, 0, point.stake) || !ui::CellNumber(m_listOld, i, 1, point.elevation))
            return -1;
        points.Add(point);
    }
    return static_cast<int>(points.GetSize());
}

// Unlike the existing points, no row is passed over here: a cell that does not read as a number
// makes the whole result -1.
int CJlbqDlg::GetNewPoints(NewLmgcArray& points) {
    points.RemoveAll();
    for (int i = 0; i < m_listNew.GetItemCount(); ++i) {
        double stake = 0, centimetres = 0;
        if (!ui::CellNumber(m_listNew, i, 0, stake) || !ui::CellNumber(m_listNew, i, 1, centimetres)) return -1;
        // The list holds the thickness in centimetres, the profile works in metres: 4 becomes
        // 0.04.
        points.Add({stake, centimetres / 100});
    }
    return static_cast<int>(points.GetSize());
}

// Runs in a fixed order: check and tidy the lists, let the user pick the base point, then lock the
// document, read the points and draw. Each failed check returns before DrawOverlay, so the sheet
// already in the drawing stays untouched.
void CJlbqDlg::OnDraw() {
    if (!ValidateSettings()) return;
    if (m_listOld.GetItemCount() == 0) {
        KV::ShowMessage(L"\n 原有路面高程数据为空,请先定义路面高程!", L"");
        return;
    }
    // This can leave fewer rows than were just counted, even none; the checks for two points
    // further down catch that.
    DropOverlayRowsWithoutStake(m_listOld);
    if (m_listNew.GetItemCount() == 0) {
        KV::ShowMessage(L"\n 新设计路面高程数据为空,请先定义路面高程!", L"");
        return;
    }
    DropOverlayRowsWithoutStake(m_listNew);
    // The interpolation needs ascending stakes, and DrawOverlay takes the first and last points as
    // the ends of the profile.
    SortOldList(0);
    SortNewList(0);
    int commandActive = 0;
    // A point prompt cannot be started in the middle of another command, so the user is asked to
    // end that one first.
    if (KV::GetCADVar(L"CMDACTIVE", commandActive) == RTNORM && commandActive != 0) {
        acutPrintf(L"\n 请结束当前命令再进行绘制!");
        return;
    }
    // The pick happens in the parent window, so it has to accept input and be active before the
    // prompt appears.
    if (CWnd* parent = GetParent()) {
        parent->EnableWindow(TRUE);
        parent->SetActiveWindow();
    }
    ads_point picked = {0, 0, 0};
    const int answer = acedGetPoint(nullptr, L"\n请点取表头基点：", picked);
    if (answer != RTNORM) {
        // The dialog can be closed while the prompt waits. Comparing the instance with this
        // touches no member, so it works even when the object is gone.
        if (JlbqDlgInstance() == this) {
            acedPostCommandPrompt();
            acedRetNil();
        }
        return;
    }
    acedPostCommandPrompt();
    // No member may be used before this test; the base point is stored only after it.
    if (JlbqDlgInstance() != this) return;
    m_ptBase.set(picked[0], picked[1], picked[2]);

    // Held to the end of the function, so it covers the reading of the lists and the whole of
    // DrawOverlay, but not the wait for the pick.
    const OverlayDocLock lock;
    if (!lock.locked()) return;
    OldLmgcArray existing;
    const int existingCount = GetOldPoints(existing);
    if (existingCount < 0) return;
    // One point has no length; at least one segment is needed to span the sheet.
    if (existingCount < 2) {
        KV::MsgBox(GetSafeHwnd(), L"原有路面高程少于2个，无法进行绘制。", MB_ICONINFORMATION);
        return;
    }
    NewLmgcArray thickness;
    const int thicknessCount = GetNewPoints(thickness);
    if (thicknessCount < 0) return;
    if (thicknessCount < 2) {
        KV::MsgBox(GetSafeHwnd(), L"新设计路面高程少于2个，无法进行绘制。", MB_ICONINFORMATION);
        return;
    }
    DrawOverlay(existing, thickness);
}

// Expects at least two points in each array, sorted by stake, and a locked document. All positions
// derive from the picked point: the ruler and grid rise above it, the band table hangs below it,
// and the header column lies to its left.
void CJlbqDlg::DrawOverlay(const OldLmgcArray& existing, const NewLmgcArray& thickness) {
    int scale = kOverlayDefaultScale;
    if (!DL::GetDrawingScale(scale)) scale = kOverlayDefaultScale;
    double textHeight = kOverlayDefaultTextHeight;
    // Written as a negated comparison so that a value that is not a number also falls back to the
    // default.
    if (!DL::GetTextHeight(textHeight) || !(textHeight > 0)) textHeight = kOverlayDefaultTextHeight;
    int decimals = kOverlayDefaultDecimals;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = kOverlayDefaultDecimals;
    CString f;
    // Builds the format for the band's values: 3 decimals give "%3.3f".
    f.Format(L"%%3.%df", decimals);

    // Drawing units for one millimetre on the sheet: 1 at a scale of 1000, 0.5 at 500. Text
    // heights, row heights and line widths are multiplied by it.
    const double k = scale / 1000.0;
    const double t = textHeight * k;
    const double th = m_numbers.headerTextHeight * k;
    const double h = m_numbers.rowHeight * k;
    const double headerWidth = kOverlayHeaderWidthMm * k;
    const double o = kOverlayOffset;
    // Drawing units for one metre along the road, and below for one metre of height. With a
    // drawing scale of 1000, a horizontal scale of 500 gives 2 and a vertical scale of 100 gives
    // 10. Neither divisor may be zero.
    const double fx = static_cast<double>(scale) / static_cast<int>(m_numbers.horzScale);
    const double fy = static_cast<double>(scale) / static_cast<int>(m_numbers.vertScale);
    const double unit = fy;
    const double rulerHeight = m_numbers.rulerHeight;
    const double ruler = rulerHeight * fy;
    const int base = static_cast<int>(m_numbers.rulerBase);
    const double interval = m_numbers.stakeInterval;
    const double s0 = existing[0].stake;
    const double s1 = existing[existing.GetSize() - 1].stake;
    const double length = s1 - s0;
    const double x0 = m_ptBase.x, y0 = m_ptBase.y;
    const auto at = [&](double x, double y) { return AcGePoint3d(x, y, m_ptBase.z); };
    // Example with x0 = 0, first stake 100 and fx = 2: stake 110 lies at 0 + 10 + 20 = 30.
    const auto xOf = [&](double stake) { return x0 + o + (stake - s0) * fx; };
    // Example with y0 = 0, ruler base 50 and fy = 10: elevation 52.5 lies at 0 + 10 + 25 = 35.
    // Nothing is clipped, so an elevation below the base is drawn under the grid.
    const auto yOf = [&](double elevation) { return y0 + o + (elevation - base) * fy; };
    const CString& common = m_strLayerComm;

    // Without one of its layers the sheet would land on another one: then
    // nothing is erased or drawn.
    for (const CString& layer : {m_strLayerComm, m_strLayerSjx, m_strLayerZrx}) {
        if (!layer.IsEmpty() && layerInfo(layer).IsExist()) continue;
        CString text;
        text.Format(L"图层%s不存在，无法进行绘制。", layer.GetString());
        KV::MsgBox(GetSafeHwnd(), text, MB_ICONINFORMATION);
        return;
    }
    // The layers are cleared as a whole, so a new sheet replaces the previous one wherever it
    // stood, along with anything else kept on them. This must come before the first line is drawn.
    KV::RemoveAllEntitiesOnLayer(m_strLayerComm);
    KV::RemoveAllEntitiesOnLayer(m_strLayerSjx);
    KV::RemoveAllEntitiesOnLayer(m_strLayerZrx);

    // The ruler's frame, bars and ticks.
    DrawOverlayLine(at(x0, y0 + o), at(x0, y0 + o + ruler), common);
    DrawOverlayLine(at(x0 - k, y0 + o), at(x0 - k, y0 + o + ruler), common);
    DrawOverlayLine(at(x0 - k, y0 + o), at(x0, y0 + o), common);
    DrawOverlayLine(at(x0 - k, y0 + o + ruler), at(x0, y0 + o + ruler), common);
    // Declared outside the loop because the closing tick at the top uses its final value.
    int bar = 0;
    for (; bar < rulerHeight; ++bar) {
        // The frame is k wide and each bar k / 2, so centre lines at 0.75k and 0.25k fill the left
        // and right halves in turn, one bar for each metre.
        const double xb = bar % 2 == 0 ? x0 - 0.75 * k : x0 - 0.25 * k;
        DrawOverlayPline(at(xb, y0 + o + bar * unit), at(xb, y0 + o + (bar + 1) * unit), k / 2, common);
        DrawOverlayLine(at(x0 - t, y0 + o + bar * unit), at(x0, y0 + o + bar * unit), common);
    }
    DrawOverlayLine(at(x0 - t, y0 + o + bar * unit), at(x0, y0 + o + bar * unit), common);

    // The band table's borders and rows.
    DrawOverlayLine(at(x0, y0), at(x0, y0 - kOverlayTableDepth * h), common);
    DrawOverlayLine(at(x0 - headerWidth, y0), at(x0 - headerWidth, y0 - kOverlayTableDepth * h), common);
    for (const double depth : kOverlayRowDepths) {
        const double y = y0 - depth * h;
        DrawOverlayLine(at(x0 - headerWidth, y), at(x0, y), common);
        // The rows are drawn in two pieces, which leaves the gap between the header column and the
        // band open, in line with the gap between ruler and grid above.
        DrawOverlayLine(at(x0 + o, y), at(x0 + o + length * fx, y), common);
    }

    // The ruler's labels.
    for (int i = 0; i <= rulerHeight; ++i) {
        CString label;
        label.Format(L"%3d", base + i);
        DrawOverlayText(at(x0 - t, y0 + o + i * unit), label, t, AcDb::kTextRight, 0, common);
    }

    // The millimetre grid.
    const AcGePoint3d g = at(x0 + o, y0 + o);
    // The counts round a remainder up to a full cell, so the grid can reach slightly past the last
    // stake or the ruler's top.
    const int nx = OverlayGridCells(length * fx, k);
    const int ny = OverlayGridCells(ruler, k);
    const auto gridColour = [](int j) { return j % 10 == 0 ? kOverlayGridMajor : kOverlayGridMinor; };
    // The two edges through the origin are drawn apart from the loops, which start at 1; from
    // there each tenth line gets the major colour.
    DrawOverlayLine(g, at(g.x + nx * k, g.y), common, kOverlayGridMajor);
    for (int j = 1; j <= ny; ++j) DrawOverlayLine(at(g.x, g.y + j * k), at(g.x + nx * k, g.y + j * k), common, gridColour(j));
    DrawOverlayLine(g, at(g.x, g.y + ny * k), common, kOverlayGridMajor);
    for (int j = 1; j <= nx; ++j) DrawOverlayLine(at(g.x + j * k, g.y), at(g.x + j * k, g.y + ny * k), common, gridColour(j));

    for (const auto& label : kOverlayHeaderLabels)
        DrawOverlayText(at(x0 - headerWidth / 2, y0 - label.depth * h), label.text, th, AcDb::kTextMid, 0, common);

    // The existing pavement, the design points and the design pavement.
    for (INT_PTR i = 0; i + 1 < existing.GetSize(); ++i)
        DrawOverlayLine(at(xOf(existing[i].stake), yOf(existing[i].elevation)),
                        at(xOf(existing[i + 1].stake), yOf(existing[i + 1].elevation)), common);
    // Stays parallel to the thickness array, with the same count and order; the value columns
    // below index both with the same j.
    OldLmgcArray design;
    for (INT_PTR j = 0; j < thickness.GetSize(); ++j)
        design.Add({thickness[j].stake, InterpolateAtStake(thickness[j].stake, existing) + thickness[j].thickness});
    const auto designPoint = [&](INT_PTR j) { return at(xOf(design[j].stake), yOf(design[j].elevation)); };
    for (INT_PTR j = 0; j + 1 < design.GetSize(); ++j) {
        DrawOverlayPline(designPoint(j), designPoint(j + 1), k / 4, m_strLayerSjx, kOverlayDesignColour);
        DrawOverlayCircle(designPoint(j), k / 2, m_strLayerSjx, kOverlayMarkColour);
    }
    // The loop marks the start of each segment, so the last point still needs its circle.
    DrawOverlayCircle(designPoint(design.GetSize() - 1), k / 2, m_strLayerSjx, kOverlayMarkColour);

    // The grade band: a diagonal, the grade and the length of each segment
    // (a segment of no length keeps its lines, not its texts).
    const double gradeBottom = y0 - kOverlayGradeDepth * h;
    for (INT_PTR j = 0; j + 1 < design.GetSize(); ++j) {
        const double x1 = xOf(design[j].stake), x2 = xOf(design[j + 1].stake);
        const double run = design[j + 1].stake - design[j].stake;
        // Two design points at practically the same stake would otherwise divide by almost zero.
        const bool flat = std::fabs(run) <= DL::kStakeTol;
        // Per mille: a rise of 0.5 m over 100 m gives 5.
        const double grade = flat ? 0 : (design[j + 1].elevation - design[j].elevation) * 1000 / run;
        const double w = x2 - x1;
        // The diagonal climbs to the right for a rising grade and falls for the others, a level
        // one included. It carries the sign, so the text shows the absolute value.
        if (grade > 0)
            DrawOverlayLine(at(x1, gradeBottom), at(x2, y0), common);
        else
            DrawOverlayLine(at(x1, y0), at(x2, gradeBottom), common);
        DrawOverlayLine(at(x1, y0), at(x1, gradeBottom), common);
        if (flat) continue;
        // The grade goes into the triangle above the diagonal and the length into the one below,
        // so neither text crosses the line: on a rising segment the upper free space is at the
        // left quarter, on a falling one at the right.
        const double gradeX = grade > 0 ? x1 + w / 4 : x1 + 3 * w / 4;
        const double lengthX = grade > 0 ? x1 + 3 * w / 4 : x1 + w / 4;
        DrawOverlayText(at(gradeX, y0 - h / 4), OverlayTrimmedNumber(L"%3.2f", std::fabs(grade)) + L"‰", t,
                        AcDb::kTextCenter, 0, common);
        // The length is the road's, in metres, whatever the sheet's scale.
        DrawOverlayText(at(lengthX, y0 - 3 * h / 4), OverlayTrimmedNumber(L"%3.3f", run) + L"m", t,
                        AcDb::kTextCenter, 0, common);
    }
    // Each segment draws just its left border, so the band is closed here.
    const double xLast = xOf(design[design.GetSize() - 1].stake);
    DrawOverlayLine(at(xLast, y0), at(xLast, gradeBottom), common);

    // The values at the design points and at the whole stakes.
    CStakeDimBaseSet stakes;
    stakes.GetSet();
    const double upright = std::numbers::pi / 2;
    const auto value = [&](double x, double depth, double number) {
        CString text;
        text.Format(f.GetString(), number);
        DrawOverlayText(at(x, y0 - depth * h), text, t, AcDb::kTextCenter, upright, common);
    };
    const auto column = [&](double x, double stake, double above, double designElevation, double existingElevation) {
        DrawOverlayText(at(x, y0 - kOverlayStakeDepth * h), stakes.StakeToDimStr(stake, nullptr, nullptr, nullptr), t,
                        AcDb::kTextCenter, upright, common);
        // The sign picks the row and the number is written positive: -0.03 appears as 0.03 in the
        // lower one.
        if (above >= 0)
            value(x, kOverlayAboveDepth, above);
        else
            value(x, kOverlayBelowDepth, -above);
        value(x, kOverlayDesignDepth, designElevation);
        value(x, kOverlayExistingDepth, existingElevation);
    };
    for (INT_PTR j = 0; j < design.GetSize(); ++j)
        column(xOf(design[j].stake), design[j].stake, thickness[j].thickness, design[j].elevation,
               design[j].elevation - thickness[j].thickness);
    const double p = DL::GetDoublePrec(-1);
    const double first = thickness[0].stake, last = thickness[thickness.GetSize() - 1].stake;
    double start = 0;
    // Whole stakes are multiples of the interval, so a negative beginning is rounded down to one:
    // -35 with an interval of 20 starts at -40, which the range test below skips, and goes on with
    // -20.
    if (first < 0 && interval > 0) start = std::floor(first / interval) * interval;
    // The test of the interval sits in the condition because a step of zero would never end the
    // loop.
    for (double s = start; interval > 0 && s <= s1; s += interval) {
        if (s < first - p || s > last + p) continue;
        bool nearPoint = false;
        for (INT_PTR j = 0; j < thickness.GetSize() && !nearPoint; ++j)
            nearPoint = std::fabs((s - thickness[j].stake) * fx) <= t;
        if (nearPoint) continue;
        const double zd = InterpolateAtStake(s, design);
        const double ze = InterpolateAtStake(s, existing);
        // Between design points the height difference comes from the two interpolated lines, so it
        // also reflects bends of the existing pavement.
        column(xOf(s), s, zd - ze, zd, ze);
    }

    // Pushes the new entities to the screen at once instead of leaving them to the next redraw.
    if (acdbHostApplicationServices()->workingDatabase() != nullptr)
        if (AcDbTransactionManager* transactions = CurDocTransactionManager()) {
            transactions->queueForGraphicsFlush();
            transactions->flushGraphics();
        }
    acedUpdateDisplay();
}

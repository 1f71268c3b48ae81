// The structures drawer: profile coordinates, the sheet's join marks, the
// records taken for the range and each type's drawing with its label.
#include "gradeworks/profilelines/zdmdrawformation.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace gradeworks {
namespace {

// FindDesignLine filters its search on this name when no design line has been handed over, so it
// has to match the layer that line is drawn on.
constexpr const wchar_t* kFormationDesignLineLayer = L"纵断_设计线";
// Drawing units: the window around a bridge's start in which its design
// line is looked for, the deck's reach past a group's end, the pier width,
// the walls' overhang of slab culverts and passages.
constexpr double kDesignLineWindow = 0.1;
// Lets a design line vertex that lies on a group's end, but differs by rounding, still count to
// the group on its left.
constexpr double kDeckGroupReach = 0.001;
// Converted to stakes through the horizontal scale in DrawBridge, so a pier looks equally wide at
// any scale.
constexpr double kPierWidth = 0.5;
constexpr double kWallOverhang = 2;
// Paper units (times k) of the labels and the join marks.
constexpr double kLabelRise = 8;
constexpr double kLabelGap = 0.5;
// Equals the length of the two titles, so the mark's flat stroke is never shorter than allowed for
// the title above it.
constexpr int kJoinMarkMinChars = 4;
// Used by Draw when the drawing gives no text height; in paper units, before the scale factor.
constexpr double kDefaultTextHeight = 2.5;

// Span numbers with three decimals at most, trailing zeros removed.
constexpr int kSpanDecimals = 3;

CString SpanNumber(double value) {
    CString text;
    DL::SetDblPrec(value, text, kSpanDecimals);
    return text;
}

} // namespace

// The record's span groups, drawable when each list has as many entries.
struct CZdmDrawFormation::Spans {
    // Copies the groups and centres their total length on the record's centre stake. Counts {2, 1}
    // with lengths {20, 30} total 70, so a centre of 1000 gives 965 to 1035. When the lists differ
    // in size or are empty, `valid` stays false and the vectors stay empty; Draw skips such
    // records, which is why the drawing methods may read index 0 without a check.
    explicit Spans(const ZDM::FormationData& record) {
        const int n = static_cast<int>(record.m_spanCounts.GetSize());
        valid = n > 0 && record.m_spanLengths.GetSize() == n && record.m_spanHeights.GetSize() == n;
        if (!valid) return;
        for (int i = 0; i < n; ++i) {
            counts.push_back(record.m_spanCounts[i]);
            lengths.push_back(record.m_spanLengths[i]);
            heights.push_back(record.m_spanHeights[i]);
            total += counts.back() * lengths.back();
        }
        start = record.m_centerStake - total / 2;
        end = record.m_centerStake + total / 2;
    }
    bool valid = false;
    std::vector<int> counts;
    std::vector<double> lengths;
    std::vector<double> heights;
    double total = 0;
    double start = 0;
    double end = 0;
};

CZdmDrawFormation::CZdmDrawFormation(const CZdmDrawFormation& other) {
    *this = other;
}

CZdmDrawFormation& CZdmDrawFormation::operator=(const CZdmDrawFormation& other) {
    if (this == &other) return *this;
    m_ptBase = other.m_ptBase;
    m_dStartStake = other.m_dStartStake;
    m_dEndStake = other.m_dEndStake;
    m_dHScale = other.m_dHScale;
    m_dVScale = other.m_dVScale;
    m_dRulerBottom = other.m_dRulerBottom;
    m_design = other.m_design;
    m_ground = other.m_ground;
    m_structures.Copy(other.m_structures);
    return *this;
}

// Keeps its own sorted copy of the design. An empty one is refused before anything is touched, so
// the design held so far stays in use.
bool CZdmDrawFormation::SetDesignFile(const ZDM::CZdmSjgFile& design) {
    if (design.gradePoints.GetSize() == 0) return false;
    m_design = design;
    // Must come before the next two lines, which take the first and last points as the lowest and
    // highest stakes. DrawJoinMarks compares the segment's ends with them.
    m_design.SortBgsArray();
    m_dDesignStart = m_design.gradePoints[0].stake;
    m_dDesignEnd = m_design.gradePoints[m_design.gradePoints.GetSize() - 1].stake;
    return true;
}

// Reads into a local object, so a failed read leaves the held design unchanged. The broken chain
// is handed to the reader, so m_pBrokenChain has to be set beforehand.
bool CZdmDrawFormation::ReadDesignFile(const CString& path) {
    ZDM::CZdmSjgFile design;
    if (!design.Read(path, const_cast<CBrokenChain*>(m_pBrokenChain))) return false;
    return SetDesignFile(design);
}

// Accepts any ground, an empty one included; a missing elevation only shows later, when
// ProfilePoint returns false.
bool CZdmDrawFormation::SetGroundFile(const ZDM::CZdmZrgFile& ground) {
    m_ground = ground;
    return true;
}

bool CZdmDrawFormation::ReadGroundFile(const CString& path) {
    ZDM::CZdmZrgFile ground;
    if (!ground.Read(path, const_cast<CBrokenChain*>(m_pBrokenChain))) return false;
    return SetGroundFile(ground);
}

void CZdmDrawFormation::SetFormationData(const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                                         const CArray<ZDM::JoinData, const ZDM::JoinData&>& joins) {
    // CArray has no assignment, so the elements are copied with Copy. The caller's arrays need not
    // outlive the call.
    m_structures.Copy(structures);
    m_joins.Copy(joins);
}

void CZdmDrawFormation::SetScale(double horizontal, double vertical) {
    m_dHScale = horizontal;
    m_dVScale = vertical;
}

void CZdmDrawFormation::SetStakeRange(double start, double end) {
    m_dStartStake = start;
    m_dEndStake = end;
}

void CZdmDrawFormation::SetRulerBottom(double elevation) {
    m_dRulerBottom = elevation;
}

void CZdmDrawFormation::SetBasePoint(const AcGePoint3d& point) {
    m_ptBase = point;
}

// Stake to drawing x. The base point belongs to the range's start, so the two must be set
// together: base x 100, start 1000 and scale 2 put stake 1050 at 200.
double CZdmDrawFormation::X(double stake) const {
    return m_ptBase.x + (stake - m_dStartStake) * m_dHScale;
}

// Elevation to drawing y, with the ruler's bottom elevation standing at the base point.
double CZdmDrawFormation::Y(double elevation) const {
    return m_ptBase.y + (elevation - m_dRulerBottom) * m_dVScale;
}

// The design or ground point at a stake, held within the segment: for the range 1000 to 1500,
// stake 1520 gives the point at 1500. Structures that reach past the sheet therefore end at its
// edge, and callers that must know about the cut compare the stakes themselves. Returns false,
// with `point` untouched, when the elevation is not known.
bool CZdmDrawFormation::ProfilePoint(double stake, Source source, AcGePoint3d& point) const {
    if (stake <= m_dStartStake) stake = m_dStartStake;
    if (stake > m_dEndStake) stake = m_dEndStake;
    double elevation = 0;
    const bool known = source == Source::kDesign ? m_design.ZdmCalSjElev(stake, elevation, true)
                                                 : m_ground.ZdmCalZrElev(stake, elevation);
    if (!known) return false;
    point.set(X(stake), Y(elevation), 0);
    return true;
}

// Common exit for the structures' entities: sets layer and colour, adds to model space and records
// the id. `ids` receives only entities that were really added; on failure the result is null.
AcDbObjectId CZdmDrawFormation::Add(AcDbEntity* entity, unsigned short colour, AcDbObjectIdArray& ids) const {
    entity->setLayer(m_strLayer.GetString());
    entity->setColorIndex(colour);
    AcArray<AcDbEntity*> entities;
    entities.append(entity);
    AcDbObjectIdArray made;
    DL::AddToModelSpace(entities, made);
    if (made.length() == 0 || made[0].isNull()) return AcDbObjectId::kNull;
    ids.append(made[0]);
    return made[0];
}

void CZdmDrawFormation::AddLine(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectIdArray& ids) const {
    Add(new AcDbLine(from, to), m_nColour, ids);
}

void CZdmDrawFormation::AddPolyline(const AcGePoint3dArray& points, unsigned short colour,
                                    AcDbObjectIdArray& ids) const {
    // Fewer than two vertices make no line, for instance a deck of which no part was collected.
    if (points.length() < 2) return;
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(line->numVerts(), AcGePoint2d(points[i].x, points[i].y));
    Add(line, colour, ids);
}

// The major axis of an AcDbEllipse must be the longer one and the ratio at most 1, so the axes are
// swapped for tall shapes: halves 2 and 5 give a vertical major axis of 5 and the ratio 0.4. A
// zero or negative half draws nothing.
void CZdmDrawFormation::AddEllipse(const AcGePoint3d& centre, double halfX, double halfY,
                                   AcDbObjectIdArray& ids) const {
    if (halfX <= 0 || halfY <= 0) return;
    const bool wide = halfX >= halfY;
    const AcGeVector3d major = wide ? AcGeVector3d(halfX, 0, 0) : AcGeVector3d(0, halfY, 0);
    const double ratio = wide ? halfY / halfX : halfX / halfY;
    Add(new AcDbEllipse(centre, AcGeVector3d::kZAxis, major, ratio), m_nColour, ids);
}

// Draws one segment from what the setters hold: scale and text height first, then the join marks,
// then the structures that touch the range. The result only tells whether structures were taken;
// `ids` may hold join marks even when it is false.
bool CZdmDrawFormation::Draw(AcDbObjectIdArray& ids) {
    double height = kDefaultTextHeight;
    if (!DL::GetTextHeight(height)) height = kDefaultTextHeight;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    // The factor from paper to drawing units: 1 at a scale of 1000, 2 at 2000. It must be set
    // before any drawing below, since labels and marks multiply by it.
    m_dK = scale / 1000.0;
    m_dTextHeight = height * m_dK;

    // Stands before the early returns so that a road without structures still gets its start and
    // end marks.
    DrawJoinMarks(ids);
    if (m_structures.GetSize() == 0) return false;
    const double p = DL::GetDoublePrec(-1);
    // An empty or reversed range ends here, so the methods below can rely on the start lying
    // before the end, as std::clamp in DrawCulvert requires.
    if (m_dEndStake - m_dStartStake < p) return false;
    std::vector<int> taken;
    for (int i = 0; i < m_structures.GetSize(); ++i) {
        const Spans spans(m_structures[i]);
        if (spans.valid && Takes(spans.start, spans.end)) taken.push_back(i);
    }
    if (taken.empty()) return false;
    // The stake format is loaded only once something is to be labelled, and before DrawLabel uses
    // it.
    m_StakeDimSet.GetSet();
    m_StakeDimSet.SetAlwaysWithK(true);
    for (int i : taken)
        DrawStructure(m_structures[i], Spans(m_structures[i]), ids);
    return true;
}

// Whether a structure touches the segment: it starts in it, ends strictly inside it, or begins
// before it and reaches its end or beyond. For the range 1000 to 1500, a structure from 1500 to
// 1520 is taken by its start, while one from 980 to 1000 is not, as it only touches the edge.
bool CZdmDrawFormation::Takes(double start, double end) const {
    const double p = DL::GetDoublePrec(-1);
    const double from = m_dStartStake;
    const double to = m_dEndStake;
    return (start >= from - p && start <= to + p) || (end > from + p && end < to - p) ||
           (start < from - p && end > to - p);
}

// The start counts as inside and the end does not, so a centre on the stake where two segments
// meet is labelled once, by the segment that starts there.
bool CZdmDrawFormation::InLabelRange(double stake) const {
    const double p = DL::GetDoublePrec(-1);
    return stake >= m_dStartStake - p && stake <= m_dEndStake - p;
}

// The first join belongs to the design's start and the second to its end; with fewer than two,
// neither is drawn. A sheet's own edge gets a mark only where it coincides with the design's first
// or last stake, so inner segments have none.
void CZdmDrawFormation::DrawJoinMarks(AcDbObjectIdArray& ids) const {
    if (m_joins.GetSize() < 2) return;
    const double p = DL::GetDoublePrec(-1);
    if (std::abs(m_dStartStake - m_dDesignStart) <= p && m_joins[0].m_showLabel) DrawJoinMark(m_joins[0], true, ids);
    if (std::abs(m_dEndStake - m_dDesignEnd) <= p && m_joins[1].m_showLabel) DrawJoinMark(m_joins[1], false, ids);
}

void CZdmDrawFormation::DrawJoinMark(const ZDM::JoinData& join, bool atStart, AcDbObjectIdArray& ids) const {
    // Mirrors the mark: text and stroke run to the right at the start and to the left at the end,
    // so both point into the profile.
    const double side = atStart ? 1 : -1;
    const double x = atStart ? m_ptBase.x : X(m_dEndStake);
    const AcGePoint3d foot(x, m_ptBase.y, 0);
    // The ruler's height is in elevation units, so it takes the vertical scale and no paper
    // factor.
    const AcGePoint3d top(x, m_ptBase.y + m_dRulerHeight * m_dVScale, 0);
    const double gap = kLabelGap * m_dK;
    const AcDbObjectId title =
        DL::Text(atStart ? L"设计起点" : L"设计终点", AcGePoint2d(top.x + side * gap, top.y + gap), m_dTextHeight,
                 atStart ? DL::kBottomLeft : DL::kBottomRight, 0, kProfileNotesLayer);
    if (!title.isNull()) ids.append(title);
    if (!join.m_label.IsEmpty()) {
        const AcDbObjectId text =
            DL::Text(join.m_label.GetString(), AcGePoint2d(top.x + side * gap, top.y - gap), m_dTextHeight,
                     atStart ? DL::kTopLeft : DL::kTopRight, 0, kProfileNotesLayer);
        if (!text.isNull()) ids.append(text);
    }
    // The stroke's length is reckoned from the number of characters, not measured: a label of 10
    // gives 10.5 paper units, an empty one 4.5.
    const int chars = std::max(kJoinMarkMinChars, join.m_label.GetLength());
    auto* line = new AcDbPolyline();
    line->addVertexAt(0, AcGePoint2d(foot.x, foot.y));
    line->addVertexAt(1, AcGePoint2d(top.x, top.y));
    line->addVertexAt(2, AcGePoint2d(top.x + side * (chars + kLabelGap) * m_dK, top.y));
    // Set here and added directly, because Add would put the line on the structures' layer.
    line->setLayer(kProfileNotesLayer);
    AcArray<AcDbEntity*> entities;
    entities.append(line);
    AcDbObjectIdArray made;
    DL::AddToModelSpace(entities, made);
    for (int i = 0; i < made.length(); ++i)
        if (!made[i].isNull()) ids.append(made[i]);
}

// Picks the drawing by type. Overpasses share the bridge drawing but get single pier lines; a type
// not listed draws nothing, not even a label.
void CZdmDrawFormation::DrawStructure(const ZDM::FormationData& record, const Spans& spans,
                                      AcDbObjectIdArray& ids) const {
    switch (record.m_type) {
    case ZDM::FormationData::kBridge:
        DrawBridge(record, spans, false, ids);
        break;
    case ZDM::FormationData::kOverpass:
        DrawBridge(record, spans, true, ids);
        break;
    case ZDM::FormationData::kUnderpass:
    case ZDM::FormationData::kInterchangeOver:
    case ZDM::FormationData::kInterchangeUnder:
        DrawCrossing(record, spans, ids);
        break;
    case ZDM::FormationData::kBoxCulvert:
    case ZDM::FormationData::kPipeCulvert:
    case ZDM::FormationData::kSlabCulvert:
    case ZDM::FormationData::kArchCulvert:
    case ZDM::FormationData::kBoxPassage:
        DrawCulvert(record, spans, ids);
        break;
    default:
        break;
    }
}

// Finds the polyline the deck has to follow. A line set by the caller wins without any search;
// otherwise a small window around `at` is searched.
bool CZdmDrawFormation::FindDesignLine(const AcGePoint3d& at, AcDbObjectId& line) const {
    if (!m_designLine.isNull()) {
        line = m_designLine;
        return true;
    }
    // The corners lie 0.1 away along the diagonals, so the window reaches about 0.07 to each side
    // of the point.
    const AcGePoint3d low = ge::polar(at, ge::kPi * 5 / 4, kDesignLineWindow);
    const AcGePoint3d high = ge::polar(at, ge::kPi / 4, kDesignLineWindow);
    // The wildcard matches light and old-style polylines alike; the latter do not open as
    // AcDbPolyline and are passed over in the loop below.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE", 8, kFormationDesignLineLayer, 0));
    Tarvel::CAcSelSet set;
    if (set.crossingSelect(low, high, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray found;
    set.asArray(found);
    // The road's own design line passes through its design point; another
    // line on the layer merely comes near.
    double nearest = -1;
    // A negative `nearest` means that nothing has been measured yet. Of two equally near lines the
    // first one found is kept.
    for (int i = 0; i < found.length(); ++i) {
        AcDbPolyline* polyline = nullptr;
        if (acdbOpenObject(polyline, found[i], AcDb::kForRead) != Acad::eOk || polyline == nullptr) continue;
        AcGePoint3d on;
        if (polyline->getClosestPointTo(at, on) == Acad::eOk) {
            const double distance = on.distanceTo(at);
            if (nearest < 0 || distance < nearest) {
                nearest = distance;
                line = found[i];
            }
        }
        polyline->close();
    }
    return nearest >= 0;
}

// One pier line, from the deck's underside (`depth` below the design line, in drawing units) down
// to the ground. Without either elevation there is no pier.
void CZdmDrawFormation::DrawPier(double stake, double depth, AcDbObjectIdArray& ids) const {
    AcGePoint3d top;
    AcGePoint3d foot;
    if (!ProfilePoint(stake, Source::kDesign, top) || !ProfilePoint(stake, Source::kGround, foot)) return;
    AddLine(top - AcGeVector3d(0, depth, 0), foot, ids);
}

// Draws the end lines, then the piers and the deck's underside, which is the design line shifted
// down by each group's height. Ends outside the segment are cut: their end line is left out and
// the deck stops at the sheet.
void CZdmDrawFormation::DrawBridge(const ZDM::FormationData& record, const Spans& spans, bool singlePiers,
                                   AcDbObjectIdArray& ids) const {
    const double p = DL::GetDoublePrec(-1);
    const bool cutAtStart = spans.start < m_dStartStake - p;
    const bool cutAtEnd = spans.end > m_dEndStake + p;
    AcGePoint3d startTop;
    AcGePoint3d endTop;
    if (!ProfilePoint(spans.start, Source::kDesign, startTop) || !ProfilePoint(spans.end, Source::kDesign, endTop))
        return;
    AcGePoint3d foot;
    if (!cutAtStart && ProfilePoint(spans.start, Source::kGround, foot)) AddLine(foot, startTop, ids);
    if (!cutAtEnd && ProfilePoint(spans.end, Source::kGround, foot)) AddLine(foot, endTop, ids);

    AcDbObjectId lineId;
    // Without the drawn design line the bridge keeps its end lines but gets no deck, piers or
    // label.
    if (!FindDesignLine(startTop, lineId)) return;
    AcDbPolyline* design = nullptr;
    if (acdbOpenObject(design, lineId, AcDb::kForRead) != Acad::eOk || design == nullptr) return;
    // Works on a copy so that the drawing's own line is closed again before new entities are
    // added; the unique_ptr frees the copy on each return.
    std::unique_ptr<AcDbPolyline> line(static_cast<AcDbPolyline*>(design->clone()));
    design->close();
    if (!line) return;
    AcGePoint3d on;
    // Moves the computed ends onto the line as drawn, so that the deck follows it exactly.
    if (line->getClosestPointTo(startTop, on) == Acad::eOk) startTop = on;
    if (line->getClosestPointTo(endTop, on) == Acad::eOk) endTop = on;
    std::vector<AcGePoint3d> deckTop;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        AcGePoint3d vertex;
        line->getPointAt(i, vertex);
        if (vertex.x > startTop.x - p && vertex.x < endTop.x + p) deckTop.push_back(vertex);
    }
    if (!cutAtEnd) deckTop.push_back(endTop);
    if (!cutAtStart) deckTop.push_back(startTop);
    // The ends were appended after the vertices, but the group loop takes the points strictly from
    // left to right. Without the sort the deck would double back.
    std::stable_sort(deckTop.begin(), deckTop.end(),
                     [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });

    // Half a pier as a length of stakes: with a horizontal scale of 2 it is 0.125, which is drawn
    // 0.25 wide.
    const double halfPier = kPierWidth / m_dHScale / 2;
    const auto inside = [&](double stake) { return stake > m_dStartStake && stake < m_dEndStake; };
    const auto pier = [&](double stake, double depth) {
        if (singlePiers) {
            if (inside(stake)) DrawPier(stake, depth, ids);
            return;
        }
        if (inside(stake - halfPier)) DrawPier(stake - halfPier, depth, ids);
        if (inside(stake)) DrawPier(stake + halfPier, depth, ids);
    };
    AcGePoint3dArray deck;
    // Runs on across the groups, so each vertex is lowered once, by the depth of the group it
    // falls in.
    size_t next = 0;
    double cumulated = 0;
    const size_t groups = spans.counts.size();
    for (size_t i = 0; i < groups; ++i) {
        cumulated += spans.counts[i] * spans.lengths[i];
        const double depth = spans.heights[i] * m_dVScale;
        // Only the piers within the group, counted back from its end: 3 spans of 20 starting at
        // 965 end at 1025 and give piers at 1005 and 985. The pier between two groups follows
        // below, since its sides may differ in depth.
        for (int w = 1; w < spans.counts[i]; ++w)
            pier(spans.start + cumulated - w * spans.lengths[i], depth);
        const double groupEnd = spans.start + cumulated;
        const double groupEndX = X(std::min(groupEnd, m_dEndStake));
        while (next < deckTop.size() && deckTop[next].x <= groupEndX + kDeckGroupReach)
            deck.append(deckTop[next++] - AcGeVector3d(0, depth, 0));
        // No step is drawn after the last group, past the segment's end, or once the deck's points
        // are used up. The group check also keeps heights[i + 1] in range.
        if (next >= deckTop.size() || groupEnd > m_dEndStake + p || i + 1 >= groups) continue;
        AcGePoint3d at;
        if (!ProfilePoint(groupEnd, Source::kDesign, at)) continue;
        if (line->getClosestPointTo(at, on) == Acad::eOk) at = on;
        const double nextDepth = spans.heights[i + 1] * m_dVScale;
        // This point and the one at `nextDepth` share their x, so the deck gets a vertical step
        // where the height changes. The pier's left line ends at the old depth and its right line
        // at the new one.
        deck.append(at - AcGeVector3d(0, depth, 0));
        if (singlePiers) {
            if (inside(groupEnd)) DrawPier(groupEnd, depth, ids);
        } else if (groupEnd - halfPier > m_dStartStake) {
            DrawPier(groupEnd - halfPier, depth, ids);
        }
        deck.append(at - AcGeVector3d(0, nextDepth, 0));
        if (!singlePiers && groupEnd + halfPier < m_dEndStake) DrawPier(groupEnd + halfPier, nextDepth, ids);
    }
    AddPolyline(deck, 1, ids);
    DrawLabel(record, 0, ids);
}

// Draws a fixed symbol at the centre stake instead of the spans' true shape; only the first span's
// height enters. As the centre must lie in the label range, a crossing over a sheet's edge appears
// on one segment only.
void CZdmDrawFormation::DrawCrossing(const ZDM::FormationData& record, const Spans& spans,
                                     AcDbObjectIdArray& ids) const {
    const double centre = record.m_centerStake;
    if (!InLabelRange(centre)) return;
    AcGePoint3d at;
    if (!ProfilePoint(centre, Source::kDesign, at)) return;
    const double h = spans.heights[0] * m_dVScale;
    const auto points = [](const AcGePoint3d& origin, std::initializer_list<std::pair<double, double>> offsets) {
        AcGePoint3dArray list;
        for (const auto& [dx, dy] : offsets)
            list.append(origin + AcGeVector3d(dx, dy, 0));
        return list;
    };
    const auto over = [&](const AcGePoint3d& origin) {
        // A trough open at the top, 20 units wide at its bottom and 30 at its rim. The offsets are
        // drawing units, independent of the profile's scales.
        AddPolyline(points(origin, {{-15, 5}, {-10, 0}, {10, 0}, {15, 5}}), m_nColour, ids);
    };
    const AcGePoint3d lifted = at + AcGeVector3d(0, h, 0);
    if (record.m_type == ZDM::FormationData::kUnderpass) {
        over(lifted);
    } else if (record.m_type == ZDM::FormationData::kInterchangeOver) {
        const AcGePoint3d q = at + AcGeVector3d(0, -0.5, 0);
        // Hangs below the design line: a flat top with bevelled shoulders and two legs. With h = 5
        // the legs end 7.5 under `q`, on the base line added next.
        AddPolyline(points(q, {{-5, -(h + 2.5)}, {-5, -2.5}, {-2.5, 0}, {2.5, 0}, {5, -2.5}, {5, -(h + 2.5)}}),
                    m_nColour, ids);
        AddLine(q + AcGeVector3d(-7, -(h + 2.5), 0), q + AcGeVector3d(7, -(h + 2.5), 0), ids);
    } else {
        // Of the types DrawStructure sends here only kInterchangeUnder is left: the trough again,
        // now on a post that rises from the design line.
        AddLine(at, lifted, ids);
        over(lifted);
    }
    DrawLabel(record, h, ids);
}

// Draws the opening from the record's bottom elevation and the first span group: a rectangle with
// partitions, an ellipse for a pipe, or walls under an arch. Heights come from the bottom
// elevation, not from the design line.
void CZdmDrawFormation::DrawCulvert(const ZDM::FormationData& record, const Spans& spans,
                                    AcDbObjectIdArray& ids) const {
    const double p = DL::GetDoublePrec(-1);
    const double centre = record.m_centerStake;
    AcGePoint3d probe;
    // The point itself is not used: a culvert whose centre has no design elevation is left out
    // altogether.
    if (!ProfilePoint(centre, Source::kDesign, probe)) return;
    const double bottom = record.m_bottomElev;
    const double height = spans.heights[0];
    const double length = spans.lengths[0];
    const int count = spans.counts[0];
    const bool cutAtStart = spans.start < m_dStartStake - p;
    // Only one side is treated as cut, and the start goes first.
    const bool cutAtEnd = !cutAtStart && spans.end > m_dEndStake + p;
    const auto clampX = [&](double stake) { return X(std::clamp(stake, m_dStartStake, m_dEndStake)); };
    const double yBottom = Y(bottom);
    const double yTop = Y(bottom + height);
    const auto type = record.m_type;

    if (type == ZDM::FormationData::kBoxCulvert || type == ZDM::FormationData::kSlabCulvert ||
        type == ZDM::FormationData::kBoxPassage) {
        const bool slab = type == ZDM::FormationData::kSlabCulvert;
        const double from = slab ? centre - count * length / 2 : spans.start;
        const double to = slab ? centre + count * length / 2 : spans.end;
        const double x1 = clampX(from);
        const double x2 = clampX(to);
        const bool wallAtStart = !cutAtStart;
        const bool wallAtEnd = !cutAtEnd;
        // A box wholly within the segment is one polyline, closed by repeating its first corner. A
        // cut one is made of single lines instead, so that the cut side can stay open.
        if (type == ZDM::FormationData::kBoxCulvert && wallAtStart && wallAtEnd) {
            AcGePoint3dArray box;
            box.append(AcGePoint3d(x1, yTop, 0));
            box.append(AcGePoint3d(x2, yTop, 0));
            box.append(AcGePoint3d(x2, yBottom, 0));
            box.append(AcGePoint3d(x1, yBottom, 0));
            box.append(AcGePoint3d(x1, yTop, 0));
            AddPolyline(box, m_nColour, ids);
        } else {
            // The overhang goes to the top line of a slab culvert and to the bottom line of a
            // passage; a box culvert has none. A cut side gets no overhang either, as it would
            // stick out over the sheet's edge.
            const double reach1 = type != ZDM::FormationData::kBoxCulvert && wallAtStart ? kWallOverhang : 0;
            const double reach2 = type != ZDM::FormationData::kBoxCulvert && wallAtEnd ? kWallOverhang : 0;
            const bool topLonger = slab;
            AddLine(AcGePoint3d(x1 - (topLonger ? reach1 : 0), yTop, 0), AcGePoint3d(x2 + (topLonger ? reach2 : 0), yTop, 0),
                    ids);
            AddLine(AcGePoint3d(x1 - (topLonger ? 0 : reach1), yBottom, 0),
                    AcGePoint3d(x2 + (topLonger ? 0 : reach2), yBottom, 0), ids);
            if (wallAtStart) AddLine(AcGePoint3d(x1, yTop, 0), AcGePoint3d(x1, yBottom, 0), ids);
            if (wallAtEnd) AddLine(AcGePoint3d(x2, yTop, 0), AcGePoint3d(x2, yBottom, 0), ids);
        }
        for (int j = 1; j < count; ++j) {
            const double stake = spans.start + j * length;
            // The end is excluded, so a partition on the stake shared by two segments is drawn
            // only in the later one.
            if (stake < m_dStartStake - p || stake >= m_dEndStake - p) continue;
            // Partitions are measured from the centre: 3 openings of 4 around stake 1000 have them
            // at 998 and 1002.
            const double x = X(centre) - count * length * m_dHScale / 2 + j * length * m_dHScale;
            AddLine(AcGePoint3d(x, yTop, 0), AcGePoint3d(x, yBottom, 0), ids);
        }
    } else if (type == ZDM::FormationData::kPipeCulvert) {
        // The pipe is centred half a length in from an end that is not cut, which for a single
        // pipe is the centre stake itself.
        const double stake = cutAtStart ? spans.end - length / 2 : spans.start + length / 2;
        AddEllipse(AcGePoint3d(X(stake), Y(bottom + height / 2), 0), length / 2 * m_dHScale,
                   height / 2 * m_dVScale, ids);
    } else {
        // The arch rises by half the span, so the walls take the remaining height: height 3 and
        // span 4 leave 1. With height 2 nothing is left, and neither outline nor label is drawn.
        const double wall = height - length / 2;
        if (wall <= 0) return;
        double stake = centre;
        if (cutAtStart) stake = spans.end - length / 2;
        if (cutAtEnd) stake = spans.start + length / 2;
        const AcGePoint3d arch(X(stake), Y(bottom + wall), 0);
        const double half = length / 2 * m_dHScale;
        AcGePoint3dArray outline;
        // Starts and ends at the arch's springing and stays open between, where the ellipse closes
        // the shape.
        outline.append(AcGePoint3d(arch.x - half, arch.y, 0));
        outline.append(AcGePoint3d(arch.x - half, yBottom, 0));
        outline.append(AcGePoint3d(arch.x + half, yBottom, 0));
        outline.append(AcGePoint3d(arch.x + half, arch.y, 0));
        AddPolyline(outline, m_nColour, ids);
        AddEllipse(arch, half, length / 2 * m_dVScale, ids);
    }
    DrawLabel(record, 0, ids);
}

// Writes the spans with the record's own label on one side of a leader and the stake on the other,
// both reading upward from the design point at the centre. A structure drawn on two segments is
// labelled on the one that holds its centre.
void CZdmDrawFormation::DrawLabel(const ZDM::FormationData& record, double offset, AcDbObjectIdArray& ids) const {
    const double centre = record.m_centerStake;
    if (!InLabelRange(centre)) return;
    AcGePoint3d at;
    if (!ProfilePoint(centre, Source::kDesign, at)) return;
    CString spanText;
    for (int i = 0; i < record.m_spanCounts.GetSize(); ++i) {
        CString group;
        // Each group reads count*length*height and groups are joined by a plus: 2 spans of 20 by
        // 1.5 and one of 30 by 2 give "2*20*1.5+1*30*2".
        group.Format(L"%d*%s*%s", record.m_spanCounts[i], SpanNumber(record.m_spanLengths[i]).GetString(),
                     SpanNumber(record.m_spanHeights[i]).GetString());
        spanText += group + L"+";
    }
    // Has to come before the label is appended, or the last separator would stay between the spans
    // and the label.
    spanText.TrimRight(L'+');
    spanText += record.m_label;

    double shown = centre;
    // Only the written stake is adjusted by the broken chain; the label's position keeps the
    // centre stake. Without a chain the centre is written as it is.
    if (m_pBrokenChain != nullptr) {
        CString letter;
        shown = m_pBrokenChain->AdjustStake(centre, letter);
    }
    CString mainStake;
    DL::GetMainStake(mainStake);
    const CString stakeText = m_StakeDimSet.StakeToDimStr(shown, nullptr, mainStake.GetString(), nullptr);

    const AcGePoint3d q = at + AcGeVector3d(0, offset * m_dK, 0);
    const double rise = kLabelRise * m_dK;
    const double gap = kLabelGap * m_dK;
    const auto text = [&](const CString& value, double dx, DL::Justify justify) {
        // CreateText only makes the entity; Add puts it into the drawing and must not be given
        // null.
        AcDbText* made = DL::CreateText(value.GetString(), q + AcGeVector3d(dx, rise, 0), m_dTextHeight, justify,
                                        ge::kPi / 2, m_strLayer.GetString());
        if (made != nullptr) Add(made, m_nTextColour, ids);
    };
    text(spanText, -gap, DL::kBottomLeft);
    text(stakeText, gap, DL::kTopLeft);
    // The leader is sized by one text height per character of the longer text, not by measured
    // widths: 12 characters of height 2.5 with k = 1 give 8 + 30 = 38.
    const int longest = std::max(spanText.GetLength(), stakeText.GetLength());
    Add(new AcDbLine(q, q + AcGeVector3d(0, rise + longest * m_dTextHeight, 0)), m_nLeaderColour, ids);
}

namespace {

// Holds the one drawer shared by the free functions below, made on first use. It hands out the
// pointer itself so that ResetStructuresDrawer can exchange the object.
std::unique_ptr<CZdmDrawFormation>& StructuresDrawerSlot() {
    static std::unique_ptr<CZdmDrawFormation> drawer = std::make_unique<CZdmDrawFormation>();
    return drawer;
}

} // namespace

// The reference is valid only until the next ResetStructuresDrawer, which destroys the object;
// fetch it anew instead of keeping it.
CZdmDrawFormation& StructuresDrawer() {
    return *StructuresDrawerSlot();
}

// Discards files, records, scale and placement together, so all of them must be set again before
// the next DrawStructures.
void ResetStructuresDrawer() {
    StructuresDrawerSlot() = std::make_unique<CZdmDrawFormation>();
}

bool ReadStructuresGround(const CString& path) {
    return StructuresDrawer().ReadGroundFile(path);
}

bool ReadStructuresDesign(const CString& path) {
    return StructuresDrawer().ReadDesignFile(path);
}

void SetStructuresData(const ZDM::CXMLReadDZGZ& data) {
    StructuresDrawer().SetFormationData(data.m_formations, data.m_joins);
}

void SetStructuresScale(double horizontal, double vertical) {
    StructuresDrawer().SetScale(horizontal, vertical);
}

// Places the shared drawer for one segment. Base point, range and ruler belong together, so this
// goes before each DrawStructures of a new segment, while files, records and scale carry over.
void PlaceStructures(const AcGePoint3d& base, double rulerBottom, double startStake, double endStake,
                     double rulerHeight) {
    CZdmDrawFormation& drawer = StructuresDrawer();
    drawer.SetBasePoint(base);
    drawer.SetRulerBottom(rulerBottom);
    drawer.SetStakeRange(startStake, endStake);
    drawer.m_dRulerHeight = rulerHeight;
}

// Returns what Draw returns, so false can still come with join marks in `ids`.
bool DrawStructures(AcDbObjectIdArray& ids) {
    return StructuresDrawer().Draw(ids);
}

} // namespace gradeworks

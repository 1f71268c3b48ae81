// Crossing roads of a road drawn point by point (crossingroads.h).
#include "planworks/junctiontools/crossingroads.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadends.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace planworks {
namespace {

// Connects road axes that cross or end at one another, working from either side.
// ExtendAxisToCrossings moves the ends of a piece onto the axes of other roads that
// FindCrossingAxisPoint finds near them. ProcessCrossingRoads looks instead for axes meeting this
// road's edges or centre line, leaves out those IsAxisConnectedAtEnd reports as continued, and
// passes the rest to JZ_Road_Ent. Pieces are told apart by road name, compared without regard to
// case, and candidates on the axis layer come from filtered selections.
constexpr double kCrossingPi = std::numbers::pi;
// The search strip reaches this far to each side of the piece's tangent.
constexpr double kCrossingStripHalf = 1;
const wchar_t* const kCrossingAxisLayer = L"AXIS";

// Failure becomes a null id, which callers can test or compare without a separate flag.
AcDbObjectId CrossingIdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

// The piece's road name; empty without road information.
CString CrossingRoadNameOf(AcDbObjectId id) {
    CString name;
    // An unnamed piece yields an empty name, so two unnamed pieces count as the same road in the
    // comparisons below.
    if (!DL::GetRoadName(id, name)) name.Empty();
    return name;
}

// The ids of the entities the selection took; none when it took nothing.
std::vector<AcDbObjectId> CrossingSelectedIds(const Tarvel::CAcSelSet& set) {
    AcDbObjectIdArray ids;
    // The array is filled only after a successful selection and otherwise stays empty, so callers
    // can loop over the result without a check.
    if (set.status() == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
}

// Where the candidate first meets the segment (neither extended).
bool CrossingFirstMeeting(AcDbObjectId candidate, const AcDbLine& segment, AcGePoint3d& at) {
    ads_name name;
    AcGePoint3dArray points;
    if (acdbGetAdsName(name, candidate) != Acad::eOk ||
        !RoadPub::GetInsectPt(name, &segment, points, AcDb::kOnBothOperands) || points.isEmpty())
        return false;
    // Takes the first point of the list; false with no common point leaves the output as it was.
    at = points[0];
    return true;
}

// Reads the line afresh, for callers that have just moved one of its ends. The origin stands in
// when it cannot be opened.
AcGePoint3d EndOfLine(AcDbObjectId id, bool start) {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk) return AcGePoint3d::kOrigin;
    return start ? line->startPoint() : line->endPoint();
}

} // namespace

// Searches a narrow strip along the tangent for another road's axis, then computes the meeting
// point from the extended curves. The result can therefore lie beyond the present end of either
// one.
bool FindCrossingAxisPoint(const ads_name piece, AcGePoint3d point, const CString& roadName, AcGePoint3d& found) {
    ads_name own = {piece[0], piece[1]};
    AcGeVector3d tangent;
    // Without a tangent the strip has no direction, so the search ends here.
    if (!CurvePub::GetTang(own, point, tangent) || tangent.isZeroLength()) return false;
    const double a = std::atan2(tangent.y, tangent.x);
    const AcGePoint3d p1 = ge::polar(point, a, kCrossingSearchReach);
    const AcGePoint3d p2 = ge::polar(point, a + kCrossingPi, kCrossingSearchReach);
    AcGePoint3dArray strip;
    // The corners go round the rectangle: for direction 0 and reach R from the origin they are
    // (R,1), (-R,1), (-R,-1) and (R,-1). Another order would make the polygon cross itself.
    strip.append(ge::polar(p1, a + kCrossingPi / 2, kCrossingStripHalf));
    strip.append(ge::polar(p2, a + kCrossingPi / 2, kCrossingStripHalf));
    strip.append(ge::polar(p2, a + 3 * kCrossingPi / 2, kCrossingStripHalf));
    strip.append(ge::polar(p1, a + 3 * kCrossingPi / 2, kCrossingStripHalf));
    const modulekit::RbChain filter(acutBuildList(8, kCrossingAxisLayer, 0));
    Tarvel::CAcSelSet set;
    set.crossingPolygonSelect(strip, filter.get());
    std::vector<AcDbObjectId> candidates = CrossingSelectedIds(set);
    const AcDbObjectId self = CrossingIdOf(piece);
    // The piece lies in its own strip, and so may its neighbours on the same road; neither is a
    // crossing road.
    std::erase_if(candidates, [&](AcDbObjectId id) {
        return id == self || CrossingRoadNameOf(id).CompareNoCase(roadName) == 0;
    });
    if (candidates.empty()) return false;

    // The candidate meeting the strip's axis nearest the point; the first
    // stays when it does not meet it.
    const AcDbLine segment(p1, p2);
    AcDbObjectId chosen = candidates.front();
    AcGePoint3d at;
    // A distance of 0 for a first candidate that misses the axis cannot be undercut, which is what
    // keeps it chosen.
    double best = CrossingFirstMeeting(chosen, segment, at) ? at.distanceTo(point) : 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (CrossingFirstMeeting(candidates[i], segment, at) && at.distanceTo(point) < best) {
            best = at.distanceTo(point);
            chosen = candidates[i];
        }

    AcGePoint3d nearest;
    // The strip is long, so the chosen axis must also pass close enough to the point itself.
    if (!CurvePub::GetPtOnCurve(chosen, point, nearest, 0) || nearest.distanceTo(point) > kCrossingNearest)
        return false;
    ads_name chosenName;
    AcGePoint3dArray crossings;
    if (acdbGetAdsName(chosenName, chosen) != Acad::eOk ||
        !RoadPub::GetInsectPt(chosenName, own, crossings, AcDb::kExtendBoth))
        return false;
    // Two lines have one common point; with an arc there can be two, and the one nearer the point
    // is used. Any other number is refused.
    if (crossings.length() == 1) {
        found = crossings[0];
        return true;
    }
    if (crossings.length() != 2) return false;
    found = crossings[0].distanceTo(point) < crossings[1].distanceTo(point) ? crossings[0] : crossings[1];
    return true;
}

// Tests whether another piece of the same road joins the end nearest the given point, that is,
// whether the axis carries on there.
bool IsAxisConnectedAtEnd(const ads_name piece, AcGePoint3d point) {
    const AcDbObjectId self = CrossingIdOf(piece);
    AcGePoint3d start, end, middle;
    if (self.isNull() || !CurvePub::GetCurvePt(self, start, end, middle)) return false;
    const AcGePoint3d at = start.distanceTo(point) < end.distanceTo(point) ? start : end;
    const AcGeVector3d half(road::kJoinedEnds, road::kJoinedEnds, 0);
    const AcGePoint3d low = at - half, high = at + half;
    // A crossing selection finds only what the view shows, so the small box is handed to the view
    // first.
    CadView::ozm_zm2pt(low, high);
    const modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC", 8, kCrossingAxisLayer, 0));
    Tarvel::CAcSelSet set;
    set.crossingSelect(low, high, filter.get());
    const std::vector<AcDbObjectId> found = CrossingSelectedIds(set);
    const CString road = CrossingRoadNameOf(self);
    // The piece itself is also caught by the box, so it has to be excluded by id.
    return std::any_of(found.begin(), found.end(), [&](AcDbObjectId id) {
        return id != self && CrossingRoadNameOf(id).CompareNoCase(road) == 0;
    });
}

// For a line, the first point must belong to its start and the second to its end. Ends without a
// usable crossing stay put, and the call still succeeds.
bool ExtendAxisToCrossings(const ads_name piece, const CString& roadName, AcGePoint3d& first, AcGePoint3d& second) {
    const AcDbObjectId id = CrossingIdOf(piece);
    if (id.isNull()) return false;
    bool isLine = false;
    AcGePoint3d start, end;
    {
        // The scope closes the piece again before the searches below, which need to read it.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForWrite);
        if (curve.openStatus() != Acad::eOk) return false;
        isLine = AcDbLine::cast(curve.object()) != nullptr;
        if (!isLine && AcDbArc::cast(curve.object()) == nullptr) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    // A crossing at the piece's other end would leave nothing of it.
    const auto collapses = [](const AcGePoint3d& x, const AcGePoint3d& otherEnd) {
        return x.distanceTo(otherEnd) <= ge::pointTolAt(AcGeContext::gTol, x);
    };
    AcGePoint3d x;
    if (isLine) {
        if (FindCrossingAxisPoint(piece, first, roadName, x) && !collapses(x, end)) {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
            if (line.openStatus() != Acad::eOk) return false;
            line->setStartPoint(x);
            // The caller's point follows the moved end, so it can go on working with the new
            // position.
            first = x;
        }
        // The start may just have moved, so it is read again rather than taken from the value
        // stored above.
        if (FindCrossingAxisPoint(piece, second, roadName, x) && !collapses(x, EndOfLine(id, true))) {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
            if (line.openStatus() != Acad::eOk) return false;
            line->setEndPoint(x);
            second = x;
        }
        return true;
    }
    const AcGeTol endTol(road::kJoinedEnds, road::kJoinedEnds);
    // An arc runs counterclockwise, so its start need not be the caller's first point; this
    // records which end the second point is at.
    const bool secondAtStart = start.isEqualTo(second, endTol);
    for (const bool atStart : {true, false}) {
        // Both searches use the ends as they were before any change, so moving the start does not
        // affect the search at the end.
        if (!FindCrossingAxisPoint(piece, atStart ? start : end, roadName, x) || collapses(x, atStart ? end : start))
            continue;
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForWrite);
        if (arc.openStatus() != Acad::eOk) return false;
        // The end slides along the arc's own circle, so the angle alone changes: centre (0,0) and
        // crossing (0,50) give pi/2, with centre and radius kept.
        const double angle = ge::planAngle(arc->center(), x);
        if (atStart)
            arc->setStartAngle(angle);
        else
            arc->setEndAngle(angle);
        // True for just one of the two rounds, the one handling the end at which the second point
        // lies.
        if (atStart == secondAtStart) second = x;
    }
    return true;
}

bool ProcessCrossingRoads(const ads_name piece, const CString& roadName) {
    ads_name own = {piece[0], piece[1]};
    Road road;
    // Both sides need at least one edge, because the last entry of each is read next.
    if (!road.GetRoadEnt(own, false, false) || road.m_LRoadEnt.IsEmpty() || road.m_RRoadEnt.IsEmpty()) return false;
    const RoadEnt& left = road.m_LRoadEnt[road.m_LRoadEnt.GetSize() - 1];
    const RoadEnt& right = road.m_RRoadEnt[road.m_RRoadEnt.GetSize() - 1];
    // The wider side counts: outermost edges at 7 and 9 give 9.
    const double halfWidth = std::max(left.dist, right.dist);
    // The edges are searched before the centre line, so a road found at both is kept with its
    // point at the edge.
    const AcDbObjectId searched[3] = {left.id, right.id, CrossingIdOf(piece)};

    const modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC", 8, kCrossingAxisLayer, 0));
    std::vector<IntEnt> joined;
    for (const AcDbObjectId curve : searched) {
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(curve, start, end, middle)) continue;
        CArray<IntEnt, IntEnt&> found;
        if (!RoadPub::GetIntEntArray(curve, filter.get(), found, true, start)) continue;
        for (INT_PTR i = 0; i < found.GetSize(); ++i) {
            const IntEnt& candidate = found[i];
            // Candidates drop out when they are defined stakes, belong to this road, or already
            // continue at the end near the meeting point.
            if (CRoadStake::isDefineStake(candidate.id, false)) continue;
            if (CrossingRoadNameOf(candidate.id).CompareNoCase(roadName) == 0) continue;
            ads_name name;
            if (acdbGetAdsName(name, candidate.id) != Acad::eOk || IsAxisConnectedAtEnd(name, candidate.pt)) continue;
            // One axis can meet several of the three curves; it is taken once, with the point
            // found first.
            if (std::none_of(joined.begin(), joined.end(), [&](const IntEnt& e) { return e.id == candidate.id; }))
                joined.push_back(candidate);
        }
    }
    // Joining starts only after the whole search, so changed axes cannot influence what is found.
    for (const IntEnt& candidate : joined) {
        ads_name name;
        if (acdbGetAdsName(name, candidate.id) != Acad::eOk) continue;
        RoadPub::JZ_Road_Ent(name, own, candidate.pt, halfWidth);
    }
    // Finding nothing to join is also a success; only a road without edges on both sides gives
    // false.
    return true;
}

} // namespace planworks

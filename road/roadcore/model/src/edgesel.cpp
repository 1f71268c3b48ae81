// The edge search across a centre line.
#include "roadcore/model/edgesel.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"

#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Angle(const AcGePoint3d& from, const AcGePoint3d& to) {
    const ads_point p = {from.x, from.y, from.z};
    const ads_point q = {to.x, to.y, to.z};
    return acutAngle(p, q);
}

AcDbObjectId IdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Both angles count within one turn, so a right angle may show as 90 or 270 degrees: 100 against
// 10 differs by 90, 350 against 80 by 270.
bool Square(double a1, double a2) {
    const double diff = std::fabs(a1 - a2);
    return std::fabs(diff - ge::kPi / 2) <= RoadPub::kEdgeSquareTol ||
           std::fabs(diff - 3 * ge::kPi / 2) <= RoadPub::kEdgeSquareTol;
}

// Whether the segment joined to `candidate` at `end` is an edge of the road of
// `centre` on the searched side.
bool JoinsSameRoad(AcDbObjectId candidate, const AcGePoint3d& end, const ads_name centre, bool left,
                   double t) {
    AcDbObjectId joined;
    if (!RoadPub::GetConectEnt(candidate, joined, end)) return false;
    AcGePoint3d s, e, m;
    // The neighbour is judged at its middle point, away from the joint it shares with the
    // candidate.
    if (!CurvePub::GetCurvePt(joined, s, e, m)) return false;
    double c = 0;
    if (!CurvePub::GetAngAtPt(joined, m, c)) return false;
    // The neighbour may be drawn against the centre line. Its angle is turned by half a turn then,
    // so that left means the same side for both.
    if (!DL::IsSameDirect(t, c)) c = std::fmod(c + ge::kPi, 2 * ge::kPi);
    ads_name joinedName = {0, 0}, axis = {0, 0};
    if (acdbGetAdsName(joinedName, joined) != Acad::eOk) return false;
    AcGePoint3d axisPt;
    if (!RoadPub::GetAxisFromRoad(joinedName, m, c, left, axis, axisPt)) return false;
    return RoadPub::IsSameRoad(axis, centre);
}

// The edges on one side; an empty list when nothing on the edge layers
// crosses the search segment.
void SideEdges(const ads_name centre, const AcGePoint3d& farPt, const AcGePoint3d& basePt, bool left,
               CArray<RoadEnt, RoadEnt&>& out, bool strict, double t, const AcGeVector3d& tangent,
               const AcGeTol& tol) {
    out.RemoveAll();
    // Codes 0 and 8 restrict the search to these entity types and layers.
    resbuf* filter = acutBuildList(0, L"LINE,*POLYLINE,ARC,CIRCLE", 8, L"ROAD,ROAD-1,XROAD", 0);
    CadView::ozm_zm2pt(farPt, basePt);
    AcGePoint3dArray points;
    points.append(farPt);
    points.append(basePt);
    CArray<IntEnt, IntEnt&> found;
    const bool ok = RoadPub::GetIntSSFMode(points, filter, found, farPt);
    // The filter is released before the result is looked at, so a failed search does not leak it.
    acutRelRb(filter);
    if (!ok) return;
    for (int i = 0; i < found.GetSize(); ++i) {
        const AcDbObjectId id = found[i].id;
        AcGePoint3d p;
        if (!CurvePub::GetPtOnCurve(id, found[i].pt, p, 0)) continue;
        const double a1 = Angle(basePt, p);
        AcGePoint3d s, e, m;
        double a2 = 0;
        if (!CurvePub::GetCurvePt(id, s, e, m) || !CurvePub::GetAngAtPt(id, p, a2)) continue;
        {
            AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
            // An arc whose chord runs square to the centre line spans across the road instead of
            // following it, so it is no side edge.
            if (arc.openStatus() == Acad::eOk && tangent.isPerpendicularTo(e - s, tol)) continue;
        }
        // A crossing exactly at a candidate's end counts only if the candidate runs in the centre
        // line's direction there.
        if (p.isEqualTo(s, tol) && !DL::IsSameDirect(t, a2)) continue;
        if (p.isEqualTo(e, tol) && !DL::IsSameDirect(t, a2)) continue;
        // An edge square to the search segment is accepted at once. A slanting one passes only in
        // the non-strict search, and only if a neighbour at either end belongs to the same road.
        bool accepted = Square(a1, a2);
        if (!accepted && !strict)
            accepted = JoinsSameRoad(id, s, centre, left, t) || JoinsSameRoad(id, e, centre, left, t);
        if (!accepted) continue;
        // The distance is measured from the base point on the centre line, so sorting puts the
        // nearest edge first.
        RoadEnt edge{id, basePt.distanceTo(p)};
        out.Add(edge);
    }
    Road::Sort__(out);
}

} // namespace

bool Road::DistCompare__(const RoadEnt& a, const RoadEnt& b) {
    // The comparison must stay strict; letting equal distances compare as true would break the
    // ordering the sort relies on.
    return a.dist < b.dist;
}

// Sorts a copy and refills the list from it. Edges at equal distance keep the order in which they
// were found.
void Road::Sort__(CArray<RoadEnt, RoadEnt&>& items) {
    std::vector<RoadEnt> sorted(items.GetData(), items.GetData() + items.GetSize());
    std::stable_sort(sorted.begin(), sorted.end(), &Road::DistCompare__);
    items.RemoveAll();
    for (RoadEnt& e : sorted)
        items.Add(e);
}

bool Road::GetRoadEnt(AcDbObjectId centre, bool stakeOrder, bool strict) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, centre) != Acad::eOk) {
        // Both lists are emptied on failure, so results of an earlier search do not linger.
        m_LRoadEnt.RemoveAll();
        m_RRoadEnt.RemoveAll();
        return false;
    }
    return GetRoadEnt(name, stakeOrder, strict);
}

bool Road::GetRoadEnt(const ads_name centre, bool stakeOrder, bool strict) {
    m_LRoadEnt.RemoveAll();
    m_RRoadEnt.RemoveAll();
    AcGePoint3d s, e, m;
    if (!CurvePub::GetCurvePt(IdOf(centre), s, e, m)) return false;
    // The search is made at the curve's middle point, and the widths of -1 ask for the default
    // ones.
    return GetRoadEnt(centre, stakeOrder, m, strict, -1, -1);
}

bool Road::GetRoadEnt(const ads_name centre, const AcGePoint3d& pick, bool strict, double leftWidth,
                      double rightWidth) {
    return GetRoadEnt(centre, CRoadStake::isDefineStake(centre, false), pick, strict, leftWidth, rightWidth);
}

// Settles which end counts as the start: by stake order if asked for, otherwise as drawn. This
// matters because the direction from start to end decides which side is left.
bool Road::GetRoadEnt(const ads_name centre, bool stakeOrder, const AcGePoint3d& pick, bool strict,
                      double leftWidth, double rightWidth) {
    AcGePoint3d start, end;
    if (stakeOrder) {
        const CRoadStake model(centre, false);
        if (!model.InitStatus() || !model.ZhOrder_PtOrder(centre, start, end)) return false;
    } else {
        AcGePoint3d middle;
        if (!CurvePub::GetCurvePt(IdOf(centre), start, end, middle)) return false;
    }
    return GetRoadEnt(centre, start, end, pick, strict, leftWidth, rightWidth);
}

bool Road::GetRoadEnt(const ads_name centre, const AcGePoint3d& start, const AcGePoint3d& end, bool strict) {
    AcGePoint3d s, e, m;
    if (!CurvePub::GetCurvePt(IdOf(centre), s, e, m)) return false;
    return GetRoadEnt(centre, start, end, m, strict, -1, -1);
}

// The other overloads end up here. The centre line must be on the Axis layer, and the pick need
// not lie on it, as its point on the curve becomes the base of both search segments.
bool Road::GetRoadEnt(const ads_name centre, const AcGePoint3d& start, const AcGePoint3d& end,
                      const AcGePoint3d& pick, bool strict, double leftWidth, double rightWidth) {
    if (!RoadPub::EntIsOnLayer(centre, L"Axis")) return false;
    ads_name name = {centre[0], centre[1]};
    const AcGeTol tol(RoadPub::kEdgeSearchTol, RoadPub::kEdgeSearchTol);
    AcGePoint3d base;
    if (!CurvePub::GetPtOnCurve(name, pick, base, 0)) return false;
    // A width at or below the limit, such as -1, is replaced by the stored range; if that is
    // missing or also too small, the built-in search width is used.
    if (leftWidth <= RoadPub::kDefaultWidthLimit) {
        if (!DL::GetLRoadWidRange(leftWidth) || leftWidth <= RoadPub::kDefaultWidthLimit)
            leftWidth = RoadPub::kDefaultSearchWidth;
    }
    if (rightWidth <= RoadPub::kDefaultWidthLimit) {
        if (!DL::GetRRoadWidRange(rightWidth) || rightWidth <= RoadPub::kDefaultWidthLimit)
            rightWidth = RoadPub::kDefaultSearchWidth;
    }
    m_LRoadEnt.RemoveAll();
    m_RRoadEnt.RemoveAll();
    double a = 0;
    // Two directions are needed: a follows start to end and fixes the sides, while t below comes
    // from the curve's tangent and is compared with the edges' own directions.
    if (!CurvePub::GetAngAtPt(name, start, end, base, a)) return false;
    AcGeVector3d tangent;
    if (!CurvePub::GetTang(name, base, tangent)) return false;
    // Negative angles are lifted into one full turn, so -90 degrees becomes 270.
    const double t = std::atan2(tangent.y, tangent.x) < 0 ? std::atan2(tangent.y, tangent.x) + 2 * ge::kPi
                                                          : std::atan2(tangent.y, tangent.x);
    // Left lies a quarter turn counter-clockwise: with a at 0 the left segment points to 90
    // degrees and the right one to -90.
    SideEdges(centre, ge::polar(base, a + ge::kPi / 2, leftWidth), base, true, m_LRoadEnt, strict, t, tangent,
              tol);
    SideEdges(centre, ge::polar(base, a - ge::kPi / 2, rightWidth), base, false, m_RRoadEnt, strict, t,
              tangent, tol);
    // One side with edges is enough for success, so a caller must be ready for the other list to
    // be empty.
    return m_LRoadEnt.GetSize() > 0 || m_RRoadEnt.GetSize() > 0;
}

// Adds up the board widths on each side of the road at the given point. The segment must carry the
// road info string, and both widths are zeroed first, so they read 0 on failure and on a side
// without boards.
bool CRoadStake::GetRoadWid(AcDbObjectId segment, const AcGePoint3d& point, double& left, double& right) {
    left = 0;
    right = 0;
    CString name;
    if (!KV::EntGetData(segment, 1000, name, RoadPub::kRoadInfoApp)) return false;
    ads_name centre = {0, 0};
    if (acdbGetAdsName(centre, segment) != Acad::eOk) return false;
    Road road;
    // The non-strict search also finds slanting edges, and -1 selects the default widths.
    if (!road.GetRoadEnt(centre, point, false, -1, -1)) return false;
    CArray<BkEnt, BkEnt&> leftBoards, rightBoards;
    RoadPub::GetBkEntArr(centre, road, leftBoards, rightBoards);
    for (int i = 0; i < leftBoards.GetSize(); ++i)
        left += leftBoards[i].width;
    for (int i = 0; i < rightBoards.GetSize(); ++i)
        right += rightBoards[i].width;
    return true;
}

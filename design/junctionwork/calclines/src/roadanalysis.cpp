// The automatic analysis of a junction's roads: the road records rebuilt
// from the boundary and the ridge lines, and their order round the
// boundary.
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/model/roadcove.h"
#include "junctionwork/stakes/junctionstakes.h"
#include "junctionwork/stakes/stakedlgs.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"

#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/line3d.h"
#include "ge/plane.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

namespace junctionwork {
namespace {

// Crossings, entry points and bends nearer than this are one point.
constexpr double kSameKeyPoint = 1.0;
// A point of the ring lies on an entry point within this.
constexpr double kOnRing = 0.01;
// The ring must hold more points than this for roads to be built.
constexpr int kLeastRingPoints = 8;

// Both steps work in plan: the curve is projected along Z and the distance leaves out elevation,
// so a point far above the curve still counts as on it. A failed projection counts as not on the
// curve.
bool OnCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d near;
    return curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near) == Acad::eOk && ge::planDistance(near, point) <= kOnRing;
}

// A point off the curve gets the parameter of its nearest point in plan. When the projection or
// the parameter lookup fails, the starting value 0 is normally what comes back, so such a point
// sorts to the start.
double ParamOn(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d near;
    double param = 0;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near) == Acad::eOk) curve->getParamAtPoint(near, param);
    return param;
}

// The points in order along the curve, those within `merge` of the one
// before dropped.
void SortAlong(const AcDbCurve* curve, AcGePoint3dArray& points, double merge) {
    // The parameters are taken before the array is emptied, since the same array receives the
    // result. The stable sort leaves points with equal parameters in their incoming order.
    std::vector<std::pair<double, AcGePoint3d>> keyed;
    for (const AcGePoint3d& p : points) keyed.emplace_back(ParamOn(curve, p), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.setLogicalLength(0);
    // The distance is measured to the last point kept, not the last one seen. With merge 1.0,
    // points at 0, 0.6 and 1.2 along a straight line leave 0 and 1.2. A merge of 0 keeps
    // everything, duplicates included.
    for (const auto& [param, p] : keyed)
        if (merge <= 0 || points.isEmpty() || ge::planDistance(points.last(), p) >= merge) points.append(p);
}

// The point found first stays and later ones near it are dropped, so the order of discovery is
// kept. AnalyseRoads relies on that when it takes the first crossing as the centre.
void AddPoint(AcGePoint3dArray& points, const AcGePoint3d& p, double merge) {
    for (const AcGePoint3d& q : points)
        if (ge::planDistance(p, q) < merge) return;
    points.append(p);
}

// Ridge lines whose ends meet within this are the same line drawn twice,
// and a ridge line's crossings this near its own ends are no cut.
constexpr double kSameRidgeEnds = 0.1;
// Ridge lines join, and a ridge piece reaches the centre, within this.
constexpr double kRidgeJoin = 0.01;
// The ridge piece of a road is the one nearest its entry, within this.
constexpr double kAnyRidgeDistance = 99999.0;
// A control point 3 lies on the corner within this.
constexpr double kOnCorner = 0.0001;

// The array must own its curves and none may belong to the drawing. Emptying it afterwards leaves
// no dangling pointers behind.
void DeleteAll(AcArray<void*>& curves) {
    for (void* c : curves) delete static_cast<AcDbCurve*>(c);
    curves.setLogicalLength(0);
}

void Ends(const AcDbCurve* c, AcGePoint3d& a, AcGePoint3d& b) {
    c->getStartPoint(a);
    c->getEndPoint(b);
}

// The division points of the curve into n parts with the elevations of the
// elevation points along it (or the roads' design elevations).
AcGePoint3dArray Divided(const AcDbCurve* curve, int n, const AcGePoint3dArray& elevations, CCrossWayStake* stakes) {
    // The division yields positions only; the second step fills `out` with the same points
    // carrying elevations. Null stakes select the plain interpolation between the elevation
    // points.
    AcGePoint3dArray points, out;
    CurvePub::DivideCurveEnt(curve, points, n);
    if (stakes != nullptr)
        InterpolateElevationsByStakes(*stakes, curve, elevations, points, out);
    else
        CurveInterpolate(curve, elevations, points, out);
    return out;
}

void Reverse(AcGePoint3dArray& points) {
    std::reverse(points.begin(), points.end());
}

// The vertices are plan points, so the elevations are lost here and the caller must keep them in
// its own array. The caller owns the polyline, which never enters the drawing.
AcDbPolyline* PolylineThrough(const AcGePoint3dArray& points) {
    auto* pline = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i) pline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    return pline;
}

// The nearest crossing beyond the ray's start in its direction.
bool RayHit(const AcGePoint3d& from, const AcGePoint3d& through, const AcDbCurve* edge, AcGePoint3d& hit) {
    // Both points are flattened to zero elevation so that the ray runs level and its distances are
    // plan distances.
    const AcGePoint3d a(from.x, from.y, 0), b(through.x, through.y, 0);
    // Two coinciding points give no direction to normalise, so the point itself is taken as the
    // hit.
    if (a.distanceTo(b) < road::kSamePoint) {
        hit = b;
        return true;
    }
    AcDbRay ray;
    ray.setBasePoint(a);
    ray.setUnitDir((b - a).normal());
    AcGePoint3dArray points;
    // The ray is not extended backwards, so crossings behind its start are not reported. With none
    // ahead the function returns false and the caller leaves that pair out.
    ray.intersectWith(edge, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    bool found = false;
    double best = 0;
    for (const AcGePoint3d& p : points) {
        const double d = ge::planDistance(p, a);
        if (!found || d < best) {
            best = d;
            // The hit has zero elevation; BuildCorners interpolates the real one along the edge
            // afterwards.
            hit = AcGePoint3d(p.x, p.y, 0);
            found = true;
        }
    }
    return found;
}

} // namespace

// Works in three stages: ridge crossings give the centre, ridge and boundary meetings give the
// entries, and bends plus entries form one ring in boundary order. A road is then an entry with
// its two ring neighbours on either side. On failure m_error holds the reason, and the old roads
// stay until the new entries have been located.
bool CCrosswayCheck::AnalyseRoads() {
    if (m_editable == nullptr || !m_boundary) {
        m_error = L"交叉口属性没有定义";
        return false;
    }
    AcGePoint3dArray crossings, entries;
    for (size_t i = 0; i < m_ridges.size(); ++i) {
        const AcDbCurve* ridge = m_ridges[i].get();
        AcGePoint3d ends[2];
        ridge->getStartPoint(ends[0]);
        ridge->getEndPoint(ends[1]);
        // Starting at i + 1 intersects each pair of ridge lines once and never a line with itself.
        for (size_t j = i + 1; j < m_ridges.size(); ++j) {
            AcGePoint3dArray points;
            ridge->intersectWith(m_ridges[j].get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
            // An end that stops up to 0.01 short of the other line has no true crossing, yet it
            // counts as a meeting. Where the intersection reports the same point too, AddPoint
            // merges the two.
            for (const AcGePoint3d& end : ends)
                if (OnCurve(m_ridges[j].get(), end)) points.append(end);
            for (const AcGePoint3d& p : points) AddPoint(crossings, p, kSameKeyPoint);
        }
        AcGePoint3dArray points;
        ridge->intersectWith(m_boundary.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        for (const AcGePoint3d& end : ends)
            if (OnCurve(m_boundary.get(), end)) points.append(end);
        // A ridge ending on the boundary can add its entry twice, as a crossing and as an end. The
        // merging sort below reduces such doubles to one.
        entries.append(points);
    }
    // Without a crossing the centre already held by the attribute stays as it is.
    if (!crossings.isEmpty()) m_editable->m_ptCentre = crossings[0];
    SortAlong(m_boundary.get(), entries, kSameKeyPoint);

    // The kerb returns' ends are bends too, though the edges run on tangent
    // to the returns there: they are the roads' kerb tangent points.
    AcGePoint3dArray bends;
    CurvePub::GetPolylineInflexion(m_boundary.get(), bends, true);
    SortAlong(m_boundary.get(), bends, kSameKeyPoint);
    AcGePoint3dArray ring;
    for (const AcGePoint3d& bend : bends) {
        // A bend lying on an entry is left out because the entry itself joins the ring below. Kept
        // twice, it would take the place of a neighbour when the roads pick their left and right
        // points.
        bool nearEntry = false;
        for (const AcGePoint3d& e : entries) nearEntry = nearEntry || ge::planDistance(bend, e) <= kOnRing;
        if (!nearEntry) ring.append(bend);
    }
    ring.append(entries);
    // No merging here: an entry must not be dropped for lying close to a bend, since the search
    // below expects to find it in the ring.
    SortAlong(m_boundary.get(), ring, 0);

    const int n = ring.length();
    // With three entries and two bends between neighbouring entries the ring has 9 points, just
    // enough. A road's two right points are then the next road's two left points in reverse order.
    if (n <= kLeastRingPoints || entries.length() < 3) {
        m_error.Format(L"交叉口边界上的点(%d个)不多于%d个或道路入口(%d个)少于3个,不能分析道路", n, kLeastRingPoints,
                       entries.length());
        return false;
    }
    std::vector<int> places;
    for (const AcGePoint3d& e : entries) {
        int place = -1;
        for (int k = 0; k < n && place < 0; ++k)
            if (ge::planDistance(ring[k], e) <= kOnRing) place = k;
        if (place < 0) {
            DebugPrintf(L"错误,没有找到入口点:%.3f,%.3f", e.x, e.y);
            KV::MsgOk(adsw_acadMainWnd(), L"程序发生错误！");
            m_error = L"程序发生错误！";
            return false;
        }
        places.push_back(place);
    }
    // Ring indices in rising order make the roads come out in boundary order.
    std::sort(places.begin(), places.end());
    m_editable->RemoveAllRoads();
    // The ring is closed, so indices wrap at both ends. The remainder of a negative number is
    // negative in C++, hence the added n: with n = 15, k = -2 gives -2, then 13, then 13.
    auto at = [&ring, n](int k) { return ring[((k % n) + n) % n]; };
    for (int place : places) {
        auto road = std::make_unique<CCrosswayRoad>();
        road->m_ptEntry = at(place);
        // Left means towards lower boundary parameters and right towards higher ones. Index 0 is
        // the point next to the entry, index 1 the one beyond it.
        road->m_ptLeft[0] = at(place - 1);
        road->m_ptLeft[1] = at(place - 2);
        road->m_ptRight[0] = at(place + 1);
        road->m_ptRight[1] = at(place + 2);
        m_editable->AddRoad(std::move(road));
    }
    SortRoads();
    return true;
}

// Sorts the roads by their entry's parameter on the boundary, then turns the cycle so that the
// westernmost entry comes first. BuildCorners depends on this order when it pairs road i with road
// i + 1.
void CCrosswayCheck::SortRoads() {
    if (m_editable == nullptr || !m_boundary) return;
    const int count = m_editable->RoadCount();
    std::vector<double> params;
    for (int i = 0; i < count; ++i) params.push_back(ParamOn(m_boundary.get(), m_editable->Road(i)->m_ptEntry));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&params](int a, int b) { return params[a] < params[b]; });
    // The strict comparison lets the earlier road win when two entries share the smallest x.
    size_t west = 0;
    for (size_t k = 1; k < order.size(); ++k)
        if (m_editable->Road(order[k])->m_ptEntry.x < m_editable->Road(order[west])->m_ptEntry.x) west = k;
    // Rotating, unlike sorting by x, keeps the neighbours: with the order 2, 0, 1 and road 0 in
    // the west the result is 0, 1, 2.
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(west), order.end());
    m_editable->ReorderRoads(order);
}

// Fills `pairs` with a point on the ridges and its partner on the edge, corner by corner. For the
// corner between road i and the next, the ridges form one path from entry through centre to the
// next entry; path and kerb side are divided into equally many parts and matched by index.
// `forPoints` switches the elevation sources and the edge to those of the design points. On false
// m_error is set.
bool CCrosswayCheck::BuildCorners(CCrossWayStake* stakes, bool forPoints, bool edgeThroughControls,
                                  std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& pairs) {
    if (m_attribute == nullptr || !m_boundary) {
        m_error = L"交叉口属性没有定义";
        return false;
    }
    const CCrosswayAttribute& attr = *m_attribute;
    const int roads = attr.RoadCount();
    if (roads < 2) {
        m_error = L"道路数目不能少于2条";
        return false;
    }
    AcGePoint3dArray keys;
    CollectKeyPoints(keys);
    double low = keys.isEmpty() ? 0 : keys[0].z, high = low;
    for (const AcGePoint3d& k : keys) {
        low = std::min(low, k.z);
        high = std::max(high, k.z);
    }
    // The quotient is cut to a whole number, so the height range must span at least one interval.
    // With interval 0.5, heights 10.0 to 10.4 are refused and 10.0 to 10.6 pass. No key points
    // gives a range of 0 and is refused too.
    if (attr.m_dContourInterval <= 0 || static_cast<long long>((high - low) / attr.m_dContourInterval) == 0) {
        m_error = L"交叉口的点标高或等高距定义有误";
        return false;
    }
    // The ridge lines, a line drawn twice once, joined end to end.
    AcArray<void*> ridges;
    for (size_t i = 0; i < m_ridges.size(); ++i) {
        AcGePoint3d a, b;
        Ends(m_ridges[i].get(), a, b);
        bool twice = false;
        // Both directions of drawing are compared, as a repeated line may run the other way. For
        // design points the loop does not run and repeated lines are kept.
        for (size_t j = 0; j < i && !forPoints; ++j) {
            AcGePoint3d c, d;
            Ends(m_ridges[j].get(), c, d);
            twice = twice || (ge::planDistance(a, c) < kSameRidgeEnds && ge::planDistance(b, d) < kSameRidgeEnds) ||
                    (ge::planDistance(a, d) < kSameRidgeEnds && ge::planDistance(b, c) < kSameRidgeEnds);
        }
        if (!twice)
            if (AcDbCurve* copy = AcDbCurve::cast(m_ridges[i]->clone())) ridges.append(copy);
    }
    CurvePub::CurvesCompositeToMulti(ridges, kRidgeJoin);
    // Cut at the centre and the boundary: the pieces from the centre out.
    const AcGePoint3d centre(attr.m_ptCentre.x, attr.m_ptCentre.y, 0);
    AcArray<void*> pieces;
    for (void* r : ridges) {
        auto* ridge = static_cast<AcDbCurve*>(r);
        AcGePoint3d nearest;
        if (ridge->getClosestPointTo(centre, AcGeVector3d::kZAxis, nearest) != Acad::eOk) continue;
        AcGePoint3d a, b;
        Ends(ridge, a, b);
        AcGePoint3dArray crossings, cuts;
        ridge->intersectWith(m_boundary.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
        // The nearest point to the centre is a cut even on a ridge that passes the centre at a
        // distance; the pieces of such a ridge are discarded below. A cut at an end would only
        // split off a sliver.
        if (ge::planDistance(nearest, a) >= kSameRidgeEnds && ge::planDistance(nearest, b) >= kSameRidgeEnds) cuts.append(nearest);
        for (const AcGePoint3d& c : crossings)
            if (ge::planDistance(c, a) >= kSameRidgeEnds && ge::planDistance(c, b) >= kSameRidgeEnds) cuts.append(c);
        SortAlong(ridge, cuts, 0);
        AcArray<void*> parts;
        // An uncut ridge is cloned because the joined ridges are deleted after the loop, while the
        // kept pieces must live on.
        if (cuts.isEmpty())
            parts.append(ridge->clone());
        else
            CurvePub::SplitCurves(ridge, cuts, parts);
        for (void* p : parts) {
            auto* part = static_cast<AcDbCurve*>(p);
            AcGePoint3d near;
            // Only pieces touching the centre survive. A ridge running through the centre and past
            // the boundary on both sides has three cuts and four parts; the two outer ones are
            // deleted here.
            if (part->getClosestPointTo(centre, AcGeVector3d::kZAxis, near) == Acad::eOk && ge::planDistance(near, centre) <= kRidgeJoin)
                pieces.append(part);
            else
                delete part;
        }
    }
    DeleteAll(ridges);
    // Each road's ridge piece, and the boundary cut at the turning points.
    std::vector<const AcDbCurve*> roadRidges;
    AcGePoint3dArray cuts;
    for (int i = 0; i < roads; ++i) {
        const CCrosswayRoad& road = *attr.Road(i);
        // Two cuts per road divide the boundary into an entry side and a corner side for each: 4
        // roads give 8 cuts and 8 sides.
        for (const AcGePoint3d& turn : {road.m_ptLeft[0], road.m_ptRight[0]}) {
            AcGePoint3d on;
            if (m_boundary->getClosestPointTo(turn, AcGeVector3d::kZAxis, on) == Acad::eOk) cuts.append(on);
        }
        bool atStart = false;
        const int near = CurvePub::FindNearCurveAtCurveArray(pieces, road.m_ptEntry, atStart, kAnyRidgeDistance);
        // These pointers are borrowed from `pieces` and must not be used or deleted after cleanup.
        if (near >= 0) roadRidges.push_back(static_cast<const AcDbCurve*>(pieces[near]));
    }
    // The boundary cut at the turning points' parameters, equal ones once.
    AcGeDoubleArray params;
    for (const AcGePoint3d& c : cuts) {
        double param = 0;
        if (m_boundary->getParamAtPoint(c, param) == Acad::eOk) params.append(param);
    }
    std::sort(params.begin(), params.end());
    AcGeDoubleArray distinct;
    // Two equal parameters would ask for a side of no length. If roads share a turning point, the
    // side count falls below two per road and the check further down refuses the junction.
    for (double v : params)
        if (distinct.isEmpty() || std::fabs(v - distinct.last()) > AcGeContext::gTol.equalPoint()) distinct.append(v);
    AcArray<void*> sides;
    AcDbVoidPtrArray split;
    if (!distinct.isEmpty() && m_boundary->getSplitCurves(distinct, split) == Acad::eOk)
        for (void* c : split) sides.append(c);
    // The side nearest the first road's entry is that road's entry side, and it becomes the start
    // of the cycle. Of 6 sides with first = 4 the order is 4, 5, 0, 1, 2, 3, so even places are
    // entry sides and odd places corners.
    int first = 0;
    double best = 0;
    for (int k = 0; k < sides.length(); ++k) {
        AcGePoint3d near;
        static_cast<AcDbCurve*>(sides[k])->getClosestPointTo(attr.Road(0)->m_ptEntry, AcGeVector3d::kZAxis, near);
        const double d = ge::planDistance(near, attr.Road(0)->m_ptEntry);
        if (k == 0 || d < best) {
            best = d;
            first = k;
        }
    }
    AcArray<void*> ordered;
    for (int k = 0; k < sides.length(); ++k) ordered.append(sides[(first + k) % sides.length()]);
    // `ordered` holds the same pointers as `sides`, so only one of the two may be deleted. Every
    // return from here on has to call this first.
    auto cleanup = [&]() {
        DeleteAll(pieces);
        DeleteAll(ordered);
    };
    const bool badSides = ordered.length() != 2 * roads;
    // Both counts are needed: the first shows that every road found a piece, the second that no
    // ridge piece is left over without a road.
    const bool badRidges = static_cast<int>(roadRidges.size()) != roads || pieces.length() != roads;
    if (badSides || badRidges) {
        if (badSides)
            DebugPrintf(L"用户定义道路数目:%d，程序分析出的交叉口边界线的段数为:%d，程序分析出的道路数目为:%d", roads,
                        ordered.length(), pieces.length());
        else
            DebugPrintf(L"用户定义道路数目:%d，程序分析出的道路数目为:%d", roads, pieces.length());
        m_error = L"交叉口属性定义有误!";
        cleanup();
        return false;
    }
    // The lines take the stakes as their command settled them, the centre
    // question answered there; the design points take no stakes.
    CCrossWayStake* roadStakes = forPoints ? nullptr : stakes;
    if (roadStakes != nullptr && roadStakes->RoadCount() == 0) roadStakes = nullptr;
    const double spacing = attr.m_dCalcLineSpacing;
    for (int i = 0; i < roads; ++i) {
        // The last road's corner closes the circle back to the first road.
        const int next = (i + 1) % roads;
        const CCrosswayRoad& road = *attr.Road(i);
        const CCrosswayRoad& after = *attr.Road(next);
        // A ridge piece shorter than half the spacing is still one part.
        const int p = std::max(1, CurvePub::GetCurveSegNum(roadRidges[i], spacing));
        const int q = std::max(1, CurvePub::GetCurveSegNum(roadRidges[next], spacing));
        AcGePoint3dArray mine, theirs;
        // For design points the ridge elevations come from the centre and the entry alone; the
        // calculation lines use the control points lying on the ridge.
        if (forPoints) {
            mine.append(attr.m_ptCentre);
            mine.append(road.m_ptEntry);
            theirs.append(attr.m_ptCentre);
            theirs.append(after.m_ptEntry);
        } else {
            GetControlPointsOnCurve(roadRidges[i], mine);
            GetControlPointsOnCurve(roadRidges[next], theirs);
        }
        AcGePoint3dArray a = Divided(roadRidges[i], p, mine, roadStakes);
        AcGePoint3dArray b = Divided(roadRidges[next], q, theirs, roadStakes);
        const auto* corner = static_cast<const AcDbCurve*>(ordered[2 * i + 1]);
        AcGePoint3dArray sidePoints;
        // The corner gets as many parts as both ridges together. With p = 4 and q = 6 the path has
        // 5 + 7 - 1 = 11 points, the centre counted once, and the side must have 11 as well.
        CurvePub::DivideCurveEnt(corner, sidePoints, p + q);
            if (a.isEmpty() || b.isEmpty()) {
            m_error = L"交叉口属性定义有误!";
            cleanup();
            return false;
        }
        // After these two steps `a` runs from the entry to the centre and `b` from the centre to
        // the next entry, whichever way the ridges were drawn.
        if (ge::planDistance(a.last(), centre) > ge::planDistance(a.first(), centre)) Reverse(a);
        if (ge::planDistance(b.first(), centre) > ge::planDistance(b.last(), centre)) Reverse(b);
        AcGePoint3dArray path = a;
        // Starts at 1 because b's first point is the centre that already ends `a`.
        for (int k = 1; k < b.length(); ++k) path.append(b[k]);
        // The side has to start at this road's own turning point, as the path does at its entry;
        // otherwise the lines would cross one another.
        if (!sidePoints.isEmpty() && ge::planDistance(sidePoints.last(), road.m_ptRight[0]) < ge::planDistance(sidePoints.first(), road.m_ptRight[0]))
            Reverse(sidePoints);
        if (sidePoints.length() != path.length()) {
            if (forPoints)
                DebugPrintf(L"边界线上划分的份数为:%d, 路脊线上划分的份数为:%d", sidePoints.length(), path.length());
            else
                DebugPrintf(L"\n边界线上划分的份数为:%d, 路脊线上划分的份数为:%d", sidePoints.length(), path.length());
            KV::MsgOk(adsw_acadMainWnd(), L"交叉口属性定义有误!");
            m_error = L"交叉口属性定义有误!";
            cleanup();
            return false;
        }
        // The edge the lines end on and its elevation points.
        std::unique_ptr<AcDbCurve> ownEdge;
        // `edge` only borrows: it points to the corner or to the polyline held by ownEdge, which
        // is freed at the end of this turn.
        const AcDbCurve* edge = corner;
        AcGePoint3dArray edgeElevations;
        if (forPoints) {
            AcGePoint3dArray through;
            through.append(road.m_ptRight[0]);
            through.append(road.m_ptRight[1]);
            AcGePoint3d third = road.m_ptRight[2], on;
            // The third point is optional. It is used if it lies on the corner and, sorted along
            // it, falls between this road's second right point and the next road's second left
            // point.
            bool keep = corner->getClosestPointTo(third, AcGeVector3d::kZAxis, on) == Acad::eOk && ge::planDistance(on, third) <= kOnCorner;
            if (keep) {
                AcGePoint3dArray three;
                three.append(road.m_ptRight[1]);
                three.append(third);
                three.append(after.m_ptLeft[1]);
                SortAlong(corner, three, 0);
                keep = ge::planDistance(three[1], third) < kRidgeJoin;
            }
            if (keep) through.append(third);
            through.append(after.m_ptLeft[1]);
            through.append(after.m_ptLeft[0]);
            edgeElevations = through;
            ownEdge.reset(PolylineThrough(through));
            edge = ownEdge.get();
        } else {
            GetControlPointsOnCurve(corner, edgeElevations);
            // Fewer than two control points make no polyline, so the corner itself stays the edge.
            if (edgeThroughControls && edgeElevations.length() >= 2) {
                AcGePoint3dArray sorted = edgeElevations;
                SortAlong(corner, sorted, 0);
                ownEdge.reset(PolylineThrough(sorted));
                edge = ownEdge.get();
            }
        }
        for (int k = 0; k < path.length(); ++k) {
            AcGePoint3d outer;
            // A ray that misses the edge drops its pair, so `pairs` may be shorter than the path.
            if (!RayHit(path[k], sidePoints[k], edge, outer)) continue;
            CurveInterpolate(edge, edgeElevations, outer);
            pairs.emplace_back(path[k], outer);
        }
    }
    cleanup();
    return true;
}

// The lines start on the ridge and end on the edge. They are not yet in any drawing and belong to
// the caller; on failure nothing is appended.
bool CCrosswayCheck::GenerateCalcLines(AcArray<AcDbLine*>& lines, CCrossWayStake* stakes, bool edgeThroughControls) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pairs;
    if (!BuildCorners(stakes, false, edgeThroughControls, pairs)) return false;
    for (const auto& [ridge, outer] : pairs) lines.append(new AcDbLine(ridge, outer));
    return true;
}

bool CCrosswayCheck::GenerateDesignPoints(AcGePoint3dArray& points, bool dense) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pairs;
    if (!BuildCorners(nullptr, true, false, pairs)) return false;
    // m_attribute is read only after BuildCorners succeeded, because the null check is made there.
    // Dense points use a third of the spacing: 3 becomes 1.
    const double spacing = dense ? m_attribute->m_dCalcLineSpacing / 3 : m_attribute->m_dCalcLineSpacing;
    for (const auto& [ridge, outer] : pairs) {
        std::vector<AcGePoint3d> along;
        // The pair is passed in reverse, edge point first and ridge point second, and the crown
        // settings shape the points between them.
        InterpolateCalcLineByCrown(outer, ridge, spacing, m_attribute->m_nCrownType, m_attribute->m_dParabolaPower,
                                   m_attribute->m_dCircleRatio, along);
        for (const AcGePoint3d& p : along) points.append(p);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    DebugPrintf(L"分析时间:%.3f", took.count());
    return true;
}

} // namespace junctionwork

// Corner and road sub-areas of a junction.
#include "junctionwork/division/subareas.h"

#include "junctionwork/division/boarddivide.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// A crossing this near the region lies on it; a piece whose middle is this
// near the boundary runs along it; bend segments this short are dropped.
constexpr double kOnRegion = 0.01;
// Segments within this of parallel are one straight run.
constexpr double kParallel = 0.01;
// The inner point of a corner piece lies this far in from it.
constexpr double kInnerStep = 0.1;
// The bisector angle when the mean of its two sides is exactly 0.
constexpr double kUprightAngle = 1.5707963;
// A ray this long reaches the kerb edge from the inner corner.
constexpr double kRayReach = 1e6;

using CurvePtr = std::unique_ptr<AcDbCurve>;

// The caller owns the clone and must delete it; a null curve gives null, so results are tested
// once after the copy.
AcDbCurve* CopyOf(const AcDbCurve* curve) {
    return curve == nullptr ? nullptr : AcDbCurve::cast(curve->clone());
}

double Length(const AcDbCurve* curve) {
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
}

// The point is first moved onto the curve, because a distance along a curve is defined just for
// points on it. A point off the curve thus gets the distance of its nearest point.
double DistAt(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d on;
    curve->getClosestPointTo(point, on);
    double d = 0;
    curve->getDistAtPoint(on, d);
    return d;
}

// A failed search returns a distance of 1e6, which no tolerance accepts, so the callers treat the
// point as being off the curve. Heights are left out of the distance.
double PlanGap(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(point, on) != Acad::eOk) return kRayReach;
    return ge::planDistance(on, point);
}

// The first point of each cluster stays and the order is kept. A point is compared with the kept
// ones alone: with a tolerance of 1, points at 0, 0.6 and 1.2 leave 0 and 1.2.
void Unique(AcGePoint3dArray& points, double within) {
    AcGePoint3dArray kept;
    for (const AcGePoint3d& p : points)
        if (std::none_of(kept.begin(), kept.end(), [&](const AcGePoint3d& k) { return k.distanceTo(p) < within; }))
            kept.append(p);
    points = kept;
}

// The piece of the closed curve from the first point to the second going
// forward along it (a new curve), found by its middle.
AcDbCurve* ForwardPiece(const AcDbCurve* closed, const AcGePoint3d& from, const AcGePoint3d& to) {
    const double length = Length(closed);
    // The closed curve's end is its start.
    auto along = [&](const AcGePoint3d& p) {
        // A point at the seam may measure as the full length instead of 0. Taking it as 0 gives
        // the seam one value, so the comparison of a and b below doesn't depend on which end was
        // found.
        const double d = DistAt(closed, p);
        return length - d < road::kSamePoint ? 0.0 : d;
    };
    const double a = along(from);
    double b = along(to);
    // The way forward passes the seam when the target isn't ahead. On a length of 100, from 90 to
    // 30 gives b = 130 and a middle of 110, which is brought back to 10. Equal points give a full
    // turn.
    if (b <= a) b += length;
    double middle = (a + b) / 2;
    if (middle >= length) middle -= length;
    AcGePoint3d at;
    if (closed->getPointAtDist(middle, at) != Acad::eOk) return nullptr;
    AcGePoint3dArray cuts;
    cuts.append(from);
    cuts.append(to);
    // Both points cut the curve, and the middle picks which of the pieces is returned. Swapping
    // the two points therefore gives the other piece.
    return CurvePub::FindPointInCurveSeg(closed, cuts, at);
}

// Appends the parts of the curve as new objects which the caller must delete. The list can stay
// empty when the parts are all too short.
void Explode(const AcDbCurve* curve, AcArray<void*>& pieces, double shortest) {
    AcDbVoidPtrArray parts;
    if (curve->explode(parts) != Acad::eOk || parts.isEmpty()) {
        // A curve that can't be broken up, such as a single line, is passed on as a copy, so the
        // caller can delete the pieces the same way in both cases. The shortest length isn't
        // applied here.
        pieces.append(CopyOf(curve));
        return;
    }
    for (void* item : parts) {
        auto* piece = AcDbCurve::cast(static_cast<AcDbObject*>(static_cast<AcDbEntity*>(item)));
        if (piece == nullptr || Length(piece) < shortest) {
            // The exploded parts belong to this function until they are appended, so a dropped one
            // has to be deleted here.
            delete static_cast<AcDbEntity*>(item);
            continue;
        }
        pieces.append(piece);
    }
}

void DeleteAll(AcArray<void*>& curves) {
    for (void* item : curves)
        delete static_cast<AcDbCurve*>(item);
    curves.setLogicalLength(0);
}

double PointTol() {
    return AcGeContext::gTol.equalPoint();
}

} // namespace

CSubarea::~CSubarea() = default;
CCrosswaySubarea::CCrosswaySubarea() = default;
CCrosswaySubarea::~CCrosswaySubarea() = default;

// GetBisector, and GetHalf through it, refuse an object whose type isn't a corner, so the type is
// reset together with the edges.
void CCrosswaySubarea::Reset() {
    m_type = kSubareaNone;
    m_innerEdge.reset();
    m_kerbEdge.reset();
    m_roadEdge.reset();
}

// Traces the closed region round the inner point, cuts it at two ridge crossings and tells the
// kerb edge from the inner edge by which piece runs along the boundary. The kerb edge's bends then
// give the kerb start and end. On true the type is set and both edges are filled.
bool CCrosswaySubarea::InitCorner(AcDbObjectId boundaryId, const AcDbObjectIdArray& ridges, const AcGePoint3d& inner) {
    Reset();
    AcGePoint3dArray crossings;
    for (AcDbObjectId ridge : ridges) {
        AcGePoint3dArray points;
        GetCurveIntersections(boundaryId, ridge, points);
        crossings.append(points);
    }
    Unique(crossings, road::kSamePoint);
    if (crossings.length() < 2) return false;
    // The boundary joins the ridges in the search, since the region is closed partly by ridges and
    // partly by the boundary.
    AcDbObjectIdArray curves = ridges;
    curves.append(boundaryId);
    AcDbCurve* found = nullptr;
    if (!CurvePub::CurveFindBoundary(curves, inner, found) || found == nullptr) return false;
    m_region.reset(found);
    // The crossings were gathered for the whole junction; just those lying on this region can cut
    // it.
    AcGePoint3dArray on;
    for (const AcGePoint3d& c : crossings)
        if (PlanGap(m_region.get(), c) < kOnRegion) on.append(c);
    if (on.length() < 2) {
        Reset();
        return false;
    }
    CurvePub::SortCurvePoints(m_region.get(), on);
    DebugPrintf(L"\nboundaryPoints.length = %d", on.length());
    if (on.length() == 4) on.removeAt(0);
    Unique(on, road::kSamePoint);
    if (on.length() < 2) {
        Reset();
        return false;
    }
    // The two forward pieces, there and back, make up the whole loop, so one of them should be the
    // kerb and the other the ridge side.
    CurvePtr first(ForwardPiece(m_region.get(), on[0], on[1]));
    CurvePtr second(ForwardPiece(m_region.get(), on[1], on[0]));
    AcDbCurve* boundary = nullptr;
    if (first == nullptr || second == nullptr || acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) {
        Reset();
        return false;
    }
    // The middle is tested and not the ends, because both pieces share their ends and these lie on
    // the boundary.
    auto alongBoundary = [&](const AcDbCurve* piece) {
        AcGePoint3d middle;
        piece->getPointAtDist(Length(piece) / 2, middle);
        return PlanGap(boundary, middle) < kOnRegion;
    };
    const bool firstKerb = alongBoundary(first.get()), secondKerb = alongBoundary(second.get());
    // The boundary is closed before the result is judged, so the return below can't leave it open.
    boundary->close();
    // If both pieces run along the boundary, or neither does, there is no telling which is the
    // kerb, and the corner is refused.
    if (firstKerb == secondKerb) {
        Reset();
        return false;
    }
    m_kerbEdge = std::move(firstKerb ? first : second);
    m_innerEdge = std::move(firstKerb ? second : first);

    AcGePoint3dArray bends;
    CurvePub::GetCurveInflexion(m_kerbEdge.get(), bends);
    DebugPrintf(L"\ninflexionPoints.length() = %d", bends.length());
    if (bends.length() <= 3) {
        Reset();
        return false;
    }
    CurvePub::SortCurvePoints(m_kerbEdge.get(), bends);
    auto straightOn = [](const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
        const AcGeVector3d u = b - a, v = c - b;
        // A very short first step counts as straight, so the doubled end point is dropped; a very
        // short second step has no usable direction and stops the trimming. Otherwise the cross
        // product of the unit vectors is the sine of the turn, so 0.01 allows about 0.57 degrees.
        // The positive dot product rules out a line doubling back.
        if (u.length() < kOnRegion) return true;
        if (v.length() < kOnRegion) return false;
        return std::fabs(u.normal().crossProduct(v.normal()).z) < kParallel && u.dotProduct(v) > 0;
    };
    // The straight run-in is cut down to its last segment, so that the second bend is where it
    // ends. Bends at (0,0), (5,0), (9,0.02) turn by a sine of 0.005, so (0,0) goes and (5,0)
    // becomes the first.
    while (bends.length() > 2 && straightOn(bends[0], bends[1], bends[2]))
        bends.removeAt(0);
    while (bends.length() > 2 &&
           straightOn(bends[bends.length() - 1], bends[bends.length() - 2], bends[bends.length() - 3]))
        bends.removeLast();
    if (bends.length() < 4) {
        Reset();
        return false;
    }
    // The outermost bends are the ends of the kerb edge's straight runs, so the next ones inwards
    // are where those runs stop. With four bends left these are the second and the third, which is
    // why fewer are refused.
    m_kerbStart = bends[1];
    m_kerbEnd = bends[bends.length() - 2];
    // The type is set last, so an object that failed on the way never passes for a corner.
    m_type = kSubareaCorner;
    return true;
}

// Returns a new line, owned by the caller, from the corner point of the inner edge to the kerb
// edge. Its start is the inner corner and its end the kerb point; GetHalf and CreateRoadSubarea
// rely on that direction.
AcDbLine* CCrosswaySubarea::GetBisector() const {
    if (m_type != kSubareaCorner || m_innerEdge == nullptr || m_kerbEdge == nullptr) return nullptr;
    AcArray<void*> pieces;
    Explode(m_innerEdge.get(), pieces, PointTol());
    AcGePoint3d middle;
    if (pieces.isEmpty() || !CurvePub::FindCurveArrayMidPoint(pieces, middle)) {
        DeleteAll(pieces);
        return nullptr;
    }
    // The far ends of the first and last pieces, seen from the middle, give the directions of the
    // corner's two sides.
    AcGePoint3d firstFar, lastFar;
    CurvePub::GetCurveFarVert(static_cast<AcDbCurve*>(pieces[0]), middle, firstFar);
    CurvePub::GetCurveFarVert(static_cast<AcDbCurve*>(pieces[pieces.length() - 1]), middle, lastFar);
    DeleteAll(pieces);
    const double a1 = std::atan2(firstFar.y - middle.y, firstFar.x - middle.x);
    const double a2 = std::atan2(lastFar.y - middle.y, lastFar.x - middle.x);
    double angle = (a1 + a2) / 2;
    if (angle == 0) angle = kUprightAngle;
    // The mean of two angles can point away from the kerb. Sides at 170 and -100 degrees have a
    // mean of 35, while the bisector between them lies at 215, which the second pass tries.
    for (const double way : {angle, angle + M_PI}) {
        AcDbLine ray(middle, middle + AcGeVector3d(std::cos(way), std::sin(way), 0) * kRayReach);
        AcGePoint3dArray hits;
        // Nothing is extended, so a ray meets the kerb edge just in its own direction; the
        // opposite way needs a ray of its own.
        ray.intersectWith(m_kerbEdge.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits);
        if (hits.isEmpty()) continue;
        AcGePoint3d nearest = hits[0];
        // A bent kerb edge can be crossed several times, and the bisector must stop at the first
        // crossing.
        for (const AcGePoint3d& h : hits)
            if (ge::planDistance(h, middle) < ge::planDistance(nearest, middle)) nearest = h;
        return new AcDbLine(middle, nearest);
    }
    return nullptr;
}

// Cuts the region along the bisector and returns the closed half nearer to the point as a new
// curve owned by the caller. kerbEnd gets the bisector's end on the kerb and is meant for use when
// the result isn't null.
AcDbCurve* CCrosswaySubarea::GetHalf(const AcGePoint3d& point, AcGePoint3d& kerbEnd) const {
    std::unique_ptr<AcDbLine> bisector(GetBisector());
    if (bisector == nullptr || m_region == nullptr) return nullptr;
    AcGePoint3d a, b;
    m_region->getClosestPointTo(bisector->startPoint(), a);
    m_region->getClosestPointTo(bisector->endPoint(), b);
    kerbEnd = bisector->endPoint();
    CurvePtr one(ForwardPiece(m_region.get(), a, b));
    CurvePtr other(ForwardPiece(m_region.get(), b, a));
    if (one == nullptr || other == nullptr) return nullptr;
    // On a tie the first piece wins. Just the chosen one is released into the join; the other is
    // deleted on return.
    CurvePtr& near = PlanGap(one.get(), point) <= PlanGap(other.get(), point) ? one : other;
    AcArray<void*> parts;
    parts.append(near.release());
    parts.append(bisector.release());
    AcDbCurve* half = CurvePub::CurvesComposite(parts, false, kOnRegion);
    if (half == nullptr) DeleteAll(parts);
    return half;
}

// Gives the direction, in radians from -pi to pi, in which the road edge leaves the reference
// point. For a reference at (0,0) and a far end at (3,3) it is about 0.785. The angle is left
// untouched on false.
bool CCrosswaySubarea::GetRoadAngle(double& angle) const {
    if (m_roadEdge == nullptr) return false;
    AcArray<void*> pieces;
    Explode(m_roadEdge.get(), pieces, PointTol());
    const AcDbCurve* chosen = nullptr;
    for (void* item : pieces)
        if (PlanGap(static_cast<AcDbCurve*>(item), m_reference) < PointTol() * 10 + road::kSamePoint) {
            chosen = static_cast<AcDbCurve*>(item);
            break;
        }
    bool found = false;
    if (chosen != nullptr) {
        AcGePoint3d far;
        // Equal points would have no direction, so the distance must be above 0.
        if (CurvePub::GetCurveFarVert(chosen, m_reference, far) && ge::planDistance(far, m_reference) > 0) {
            angle = std::atan2(far.y - m_reference.y, far.x - m_reference.x);
            found = true;
        }
    }
    // The chosen curve is one of these pieces, so they can be deleted only after its far end has
    // been read.
    DeleteAll(pieces);
    return found;
}

// Builds the road sub-area between two neighbouring corners from the halves that face each other.
// The kerb edges' near point n selects the halves, and the outer parts of both are joined into one
// region. The caller owns the result; null means that the two don't fit together.
CCrosswaySubarea* CreateRoadSubarea(const CCrosswaySubarea& a, const CCrosswaySubarea& b) {
    if (a.m_type != kSubareaCorner || b.m_type != kSubareaCorner) return nullptr;
    AcGePoint3d n;
    if (!CurvePub::GetTwoCurveNearPoint(a.m_kerbEdge.get(), b.m_kerbEdge.get(), n)) return nullptr;
    AcGePoint3d kerbA, kerbB;
    CurvePtr halfA(a.GetHalf(n, kerbA));
    CurvePtr halfB(b.GetHalf(n, kerbB));
    if (halfA == nullptr || halfB == nullptr) return nullptr;
    // The halves share the ridge piece from the reference point in to the
    // corner of the inner edges: its two ends cut them.
    std::unique_ptr<AcDbLine> bisectorA(a.GetBisector());
    if (bisectorA == nullptr) return nullptr;
    const AcGePoint3d inner = bisectorA->startPoint();
    // The halves must share both n and the inner corner, or the cuts below would fall off the
    // curves. A's half needs no test for the inner corner, since it was cut from that same
    // bisector.
    if (PlanGap(halfB.get(), inner) > kOnRegion || PlanGap(halfA.get(), n) > kOnRegion ||
        PlanGap(halfB.get(), n) > kOnRegion)
        return nullptr;
    // Of each half the piece through its bisector's kerb end; A's other
    // piece is the road edge, from the reference point inwards.
    auto through = [&](const AcDbCurve* half, const AcGePoint3d& kerb) -> AcDbCurve* {
        CurvePtr one(ForwardPiece(half, n, inner));
        CurvePtr other(ForwardPiece(half, inner, n));
        if (one == nullptr || other == nullptr) return nullptr;
        return PlanGap(one.get(), kerb) <= PlanGap(other.get(), kerb) ? one.release() : other.release();
    };
    CurvePtr partA(through(halfA.get(), kerbA));
    CurvePtr partB(through(halfB.get(), kerbB));
    if (partA == nullptr || partB == nullptr) return nullptr;
    auto road = std::make_unique<CCrosswaySubarea>();
    // The road edge is stored as a straight line from n to the inner corner. Its start is the
    // reference point, which GetRoadAngle needs to find on it.
    road->m_roadEdge.reset(new AcDbLine(n, inner));
    AcArray<void*> parts;
    parts.append(partA.release());
    parts.append(partB.release());
    AcDbCurve* region = CurvePub::CurvesComposite(parts, false, kOnRegion);
    if (region == nullptr) {
        DeleteAll(parts);
        return nullptr;
    }
    road->m_region.reset(region);
    // The reference must be set before GetRoadAngle is called, as the angle is measured from it.
    road->m_reference = n;
    double angle = 0;
    if (!road->GetRoadAngle(angle)) return nullptr;
    road->m_direction = AcGeVector3d::kXAxis;
    road->m_direction.rotateBy(angle, AcGeVector3d::kZAxis);
    road->m_type = kSubareaRoad;
    return road.release();
}

// The set keeps ownership, so the pointer is good until ClearSubareas. An index past the end, or
// an entry of another class, gives null, and callers have to test for it.
CCrosswaySubarea* SubareaAt(CCrosswayEntitySet& set, size_t index) {
    if (index >= set.Pointers().size()) return nullptr;
    return dynamic_cast<CCrosswaySubarea*>(set.Pointers()[index].get());
}

// ---- the set's sub-areas -------------------------------------------------------

bool CCrosswayEntitySet::GetRidgeBoundaryPoints(AcGePoint3dArray& points) {
    // The result is emptied first, so points from an earlier call don't mix in even when the
    // boundary can't be opened.
    points.setLogicalLength(0);
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    // The copy lets the boundary be closed at once while the sorting at the end still has a curve
    // to measure along.
    CurvePtr copy(CopyOf(boundary));
    boundary->close();
    AcGePoint3dArray found;
    for (AcDbObjectId ridge : GetIds(kRidgeLine)) {
        AcGePoint3dArray some;
        GetCurveIntersections(m_boundary, ridge, some);
        found.append(some);
    }
    // Of equal points in a row the last is kept: A, A, B gives A, B.
    for (int i = 0; i < found.length(); ++i)
        if (i + 1 >= found.length() || found[i].distanceTo(found[i + 1]) >= PointTol()) points.append(found[i]);
    // CreateCornerSubareas takes neighbours in this list as the two ends of one boundary stretch,
    // so the order along the curve matters.
    CurvePub::SortCurvePoints(copy.get(), points);
    return true;
}

bool CCrosswayEntitySet::GetRidgeBoundaryCrossings(AcGePoint3dArray& points) {
    return GetRidgeBoundaryPoints(points);
}

// Destroys everything the set holds in m_pointers, so pointers got from SubareaAt must not be used
// afterwards.
void CCrosswayEntitySet::ClearSubareas() {
    m_pointers.clear();
}

// Tries one corner for each boundary stretch between neighbouring crossings. True doesn't promise
// that a corner was made, so CreateSubareas also checks for an empty list.
bool CCrosswayEntitySet::CreateCornerSubareas() {
    AcGePoint3dArray crossings;
    if (!GetRidgeBoundaryPoints(crossings)) return false;
    AcDbCurve* opened = nullptr;
    if (acdbOpenObject(opened, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    CurvePtr boundary(CopyOf(opened));
    opened->close();
    ClearSubareas();
    if (boundary == nullptr || crossings.length() < 2) return false;
    const AcDbObjectIdArray ridges = GetIds(kRidgeLine);
    for (int i = 0; i < crossings.length(); ++i) {
        // The index wraps round: of four crossings, the last stretch runs from the fourth to the
        // first and over the boundary's start.
        CurvePtr piece(ForwardPiece(boundary.get(), crossings[i], crossings[(i + 1) % crossings.length()]));
        if (piece == nullptr) continue;
        if (auto* pline = AcDbPolyline::cast(piece.get())) {
            // Tiny end segments go first, because the step below removes one vertex at each end
            // and would otherwise spend it on them. Two vertices always stay, the least a polyline
            // needs.
            while (pline->numVerts() > 2) {
                AcGePoint2d p0, p1;
                pline->getPointAt(0, p0);
                pline->getPointAt(1, p1);
                if (p0.distanceTo(p1) > kOnRegion) break;
                pline->removeVertexAt(0);
            }
            while (pline->numVerts() > 2) {
                AcGePoint2d p0, p1;
                pline->getPointAt(pline->numVerts() - 1, p0);
                pline->getPointAt(pline->numVerts() - 2, p1);
                if (p0.distanceTo(p1) > kOnRegion) break;
                pline->removeVertexAt(pline->numVerts() - 1);
            }
            // Without its end segments the piece's middle falls on the inner part of the stretch.
            // A piece of six vertices keeps four. Just this temporary piece is changed; InitCorner
            // works from the boundary itself.
            if (pline->numVerts() > 3) {
                pline->removeVertexAt(0);
                pline->removeVertexAt(pline->numVerts() - 1);
            }
        }
        AcGePoint3d middle;
        AcGeVector3d derivative;
        if (piece->getPointAtDist(Length(piece.get()) / 2, middle) != Acad::eOk ||
            piece->getFirstDeriv(middle, derivative) != Acad::eOk || derivative.isZeroLength())
            continue;
        // One step in along the unit normal, whichever side is inside.
        const AcGeVector3d normal = AcGeVector3d(-derivative.y, derivative.x, 0).normal() * kInnerStep;
        // For a middle at (10,0) and a derivative along x, the first try is (10,0.1); if that lies
        // outside the boundary, (10,-0.1) is taken. The direction of the boundary thus doesn't
        // matter.
        AcGePoint3d inner = middle + normal;
        if (CurvePub::IsInsideCurve(boundary.get(), inner) == 0) inner = middle - normal;
        auto corner = std::make_unique<CCrosswaySubarea>();
        // A stretch that gives no valid corner is left out and the others are still tried.
        if (corner->InitCorner(m_boundary, ridges, inner)) m_pointers.push_back(std::move(corner));
    }
    return true;
}

// Fills the set with each corner followed by the road between it and the next one. A road that
// couldn't be built leaves no gap, so entries must be told apart by type and not by position. The
// sub-areas stay until ClearSubareas is called.
bool CCrosswayEntitySet::CreateSubareas() {
    if (!CreateCornerSubareas() || m_pointers.empty()) return false;
    // The corners are moved out so that the list can be rebuilt with the roads in between.
    std::vector<std::unique_ptr<CCrosswayOwned>> corners = std::move(m_pointers);
    m_pointers.clear();
    std::vector<std::unique_ptr<CCrosswaySubarea>> roads(corners.size());
    // The last corner is paired with the first. A single corner would be paired with itself, so it
    // gets no road.
    for (size_t i = 0; i < corners.size() && corners.size() > 1; ++i) {
        auto* a = dynamic_cast<CCrosswaySubarea*>(corners[i].get());
        auto* b = dynamic_cast<CCrosswaySubarea*>(corners[(i + 1) % corners.size()].get());
        if (a != nullptr && b != nullptr) roads[i].reset(CreateRoadSubarea(*a, *b));
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        m_pointers.push_back(std::move(corners[i]));
        if (roads[i] != nullptr) m_pointers.push_back(std::move(roads[i]));
    }
    return true;
}

// Collects the points where two road edges meet. It builds the sub-areas for this and clears them
// again, so sub-areas held before the call are lost. True can come with no points.
bool CCrosswayEntitySet::GetGridBasePoints(AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    if (!CreateSubareas()) return false;
    std::vector<CCrosswaySubarea*> roads;
    for (size_t i = 0; i < m_pointers.size(); ++i)
        if (CCrosswaySubarea* s = SubareaAt(*this, i); s != nullptr && s->m_type == kSubareaRoad) roads.push_back(s);
    for (size_t i = 0; i < roads.size(); ++i)
        for (size_t j = i + 1; j < roads.size(); ++j) {
            AcGePoint3dArray meet;
            // Extending both edges finds a meeting point even when their ends miss each other
            // slightly; the distance tests then refuse points that lie out on the extensions.
            roads[i]->m_roadEdge->intersectWith(roads[j]->m_roadEdge.get(), AcDb::kExtendBoth, AcGePlane::kXYPlane,
                                                meet);
            for (const AcGePoint3d& p : meet)
                if (PlanGap(roads[i]->m_roadEdge.get(), p) < PointTol() * 10 + road::kSamePoint &&
                    PlanGap(roads[j]->m_roadEdge.get(), p) < PointTol() * 10 + road::kSamePoint)
                    points.append(p);
        }
    // Several roads meeting at one inner corner give the same point once for each pair: three
    // roads give it three times, and one is kept.
    Unique(points, road::kSamePoint);
    ClearSubareas();
    return true;
}

} // namespace junctionwork

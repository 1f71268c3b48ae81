// Curve intersections and splitting: where the chosen curves cross, touch
// and cross themselves, and the cut into pieces that meet only at ends.
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/pointindex.h"

#include "drafting/entcreate.h"
#include "drafting/ucs.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/arxdbg.h"
#include "ge/plane.h"

#include <cmath>
#include <iterator>

namespace {

// How far, in tolerances, an end may stop short of a curve and still end on
// it, and the reach of the selection around a curve.
constexpr double kEndReach = 10.0;
// Two samples of one pass through a crossing lie within this many
// tolerances of the place the host names.
constexpr double kPassReach = 3.0;

void IntersectInPlan(const AcDbCurve* a, const AcDbCurve* b, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    if (a->intersectWith(b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk)
        points.setLogicalLength(0);
}

// The point of the curve nearest p (the curve not prolonged) when it lies
// nearer than reach to p and not within tol of either end.
bool EndsOnInterior(const AcDbCurve* curve, const AcGePoint3d& p, const AcGePoint3d& start,
                    const AcGePoint3d& end, double tol, AcGePoint3d* foot = nullptr) {
    AcGePoint3d closest;
    if (curve->getClosestPointTo(p, closest, false) != Acad::eOk) return false;
    if (!CBorderSearch::IsNear2d(closest, p, kEndReach * tol)) return false;
    if (CBorderSearch::IsNear2d(closest, start, tol) || CBorderSearch::IsNear2d(closest, end, tol))
        return false;
    if (foot != nullptr) *foot = closest;
    return true;
}

bool CannotCrossItself(const AcDbCurve* curve) {
    return curve->isKindOf(AcDbLine::desc()) || curve->isKindOf(AcDbArc::desc()) ||
           curve->isKindOf(AcDbEllipse::desc());
}

} // namespace

bool CBorderSearch::FindCrossingCurves(const resbuf* filter, AcDbObjectId curveId, AcDbObjectIdArray& ids,
                                       double tol) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    ids.setLogicalLength(0);
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return false;
    // The candidates cross the polygon round the curve's extents grown by the
    // reach (so a line across an arc's bulge far from its chord is one), its
    // corners taken into the user's coordinates one by one.
    const AcGeVector3d reach(kEndReach * tol, kEndReach * tol, 0);
    const AcGePoint3d low = extents.minPoint() - reach, high = extents.maxPoint() + reach;
    AcGePoint3dArray corners;
    corners.append(low);
    corners.append(AcGePoint3d(high.x, low.y, low.z));
    corners.append(high);
    corners.append(AcGePoint3d(low.x, high.y, high.z));
    ArxDbgSelSet around;
    if (around.crossingPolygonSelect(KV::wcs2ucsAry(corners), filter) != ArxDbgSelSet::kSelected) return false;
    AcDbObjectIdArray found;
    around.asArray(found);
    for (const AcDbObjectId& id : found) {
        if (id == curveId) continue;
        AcDbObjectPointer<AcDbCurve> other(id, AcDb::kForRead);
        if (other.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray points;
        IntersectInPlan(other.object(), curve.object(), points);
        AcGePoint3d k, l;
        other->getStartPoint(k);
        other->getEndPoint(l);
        bool meets = false;
        for (const AcGePoint3d& p : points)
            if (!IsNear2d(p, s, tol) && !IsNear2d(p, e, tol)) meets = true;
        if (!meets)
            meets =
                EndsOnInterior(curve.object(), k, s, e, tol) || EndsOnInterior(curve.object(), l, s, e, tol);
        if (!meets)
            meets =
                EndsOnInterior(other.object(), s, k, l, tol) || EndsOnInterior(other.object(), e, k, l, tol);
        if (meets) ids.append(id);
    }
    return !ids.isEmpty();
}

bool CBorderSearch::GetIntersectionPoints(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points,
                                          double tol) {
    if (a == b) return false;
    AcDbObjectPointer<AcDbCurve> first(a, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> second(b, AcDb::kForRead);
    if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) return false;
    points.setLogicalLength(0);
    AcGePoint3d s, e;
    first->getStartPoint(s);
    first->getEndPoint(e);
    cellnumbers::PointIndex set(tol);
    AcGePoint3dArray crossings;
    IntersectInPlan(first.object(), second.object(), crossings);
    for (const AcGePoint3d& p : crossings)
        if (!IsNear2d(p, s, tol) && !IsNear2d(p, e, tol)) set.Insert(p);
    AcGePoint3d ends[2];
    second->getStartPoint(ends[0]);
    second->getEndPoint(ends[1]);
    for (const AcGePoint3d& end : ends) {
        AcGePoint3d foot;
        if (EndsOnInterior(first.object(), end, s, e, tol, &foot)) set.Insert(foot);
    }
    for (int i : set.InOrder())
        points.append(set[i]);
    return !points.isEmpty();
}

bool CBorderSearch::GetSelfIntersectionParams(AcDbObjectId curveId, std::set<double>& params, double tol) {
    params.clear();
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    if (CannotCrossItself(curve.object())) return true;
    AcGePoint3dArray found;
    if (curve->intersectWith(curve.object(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, found) != Acad::eOk)
        return false;
    cellnumbers::PointIndex crossings(tol);
    std::vector<double> hostParam; // by crossing
    for (const AcGePoint3d& p : found) {
        if (!crossings.Insert(p).second) continue;
        double t = 0.0;
        if (curve->getParamAtPoint(p, t) != Acad::eOk) t = 0.0;
        hostParam.push_back(t);
    }
    if (crossings.Empty()) return false;
    double s = 0, e = 0, d0 = 0, d1 = 0;
    curve->getStartParam(s);
    curve->getEndParam(e);
    curve->getDistAtParam(s, d0);
    curve->getDistAtParam(e, d1);
    std::set<double> distances;
    // Steps of tol along the curve: a sample within tol of a crossing is on
    // one of its passes; the host's parameter names one pass, the other is
    // the sample's own distance.
    const long steps = static_cast<long>(std::floor((d1 - d0) / tol)) + 1;
    for (long k = 0; k <= steps; ++k) {
        const double l = std::fmin(d0 + static_cast<double>(k) * tol, d1);
        AcGePoint3d x;
        if (curve->getPointAtDist(l, x) != Acad::eOk) continue;
        const int at = crossings.Find(x);
        if (at < 0) continue;
        double h = 0.0;
        curve->getDistAtParam(hostParam[static_cast<size_t>(at)], h);
        if (std::fabs(h - l) <= kPassReach * tol) {
            distances.insert(h);
        } else if (distances.empty() || std::fabs(*distances.rbegin() - l) >= kPassReach * tol) {
            distances.insert(l);
        }
        if (l >= d1) break;
    }
    for (double d : distances) {
        double t = 0.0;
        if (curve->getParamAtDist(d, t) == Acad::eOk) params.insert(t);
    }
    return !params.empty();
}

bool CBorderSearch::SplitCurveAtParams(AcDbObjectId curveId, std::set<double> params, bool erase,
                                       AcDbObjectIdArray& ids) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    double s = 0, e = 0;
    curve->getStartParam(s);
    curve->getEndParam(e);
    params.erase(s);
    params.erase(e);
    if (params.empty()) return false;
    AcGeDoubleArray at;
    for (double t : params)
        at.append(t);
    if (curve->upgradeOpen() != Acad::eOk) return false;
    AcDbVoidPtrArray pieces;
    if (curve->getSplitCurves(at, pieces) != Acad::eOk) {
        for (void* piece : pieces)
            delete static_cast<AcDbEntity*>(piece);
        return false;
    }
    if (erase) curve->erase();
    curve.close();
    for (void* piece : pieces) {
        auto* entity = static_cast<AcDbEntity*>(piece);
        if (!entity->isKindOf(AcDbCurve::desc())) {
            delete entity;
            continue;
        }
        if (KV::addToCurrentSpace(entity) != Acad::eOk) {
            delete entity;
            continue;
        }
        ids.append(entity->objectId());
        entity->close();
    }
    return true;
}

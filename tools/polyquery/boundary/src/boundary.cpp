// Cutting curves at a closed boundary and telling the sides of entities.
#include "polyquery/boundary/boundary.h"

#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/plane.h"

#include <algorithm>
#include <vector>

namespace polyquery {
namespace {

// The ray's turn from the plane's perpendicular, pi/3 with pi taken as
// 3.1415926, so that it rarely runs along an edge of the boundary.
constexpr double kRayTurn = 1.0471975333333334;
// How far either side of a ray crossing the boundary's direction is read.
constexpr double kCrossingStep = 2e-6;

// Orders points along a curve: by the parameter of their nearest points.
struct LessByCurveParam {
    const AcDbCurve* curve;
    double Param(const AcGePoint3d& p) const {
        AcGePoint3d near;
        double param = 0;
        if (curve->getClosestPointTo(p, near, false) == Acad::eOk) curve->getParamAtPoint(near, param);
        return param;
    }
    bool operator()(const AcGePoint3d& a, const AcGePoint3d& b) const { return Param(a) < Param(b); }
};

bool ContainsNothing(const AcDbCurve* boundary) {
    const AcDb2dPolyline* poly = AcDb2dPolyline::cast(boundary);
    return poly != nullptr && poly->polyType() != AcDb::k2dSimplePoly;
}

} // namespace

int CrossingSide(const AcDbCurve* curve, double t, const AcGeVector3d& d, const AcGeVector3d& n) {
    AcGeVector3d v;
    curve->getFirstDeriv(t, v);
    if (v.isParallelTo(d)) {
        AcGeVector3d w;
        curve->getSecondDeriv(t, w);
        if (w.isZeroLength() || w.isParallelTo(d)) return 2;
        return w.crossProduct(d).dotProduct(n) < 0 ? 1 : 0;
    }
    return v.crossProduct(d).dotProduct(n) >= 0 ? 1 : 0;
}

bool InsideClosedCurve(const AcDbCurve* boundary, const AcGePoint3d& p) {
    if (!boundary->isClosed() || ContainsNothing(boundary)) return false;
    AcGePoint3d near;
    if (boundary->getClosestPointTo(p, near, false) == Acad::eOk && near.isEqualTo(p)) return true;
    AcGePlane plane;
    AcDb::Planarity planarity;
    if (boundary->getPlane(plane, planarity) != Acad::eOk || planarity != AcDb::kPlanar) return false;
    const AcGeVector3d normal = plane.normal();
    AcGeVector3d direction = normal.perpVector();
    direction.rotateBy(kRayTurn, normal);
    AcDbRay ray;
    ray.setBasePoint(p);
    ray.setUnitDir(direction.normal());
    AcGePoint3dArray points;
    if (boundary->intersectWith(&ray, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk ||
        points.isEmpty())
        return false;
    int touches = 0;
    for (int i = 0; i < points.length(); ++i) {
        double t = 0;
        if (boundary->getParamAtPoint(points[i], t) != Acad::eOk) return false;
        const int before = CrossingSide(boundary, t - kCrossingStep, direction, normal);
        const int after = CrossingSide(boundary, t + kCrossingStep, direction, normal);
        if ((before == 0 && after == 1) || (before == 1 && after == 0)) ++touches;
    }
    return (points.length() + touches) % 2 == 1;
}

bool ClassifyEntity(const AcDbCurve* boundary, const AcDbEntity* entity, int& side) {
    if (boundary == nullptr || entity == nullptr || !boundary->isClosed()) return false;
    AcDbExtents outer, box;
    if (boundary->getGeomExtents(outer) != Acad::eOk || entity->getGeomExtents(box) != Acad::eOk) return false;
    const AcGePoint3d bmin = outer.minPoint(), bmax = outer.maxPoint();
    const AcGePoint3d emin = box.minPoint(), emax = box.maxPoint();
    if (bmax.x <= emin.x || bmax.y <= emin.y || bmin.x >= emax.x || bmin.y >= emax.y) {
        side = 1;
        return true;
    }
    AcGePoint3dArray points;
    if (boundary->intersectWith(entity, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) == Acad::eOk &&
        !points.isEmpty()) {
        side = 0;
        return true;
    }
    AcDbLine probe(AcGePoint3d(emin.x, emin.y, 0), AcGePoint3d(emax.x, emax.y, 0));
    points.setLogicalLength(0);
    entity->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    if (points.isEmpty()) {
        probe.setStartPoint(AcGePoint3d(emin.x, emax.y, 0));
        probe.setEndPoint(AcGePoint3d(emax.x, emin.y, 0));
        entity->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    }
    if (points.isEmpty()) return false;
    side = InsideClosedCurve(boundary, points[0]) ? -1 : 1;
    return true;
}

void SortByCurveParam(const AcDbCurve* curve, AcGePoint3dArray& points) {
    std::vector<AcGePoint3d> copies(points.begin(), points.end());
    std::stable_sort(copies.begin(), copies.end(), LessByCurveParam{curve});
    for (int i = 0; i < points.length(); ++i)
        points[i] = copies[static_cast<size_t>(i)];
}

void RemoveNearDuplicates(AcGeDoubleArray& params, double tolerance) {
    if (params.length() < 2) return;
    int i = 0;
    while (i + 1 < params.length()) {
        if (std::abs(params[i + 1] - params[i]) < tolerance) params.removeAt(i);
        else ++i;
    }
}

bool SplitByBoundary(const AcDbCurve* boundary, const AcDbCurve* curve, AcDbVoidPtrArray& inside,
                     AcDbVoidPtrArray& outside) {
    if (boundary == nullptr || !boundary->isClosed()) return false;
    AcGePoint3dArray points;
    curve->intersectWith(boundary, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    if (points.isEmpty()) {
        AcGePoint3d start;
        curve->getStartPoint(start);
        (InsideClosedCurve(boundary, start) ? inside : outside).append(curve->clone());
        return true;
    }
    SortByCurveParam(curve, points);
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i) {
        double param = 0;
        if (curve->getParamAtPoint(points[i], param) == Acad::eOk) params.append(param);
    }
    RemoveNearDuplicates(params, AcGeContext::gTol.equalPoint());
    AcDbVoidPtrArray pieces;
    if (curve->getSplitCurves(params, pieces) != Acad::eOk) DeletePieces(pieces);
    if (pieces.isEmpty()) {
        inside.append(curve->clone());
        return true;
    }
    AcGePlane plane;
    AcDb::Planarity planarity;
    const bool planeKnown = boundary->getPlane(plane, planarity) == Acad::eOk;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbCurve* piece = AcDbCurve::cast(static_cast<AcDbObject*>(pieces[i]));
        if (piece == nullptr || AcDbXline::cast(piece) != nullptr) {
            delete static_cast<AcDbEntity*>(pieces[i]);
            continue;
        }
        double start = 0, end = 0;
        AcGePoint3d middle;
        bool placed = piece->getStartParam(start) == Acad::eOk && piece->getEndParam(end) == Acad::eOk &&
                      piece->getPointAtParam((start + end) / 2, middle) == Acad::eOk && planeKnown;
        if (placed) middle = plane.closestPointTo(middle);
        (placed && InsideClosedCurve(boundary, middle) ? inside : outside).append(piece);
    }
    return true;
}

void DeletePieces(AcDbVoidPtrArray& list) {
    for (int i = 0; i < list.length(); ++i)
        delete static_cast<AcDbEntity*>(list[i]);
    list.setLogicalLength(0);
}

Acad::ErrorStatus AppendToCurrentSpace(AcDbEntity* entity, bool close, AcDbObjectId& id) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = space->appendAcDbEntity(id, entity);
    space->close();
    if (es != Acad::eOk) return es;
    if (close) entity->close();
    return Acad::eOk;
}

} // namespace polyquery

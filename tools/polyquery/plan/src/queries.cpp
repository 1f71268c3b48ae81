// The plan queries for LISP. Every temporary plan curve and every opened
// curve is released on every path, error returns included.
#include "polyquery/plan/planquery.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"

#include <memory>

namespace polyquery {
namespace {

// A curve shorter than this is measured as it is, without its plan curve;
// and an intersection point farther than this from both plan curves is
// taken as imprecise (the computation is done again near the origin).
constexpr double kPlanPrecision = 0.001;

struct CloseObject {
    void operator()(AcDbCurve* curve) const { curve->close(); }
};
using OpenCurve = std::unique_ptr<AcDbCurve, CloseObject>;

// The curve of an entity name opened for read; null after the trace.
OpenCurve OpenForRead(const resbuf* name) {
    AcDbObjectId id;
    Acad::ErrorStatus es = acdbGetObjectId(id, name->resval.rlname);
    AcDbCurve* curve = nullptr;
    if (es == Acad::eOk) es = acdbOpenObject(curve, id, AcDb::kForRead);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return nullptr;
    }
    return OpenCurve(curve);
}

// The point argument: a 3-D point, or a 2-D point at z = 0; false for
// anything else.
bool PointArgument(const resbuf* rb, AcGePoint3d& point) {
    if (rb == nullptr) return false;
    if (rb->restype == RT3DPOINT) {
        point.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        return true;
    }
    if (rb->restype == RTPOINT) {
        point.set(rb->resval.rpoint[0], rb->resval.rpoint[1], 0.0);
        return true;
    }
    return false;
}

bool NumberArgument(const resbuf* rb, double& value) {
    if (rb == nullptr) return false;
    switch (rb->restype) {
    case RTREAL: value = rb->resval.rreal; return true;
    case RTLONG: value = static_cast<double>(rb->resval.rlong); return true;
    case RTSHORT: value = rb->resval.rint; return true;
    default: return false;
    }
}

void ReturnPoint(const AcGePoint3d& p) {
    const ads_point value = {p.x, p.y, p.z};
    acedRetPoint(value);
}

// The points as a list of 3-D points; nil for none.
void ReturnPoints(const AcGePoint3dArray& points) {
    if (points.isEmpty()) return;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = points[i].x;
        rb->resval.rpoint[1] = points[i].y;
        rb->resval.rpoint[2] = points[i].z;
        (head == nullptr ? head : tail->rbnext) = rb;
        tail = rb;
    }
    acedRetList(head);
    acutRelRb(head);
}

// Every point lies on both plan curves within the precision (a point whose
// nearest-point calls fail is not checked).
bool PrecisePoints(const AcDbCurve* first, const AcDbCurve* second, const AcGePoint3dArray& points) {
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d flat(points[i].x, points[i].y, 0.0);
        AcGePoint3d near1, near2;
        if (first->getClosestPointTo(points[i], near1) != Acad::eOk ||
            second->getClosestPointTo(points[i], near2) != Acad::eOk)
            continue;
        if (near1.distanceTo(flat) > kPlanPrecision || near2.distanceTo(flat) > kPlanPrecision) return false;
    }
    return true;
}

} // namespace

// (kv_qxpmjd curve1 curve2): the plan intersection points, or nil.
int LispPlanIntersections() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (CheckLispArgs(args, RTENAME, RTENAME, 0) != 0) return RTNORM;
    OpenCurve first = OpenForRead(args);
    if (!first) return RTNORM;
    OpenCurve second = OpenForRead(args->rbnext);
    if (!second) return RTNORM;
    TempCurve plan1 = PlanCurve(first.get());
    TempCurve plan2 = PlanCurve(second.get());
    if (!plan1 || !plan2) return RTNORM;
    AcGePoint3dArray points;
    const Acad::ErrorStatus es = plan1->intersectWith(plan2.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    if (es != Acad::eOk || !PrecisePoints(plan1.get(), plan2.get(), points)) {
        // Again near the origin, where the coordinates keep their digits.
        AcGePoint3d start1, start2;
        first->getStartPoint(start1);
        second->getStartPoint(start2);
        const AcGeVector3d shift((start1.x + start2.x) / 2, (start1.y + start2.y) / 2, 0.0);
        plan1->transformBy(AcGeMatrix3d::translation(-shift));
        plan2->transformBy(AcGeMatrix3d::translation(-shift));
        points.setLogicalLength(0);
        if (plan1->intersectWith(plan2.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk)
            points.setLogicalLength(0);
        for (int i = 0; i < points.length(); ++i)
            points[i] += shift;
    }
    ReturnPoints(points);
    return RTNORM;
}

// (kv_qxpmcd curve): the plan length; a very short curve its own length.
int LispPlanLength() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (CheckLispArgs(args, RTENAME, 0) != 0) return RTNORM;
    OpenCurve curve = OpenForRead(args);
    if (!curve) return RTNORM;
    double end = 0, length = 0;
    Acad::ErrorStatus es = curve->getEndParam(end);
    if (es == Acad::eOk) es = curve->getDistAtParam(end, length);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    if (length < kPlanPrecision) {
        acedRetReal(length);
        return RTNORM;
    }
    TempCurve plan = PlanCurve(curve.get());
    if (!plan) return RTNORM;
    es = plan->getEndParam(end);
    if (es == Acad::eOk) es = plan->getDistAtParam(end, length);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    acedRetReal(length);
    return RTNORM;
}

// (kv_qxpmdjl curve point): the plan distance from the start to the point's
// nearest curve point, or nil beyond the ends.
int LispPlanDistance() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    AcGePoint3d point;
    if (CheckLispArgs(args, RTENAME, RTNONE, 0) != 0 || !PointArgument(args->rbnext, point)) {
        DebugTrace(L"KV:函数KV_QXPMDJL参数传递错误!");
        return RTNORM;
    }
    OpenCurve curve = OpenForRead(args);
    if (!curve) return RTNORM;
    TempCurve plan = PlanCurve(curve.get());
    if (!plan) return RTNORM;
    AcGePoint3d closest;
    Acad::ErrorStatus es = plan->getClosestPointTo(point, closest, true);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    double distance = -1;
    es = plan->getDistAtPoint(closest, distance);
    if (es == Acad::eOk || distance >= 0) acedRetReal(distance);
    return RTNORM;
}

// (kv_qxpmjld curve distance): the curve point whose plan position lies at
// that plan distance from the start.
int LispPointAtPlanDistance() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    double distance = 0;
    if (CheckLispArgs(args, RTENAME, RTNONE, 0) != 0 || !NumberArgument(args->rbnext, distance)) return RTNORM;
    OpenCurve curve = OpenForRead(args);
    if (!curve) return RTNORM;
    TempCurve plan = PlanCurve(curve.get());
    if (!plan) return RTNORM;
    AcGePoint3d onPlan, onCurve;
    Acad::ErrorStatus es = plan->getPointAtDist(distance, onPlan);
    if (es == Acad::eOk) es = curve->getClosestPointTo(onPlan, AcGeVector3d::kZAxis, onCurve, false);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    ReturnPoint(onCurve);
    return RTNORM;
}

// (kv_qxpmzjd curve point): the curve point nearest in plan, at z = 0.
int LispPlanNearestPoint() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    AcGePoint3d point;
    if (CheckLispArgs(args, RTENAME, RTNONE, 0) != 0 || !PointArgument(args->rbnext, point)) {
        DebugTrace(L"KV:函数KV_QXPMZJD参数传递错误!");
        return RTNORM;
    }
    OpenCurve curve = OpenForRead(args);
    if (!curve) return RTNORM;
    AcGePoint3d closest;
    const Acad::ErrorStatus es = curve->getClosestPointTo(point, AcGeVector3d::kZAxis, closest, false);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    closest.z = 0.0;
    ReturnPoint(closest);
    return RTNORM;
}

// (kv_qxdd curve): (start end).
int LispCurveEnds() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (CheckLispArgs(args, RTENAME, 0) != 0) return RTNORM;
    OpenCurve curve = OpenForRead(args);
    if (!curve) return RTNORM;
    AcGePoint3d start, end;
    Acad::ErrorStatus es = curve->getStartPoint(start);
    if (es == Acad::eOk) es = curve->getEndPoint(end);
    if (es != Acad::eOk) {
        TraceStatus(es);
        return RTNORM;
    }
    AcGePoint3dArray points;
    points.append(start);
    points.append(end);
    ReturnPoints(points);
    return RTNORM;
}

} // namespace polyquery

// Curve measurement: directions, lengths, projections and the nearest curve
// of a set.
#include "roadcore/curvepub/curvemeasure.h"

#include "roadcore/curvepub/sptidept.h"

#include "plansegments.h"

#include "commonkit/debugtrace.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/acutgeom.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace CurvePub {
namespace {

// Points of these functions are equal within 0.001.
const AcGeTol kMeasureTol(0.001, 0.001);

AcDbObjectId MeasureIdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Angle in radians of the line from the point to the point moved by along, so only the direction
// of along counts: a tangent of (0, 2, 0) gives half pi.
double AngleFromTo(const AcGePoint3d& from, const AcGeVector3d& along) {
    const AcGePoint3d to = from + along;
    const double a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    return acutAngle(a, b);
}

// The curve's tangent at a point of it: the derivative at the point, else
// at the point's parameter; a point on the curve's extension, which has
// neither, takes the tangent at the nearest point of the curve itself.
bool TangentAt(const AcDbCurve* curve, const AcGePoint3d& at, AcGeVector3d& tangent) {
    if (curve->getFirstDeriv(at, tangent) == Acad::eOk) return true;
    double param = 0;
    if (curve->getParamAtPoint(at, param) == Acad::eOk && curve->getFirstDeriv(param, tangent) == Acad::eOk)
        return true;
    AcGePoint3d on;
    return curve->getClosestPointTo(at, on, false) == Acad::eOk &&
           curve->getFirstDeriv(on, tangent) == Acad::eOk;
}

bool ReadLength(const AcDbCurve* curve, double& length) {
    double end = 0;
    return curve->getEndParam(end) == Acad::eOk && curve->getDistAtParam(end, length) == Acad::eOk;
}

} // namespace

// ---- directions ------------------------------------------------------------

bool GetAngAtPt(const SptIdEpt& piece, AcGePoint3d point, double& angle) {
    // The tangent is taken at the projection of the point, so the point itself need not lie on the
    // curve.
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d on, start;
    AcGeVector3d tangent;
    if (curve->getClosestPointTo(point, on, false) != Acad::eOk || !TangentAt(curve, on, tangent) ||
        curve->getStartPoint(start) != Acad::eOk)
        return false;
    // The tangent runs the way the curve was drawn. A piece whose spt is not the curve's start is
    // travelled backwards, so the tangent is turned round: for a line drawn from (0,0) to (10,0),
    // an spt of (10,0) gives pi and not 0.
    angle = AngleFromTo(on, start.isEqualTo(piece.spt, kMeasureTol) ? tangent : -tangent);
    return true;
}

bool GetAngAtPt(const SptIdEpt& piece, const AcGePoint3dArray& points, CArray<double, double>& angles) {
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start;
    if (curve->getStartPoint(start) != Acad::eOk) return false;
    const double sign = start.isEqualTo(piece.spt, kMeasureTol) ? 1.0 : -1.0;
    // Angles are gathered here first, so a point that fails leaves the caller's list as it was. On
    // success they are added behind whatever the list already holds, in the order of the points.
    std::vector<double> found;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d on;
        AcGeVector3d tangent;
        // Here the curve is extended, unlike in the single-point form: a point past an end is
        // projected onto the extension, and TangentAt copes with a projection that lies off the
        // curve itself.
        if (curve->getClosestPointTo(points[i], on, true) != Acad::eOk || !TangentAt(curve, on, tangent))
            return false;
        found.push_back(AngleFromTo(on, tangent * sign));
    }
    for (double a : found)
        angles.Add(a);
    return true;
}

bool GetAngAtPt(AcDbObjectId curve, AcGePoint3d start, AcGePoint3d end, AcGePoint3d point, double& angle) {
    return GetAngAtPt(SptIdEpt(start, curve, end), point, angle);
}

bool GetAngAtPt(ads_name curve, AcGePoint3d start, AcGePoint3d end, AcGePoint3d point, double& angle) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetAngAtPt(id, start, end, point, angle);
}

bool GetAngAtPt(AcDbObjectId curve, AcGePoint3d point, double& angle) {
    // No direction of travel is given, so the curve's own ends are used: spt equals the start and
    // the angle follows the direction of drawing. A curve whose length cannot be read fails in
    // GetCurvePt.
    AcGePoint3d start, end, middle;
    if (!GetCurvePt(curve, start, end, middle)) return false;
    return GetAngAtPt(SptIdEpt(start, curve, end), point, angle);
}

bool GetAngAtPt(ads_name curve, AcGePoint3d point, double& angle) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetAngAtPt(id, point, angle);
}

// ---- lengths -----------------------------------------------------------------

bool GetCurveLength(AcDbObjectId curve, double& length) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    double found = 0;
    if (c.openStatus() != Acad::eOk || !ReadLength(c, found)) return false;
    length = found;
    return true;
}

bool GetCurveLength(ads_name curve, double& length) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetCurveLength(id, length);
}

bool GetCurveLength(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second, double& length) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (c.openStatus() != Acad::eOk) return false;
    AcGePoint3d p1, p2, start, end;
    double d1 = 0, d2 = 0, total = 0;
    // Both points are first moved to the nearest point of the curve itself, because getDistAtPoint
    // needs a point on the curve.
    if (c->getClosestPointTo(first, p1, false) != Acad::eOk ||
        c->getClosestPointTo(second, p2, false) != Acad::eOk || c->getStartPoint(start) != Acad::eOk ||
        c->getEndPoint(end) != Acad::eOk || c->getDistAtPoint(p2, d2) != Acad::eOk)
        return false;
    // The start is tested before the end, so on a closed curve, where both are the same point, the
    // length runs from the start to the second point.
    if (p1.isEqualTo(start, kMeasureTol)) {
        length = d2;
    } else if (p1.isEqualTo(end, kMeasureTol)) {
        if (!ReadLength(c, total)) return false;
        // Measured back from the end: on a curve 100 long, with the second point 30 from the
        // start, the length is 70.
        length = total - d2;
    } else {
        if (c->getDistAtPoint(p1, d1) != Acad::eOk) return false;
        length = d1 - d2;
    }
    return true;
}

bool GetCurveLength(ads_name curve, AcGePoint3d first, AcGePoint3d second, double& length) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetCurveLength(id, first, second, length);
}

bool GetDistPt1ToPt2(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second, double& distance) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (c.openStatus() != Acad::eOk) return false;
    AcGePoint3d p1, p2;
    double t1 = 0, t2 = 0, d1 = 0, d2 = 0;
    if (c->getClosestPointTo(first, p1, false) != Acad::eOk ||
        c->getClosestPointTo(second, p2, false) != Acad::eOk || c->getParamAtPoint(p1, t1) != Acad::eOk ||
        c->getParamAtPoint(p2, t2) != Acad::eOk || c->getDistAtParam(t1, d1) != Acad::eOk ||
        c->getDistAtParam(t2, d2) != Acad::eOk)
        return false;
    // The order of the points does not matter: distances of 80 and 30 from the start give 50
    // either way. A way across the start of a closed curve is not considered: positions 5 and 95
    // of 100 give 90.
    distance = std::fabs(d1 - d2);
    return true;
}

bool GetDistPt1ToPt2(ads_name curve, AcGePoint3d first, AcGePoint3d second, double& distance) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetDistPt1ToPt2(id, first, second, distance);
}

// ---- projection ----------------------------------------------------------------

bool GetPtOnCurve(AcDbObjectId curve, AcGePoint3d point, AcGePoint3d& result, int mode) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (c.openStatus() != Acad::eOk) return false;
    AcGePoint3d on;
    // Mode 0 keeps the result on the curve itself; any other mode lets the curve be extended, and
    // mode 1 adds the step below.
    if (c->getClosestPointTo(point, on, mode != 0) != Acad::eOk) return false;
    if (mode == 1) {
        AcGePoint3d start, end;
        AcGeVector3d tangent;
        // A true foot of the perpendicular has (on - point) at right angles to the tangent and is
        // left alone. An end point that fails this test is only where the projection stopped, and
        // the crossing below is looked for instead.
        if (c->getStartPoint(start) == Acad::eOk && c->getEndPoint(end) == Acad::eOk &&
            (on.isEqualTo(start, kMeasureTol) || on.isEqualTo(end, kMeasureTol)) &&
            TangentAt(c, on, tangent) && !(on - point).isPerpendicularTo(tangent, kMeasureTol)) {
            // Across the curve through the point, to where it meets the
            // extended curve; the nearest such point.
            AcDbXline across;
            across.setBasePoint(point);
            across.setUnitDir(tangent.perpVector());
            AcGePoint3dArray hits;
            across.intersectWith(c, AcDb::kExtendArg, hits);
            // Without a hit, on stays the end point found above. Of hits at the same distance the
            // first one stays.
            double best = std::numeric_limits<float>::max();
            for (int i = 0; i < hits.length(); ++i) {
                const double d = hits[i].distanceTo(point);
                if (d < best) {
                    best = d;
                    on = hits[i];
                }
            }
        }
    }
    result = on;
    return true;
}

bool GetPtOnCurve(ads_name curve, AcGePoint3d point, AcGePoint3d& result, int mode) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetPtOnCurve(id, point, result, mode);
}

bool IsPtOnCurve(AcGePoint3d point, const AcDbCurve* curve) {
    if (curve == nullptr) return false;
    double d = 0;
    return curve->getDistAtPoint(point, d) != Acad::eInvalidInput;
}

bool IsPtOnCurve(AcGePoint3d point, AcDbObjectId curve) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    return c.openStatus() == Acad::eOk && IsPtOnCurve(point, c.object());
}

bool IsPtOnCurve(AcGePoint3d point, ads_name curve) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && IsPtOnCurve(point, id);
}

// ---- ends and middle -------------------------------------------------------------

bool GetCurvePt(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle) {
    if (curve == nullptr) return false;
    // Read into locals, so the three outputs change together or not at all. The middle is halfway
    // by length, not by parameter: for a polyline with segments of 10 and 30 it lies 10 into the
    // second segment, not at the vertex.
    AcGePoint3d s, e, m;
    double length = 0;
    if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk ||
        !ReadLength(curve, length) || curve->getPointAtDist(length / 2, m) != Acad::eOk)
        return false;
    start = s;
    end = e;
    middle = m;
    return true;
}

bool GetCurvePt(AcDbObjectId curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    return c.openStatus() == Acad::eOk && GetCurvePt(c.object(), start, end, middle);
}

bool GetCurvePt(ads_name curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle) {
    const AcDbObjectId id = MeasureIdOf(curve);
    return !id.isNull() && GetCurvePt(id, start, end, middle);
}

// ---- the nearest curve of a set ----------------------------------------------------

int GetClosestObj_Pt(const AcDbObjectIdArray& curves, AcGePoint3d point, AcDbObjectId& nearestId,
                     AcGePoint3d& nearestPoint) {
    using plan::kFarBound;
    using plan::kVertexBoundSlack;
    using plan::PlanCurve;
    using plan::PlanVertex;
    // Work near the origin: everything moved by the first curve's lower
    // corner, so that the distances keep their digits at survey coordinates.
    const AcGeVector2d shift = plan::SearchShift(curves);
    // The search is done in plan: the height of the point is dropped, and q lies in the same
    // shifted frame as the vertices.
    const AcGePoint2d q = AcGePoint2d(point.x, point.y) - shift;
    // One read of each curve gives its segments and the bound: the nearest
    // vertex's distance (slightly widened).
    double bound = kFarBound;
    // Scratch lists kept between calls, so that a search of a large set
    // does not allocate and touch fresh memory each time.
    thread_local std::vector<PlanVertex> scratchVertices;
    thread_local std::vector<PlanCurve> scratchPlan;
    std::vector<PlanVertex>& vertices = scratchVertices;
    std::vector<PlanCurve>& plan = scratchPlan;
    vertices.clear();
    // Wipes, together with the clear above, what the last call on this thread left behind; a stale
    // entry would otherwise be searched as one of these curves.
    plan.assign(curves.length(), PlanCurve());
    // The count itself stands for no unreadable curve, since no index reaches it.
    int unreadable = curves.length();
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> c(curves[i], AcDb::kForRead);
        // A curve that cannot be opened is passed over and is not recorded in unreadable, so it
        // does not stop the search below.
        if (c.openStatus() != Acad::eOk) continue;
        bool supported = true;
        plan[i].usable = plan::ReadPlanCurve(c, shift, vertices, plan[i], supported);
        // One unsupported curve ends the whole search with -1, and the outputs are not written.
        if (!supported) {
            DebugPrintf(L"\n不支持的路线数据格式(1)!");
            return -1;
        }
        if (!plan[i].usable) {
            if (unreadable == curves.length()) unreadable = i;
            continue;
        }
        // Squared distances are compared, so one square root per curve is enough. The slack is
        // needed because the later tests are strict: a curve that is nearest exactly at a vertex
        // would otherwise only equal the bound and not be found.
        double nearest2 = std::numeric_limits<double>::max();
        for (std::size_t k = plan[i].first; k < plan[i].first + plan[i].count; ++k) {
            const double dx = vertices[k].p.x - q.x, dy = vertices[k].p.y - q.y;
            nearest2 = std::min(nearest2, dx * dx + dy * dy);
        }
        if (plan[i].count > 0) bound = std::min(bound, std::sqrt(nearest2) + kVertexBoundSlack);
    }
    int result = -1;
    AcGePoint2d found;
    for (int i = 0; i < curves.length(); ++i) {
        // Curves behind the first unreadable one are not searched; a result found before it still
        // stands.
        if (i == unreadable) {
            DebugPrintf(L"\n不支持的路线数据格式(3)!");
            break;
        }
        const PlanCurve& c = plan[i];
        // The curve's first segment strictly nearer than the bound (which it
        // lowers); segments that cannot come nearer are not measured.
        if (!c.usable || c.count < 2 || plan::OutsideBox(c.minX, c.minY, c.maxX, c.maxY, q, bound)) continue;
        for (std::size_t k = c.first; k + 1 < c.first + c.count; ++k) {
            AcGePoint2d at;
            if (!plan::SegmentNearest(vertices[k].p, vertices[k + 1].p, vertices[k].bulge, q, bound, at)) continue;
            const double d = at.distanceTo(q);
            // Strictly nearer, so of curves equally near the earliest one stays.
            if (d < bound) {
                bound = d;
                found = at;
                result = i;
            }
        }
    }
    if (result >= 0) {
        nearestId = curves[result];
        // Back to the drawing's coordinates; the height of the result is 0, whatever the curve's
        // own.
        nearestPoint.set(found.x + shift.x, found.y + shift.y, 0);
    }
    return result;
}

int GetClosestObj_Pt(const CArray<SptIdEpt, SptIdEpt&>& pieces, AcGePoint3d point, AcDbObjectId& nearestId,
                     AcGePoint3d& nearestPoint) {
    // One id goes in for each piece, in the same order, so the index returned for ids is also the
    // index into pieces.
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        ids.append(pieces[i].id);
    return GetClosestObj_Pt(ids, point, nearestId, nearestPoint);
}

} // namespace CurvePub

namespace PointPub {

bool IsSptOrEpt(ads_name curve, AcGePoint3d point, double tolerance) {
    // Heights count as well, since isEqualTo compares all three coordinates. A curve that
    // GetCurvePt cannot read has no ends to match and gives false.
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(curve, start, end, middle)) return false;
    const AcGeTol tol(tolerance, tolerance);
    return point.isEqualTo(start, tol) || point.isEqualTo(end, tol);
}

} // namespace PointPub

// Plan operations of the roadside facilities (plangeometry.h).
#include "planworks/facilities/plangeometry.h"

#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <cmath>
#include <utility>

namespace planworks {
namespace {

// How far the distance from a tangent arc's first centre to its end point
// may differ from the radius before the centre on the other side is taken.
constexpr double kTangentArcRadiusSlack = 0.01;
// The step past an arc's start at which its direction is read, and the
// largest angle that direction may make with the asked tangent.
constexpr double kTangentArcParamStep = 0.001;
// In radians, about 0.57 degrees. An arc's parameter is its angle, so the step of 0.001 turns the
// direction of a right arc by about 0.001, well under this limit, while an arc that runs the wrong
// way is off by about π.
constexpr double kTangentArcAngleSlack = 0.01;

// The plan part of a vector.
AcGeVector3d PlanDirection(const AcGeVector3d& v) {
    // A vertical vector comes out with zero length, so the callers test the length before they
    // normalize or compare it.
    return AcGeVector3d(v.x, v.y, 0.0);
}

// The curve open for read; null when it does not open as a curve.
template <class Curve> Curve* OpenForRead(AcDbObjectId id) {
    Curve* curve = nullptr;
    // An id that names another class fails here too. A non-null result is open, and the caller has
    // to close it on each path out.
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return curve;
}

double Coordinate(const AcGePoint3d& p, int axis) {
    // Axis 0 is x and 1 is y; any other number reads z.
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

} // namespace

// The foot stays on the curve itself (extend is false), so a point past an end gives that end. The
// origin is returned when the curve does not open or no foot is found.
AcGePoint3d ClosestPointOnCurve(AcDbObjectId curveId, AcGePoint3d point) {
    AcDbCurve* curve = OpenForRead<AcDbCurve>(curveId);
    if (curve == nullptr) return AcGePoint3d::kOrigin;
    AcGePoint3d nearest;
    const bool found = curve->getClosestPointTo(point, nearest, false) == Acad::eOk;
    curve->close();
    return found ? nearest : AcGePoint3d::kOrigin;
}

// On failure farEnd keeps the caller's value. For a line from x = 0 to 10 and a point at x = 1 the
// distances are 1 and 9, so the end is taken; at equal distances it is the start.
void FarEndOfCurve(AcDbObjectId curveId, AcGePoint3d point, AcGePoint3d& farEnd) {
    AcDbCurve* curve = OpenForRead<AcDbCurve>(curveId);
    if (curve == nullptr) return;
    AcGePoint3d start, end;
    const bool read = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
    curve->close();
    if (!read) return;
    farEnd = ge::planDistance(point, end) > ge::planDistance(point, start) ? end : start;
}

// Gives 1 or 2 for the nearer point and 0 when the curve cannot be read; a tie goes to the first.
// The distances are taken in space, not in plan.
int NearerPointToCurve(AcDbObjectId curveId, AcGePoint3d first, AcGePoint3d second) {
    AcDbCurve* curve = OpenForRead<AcDbCurve>(curveId);
    if (curve == nullptr) return 0;
    AcGePoint3d footOne, footTwo;
    const bool found = curve->getClosestPointTo(first, footOne, false) == Acad::eOk &&
                       curve->getClosestPointTo(second, footTwo, false) == Acad::eOk;
    curve->close();
    if (!found) return 0;
    return first.distanceTo(footOne) <= second.distanceTo(footTwo) ? 1 : 2;
}

bool IsPointAlongWithinCurve(AcDbObjectId lineId, AcGePoint3d point, AcGeVector3d direction,
                             double distance) {
    if (distance <= 0) return false;
    AcDbCurve* line = OpenForRead<AcDbCurve>(lineId);
    if (line == nullptr) return false;
    // The direction is not normalized, so its length scales the distance: a vector of length 2
    // with distance 5 reaches 10 away.
    const AcGePoint3d reach = point + direction * distance;
    AcGePoint3d extendedFoot, foot;
    const bool found = line->getClosestPointTo(reach, extendedFoot, true) == Acad::eOk &&
                       line->getClosestPointTo(reach, foot, false) == Acad::eOk;
    line->close();
    // The two feet agree only where the foot needs no extension. On a line from x = 0 to 10, a
    // reach at x = 8 gives 8 twice and passes; at x = 12 the feet are 12 and 10, and it fails.
    return found && foot.distanceTo(extendedFoot) <= ge::kOnCurveTol;
}

// Returns the number of crossings and hands out the first. The line is extended as far as needed,
// the curve is not; on 0, crossing is left as it was.
int IntersectCurveWithLine(AcDbObjectId curveId, AcDbObjectId lineId, AcGePoint3d& crossing) {
    AcDbCurve* curve = OpenForRead<AcDbCurve>(curveId);
    if (curve == nullptr) return 0;
    AcDbCurve* line = OpenForRead<AcDbCurve>(lineId);
    if (line == nullptr) {
        // The curve is already open here, so it must be closed before leaving.
        curve->close();
        return 0;
    }
    AcGePoint3dArray points;
    const bool met = curve->intersectWith(line, AcDb::kExtendArg, AcGePlane::kXYPlane, points) == Acad::eOk;
    curve->close();
    line->close();
    if (!met || points.length() == 0) return 0;
    crossing = points[0];
    return points.length();
}

// Both sides are extended, so the two points merely fix a direction and need not reach the curve.
// The probe line lives on the stack and never enters the drawing, so it has nothing to close. No
// crossing gives the origin.
AcGePoint3d IntersectLineThroughPoints(AcDbObjectId curveId, AcGePoint3d first, AcGePoint3d second) {
    AcDbCurve* curve = OpenForRead<AcDbCurve>(curveId);
    if (curve == nullptr) return AcGePoint3d::kOrigin;
    const AcDbLine probe(first, second);
    AcGePoint3dArray points;
    const bool met =
        curve->intersectWith(&probe, AcDb::kExtendBoth, AcGePlane::kXYPlane, points) == Acad::eOk;
    curve->close();
    return met && points.length() > 0 ? points[0] : AcGePoint3d::kOrigin;
}

int ArcCrossesRay(AcDbObjectId arcId, AcGeVector3d direction, AcGePoint3d& crossing) {
    AcDbArc* arc = OpenForRead<AcDbArc>(arcId);
    if (arc == nullptr) return 0;
    const AcGeVector3d plan = PlanDirection(direction);
    if (plan.length() <= ge::kZeroLength) {
        arc->close();
        return 0;
    }
    // The ray is one unit longer than the radius, so it surely passes the arc's circle: radius 20
    // gives a ray of 21. Nothing is extended in the intersection, so a ray through the arc's open
    // part gives 0.
    const AcDbLine ray(arc->center(), arc->center() + plan.normal() * (arc->radius() + 1));
    AcGePoint3dArray points;
    const bool met =
        arc->intersectWith(&ray, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) == Acad::eOk;
    arc->close();
    if (!met || points.length() == 0) return 0;
    crossing = points[0];
    return points.length();
}

bool TrimLineToFeet(AcDbObjectId lineId, AcGePoint3d& first, AcGePoint3d& second) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, lineId, AcDb::kForWrite) != Acad::eOk) return false;
    AcGePoint3d footOne, footTwo;
    if (line->getClosestPointTo(first, footOne, false) != Acad::eOk ||
        line->getClosestPointTo(second, footTwo, false) != Acad::eOk) {
        line->close();
        return false;
    }
    const AcGePoint3d oldStart = line->startPoint();
    // Sorting the feet by distance from the old start keeps the line's direction. On a line from 0
    // to 10 with points at 8 and 3, the line becomes 3 to 8, and first and second come back as 3
    // and 8.
    if (footTwo.distanceTo(oldStart) < footOne.distanceTo(oldStart)) std::swap(footOne, footTwo);
    line->setStartPoint(footOne);
    line->setEndPoint(footTwo);
    line->close();
    first = footOne;
    second = footTwo;
    return true;
}

bool MoveArcEnd(AcDbObjectId arcId, AcGePoint3d first, AcGePoint3d second) {
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, arcId, AcDb::kForWrite) != Acad::eOk) return false;
    AcGePoint3d end;
    if (arc->getEndPoint(end) != Acad::eOk) {
        arc->close();
        return false;
    }
    const double angle = ge::planAngle(arc->center(), second);
    // The first point names the end that stays. If it is the arc's end, the start moves to the
    // second point; otherwise the end moves. Only the angle of the second point is used, so centre
    // and radius do not change.
    if (ge::planDistance(first, end) <= road::kSamePoint)
        arc->setStartAngle(angle);
    else
        arc->setEndAngle(angle);
    arc->close();
    return true;
}

bool SplitLineBetween(AcDbObjectId lineId, AcGePoint3d first, AcGePoint3d second, AcDbObjectIdArray& pieces) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, lineId, AcDb::kForWrite) != Acad::eOk) return false;
    AcGePoint3d footOne, footTwo;
    if (line->getClosestPointTo(first, footOne, false) != Acad::eOk ||
        line->getClosestPointTo(second, footTwo, false) != Acad::eOk) {
        line->close();
        return false;
    }
    // Both ends are read before the line is shortened, since the rest needs the old end. A line
    // from 0 to 10 with feet at 3 and 7 keeps 0 to 3, and the new line takes 7 to 10.
    const AcGePoint3d start = line->startPoint(), oldEnd = line->endPoint();
    if (footTwo.distanceTo(start) < footOne.distanceTo(start)) std::swap(footOne, footTwo);
    auto* rest = new AcDbLine(footTwo, oldEnd);
    rest->setPropertiesFrom(line);
    line->setEndPoint(footOne);
    line->close();
    AcDbObjectId restId;
    pieces.append(lineId);
    if (Tarvel::addToCurrentSpaceAndClose(rest, restId) != Acad::eOk)
        delete rest;
    else
        pieces.append(restId);
    // The pieces array must come in empty: the count is 2 when both the line and its rest are in
    // it, and 1 when the rest could not be added.
    return pieces.length() == 2;
}

bool DrawTangentArc(AcGePoint3d from, AcGePoint3d to, AcGeVector3d tangent, double radius,
                    AcDbObjectId& arcId) {
    AcGeVector3d along = PlanDirection(tangent);
    if (along.length() <= ge::kZeroLength) return false;
    along.normalize();
    const AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0.0);
    // The centre to the right of the tangent is tried first. From (0,0) along x with radius 10 to
    // (10,10), the right centre (0,-10) is 22.36 from the end, so the left centre (0,10), at just
    // 10, is taken.
    AcGePoint3d centre = from - side * radius;
    if (std::fabs(ge::planDistance(centre, to) - radius) > kTangentArcRadiusSlack)
        centre = from + side * radius;
    auto* made = new AcDbArc(centre, radius, ge::planAngle(centre, from), ge::planAngle(centre, to));
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(made, id) != Acad::eOk) {
        delete made;
        return false;
    }
    arcId = id;
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, id, AcDb::kForWrite) != Acad::eOk) return false;
    double start = 0;
    AcGeVector3d leaving;
    const bool read = arc->getStartParam(start) == Acad::eOk &&
                      arc->getFirstDeriv(start + kTangentArcParamStep, leaving) == Acad::eOk;
    // Arcs run counterclockwise, so a right-hand turn starts out backwards. From (0,0) along x to
    // (10,-10) the arc first covers 90 to 360 degrees and leaves along -x; swapping the angles
    // gives the wanted quarter, 0 to 90.
    if (!read || PlanDirection(leaving).length() <= ge::kZeroLength ||
        PlanDirection(leaving).angleTo(along) > kTangentArcAngleSlack) {
        const double startAngle = arc->startAngle(), endAngle = arc->endAngle();
        arc->setStartAngle(endAngle);
        arc->setEndAngle(startAngle);
    }
    arc->close();
    return true;
}

// The array is emptied as well, so the caller can gather a new set in it.
void UnhighlightAll(AcDbObjectIdArray& ids) {
    Tarvel::unhighlightEntities(ids);
    ids.setLogicalLength(0);
}

bool CreateLineOnCurveLayer(AcGePoint3d first, AcGePoint3d second, AcDbObjectId curveId, AcGePoint3d& middle,
                            AcDbObjectId& lineId) {
    CString layer;
    // If the curve does not open, the layer stays empty and the new line keeps its default one.
    if (AcDbEntity* curve = OpenForRead<AcDbEntity>(curveId)) {
        layer = curve->layer();
        curve->close();
    }
    auto* line = new AcDbLine(first, second);
    if (!layer.IsEmpty()) line->setLayer(layer);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        delete line;
        return false;
    }
    lineId = id;
    middle = first + (second - first) / 2;
    return true;
}

void SortPointsByAxis(AcGePoint3dArray& points, int axis) {
    const int count = points.length();
    for (int i = 0; i < count; ++i) {
        int smallest = i;
        for (int j = i + 1; j < count; ++j)
            if (Coordinate(points[j], axis) < Coordinate(points[smallest], axis)) smallest = j;
        if (smallest != i) std::swap(points[i], points[smallest]);
    }
    // Going from the back keeps the indexes still to be visited valid after a removal. Only the
    // chosen axis is compared: x values 5, 1, 5 sort to 1, 5, 5 and end as 1, 5.
    for (int i = points.length() - 1; i >= 1; --i)
        if (std::fabs(Coordinate(points[i], axis) - Coordinate(points[i - 1], axis)) < road::kSamePoint)
            points.removeAt(i);
}

} // namespace planworks

// The small point adaptors every library needs between plan (2d) and space
// (3d) points: the conversions named for their direction, the point at an
// angle and a distance, the plan angle and distance from one point to
// another. π is ge::kPi and the unit vector at an angle ge::directionAt
// (ge/planegeom.h). Angles are radians counter-clockwise from +X.
#pragma once
#pragma GCC visibility push(default)

#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <cmath>

namespace ge {

// 3d → 2d: the plan coordinates, z dropped.
inline AcGePoint2d to2d(const AcGePoint3d& p) {
    return {p.x, p.y};
}
inline AcGeVector2d to2d(const AcGeVector3d& v) {
    return {v.x, v.y};
}
// 2d → 3d: the plan point at height z (0 unless given).
inline AcGePoint3d to3d(const AcGePoint2d& p, double z = 0) {
    return {p.x, p.y, z};
}
inline AcGeVector3d to3d(const AcGeVector2d& v) {
    return {v.x, v.y, 0};
}
// 3d → 3d: the point at another height (withZ(p, 0) lays it on the plan).
inline AcGePoint3d withZ(const AcGePoint3d& p, double z) {
    return {p.x, p.y, z};
}

// The point at `distance` from `from` in the direction `angle`, in the plane
// of `from` (its z is kept), as acutPolar.
inline AcGePoint3d polar(const AcGePoint3d& from, double angle, double distance) {
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z};
}
inline AcGePoint2d polar(const AcGePoint2d& from, double angle, double distance) {
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

// The plan angle of a vector in [0, 2π); 0 for a vector without plan length.
inline double planAngle(const AcGeVector3d& v) {
    return angleOf(v.x, v.y);
}
// The plan angle from `from` to `to` in [0, 2π), as acutAngle; 0 for points
// that coincide in plan.
inline double planAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    return angleOf(to.x - from.x, to.y - from.y);
}
// The distance between the points in plan, their heights left out.
inline double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return to2d(a).distanceTo(to2d(b));
}
// to − from in plan (z 0).
inline AcGeVector3d planVector(const AcGePoint3d& from, const AcGePoint3d& to) {
    return {to.x - from.x, to.y - from.y, 0};
}
// The vector's plan part (z 0), and its unit vector: the zero vector for a
// vector without plan length.
inline AcGeVector3d planVector(const AcGeVector3d& v) {
    return {v.x, v.y, 0};
}
inline AcGeVector3d planUnit(const AcGeVector3d& v) {
    const AcGeVector3d plan = planVector(v);
    const double length = plan.length();
    return length > 0 ? plan / length : plan;
}

} // namespace ge
#pragma GCC visibility pop

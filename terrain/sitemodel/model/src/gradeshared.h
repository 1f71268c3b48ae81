// What the grading elements' sources share: the angles, the tolerances of
// their own tests and the offset of a point across a slope.
#pragma once
#pragma GCC visibility push(default)

#include "ge/getol.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

namespace sitemodel::grade {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kDegree = kPi / 180.0;
// The equal-point and equal-vector tolerance of the elements' own tests.
inline constexpr AcGeTol kLocalTol(1e-4, 1e-4);
// How close a daylight point may come to a footprint point before it is
// moved aside, and how far it is moved.
inline constexpr double kSamePoint = 1e-9;
inline constexpr double kMoveAside = 1e-3;
// A short hatch line must rise more than this over its plan length.
inline constexpr double kLeastShortRise = 1e-3;
// Added to a plan length before dividing by it.
inline constexpr double kPlanGuard = 1e-9;

// Whether the face of member k of a daylight chain of n members closes on
// the base's end. The last face does, so that the faces reach from the
// footprint to the daylight without a gap: where a joint trimmed the
// daylight back short of the base's end (the inside of a bend), the face
// still reaches the corner. Only a single daylight piece that stops opposite
// an inner point of the base (the end flag cleared) ends its face there.
inline bool FaceClosesOnBaseEnd(int k, int n, bool endFlag) {
    return k == n - 1 && (k > 0 || endFlag);
}

// P moved h along the plan direction n and v up.
inline AcGePoint3d Offset(const AcGePoint3d& p, const AcGeVector3d& n, double h, double v) {
    return AcGePoint3d(p.x + n.x * h, p.y + n.y * h, p.z + v);
}

} // namespace sitemodel::grade

#pragma GCC visibility pop

// The exact plane predicates under the kernel's names; they live in the
// geometry library (ge/predicates.h).
#pragma once

#include "ge/predicates.h"

namespace trimesh {

// Kept for the mesh set-up; the error bounds are constants now.
inline void InitPredicates() {}

inline double Orient2d(const double* a, const double* b, const double* c) {
    return ge::orient2d(a, b, c);
}
inline double Orient2dSlow(const double* a, const double* b, const double* c, double detsum) {
    return ge::orient2dAdapt(a, b, c, detsum);
}
// > 0 when d lies inside the circle through the counter-clockwise a, b, c,
// < 0 outside, 0 on it.
inline double InCircle(const double* a, const double* b, const double* c, const double* d) {
    return ge::inCircle(a, b, c, d);
}
// The exact stages alone (used by the tests to check the filter).
inline double Orient2dExact(const double* a, const double* b, const double* c) {
    return ge::orient2dExact(a, b, c);
}
inline double InCircleExact(const double* a, const double* b, const double* c, const double* d) {
    return ge::inCircleExact(a, b, c, d);
}

} // namespace trimesh

// The exact plane predicates under the kernel's names; they live in the
// geometry library (ge/predicates.h).
#pragma once
#pragma GCC visibility push(default)

#include "ge/incirclefilter.h"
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
// < 0 outside, 0 on it. ge's floating-point stage runs inline here (the
// build's flips ask this for every edge they look at); where it cannot
// decide, ge::inCircle decides.
inline double InCircle(const double* a, const double* b, const double* c, const double* d) {
    bool decided = false;
    const double det = ge::inCircleFiltered(a, b, c, d, decided);
    return decided ? det : ge::inCircle(a, b, c, d);
}
// The exact stages alone (used by the tests to check the filter).
inline double Orient2dExact(const double* a, const double* b, const double* c) {
    return ge::orient2dExact(a, b, c);
}
inline double InCircleExact(const double* a, const double* b, const double* c, const double* d) {
    return ge::inCircleExact(a, b, c, d);
}

} // namespace trimesh

#pragma GCC visibility pop

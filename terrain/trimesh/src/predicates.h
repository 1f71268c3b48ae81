// The exact plane predicates under the kernel's names; they live in the
// geometry library (ge/predicates.h).
#pragma once

#include "ge/predicates.h"

#include <cmath>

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
// < 0 outside, 0 on it. The first stage of ge::inCircle's filter is taken
// here, inline (the build's flips ask this for every edge they look at);
// where it cannot decide, ge::inCircle decides (its filter gives the same
// undecided answer, then its exact stage).
inline double InCircle(const double* a, const double* b, const double* c, const double* d) {
    const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double alift = adx * adx + ady * ady;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double blift = bdx * bdx + bdy * bdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    // ge's bound of this filter: (10 + 96 eps) eps for IEEE doubles (eps = 2^-53)
    constexpr double kInCircleErrBound = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;
    const double errbound = kInCircleErrBound * permanent;
    if (det > errbound || -det > errbound) return det;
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

// The floating-point stage of the exact in-circle test, inline for callers
// that ask it in their innermost loop (a triangulation's flips). Where it
// cannot decide, ge::inCircle (ge/predicates.h) gives the exact answer.
#pragma once
#pragma GCC visibility push(default)

#include <cmath>

namespace ge {

// The error bound of the stage: (10 + 96 eps) eps for IEEE doubles
// (eps = 2^-53).
inline constexpr double kInCircleFilterBound = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;

// The determinant of the in-circle test of d against the counter-clockwise
// a, b, c (> 0 inside); `decided` is false when its sign is not certain.
inline double inCircleFiltered(const double* a, const double* b, const double* c, const double* d,
                               bool& decided) {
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
    const double errbound = kInCircleFilterBound * permanent;
    decided = det > errbound || -det > errbound;
    return det;
}

} // namespace ge

#pragma GCC visibility pop

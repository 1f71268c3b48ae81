// Exact plane predicates: a floating-point filter answers almost every call;
// when it cannot decide, the determinant is evaluated exactly in expansion
// arithmetic. The sign is always right, whatever the size of the coordinates
// (a point is two doubles, x then y).
#pragma once
#pragma GCC visibility push(default)

namespace ge {

// The exact stages behind the filters below (also usable on their own).
double orient2dExact(const double* a, const double* b, const double* c);
double inCircleExact(const double* a, const double* b, const double* c, const double* d);
// The second filter stage of orient2d, then the exact one; detsum is the sum
// of the magnitudes of the two products.
double orient2dAdapt(const double* a, const double* b, const double* c, double detsum);

// > 0 when a, b, c run counter-clockwise, < 0 clockwise, 0 when they are
// exactly collinear; the magnitude approximates twice the signed area.
inline double orient2d(const double* a, const double* b, const double* c) {
    const double detleft = (a[0] - c[0]) * (b[1] - c[1]);
    const double detright = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = detleft - detright;
    double detsum;
    if (detleft > 0.0) {
        if (detright <= 0.0) return det;
        detsum = detleft + detright;
    } else if (detleft < 0.0) {
        if (detright >= 0.0) return det;
        detsum = -detleft - detright;
    } else {
        return det;
    }
    // (3 + 16 eps) eps for IEEE doubles (eps = 2^-53)
    constexpr double kErrBound = 3.3306690738754716e-16;
    const double errbound = kErrBound * detsum;
    if (det >= errbound || -det >= errbound) return det;
    return orient2dAdapt(a, b, c, detsum);
}

// orient2d with its filter written without branches on the signs of the
// two products, for callers whose signs follow no pattern a branch
// predictor could learn (an overlay of two triangulations asks it twenty
// times a pair). The same value as orient2d for finite coordinates: when the
// products' signs differ, |det| is their rounded magnitude sum and passes
// the filter; otherwise the test is orient2d's.
inline double orient2dUnbranched(const double* a, const double* b, const double* c) {
    const double detleft = (a[0] - c[0]) * (b[1] - c[1]);
    const double detright = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = detleft - detright;
    const double detsum = __builtin_fabs(detleft) + __builtin_fabs(detright);
    constexpr double kErrBound = 3.3306690738754716e-16; // as orient2d
    if (!(__builtin_fabs(det) < kErrBound * detsum)) [[likely]]
        return det;
    return orient2dAdapt(a, b, c, detsum);
}

// > 0 when d lies inside the circle through the counter-clockwise a, b, c,
// < 0 outside, 0 exactly on it (signs swap for clockwise a, b, c).
double inCircle(const double* a, const double* b, const double* c, const double* d);

// Which side of the directed line a -> b the point p lies: +1 left, -1 right,
// 0 exactly on the line.
inline int sideOfLineExact(const double* a, const double* b, const double* p) {
    const double o = orient2d(a, b, p);
    return o > 0 ? 1 : (o < 0 ? -1 : 0);
}

// |d|²·r² − (w × d)² with w = c − p, evaluated exactly and rounded once: |d|²
// times the square of half the chord that the line p + t·d cuts from the
// circle about c of radius r (positive when it cuts the circle, 0 when it
// touches it, negative when it misses). For lines all but tangent to a
// circle, where r − h (h the centre's distance from the line) keeps too few
// digits in plain arithmetic.
double lineCircleExact(const double* p, const double* d, const double* c, double r);
// ((r1 + r2)² − d²)·(d² − (r1 − r2)²) with d the distance from c1 to c2,
// evaluated exactly and rounded once: 4d² times the square of half the chord
// the two circles share (positive when they cross, 0 when they touch,
// negative when they miss), for circles all but tangent.
double circleCircleExact(const double* c1, double r1, const double* c2, double r2);

// How many calls reached the exact expansion stage since the last reset
// (process-wide, for tests and benchmarks).
unsigned long long predicateExactCount();
void resetPredicateExactCount();

} // namespace ge

#pragma GCC visibility pop

// Exact plane predicates: a fast floating-point filter, then exact expansion
// arithmetic when the filter cannot decide. Signs are always right.
#pragma once

namespace trimesh {

// Computes the error-bound constants; idempotent, called by every mesh set-up.
void InitPredicates();

// The slow halves of the tests below, taken when the filter cannot decide.
double Orient2dSlow(const double* a, const double* b, const double* c, double detsum);
double InCircle(const double* a, const double* b, const double* c, const double* d);

// > 0 when a, b, c run counter-clockwise, < 0 clockwise, 0 collinear; the
// magnitude approximates twice the signed area.
inline double Orient2d(const double* a, const double* b, const double* c) {
    double detleft = (a[0] - c[0]) * (b[1] - c[1]);
    double detright = (a[1] - c[1]) * (b[0] - c[0]);
    double det = detleft - detright;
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
    // (3 + 16 eps) eps for IEEE doubles
    constexpr double kErrBound = 3.3306690738754716e-16;
    double errbound = kErrBound * detsum;
    if (det >= errbound || -det >= errbound) return det;
    return Orient2dSlow(a, b, c, detsum);
}

// InCircle: > 0 when d lies inside the circle through the counter-clockwise
// a, b, c, < 0 outside, 0 on it.

// The exact stages alone (used by the tests to check the filter).
double Orient2dExact(const double* a, const double* b, const double* c);
double InCircleExact(const double* a, const double* b, const double* c, const double* d);

} // namespace trimesh

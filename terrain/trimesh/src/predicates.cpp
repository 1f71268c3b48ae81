// Exact orientation and in-circle tests over expansion arithmetic: a number is
// kept as a sum of non-overlapping doubles ordered by increasing magnitude, and
// sums and products of such sums are computed without rounding. The filters in
// front of them answer almost every call with plain arithmetic.
#include "predicates.h"

#include <cmath>
#include <vector>

namespace trimesh {

namespace {

// Zero marks these three as not yet computed; InitPredicates fills them on first need.
double g_epsilon = 0.0;
double g_ccwErrBoundA = 0.0;
double g_iccErrBoundA = 0.0;

using Expansion = std::vector<double>;

// x is the rounded sum and y its rounding error, so x + y equals a + b exactly, whichever is
// larger. For a = 2^53 and b = 1, x is 2^53 and y is 1. Compiler options that reorder
// floating-point arithmetic would cancel y to zero.
inline void TwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    double bv = x - a;
    double av = x - bv;
    y = (a - av) + (b - bv);
}

inline void TwoDiff(double a, double b, double& x, double& y) {
    x = a - b;
    double bv = a - x;
    double av = x + bv;
    y = (a - av) + (bv - b);
}

// Shorter than TwoSum, but exact only when a is zero or at least as large as b in magnitude.
inline void FastTwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    y = b - (x - a);
}

inline void TwoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    // fma rounds once, so this is the exact error of the product unless it underflows.
    y = std::fma(a, b, -x);
}

// h = e + f, zero components removed.
Expansion Sum(const Expansion& e, const Expansion& f) {
    if (e.empty()) return f;
    if (f.empty()) return e;
    Expansion h;
    h.reserve(e.size() + f.size());
    std::size_t ei = 0, fi = 0;
    double enow = e[0], fnow = f[0];
    auto takeE = [&]() {
        double v = enow;
        enow = (++ei < e.size()) ? e[ei] : 0.0;
        return v;
    };
    auto takeF = [&]() {
        double v = fnow;
        fnow = (++fi < f.size()) ? f[fi] : 0.0;
        return v;
    };
    // True when |fnow| > |enow|, without calling fabs: for enow = -2, fnow = 3 passes both
    // comparisons and e is taken, while fnow = 1 passes only one and f is taken.
    auto smallerIsE = [&]() { return (fnow > enow) == (fnow > -enow); };
    double q = smallerIsE() ? takeE() : takeF();
    double qnew, hh;
    if (ei < e.size() && fi < f.size()) {
        double next = smallerIsE() ? takeE() : takeF();
        // The merge takes components by increasing magnitude, so next is at least as large as q
        // and the short form holds; later q is an accumulated sum and needs TwoSum.
        FastTwoSum(next, q, qnew, hh);
        q = qnew;
        if (hh != 0.0) h.push_back(hh);
        while (ei < e.size() && fi < f.size()) {
            next = smallerIsE() ? takeE() : takeF();
            TwoSum(q, next, qnew, hh);
            q = qnew;
            if (hh != 0.0) h.push_back(hh);
        }
    }
    while (ei < e.size()) {
        TwoSum(q, takeE(), qnew, hh);
        q = qnew;
        if (hh != 0.0) h.push_back(hh);
    }
    while (fi < f.size()) {
        TwoSum(q, takeF(), qnew, hh);
        q = qnew;
        if (hh != 0.0) h.push_back(hh);
    }
    // A zero result keeps one 0.0 component, because Scale reads e[0] without a check.
    if (q != 0.0 || h.empty()) h.push_back(q);
    return h;
}

// h = e * b, zero components removed.
Expansion Scale(const Expansion& e, double b) {
    Expansion h;
    h.reserve(2 * e.size());
    double q, hh;
    TwoProduct(e[0], b, q, hh);
    if (hh != 0.0) h.push_back(hh);
    for (std::size_t i = 1; i < e.size(); ++i) {
        double p1, p0, sum;
        TwoProduct(e[i], b, p1, p0);
        TwoSum(q, p0, sum, hh);
        if (hh != 0.0) h.push_back(hh);
        FastTwoSum(p1, sum, q, hh);
        if (hh != 0.0) h.push_back(hh);
    }
    if (q != 0.0 || h.empty()) h.push_back(q);
    return h;
}

// Multiplies e by each component of f and adds up the partial results. The first Sum meets an
// empty h and returns the other operand; two factors of two components give at most eight.
Expansion Product(const Expansion& e, const Expansion& f) {
    Expansion h;
    for (double fj : f)
        h = Sum(h, Scale(e, fj));
    return h;
}

Expansion Negate(Expansion e) {
    for (double& v : e)
        v = -v;
    return e;
}

// The exact difference, smallest component first as Sum expects. Diff(1, 2^-60) is {-2^-60, 1}; a
// zero tail is dropped, which shortens later products.
Expansion Diff(double a, double b) {
    double x, y;
    TwoDiff(a, b, x, y);
    if (y == 0.0) return {x};
    return {y, x};
}

// Only the sign of the result is exact, the size is rounded. Should the rounded sum disagree with
// the last component, that component is returned instead.
double Estimate(const Expansion& e) {
    // The largest component carries the sign of the whole expansion.
    double s = 0.0;
    for (double v : e)
        s += v;
    if (!e.empty() && e.back() != 0.0 && (s > 0.0) != (e.back() > 0.0)) return e.back();
    return s;
}

} // namespace

void InitPredicates() {
    if (g_epsilon != 0.0) return;
    double half = 0.5, check = 1.0, lastcheck;
    double epsilon = 1.0;
    bool everyOther = true;
    double splitter = 1.0;
    // Halves epsilon until adding it to 1 no longer changes 1, which for IEEE doubles rounded to
    // nearest ends at 2^-53.
    do {
        lastcheck = check;
        epsilon *= half;
        if (everyOther) splitter *= 2.0;
        everyOther = !everyOther;
        check = 1.0 + epsilon;
    } while (check != 1.0 && check != lastcheck);
    (void)splitter;
    g_ccwErrBoundA = (3.0 + 16.0 * epsilon) * epsilon;
    g_iccErrBoundA = (10.0 + 96.0 * epsilon) * epsilon;
    g_epsilon = epsilon;
}

double Orient2dExact(const double* a, const double* b, const double* c) {
    Expansion acx = Diff(a[0], c[0]), bcy = Diff(b[1], c[1]);
    Expansion acy = Diff(a[1], c[1]), bcx = Diff(b[0], c[0]);
    return Estimate(Sum(Product(acx, bcy), Negate(Product(acy, bcx))));
}

// detsum must be at least the sum of the absolute values of the two products in det, or the error
// bound is too small to vouch for the sign. With detsum = 2 the bound is about 6.7e-16: a det of
// 1e-15 is returned as it is, one of 1e-16 goes to Orient2dExact.
double Orient2dSlow(const double* a, const double* b, const double* c, double detsum) {
    double det = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0]);
    // Must come before the bound is used: with a bound of zero every rounded det would pass the
    // test below.
    if (g_ccwErrBoundA == 0.0) InitPredicates();
    double errbound = g_ccwErrBoundA * detsum;
    if (det >= errbound || -det >= errbound) return det;
    return Orient2dExact(a, b, c);
}

// The same determinant as in InCircle, but with the coordinate differences themselves kept exact.
// Each squared distance to d is multiplied by the cross product of the other two points.
double InCircleExact(const double* a, const double* b, const double* c, const double* d) {
    Expansion adx = Diff(a[0], d[0]), ady = Diff(a[1], d[1]);
    Expansion bdx = Diff(b[0], d[0]), bdy = Diff(b[1], d[1]);
    Expansion cdx = Diff(c[0], d[0]), cdy = Diff(c[1], d[1]);
    Expansion bc = Sum(Product(bdx, cdy), Negate(Product(bdy, cdx)));
    Expansion ca = Sum(Product(cdx, ady), Negate(Product(cdy, adx)));
    Expansion ab = Sum(Product(adx, bdy), Negate(Product(ady, bdx)));
    Expansion alift = Sum(Product(adx, adx), Product(ady, ady));
    Expansion blift = Sum(Product(bdx, bdx), Product(bdy, bdy));
    Expansion clift = Sum(Product(cdx, cdx), Product(cdy, cdy));
    Expansion det = Sum(Sum(Product(alift, bc), Product(blift, ca)), Product(clift, ab));
    return Estimate(det);
}

// Positive when d lies inside the circle through a, b, c given counter-clockwise; clockwise order
// flips the sign. For (1,0), (0,1), (-1,0), d = (0,0) gives 2 at once, while d = (0,-1), on the
// circle, gives 0 and goes to the exact path.
double InCircle(const double* a, const double* b, const double* c, const double* d) {
    double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    double alift = adx * adx + ady * ady;
    double cdxady = cdx * ady, adxcdy = adx * cdy;
    double blift = bdx * bdx + bdy * bdy;
    double adxbdy = adx * bdy, bdxady = bdx * ady;
    double clift = cdx * cdx + cdy * cdy;
    double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    // det with its terms taken by absolute value: the rounding error grows with this sum, not with
    // det, which may cancel to almost nothing.
    double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                       (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                       (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    if (g_iccErrBoundA == 0.0) InitPredicates();
    double errbound = g_iccErrBoundA * permanent;
    if (det > errbound || -det > errbound) return det;
    return InCircleExact(a, b, c, d);
}

} // namespace trimesh

// Exact orientation and in-circle tests over expansion arithmetic: a number is
// kept as a sum of non-overlapping doubles ordered by increasing magnitude, and
// sums and products of such sums are computed without rounding. The filters in
// front of them answer almost every call with plain arithmetic.
#include "ge/predicates.h"
#include "ge/incirclefilter.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace ge {

namespace {

// Machine epsilon of the round-to-nearest doubles (half an ulp of 1).
constexpr double kEpsilon = 0x1p-53;
// Bound on the rounding error of the plain determinant, relative to the summed magnitudes of its
// two products. With both products near 1, a result smaller than about 6.7e-16 goes on to the
// exact stage.
constexpr double kCcwErrBoundA = (3.0 + 16.0 * kEpsilon) * kEpsilon;

// Relaxed atomic access is enough: concurrent calls lose no increment, and no other data is
// ordered by the count.
std::atomic<unsigned long long> g_exactCount{0};

void countExact() {
    g_exactCount.fetch_add(1, std::memory_order_relaxed);
}

using Expansion = std::vector<double>;

// x is the rounded sum and y what rounding dropped, so x + y equals a + b exactly, whichever is
// larger. For a = 1, b = 2^-60, x is 1 and y is 2^-60. Compiler options that let floating-point
// terms be reassociated would fold y to zero.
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

// Needs |a| >= |b|. With a = 2^-60, b = 1 the tail comes out 0 and the small term is lost.
inline void FastTwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    y = b - (x - a);
}

// The fused multiply-add rounds once, so y is the exact error of a * b, barring overflow and
// underflow.
inline void TwoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// h = e + f, zero components removed.
Expansion Sum(const Expansion& e, const Expansion& f) {
    // An empty expansion counts as zero; Product starts its accumulation from one.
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
    // Compares magnitudes without fabs: enow = 3, fnow = -5 makes both tests false, hence equal,
    // and e is taken first.
    auto smallerIsE = [&]() { return (fnow > enow) == (fnow > -enow); };
    double q = smallerIsE() ? takeE() : takeF();
    double qnew, hh;
    if (ei < e.size() && fi < f.size()) {
        double next = smallerIsE() ? takeE() : takeF();
        // q is the smallest component of both inputs, so next is at least as large and the fast
        // form holds. Later q is a running sum that may exceed next, which calls for TwoSum.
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
    // A zero result is stored as {0.0} rather than left empty, because Scale reads e[0]
    // unconditionally.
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
        // p1 outweighs the carry from the smaller components, as FastTwoSum requires.
        FastTwoSum(p1, sum, q, hh);
        if (hh != 0.0) h.push_back(hh);
    }
    if (q != 0.0 || h.empty()) h.push_back(q);
    return h;
}

// Multiplies e by each component of f and adds up the partial products; two two-component
// differences give at most eight components.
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

Expansion Diff(double a, double b) {
    double x, y;
    TwoDiff(a, b, x, y);
    // An exact difference keeps one component; otherwise the tail goes first, to keep increasing
    // magnitude.
    if (y == 0.0) return {x};
    return {y, x};
}

double Estimate(const Expansion& e) {
    // The largest component carries the sign of the whole expansion.
    double s = 0.0;
    for (double v : e)
        s += v;
    if (!e.empty() && e.back() != 0.0 && (s > 0.0) != (e.back() > 0.0)) return e.back();
    return s;
}

} // namespace

// Counts fallbacks from orient2dAdapt and inCircle only; direct calls to the exact functions are
// not included.
unsigned long long predicateExactCount() {
    return g_exactCount.load(std::memory_order_relaxed);
}
void resetPredicateExactCount() {
    g_exactCount.store(0, std::memory_order_relaxed);
}

double orient2dExact(const double* a, const double* b, const double* c) {
    Expansion acx = Diff(a[0], c[0]), bcy = Diff(b[1], c[1]);
    Expansion acy = Diff(a[1], c[1]), bcx = Diff(b[0], c[0]);
    return Estimate(Sum(Product(acx, bcy), Negate(Product(acy, bcx))));
}

double orient2dAdapt(const double* a, const double* b, const double* c, double detsum) {
    const double det = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0]);
    const double errbound = kCcwErrBoundA * detsum;
    // The plain value is returned only if it is at least as large as its possible error, which
    // settles its sign.
    if (det >= errbound || -det >= errbound) return det;
    countExact();
    return orient2dExact(a, b, c);
}

// Moves d to the origin, then weights each squared distance by the cross product of the other two
// points. For a = (1,0), b = (0,1), c = (-1,0), d = (0,0) the terms are 1, 0 and 1, giving 2:
// inside.
double inCircleExact(const double* a, const double* b, const double* c, const double* d) {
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

// d need not be unit length, since both terms scale with |d|². For p = (0,3), d = (2,0), c =
// (0,0), r = 5: 25·4 − 6² = 64, which is 4 times the squared half chord 4².
double lineCircleExact(const double* p, const double* d, const double* c, double r) {
    const Expansion wx = Diff(c[0], p[0]), wy = Diff(c[1], p[1]);
    const Expansion cross = Sum(Scale(wx, d[1]), Negate(Scale(wy, d[0])));
    const Expansion dd = Sum(Product({d[0]}, {d[0]}), Product({d[1]}, {d[1]}));
    const Expansion reach = Product(Product({r}, {r}), dd);
    return Estimate(Sum(reach, Negate(Product(cross, cross))));
}

double circleCircleExact(const double* c1, double r1, const double* c2, double r2) {
    const Expansion wx = Diff(c2[0], c1[0]), wy = Diff(c2[1], c1[1]);
    const Expansion dd = Sum(Product(wx, wx), Product(wy, wy));
    double sx, sy;
    // r1 + r2 may round, so its tail is kept as well.
    TwoSum(r1, r2, sx, sy);
    const Expansion sum = sy == 0.0 ? Expansion{sx} : Expansion{sy, sx};
    const Expansion diff = Diff(r1, r2);
    // With non-negative radii, outer is negative for circles apart and inner for one inside the
    // other, never both, so the product's sign is unambiguous. Radii 5 and 5 with centres 6 apart
    // give 64·36 = 2304.
    const Expansion outer = Sum(Product(sum, sum), Negate(dd)), inner = Sum(dd, Negate(Product(diff, diff)));
    return Estimate(Product(outer, inner));
}

double inCircle(const double* a, const double* b, const double* c, const double* d) {
    bool decided = false;
    const double det = inCircleFiltered(a, b, c, d, decided);
    if (decided) return det;
    countExact();
    return inCircleExact(a, b, c, d);
}

} // namespace ge

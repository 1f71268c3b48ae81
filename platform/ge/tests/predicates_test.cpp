// The exact predicates against an independent oracle: coordinates on a grid
// of 2^-31 m (every double above 2^21 lies on it) scaled to integers, with the
// determinants in 128-bit integer arithmetic.
#include "ge/predicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using Int = __int128;
constexpr int kGridBits = 31;

Int scaled(double v) {
    return static_cast<Int>(static_cast<long long>(std::ldexp(v, kGridBits)));
}
int signOf(Int v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int orientOracle(const double* a, const double* b, const double* c) {
    Int acx = scaled(a[0]) - scaled(c[0]), acy = scaled(a[1]) - scaled(c[1]);
    Int bcx = scaled(b[0]) - scaled(c[0]), bcy = scaled(b[1]) - scaled(c[1]);
    return signOf(acx * bcy - acy * bcx);
}
// The points lie within a quarter metre of each other, so the differences
// stay below 2^29 and the determinant below 2^120.
int inCircleOracle(const double* a, const double* b, const double* c, const double* d) {
    Int adx = scaled(a[0]) - scaled(d[0]), ady = scaled(a[1]) - scaled(d[1]);
    Int bdx = scaled(b[0]) - scaled(d[0]), bdy = scaled(b[1]) - scaled(d[1]);
    Int cdx = scaled(c[0]) - scaled(d[0]), cdy = scaled(c[1]) - scaled(d[1]);
    Int alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy, clift = cdx * cdx + cdy * cdy;
    return signOf(alift * (bdx * cdy - bdy * cdx) + blift * (cdx * ady - cdy * adx) +
                  clift * (adx * bdy - ady * bdx));
}

// The textbook determinants on the raw coordinates, as a naive program writes them.
double orientNaive(const double* a, const double* b, const double* c) {
    return a[0] * b[1] - a[1] * b[0] + b[0] * c[1] - b[1] * c[0] + c[0] * a[1] - c[1] * a[0];
}
double inCircleNaive(const double* a, const double* b, const double* c, const double* d) {
    const double* p[4] = {a, b, c, d};
    double m[4][4];
    for (int i = 0; i < 4; ++i) {
        m[i][0] = p[i][0];
        m[i][1] = p[i][1];
        m[i][2] = p[i][0] * p[i][0] + p[i][1] * p[i][1];
        m[i][3] = 1.0;
    }
    auto det3 = [&](int skip, int r0) {
        int c[3], k = 0;
        for (int j = 0; j < 4; ++j)
            if (j != skip) c[k++] = j;
        const double* r[3] = {m[r0 + 1], m[r0 + 2], m[r0 + 3]};
        return r[0][c[0]] * (r[1][c[1]] * r[2][c[2]] - r[1][c[2]] * r[2][c[1]]) -
               r[0][c[1]] * (r[1][c[0]] * r[2][c[2]] - r[1][c[2]] * r[2][c[0]]) +
               r[0][c[2]] * (r[1][c[0]] * r[2][c[1]] - r[1][c[1]] * r[2][c[0]]);
    };
    double det = 0;
    for (int j = 0; j < 4; ++j)
        det += (j % 2 ? -1 : 1) * m[0][j] * det3(j, 0);
    return -det; // positive inside for counter-clockwise a, b, c
}

} // namespace

// Grid units (2^-31 m) as a coordinate.
static double unitsToMetres(long long v) {
    return std::ldexp(static_cast<double>(v), -kGridBits);
}

// r, s with p·s − q·r = 1 for coprime p, q (extended Euclid).
static bool bezout(long long p, long long q, long long& r, long long& s) {
    long long old_r = p, rr = q, old_s = 1, ss = 0, old_t = 0, tt = 1;
    while (rr != 0) {
        const long long k = old_r / rr;
        long long tmp = old_r - k * rr;
        old_r = rr, rr = tmp;
        tmp = old_s - k * ss;
        old_s = ss, ss = tmp;
        tmp = old_t - k * tt;
        old_t = tt, tt = tmp;
    }
    if (old_r != 1) return false;
    // p·old_s + q·old_t = 1, so s = old_s, r = −old_t
    s = old_s;
    r = -old_t;
    return true;
}

TEST(ExactPredicates, UnbranchedOrientationGivesOrient2dsValue) {
    // Every sign pattern of the two products (mixed, equal, zero) at survey
    // coordinates, and triples near a line, which reach the exact stage.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> off(-50.0, 50.0), tiny(-1e-9, 1e-9);
    for (int i = 0; i < 20000; ++i) {
        const double a[2] = {500000 + off(rng), 3000000 + off(rng)};
        double b[2] = {500000 + off(rng), 3000000 + off(rng)};
        double c[2] = {500000 + off(rng), 3000000 + off(rng)};
        switch (i % 4) {
        case 1: // c near the line a-b
            c[0] = a[0] + 0.37 * (b[0] - a[0]) + tiny(rng);
            c[1] = a[1] + 0.37 * (b[1] - a[1]);
            break;
        case 2: // a product of zero: b level with c, or above it
            b[1] = c[1];
            break;
        case 3:
            b[0] = c[0];
            break;
        }
        const double o = ge::orient2d(a, b, c), u = ge::orient2dUnbranched(a, b, c);
        EXPECT_EQ(std::signbit(o), std::signbit(u)) << i;
        EXPECT_EQ(o, u) << i;
    }
}

TEST(ExactPredicates, OrientationAtSurveyCoordinatesMatchesTheIntegerOracle) {
    // a, b = a + (p, q) and c = a + (r, s) + k (p, q) on the grid, with
    // p s − q r = ±1 or 0: the true determinant is one grid unit squared or
    // nothing, far below the rounding of the products of coordinates near
    // (500,000, 3,000,000).
    std::mt19937_64 rng(18);
    std::uniform_int_distribution<long long> big(1LL << 26, 1LL << 27), base(0, 1LL << 29);
    std::uniform_int_distribution<int> kind(0, 2), steps(-2, 2);
    ge::resetPredicateExactCount();
    int naiveWrong = 0, cases = 0;
    while (cases < 3000) {
        const long long p = big(rng), q = big(rng);
        long long r, s;
        if (!bezout(p, q, r, s)) continue;
        const int k = steps(rng), which = kind(rng);
        if (which == 2) r = 0, s = 0; // collinear: c = a + k (p, q)
        if (which == 1) r = -r, s = -s;
        const long long ax = (500000LL << kGridBits) + base(rng), ay = (3000000LL << kGridBits) + base(rng);
        double a[2] = {unitsToMetres(ax), unitsToMetres(ay)};
        double b[2] = {unitsToMetres(ax + p), unitsToMetres(ay + q)};
        double c[2] = {unitsToMetres(ax + r + k * p), unitsToMetres(ay + s + k * q)};
        const int oracle = orientOracle(a, b, c);
        ASSERT_EQ(oracle, which == 2 ? 0 : (which == 1 ? -1 : 1));
        EXPECT_EQ(signOf(ge::orient2d(a, b, c)), oracle) << cases;
        EXPECT_EQ(signOf(ge::orient2dExact(a, b, c)), oracle) << cases;
        EXPECT_EQ(ge::orient2dUnbranched(a, b, c), ge::orient2d(a, b, c)) << cases;
        naiveWrong += signOf(orientNaive(a, b, c)) != oracle;
        ++cases;
    }
    // The naive determinant is wrong on a good share of these inputs, and
    // the filter sent them to the exact stage.
    EXPECT_GT(naiveWrong, cases / 4);
    EXPECT_GE(ge::predicateExactCount(), static_cast<unsigned long long>(cases / 2));
}

TEST(ExactPredicates, InCircleAtSurveyCoordinatesMatchesTheIntegerOracle) {
    // The corners of a rectangle with integer sides v = (p, q), w = m (−q, p)
    // are exactly cocircular; moving the fourth by one grid unit puts it
    // just inside or outside.
    std::mt19937_64 rng(1818);
    std::uniform_int_distribution<long long> side(1LL << 24, 1LL << 26), base(0, 1LL << 29);
    std::uniform_int_distribution<int> mult(1, 2), nudge(-1, 1);
    ge::resetPredicateExactCount();
    int naiveWrong = 0, cases = 0, zeros = 0;
    for (; cases < 2000; ++cases) {
        const long long p = side(rng), q = side(rng), m = mult(rng), n = nudge(rng);
        const long long ax = (500000LL << kGridBits) + base(rng), ay = (3000000LL << kGridBits) + base(rng);
        const long long vx = p, vy = q, wx = -m * q, wy = m * p;
        double a[2] = {unitsToMetres(ax), unitsToMetres(ay)};
        double b[2] = {unitsToMetres(ax + vx), unitsToMetres(ay + vy)};
        double c[2] = {unitsToMetres(ax + vx + wx), unitsToMetres(ay + vy + wy)};
        double d[2] = {unitsToMetres(ax + wx + n), unitsToMetres(ay + wy)};
        const int oracle = inCircleOracle(a, b, c, d);
        zeros += oracle == 0;
        EXPECT_EQ(signOf(ge::inCircle(a, b, c, d)), oracle) << cases;
        EXPECT_EQ(signOf(ge::inCircleExact(a, b, c, d)), oracle) << cases;
        naiveWrong += signOf(inCircleNaive(a, b, c, d)) != oracle;
    }
    EXPECT_GT(zeros, cases / 5);
    EXPECT_GT(naiveWrong, cases / 4);
    EXPECT_GE(ge::predicateExactCount(), static_cast<unsigned long long>(zeros));
}

TEST(ExactPredicates, ClearCasesStayInTheFilter) {
    const double a[2] = {500000.0, 3000000.0}, b[2] = {500010.0, 3000000.0}, c[2] = {500000.0, 3000010.0};
    const double inside[2] = {500002.0, 3000002.0}, outside[2] = {500020.0, 3000020.0};
    ge::resetPredicateExactCount();
    EXPECT_GT(ge::orient2d(a, b, c), 0);
    EXPECT_LT(ge::orient2d(a, c, b), 0);
    EXPECT_GT(ge::inCircle(a, b, c, inside), 0);
    EXPECT_LT(ge::inCircle(a, b, c, outside), 0);
    EXPECT_EQ(ge::sideOfLineExact(a, b, c), 1);
    EXPECT_EQ(ge::predicateExactCount(), 0u);
    // exactly collinear and exactly cocircular points give zero
    const double mid[2] = {500005.0, 3000000.0}, d[2] = {500010.0, 3000010.0};
    EXPECT_EQ(ge::orient2d(a, b, mid), 0.0);
    EXPECT_EQ(ge::inCircle(a, b, d, c), 0.0);
}

#include "predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace trimesh;

TEST(Predicates, CollinearPointsWithLargeCoordinatesAreExactlyZero) {
    // the naive determinant of these is not zero in floating point
    double a[2] = {3000000.1, 500000.7}, b[2] = {3000000.3, 500000.9};
    double c[2] = {a[0] + 1024 * (b[0] - a[0]), a[1] + 1024 * (b[1] - a[1])};
    // make c exactly collinear: step by a power of two of an exact difference
    double dx = b[0] - a[0], dy = b[1] - a[1];
    c[0] = b[0] + dx;
    c[1] = b[1] + dy;
    if (c[0] - b[0] == dx && c[1] - b[1] == dy) {
        EXPECT_EQ(Orient2d(a, b, c), 0.0);
    }
    double p[2] = {0.5, 0.5}, q[2] = {12.0, 12.0}, r[2] = {24.0, 24.0};
    EXPECT_EQ(Orient2d(p, q, r), 0.0);
}

TEST(Predicates, FilterAgreesWithExactOnNearDegenerateInput) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int undecided = 0;
    for (int i = 0; i < 2000; ++i) {
        // points on a line through (3e6, 5e5), nudged by one unit in the last place
        double t1 = u(rng), t2 = u(rng);
        double a[2] = {3e6, 5e5}, b[2] = {3e6 + t1, 5e5 + 0.37 * t1};
        double c[2] = {std::nextafter(3e6 + t2, 1e9), 5e5 + 0.37 * t2};
        double f = Orient2d(a, b, c), e = Orient2dExact(a, b, c);
        EXPECT_EQ(f > 0, e > 0);
        EXPECT_EQ(f < 0, e < 0);
        double d[2] = {3e6 + u(rng), 5e5 + u(rng)};
        double g = InCircle(a, b, d, c), h = InCircleExact(a, b, d, c);
        EXPECT_EQ(g > 0, h > 0);
        EXPECT_EQ(g < 0, h < 0);
        undecided += e == 0;
    }
    (void)undecided;
}

TEST(Predicates, CocircularPointsAreExactlyOnTheCircle) {
    double a[2] = {3000000.0, 500000.0}, b[2] = {3000001.0, 500000.0}, c[2] = {3000001.0, 500001.0};
    double d[2] = {3000000.0, 500001.0};
    EXPECT_EQ(InCircle(a, b, c, d), 0.0);
    double inside[2] = {3000000.5, 500000.5}, outside[2] = {3000002.0, 500000.5};
    EXPECT_GT(InCircle(a, b, c, inside), 0.0);
    EXPECT_LT(InCircle(a, b, c, outside), 0.0);
    EXPECT_GT(Orient2d(a, b, c), 0.0);
    EXPECT_LT(Orient2d(a, c, b), 0.0);
}

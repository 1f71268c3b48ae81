/*
 * Checks the C-style point helpers on plain double[3] arrays: polar point, angle, distance and
 * line intersection. The first test works in place as well as into a separate result; the second
 * runs a table of line pairs through acdbInters and reads the result point only when the status is
 * RTNORM.
 */
#include "ge/acutgeom.h"

#include "base/hostconst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(GeAcutHelpers, PolarAngleDistance) {
    double p[3] = {1, 2, 7};
    double q[3];
    EXPECT_EQ(acutPolar(p, kPi / 2, 3, q), RTNORM);
    EXPECT_NEAR(q[0], 1, 1e-15);
    EXPECT_NEAR(q[1], 5, 1e-15);
    EXPECT_EQ(q[2], 7);                         // in the plane of the base point
    EXPECT_EQ(acutPolar(p, kPi, 1, p), RTNORM); // result may be the input
    EXPECT_NEAR(p[0], 0, 1e-15);
    const double a[3] = {0, 0, 0}, b[3] = {0, -1, 5};
    // The angle ignores z and lies in 0 to 2π, so straight down gives 3π/2; the distance counts z:
    // √(1 + 25).
    EXPECT_NEAR(acutAngle(a, b), 3 * kPi / 2, 1e-15);
    EXPECT_EQ(acutAngle(a, a), 0.0);
    EXPECT_NEAR(acutDistance(a, b), std::sqrt(26.0), 1e-15);
}

TEST(GeAcutHelpers, IntersTable) {
    struct Case {
        double f1[3], t1[3], f2[3], t2[3];
        // With teston 1 the meeting must lie on both segments; with 0 they run on as unbounded
        // lines.
        int teston, status;
        double x, y;
    } cases[] = {
        {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, RTNORM, 1, 1},
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 1, RTNONE, 0, 0}, // short of each other
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 0, RTNORM, 3, 0}, // unbounded lines meet
        {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, 0, RTNONE, 0, 0},  // parallel
        {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 2, 0}, 0, RTNONE, 0, 0},  // degenerate
        {{500000, 3000000, 0},
         {500100, 3000100, 0},
         {500000, 3000100, 0},
         {500100, 3000000, 0},
         0,
         RTNORM,
         500050,
         3000050}, // survey coordinates
    };
    for (const auto& c : cases) {
        double r[3] = {-1, -1, -1};
        EXPECT_EQ(acdbInters(c.f1, c.t1, c.f2, c.t2, c.teston, r), c.status);
        if (c.status == RTNORM) {
            EXPECT_NEAR(r[0], c.x, 1e-9);
            EXPECT_NEAR(r[1], c.y, 1e-9);
        }
    }
}

} // namespace

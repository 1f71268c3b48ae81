// The best-fit plane: exact recovery of a plane the test makes, wherever the
// square lies, the least-squares optimum of a noisy set, and the
// constrained planes of the later passes.
#include "cutfill/earthwork/bestplane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using cutfill::Plane;
using cutfill::PlaneFault;
using cutfill::PlanePoint;

// Checks the plane fit against answers known in advance. Most points are generated from the plane
// z = 0.01x + 0.02y + 5, so a correct fit must return these constants, both near the origin and at
// survey coordinates in the millions. A noisy set is judged by comparing its residual with those
// of neighbouring planes. The constrained modes, the faults and the balance shift are checked with
// small figures that can be worked out by hand.
constexpr double kIx = 0.01, kIy = 0.02, kBg0 = 5.0;

double OnPlane(double x, double y) {
    return kIx * x + kIy * y + kBg0;
}

// The four corners of a 20 × 20 square (weight 0.25) and its centre (1.0),
// on the plane.
std::vector<PlanePoint> Square(double x0, double y0) {
    // By symmetry the weighted centroid is (x0, y0), and the products dx * dy cancel: 0.25 * (100
    // - 100 + 100 - 100) = 0. The two slopes are therefore independent of each other, so fixing
    // one must not change the other. The total weight is 4 * 0.25 + 1 = 2.
    std::vector<PlanePoint> points;
    for (const auto& [dx, dy, w] : {std::tuple{-10.0, -10.0, 0.25}, std::tuple{10.0, -10.0, 0.25},
                                    std::tuple{10.0, 10.0, 0.25}, std::tuple{-10.0, 10.0, 0.25},
                                    std::tuple{0.0, 0.0, 1.0}}) {
        PlanePoint p;
        p.x = x0 + dx;
        p.y = y0 + dy;
        p.z = OnPlane(p.x, p.y);
        p.weight = w;
        points.push_back(p);
    }
    return points;
}

// The quantity the fit minimises, computed directly from the points and not from the sums, so it
// checks the fit independently.
double WeightedResidual(const std::vector<PlanePoint>& points, const Plane& plane) {
    double sum = 0;
    for (const PlanePoint& p : points)
        sum += p.weight * std::pow(p.z - plane.At(p.x, p.y), 2);
    return sum;
}

TEST(BestPlane, AFirstPassRecoversThePlaneWhereverTheSquareLies) {
    // At survey coordinates y * y is about 9e12 while the points spread only 10 either way, so a
    // solution that loses digits in large sums shows up in the third row.
    const struct {
        const char* label;
        double x0, y0;
    } rows[] = {{"first quadrant", 50, 70}, {"centred on the origin", 0, 0}, {"survey coordinates", 500000, 3000000}};
    for (const auto& row : rows) {
        const std::vector<PlanePoint> points = Square(row.x0, row.y0);
        Plane plane;
        ASSERT_EQ(cutfill::FitPlane(points, cutfill::SumPoints(points), plane), PlaneFault::kNone) << row.label;
        EXPECT_NEAR(plane.ix, kIx, 1e-9) << row.label;
        EXPECT_NEAR(plane.iy, kIy, 1e-9) << row.label;
        // bg0 is the height at the origin, far from the points: a slope error of 1e-9 over
        // 3,000,000 already moves it by 0.003. The tolerance grows with the distance for that
        // reason, while the heights at the points themselves are held to 1e-9.
        EXPECT_NEAR(plane.bg0, kBg0, 1e-9 * (1 + std::fabs(row.x0) + std::fabs(row.y0))) << row.label;
        for (const PlanePoint& p : points)
            EXPECT_NEAR(plane.At(p.x, p.y), p.z, 1e-9) << row.label;
    }
}

TEST(BestPlane, ANoisySetGetsThePlaneOfLeastWeightedResidual) {
    std::vector<PlanePoint> points;
    const double noise[] = {0.3, -0.2, 0.15, -0.4, 0.25, 0.05, -0.1, 0.35, -0.3};
    for (int i = 0; i < 9; ++i) {
        PlanePoint p;
        // The index runs over a 3 × 3 grid: i = 5 gives column 2, row 1, that is x = 500020 and y
        // = 3000010.
        p.x = 500000 + 10.0 * (i % 3);
        p.y = 3000000 + 10.0 * (i / 3);
        p.z = 0.03 * (p.x - 500000) - 0.01 * (p.y - 3000000) + 12 + noise[i];
        // Uneven weights, from 0.25 at i = 0 to 1.05 at i = 8, so that a fit ignoring them would
        // land on a different plane and lose the comparison below.
        p.weight = i == 4 ? 1.0 : 0.25 + 0.1 * i;
        points.push_back(p);
    }
    Plane best;
    ASSERT_EQ(cutfill::FitPlane(points, cutfill::SumPoints(points), best), PlaneFault::kNone);
    const double least = WeightedResidual(points, best);
    EXPECT_GT(least, 0);
    // Every other plane, tilted or shifted either way, leaves more.
    for (double dIx : {-1e-4, 0.0, 1e-4})
        for (double dIy : {-1e-4, 0.0, 1e-4})
            for (double dBg : {-1e-3, 0.0, 1e-3}) {
                // The unchanged plane would tie with the minimum and fail the strict comparison;
                // 26 neighbours remain.
                if (dIx == 0 && dIy == 0 && dBg == 0) continue;
                Plane other = best;
                other.ix += dIx;
                other.iy += dIy;
                // Tilted about the centre of the set, not about the origin.
                other.bg0 += dBg - dIx * 500010 - dIy * 3000010;
                EXPECT_GT(WeightedResidual(points, other), least) << dIx << " " << dIy << " " << dBg;
            }
}

TEST(BestPlane, TooFewOrCollinearPointsLeaveThePlane) {
    std::vector<PlanePoint> line;
    for (int i = 0; i < 4; ++i) {
        PlanePoint p;
        p.x = 500000 + i;
        p.y = 3000000 + 2 * i;
        p.z = i;
        line.push_back(p);
    }
    // Recognisable values that no fit here would produce, to show that a fault leaves the caller's
    // plane alone.
    Plane plane{1, 2, 3};
    EXPECT_EQ(cutfill::FitPlane(line, cutfill::SumPoints(line), plane), PlaneFault::kCollinear);
    // Two points are always collinear as well, so this also fixes which fault is reported: the
    // count comes first.
    const std::vector<PlanePoint> two(line.begin(), line.begin() + 2);
    EXPECT_EQ(cutfill::FitPlane(two, cutfill::SumPoints(two), plane), PlaneFault::kTooFewPoints);
    EXPECT_EQ(plane.ix, 1);
    EXPECT_EQ(plane.iy, 2);
    EXPECT_EQ(plane.bg0, 3);
}

TEST(BestPlane, TheModesOfTheLaterPasses) {
    const std::vector<PlanePoint> points = Square(500000, 3000000);
    const cutfill::PlaneSums sums = cutfill::SumPoints(points);
    const cutfill::EarthworkTotals totals{.cutV = 300, .fillV = 100, .cutA = 60, .fillA = 40};
    const cutfill::Balance balance{.borrow = 20, .spoil = 50, .ky = 1.5};
    // (30 + 300 - 150) / 100 = 1.8, the rise that brings cut plus weighted borrow level with fill
    // plus spoil over the total area of 100.
    const double shift = ((1.5 * 20 + 300) - (50 + 100)) / 100.0;
    // The height 40 is far from the fitted 5000 + 60000 + 5 = 65005 at this place, so modes that
    // must pass through P0 can't be mistaken for the fit.
    const AcGePoint3d centre(500000, 3000000, 40);
    const struct {
        const char* label;
        cutfill::PlaneConstraints c;
        double ix, iy, bg0AtCentre; // bg0 as the plane's height at the centre
    } rows[] = {
        {"0: the fit shifted", {.mode = 0}, kIx, kIy, OnPlane(500000, 3000000) + shift},
        {"4: both slopes", {.mode = 4, .ix = 0.002, .iy = -0.001}, 0.002, -0.001, OnPlane(500000, 3000000)},
        {"5: slopes through P0", {.mode = 5, .ix = 0.002, .iy = -0.001, .p0 = centre}, 0.002, -0.001, 40},
        // P0 at the weighted centroid: the weighted slopes.
        {"6: through P0", {.mode = 6, .p0 = centre}, kIx, kIy, 40},
        {"2: Ix fixed", {.mode = 2, .ix = 0.01}, 0.01, kIy, OnPlane(500000, 3000000)},
        {"3: Iy fixed", {.mode = 3, .iy = 0.02}, kIx, 0.02, OnPlane(500000, 3000000)},
        {"9: the fit, bg0 kept", {.mode = 9}, kIx, kIy, 0.0},
    };
    for (const auto& row : rows) {
        // The starting bg0 of 7 matters: mode 9 must return it exactly, and mode 0 must add the
        // shift to it, giving 8.8. Those two modes are checked on bg0 itself, the others on the
        // height at the centre.
        Plane plane{0, 0, 7};
        ASSERT_EQ(cutfill::ConstrainedPlane(points, sums, row.c, totals, balance, plane), PlaneFault::kNone)
            << row.label;
        EXPECT_NEAR(plane.ix, row.ix, 1e-9) << row.label;
        EXPECT_NEAR(plane.iy, row.iy, 1e-9) << row.label;
        if (row.c.mode == 9)
            EXPECT_EQ(plane.bg0, 7) << row.label;
        else if (row.c.mode == 0)
            EXPECT_NEAR(plane.bg0, 7 + shift, 1e-9) << row.label;
        else
            EXPECT_NEAR(plane.At(500000, 3000000), row.bg0AtCentre, 1e-6) << row.label;
    }
}

TEST(BestPlane, ModeOneKeepsBg0AndModeSevenGoesThroughItsThreePoints) {
    // Points on z = 0.01x + 0.02y + 5 near the origin: mode 1 with bg 5
    // recovers the slopes.
    const std::vector<PlanePoint> points = Square(30, 40);
    Plane plane;
    ASSERT_EQ(cutfill::ConstrainedPlane(points, cutfill::SumPoints(points), {.mode = 1, .bg = 5}, {}, {}, plane),
              PlaneFault::kNone);
    EXPECT_NEAR(plane.ix, kIx, 1e-9);
    EXPECT_NEAR(plane.iy, kIy, 1e-9);
    // Compared exactly, since the given bg has to come back as it is and not as a result of the
    // fit.
    EXPECT_EQ(plane.bg0, 5);

    cutfill::PlaneConstraints c{.mode = 7};
    // Seen from p1 the others lie at (40, 10) and (15, 30); the cross product 40 * 30 - 10 * 15 =
    // 1050 is not zero, so they fix one plane.
    c.p1 = AcGePoint3d(500000, 3000000, 10);
    c.p2 = AcGePoint3d(500040, 3000010, 11);
    c.p3 = AcGePoint3d(500015, 3000030, 9.5);
    ASSERT_EQ(cutfill::ConstrainedPlane(points, cutfill::SumPoints(points), c, {}, {}, plane), PlaneFault::kNone);
    for (const AcGePoint3d& p : {c.p1, c.p2, c.p3})
        EXPECT_NEAR(plane.At(p.x, p.y), p.z, 1e-6);
    // Three points on a line give no plane.
    c.p3 = AcGePoint3d(500080, 3000020, 12);
    // The new p3 lies at (80, 20) from p1, twice the offset of p2, so the cross product is zero.
    // The plane is saved to see that the fault leaves it unchanged.
    const Plane before = plane;
    EXPECT_EQ(cutfill::ConstrainedPlane(points, cutfill::SumPoints(points), c, {}, {}, plane), PlaneFault::kCollinear);
    EXPECT_EQ(plane.bg0, before.bg0);
}

TEST(BestPlane, TheImbalanceAndItsShift) {
    EXPECT_EQ(cutfill::Imbalance({}, {}), 0);
    // With no borrow or spoil, 60 against 40 gives 20.
    EXPECT_NEAR(cutfill::Imbalance({.cutV = 60, .fillV = 40}, {}), 20, 1e-12);
    // Without any cut or fill area there is nothing to divide by, and the shift has to be 0.
    EXPECT_EQ(cutfill::BalanceShift({.cutV = 10}, {}), 0); // no area
    // The surplus of 20 spread over the area 5 + 5 raises the plane by 2.
    EXPECT_NEAR(cutfill::BalanceShift({.cutV = 60, .fillV = 40, .cutA = 5, .fillA = 5}, {}), 2, 1e-12);
}

} // namespace

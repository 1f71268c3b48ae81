#include "ge/cone.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A grading cone: apex at (0, 0, 10), slope 1:2 down to its base circle of
// radius 20 at z = 0, heights unbounded below and up to the apex.
AcGeCone gradingCone(double startAngle = 0, double endAngle = 2 * kPi) {
    const double alpha = kPi / 2 - std::atan(0.5);
    AcGeInterval height;
    height.set(false, 10.0);
    return AcGeCone(std::cos(alpha), std::sin(2 * kPi - alpha), AcGePoint3d(0, 0, 0), 20,
                    AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, height, startAngle, endAngle);
}

TEST(GeCone, GeometryOfANarrowingCone) {
    const AcGeCone cone = gradingCone();
    EXPECT_TRUE(cone.apex().isEqualTo({0, 0, 10}, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(cone.isOn({20, 0, 0}));
    EXPECT_TRUE(cone.isOn({0, -10, 5}));
    EXPECT_TRUE(cone.isOn({0, 40, -10})); // below the base: heights are unbounded below
    EXPECT_FALSE(cone.isOn({0, 10, 15})); // the other nappe, above the apex
    EXPECT_FALSE(cone.isOn({10, 0, 0}));
    double a0, a1;
    cone.getAngles(a0, a1);
    EXPECT_DOUBLE_EQ(a1 - a0, 2 * kPi);
    // The closest point to a point outside lies on the generator through it.
    const AcGePoint3d c = cone.closestPointTo({30, 0, 0});
    EXPECT_NEAR(c.y, 0, 1e-12);
    EXPECT_NEAR(c.z, 10 - c.x / 2, 1e-9);
    EXPECT_NEAR(c.distanceTo({30, 0, 0}), 5 / std::sqrt(1.25), 1e-9);
}

TEST(GeCone, LineIntersections) {
    const AcGeCone cone = gradingCone();
    struct Case {
        const char* name;
        AcGeLineSeg3d seg;
        int count;
        AcGePoint3d first;
    } cases[] = {
        {"ground segment", AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0)), 1, {20, 0, 0}},
        {"vertical", AcGeLineSeg3d(AcGePoint3d(10, 0, -50), AcGePoint3d(10, 0, 50)), 1, {10, 0, 5}},
        {"through the cone", AcGeLineSeg3d(AcGePoint3d(-30, 0, 0), AcGePoint3d(30, 0, 0)), 2, {-20, 0, 0}},
        {"short inside", AcGeLineSeg3d(AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0)), 0, {}},
        {"above the apex", AcGeLineSeg3d(AcGePoint3d(-30, 0, 12), AcGePoint3d(30, 0, 12)), 0, {}},
    };
    // At the origin and moved to survey coordinates.
    for (const AcGeVector3d o : {AcGeVector3d(0, 0, 0), AcGeVector3d(500000, 3000000, 0)})
        for (const auto& c : cases) {
            const AcGeMatrix3d by = AcGeMatrix3d::translation(o);
            AcGeCone moved(cone);
            moved.transformBy(by);
            AcGeLineSeg3d seg(c.seg);
            seg.transformBy(by);
            int n = -1;
            AcGePoint3d p1, p2;
            moved.intersectWith(seg, n, p1, p2);
            EXPECT_EQ(n, c.count) << c.name << " at " << o.x;
            if (n > 0) {
                EXPECT_TRUE(p1.isEqualTo(c.first + o, AcGeTol(1e-9, 1e-9))) << c.name << " at " << o.x;
            }
        }
    // A half cone keeps the crossings in its angle range only.
    const AcGeCone half = gradingCone(0, kPi);
    int n = 0;
    AcGePoint3d p1, p2;
    EXPECT_TRUE(half.intersectWith(AcGeLineSeg3d(AcGePoint3d(0, -30, 0), AcGePoint3d(0, 30, 0)), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(p1.isEqualTo({0, 20, 0}, AcGeTol(1e-9, 1e-9)));
}

// A flat grading cone (grade 0.01, apex 0.9 above the ground) at survey
// coordinates meets the ground on a circle of radius 90: each 1 m edge of a
// ground grid the circle passes through is crossed once, at the circle's
// point, though that point's coordinates round to a few ulps.
TEST(GeCone, SegmentsAtSurveyCoordinatesCrossAFlatCone) {
    const AcGePoint3d apex(500100.0, 3000100.0, 0.9);
    const double half = std::atan(1.0 / 0.01);
    AcGeCone cone(std::cos(half), std::sin(half), apex, 0.0, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                  AcGeInterval(true, 0.0), 0.0, 2 * kPi);
    for (int k = 1; k <= 40; ++k) {
        const double x = apex.x + std::sqrt(90.0 * 90.0 - double(k) * k), y = apex.y + k;
        const AcGeLineSeg3d edge(AcGePoint3d(std::floor(x), y, 0.0), AcGePoint3d(std::floor(x) + 1.0, y, 0.0));
        int n = 0;
        AcGePoint3d p1, p2;
        EXPECT_TRUE(cone.intersectWith(edge, n, p1, p2)) << k;
        ASSERT_EQ(n, 1) << k;
        EXPECT_NEAR(p1.x, x, 1e-7) << k;
        EXPECT_NEAR(p1.z, 0.0, 1e-9) << k;
    }
    // The edges of the grid cell the circle runs through from its bottom to
    // its top (x 189.95 at y 103 to 189.91 at y 104), diagonals included.
    const double x0 = apex.x + 89.0, y0 = apex.y + 3.0;
    struct Case {
        const char* name;
        AcGePoint3d a, b;
        int count;
    } cases[] = {
        {"bottom", {x0, y0, 0}, {x0 + 1, y0, 0}, 1},
        {"top", {x0 + 1, y0 + 1, 0}, {x0, y0 + 1, 0}, 1},
        {"left", {x0, y0, 0}, {x0, y0 + 1, 0}, 0},
        {"right", {x0 + 1, y0, 0}, {x0 + 1, y0 + 1, 0}, 0},
        {"rising diagonal", {x0, y0, 0}, {x0 + 1, y0 + 1, 0}, 1},
        {"falling diagonal", {x0 + 1, y0, 0}, {x0, y0 + 1, 0}, 1},
    };
    for (const Case& c : cases) {
        int n = 0;
        AcGePoint3d p1, p2;
        cone.intersectWith(AcGeLineSeg3d(c.a, c.b), n, p1, p2);
        EXPECT_EQ(n, c.count) << c.name;
        if (n > 0) {
            EXPECT_NEAR(std::hypot(p1.x - apex.x, p1.y - apex.y), 90.0, 1e-7) << c.name;
        }
    }
}

TEST(GeCone, MovesWithTransforms) {
    AcGeCone cone = gradingCone();
    cone.transformBy(AcGeMatrix3d::translation({100, 0, 0}));
    EXPECT_TRUE(cone.apex().isEqualTo({100, 0, 10}, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(cone.isOn({120, 0, 0}));
}

} // namespace

namespace {

TEST(GeSurfaceEnvelope, ConesBoundedPlanesAndPlanes) {
    AcGeInterval u, v;
    gradingCone(0.5, 2.0).getEnvelope(u, v);
    EXPECT_FALSE(u.isBoundedBelow());
    EXPECT_TRUE(u.isBoundedAbove());
    EXPECT_EQ(u.upperBound(), 10.0);
    EXPECT_TRUE(v.isBounded());
    EXPECT_EQ(v.lowerBound(), 0.5);
    EXPECT_EQ(v.upperBound(), 2.0);

    AcGeBoundedPlane(AcGePoint3d(500000, 3000000, 0), AcGeVector3d(10, 0, 0), AcGeVector3d(0, 5, 0))
        .getEnvelope(u, v);
    EXPECT_TRUE(u.isBounded() && v.isBounded());
    EXPECT_EQ(u.upperBound(), 1.0);
    EXPECT_EQ(v.lowerBound(), 0.0);

    AcGePlane().getEnvelope(u, v);
    EXPECT_FALSE(u.isBoundedBelow() || u.isBoundedAbove() || v.isBoundedBelow() || v.isBoundedAbove());
}

} // namespace

// The point adaptors, at the origin and at survey coordinates: the polar
// point and the plan angle agree with the host's acutPolar and acutAngle, and
// the conversions keep what their direction says.
#include "ge/acutgeom.h"
#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The second origin has a height of 12.5, so a result that loses or resets z shows up there; at
// the first, z is 0 either way.
const AcGePoint3d kOrigins[] = {{0, 0, 0}, {500000.37, 3000000.81, 12.5}};

} // namespace

TEST(PlanPoint, PolarTakesTheAngleBeforeTheDistance) {
    struct Row {
        const char* name;
        double angle, distance;
        double dx, dy;
    } rows[] = {
        {"east", 0, 10, 10, 0},
        {"north", ge::kPi / 2, 10, 0, 10},
        {"west, a short step", ge::kPi, 0.25, -0.25, 0},
        {"back along a negative distance", ge::kPi / 2, -3, 0, -3},
        {"a whole turn and a quarter", 2.5 * ge::kPi, 4, 0, 4},
    };
    for (const AcGePoint3d& o : kOrigins) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const AcGePoint3d p = ge::polar(o, row.angle, row.distance);
            // One ulp at the survey northing is about 4.7e-10, so 1e-9 leaves room for the
            // rounding of start plus offset.
            EXPECT_NEAR(p.x - o.x, row.dx, 1e-9);
            EXPECT_NEAR(p.y - o.y, row.dy, 1e-9);
            EXPECT_EQ(p.z, o.z); // the plane of the start point
            const double from[3] = {o.x, o.y, o.z};
            double host[3];
            acutPolar(from, row.angle, row.distance, host);
            EXPECT_EQ(p, AcGePoint3d(host[0], host[1], host[2]));
            // The 2D overload must land on the plan part of the 3D result, whatever the start
            // height.
            const AcGePoint2d q = ge::polar(ge::to2d(o), row.angle, row.distance);
            EXPECT_EQ(q, ge::to2d(p));
        }
    }
}

TEST(PlanPoint, PlanAngleOfPointsAndVectorsAsAcutAngle) {
    struct Row {
        const char* name;
        AcGeVector3d step;
        double angle;
    } rows[] = {
        {"east", {5, 0, 0}, 0},
        {"north-west", {-1, 1, 7}, 0.75 * ge::kPi},
        {"just below east: near 2π, not negative", {1, -1e-9, 0}, 2 * ge::kPi - 1e-9},
        {"straight up: no plan length", {0, 0, 3}, 0},
    };
    for (const AcGePoint3d& o : kOrigins) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // The sum is rounded at survey coordinates: the step of -1e-9 in y becomes two ulps,
            // about -9.3e-10, which still keeps the angle just below 2π.
            const AcGePoint3d to = o + row.step;
            EXPECT_NEAR(ge::planAngle(o, to), row.angle, 1e-6);
            // For a row expecting 0, the tolerance above would also accept a tiny negative angle;
            // this bound does not.
            EXPECT_GE(ge::planAngle(o, to), 0.0);
            const double a[3] = {o.x, o.y, o.z}, b[3] = {to.x, to.y, to.z};
            EXPECT_EQ(ge::planAngle(o, to), acutAngle(a, b));
            EXPECT_EQ(ge::planAngle(row.step), ge::angleOf(row.step.x, row.step.y));
            const AcGeVector3d v = ge::planVector(o, to);
            EXPECT_EQ(v.z, 0.0);
            EXPECT_EQ(ge::planAngle(v), ge::planAngle(o, to));
            // Height must not count: the step (-1, 1, 7) measures √2 in plan, not √51.
            EXPECT_NEAR(ge::planDistance(o, to), std::hypot(row.step.x, row.step.y), 1e-9);
        }
    }
}

TEST(PlanPoint, ConversionsNamedForTheirDirection) {
    for (const AcGePoint3d& o : kOrigins) {
        const AcGePoint2d plan = ge::to2d(o);
        EXPECT_EQ(plan, AcGePoint2d(o.x, o.y));
        EXPECT_EQ(ge::to3d(plan), AcGePoint3d(o.x, o.y, 0));
        // The plan point has no height, so the round trip gives back the start only when z is
        // passed in again.
        EXPECT_EQ(ge::to3d(plan, o.z), o);
        EXPECT_EQ(ge::withZ(o, 0), ge::to3d(plan));
        EXPECT_EQ(ge::to2d(AcGeVector3d(1, 2, 3)), AcGeVector2d(1, 2));
        EXPECT_EQ(ge::to3d(AcGeVector2d(1, 2)), AcGeVector3d(1, 2, 0));
    }
    const struct {
        AcGeVector3d v, plan, unit;
    } vectors[] = {
        {{3, 4, 5}, {3, 4, 0}, {0.6, 0.8, 0}},
        {{-2, 0, -1}, {-2, 0, 0}, {-1, 0, 0}},
        {{0, 0, 7}, {0, 0, 0}, {0, 0, 0}}, // straight up: no plan direction
    };
    for (const auto& row : vectors) {
        EXPECT_EQ(ge::planVector(row.v), row.plan);
        // The divisor is the plan length, not the length in space: (3, 4, 5) has plan length 5 and
        // gives (0.6, 0.8, 0). A vertical vector has plan length 0 and must yield the zero vector;
        // a NaN from 0/0 would fail the checks below.
        const AcGeVector3d unit = ge::planUnit(row.v);
        EXPECT_NEAR(unit.x, row.unit.x, 1e-15);
        EXPECT_NEAR(unit.y, row.unit.y, 1e-15);
        EXPECT_EQ(unit.z, 0.0);
    }
}

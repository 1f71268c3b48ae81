// The shared plane geometry, every table run at the origin and moved to
// survey coordinates (500,000, 3,000,000), where one ulp of a northing is
// about 4.7e-10.
#include "ge/planegeom.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "ge/winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const AcGeVector2d kOrigins[] = {{0, 0}, {500000.37, 3000000.81}};
const AcGeTol kTol; // the library default: 1e-10

::testing::AssertionResult near(const AcGePoint2d& a, const AcGePoint2d& b, double tol) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

} // namespace

TEST(PlaneGeom, SideOfLineAndPointOnSegmentTable) {
    struct Row {
        const char* name;
        AcGePoint2d a, b, p;
        int side;   // with the default tolerance
        bool onSeg; // isOnSegment with the default tolerance
    } rows[] = {
        {"left", {0, 0}, {10, 0}, {5, 1}, 1, false},
        {"right", {0, 0}, {10, 0}, {5, -1}, -1, false},
        {"on, inside", {0, 0}, {10, 5}, {4, 2}, 0, true},
        {"on the carrier beyond the end", {0, 0}, {10, 5}, {12, 6}, 0, false},
        {"a hair left, within the tolerance", {0, 0}, {10, 0}, {5, 5e-11}, 0, true},
        {"a micron left", {0, 0}, {10, 0}, {5, 1e-6}, 1, false},
        {"at an end", {0, 0}, {10, 0}, {10, 0}, 0, true},
        {"zero-length segment, its point", {3, 3}, {3, 3}, {3, 3}, 0, true},
    };
    for (const auto& o : kOrigins)
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            EXPECT_EQ(ge::sideOfLine(r.a + o, r.b + o, r.p + o, kTol), r.side);
            EXPECT_EQ(ge::isOnSegment(r.p + o, r.a + o, r.b + o, kTol), r.onSeg);
            // the exact form is never 0 off the line, and agrees in sign
            const int exact = ge::sideOfLine(r.a + o, r.b + o, r.p + o);
            if (r.side != 0) {
                EXPECT_EQ(exact, r.side);
            }
        }
}

TEST(PlaneGeom, SegmentIntersectionTable) {
    struct Row {
        const char* name;
        AcGePoint2d a0, a1, b0, b1;
        bool hit;
        AcGePoint2d at;
    } rows[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"short of each other", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
        {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true, {1, 0}},
        {"end within the tolerance", {0, 0}, {1 - 5e-11, 0}, {1, -1}, {1, 5}, true, {1, 0}},
        {"end beyond the tolerance", {0, 0}, {1 - 1e-8, 0}, {1, -1}, {1, 5}, false, {}},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
        {"long shallow crossing", {0, 0}, {1000, 1}, {0, 1}, {1000, 0}, true, {500, 0.5}},
    };
    for (const auto& o : kOrigins)
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            AcGePoint2d at;
            ASSERT_EQ(ge::intersectSegments(r.a0 + o, r.a1 + o, r.b0 + o, r.b1 + o, kTol, at), r.hit);
            if (r.hit) {
                EXPECT_TRUE(near(at, r.at + o, 1e-9));
            }
        }
}

TEST(PlaneGeom, LineCircleAndCircleCircleTable) {
    struct LineRow {
        const char* name;
        AcGePoint2d p;
        AcGeVector2d d;
        AcGePoint2d c;
        double r;
        int n;
        AcGePoint2d first;
    } lines[] = {
        {"through the centre", {-5, 0}, {1, 0}, {0, 0}, 2, 2, {-2, 0}},
        {"secant", {-5, 1}, {2, 0}, {0, 0}, 2, 2, {-std::sqrt(3.0), 1}},
        {"tangent", {-5, 2}, {1, 0}, {0, 0}, 2, 1, {0, 2}},
        {"tangent within the tolerance", {-5, 2 + 5e-11}, {1, 0}, {0, 0}, 2, 1, {0, 2}},
        {"missing", {-5, 2.001}, {1, 0}, {0, 0}, 2, 0, {}},
    };
    for (const auto& o : kOrigins)
        for (const auto& r : lines) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            double t[2];
            const int n = ge::intersectLineCircle(r.p + o, r.d, r.c + o, r.r, kTol, t);
            ASSERT_EQ(n, r.n);
            if (n > 0) {
                EXPECT_TRUE(near(r.p + o + r.d * t[0], r.first + o, 1e-9));
            }
            if (n == 2) {
                EXPECT_NEAR((r.p + o + r.d * t[1]).distanceTo(r.c + o), r.r, 1e-9);
            }
        }
    struct CircleRow {
        const char* name;
        AcGePoint2d c1;
        double r1;
        AcGePoint2d c2;
        double r2;
        int n;
        AcGePoint2d first; // left of c1 -> c2
    } circles[] = {
        {"two points", {0, 0}, 5, {6, 0}, 5, 2, {3, 4}},
        {"touching outside", {0, 0}, 2, {5, 0}, 3, 1, {2, 0}},
        {"touching inside", {0, 0}, 5, {2, 0}, 3, 1, {5, 0}},
        {"apart", {0, 0}, 2, {5, 0}, 2.9, 0, {}},
        {"one inside the other", {0, 0}, 5, {1, 0}, 2, 0, {}},
        {"concentric", {1, 1}, 5, {1, 1}, 5, 0, {}},
        {"touching within the tolerance", {0, 0}, 2, {5 + 5e-11, 0}, 3, 1, {2, 0}},
    };
    for (const auto& o : kOrigins)
        for (const auto& r : circles) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            AcGePoint2d pts[2];
            const int n = ge::intersectCircles(r.c1 + o, r.r1, r.c2 + o, r.r2, kTol, pts);
            ASSERT_EQ(n, r.n);
            if (n > 0) {
                EXPECT_TRUE(near(pts[0], r.first + o, 1e-9));
            }
        }
}

TEST(PlaneGeom, AllButTangentMeetingsAtSurveyCoordinates) {
    // A line and a circle, two circles, each pair meeting at two points a
    // millimetre apart; the exact points from survey_reference.py's
    // arithmetic. Where r − h (or half the shared chord) was formed in plain
    // arithmetic it kept too few digits: the line's points became one, the
    // circles' lay 4e-5 m off.
    const AcGePoint2d p0(507341.8067631032, 3004257.0348639768), p1(507341.11278734024, 3004257.9590918072);
    const AcGePoint2d c(500818.4859012334, 2999359.9810532513);
    double t[2];
    ASSERT_EQ(ge::intersectLineCircle(p0, p1 - p0, c, 8156.889743828321, kTol, t), 2);
    EXPECT_TRUE(near(p0 + (p1 - p0) * t[0], {507341.27056505583, 3004257.7489655125}, 1e-8));
    EXPECT_TRUE(near(p0 + (p1 - p0) * t[1], {507341.269472276, 3004257.7504208623}, 1e-8));
    AcGePoint2d pts[2];
    ASSERT_EQ(ge::intersectCircles({492936.3875409027, 3006176.240808251}, 13398.106250971387,
                                   {502129.1558550277, 2996418.190840731}, 8.106056988431684, kTol, pts),
              2);
    const AcGePoint2d a(502123.5971459207868897133, 2996424.090748608506604643),
        b(502123.5977621592172725227, 2996424.091329148382463570);
    EXPECT_TRUE((near(pts[0], a, 1e-8) && near(pts[1], b, 1e-8)) ||
                (near(pts[0], b, 1e-8) && near(pts[1], a, 1e-8)));
}

TEST(PlaneGeom, BulgeArcTable) {
    struct Row {
        const char* name;
        AcGePoint2d p0, p1;
        double bulge;
        bool arc;
        AcGePoint2d center;
        double radius, sweep;
    } rows[] = {
        {"half circle to the left", {0, 0}, {2, 0}, -1, true, {1, 0}, 1, -ge::kPi},
        {"half circle counter-clockwise", {0, 0}, {2, 0}, 1, true, {1, 0}, 1, ge::kPi},
        {"quarter", {1, 0}, {0, 1}, std::tan(ge::kPi / 8), true, {0, 0}, 1, ge::kPi / 2},
        {"straight", {0, 0}, {2, 0}, 0, false, {}, 0, 0},
        {"bulge below the tolerance", {0, 0}, {2, 0}, 1e-13, false, {}, 0, 0},
        // A radius of 2.5e10, beyond ge::kMaxArcRadius: its points would lie
        // microns off, its sagitta is 5e-8.
        {"a radius beyond the limit", {0, 0}, {100, 0}, 1e-9, false, {}, 0, 0},
        {"zero chord", {1, 1}, {1, 1}, 0.5, false, {}, 0, 0},
    };
    for (const auto& o : kOrigins)
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            ge::BulgeArc arc;
            ASSERT_EQ(ge::bulgeToArc(r.p0 + o, r.p1 + o, r.bulge, kTol, arc), r.arc);
            if (!r.arc) continue;
            EXPECT_TRUE(near(arc.center, r.center + o, 1e-9));
            EXPECT_NEAR(arc.radius, r.radius, 1e-12);
            EXPECT_NEAR(arc.sweep, r.sweep, 1e-12);
            // back to the bulge, and the same centre in space
            EXPECT_NEAR(ge::arcBulge(arc.center, r.p0 + o, r.p1 + o, arc.sweep > 0), r.bulge, 1e-6);
            AcGePoint3d c3;
            double sweep3;
            ASSERT_TRUE(ge::bulgeToArc(AcGePoint3d(r.p0.x + o.x, r.p0.y + o.y, 7),
                                       AcGePoint3d(r.p1.x + o.x, r.p1.y + o.y, 7), r.bulge,
                                       AcGeVector3d::kZAxis, kTol, c3, sweep3));
            EXPECT_TRUE(near(c3.convert2d(), arc.center, 1e-9));
            EXPECT_EQ(c3.z, 7);
            EXPECT_DOUBLE_EQ(sweep3, arc.sweep);
        }
}

TEST(PlaneGeom, ArbitraryAxesAndAngles) {
    struct Row {
        AcGeVector3d normal, x;
    } rows[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{0, 0, -1}, {-1, 0, 0}},      {{0, 0, 0}, {1, 0, 0}}, // zero: +Z
        {{1, 0, 0}, {0, 1, 0}}, {{0.01, 0, 1}, {1, 0, -0.01}}, // inside the 1/64 box: Y × N
    };
    for (const auto& r : rows) {
        AcGeVector3d x, y;
        ge::arbitraryAxes(r.normal, x, y);
        EXPECT_TRUE(x.isEqualTo(r.x.normal(), AcGeTol(1e-9, 1e-9))) << x.x << " " << x.y << " " << x.z;
        const AcGeVector3d n = r.normal.length() > 0 ? r.normal.normal() : AcGeVector3d::kZAxis;
        EXPECT_TRUE(x.crossProduct(y).isEqualTo(n, AcGeTol(1e-9, 1e-9)));
    }
    EXPECT_DOUBLE_EQ(ge::normalizeAngle(-ge::kPi / 2), 1.5 * ge::kPi);
    EXPECT_DOUBLE_EQ(ge::angleOf(0, -1), 1.5 * ge::kPi);
    EXPECT_EQ(ge::angleOf(0, 0), 0.0);
    for (const double a : {0.0, 0.3, ge::kPi / 2, 2.5, 1.5 * ge::kPi, 6.0}) {
        const AcGeVector3d d = ge::directionAt(a); // unit, in the plane, back to its angle
        EXPECT_NEAR(d.length(), 1.0, 1e-15);
        EXPECT_EQ(d.z, 0.0);
        EXPECT_NEAR(ge::angleOf(d.x, d.y), a, 1e-15);
    }
    EXPECT_TRUE(ge::angleOnArc(0.5, 0, 1, 1e-9));
    EXPECT_TRUE(ge::angleOnArc(-1e-10, 0, 1, 1e-9)); // just before the start
    EXPECT_FALSE(ge::angleOnArc(1.1, 0, 1, 1e-9));
    EXPECT_TRUE(ge::angleOnArc(ge::kTwoPi - 0.5, 0, -1, 1e-9)); // clockwise
    EXPECT_DOUBLE_EQ(ge::arcFraction(ge::kTwoPi - 0.5, 0, -1), 0.5);
}

TEST(PlaneGeom, PointEqualityFollowsTheCoordinatesMagnitude) {
    // One ulp of a northing of 3,000,000 is 4.7e-10: points one ulp apart are
    // equal under the default 1e-10; at the origin the absolute tolerance holds.
    const AcGePoint2d p(500000.25, 3000000.5);
    const AcGePoint2d q(p.x, std::nextafter(p.y, 4e6));
    EXPECT_TRUE(p.isEqualTo(q));
    EXPECT_FALSE(p.isEqualTo(AcGePoint2d(p.x, p.y + 1e-8)));
    EXPECT_TRUE(AcGePoint2d(1, 1).isEqualTo(AcGePoint2d(1, 1 + 5e-11)));
    EXPECT_FALSE(AcGePoint2d(1, 1).isEqualTo(AcGePoint2d(1, 1 + 2e-10)));
    EXPECT_TRUE(
        AcGePoint3d(500000, 3000000, 10).isEqualTo(AcGePoint3d(500000, std::nextafter(3000000.0, 4e6), 10)));
    EXPECT_DOUBLE_EQ(ge::pointTol(kTol, 1.0), 1e-10);
    EXPECT_GT(ge::pointTol(kTol, 3e6), 4.7e-10);
}

TEST(PlaneGeom, PolygonAreaIsSignedByItsSenseAtTheOriginAndAtSurveyCoordinates) {
    // Corners relative to the origin; the areas by hand. At survey coordinates
    // the corners themselves are rounded (a few 1e-10 m), which moves the
    // areas by less than 1e-8; products of whole coordinates would lose the
    // centimetre square altogether.
    const struct {
        const char* what;
        std::vector<AcGeVector2d> corners;
        double area;
    } rows[] = {
        {"unit square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"unit square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1},
        {"triangle of 10 by 10", {{0, 0}, {10, 0}, {0, 10}}, 50},
        {"L of three unit squares", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"a centimetre square", {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}}, 1e-4},
        {"two points", {{0, 0}, {5, 5}}, 0},
        {"no point", {}, 0},
    };
    for (const AcGeVector2d& o : kOrigins)
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            AcGePoint2dArray plan;
            AcGePoint3dArray space;
            for (const AcGeVector2d& c : row.corners) {
                plan.append(AcGePoint2d(o.x + c.x, o.y + c.y));
                space.append(AcGePoint3d(o.x + c.x, o.y + c.y, 7 * c.x)); // heights left out
            }
            EXPECT_NEAR(ge::polygonArea(plan), row.area, 1e-8);
            EXPECT_EQ(ge::polygonArea(space), ge::polygonArea(plan));
        }
}

TEST(PlaneGeom, WindingNumberCountsTheTurnsRoundAPoint) {
    // The turns by hand. A point a tenth of a millimetre inside or outside an
    // edge counts as it lies, also at survey coordinates; a level through a
    // corner (the diamond's left and right corners, the square's bottom edge)
    // counts once or not at all.
    const struct {
        const char* what;
        std::vector<AcGeVector2d> corners;
        AcGeVector2d p;
        int winding;
    } rows[] = {
        {"inside a counter-clockwise square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}, 1},
        {"inside a clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}, -1},
        {"a tenth of a millimetre inside its right edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {9.9999, 5}, 1},
        {"a tenth of a millimetre outside it", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {10.0001, 5}, 0},
        {"on the level of its bottom edge, beside it", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {-1, 0}, 0},
        {"left of the diamond, level with its corners", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {-1, 5}, 0},
        {"inside the diamond, level with its corners", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {2, 5}, 1},
        {"inside the notch of an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {1.5, 1.5}, 0},
        {"inside a square run round twice",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {5, 5},
         2},
        {"two points", {{0, 0}, {5, 5}}, {2, 2}, 0},
        {"no point", {}, {0, 0}, 0},
    };
    for (const AcGeVector2d& o : kOrigins)
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            AcGePoint2dArray polygon;
            for (const AcGeVector2d& c : row.corners)
                polygon.append(AcGePoint2d(o.x + c.x, o.y + c.y));
            EXPECT_EQ(ge::windingNumber(polygon, AcGePoint2d(o.x + row.p.x, o.y + row.p.y)), row.winding);
        }
}

// Plane primitives, the small helpers, the polygon interface and the
// per-triangle cut and fill.
#include "geom.h"
#include "polygon.h"
#include "tinimp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trimesh;

TEST(Geometry, LinesAndIntersections) {
    // Coefficients satisfy a*x + b*y + c = 0 and come out with a unit normal, not scaled by the
    // point distance: y = 2 gives 0, 1, -2 although the points are 5 apart.
    Line h = LineThroughPoints(0, 2, 5, 2);
    EXPECT_EQ(h.a, 0);
    EXPECT_EQ(h.b, 1);
    EXPECT_EQ(h.c, -2);
    // The sign does not simply follow the direction of travel: turning (5, 0) left gives the
    // normal (0, 1) above, while here (0, 7) gives (1, 0), its right-hand turn.
    Line v = LineThroughPoints(3, 0, 3, 7);
    EXPECT_EQ(v.a, 1);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.c, -3);
    double x, y;
    ASSERT_TRUE(IntersectLines(h, v, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    // Parallel lines, y = 2 and y = 5, have no single meeting point, so the call reports failure.
    EXPECT_FALSE(IntersectLines(h, LineThroughPoints(0, 5, 1, 5), x, y));
    Line d = LineThroughPoints(0, 0, 4, 4);
    // The perpendicular to y = x through (4, 0) is x + y = 4, which meets it at (2, 2), the foot
    // of the point on the line.
    ASSERT_TRUE(IntersectLines(d, PerpendicularThrough(d, 4, 0), x, y));
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
}

TEST(Geometry, SegmentCrossingCodes) {
    struct Case {
        double s[4], u[4];
        // 0 is no contact, 1 a collinear overlap, 2 a touch at an end of either segment, 3 a
        // crossing inside both.
        int code;
        // The reported point; for an overlap it is one end of the shared stretch: s spans 0 to 10
        // and u 5 to 20, so x is 5.
        double x, y;
    } cases[] = {
        {{0, 0, 10, 0}, {5, -5, 5, 5}, 3, 5, 0},   // proper crossing
        {{0, 0, 10, 0}, {5, 1, 5, 5}, 0, 0, 0},    // apart
        {{0, 0, 10, 0}, {10, 0, 10, 5}, 2, 10, 0}, // meeting at an end
        {{0, 0, 10, 0}, {5, 0, 5, 5}, 2, 5, 0},    // touching away from s's ends
        {{0, 0, 10, 0}, {5, 0, 20, 0}, 1, 5, 0},   // collinear overlap
        {{0, 0, 10, 0}, {11, 0, 20, 0}, 0, 0, 0},  // collinear apart
        {{0, 0, 0, 0}, {0, 0, 5, 5}, 2, 0, 0},     // a point on an end
    };
    for (const Case& c : cases) {
        GeSegment s = MakeSegment(c.s[0], c.s[1], c.s[2], c.s[3]);
        GeSegment u = MakeSegment(c.u[0], c.u[1], c.u[2], c.u[3]);
        double x = 0, y = 0;
        int code = CrossSegments(s, u, x, y, 1e-8);
        EXPECT_EQ(code, c.code) << c.u[0] << "," << c.u[1];
        // The point is compared only when there is contact; the zeros in the rows with code 0 are
        // fillers.
        if (code) {
            EXPECT_NEAR(x, c.x, 1e-9);
            EXPECT_NEAR(y, c.y, 1e-9);
        }
    }
}

TEST(Geometry, TriangleClassifyAndHeight) {
    GeTriangle t({0, 0, 1}, {10, 0, 2}, {0, 10, 3});
    struct Case {
        double x, y;
        // Class 0 is outside, 1 a corner, 2 an edge, 3 the interior. The index names the corner,
        // or the edge running from corner i to the next: (0, 5) lies on edge 2, from the third
        // corner back to the first. It is -1 for the other two classes.
        int cls, index;
        double z;
    } cases[] = {
        {0, 0, 1, 0, 1}, {10, 0, 1, 1, 2},   {5, 0, 2, 0, 1.5}, {5, 5, 2, 1, 2.5},
        {0, 5, 2, 2, 2}, {2, 2, 3, -1, 1.6}, {8, 8, 0, -1, 0},  {-1, 5, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a Classify that left the index unset would fail
        // even where -1 is due.
        int index = 99;
        int cls = t.Classify(c.x, c.y, index, 1e-8);
        EXPECT_EQ(cls, c.cls) << c.x << "," << c.y;
        EXPECT_EQ(index, c.index);
        // The height uses the class and index just found: edge 1 at (5, 5) gives (2 + 3) / 2 =
        // 2.5, the interior at (2, 2) gives 1 + 0.2 + 0.4 = 1.6, and outside gives 0.
        EXPECT_NEAR(t.HeightAt(c.x, c.y, cls, index), c.z, 1e-12);
    }
    EXPECT_EQ(PlaneHeight({0, 0, 1}, {10, 0, 2}, {0, 10, 3}, 0, 10), 3);
}

TEST(Geometry, AxisRectangle) {
    P3 lo, hi;
    struct Case {
        std::vector<P3> poly;
        bool rect;
    } cases[] = {
        {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}}, true},
        {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, true},
        {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {1e-12, 2, 0}}, false},
        {{{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, false}, // rotated square
        {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 1, 0}}, false}, // fifth point not the first
        {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}, false},
    };
    // The closing point is optional, but coordinates must match exactly: a corner 1e-12 off the
    // axis is refused.
    for (const Case& c : cases)
        EXPECT_EQ(IsAxisRectangle(c.poly, lo, hi), c.rect) << c.poly.size();
    // The loop ended on a refused shape, so the box is filled again from an accepted one before
    // its corners are read.
    IsAxisRectangle(cases[0].poly, lo, hi);
    EXPECT_EQ(lo.x, 0);
    EXPECT_EQ(hi.x, 4);
    EXPECT_EQ(hi.y, 2);
    GeSegment a = MakeSegment(0, 0, 10, 10), b = MakeSegment(0, 10, 10, 0), c = MakeSegment(20, 0, 20, 5);
    // The diagonals a and b cross at (5, 5). The crossing segment stands second in its list, so a
    // search that stopped after c would miss it.
    EXPECT_TRUE(SegmentListsOverlap({a}, {c, b}));
    EXPECT_FALSE(SegmentListsOverlap({a}, {c}));
    EXPECT_FALSE(SegmentListsOverlap({}, {}));
}

TEST(Geometry, ClipPolylineToTriangle) {
    P3 A{0, 0, 0}, B{10, 0, 0}, C{0, 10, 0};
    std::vector<P3> inside{{1, 1, 0}, {20, 20, 0}};
    EXPECT_TRUE(ClipPolylineToTriangle(A, B, C, inside, 1e-6));
    EXPECT_EQ(inside[0].x, 1);
    // The list is trimmed in place from the front: the part before the first entry goes and the
    // entry point becomes the new start, here (0, 2) followed by (5, 2).
    std::vector<P3> entering{{-10, 2, 0}, {-5, 2, 0}, {5, 2, 0}};
    EXPECT_TRUE(ClipPolylineToTriangle(A, B, C, entering, 1e-6));
    ASSERT_EQ(entering.size(), 2u);
    EXPECT_NEAR(entering[0].x, 0, 1e-9);
    EXPECT_NEAR(entering[0].y, 2, 1e-9);
    std::vector<P3> missing{{-10, 2, 0}, {-5, 2, 0}, {-5, 20, 0}};
    EXPECT_FALSE(ClipPolylineToTriangle(A, B, C, missing, 1e-6));
    // A line that never enters still has its list changed: one of the three points is left, so
    // callers must go by the return value.
    EXPECT_EQ(missing.size(), 1u);
}

TEST(Polygon, OrientationSimplicityAndSides) {
    CKvCGALPolygon sq;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 4.0}, {4.0, 4.0}, {4.0, 0.0}})
        sq.Add(KvPoint2d(x, y));
    EXPECT_TRUE(sq.IsClockwise());
    sq.ReverseOrientation();
    EXPECT_FALSE(sq.IsClockwise());
    std::vector<KvPoint2d> pts;
    sq.GetBoundary(pts);
    // Reversal keeps the first corner in place: (0, 0) is now followed by (4, 0) instead of (0,
    // 4).
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[1].x, 4);
    EXPECT_TRUE(sq.IsSimple());
    struct Side {
        double x, y;
        int side;
    } sides[] = {{2, 2, 1}, {0, 2, 0}, {4, 4, 0}, {5, 2, -1}, {2, -1e-300, -1}, {2, 1e-300, 1}};
    // Sides are 1 inside, 0 on the boundary, -1 outside, decided without a tolerance: points
    // 1e-300 either side of the bottom edge must not count as on it.
    for (const Side& s : sides) {
        EXPECT_EQ(sq.BoundedSide(KvPoint2d(s.x, s.y)), s.side) << s.x << "," << s.y;
        EXPECT_EQ(sq.HasOnBoundedSide(KvPoint2d(s.x, s.y)), s.side == 1);
        EXPECT_EQ(sq.HasOnUnboundedSide(KvPoint2d(s.x, s.y)), s.side == -1);
    }
    struct Simple {
        std::vector<std::pair<double, double>> pts;
        bool simple;
    } polys[] = {
        {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}, false},         // bow tie
        {{{0, 0}, {4, 0}, {4, 4}, {2, 0}}, false},         // corner on an edge
        {{{0, 0}, {4, 0}, {2, 0}}, false},                 // flat
        {{{0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}}, false}, // repeated corner
        {{{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}, true},  // reflex corner
    };
    // Touching itself is enough to make a polygon not simple; no proper crossing is needed.
    for (const Simple& s : polys) {
        CKvCGALPolygon p;
        for (auto [x, y] : s.pts)
            p.Add(KvPoint2d(x, y));
        EXPECT_EQ(p.IsSimple(), s.simple) << s.pts.size();
    }
}

TEST(Polygon, OutwardOffsetFarFromTheOrigin) {
    // Products of such coordinates are near 1.5e12, where neighbouring doubles are about 0.00024
    // apart, so rounding at that size could exceed the 1e-6 allowed on the areas.
    const double x0 = 500000, y0 = 3000000;
    CKvCGALPolygon outer, hole;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
        outer.Add(KvPoint2d(x0 + x, y0 + y));
    for (auto [x, y] : {std::pair{3.0, 3.0}, {3.0, 7.0}, {7.0, 7.0}, {7.0, 3.0}})
        hole.Add(KvPoint2d(x0 + x, y0 + y));
    CKvCGALPolygonWithHoles region;
    region.SetBoundary(outer);
    region.AddHole(hole);
    std::vector<CKvCGALPolygonWithHoles> out;
    ASSERT_TRUE(KvCGAL::Polygon_Offset1(region, 1.0, out));
    ASSERT_EQ(out.size(), 1u);
    CKvCGALPolygon grown = out[0].OuterBoundary();
    // Each side moves out by 1, so 10 becomes 12 and the area 144; rounded corners would give
    // about 143.14. The sign depends on orientation, hence fabs.
    EXPECT_NEAR(std::fabs(grown.SignedArea2()) / 2, 144.0, 1e-6); // mitred corners
    ASSERT_EQ(out[0].NumberOfHoles(), 1);
    std::vector<CKvCGALPolygon> holes;
    out[0].GetHoles(holes);
    // The region grows into its hole from every side: 4 - 2 = 2, area 4.
    EXPECT_NEAR(std::fabs(holes[0].SignedArea2()) / 2, 4.0, 1e-6); // the hole shrinks
    // An empty region and a negative distance are both refused.
    EXPECT_FALSE(KvCGAL::Polygon_Offset1(CKvCGALPolygonWithHoles(), 1.0, out));
    EXPECT_FALSE(KvCGAL::Polygon_Offset1(region, -1.0, out));
}

TEST(Measure, TriangleCutFillCases) {
    const P3 p[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    struct Case {
        // Signed heights at the three corners, separate from the z of p; volumes on both sides are
        // expected as positive amounts.
        double h[3];
        double areaBelow, areaAbove, volumeBelow, volumeAbove;
    } cases[] = {
        {{1, 2, 3}, 0, 50, 0, 100},
        {{1, -1, -1}, 37.5, 12.5, 50.0 / 3 + 12.5 / 3, 12.5 / 3},
        {{0, 2, -2}, 25, 25, 50.0 / 3, 50.0 / 3},
        {{0, 0, 0}, 0, 0, 0, 0},
        {{0, 0, -3}, 50, 0, 50, 0},
        {{0, 1, 1}, 0, 50, 0, 100.0 / 3},
    };
    for (const Case& c : cases) {
        // For 1, -1, -1 the zero line halves both edges at the first corner, cutting off 50 / 4 =
        // 12.5 above with volume 12.5 * 1 / 3. An all-zero triangle counts on neither side.
        CutFill r = TriangleCutFill(p, c.h);
        SCOPED_TRACE(testing::Message() << c.h[0] << "," << c.h[1] << "," << c.h[2]);
        EXPECT_NEAR(r.areaBelow, c.areaBelow, 1e-9);
        EXPECT_NEAR(r.areaAbove, c.areaAbove, 1e-9);
        EXPECT_NEAR(r.volumeBelow, c.volumeBelow, 1e-9);
        EXPECT_NEAR(r.volumeAbove, c.volumeAbove, 1e-9);
    }
    // the named figures of the mixed case
    CutFill m = TriangleCutFill(p, cases[1].h);
    EXPECT_NEAR(m.volumeAbove, 4.1667, 1e-4);
    EXPECT_NEAR(m.volumeBelow, 20.8333, 1e-4);
    // However the triangle is cut, above minus below equals the full area times the mean height:
    // 50 * (-1) / 3 = -16.6667.
    EXPECT_NEAR(m.volumeAbove - m.volumeBelow, 50.0 * (1 - 1 - 1) / 3, 1e-9);
}

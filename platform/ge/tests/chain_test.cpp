// Polylines and composite curves: the road model's chains of lines and arcs.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/plane.h"
#include "ge/polyline2d.h"
#include "ge/polyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult near(const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-9) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// The chain tables run at the origin and moved to survey coordinates.
const AcGeVector2d kShifts[] = {{0, 0}, {500000.37, 3000000.81}};

// Works on a copy, so a table's chain stays at the origin and can be moved afresh for the next
// shift.
AcGeCompositeCurve2d movedBy(const AcGeCompositeCurve2d& chain, const AcGeVector2d& by) {
    AcGeCompositeCurve2d out(chain);
    out.transformBy(AcGeMatrix2d::translation(by));
    return out;
}

AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list) {
    AcGePoint2dArray a;
    for (const auto& p : list)
        a.append(p);
    return a;
}

TEST(GePolyline2d, LengthsParamsAndClosestPoints) {
    const AcGePolyline2d pl(points({{0, 0}, {3, 4}, {3, 10}}));
    // Each segment spans one unit of parameter whatever its length: here 5 for 0 to 1 and 6 for 1
    // to 2. Half of each gives the 2.5 + 3 below, and swapping the two parameters gives the same
    // positive length.
    EXPECT_NEAR(pl.length(), 11, 1e-12);
    EXPECT_NEAR(pl.length(0.5, 1.5), 2.5 + 3, 1e-12);
    EXPECT_NEAR(pl.length(1.5, 0.5), 5.5, 1e-12);
    struct Case {
        double datum, len;
        bool forward;
        double param;
    } cases[] = {
        {0, 5, true, 1},  {0, 8, true, 1.5},    {0, 0, true, 0},      {0, 50, true, 2},    {2, 3, false, 1.5},
        {2, 6, false, 1}, {2, 8.5, false, 0.5}, {1.5, 100, false, 0}, {0.5, 2.5, true, 1},
    };
    // The walk crosses vertices and stops at the chain's ends. From 0, a length of 8 uses up the
    // first 5 and then 3 of 6, giving 1.5; backwards from 2, 8.5 uses up 6 and then 2.5 of 5,
    // giving 0.5. Lengths of 50 and 100 overrun and give the end parameters 2 and 0.
    for (const auto& c : cases)
        EXPECT_NEAR(pl.paramAtLength(c.datum, c.len, c.forward), c.param, 1e-12)
            << c.datum << " " << c.len << " " << c.forward;
    EXPECT_TRUE(near(pl.evalPoint(1.5), {3, 7}));
    EXPECT_TRUE(near(pl.closestPointTo({5, 7}), {3, 7}));
    EXPECT_NEAR(pl.paramOf({5, 7}), 1.5, 1e-12);
    EXPECT_TRUE(near(pl.closestPointTo({-1, -1}), {0, 0}));
    EXPECT_TRUE(pl.isOn({1.5, 2}));
    EXPECT_FALSE(pl.isOn({1.5, 2.01}));
    double param = -1;
    EXPECT_TRUE(pl.isOn({3, 9}, param));
    EXPECT_NEAR(param, 1 + 5.0 / 6, 1e-12);
    AcGeVector2dArray d;
    pl.evalPoint(1.5, 1, d);
    // The derivative is taken per unit of parameter, so it is the whole segment vector (3, 10) −
    // (3, 4), not a unit tangent.
    EXPECT_TRUE(d[0].isEqualTo({0, 6}));
    EXPECT_TRUE(pl.isKindOf(AcGe::kSplineEnt2d) && pl.isKindOf(AcGe::kCurve2d));
}

TEST(GePolyline2d, SplitReverseAreaOffset) {
    const AcGePolyline2d pl(points({{0, 0}, {3, 4}, {3, 10}}));
    AcGeCurve2d *a = nullptr, *b = nullptr;
    // Parameter 1.5 is the point (3, 7). It is added as the last point of the first half, hence
    // three fit points, and as the first of the second. Both halves are new curves that the caller
    // deletes.
    pl.getSplitCurves(1.5, a, b);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(), 8, 1e-12);
    EXPECT_NEAR(b->length(), 3, 1e-12);
    EXPECT_EQ(static_cast<AcGePolyline2d*>(a)->numFitPoints(), 3);
    EXPECT_TRUE(near(static_cast<AcGePolyline2d*>(b)->startPoint(), {3, 7}));
    delete a;
    delete b;
    pl.getSplitCurves(1.0, a, b); // at a vertex: no repeated point
    EXPECT_EQ(static_cast<AcGePolyline2d*>(a)->numFitPoints(), 2);
    EXPECT_EQ(static_cast<AcGePolyline2d*>(b)->numFitPoints(), 2);
    delete a;
    delete b;

    AcGePolyline2d r = pl;
    r.reverseParam();
    EXPECT_TRUE(near(r.startPoint(), {3, 10}));

    const AcGePolyline2d square(points({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    double area = 0;
    // The closing side comes from the repeated first point, so five points make four segments and
    // the whole outline is the range 0 to 4.
    ASSERT_TRUE(square.area(0, 4, area));
    EXPECT_NEAR(area, 4, 1e-12);
    EXPECT_TRUE(square.isClosed());

    AcGeCurve2dPtrArray out;
    square.getTrimmedOffset(1, out); // counter-clockwise square: right is outside
    ASSERT_EQ(out.length(), 1);
    auto* grown = static_cast<AcGePolyline2d*>(out[0]);
    // The corners are carried on to sharp points rather than rounded, and the first point is
    // repeated to keep the outline closed: four corners and five fit points.
    ASSERT_EQ(grown->numFitPoints(), 5);
    EXPECT_TRUE(near(grown->fitPointAt(0), {-1, -1}));
    EXPECT_TRUE(near(grown->fitPointAt(2), {3, 3}));
    EXPECT_TRUE(near(grown->fitPointAt(4), {-1, -1}));
    delete out[0];
}

TEST(GePolyline2d, MeetsALinearEntityOncePerCrossing) {
    // A ground line at survey coordinates with a vertical step at x0 + 5.
    const double x0 = 500000.0, y0 = 3000000.0;
    AcGePoint2dArray ground;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 2.0}, {10.0, 2.0}, {20.0, -3.0}})
        ground.append(AcGePoint2d(x0 + x, y0 + y));
    const AcGePolyline2d chain(ground);
    const auto vertical = [&](double x) { return AcGeLine2d(AcGePoint2d(x0 + x, y0), AcGeVector2d(0, 1)); };
    // When the line runs along a segment, the rows expect the vertices it shares with its
    // neighbours: both ends of the step, but only (x0 + 5, y0) for the first segment, whose other
    // end has no neighbour. That row's second point is where the last slope, falling 0.5 per unit
    // from y0 + 2 at x0 + 10, comes back to y0.
    const struct {
        const char* name;
        AcGeLine2d line;
        std::vector<AcGePoint2d> points;
    } rows[] = {
        {"inside a segment", vertical(15), {AcGePoint2d(x0 + 15, y0 - 0.5)}},
        {"at a vertex two segments share", vertical(10), {AcGePoint2d(x0 + 10, y0 + 2)}},
        {"along the step", vertical(5), {AcGePoint2d(x0 + 5, y0), AcGePoint2d(x0 + 5, y0 + 2)}},
        {"at the first point", vertical(0), {AcGePoint2d(x0, y0)}},
        {"beyond the chain", vertical(20.5), {}},
        {"along the first segment", AcGeLine2d(AcGePoint2d(x0, y0), AcGeVector2d(1, 0)),
         {AcGePoint2d(x0 + 5, y0), AcGePoint2d(x0 + 14, y0)}},
    };
    for (const auto& row : rows) {
        AcGePoint2dArray points;
        points.append(AcGePoint2d(1, 1)); // appended to
        // The return value counts only the points added by this call, while the array keeps what
        // it held before, so its length is one more.
        EXPECT_EQ(chain.intersectWith(row.line, points), static_cast<int>(row.points.size())) << row.name;
        ASSERT_EQ(points.length(), static_cast<int>(row.points.size()) + 1) << row.name;
        // The tolerance is 1e-8 because one rounding step at a northing of 3,000,000 is already
        // about 4.7e-10.
        for (std::size_t i = 0; i < row.points.size(); ++i)
            EXPECT_TRUE(near(points[static_cast<int>(i) + 1], row.points[i], 1e-8)) << row.name << " " << i;
    }
    // A bounded segment meets only within its own bounds.
    AcGePoint2dArray points;
    // The ground at x0 + 15 is at y0 − 0.5. The segment going up from y0 misses it, although its
    // carrier line would meet it; the one going down crosses it.
    EXPECT_EQ(chain.intersectWith(AcGeLineSeg2d(AcGePoint2d(x0 + 15, y0), AcGePoint2d(x0 + 15, y0 + 5)), points), 0);
    EXPECT_EQ(chain.intersectWith(AcGeLineSeg2d(AcGePoint2d(x0 + 15, y0), AcGePoint2d(x0 + 15, y0 - 5)), points), 1);
}

TEST(GePolyline3d, FollowsItsPoints) {
    AcGePoint3dArray pts;
    pts.append({0, 0, 0});
    pts.append({0, 0, 2});
    pts.append({3, 4, 2});
    const AcGePolyline3d pl(pts);
    EXPECT_NEAR(pl.length(), 7, 1e-12);
    // The vertical leg uses up 2 of the 4.5, and the remaining 2.5 is half of the second leg's 5.
    EXPECT_NEAR(pl.paramAtLength(0, 4.5), 1.5, 1e-12);
    // The second leg runs along (0.6, 0.8, 0) at z = 2, and the query projects 0.8 along it, which
    // gives (0.48, 0.64, 2).
    EXPECT_TRUE(near(pl.closestPointTo({0, 1, 5}), {0.48, 0.64, 2}));
    AcGePlane plane;
    EXPECT_TRUE(pl.isPlanar(plane));
}

// The chain of the tests below: a 10 m tangent along +X, a counter-clockwise
// quarter arc of radius 5 about (10, 5), a 10 m tangent along +Y.
AcGeCompositeCurve2d roadChain() {
    // Each piece starts where the one before it ends. The composite's parameter lays the pieces'
    // own ranges end to end: 0 to 1 on the first segment, 1 to 1 + π/2 on the arc, which is
    // measured in radians, and on to 2 + π/2. The tests below rely on these joints.
    AcGeCompositeCurve2d c;
    c.append(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
    c.append(AcGeCircArc2d(AcGePoint2d(10, 5), 5, -kPi / 2, 0));
    c.append(AcGeLineSeg2d(AcGePoint2d(15, 5), AcGePoint2d(15, 15)));
    return c;
}

TEST(GeCompositeCurve2d, PointsAtDistanceAndDistancesAtPoints) {
    for (const AcGeVector2d& o : kShifts) {
        SCOPED_TRACE(o.x);
        const AcGeCompositeCurve2d chain = movedBy(roadChain(), o);
        const double arcLen = 5 * kPi / 2, total = 20 + arcLen;
        AcGeInterval iv;
        chain.getInterval(iv);
        EXPECT_NEAR(iv.upperBound(), 2 + kPi / 2, 1e-12);
        EXPECT_NEAR(chain.length(), total, 1e-12);
        const double r2 = std::sqrt(0.5);
        struct Case {
            double distance;
            AcGePoint2d point;
            double param;
        } cases[] = {
            {0, {0, 0}, 0},
            {5, {5, 0}, 0.5},
            {10, {10, 0}, 1},
            {10 + arcLen / 2, {10 + 5 * r2, 5 - 5 * r2}, 1 + kPi / 4},
            {10 + arcLen, {15, 5}, 1 + kPi / 2},
            {13 + arcLen, {15, 8}, 1.3 + kPi / 2},
            {total, {15, 15}, 2 + kPi / 2},
        };
        // Each row is checked in three ways: distance to parameter to point, point back to
        // distance, and the remaining distance walked backwards from the end. All three must agree
        // at the origin and at survey coordinates. The fourth row is the middle of the arc, at
        // −π/4 about (10, 5).
        for (const auto& c : cases) {
            const double p = chain.paramAtLength(0, c.distance);
            EXPECT_NEAR(p, c.param, 1e-9) << c.distance;
            EXPECT_TRUE(near(chain.evalPoint(p), c.point + o)) << c.distance;
            EXPECT_NEAR(chain.length(0, chain.paramOf(c.point + o)), c.distance, 1e-9) << c.distance;
            // Backwards from the end.
            EXPECT_NEAR(chain.paramAtLength(iv.upperBound(), total - c.distance, false), c.param, 1e-9)
                << c.distance;
        }
        EXPECT_NEAR(chain.paramAtLength(0, total + 5), iv.upperBound(), 1e-12); // clamped
        // From a datum inside the arc.
        EXPECT_NEAR(chain.paramAtLength(1 + kPi / 4, arcLen / 2 + 3), 1.3 + kPi / 2, 1e-9);
    }
}

TEST(GeCompositeCurve2d, ClosestPointsAndTangents) {
    const AcGeCompositeCurve2d chain = roadChain();
    const double r2 = std::sqrt(0.5);
    struct Case {
        AcGePoint2d query, closest;
    } cases[] = {
        {{5, 3}, {5, 0}},     {{12, 3}, {10 + 5 * r2, 5 - 5 * r2}},
        {{20, 5}, {15, 5}},   {{-3, -4}, {0, 0}},
        {{16, 20}, {15, 15}}, {{10, 5}, {10, 0}}, // the arc's centre: its start (first found)
    };
    for (const AcGeVector2d& o : kShifts) {
        // Query and expected point are shifted together with the chain, so one table serves both
        // positions.
        const AcGeCompositeCurve2d moved = movedBy(chain, o);
        for (const auto& c : cases) {
            // The arc's centre ties with all of the arc: which point wins
            // depends on rounding away from the origin.
            if (o.x != 0 && c.query.isEqualTo({10, 5})) continue;
            EXPECT_TRUE(near(moved.closestPointTo(c.query + o), c.closest + o))
                << c.query.x << "," << c.query.y << " at " << o.x;
        }
    }
    AcGeVector2dArray d;
    chain.evalPoint(1 + kPi / 4, 1, d);
    // The derivative on the arc is taken by angle and is not of unit length, so only its direction
    // is compared. A quarter arc that turns from +X to +Y points along (1, 1) halfway.
    EXPECT_TRUE(d[0].normal().isEqualTo({r2, r2}, AcGeTol(1e-9, 1e-9)));
    AcGeCurve2dPtrArray list;
    chain.getCurveList(list);
    ASSERT_EQ(list.length(), 3);
    EXPECT_EQ(list[1]->type(), AcGe::kCircArc2d);
    int seg = -1;
    // The arc keeps its own range, which starts at −π/2. A global 1 + π/4 is π/4 into it, hence
    // −π/4 on piece 1.
    EXPECT_NEAR(chain.globalToLocalParam(1 + kPi / 4, seg), -kPi / 4, 1e-12);
    EXPECT_EQ(seg, 1);
    // The way back adds the ranges of the pieces before it: 1 for the segment and π/2 for the arc,
    // then 0.5 on piece 2.
    EXPECT_NEAR(chain.localToGlobalParam(0.5, 2), 1.5 + kPi / 2, 1e-12);
}

TEST(GeCompositeCurve2d, SplitsInCurveOrder) {
    const AcGeCompositeCurve2d chain = roadChain();
    const double arcLen = 5 * kPi / 2;
    struct Case {
        double param;
        double firstLength;
        int firstPieces, secondPieces;
    } cases[] = {
        {0.5, 5, 1, 3},
        {1, 10, 1, 2},
        {1 + kPi / 4, 10 + arcLen / 2, 2, 2},
        {1.5 + kPi / 2, 15 + arcLen, 3, 1},
    };
    // A split inside a piece puts a part of it in both halves, so the piece counts add up to 4; a
    // split at the joint 1 leaves them at 3, with no piece of zero length. The two lengths must
    // add up to the whole in either case.
    for (const auto& c : cases) {
        AcGeCurve2d *a = nullptr, *b = nullptr;
        chain.getSplitCurves(c.param, a, b);
        ASSERT_TRUE(a && b) << c.param;
        EXPECT_NEAR(a->length(), c.firstLength, 1e-9) << c.param;
        EXPECT_NEAR(a->length() + b->length(), chain.length(), 1e-9) << c.param;
        // The halves are composites even when they hold a single piece, which is what these casts
        // depend on.
        EXPECT_TRUE(near(static_cast<AcGeCompositeCurve2d*>(a)->evalPoint(0), {0, 0}));
        AcGePoint2d end;
        ASSERT_TRUE(b->hasEndPoint(end));
        EXPECT_TRUE(near(end, {15, 15}));
        EXPECT_EQ(static_cast<AcGeCompositeCurve2d*>(a)->numCurves(), c.firstPieces) << c.param;
        EXPECT_EQ(static_cast<AcGeCompositeCurve2d*>(b)->numCurves(), c.secondPieces) << c.param;
        delete a;
        delete b;
    }
    AcGeCurve2d *a = nullptr, *b = nullptr;
    chain.getSplitCurves(0, a, b);
    // Nothing lies before the start parameter, so the first half is null and the second is the
    // whole chain. A caller has to expect a null half when splitting at an end.
    EXPECT_EQ(a, nullptr);
    ASSERT_NE(b, nullptr);
    delete b;
}

TEST(GeCompositeCurve2d, OffsetsTable) {
    // Where the kink's second offset, from (−2, 1 − 4)/√5 along (2, −1)/√5,
    // leaves the circle of 2 about the start (0, 0).
    const double kKinkCut = 1 / std::sqrt(5.0) + std::sqrt(8 / std::sqrt(5.0) - 0.8);
    // One row is one offset: a positive distance goes to the right of the chain's direction, so
    // the first tangent along +X moves to y = −1 for 1. A length of 0 means that no curve is
    // expected, and start and end are then not read.
    struct Case {
        const char* name;
        AcGeCompositeCurve2d chain;
        double distance;
        AcGe::OffsetCrvExtType ext;
        double length;
        AcGePoint2d start, end;
    };
    // A right-angled corner with legs of 10, turning left. Outside at 1 the legs keep their 10 and
    // gain a quarter circle of radius 1 (π/2), a chamfer of √2, or 1 each when extended (22).
    // Inside they lose 1 each (18).
    AcGeCompositeCurve2d corner;
    corner.append(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
    corner.append(AcGeLineSeg2d(AcGePoint2d(10, 0), AcGePoint2d(10, 10)));
    // A quarter turn of radius 5 between long tangents, and a half turn.
    AcGeCompositeCurve2d turn;
    // Offset by 8 to the left, the tangents lie on y = 8 and x = 97. They meet at (97, 8), so each
    // keeps 97 of its length: 194 in all.
    turn.append(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(100, 0)));
    turn.append(AcGeCircArc2d(AcGePoint2d(100, 5), 5, -kPi / 2, 0));
    turn.append(AcGeLineSeg2d(AcGePoint2d(105, 5), AcGePoint2d(105, 105)));
    AcGeCompositeCurve2d hairpin;
    hairpin.append(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
    hairpin.append(AcGeCircArc2d(AcGePoint2d(10, 5), 5, -kPi / 2, kPi / 2));
    hairpin.append(AcGeLineSeg2d(AcGePoint2d(10, 10), AcGePoint2d(0, 10)));
    // A 1 m segment, then a sharp turn to the right.
    AcGeCompositeCurve2d kink;
    // kKinkCut is the larger root t of |P + t·d| = 2, where P is the start of the second segment's
    // offset and d its direction. With P·d = −1/√5 and |P|² = 5 − 8/√5 it comes to about 2.11. The
    // offset is as long as its segment, √125, so about 9.07 of it remains.
    kink.append(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(0, 1)));
    kink.append(AcGeLineSeg2d(AcGePoint2d(0, 1), AcGePoint2d(10, -4)));
    // A 10 × 6 outline, counter-clockwise, its corners rounded to radius 1.
    AcGeCompositeCurve2d rounded;
    // Inside at 2 the 10 × 6 outline shrinks to 6 × 2, a length of 16. Its first segment's offset
    // begins at x = 1 and is trimmed to the new corner, so the result starts and ends at (2, 2).
    rounded.append(AcGeLineSeg2d(AcGePoint2d(1, 0), AcGePoint2d(9, 0)));
    rounded.append(AcGeCircArc2d(AcGePoint2d(9, 1), 1, -kPi / 2, 0));
    rounded.append(AcGeLineSeg2d(AcGePoint2d(10, 1), AcGePoint2d(10, 5)));
    rounded.append(AcGeCircArc2d(AcGePoint2d(9, 5), 1, 0, kPi / 2));
    rounded.append(AcGeLineSeg2d(AcGePoint2d(9, 6), AcGePoint2d(1, 6)));
    rounded.append(AcGeCircArc2d(AcGePoint2d(1, 5), 1, kPi / 2, kPi));
    rounded.append(AcGeLineSeg2d(AcGePoint2d(0, 5), AcGePoint2d(0, 1)));
    rounded.append(AcGeCircArc2d(AcGePoint2d(1, 1), 1, kPi, 3 * kPi / 2));
    const Case cases[] = {
        {"smooth chain, outside", roadChain(), 1, AcGe::kFillet, 20 + 3 * kPi, {0, -1}, {16, 15}},
        {"smooth chain, inside", roadChain(), -1, AcGe::kFillet, 20 + 2 * kPi, {0, 1}, {14, 15}},
        {"corner, fillet outside", corner, 1, AcGe::kFillet, 20 + kPi / 2, {0, -1}, {11, 10}},
        {"corner, extended outside", corner, 1, AcGe::kExtend, 22, {0, -1}, {11, 10}},
        {"corner, chamfered outside", corner, 1, AcGe::kChamfer, 20 + std::sqrt(2.0), {0, -1}, {11, 10}},
        {"corner, trimmed inside", corner, -1, AcGe::kFillet, 18, {0, 1}, {9, 10}},
        // Offsets beyond an arc's radius: the arc vanishes and its
        // neighbours meet; where they cannot, about the arc's centre.
        {"an arc vanished inside, its tangents trimmed", turn, -8, AcGe::kFillet, 194, {0, 8}, {97, 105}},
        // A half turn of radius 5, 6 inside: every point of the offset lies
        // within 4 of the other leg, so there is none (it was once joined
        // about the vanished arc's centre, 4 m from both legs).
        {"a half turn vanished, filleted", hairpin, -6, AcGe::kFillet, 0, {}, {}},
        {"a half turn vanished, chamfered", hairpin, -6, AcGe::kChamfer, 0, {}, {}},
        {"a closed outline's rounded corners vanished", rounded, -2, AcGe::kFillet, 16, {2, 2}, {2, 2}},
        // The short segment's offset lies within 2 of the turn; the next
        // one's begins where it leaves the circle of 2 about the start.
        {"a short segment inside a kink vanishes",
         kink,
         2,
         AcGe::kFillet,
         std::sqrt(125.0) - kKinkCut,
         {-2 / std::sqrt(5.0) + 2 * kKinkCut / std::sqrt(5.0), 1 - 4 / std::sqrt(5.0) - kKinkCut / std::sqrt(5.0)},
         {10 - 2 / std::sqrt(5.0), -4 - 4 / std::sqrt(5.0)}},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            AcGeCurve2dPtrArray out;
            movedBy(c.chain, o).getTrimmedOffset(c.distance, out, c.ext);
            // This has to stop the test on a wrong count, because the lines below read out[0]. An
            // empty result is the right answer for the rows of length 0.
            ASSERT_EQ(out.length(), c.length == 0 ? 0 : 1) << c.name << " at " << o.x;
            if (c.length == 0) continue;
            EXPECT_NEAR(out[0]->length(), c.length, 1e-9) << c.name << " at " << o.x;
            AcGePoint2d s, e;
            ASSERT_TRUE(out[0]->hasStartPoint(s) && out[0]->hasEndPoint(e));
            EXPECT_TRUE(near(s, c.start + o)) << c.name << " at " << o.x;
            EXPECT_TRUE(near(e, c.end + o)) << c.name << " at " << o.x;
            // The offset curves are new and belong to the caller.
            delete out[0];
        }
}

TEST(GeCompositeCurve2d, AreaReverseAndCopy) {
    // A closed D shape: diameter from (−1, 0) to (1, 0), then the upper half circle back.
    AcGeCompositeCurve2d d;
    d.append(AcGeLineSeg2d(AcGePoint2d(-1, 0), AcGePoint2d(1, 0)));
    d.append(AcGeCircArc2d(AcGePoint2d(0, 0), 1, 0, kPi));
    EXPECT_TRUE(d.isClosed());
    double area = 0;
    AcGeInterval iv;
    d.getInterval(iv);
    ASSERT_TRUE(d.area(iv.lowerBound(), iv.upperBound(), area));
    // The sign of the area gives the direction: counter-clockwise is positive, and half a unit
    // disc is π/2. Reversed, the same outline gives −π/2.
    EXPECT_NEAR(area, kPi / 2, 1e-9);
    AcGeCompositeCurve2d r = d;
    r.reverseParam();
    r.getInterval(iv);
    ASSERT_TRUE(r.area(iv.lowerBound(), iv.upperBound(), area));
    EXPECT_NEAR(area, -kPi / 2, 1e-9);
    // The outline is closed at (−1, 0), so it starts there whichever way it runs; the sign of the
    // area is what shows the reversal.
    EXPECT_TRUE(near(r.evalPoint(0), {-1, 0}));
    EXPECT_TRUE(r.isOn({0, 1}));
    const AcGeBoundBlock2d box = d.boundBlock();
    // The box has to reach the top of the arc at (0, 1), which is not an end point of either
    // piece.
    EXPECT_TRUE(near(box.minPoint(), {-1, 0}) && near(box.maxPoint(), {1, 1}));
    AcGeCompositeCurve2d assigned;
    assigned = d;
    EXPECT_TRUE(assigned.isEqualTo(d));
}

TEST(GeCompositeCurve3d, ChainInSpace) {
    AcGeCompositeCurve3d c;
    c.append(AcGeLineSeg3d(AcGePoint3d(0, 0, 1), AcGePoint3d(10, 0, 1)));
    c.append(
        AcGeCircArc3d(AcGePoint3d(10, 5, 1), AcGeVector3d::kZAxis, AcGeVector3d(0, -1, 0), 5, 0, kPi / 2));
    EXPECT_NEAR(c.length(), 10 + 5 * kPi / 2, 1e-9);
    // The arc's angles count from its reference vector (0, −1, 0), so its own range starts at 0
    // and its end, 1 + π/2 on the composite, is at (15, 5).
    EXPECT_TRUE(near(c.evalPoint(1 + kPi / 2), {15, 5, 1}));
    // The distance is measured as seen along the given direction, so the query's z of 50 plays no
    // part; the point returned lies on the curve itself, at z = 1.
    EXPECT_TRUE(near(c.projClosestPointTo({5, -2, 50}, AcGeVector3d::kZAxis), {5, 0, 1}));
    EXPECT_TRUE(near(c.projClosestPointTo({16, 5, -50}, AcGeVector3d::kZAxis), {15, 5, 1}));
    AcGeCurve3dPtrArray out;
    c.getTrimmedOffset(1, AcGeVector3d::kZAxis, out);
    ASSERT_EQ(out.length(), 1);
    // The offset goes to the right as seen against the normal: the segment keeps its 10 and the
    // arc grows from radius 5 to 6.
    EXPECT_NEAR(out[0]->length(), 10 + 6 * kPi / 2, 1e-9);
    delete out[0];
}

} // namespace

namespace {

TEST(GeCompositeCurve2d, PiecesMayBeDeletedBeforeTheComposite) {
    // Callers that delete the handed-out pieces and then the composite, and
    // callers that leave them, must both be safe (no double delete, no leak).
    auto* chain = new AcGeCompositeCurve2d(roadChain());
    AcGeCurve2dPtrArray pieces;
    chain->getCurveList(pieces);
    ASSERT_EQ(pieces.length(), 3);
    delete pieces[1];
    // A deleted piece takes itself out of its composite, so the count drops at once and the
    // composite does not free it again.
    EXPECT_EQ(chain->numCurves(), 2);
    for (int i : {0, 2})
        delete pieces[i];
    EXPECT_EQ(chain->numCurves(), 0);
    delete chain;

    AcGeCompositeCurve2d kept = roadChain();
    // The array still holds pointers to the deleted pieces; it is emptied so that pieces[0] below
    // is the first piece of the new chain.
    pieces.removeAll();
    kept.getCurveList(pieces);
    AcGeCurve2d* copy = pieces[0]->copy(); // a copy belongs to nobody
    delete copy;
    // Deleting a copy must not touch the composite that its source belongs to. The three pieces
    // left here go with the composite at the end of the scope.
    EXPECT_EQ(kept.numCurves(), 3);
}

} // namespace

namespace {

TEST(GePolyline3d, ProjectedClosestPointOnALongChain) {
    // A 1000-vertex zigzag climbing in z: the plan closest point must be found
    // on the right segment, not on a sample of the whole chain.
    AcGePoint3dArray pts;
    // Vertex i lies at x = i, with y going between 0 and 0.5 and z rising 0.1 per step, so
    // neighbouring segments differ in direction and a wrong one gives a wrong point.
    for (int i = 0; i <= 1000; ++i)
        pts.append({i * 1.0, (i % 2) * 0.5, i * 0.1});
    const AcGePolyline3d pl(pts);
    // The query lies in plan a quarter of the way along the segment from vertex 700, where z is 70
    // + 0.25 · 0.1 = 70.025.
    const AcGePoint3d got = pl.projClosestPointTo({700.25, 0.125, -99}, AcGeVector3d::kZAxis);
    EXPECT_TRUE(near(got, {700.25, 0.125, 70.025}, 1e-9));
    AcGeCompositeCurve3d comp;
    // The first 200 segments as separate pieces put the same question to a composite: a quarter
    // along piece 150, z is 15.025.
    for (int i = 0; i < 200; ++i)
        comp.append(AcGeLineSeg3d(pts[i], pts[i + 1]));
    EXPECT_TRUE(
        near(comp.projClosestPointTo({150.25, 0.125, 500}, AcGeVector3d::kZAxis), {150.25, 0.125, 15.025}));
}

} // namespace

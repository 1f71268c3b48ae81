/*
 * Checks plane and space curves (lines, rays, segments and circular arcs) against results worked
 * out by hand. The larger cases are tables: each row is copied, shifted by an offset and queried,
 * and the expected point is shifted by the same offset, so one row tests both small and large
 * coordinates. Points are compared by distance through a pair of overloads that print both points
 * on failure. Curves that a query hands back through pointers or arrays belong to the test, which
 * deletes them after its checks.
 */
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Passed where a query takes its own tolerance, for points and for vectors. At y = 3000000
// neighbouring doubles are about 4.7e-10 apart, so 1e-9 leaves room for roughly two rounding steps
// and no more.
const AcGeTol kTight(1e-9, 1e-9);
// Every table runs at the origin and moved to survey coordinates.
const AcGeVector2d kShifts[] = {{0, 0}, {500000, 3000000}};

// Works on a copy, so the table row stays unshifted for the next offset. The cast is unchecked:
// copy() must yield a T or something derived from it. The result owns the copy and deletes it
// through T, which for a base such as AcGeLinearEnt2d relies on a virtual destructor.
template <class T> std::unique_ptr<T> moved(const T& e, const AcGeVector2d& by) {
    std::unique_ptr<T> c(static_cast<T*>(e.copy()));
    c->transformBy(AcGeMatrix2d::translation(by));
    return c;
}

::testing::AssertionResult near(const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-9) {
    // The limit is inclusive and absolute, not scaled by the size of the coordinates. A NaN
    // distance fails the comparison and so reports a failure. The first argument's type picks the
    // 2d or 3d overload, which lets callers write the expected point as a bare braced list.
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// ------------------------------------------------------------ lines

TEST(GeLine2d, IntersectionTable) {
    // Shared pointers to the base let one table mix segments, rays and unbounded lines. The point
    // is read only when a hit is expected, so the other rows leave it empty.
    struct Case {
        const char* name;
        std::shared_ptr<AcGeLinearEnt2d> a, b;
        bool hit;
        AcGePoint2d at;
    } cases[] = {
        {"crossing segments",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(2, 2)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 2), AcGePoint2d(2, 0)),
         true,
         {1, 1}},
        {"segments short of each other",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(2, -1), AcGePoint2d(2, 1)),
         false,
         {}},
        {"lines extend to cross",
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
         std::make_shared<AcGeLine2d>(AcGePoint2d(2, -1), AcGePoint2d(2, 1)),
         true,
         {2, 0}},
        {"touching at an end",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(1, 0), AcGePoint2d(1, 5)),
         true,
         {1, 0}},
        {"end within tolerance",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1 - 1e-11, 0)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(1, -1), AcGePoint2d(1, 5)),
         true,
         {1, 0}},
        {"end beyond tolerance",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1 - 1e-8, 0)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(1, -1), AcGePoint2d(1, 5)),
         false,
         {}},
        {"parallel",
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 1)),
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 1), AcGeVector2d(2, 2)),
         false,
         {}},
        {"collinear overlapping",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(2, 0)),
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(1, 0), AcGePoint2d(3, 0)),
         false,
         {}},
        {"ray behind its start",
         std::make_shared<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 0)),
         std::make_shared<AcGeLine2d>(AcGePoint2d(-1, -1), AcGeVector2d(0, 1)),
         false,
         {}},
        {"ray ahead",
         std::make_shared<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 0)),
         std::make_shared<AcGeLine2d>(AcGePoint2d(3, -1), AcGeVector2d(0, 1)),
         true,
         {3, 0}},
        {"degenerate segment",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(1, 1), AcGePoint2d(1, 1)),
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 1)),
         false,
         {}},
    };
    // The two end-tolerance rows bracket the default tolerance between 1e-11 and 1e-8. Near x =
    // 500000 doubles are about 5.8e-11 apart, so the 1e-8 gap is still representable after the
    // shift, while a 1e-11 gap is smaller than one step.
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            const auto a = moved<AcGeLinearEnt2d>(*c.a, o), b = moved<AcGeLinearEnt2d>(*c.b, o);
            AcGePoint2d p;
            EXPECT_EQ(a->intersectWith(*b, p), c.hit) << c.name << " at " << o.x;
            if (c.hit) {
                EXPECT_TRUE(near(p, c.at + o)) << c.name << " at " << o.x;
            }
            // Swapping the operands must not change the verdict, which matters when the kinds
            // differ, as with a ray against a line: the limits of either side have to be honoured
            // whichever one receives the call.
            AcGePoint2d q;
            EXPECT_EQ(b->intersectWith(*a, q), c.hit) << c.name << " (swapped) at " << o.x;
        }
}

// a covers x from 0 to 2 and b runs backwards from 3 to 1, so they share 1 to 2. The result
// follows the direction of a, the receiver, hence start 1 and end 2. It is a new object that the
// caller deletes, and its type is asserted first because the static_cast would not notice a wrong
// kind.
TEST(GeLine2d, OverlapOfCollinearEntities) {
    AcGeLinearEnt2d* common = nullptr;
    const AcGeLineSeg2d a(AcGePoint2d(0, 0), AcGePoint2d(2, 0)), b(AcGePoint2d(3, 0), AcGePoint2d(1, 0));
    ASSERT_TRUE(a.overlap(b, common));
    ASSERT_EQ(common->type(), AcGe::kLineSeg2d);
    auto* seg = static_cast<AcGeLineSeg2d*>(common);
    EXPECT_TRUE(near(seg->startPoint(), {1, 0}));
    EXPECT_TRUE(near(seg->endPoint(), {2, 0}));
    delete common;
    // Only touching: no overlap.
    EXPECT_FALSE(a.overlap(AcGeLineSeg2d(AcGePoint2d(2, 0), AcGePoint2d(4, 0)), common));
    // The pointer still held the deleted segment's address before the call, so null here shows
    // that a failed overlap writes its output instead of leaving it alone.
    EXPECT_EQ(common, nullptr);
    // A ray along a line gives the ray.
    ASSERT_TRUE(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 0))
                    .overlap(AcGeRay2d(AcGePoint2d(5, 0), AcGeVector2d(-1, 0)), common));
    EXPECT_EQ(common->type(), AcGe::kRay2d);
    // The ray starts at x = 5 and points towards negative x, so -100 lies on it and 5.1 is just
    // behind its start.
    EXPECT_TRUE(common->isOn({-100, 0}));
    EXPECT_FALSE(common->isOn({5.1, 0}));
    delete common;
}

// The segment's direction is (3, 4), giving length 5, and its parameter runs from 0 at the start
// to 1 at the end. Lengths therefore scale by 5: from 0.2 to 0.6 is 0.4 * 5 = 2.
TEST(GeLine2d, SegmentQueries) {
    const AcGeLineSeg2d s(AcGePoint2d(1, 1), AcGePoint2d(4, 5));
    EXPECT_DOUBLE_EQ(s.length(), 5);
    EXPECT_DOUBLE_EQ(s.length(0.2, 0.6), 2);
    EXPECT_TRUE(near(s.midPoint(), {2.5, 3}));
    EXPECT_TRUE(near(s.closestPointTo({0, 0}), {1, 1}));       // before the start
    EXPECT_TRUE(near(s.closestPointTo({10, 10}), {4, 5}));     // past the end
    // From the start to (5, 1) is (4, 0); its dot product with (3, 4) is 12, and 12 / 25 = 0.48 is
    // the parameter of the foot. That gives (1 + 0.48 * 3, 1 + 0.48 * 4) = (2.44, 2.92), at
    // distance 16 / 5 = 3.2.
    EXPECT_TRUE(near(s.closestPointTo({5, 1}), {2.44, 2.92})); // foot inside
    EXPECT_NEAR(s.distanceTo({5, 1}), 3.2, 1e-12);
    EXPECT_NEAR(s.paramOf({2.5, 3}), 0.5, 1e-15);
    EXPECT_NEAR(s.paramAtLength(0.0, 2.5), 0.5, 1e-15);
    // With false the length is walked backwards: 1 - 1 / 5 = 0.8.
    EXPECT_NEAR(s.paramAtLength(1.0, 1.0, false), 0.8, 1e-15);
    EXPECT_NEAR(s.paramAtLength(0.0, 100.0), 1.0, 1e-15); // clamped at the end
    EXPECT_TRUE(s.isOn({2.5, 3}));
    EXPECT_FALSE(s.isOn({2.5, 3.001}));
    EXPECT_FALSE(s.isOn({7, 9})); // on the line, past the end
    EXPECT_TRUE(AcGeLine2d(AcGePoint2d(1, 1), AcGePoint2d(4, 5)).isOn({7, 9}));
    EXPECT_TRUE(s.isKindOf(AcGe::kLinearEnt2d) && s.isKindOf(AcGe::kCurve2d) && s.isKindOf(AcGe::kEntity2d));
    EXPECT_FALSE(s.isKindOf(AcGe::kCircArc2d));
    // A segment shares the linear base with the unbounded line but is not a kind of line, so code
    // that branches on kLine2d does not catch segments.
    EXPECT_FALSE(s.isKindOf(AcGe::kLine2d));
    AcGeLine2d bisector;
    s.getBisector(bisector);
    EXPECT_TRUE(bisector.isOn({2.5, 3}) && bisector.isPerpendicularTo(s));
    AcGeBoundBlock2d box = s.boundBlock();
    EXPECT_TRUE(near(box.minPoint(), {1, 1}) && near(box.maxPoint(), {4, 5}));
}

TEST(GeLine2d, SplitAndReverse) {
    const AcGeLineSeg2d s(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
    AcGeCurve2d *a = nullptr, *b = nullptr;
    // Parameter 0.25 of a segment of length 4 is the point (1, 0), where the first piece ends and
    // the second begins. Both pieces are new objects owned by the caller.
    s.getSplitCurves(0.25, a, b);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(near(static_cast<AcGeLineSeg2d*>(a)->endPoint(), {1, 0}));
    EXPECT_TRUE(near(static_cast<AcGeLineSeg2d*>(b)->startPoint(), {1, 0}));
    delete a;
    delete b;
    // Splitting at either end leaves one piece only, and the empty side is reported as null, not
    // as a zero-length segment. Callers must therefore test each pointer before using it.
    s.getSplitCurves(0.0, a, b);
    EXPECT_EQ(a, nullptr);
    ASSERT_NE(b, nullptr);
    delete b;
    s.getSplitCurves(1.0, a, b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    delete a;
    AcGeLineSeg2d r = s;
    r.reverseParam();
    EXPECT_TRUE(near(r.startPoint(), {4, 0}) && near(r.endPoint(), {0, 0}));
}

TEST(GeLine3d, SkewCrossingAndClosest) {
    const AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    const AcGeLineSeg3d b(AcGePoint3d(1, -1, 1), AcGePoint3d(1, 1, 1)); // passes 1 above
    AcGePoint3d p, q;
    EXPECT_FALSE(a.intersectWith(b, p)); // skew
    // Seen along z the two segments cross at (1, 0), although they are 1 apart in height. p
    // receives the point on a, the receiver, and q the point on b; closestPointTo splits its
    // results the same way, returning the point on the receiver.
    EXPECT_TRUE(a.projIntersectWith(b, AcGeVector3d::kZAxis, p, q));
    EXPECT_TRUE(near(p, {1, 0, 0}) && near(q, {1, 0, 1}));
    EXPECT_TRUE(near(a.closestPointTo(b, q), {1, 0, 0}));
    EXPECT_TRUE(near(q, {1, 0, 1}));
    const AcGeLineSeg3d c(AcGePoint3d(1, -1, 0), AcGePoint3d(1, 1, 0));
    EXPECT_TRUE(a.intersectWith(c, p));
    EXPECT_TRUE(near(p, {1, 0, 0}));
    // Parallel segments: closest points between the ends.
    const AcGeLineSeg3d d(AcGePoint3d(3, 1, 0), AcGePoint3d(5, 1, 0));
    // Parallel carriers have no single closest pair, so the ends decide: a stops at x = 2 and d
    // begins at x = 3, which makes those two ends the nearest points.
    EXPECT_TRUE(near(a.closestPointTo(d, q), {2, 0, 0}));
    EXPECT_TRUE(near(q, {3, 1, 0}));
    AcGePoint3d onPlane;
    EXPECT_TRUE(b.intersectWith(AcGePlane({0, 0, 0}, AcGeVector3d::kYAxis), onPlane));
    EXPECT_TRUE(near(onPlane, {1, 0, 1}));
}

// A positive distance moves the curve to the right of its travel, seen with the given normal
// pointing at the viewer. Travelling along +x, right is -y, hence y = -2. In the 2d case travel is
// along +y, so right is +x and the distance -1 goes to x = -1.
TEST(GeLine3d, OffsetToTheRight) {
    AcGeCurve3dPtrArray out;
    AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)).getTrimmedOffset(2, AcGeVector3d::kZAxis, out);
    ASSERT_EQ(out.length(), 1);
    auto* seg = static_cast<AcGeLineSeg3d*>(out[0]);
    EXPECT_TRUE(near(seg->startPoint(), {0, -2, 0}) && near(seg->endPoint(), {10, -2, 0}));
    delete out[0];
    AcGeCurve2dPtrArray out2;
    AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(0, 10)).getTrimmedOffset(-1, out2);
    ASSERT_EQ(out2.length(), 1);
    EXPECT_TRUE(near(static_cast<AcGeLineSeg2d*>(out2[0])->startPoint(), {-1, 0}));
    delete out2[0];
}

// ------------------------------------------------------------- arcs

TEST(GeCircArc2d, FromThreePoints) {
    // The arc starts at p1, passes through p2 and ends at p3, so the order of the points fixes the
    // sense of travel. In the fourth row, going from (2, 0) through (0, -2) to (0, 2) takes 270
    // degrees clockwise.
    struct Case {
        AcGePoint2d p1, p2, p3;
        AcGePoint2d center;
        double radius;
        bool clockwise;
    } cases[] = {
        {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, false},
        {{-1, 0}, {0, 1}, {1, 0}, {0, 0}, 1, true},
        {{3, 2}, {2, 3}, {1, 2}, {2, 2}, 1, false},
        {{2, 0}, {0, -2}, {0, 2}, {0, 0}, 2, true}, // three quarters, clockwise
        {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1, true},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            SCOPED_TRACE(o.x);
            const AcGeCircArc2d arc(c.p1 + o, c.p2 + o, c.p3 + o);
            EXPECT_TRUE(near(arc.center(), c.center + o));
            EXPECT_NEAR(arc.radius(), c.radius, 1e-9);
            EXPECT_EQ(arc.isClockWise(), c.clockwise);
            EXPECT_TRUE(near(arc.startPoint(), c.p1 + o));
            EXPECT_TRUE(near(arc.endPoint(), c.p3 + o));
            EXPECT_TRUE(arc.isOn(c.p2 + o, kTight));
            // Holds for clockwise arcs too, because their angles grow in the direction of travel;
            // code may take end minus start as the sweep without looking at the sense.
            EXPECT_GE(arc.endAng(), arc.startAng());
        }
    AcGeCircArc2d collinear;
    AcGe::ErrorCondition err;
    // Coincident points give the same error as collinear ones, since neither set determines a
    // circle. A failed set leaves the arc as it was, here the default one with radius 1, which is
    // why the later radius check allows no deviation.
    collinear.set({0, 0}, {1, 1}, {2, 2}, err);
    EXPECT_EQ(err, AcGe::kLinearlyDependentArg1Arg2Arg3);
    collinear.set({0, 0}, {0, 0}, {2, 2}, err);
    EXPECT_EQ(err, AcGe::kLinearlyDependentArg1Arg2Arg3);
    EXPECT_NEAR(collinear.radius(), 1, 0); // unchanged
}

TEST(GeCircArc2d, FromBulge) {
    // The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise travel.
    // So 1 means 180 degrees, tan(π/8) means 90 and tan(3π/8) means 270. The sign decides the
    // side: from (0, 0) to (2, 0) counter-clockwise, the arc dips below the chord.
    struct Case {
        AcGePoint2d s, e;
        double bulge;
        AcGePoint2d center, mid;
        bool clockwise;
    } cases[] = {
        {{0, 0}, {2, 0}, 1, {1, 0}, {1, -1}, false}, // semicircle below the chord
        {{0, 0}, {2, 0}, -1, {1, 0}, {1, 1}, true},  // semicircle above
        {{1, 0}, {0, 1}, std::tan(kPi / 8), {0, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, false},
        {{0, 1}, {1, 0}, -std::tan(kPi / 8), {0, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, true},
        {{1, 0}, {0, -1}, std::tan(3 * kPi / 8), {0, 0}, {-std::sqrt(0.5), std::sqrt(0.5)}, false},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            SCOPED_TRACE(o.x);
            const AcGeCircArc2d arc(c.s + o, c.e + o, c.bulge);
            EXPECT_TRUE(near(arc.center(), c.center + o)) << c.bulge;
            EXPECT_EQ(arc.isClockWise(), c.clockwise);
            EXPECT_TRUE(near(arc.startPoint(), c.s + o));
            EXPECT_TRUE(near(arc.endPoint(), c.e + o));
            // The mean of the two angles is the middle of the arc in either sense of travel.
            // Checking it tells the intended arc from the complementary one, which has the same
            // centre and ends.
            EXPECT_TRUE(near(arc.evalPoint((arc.startAng() + arc.endAng()) / 2), c.mid + o));
            EXPECT_NEAR(arc.bulge(), c.bulge, 1e-9);
        }
    // Height form: a semicircle of radius 1 has height 1.
    const AcGeCircArc2d byHeight(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1.0, false);
    // For chord c and height h the radius is h / 2 + c² / (8h): 0.5 + 4 / 8 = 1.
    EXPECT_NEAR(byHeight.radius(), 1, 1e-12);
    AcGeCircArc2d bad;
    AcGe::ErrorCondition err;
    // A zero bulge describes the straight chord, which has no circle. Equal ends with a nonzero
    // bulge are a different error, so callers can tell the two apart.
    bad.set({0, 0}, {1, 0}, 0.0, true, err);
    EXPECT_EQ(err, AcGe::kLinearlyDependentArg1Arg2Arg3);
    bad.set({1, 0}, {1, 0}, 1.0, true, err);
    EXPECT_EQ(err, AcGe::kEqualArg1Arg2);
}

TEST(GeCircArc2d, ClockwiseAnglesAreMeasuredClockwise) {
    // Start 2π − π/2, end 2π: from (0, 1) clockwise to (1, 0).
    const AcGeCircArc2d arc(AcGePoint2d(0, 0), 1, 3 * kPi / 2, 2 * kPi, AcGeVector2d::kXAxis, true);
    // On a clockwise unit arc the angle a gives (cos a, -sin a), so 3π/2 is (0, 1), not (0, -1).
    EXPECT_TRUE(near(arc.startPoint(), {0, 1}));
    EXPECT_TRUE(near(arc.endPoint(), {1, 0}));
    EXPECT_TRUE(arc.isOn({std::sqrt(0.5), std::sqrt(0.5)}, kTight));
    EXPECT_FALSE(arc.isOn({-std::sqrt(0.5), std::sqrt(0.5)}, kTight));
    AcGeLine2d tangentLine;
    ASSERT_TRUE(arc.tangent({0, 1}, tangentLine));
    EXPECT_TRUE(tangentLine.direction().isEqualTo({1, 0}, kTight)); // along the travel
    EXPECT_FALSE(arc.tangent({0, 1.1}, tangentLine));
    AcGeVector2dArray d;
    // Asks for two derivatives by angle; d[0] is the first and d[1] the second. Differentiating
    // (cos a, -sin a) at 2π gives (0, -1), then (-1, 0).
    arc.evalPoint(arc.endAng(), 2, d);
    EXPECT_TRUE(d[0].isEqualTo({0, -1}, kTight));
    EXPECT_TRUE(d[1].isEqualTo({-1, 0}, kTight)); // towards the centre
}

TEST(GeCircArc2d, LineIntersections) {
    const AcGeCircArc2d upper(AcGePoint2d(0, 0), 2, 0, kPi); // upper half
    // Unused points stay empty. The secant row also fixes the order of the results: the point at
    // -√3 comes first because the line runs towards +x, whereas along the arc's own travel it
    // would come second.
    struct Case {
        const char* name;
        std::shared_ptr<AcGeLinearEnt2d> line;
        int count;
        AcGePoint2d p1, p2;
    } cases[] = {
        {"secant through both sides",
         std::make_shared<AcGeLine2d>(AcGePoint2d(-5, 1), AcGeVector2d(1, 0)),
         2,
         {-std::sqrt(3.0), 1},
         {std::sqrt(3.0), 1}},
        {"tangent at the top",
         std::make_shared<AcGeLine2d>(AcGePoint2d(-5, 2), AcGeVector2d(1, 0)),
         1,
         {0, 2},
         {}},
        {"near-tangent within tolerance",
         std::make_shared<AcGeLine2d>(AcGePoint2d(-5, 2 + 1e-11), AcGeVector2d(1, 0)),
         1,
         {0, 2 + 1e-11},
         {}},
        {"miss above", std::make_shared<AcGeLine2d>(AcGePoint2d(-5, 2.1), AcGeVector2d(1, 0)), 0, {}, {}},
        {"crossing only the missing half",
         std::make_shared<AcGeLine2d>(AcGePoint2d(-5, -1), AcGeVector2d(1, 0)),
         0,
         {},
         {}},
        {"segment reaching one side",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 1), AcGePoint2d(5, 1)),
         1,
         {std::sqrt(3.0), 1},
         {}},
        {"segment inside the circle",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(-1, 1), AcGePoint2d(1, 1)),
         0,
         {},
         {}},
        {"vertical through the centre",
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(0, -3)),
         1,
         {0, 2},
         {}},
        {"through an end point",
         std::make_shared<AcGeRay2d>(AcGePoint2d(2, -1), AcGeVector2d(0, 1)),
         1,
         {2, 0},
         {}},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            SCOPED_TRACE(o.x);
            // Starting at -1 makes a call that never writes the count fail, even in the rows that
            // expect 0.
            int n = -1;
            AcGePoint2d p1, p2;
            // Both shifted copies are temporaries that live until the end of this statement. The
            // results are plain points, so nothing refers to the copies afterwards.
            const bool hit = moved(upper, o)->intersectWith(*moved<AcGeLinearEnt2d>(*c.line, o), n, p1, p2);
            EXPECT_EQ(n, c.count) << c.name;
            EXPECT_EQ(hit, c.count > 0) << c.name;
            if (n >= 1) {
                EXPECT_TRUE(near(p1, c.p1 + o)) << c.name;
            }
            if (n >= 2) {
                EXPECT_TRUE(near(p2, c.p2 + o)) << c.name;
            }
        }
}

TEST(GeCircArc2d, ArcIntersections) {
    const AcGeCircArc2d circle(AcGePoint2d(0, 0), 1);
    // Tangency occurs when the centre distance equals the sum of the radii (3 = 1 + 2) or their
    // difference (1 = 2 - 1). Identical circles share infinitely many points and count as 0. In
    // the range rows the crossings lie at 120 and 240 degrees as seen from (1, 0): the short arc
    // near 90 degrees holds neither, the lower half only the second.
    struct Case {
        const char* name;
        AcGeCircArc2d other;
        int count;
        AcGePoint2d p1;
    } cases[] = {
        {"two crossings", AcGeCircArc2d(AcGePoint2d(1, 0), 1), 2, {0.5, std::sqrt(0.75)}},
        {"external tangent", AcGeCircArc2d(AcGePoint2d(3, 0), 2), 1, {1, 0}},
        {"internal tangent", AcGeCircArc2d(AcGePoint2d(-1, 0), 2), 1, {1, 0}},
        {"inner circle tangent", AcGeCircArc2d(AcGePoint2d(0.5, 0), 0.5), 1, {1, 0}},
        {"apart", AcGeCircArc2d(AcGePoint2d(5, 0), 1), 0, {}},
        {"one inside the other", AcGeCircArc2d(AcGePoint2d(0.1, 0), 0.2), 0, {}},
        {"same circle", AcGeCircArc2d(AcGePoint2d(0, 0), 1), 0, {}},
        {"arc range excludes the crossings",
         AcGeCircArc2d(AcGePoint2d(1, 0), 1, kPi / 2, kPi / 2 + 0.1),
         0,
         {}},
        {"lower arc keeps one crossing",
         AcGeCircArc2d(AcGePoint2d(1, 0), 1, kPi, 2 * kPi),
         1,
         {0.5, -std::sqrt(0.75)}},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : cases) {
            SCOPED_TRACE(o.x);
            int n = -1;
            AcGePoint2d p1, p2;
            moved(circle, o)->intersectWith(*moved(c.other, o), n, p1, p2);
            EXPECT_EQ(n, c.count) << c.name;
            // The order of two crossings is left open, so either result may match the expected
            // one.
            if (n >= 1 && c.count == 2) {
                EXPECT_TRUE(near(p1, c.p1 + o) || near(p2, c.p1 + o)) << c.name;
            } else if (n == 1) {
                EXPECT_TRUE(near(p1, c.p1 + o)) << c.name;
            }
        }
}

// With radius 2, arc length is twice the angle: the quarter measures π, and a length of π/2
// advances the parameter by π/4. Lengths beyond the end clamp to it. From the centre every point
// is equally far, and the start is the chosen answer.
TEST(GeCircArc2d, ClosestPointsLengthsAndParams) {
    const AcGeCircArc2d quarter(AcGePoint2d(1, 1), 2, 0, kPi / 2); // (3,1) to (1,3)
    EXPECT_TRUE(near(quarter.closestPointTo({5, 5}), {1 + std::sqrt(2.0), 1 + std::sqrt(2.0)}));
    EXPECT_TRUE(near(quarter.closestPointTo({5, -3}), {3, 1})); // beyond the start: start point
    EXPECT_TRUE(near(quarter.closestPointTo({-3, 2}), {1, 3})); // beyond the end: end point
    EXPECT_TRUE(near(quarter.closestPointTo({1, 1}), {3, 1}));  // the centre: the start point
    EXPECT_NEAR(quarter.distanceTo({1, 4}), 1, 1e-12);
    EXPECT_NEAR(quarter.length(), kPi, 1e-12);
    EXPECT_NEAR(quarter.length(0, kPi / 4), kPi / 2, 1e-12);
    EXPECT_NEAR(quarter.paramAtLength(0, kPi / 2), kPi / 4, 1e-12);
    EXPECT_NEAR(quarter.paramAtLength(kPi / 2, kPi / 2, false), kPi / 4, 1e-12);
    EXPECT_NEAR(quarter.paramAtLength(0, 100), kPi / 2, 1e-12);
    EXPECT_NEAR(quarter.paramOf({1, 3}), kPi / 2, 1e-12);
    // A point a hair before the start belongs to the start, not to 2π.
    EXPECT_NEAR(quarter.paramOf(AcGePoint2d(3, 1 - 1e-12)), 0, 1e-12);
    double area = 0;
    ASSERT_TRUE(quarter.area(0, kPi / 2, area));
    // This is the region between arc and chord, r² / 2 * (θ - sin θ) = 2 * (π/2 - 1), not the
    // whole sector. The same quarter travelled clockwise gives the negative value.
    EXPECT_NEAR(area, 2 * (kPi / 2 - 1), 1e-12);
    const AcGeCircArc2d cw = AcGeCircArc2d(AcGePoint2d(1, 3), AcGePoint2d(3, 1), -std::tan(kPi / 8));
    EXPECT_TRUE(near(cw.center(), {1, 1}));
    EXPECT_NEAR(cw.length(), kPi, 1e-12);
    ASSERT_TRUE(cw.area(cw.startAng(), cw.endAng(), area));
    EXPECT_NEAR(area, -2 * (kPi / 2 - 1), 1e-12);
}

TEST(GeCircArc2d, BoundBlockSplitOffsetAndTransform) {
    const AcGeCircArc2d upper(AcGePoint2d(0, 0), 2, 0, kPi);
    const AcGeBoundBlock2d box = upper.boundBlock();
    // The top at (0, 2) is neither end of the arc, so a box built from the end points alone would
    // be flat. Extremes on the axes count only where the arc reaches them, which keeps the lower
    // edge at 0.
    EXPECT_TRUE(near(box.minPoint(), {-2, 0}) && near(box.maxPoint(), {2, 2}));
    const AcGeCircArc2d cwLower(AcGePoint2d(0, 0), 1, 0, kPi, AcGeVector2d::kXAxis, true);
    EXPECT_TRUE(near(cwLower.boundBlock().minPoint(), {-1, -1}) &&
                near(cwLower.boundBlock().maxPoint(), {1, 0}));

    AcGeCurve2d *a = nullptr, *b = nullptr;
    upper.getSplitCurves(kPi / 2, a, b);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(near(static_cast<AcGeCircArc2d*>(a)->endPoint(), {0, 2}));
    EXPECT_TRUE(near(static_cast<AcGeCircArc2d*>(b)->startPoint(), {0, 2}));
    EXPECT_NEAR(a->length() + b->length(), upper.length(), 1e-12);
    delete a;
    delete b;

    AcGeCurve2dPtrArray out;
    upper.getTrimmedOffset(1, out);                                // counter-clockwise: right is outside
    cwLower.getTrimmedOffset(0.5, out);                            // clockwise: right is inside
    AcGeCircArc2d(AcGePoint2d(0, 0), 1).getTrimmedOffset(-1, out); // collapses: nothing
    // Each call appends to the array and leaves earlier results in place. Three calls give two
    // arcs because the last radius shrinks to 1 - 1 = 0 and adds nothing.
    ASSERT_EQ(out.length(), 2);
    EXPECT_NEAR(static_cast<AcGeCircArc2d*>(out[0])->radius(), 3, 1e-15);
    EXPECT_NEAR(static_cast<AcGeCircArc2d*>(out[1])->radius(), 0.5, 1e-15);
    for (auto* c : out)
        delete c;

    AcGeCircArc2d m = upper;
    // Both ends lie on the mirror axis and stay put; only the sense flips, which carries the arc
    // through (0, -2). Reversing the parameter, by contrast, swaps the ends and keeps the same
    // points.
    m.mirror(AcGeLine2d::kXAxis);
    EXPECT_TRUE(m.isClockWise());
    EXPECT_TRUE(near(m.startPoint(), {2, 0}) && near(m.endPoint(), {-2, 0}));
    EXPECT_TRUE(m.isOn({0, -2}));
    AcGeCircArc2d r = upper;
    r.reverseParam();
    EXPECT_TRUE(near(r.startPoint(), {-2, 0}) && near(r.endPoint(), {2, 0}));
    EXPECT_TRUE(r.isOn({0, 2}));
    EXPECT_TRUE(r.isClockWise());
    AcGeCircArc2d moved = upper;
    // The rotation applies first, taking the start from (2, 0) to (0, 2), and the scaling then
    // moves it to (0, 4). The local variable hides the helper of the same name for the rest of
    // this test.
    moved.transformBy(AcGeMatrix2d::scaling(2, {0, 0}) * AcGeMatrix2d::rotation(kPi / 2));
    EXPECT_NEAR(moved.radius(), 4, 1e-12);
    EXPECT_TRUE(near(moved.startPoint(), {0, 4}));
}

TEST(GeCircArc3d, ThreePointsIntersectionsAndPlane) {
    const AcGeCircArc3d arc(AcGePoint3d(1, 0, 5), AcGePoint3d(0, 1, 5), AcGePoint3d(-1, 0, 5));
    EXPECT_TRUE(near(arc.center(), {0, 0, 5}));
    EXPECT_NEAR(arc.radius(), 1, 1e-12);
    EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis, kTight));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi, 1e-12);
    EXPECT_NEAR(arc.length(), kPi, 1e-12);

    int n = 0;
    AcGePoint3d p1, p2;
    // A line through the arc's plane meets it once when it hits the arc.
    EXPECT_TRUE(arc.intersectWith(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGeVector3d::kZAxis), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(near(p1, {0, 1, 5}));
    // The line meets the full circle at (0, -1, 5), but the arc covers only the half with y ≥ 0,
    // so being on the circle is not enough.
    EXPECT_FALSE(arc.intersectWith(AcGeLine3d(AcGePoint3d(0, -1, 0), AcGeVector3d::kZAxis), n, p1, p2));
    // A line in the plane: like 2d.
    EXPECT_TRUE(arc.intersectWith(AcGeLine3d(AcGePoint3d(-2, 0.5, 5), AcGeVector3d::kXAxis), n, p1, p2));
    EXPECT_EQ(n, 2);
    // The plane x = 0 cuts the half circle once.
    EXPECT_TRUE(arc.intersectWith(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(near(p1, {0, 1, 5}));
    // A vertical circle through the arc's top.
    const AcGeCircArc3d vertical(AcGePoint3d(0, 1, 6), AcGeVector3d::kXAxis, 1);
    // This circle's lowest point is (0, 1, 5), where it just touches the arc's plane z = 5, hence
    // a single contact.
    EXPECT_TRUE(arc.intersectWith(vertical, n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(near(p1, {0, 1, 5}));
    const AcGeBoundBlock3d box = arc.boundBlock();
    EXPECT_TRUE(near(box.minPoint(), {-1, 0, 5}) && near(box.maxPoint(), {1, 1, 5}));
    AcGePlane plane;
    ASSERT_TRUE(arc.isPlanar(plane));
    EXPECT_TRUE(plane.isCoplanarTo(AcGePlane({0, 0, 5}, AcGeVector3d::kZAxis)));
    AcGeCircArc3d r = arc;
    r.reverseParam();
    EXPECT_TRUE(near(r.startPoint(), {-1, 0, 5}) && r.isOn({0, 1, 5}));
    AcGeCircArc3d rotated = arc;
    rotated.rotateBy(kPi / 2, AcGeVector3d::kXAxis, {0, 0, 5});
    // The arc's middle (0, 1, 5) is one unit along y from the rotation axis, and a quarter turn
    // about x lifts it to (0, 0, 6).
    EXPECT_TRUE(near(rotated.evalPoint((rotated.startAng() + rotated.endAng()) / 2), {0, 0, 6}));
}

TEST(GeCurve, GenericProtocolOnArcAgreesWithExactForms) {
    // The numerical forms of the base class must agree with the exact ones.
    const AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1), AcGeVector3d(1, -1, 0), 3, 0.3, 4.0);
    const AcGeCurve3d& base = arc;
    // The qualified name switches off virtual dispatch, so the base class version runs even though
    // the object is an arc. The expected length is radius 3 times the sweep 4.0 - 0.3, and a
    // length of 3 advances the angle by 1.
    EXPECT_NEAR(base.AcGeCurve3d::length(0.3, 4.0), 3 * 3.7, 1e-9);
    EXPECT_NEAR(base.AcGeCurve3d::paramAtLength(0.3, 3.0), 1.3, 1e-9);
    const AcGePoint3d q(4, 4, 4);
    EXPECT_TRUE(near(base.AcGeCurve3d::closestPointTo(q), arc.closestPointTo(q), 1e-9));
    EXPECT_TRUE(near(arc.projClosestPointTo(arc.evalPoint(2.0) + arc.normal() * 5, arc.normal()),
                     arc.evalPoint(2.0)));
}

} // namespace

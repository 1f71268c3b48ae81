// Elliptical arcs, knot vectors and NURBS curves.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/getol.h"
#include "ge/knotvector.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/nurbcurve2d.h"
#include "ge/nurbcurve3d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Checks elliptical arcs, knot vectors and NURBS curves against closed-form values, or against the
// same curve after it was split, reversed, refined, closed or moved. The tests share only
// constants and small helpers; each builds its own curves, so they can run in any order. The two
// near overloads carry most point comparisons and print both points on failure. The first group
// works mainly close to the origin with tight absolute tolerances. The second shifts its data
// through S to coordinates around 500,000 and 3,000,000 and compares with tolerances meant for
// that size.
constexpr double kPi = std::numbers::pi;

::testing::AssertionResult near(const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-9) {
    // The limit is inclusive, and a NaN distance compares false, so it is reported as a failure
    // instead of slipping through.
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(GeEllipArc2d, EvaluationLengthAndClosestPoint) {
    // The centre is (1, 1), with radius 2 along X and 1 along Y, so a parameter t gives (1 + 2 cos
    // t, 1 + sin t): t = 0 is (3, 1) and t = π/2 is (1, 2).
    const AcGeEllipArc2d e(AcGePoint2d(1, 1), AcGeVector2d::kXAxis, AcGeVector2d::kYAxis, 2, 1);
    EXPECT_TRUE(near(e.evalPoint(0), {3, 1}));
    EXPECT_TRUE(near(e.evalPoint(kPi / 2), {1, 2}));
    EXPECT_TRUE(e.isClosed());
    EXPECT_FALSE(e.isClockWise());
    EXPECT_NEAR(e.length(), 9.688448220547675, 1e-9); // perimeter of the 2 × 1 ellipse
    // Both query points lie on an axis of the ellipse beyond its tip, so the nearest point is the
    // tip itself.
    EXPECT_TRUE(near(e.closestPointTo({5, 1}), {3, 1}));
    EXPECT_TRUE(near(e.closestPointTo({1, 5}), {1, 2}));
    EXPECT_TRUE(e.isInside({2, 1}));
    EXPECT_FALSE(e.isInside({3.1, 1}));
    const AcGeBoundBlock2d box = e.boundBlock();
    EXPECT_TRUE(near(box.minPoint(), {-1, 0}, 1e-6) && near(box.maxPoint(), {3, 2}, 1e-6));
    // The quarter length is used twice: paramAtLength must invert it back to π/2, and the first
    // piece of the split at π/2 must have the same length.
    const double quarter = e.length(0, kPi / 2);
    EXPECT_NEAR(e.paramAtLength(0, quarter), kPi / 2, 1e-9);
    AcGeCurve2d *a = nullptr, *b = nullptr;
    // The two pieces come back through the pointers and belong to the caller, hence the deletes
    // below. The assertion stops the test before a null piece is dereferenced.
    e.getSplitCurves(kPi / 2, a, b);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(), quarter, 1e-9);
    EXPECT_NEAR(a->length() + b->length(), e.length(), 1e-9);
    delete a;
    delete b;
}

TEST(GeEllipArc2d, LineIntersectionsAndCircleForm) {
    const AcGeEllipArc2d e(AcGePoint2d(0, 0), AcGeVector2d::kXAxis, AcGeVector2d::kYAxis, 2, 1);
    // Expected results for the ellipse x²/4 + y² = 1. At y = 0.5, x = ±2·√0.75 = ±√3, and the line
    // runs towards +X, so −√3 is expected first. The lines y = 1 and x = 2 are tangent and must
    // give one point, not two; y = 1.5 misses.
    struct Case {
        AcGeLine2d line;
        int count;
        AcGePoint2d p1;
    } cases[] = {
        {AcGeLine2d(AcGePoint2d(-5, 0.5), AcGeVector2d(1, 0)), 2, {-std::sqrt(3.0), 0.5}},
        {AcGeLine2d(AcGePoint2d(-5, 1), AcGeVector2d(1, 0)), 1, {0, 1}},
        {AcGeLine2d(AcGePoint2d(-5, 1.5), AcGeVector2d(1, 0)), 0, {}},
        {AcGeLine2d(AcGePoint2d(2, -5), AcGeVector2d(0, 1)), 1, {2, 0}},
    };
    // At the origin and moved to survey coordinates.
    for (const AcGeVector2d o : {AcGeVector2d(0, 0), AcGeVector2d(500000, 3000000)})
        for (const auto& c : cases) {
            // Ellipse and line move by the same translation, so the count must stay the same and
            // the first point must shift by exactly o. Tangent rows are the sensitive ones, as
            // rounding could turn one point into none or two.
            const AcGeMatrix2d by = AcGeMatrix2d::translation(o);
            AcGeEllipArc2d moved(e);
            moved.transformBy(by);
            AcGeLine2d line(c.line);
            line.transformBy(by);
            // No row expects −1, so a call that leaves n untouched cannot pass, not even in the
            // row that expects 0.
            int n = -1;
            AcGePoint2d p1, p2;
            moved.intersectWith(line, n, p1, p2);
            EXPECT_EQ(n, c.count) << c.p1.x << "," << c.p1.y << " at " << o.x;
            if (n > 0) {
                // The default 1e-9 is only about two rounding steps of a coordinate near 3,000,000
                // (4.7e-10 each).
                EXPECT_TRUE(near(p1, c.p1 + o)) << o.x;
            }
        }
    // A clockwise circular arc converts to the same point set.
    const AcGeCircArc2d arc(AcGePoint2d(0, 0), AcGePoint2d(1, 1), AcGePoint2d(2, 0));
    // The three points lie on the circle of radius 1 about (1, 0), passed from left over the top
    // to the right, which is clockwise.
    const AcGeEllipArc2d asEllipse(arc);
    EXPECT_TRUE(asEllipse.isClockWise());
    EXPECT_TRUE(asEllipse.isCircular());
    for (double t : {0.0, 0.3, 0.9, 1.0}) {
        // The same angle goes to both curves, so this checks that the conversion keeps the
        // parameterization and not just the set of points.
        const double p = arc.startAng() + t * (arc.endAng() - arc.startAng());
        EXPECT_TRUE(near(asEllipse.evalPoint(p), arc.evalPoint(p)));
    }
}

TEST(GeEllipArc3d, PlaneAndLine) {
    // The range 0 to π keeps the half with y ≥ 0, in the plane z = 2. A vertical line through (0,
    // 1) meets it at parameter π/2; one through (0, −1) would need 3π/2, which is outside the
    // range.
    const AcGeEllipArc3d e(AcGePoint3d(0, 0, 2), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 3, 1, 0, kPi);
    EXPECT_TRUE(e.normal().isEqualTo(AcGeVector3d::kZAxis));
    int n = 0;
    AcGePoint3d p1, p2;
    EXPECT_TRUE(e.intersectWith(AcGeLine3d(AcGePoint3d(0, 1, -4), AcGeVector3d::kZAxis), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(near(p1, {0, 1, 2}));
    EXPECT_FALSE(
        e.intersectWith(AcGeLine3d(AcGePoint3d(0, -1, -4), AcGeVector3d::kZAxis), n, p1, p2)); // other half
    // Reversing a copy leaves e unchanged as the reference: its start (3, 0, 2) and end (−3, 0, 2)
    // must swap, while inner points stay on the arc.
    AcGeEllipArc3d r = e;
    r.reverseParam();
    EXPECT_TRUE(near(r.startPoint(), e.endPoint()) && near(r.endPoint(), e.startPoint()));
    EXPECT_TRUE(r.isOn({0, 1, 2}));
}

TEST(GeKnotVector, Queries) {
    // Distinct values are 0, 1, 2, 3 with multiplicities 3, 1, 2, 3. Repeated knots enclose empty
    // spans, which leaves three intervals.
    const double k[] = {0, 0, 0, 1, 2, 2, 3, 3, 3};
    AcGeKnotVector kv(9, k);
    EXPECT_EQ(kv.multiplicityAt(0), 3);
    EXPECT_EQ(kv.multiplicityAt(2.0), 2);
    EXPECT_EQ(kv.numIntervals(), 3);
    AcGeDoubleArray distinct;
    AcGeIntArray mult;
    kv.getDistinctKnots(distinct, &mult);
    ASSERT_EQ(distinct.length(), 4);
    EXPECT_EQ(mult[3], 3);
    AcGeInterval iv;
    // The returned 3 is the index of the knot that opens the span: kv[3] = 1 and kv[4] = 2 enclose
    // 1.5.
    EXPECT_EQ(kv.getInterval(3, 1.5, iv), 3);
    EXPECT_DOUBLE_EQ(iv.lowerBound(), 1);
    EXPECT_TRUE(kv.contains(2.5));
    EXPECT_FALSE(kv.contains(3.5));
    // The new knot is sorted in, giving 0, 0, 0, 0.5, 1, 2, 2, 3, 3, 3. The checks below build on
    // this state, so their order matters.
    kv.insert(0.5);
    EXPECT_EQ(kv.length(), 10);
    EXPECT_DOUBLE_EQ(kv[3], 0.5);
    // Stretching 0..3 to 0..6 doubles each knot, so 0.5 at index 3 becomes 1.
    kv.setRange(0, 6);
    EXPECT_DOUBLE_EQ(kv[3], 1);
    // Reversal maps each knot k to 6 − k and turns the order round: 0, 0, 0, 2, 2, 4, 5, 6, 6, 6.
    // The former 1 lands at index 6 as 5.
    kv.reverse();
    EXPECT_DOUBLE_EQ(kv[6], 5);
}

TEST(GeNurbCurve3d, BezierEvaluationAndDerivatives) {
    AcGePoint3dArray pts;
    pts.append({0, 0, 0});
    pts.append({1, 2, 0});
    pts.append({2, 0, 0});
    const double k[] = {0, 0, 0, 1, 1, 1};
    // Three points of degree 2 need 3 + 2 + 1 = 6 knots; with both ends threefold this is a single
    // Bézier span. At 0.5 the weights are 1/4, 1/2, 1/4, which gives (1, 1, 0).
    const AcGeNurbCurve3d c(2, AcGeKnotVector(6, k), pts);
    EXPECT_TRUE(near(c.evalPoint(0.5), {1, 1, 0}));
    AcGeVector3dArray d;
    // The array receives derivatives only, so d[0] is the first: 2(P1 − P0) = (2, 4, 0). d[1] is
    // the second: 2(P0 − 2P1 + P2) = (0, −8, 0).
    c.evalPoint(0.0, 2, d);
    ASSERT_EQ(d.length(), 2);
    EXPECT_TRUE(d[0].isEqualTo({2, 4, 0}));
    EXPECT_TRUE(d[1].isEqualTo({0, -8, 0}));
    EXPECT_FALSE(c.isRational());
    EXPECT_EQ(c.degree(), 2);
    // Knot insertion keeps the shape.
    AcGeNurbCurve3d refined = c;
    // One inserted knot adds one control point, 3 to 4. The samples below include the new knot
    // itself and both sides of it.
    refined.insertKnot(0.3);
    EXPECT_EQ(refined.numControlPoints(), 4);
    for (double t : {0.0, 0.1, 0.3, 0.5, 0.77, 1.0})
        EXPECT_TRUE(near(refined.evalPoint(t), c.evalPoint(t)));
}

TEST(GeNurbCurve3d, RationalArcIsExact) {
    const AcGeEllipArc3d circle(
        AcGeCircArc3d(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), AcGeVector3d::kXAxis, 2, 0.2, 5.0));
    const AcGeNurbCurve3d n(circle);
    EXPECT_TRUE(n.isRational());
    EXPECT_EQ(n.degree(), 2);
    AcGeInterval iv;
    n.getInterval(iv);
    // A polynomial curve can only approximate a circle, while a rational quadratic traces it
    // exactly. The distance to the centre therefore has to hold to 1e-12 between the control
    // points too.
    for (int i = 0; i <= 40; ++i) {
        const AcGePoint3d p = n.evalPoint(iv.lowerBound() + (iv.upperBound() - iv.lowerBound()) * i / 40);
        EXPECT_NEAR(p.distanceTo({1, 2, 3}), 2, 1e-12);
    }
    EXPECT_TRUE(near(n.evalPoint(iv.lowerBound()), circle.startPoint()));
    EXPECT_TRUE(near(n.evalPoint(iv.upperBound()), circle.endPoint()));
    // Radius 2 times the sweep 5.0 − 0.2 = 4.8 gives 9.6.
    EXPECT_NEAR(n.length(), 2 * 4.8, 1e-8);
}

TEST(GeNurbCurve3d, InterpolatesFitPointsWithTangents) {
    AcGePoint3dArray fit;
    fit.append({0, 0, 0});
    fit.append({10, 3, 1});
    fit.append({20, -2, 2});
    fit.append({25, 5, 2});
    fit.append({40, 5, 0});
    const AcGeVector3d t0(1, 0, 0), t1(0, 1, 0);
    // Five points and two end tangents are seven conditions, hence seven control points.
    const AcGeNurbCurve3d c(fit, t0, t1);
    EXPECT_EQ(c.degree(), 3);
    EXPECT_EQ(c.numControlPoints(), 7);
    for (const auto& p : fit)
        EXPECT_LT(c.distanceTo(p), 1e-9);
    AcGeInterval iv;
    c.getInterval(iv);
    AcGeVector3dArray d;
    c.evalPoint(iv.lowerBound(), 1, d);
    // Only the direction is compared; the length of the derivative depends on the
    // parameterization.
    EXPECT_TRUE(d[0].isCodirectionalTo(t0, AcGeTol(1e-9, 1e-9)));
    d.removeAll();
    c.evalPoint(iv.upperBound(), 1, d);
    EXPECT_TRUE(d[0].isCodirectionalTo(t1, AcGeTol(1e-9, 1e-9)));
    EXPECT_EQ(c.numFitPoints(), 5);
    // Without tangents, and with repeated fit points (dropped).
    fit.insertAt(2, fit[1]);
    // Six points go in, one of them a repeat. The five distinct ones without tangents give five
    // control points.
    const AcGeNurbCurve3d free(fit);
    EXPECT_EQ(free.numControlPoints(), 5);
    for (const auto& p : fit)
        EXPECT_LT(free.distanceTo(p), 1e-9);
    // Two points: a straight line.
    AcGePoint3dArray two;
    two.append({0, 0, 0});
    two.append({3, 4, 0});
    EXPECT_NEAR(AcGeNurbCurve3d(two).length(), 5, 1e-9);
}

TEST(GeNurbCurve3d, SplitReverseAndTrim) {
    AcGePoint3dArray fit;
    for (int i = 0; i <= 6; ++i)
        fit.append({i * 5.0, std::sin(i * 0.8) * 4, 0});
    const AcGeNurbCurve3d c(fit);
    AcGeInterval iv;
    c.getInterval(iv);
    const double mid = iv.lowerBound() + 0.37 * (iv.upperBound() - iv.lowerBound());
    AcGeCurve3d *a = nullptr, *b = nullptr;
    c.getSplitCurves(mid, a, b);
    ASSERT_TRUE(a && b);
    // The first piece keeps the parameters of the whole curve, so the same value must give the
    // same point on both.
    EXPECT_TRUE(near(a->evalPoint(mid * 0.5), c.evalPoint(mid * 0.5)));
    AcGePoint3d aEnd, bStart;
    ASSERT_TRUE(a->hasEndPoint(aEnd) && b->hasStartPoint(bStart));
    EXPECT_TRUE(near(aEnd, c.evalPoint(mid)) && near(bStart, c.evalPoint(mid)));
    EXPECT_NEAR(a->length() + b->length(), c.length(), 1e-8);
    delete a;
    delete b;

    AcGeNurbCurve3d r = c;
    r.reverseParam();
    AcGePoint3d s;
    ASSERT_TRUE(r.hasStartPoint(s));
    // The curve passes through its fit points, so after reversal it starts at the last of them.
    EXPECT_TRUE(near(s, fit.last()));
    EXPECT_NEAR(r.length(), c.length(), 1e-8);

    AcGeNurbCurve3d trimmed = c;
    ASSERT_TRUE(trimmed.setInterval(AcGeInterval(0.2, 0.6)));
    // Trimming keeps the parameters, so the trimmed length must equal the partial length of the
    // untouched curve over the same range.
    EXPECT_NEAR(trimmed.length(), c.length(0.2, 0.6), 1e-8);
}

TEST(GeNurbCurve2d, SameAlgorithmsIn2d) {
    AcGePoint2dArray fit;
    fit.append({0, 0});
    fit.append({1, 1});
    fit.append({2, 0});
    fit.append({3, 1});
    const AcGeNurbCurve2d c(fit);
    for (const auto& p : fit)
        EXPECT_LT(c.distanceTo(p), 1e-9);
    const AcGeNurbCurve2d line(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(6, 8)));
    EXPECT_NEAR(line.length(), 10, 1e-12);
    EXPECT_TRUE(c.isKindOf(AcGe::kSplineEnt2d));
}

} // namespace

// Fit data, closing and periodic curves, at survey coordinates.
namespace {

constexpr double kX = 500000, kY = 3000000;
const double kSurveyTol = ge::pointTol(ge::kCurveTol, kY);

// Only x and y are shifted; z stays as given.
AcGePoint3d S(double x, double y, double z = 0) {
    return {kX + x, kY + y, z};
}

AcGePoint3dArray SurveyFit() {
    AcGePoint3dArray fit;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {40, 12}, {85, -6}, {120, 30}, {150, 22}})
        fit.append(S(xy[0], xy[1], 2));
    return fit;
}

bool Codirectional(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.isCodirectionalTo(b, ge::kCurveTol);
}

// Uses a fresh array for each call, so element 0 is the first derivative at t and nothing left
// from an earlier call.
AcGeVector3d FirstDeriv(const AcGeCurve3d& c, double t) {
    AcGeVector3dArray d;
    c.evalPoint(t, 1, d);
    return d[0];
}

TEST(GeNurbCurve3d, SetFitDataReplacesTheDefinitionByTheCurveThroughThePoints) {
    AcGePoint3dArray ctrl;
    for (int i = 0; i < 6; ++i)
        ctrl.append(S(i * 30.0, (i % 2) * 50.0));
    AcGePoint3dArray fit = SurveyFit();
    AcGePoint3dArray withRepeat = fit;
    // The extra point is 1e-5 from its neighbour and fitTol is 1e-4, so the two count as one point
    // for the fit.
    withRepeat.insertAt(2, withRepeat[1] + AcGeVector3d(1e-5, 0, 0)); // within the fit tolerance
    const AcGeTol fitTol(1e-4, 1e-10);
    const AcGeVector3d t0(1, 1, 0), t1(0, -1, 0);
    // Degree 0 is only a marker that selects the overload with tangents; it is never passed to
    // setFitData.
    const struct {
        const char* name;
        int degree; // 0: the tangent form
        int expectedDegree;
    } rows[] = {{"cubic with tangents", 0, 3},
                {"quadratic", 2, 2},
                {"linear", 1, 1},
                {"a degree below 1 taken as 1", -5, 1}};
    for (const auto& row : rows) {
        // Each row starts from a new curve, so no row can pass on the definition left by the one
        // before.
        AcGeNurbCurve3d c(3, AcGeKnotVector(), ctrl);
        if (row.degree == 0)
            c.setFitData(withRepeat, t0, t1, fitTol);
        else
            c.setFitData(row.degree, withRepeat, fitTol);
        EXPECT_EQ(c.degree(), row.expectedDegree) << row.name;
        EXPECT_FALSE(c.isRational()) << row.name;
        // Loops over the five original points, not over withRepeat: the near copy is only within
        // the fit tolerance, not within kOnCurveTol.
        for (const auto& p : fit)
            EXPECT_LT(c.distanceTo(p), ge::kOnCurveTol) << row.name;
        AcGePoint3dArray got;
        AcGeTol tol;
        bool tangents = false;
        AcGeVector3d s, e;
        ASSERT_TRUE(c.getFitData(got, tol, tangents, s, e)) << row.name;
        EXPECT_EQ(got.length(), withRepeat.length()) << row.name; // kept as given
        EXPECT_EQ(tol.equalPoint(), fitTol.equalPoint()) << row.name;
        EXPECT_EQ(tangents, row.degree == 0) << row.name;
        AcGeInterval iv;
        c.getInterval(iv);
        if (row.degree == 0) {
            // The stored tangents must come back exactly as given, whereas the derivatives of the
            // curve need only share their direction.
            EXPECT_TRUE(s == t0 && e == t1) << row.name;
            EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.lowerBound()), t0)) << row.name;
            EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.upperBound()), t1)) << row.name;
        } else {
            EXPECT_TRUE(s.isZeroLength() && e.isZeroLength()) << row.name;
        }
    }
}

TEST(GeNurbCurve3d, MakeClosedAddsAStraightSpanAndKeepsTheShapeBeforeIt) {
    AcGePoint3dArray four;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {30, 40}, {70, 40}, {100, 0}})
        four.append(S(xy[0], xy[1]));
    const double clamped[] = {0, 0, 0, 0, 1, 1, 1, 1};
    // With eight knots and degree 3 the curve runs only from knot 3 to knot 4, and its ends are
    // not control points. That is why the chord below is built from evaluated points.
    const double unclamped[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const AcGeEllipArc3d arc(
        AcGeCircArc3d(S(0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 25, 0.2, 5.0));
    const struct {
        const char* name;
        AcGeNurbCurve3d curve;
    } rows[] = {
        {"clamped cubic", AcGeNurbCurve3d(3, AcGeKnotVector(8, clamped), four)},
        {"unclamped cubic", AcGeNurbCurve3d(3, AcGeKnotVector(8, unclamped), four)},
        {"rational arc", AcGeNurbCurve3d(arc)},
    };
    for (const auto& row : rows) {
        ASSERT_FALSE(row.curve.isClosed()) << row.name;
        AcGeInterval before;
        row.curve.getInterval(before);
        AcGeNurbCurve3d c = row.curve;
        c.makeClosed();
        EXPECT_TRUE(c.isClosed()) << row.name;
        EXPECT_EQ(c.degree(), row.curve.degree()) << row.name;
        AcGeInterval after;
        c.getInterval(after);
        // Closing extends the range at its upper end only, so old parameters stay valid and the
        // samples below can use one t for both curves.
        EXPECT_EQ(after.lowerBound(), before.lowerBound()) << row.name;
        for (int i = 0; i <= 10; ++i) {
            const double t = before.lowerBound() + before.length() * i / 10;
            EXPECT_TRUE(near(c.evalPoint(t), row.curve.evalPoint(t), kSurveyTol)) << row.name << " " << i;
        }
        // The closing span lies on the chord from the old end to the start.
        const AcGeLineSeg3d chord(row.curve.evalPoint(before.upperBound()),
                                  row.curve.evalPoint(before.lowerBound()));
        // The added span covers the parameters from the old upper bound to the new one; its middle
        // is compared with the chord.
        const double mid = (before.upperBound() + after.upperBound()) / 2;
        EXPECT_LT(chord.distanceTo(c.evalPoint(mid)), kSurveyTol) << row.name;
        // Closing again changes nothing.
        const int points = c.numControlPoints();
        c.makeClosed();
        EXPECT_EQ(c.numControlPoints(), points) << row.name;
    }
}

TEST(GeNurbCurve3d, MakeClosedThroughFitPointsJoinsSmoothlyAndStaysClosedForNewFitData) {
    const AcGePoint3dArray fit = SurveyFit();
    AcGeNurbCurve3d c(fit);
    c.makeClosed();
    EXPECT_TRUE(c.isClosed());
    EXPECT_EQ(c.numFitPoints(), fit.length()); // the fit data stays as given
    for (const auto& p : fit)
        EXPECT_LT(c.distanceTo(p), ge::kOnCurveTol);
    AcGeInterval iv;
    c.getInterval(iv);
    // The neighbours of the joint are the second and the last fit point, so the shared tangent
    // runs along (40, 12) − (150, 22) = (−110, −10). Testing both ends against it shows that they
    // join without a kink.
    const AcGeVector3d joint = fit[1] - fit.last();
    EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.lowerBound()), joint));
    EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.upperBound()), joint));

    // New fit data of a closed curve closes too, along the given tangent.
    AcGePoint3dArray other = fit;
    other.removeLast();
    const AcGeVector3d t(0, 1, 0);
    // The end tangent is a zero vector; the checks expect t at both ends, since start and end are
    // one point.
    c.setFitData(other, t, AcGeVector3d());
    EXPECT_TRUE(c.isClosed());
    c.getInterval(iv);
    EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.lowerBound()), t));
    EXPECT_TRUE(Codirectional(FirstDeriv(c, iv.upperBound()), t));
    // Trimmed, it is open again and its fit data gone.
    c.setInterval(AcGeInterval(iv.lowerBound(), (iv.lowerBound() + iv.upperBound()) / 2));
    EXPECT_FALSE(c.isClosed());
    EXPECT_EQ(c.numFitPoints(), 0);
}

TEST(GeNurbCurve3d, APeriodicCurveRepeatsOutsideItsRange) {
    // A uniform cubic over six points, the first three repeated at the end.
    AcGePoint3dArray ring;
    for (int i = 0; i < 6; ++i)
        ring.append(S(50 * std::cos(i * kPi / 3), 50 * std::sin(i * kPi / 3)));
    for (int i = 0; i < 3; ++i)
        ring.append(ring[i]);
    AcGeKnotVector knots;
    for (int i = 0; i < 13; ++i)
        knots.append(i);
    // Nine points of degree 3 take 13 knots. The curve runs from knots[3] = 3 to knots[9] = 9,
    // hence the period of 6. Repeating three points, as many as the degree, makes the ends meet
    // smoothly.
    const AcGeNurbCurve3d periodic(3, knots, ring, true);
    double period = 0;
    ASSERT_TRUE(periodic.isPeriodic(period));
    EXPECT_EQ(period, 6);
    EXPECT_TRUE(periodic.isClosed());
    // Both values lie inside 3..9, and the turns carry them outside on either side: 4.3 − 2·6 =
    // −7.7 must give the point at 4.3.
    for (double t : {4.3, 8.9})
        for (double turns : {-2.0, 1.0, 3.0})
            EXPECT_TRUE(near(periodic.evalPoint(t + turns * period), periodic.evalPoint(t), kSurveyTol))
                << t << " " << turns;
    // Flagged periodic but open: not periodic, evaluated as given.
    AcGePoint3dArray open = ring;
    open.removeLast();
    // One knot goes with the removed point, so the counts still match: 8 + 3 + 1 = 12. With only
    // two points repeated the ends no longer meet.
    knots.removeAt(knots.length() - 1);
    const AcGeNurbCurve3d notPeriodic(3, knots, open, true);
    EXPECT_FALSE(notPeriodic.isPeriodic(period));
}

TEST(GeNurbCurve3d, LengthAtSurveyCoordinatesIsTheLengthNearTheOrigin) {
    // Derivatives from differences of coordinates near 3,000,000 were noisy
    // enough to keep the length integration refining to its full depth.
    AcGePoint3dArray atOrigin;
    const AcGePoint3dArray fit = SurveyFit();
    for (const auto& p : fit)
        atOrigin.append(p - AcGeVector3d(kX, kY, 0));
    const AcGeEllipArc3d arc(
        AcGeCircArc3d(S(0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 25, 0.2, 5.0));
    // Each expected length is independent of the large offset: the same fit points moved to the
    // origin, or radius times sweep, 25 · 4.8 = 120.
    const struct {
        const char* name;
        AcGeNurbCurve3d curve;
        double length;
    } rows[] = {
        {"cubic through fit points", AcGeNurbCurve3d(fit), AcGeNurbCurve3d(atOrigin).length()},
        {"rational arc", AcGeNurbCurve3d(arc), 25 * 4.8},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.curve.length(), row.length, ge::kRelTol * row.length) << row.name;
}

TEST(GeNurbCurve2d, FitDataAndClosingIn2d) {
    AcGePoint2dArray fit;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {40, 12}, {85, -6}, {120, 30}})
        fit.append(AcGePoint2d(kX + xy[0], kY + xy[1]));
    AcGeNurbCurve2d c;
    // A default curve takes its whole definition from the fit data here; closing it afterwards
    // must still leave each fit point on the curve.
    c.setFitData(2, fit);
    EXPECT_EQ(c.degree(), 2);
    EXPECT_FALSE(c.isClosed());
    c.makeClosed();
    EXPECT_TRUE(c.isClosed());
    for (const auto& p : fit)
        EXPECT_LT(c.distanceTo(p), ge::kOnCurveTol);
}

} // namespace

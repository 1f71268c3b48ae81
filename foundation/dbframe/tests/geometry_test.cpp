/*
 * Checks the geometry helpers in five areas: sampling and thinning of points, conversion between
 * drawing curves and geometry-library curves, polyline edits and tests, the position of points
 * relative to curves, and splitting splines into chords. The curves are built in memory and are
 * not added to a drawing, with helpers that shift small local coordinates to a far-off base point.
 * Many tests run a table of inputs and expected results through one loop. Functions that return a
 * new curve pass it to the caller, so the tests wrap the result in a unique_ptr.
 */
#include "dbframe/geometry.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/elliparc3d.h"
#include "ge/gegbl.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/nurbcurve3d.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// With seven digits before the decimal point, comparisons need the library's curve tolerances, and
// a helper that loses precision at this size fails.
constexpr double kX = 500000, kY = 3000000;
using ge::kPi;

// Lets the tests speak in small local coordinates. Only x and y are shifted; z is taken as given.
AcGePoint3d P(double x, double y, double z = 0) {
    return AcGePoint3d(kX + x, kY + y, z);
}

// Each vertex is x, y and bulge, where the bulge belongs to the segment that starts at the vertex.
// A bulge is the tangent of a quarter of the arc's angle, positive for a counterclockwise turn: 0
// is straight, 1 a half circle.
std::unique_ptr<AcDbPolyline> Polyline(std::initializer_list<std::array<double, 3>> vertices, bool closed) {
    auto pline = std::make_unique<AcDbPolyline>();
    unsigned i = 0;
    for (const auto& v : vertices)
        pline->addVertexAt(i++, AcGePoint2d(kX + v[0], kY + v[1]), v[2], -1, -1);
    pline->setClosed(closed);
    return pline;
}

TEST(SamplingTest, PointCountsTakeTheFewestEqualPieces) {
    const struct {
        double length, step;
        int count;
    } steps[] = {
        {10, 3, 5},        {3, 3, 2},    {6, 3, 3},     {10, 0, 0}, {10, -1, 0},
        {10, INFINITY, 0}, {10, NAN, 0}, {1e9, 1e-6, 0}}; // above the cap: refused, not an endless loop
    // The length is divided by the step and rounded up to whole pieces, and there is one more
    // point than pieces. 10 / 3 gives 4 pieces and 5 points, 6 / 3 gives 2 and 3. Zero, negative,
    // infinite and undefined steps give 0 points, and the sampling function must then leave the
    // array empty.
    for (const auto& row : steps) {
        const AcGeLineSeg3d seg(P(0, 0), P(row.length, 0));
        EXPECT_EQ(Tarvel::getPointCountByStep(seg, row.step), row.count) << row.length << "/" << row.step;
        AcGePoint3dArray points;
        EXPECT_EQ(Tarvel::getSamplePointsByStep(seg, row.step, points), row.count);
        EXPECT_EQ(points.length(), row.count);
    }
    // With radius 10 and a chord height of 0.1 a piece may span 2 acos(0.99), about 0.283 radians.
    // The quarter turn of 1.571 needs 6 such pieces, so 7 points. A height above the radius still
    // gives the two ends.
    const AcGeCircArc2d quarter(AcGePoint2d(kX, kY), 10, 0, kPi / 2);
    EXPECT_EQ(Tarvel::getArcPointCountByChordHeight(quarter, 0.1), 7);
    EXPECT_EQ(Tarvel::getArcPointCountByChordHeight(quarter, 0.0), 0);
    EXPECT_EQ(Tarvel::getArcPointCountByChordHeight(quarter, 100), 2);
    AcGePoint3dArray arcPoints;
    // The arc is flat, so the height of the points, here 5, is passed separately.
    EXPECT_EQ(Tarvel::getArcSamplePoints(quarter, 5, 0.1, arcPoints), 7);
    EXPECT_TRUE(arcPoints.last().isEqualTo(AcGePoint3d(kX, kY + 10, 5), ge::kCurveTol));

    AcGeDoubleArray values;
    // Fewer than two values cannot hold both ends, so a count of 1 gives nothing. A count of 3
    // gives 0, 5 and 10.
    Tarvel::interpolateAlongArc(quarter, 0, 10, 1, values);
    EXPECT_EQ(values.length(), 0);
    Tarvel::interpolateAlongArc(quarter, 0, 10, 3, values);
    ASSERT_EQ(values.length(), 3);
    EXPECT_NEAR(values[1], 5, ge::kParamTol);
    EXPECT_NEAR(values[2], 10, ge::kParamTol);
}

TEST(SamplingTest, ThinningRules) {
    AcGePoint3dArray line;
    for (int i = 0; i < 5; ++i)
        line.append(P(i, 0));
    const struct {
        double length;
        int kept;
    } rows[] = {{2.5, 2}, {1.5, 5}};
    for (const auto& row : rows) {
        AcGePoint3dArray out;
        Tarvel::thinPointArray(line, row.length, 0, false, out);
        EXPECT_EQ(out.length(), row.kept) << row.length;
        EXPECT_EQ(out.last(), line.last());
        // simplifyPointArray works in place, so it gets a copy and the shared input stays whole
        // for the next row.
        AcGePoint3dArray simplified = line;
        Tarvel::simplifyPointArray(simplified, row.length, 0, false);
        EXPECT_EQ(simplified.length(), 2) << row.length;
    }
    // A ring repeating its first point loses the repeat; its last point is judged against the first.
    AcGePoint3dArray ring;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
        ring.append(P(xy[0], xy[1]));
    AcGePoint3dArray out;
    Tarvel::thinPointArray(ring, 1, 0.1, true, out);
    EXPECT_EQ(out.length(), 4);
}

// The 101 points lie on one line, up to rounding far below the tolerance 0.01, so nothing between
// the ends is needed. The repeated end point must not survive as a third point.
TEST(SamplingTest, ChordReductionKeepsTheEndsOfAStraightRun) {
    AcGePoint3dArray dense;
    for (int i = 0; i <= 100; ++i)
        dense.append(P(i * 0.1, i * 0.05));
    dense.append(P(10, 5)); // a repeated point
    Tarvel::reducePointsByChord(dense, 0.01);
    ASSERT_EQ(dense.length(), 2);
    EXPECT_EQ(dense[1], P(10, 5));
}

TEST(SamplingTest, CurvesAreSampledOnceAndAMirroredArcStaysInPlace) {
    AcDbLine line(P(0, 0), P(10, 0));
    AcGePoint3dArray points;
    Tarvel::getCurveSamplePoints(&line, points, 3, 0.01, 1, 0);
    EXPECT_EQ(points.length(), 5);

    // Two segments of length 2 at step 1 give 3 points each, but the shared vertex counts once, so
    // 5 and not 6.
    auto pline = Polyline({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, false);
    points.setLogicalLength(0);
    Tarvel::getCurveSamplePoints(pline.get(), points, 1, 0.01, 1, 0);
    EXPECT_EQ(points.length(), 5);

    // An arc mirrored about a vertical line: normal -Z, turning clockwise seen from above.
    AcDbArc arc(P(0, 0, 2), AcGeVector3d(0, 0, -1), 10, 0.2, 1.4);
    AcGePoint3d start, end, mid;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    double s = 0, e = 0;
    arc.getStartParam(s);
    arc.getEndParam(e);
    // The middle by parameter, taken from the arc itself, is the reference for both conversions
    // below. It tells the arc from its mirror image, which the end points alone cannot do.
    arc.getPointAtParam((s + e) / 2, mid);
    points.setLogicalLength(0);
    Tarvel::getCurveSamplePoints(&arc, points, 1, 0.01, 0, 0);
    ASSERT_GT(points.length(), 2);
    EXPECT_TRUE(points.first().isEqualTo(start, ge::kCurveTol));
    EXPECT_TRUE(points.last().isEqualTo(end, ge::kCurveTol));
    // A point lies on the arc when its closest point on the arc is the point itself.
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d on;
        arc.getClosestPointTo(points[i], on);
        EXPECT_TRUE(on.isEqualTo(points[i], ge::kCurveTol)) << i;
    }
    AcDbPolyline* converted = nullptr;
    ASSERT_EQ(Tarvel::dbCurveToPolyline(&arc, converted), 0);
    std::unique_ptr<AcDbPolyline> owned(converted);
    AcGePoint3d convertedMid;
    // The arc becomes one segment, so parameter 0.5 is its middle. A bulge of the wrong sign would
    // put this point on the other side of the chord.
    converted->getPointAtParam(0.5, convertedMid);
    EXPECT_TRUE(convertedMid.isEqualTo(mid, ge::kCurveTol));
    std::unique_ptr<AcGeCurve3d> ge3(Tarvel::geCurve3dFromDbCurve(&arc));
    ASSERT_NE(ge3, nullptr);
    EXPECT_TRUE(ge3->isOn(mid, ge::kCurveTol));
}

// The arc runs from 350 to 10 degrees, across zero. Its angle is 20 degrees and not -340, so the
// bulge is the tangent of 20 / 4 = 5 degrees.
TEST(ConversionTest, ArcBulgesAndUnsupportedCurves) {
    AcDbArc arc(P(0, 0), AcGeVector3d::kZAxis, 10, 350 * kPi / 180, 10 * kPi / 180);
    AcDbPolyline* pline = nullptr;
    ASSERT_EQ(Tarvel::dbCurveToPolyline(&arc, pline), 0);
    std::unique_ptr<AcDbPolyline> owned(pline);
    double bulge = 0;
    pline->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(5 * kPi / 180), ge::kParamTol);

    AcGePoint3dArray fit;
    fit.append(P(0, 0));
    fit.append(P(5, 3));
    fit.append(P(10, 0));
    AcDbSpline spline(fit);
    // An impossible address that is only compared and never followed. It shows that a refused
    // curve returns 1 and leaves the output pointer as it was, where a null start value could not
    // tell this from a reset to null.
    AcDbPolyline* untouched = reinterpret_cast<AcDbPolyline*>(0x1);
    EXPECT_EQ(Tarvel::dbCurveToPolyline(&spline, untouched), 1);
    EXPECT_EQ(untouched, reinterpret_cast<AcDbPolyline*>(0x1));

    // A full turn becomes a circle; a hair less stays an arc.
    const AcGeCircArc3d full(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0, ge::kTwoPi);
    std::unique_ptr<AcDbCurve> circle(Tarvel::dbCurveFromGeCurve3d(full));
    EXPECT_NE(AcDbCircle::cast(circle.get()), nullptr);
    // The angle is the largest double below a full turn, so the choice between circle and arc may
    // not use a tolerance: a nearly closed arc must not gain the missing bit.
    const AcGeCircArc3d almost(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0,
                               std::nextafter(ge::kTwoPi, 0.0));
    std::unique_ptr<AcDbCurve> open(Tarvel::dbCurveFromGeCurve3d(almost));
    EXPECT_NE(AcDbArc::cast(open.get()), nullptr);

    // The parameters run from 5 to 1, through zero. The geometry arc needs an end above its start,
    // so the end becomes 1 + 2 pi, about 7.28. The minor radius is 10 times the ratio 0.5.
    AcDbEllipse ellipse(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5, 5, 1);
    std::unique_ptr<AcGeCurve3d> elliptic(Tarvel::geCurve3dFromDbCurve(&ellipse));
    ASSERT_NE(elliptic, nullptr);
    ASSERT_TRUE(elliptic->isKindOf(AcGe::kEllipArc3d));
    const auto* arc3 = static_cast<const AcGeEllipArc3d*>(elliptic.get());
    EXPECT_DOUBLE_EQ(arc3->startAng(), 5);
    EXPECT_DOUBLE_EQ(arc3->endAng(), 1 + ge::kTwoPi);
    EXPECT_DOUBLE_EQ(arc3->minorRadius(), 5);
    std::unique_ptr<AcGeCurve3d> nurbs(Tarvel::geCurve3dFromDbCurve(&spline));
    ASSERT_NE(nurbs, nullptr);
    AcGePoint3d splineStart;
    spline.getStartPoint(splineStart);
    EXPECT_TRUE(nurbs->isOn(splineStart, ge::kCurveTol));

    // A polyline with a single segment comes back as that plain segment, not as a composite curve
    // with one piece.
    auto single = Polyline({{0, 0, 0}, {10, 0, 0}}, false);
    std::unique_ptr<AcGeCurve2d> seg(Tarvel::geCurve2dFromDbCurve(single.get()));
    ASSERT_NE(seg, nullptr);
    EXPECT_TRUE(seg->isKindOf(AcGe::kLineSeg2d));
}

// The vertex list ends with the end point of the last piece, so a closed curve repeats its first
// point there and is flagged closed as well. A full circle has no finite bulge, as a quarter of
// 360 degrees is 90, so it is cut into halves with bulge 1 or -1.
TEST(ConversionTest, PiecesBecomeVerticesAndAFullCircleTwoHalfCircles) {
    const AcGePoint2d a(kX, kY), b(kX + 30, kY), c(kX + 30, kY + 40);
    AcGeLineSeg2d ab(a, b), bc(b, c), ca(c, a);
    AcGeCurve2dPtrArray sides;
    sides.append(&ab);
    sides.append(&bc);
    sides.append(&ca);
    const AcGeCompositeCurve2d triangle(sides);
    const AcGeCircArc2d ccw(AcGePoint2d(kX, kY), 10, 0, ge::kTwoPi);
    // Angles count from the reference vector, here the Y axis, and run clockwise. The first vertex
    // is therefore (0, 10), and the bulges are negative.
    const AcGeCircArc2d cw(AcGePoint2d(kX, kY), 10, 0, ge::kTwoPi, AcGeVector2d::kYAxis, true);
    const AcGeCircArc2d half(AcGePoint2d(kX, kY), 10, 0, kPi);
    const struct {
        const char* name;
        const AcGeEntity2d& curve;
        std::vector<std::array<double, 3>> vertices; // x, y from (kX, kY); bulge
        bool closed;
    } rows[] = {
        {"closed triangle", triangle, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}, {0, 0, 0}}, true},
        {"full circle", ccw, {{10, 0, 1}, {-10, 0, 1}, {10, 0, 0}}, true},
        {"clockwise full circle", cw, {{0, 10, -1}, {0, -10, -1}, {0, 10, 0}}, true},
        {"half circle", half, {{10, 0, 1}, {-10, 0, 0}}, false},
    };
    for (const auto& row : rows) {
        std::unique_ptr<AcDbPolyline> pline(Tarvel::polylineFromGeCurve2d(row.curve));
        // ASSERT, because the loop below uses the vertex number as an index into the expected row.
        ASSERT_EQ(pline->numVerts(), row.vertices.size()) << row.name;
        EXPECT_EQ(pline->isClosed(), row.closed) << row.name;
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            AcGePoint2d pt;
            double bulge = 0;
            pline->getPointAt(i, pt);
            pline->getBulgeAt(i, bulge);
            const auto& v = row.vertices[i];
            EXPECT_TRUE(pt.isEqualTo(AcGePoint2d(kX + v[0], kY + v[1]), ge::kCurveTol))
                << row.name << " " << i;
            EXPECT_NEAR(bulge, v[2], ge::kParamTol) << row.name << " " << i;
        }
    }
    // The circles keep their sense: a quarter of the way round lies where the arc has it.
    for (const AcGeCircArc2d* circle : {&ccw, &cw}) {
        std::unique_ptr<AcDbPolyline> pline(Tarvel::polylineFromGeCurve2d(*circle));
        AcGePoint3d quarter;
        ASSERT_EQ(pline->getPointAtParam(0.5, quarter), Acad::eOk);
        // Parameter 0.5 is halfway along the first half circle, a quarter turn from the start.
        // evalPoint follows the arc's own direction, so the same formula serves both circles.
        const AcGePoint2d expected = circle->evalPoint(circle->startAng() + kPi / 2);
        EXPECT_TRUE(AcGePoint2d(quarter.x, quarter.y).isEqualTo(expected, ge::kCurveTol));
    }
}

// The points the spline was fitted through, the tolerance and the end tangents must come through
// the conversion, not just a curve of the same shape.
TEST(ConversionTest, ASplineKeepsItsFitDataAndItsClosedFlag) {
    AcGePoint3dArray fit;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {40, 12}, {85, -6}, {120, 30}, {150, 22}})
        fit.append(P(xy[0], xy[1]));
    // The vector none has zero length and stands for a free end; the tangents flag must then come
    // back as false.
    const AcGeVector3d t0(1, 1, 0), t1(0, -1, 0), none;
    const struct {
        const char* name;
        int degree;
        AcGeVector3d start, end;
        int expectedDegree;
    } rows[] = {{"end tangents", 3, t0, t1, 3}, {"free ends, quadratic", 2, none, none, 2}};
    for (const auto& row : rows) {
        AcDbSpline spline(fit);
        ASSERT_EQ(spline.setFitData(fit, row.degree, 0.01, row.start, row.end), Acad::eOk) << row.name;
        std::unique_ptr<AcGeCurve3d> curve(Tarvel::geCurve3dFromDbCurve(&spline));
        ASSERT_NE(curve, nullptr) << row.name;
        ASSERT_TRUE(curve->isKindOf(AcGe::kNurbCurve3d)) << row.name;
        const auto* nurbs = static_cast<const AcGeNurbCurve3d*>(curve.get());
        AcGePoint3dArray got;
        AcGeTol tol;
        bool tangents = false;
        AcGeVector3d s, e;
        ASSERT_TRUE(nurbs->getFitData(got, tol, tangents, s, e)) << row.name;
        EXPECT_EQ(got.length(), fit.length()) << row.name;
        EXPECT_EQ(tol.equalPoint(), 0.01) << row.name;
        EXPECT_EQ(tangents, !row.start.isZeroLength()) << row.name;
        EXPECT_TRUE(s == row.start && e == row.end) << row.name;
        EXPECT_EQ(nurbs->degree(), row.expectedDegree) << row.name;
        // The data could be copied correctly onto a wrong curve, so each fit point is also
        // measured against the curve itself.
        for (const auto& p : fit)
            EXPECT_LT(nurbs->distanceTo(p), ge::kOnCurveTol) << row.name;
        EXPECT_FALSE(nurbs->isClosed()) << row.name;
    }

    // A spline flagged closed whose control points do not return to the start.
    AcGePoint3dArray ctrl;
    for (const auto& xy : {std::array<double, 2>{0, 0}, {30, 40}, {70, 40}, {100, 0}})
        ctrl.append(P(xy[0], xy[1]));
    AcGeDoubleArray knots;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1})
        knots.append(k);
    // The knots are clamped, so the curve starts at the first control point (0, 0) and ends at the
    // last one, (100, 0). The converted curve has to be closed all the same, which takes a piece
    // back to the start.
    AcDbSpline closed(3, false, true, false, ctrl, knots, AcGeDoubleArray(), 0.0, 0.0);
    std::unique_ptr<AcGeCurve3d> ring(Tarvel::geCurve3dFromDbCurve(&closed));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isClosed());
    AcGePoint3d mid;
    closed.getPointAtParam(0.5, mid);
    EXPECT_TRUE(ring->evalPoint(0.5).isEqualTo(mid, ge::kCurveTol)); // the shape up to its end is kept
}

// The turning number is the total change of direction in full turns, positive for
// counterclockwise. The square turns four times by 90 degrees and gives 1; in the figure eight the
// two loops cancel out. The two half circles show that turning inside arcs counts too.
TEST(PolylineTest, TurningNumbersAndReversal) {
    const struct {
        std::unique_ptr<AcDbPolyline> pline;
        int turns;
    } rows[] = {
        {Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true), 1},
        {Polyline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true), -1},
        {Polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true), 0}, // a figure eight
        {Polyline({{0, 0, 1}, {10, 0, 1}}, true), 1},                      // two half circles
    };
    for (const auto& row : rows) {
        int n = 99;
        EXPECT_TRUE(Tarvel::getTurningNumber(row.pline.get(), n));
        EXPECT_EQ(n, row.turns);
    }
    // An open polyline has no turning number: the function returns false and leaves the 99 in
    // place.
    auto open = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false);
    int n = 99;
    EXPECT_FALSE(Tarvel::getTurningNumber(open.get(), n));
    EXPECT_EQ(n, 99);

    const double p = 0.1, q = 0.2, r = 0.3;
    auto abc = Polyline({{0, 0, p}, {10, 0, q}, {10, 10, r}}, true);
    abc->setWidthsAt(0, 1, 2);
    EXPECT_TRUE(Tarvel::reversePolyline(abc.get()));
    // The bulges p, q, r belong to the segments AB, BC and CA. Run backwards the vertices are C,
    // B, A and the segments CB, BA and AC, so the order of the bulges is q, p, r. Each changes
    // sign, because an arc run the other way turns the other way.
    const double expected[][3] = {{10, 10, -q}, {10, 0, -p}, {0, 0, -r}};
    for (unsigned i = 0; i < 3; ++i) {
        AcGePoint2d pt;
        double bulge = 0;
        abc->getPointAt(i, pt);
        abc->getBulgeAt(i, bulge);
        EXPECT_TRUE(pt.isEqualTo(AcGePoint2d(kX + expected[i][0], kY + expected[i][1]), ge::kCurveTol)) << i;
        EXPECT_DOUBLE_EQ(bulge, expected[i][2]) << i;
    }
    double sw = 0, ew = 0;
    abc->getWidthsAt(1, sw, ew); // old segment 0 run backwards
    EXPECT_EQ(sw, 2);
    EXPECT_EQ(ew, 1);
    EXPECT_FALSE(Tarvel::reversePolyline(nullptr));

    // The first three vertices coincide and become one. It keeps the bulge 0.5 from the middle of
    // the run, although the first and the last of the three have 0.
    auto repeated = Polyline({{0, 0, 0}, {0, 0, 0.5}, {0, 0, 0}, {5, 0, 0}}, false);
    Tarvel::removeDuplicateVertices(repeated.get());
    ASSERT_EQ(repeated->numVerts(), 2u);
    double kept = 0;
    repeated->getBulgeAt(0, kept);
    EXPECT_EQ(kept, 0.5);
}

TEST(PolylineTest, SimplePolylinesAndVertexInsertion) {
    EXPECT_TRUE(
        Tarvel::isSimplePolyline(Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true).get()));
    // Open, with the last vertex on the first: the first and last segments touch without being neighbours.
    EXPECT_FALSE(Tarvel::isSimplePolyline(
        Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false).get()));
    EXPECT_FALSE(
        Tarvel::isSimplePolyline(Polyline({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true).get()));
    // A line that crosses its neighbouring arc a second time.
    EXPECT_FALSE(Tarvel::isSimplePolyline(Polyline({{0, 0, 1}, {10, 0, 0}, {5, -8, 0}}, false).get()));

    // A positive bulge from left to right makes the arc sag, so its middle is at y = -5; with a
    // negative one it is at 5.
    const struct { double bulge, midY; } rows[] = {{1, -5}, {-1, 5}};
    for (const auto& row : rows) {
        auto semi = Polyline({{0, 0, row.bulge}, {10, 0, 0}}, false);
        EXPECT_TRUE(
            Tarvel::insertVertexAtPoint(semi.get(), AcGePoint2d(kX + 5, kY + row.midY), ge::kCurveTol));
        ASSERT_EQ(semi->numVerts(), 3u) << row.bulge;
        double b0 = 0, b1 = 0;
        semi->getBulgeAt(0, b0);
        semi->getBulgeAt(1, b1);
        // Each half is a quarter circle, with a bulge of tan(90 / 4 degrees), about 0.414. Halving
        // the old bulge to 0.5 would change the shape. The sign stays that of the original arc.
        const double expected = std::copysign(std::tan(kPi / 8), row.bulge);
        EXPECT_NEAR(b0, expected, ge::kParamTol);
        EXPECT_NEAR(b1, expected, ge::kParamTol);
    }
    auto line = Polyline({{0, 0, 0}, {10, 0, 0}}, false);
    // A point beyond the end is not on the polyline, and one on an existing vertex would only
    // duplicate it, so neither adds a vertex. The point at 4 lies inside the segment and does.
    Tarvel::insertVertexAtPoint(line.get(), AcGePoint2d(kX + 20, kY), ge::kCurveTol);
    Tarvel::insertVertexAtPoint(line.get(), AcGePoint2d(kX + 10, kY), ge::kCurveTol);
    EXPECT_EQ(line->numVerts(), 2u);
    Tarvel::insertVertexAtPoint(line.get(), AcGePoint2d(kX + 4, kY), ge::kCurveTol);
    EXPECT_EQ(line->numVerts(), 3u);
}

TEST(PolylineTest, ClipBoundariesNeedASimpleRingOfThreeCorners) {
    // Direction does not matter, and the first corner may be repeated as the last. That repeat
    // does not count as a corner, so two points closed by the first are still too few. A corner
    // repeated elsewhere, an edge that touches another and corners without any area make the ring
    // invalid, while a concave ring is fine.
    const struct {
        const char* name;
        std::vector<std::array<double, 2>> corners;
        bool valid;
    } rows[] = {
        {"two points", {{0, 0}, {10, 0}}, false},
        {"triangle", {{0, 0}, {10, 0}, {5, 8}}, true},
        {"square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"square closed by its first corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true},
        {"two points closed by the first", {{0, 0}, {10, 0}, {0, 0}}, false},
        {"all on one line", {{0, 0}, {5, 0}, {10, 0}, {20, 0}}, false},
        {"repeated corner", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, false},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
        {"a corner on a far edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
        {"a spike running back", {{0, 0}, {10, 0}, {10, 10}, {10, 5}}, false},
        {"concave L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, true},
    };
    for (const auto& row : rows) {
        AcArray<AcGePoint3d> points;
        for (const auto& c : row.corners)
            points.append(P(c[0], c[1], 7));
        EXPECT_EQ(Tarvel::isValidClipBoundary(points), row.valid) << row.name;
    }
}

// Left is meant along the direction of the curve, so the same point changes sides when the line is
// run backwards.
TEST(PointCurveTest, SidesInsideAndOrderAlongCurves) {
    AcDbLine line(P(0, 0), P(10, 0));
    AcDbLine back(P(10, 0), P(0, 0));
    EXPECT_TRUE(Tarvel::isPointOnLeft(&line, P(5, 1), AcGeContext::gTol));
    EXPECT_FALSE(Tarvel::isPointOnLeft(&line, P(5, -1), AcGeContext::gTol));
    EXPECT_FALSE(Tarvel::isPointOnLeft(&back, P(5, 1), AcGeContext::gTol));
    EXPECT_TRUE(Tarvel::isPointOnLeft(&back, P(5, -1), AcGeContext::gTol));

    auto square = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
    EXPECT_TRUE(Tarvel::isPointInsideCurve(square.get(), P(0.5, 0.5)));
    EXPECT_FALSE(Tarvel::isPointInsideCurve(square.get(), P(2, 0.5)));
    // A point on the boundary counts as inside.
    EXPECT_TRUE(Tarvel::isPointInsideCurve(square.get(), P(1, 0.5)));
    auto open = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false);
    // An open curve has no inside, even though the point would be inside if the gap were closed.
    EXPECT_FALSE(Tarvel::isPointInsideCurve(open.get(), P(0.5, 0.5)));
    // A ray that only touches a vertex of the boundary: the point stays outside.
    const double turn = 1.0134169850289656;
    const double dx = std::cos(turn), dy = std::sin(turn); // the ray: +Z's perpendicular (+X) turned about +Z
    const double lx = -dy, ly = dx;                        // to the left of the ray
    // One corner sits on the ray and the other two lie 5 units to its left, so a ray from the
    // point 10 units back meets the boundary only at that corner. Counting this as one crossing
    // would wrongly give inside. The triangle is built from turn, so if the ray's direction
    // changes, turn has to follow or the case no longer meets the corner.
    auto touching = Polyline(
        {{0, 0, 0}, {5 * lx + 5 * dx, 5 * ly + 5 * dy, 0}, {5 * lx - 5 * dx, 5 * ly - 5 * dy, 0}}, true);
    EXPECT_FALSE(Tarvel::isPointInsideCurve(touching.get(), P(-10 * dx, -10 * dy)));
    EXPECT_TRUE(Tarvel::isPointInsideCurve(touching.get(), P(2 * lx, 2 * ly)));

    // Two of the points lie off the line. They are ordered by where they fall along it, 2, 5 and
    // 7, so their distance to the side plays no part, and the reversed line reverses the order.
    AcGePoint3dArray points;
    points.append(P(7, 1));
    points.append(P(2, -1));
    points.append(P(5, 0));
    Tarvel::sortPointsAlongCurve(&line, points);
    EXPECT_EQ(points[0], P(2, -1));
    EXPECT_EQ(points[2], P(7, 1));
    Tarvel::sortPointsAlongCurve(&back, points);
    EXPECT_EQ(points[0], P(7, 1));
    EXPECT_EQ(points[2], P(2, -1));
}

TEST(FacetSplineTest, NodesCoverTheRangeAndChordsStayWithinTheTolerance) {
    AcGePoint3dArray ctrl;
    const double xy[7][2] = {{0, 0}, {10, 8}, {20, -4}, {30, 6}, {40, 0}, {50, 9}, {60, 2}};
    for (const auto& c : xy)
        ctrl.append(P(c[0], c[1]));
    // Seven control points of degree 3 need 7 + 3 + 1 = 11 knots. Both sets have that many, but
    // the curve covers only the range from knot 3 to knot 7: 0 to 4 for the clamped set and 3 to 7
    // for the other. Sampling from the first to the last knot would leave the curve in the second
    // case.
    AcGeDoubleArray clamped, unclamped;
    for (double k : {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4})
        clamped.append(k);
    for (double k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        unclamped.append(k);

    AcDbSpline spline(3, false, false, false, ctrl, clamped, AcGeDoubleArray(), 0.0, 0.0);
    AcGePoint3dArray coarse;
    // With so large a tolerance no span is divided, which leaves one point at each of the distinct
    // knots 0, 1, 2, 3 and 4.
    ASSERT_TRUE(Tarvel::facetSpline(&spline, coarse, 1e6, 100)); // no refinement: the knots 0 to 4
    ASSERT_EQ(coarse.length(), 5);
    AcGePoint3d at;
    spline.getPointAtParam(4, at);
    EXPECT_TRUE(coarse.last().isEqualTo(at, ge::kCurveTol));

    // The unclamped spline does not begin or end at its outer control points, so the expected ends
    // are asked from the spline itself.
    for (const AcGeDoubleArray* knots : {&clamped, &unclamped}) {
        AcDbSpline s(3, false, false, false, ctrl, *knots, AcGeDoubleArray(), 0.0, 0.0);
        AcGePoint3dArray points;
        ASSERT_TRUE(Tarvel::facetSpline(&s, points, 0.01, 10000));
        AcGePoint3d first, last;
        s.getStartPoint(first);
        s.getEndPoint(last);
        EXPECT_TRUE(points.first().isEqualTo(first, ge::kCurveTol));
        EXPECT_TRUE(points.last().isEqualTo(last, ge::kCurveTol));
        EXPECT_GT(points.length(), 10);
    }

    AcGePoint3dArray untouched;
    untouched.append(P(1, 1));
    // Three steps are far too few for this tolerance, so the call gives up. It must return false,
    // leave the caller's array with its one point and report on the command line.
    EXPECT_FALSE(Tarvel::facetSpline(&spline, untouched, 1e-9, 3));
    EXPECT_EQ(untouched.length(), 1);
    // The text is copied before it is cleared, and clearing keeps it from being found by a later
    // test.
    const std::wstring printed = acedCommandLineText();
    acedClearCommandLineText();
    EXPECT_NE(printed.find(L"Requires too many steps\n"), std::wstring::npos);
    // The message is matched to the character, including the two spaces before 0%.
    EXPECT_NE(printed.find(L"3 steps used so far to cover less than  0% of the curve\n"), std::wstring::npos)
        << printed;
}

} // namespace

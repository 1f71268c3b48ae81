// Drawing curves to geometry curves and back, polylines from old-style
// polylines, lines, arcs and circles, and deleting geometry curve arrays.
#include "frame_test.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/frame/dbbasics.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ge/acarray.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/nurbcurve2d.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>

namespace {

// At a northing of 3,000,000 neighbouring doubles lie about 4.7e-10 apart, so positions are
// compared within kNear while angles, ratios and bulges are held to 1e-12.
constexpr double kCurveConvertE = 500000.0, kCurveConvertN = 3000000.0;
using ge::kPi;
// Coordinates at survey magnitude keep about 1e-9 of their digits.
constexpr double kNear = 1e-6;

double Deg(double degrees) {
    return degrees * kPi / 180;
}

// Builds a polyline in memory, in no drawing. Each bulge belongs to the segment that starts at its
// vertex, and closed adds the segment from the last vertex back to the first.
std::unique_ptr<AcDbPolyline> Polyline(std::initializer_list<std::pair<AcGePoint2d, double>> vertices,
                                       bool closed = false) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const auto& [point, bulge] : vertices)
        polyline->addVertexAt(polyline->numVerts(), point, bulge);
    polyline->setClosed(closed);
    return polyline;
}

// Gives one value per vertex, so on an open polyline the last entry belongs to no segment.
std::vector<double> Bulges(const AcDbPolyline& polyline) {
    std::vector<double> bulges;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        double b = 0;
        polyline.getBulgeAt(i, b);
        bulges.push_back(b);
    }
    return bulges;
}

AcGePoint2d Vertex(const AcDbPolyline& polyline, unsigned int i) {
    AcGePoint2d p;
    polyline.getPointAt(i, p);
    return p;
}

TEST(CurveConvert, FullCircleOnlyForASweepOfExactlyTwoPi) {
    struct Row {
        double end;
        // An end only 1e-12 short of a full turn must still give an arc, so the decision may not
        // use a tolerance.
        bool circle;
    } rows[] = {{2 * kPi, true}, {2 * kPi - 1e-12, false}, {kPi, false}};
    for (const Row& row : rows) {
        AcGeCircArc2d arc(AcGePoint2d(kCurveConvertE, kCurveConvertN), 5, 0, row.end);
        AcDbCurve* out = nullptr;
        ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(&arc, out), Acad::eOk);
        // The conversion hands out a new entity that the caller owns; taking it at once frees it
        // even if a later check ends the test.
        std::unique_ptr<AcDbCurve> owned(out);
        EXPECT_EQ(AcDbCircle::cast(out) != nullptr, row.circle) << row.end;
        EXPECT_EQ(AcDbArc::cast(out) != nullptr, !row.circle) << row.end;

        AcGeCircArc3d arc3(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0, row.end);
        // The 3D form delivers through an array of untyped pointers, so entries are cast back to
        // AcDbObject before their class is asked.
        AcArray<void*> curves;
        AcArray<void*>* target = &curves;
        ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(&arc3, target), Acad::eOk);
        ASSERT_EQ(curves.length(), 1);
        EXPECT_EQ(AcDbCircle::cast(static_cast<AcDbObject*>(curves[0])) != nullptr, row.circle);
        // The array holds bare pointers and does not free them by itself.
        DL::DeleteAcDbObjectPtrArray(curves);
    }
}

// Arcs turning either way, with reference vectors off +X, land on the same
// plan points.
TEST(CurveConvert, ArcsKeepTheirPlanPointsWhateverTheirReferenceAndTurn) {
    struct Row {
        AcGeVector2d ref;
        // The angles count from the reference vector. From +Y, 20° to 110° counter-clockwise is
        // 110° to 200° in plan; clockwise it runs from 70° down to -20°, which the entity covers
        // from -20° up to 70°.
        bool clockwise;
    } rows[] = {{AcGeVector2d::kXAxis, false},
                {AcGeVector2d(0, 1), false},
                {AcGeVector2d(0, 1), true},
                {AcGeVector2d(-1, 1), true}};
    for (const Row& row : rows) {
        AcGeCircArc2d arc(AcGePoint2d(kCurveConvertE, kCurveConvertN), 8, Deg(20), Deg(110), row.ref, row.clockwise);
        AcDbCurve* out = nullptr;
        ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(&arc, out), Acad::eOk);
        std::unique_ptr<AcDbCurve> owned(out);
        ASSERT_NE(AcDbArc::cast(out), nullptr);
        AcGePoint3d s, e;
        out->getStartPoint(s);
        out->getEndPoint(e);
        // The entity runs counter-clockwise: a clockwise arc's end is its start.
        const AcGePoint2d first = row.clockwise ? arc.endPoint() : arc.startPoint();
        const AcGePoint2d last = row.clockwise ? arc.startPoint() : arc.endPoint();
        // The expected points come from the geometry arc itself, so the check holds for any
        // reference vector.
        EXPECT_NEAR(s.x, first.x, kNear);
        EXPECT_NEAR(s.y, first.y, kNear);
        EXPECT_NEAR(e.x, last.x, kNear);
        EXPECT_NEAR(e.y, last.y, kNear);
    }
}

// The major axis is turned by 30° so that an axis lost in conversion would show; radii 10 and 4
// give the ratio 0.4, and the limits 0.5 and 2.0 are to pass unchanged.
TEST(CurveConvert, EllipticalArcsBecomeEllipsesWithTheRadiusRatio) {
    const AcGeVector2d major(std::cos(Deg(30)), std::sin(Deg(30)));
    AcGeEllipArc2d flat(AcGePoint2d(kCurveConvertE, kCurveConvertN), major, major.perpVector(), 10, 4, 0.5, 2.0);
    AcGeEllipArc3d space(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d(major.x, major.y, 0),
                         AcGeVector3d(-major.y, major.x, 0), 10, 4, 0.5, 2.0);
    AcDbCurve* fromFlat = nullptr;
    AcDbCurve* fromSpace = nullptr;
    ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(&flat, fromFlat), Acad::eOk);
    ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(&space, fromSpace), Acad::eOk);
    // Both results are taken over together and then put through the same checks, since the flat
    // and the spatial form must agree.
    std::unique_ptr<AcDbCurve> a(fromFlat), b(fromSpace);
    for (AcDbCurve* curve : {fromFlat, fromSpace}) {
        const AcDbEllipse* ellipse = AcDbEllipse::cast(curve);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_NEAR(ellipse->majorAxis().length(), 10, 1e-12);
        EXPECT_NEAR(ellipse->radiusRatio(), 0.4, 1e-12);
        EXPECT_NEAR(ellipse->startAngle(), 0.5, 1e-12);
        EXPECT_NEAR(ellipse->endAngle(), 2.0, 1e-12);
        // The minor axis is the major one turned left, so the ellipse faces up.
        EXPECT_EQ(ellipse->normal(), AcGeVector3d::kZAxis);
    }
}

TEST(CurveConvert, EllipseEntitiesRunFromStartToAnEndPastIt) {
    struct Row {
        double start, end, wantEnd;
    } rows[] = {{30, 300, 300}, {300, 30, 390}};
    for (const Row& row : rows) {
        // The entity takes the minor radius as a ratio: 0.4 of 10 gives the 4 checked below.
        AcDbEllipse ellipse(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.4,
                            Deg(row.start), Deg(row.end));
        AcGeCurve2d* flat = nullptr;
        AcGeCurve3d* space = nullptr;
        ASSERT_EQ(CurvePub::convertDbCurveToGeCurve(&ellipse, flat), Acad::eOk);
        ASSERT_EQ(CurvePub::convertDbCurveToGeCurve(&ellipse, space), Acad::eOk);
        std::unique_ptr<AcGeCurve2d> a(flat);
        std::unique_ptr<AcGeCurve3d> b(space);
        ASSERT_TRUE(flat->isKindOf(AcGe::kEllipArc2d));
        const auto* arc = static_cast<const AcGeEllipArc2d*>(flat);
        EXPECT_NEAR(arc->startAng(), Deg(row.start), 1e-12);
        EXPECT_NEAR(arc->endAng(), Deg(row.wantEnd), 1e-12);
        EXPECT_NEAR(arc->majorRadius(), 10, 1e-12);
        EXPECT_NEAR(arc->minorRadius(), 4, 1e-12);
        ASSERT_TRUE(space->isKindOf(AcGe::kEllipArc3d));
        EXPECT_NEAR(static_cast<const AcGeEllipArc3d*>(space)->endAng(), Deg(row.wantEnd), 1e-12);
        AcGePoint3d end;
        ellipse.getEndPoint(end);
        // Angles 30° and 390° name the same point, so the end must match the entity's whatever
        // turn was added.
        EXPECT_TRUE(arc->endPoint().isEqualTo(AcGePoint2d(end.x, end.y), AcGeTol(kNear, kNear)));
    }
}

// Four vertices closed make four segments. The 2D form returns them all; the 3D form stops at the
// last vertex and returns three, so the two results are not interchangeable.
TEST(CurveConvert, ClosedPolylineGivesAllSegmentsIn2dAndOmitsTheClosingOneIn3d) {
    auto square =
        Polyline({{{kCurveConvertE, kCurveConvertN}, 0}, {{kCurveConvertE + 10, kCurveConvertN}, 0}, {{kCurveConvertE + 10, kCurveConvertN + 10}, 0}, {{kCurveConvertE, kCurveConvertN + 10}, 0}}, true);
    AcGeCurve2d* flat = nullptr;
    CurvePub::convertPolylineToGeCurve(square.get(), flat);
    std::unique_ptr<AcGeCurve2d> a(flat);
    ASSERT_NE(flat, nullptr);
    ASSERT_TRUE(flat->isKindOf(AcGe::kCompositeCrv2d));
    EXPECT_EQ(static_cast<const AcGeCompositeCurve2d*>(flat)->numCurves(), 4);
    EXPECT_TRUE(flat->isClosed());

    AcGeCurve3d* space = nullptr;
    EXPECT_EQ(CurvePub::convertPolylineToGeCurve(square.get(), space), Acad::eOk);
    std::unique_ptr<AcGeCurve3d> b(space);
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(space->isKindOf(AcGe::kCompositeCrv3d));
    EXPECT_EQ(static_cast<const AcGeCompositeCurve3d*>(space)->numCurves(), 3);
}

TEST(CurveConvert, OneSegmentIsHandedOutItselfAndEmptyPolylinesGiveNothing) {
    auto line = Polyline({{{kCurveConvertE, kCurveConvertN}, 0}, {{kCurveConvertE + 10, kCurveConvertN}, 0}});
    // Bulge 1 is the tangent of 45°, a quarter of 180°, so this single segment is a half circle.
    auto arc = Polyline({{{kCurveConvertE, kCurveConvertN}, 1}, {{kCurveConvertE + 10, kCurveConvertN}, 0}});
    // Two equal vertices make a segment without length, which counts as no segment at all.
    auto point = Polyline({{{kCurveConvertE, kCurveConvertN}, 0}, {{kCurveConvertE, kCurveConvertN}, 0}});
    AcGeCurve2d* out = nullptr;
    CurvePub::convertPolylineToGeCurve(line.get(), out);
    std::unique_ptr<AcGeCurve2d> a(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->type(), AcGe::kLineSeg2d);
    // The call overwrites the pointer without freeing what it held; the line is already owned by
    // a.
    CurvePub::convertPolylineToGeCurve(arc.get(), out);
    std::unique_ptr<AcGeCurve2d> b(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->type(), AcGe::kCircArc2d);
    EXPECT_EQ(CurvePub::convertDbCurveToGeCurve(point.get(), out), static_cast<Acad::ErrorStatus>(1));
    // Until this call the pointer still held the arc owned by b, so null here shows that it is
    // cleared on failure.
    EXPECT_EQ(out, nullptr);
}

TEST(CurveConvert, CompositeOfLineAndQuarterArcBecomesAPolylineWithItsBulges) {
    AcGeLineSeg2d line(AcGePoint2d(kCurveConvertE, kCurveConvertN), AcGePoint2d(kCurveConvertE + 10, kCurveConvertN));
    // From centre (10, 5) with radius 5, the angle -90° lies on (10, 0), where the line ends, and
    // 0° on (15, 5), relative to the base point.
    AcGeCircArc2d quarter(AcGePoint2d(kCurveConvertE + 10, kCurveConvertN + 5), 5, -kPi / 2, 0); // counter-clockwise
    AcGeCurve2dPtrArray pieces;
    pieces.append(&line);
    pieces.append(&quarter);
    AcGeCompositeCurve2d composite(pieces);
    AcDbPolyline* polyline = nullptr;
    CurvePub::convertGeCurveToPolyline(&composite, polyline);
    std::unique_ptr<AcDbPolyline> owned(polyline);
    // Two pieces need three vertices: each piece gives its start, and the last one also its end.
    ASSERT_EQ(polyline->numVerts(), 3u);
    const std::vector<double> bulges = Bulges(*polyline);
    EXPECT_EQ(bulges[0], 0);
    // A quarter turn has the bulge tan(90° / 4), about 0.414, stored at the vertex where the arc
    // starts.
    EXPECT_NEAR(bulges[1], std::tan(kPi / 8), 1e-12);
    EXPECT_EQ(bulges[2], 0);
    EXPECT_TRUE(Vertex(*polyline, 2).isEqualTo(AcGePoint2d(kCurveConvertE + 15, kCurveConvertN + 5), AcGeTol(kNear, kNear)));
    EXPECT_FALSE(polyline->isClosed());

    // The single-curve form gives a polyline for two pieces and the entity
    // itself for one.
    AcDbCurve* out = nullptr;
    // The cast picks the overload for a general curve, which has to find out by itself that it
    // holds a composite.
    ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(static_cast<AcGeCurve2d*>(&composite), out), Acad::eOk);
    std::unique_ptr<AcDbCurve> two(out);
    EXPECT_NE(AcDbPolyline::cast(out), nullptr);
    AcGeCurve2dPtrArray justLine;
    justLine.append(&line);
    AcGeCompositeCurve2d single(justLine);
    ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(static_cast<AcGeCurve2d*>(&single), out), Acad::eOk);
    std::unique_ptr<AcDbCurve> one(out);
    EXPECT_NE(AcDbLine::cast(out), nullptr);
}

TEST(CurveConvert, ArrayFormsCountEntriesHeldBeforeAndRefuseUnhandledKinds) {
    AcGeLine2d unbounded(AcGePoint2d(kCurveConvertE, kCurveConvertN), AcGeVector2d::kXAxis); // not a segment: nothing
    AcArray<void*> curves;
    // The array form reports status 1 when the array is empty after the call, not when this
    // particular curve gave nothing.
    EXPECT_EQ(CurvePub::convertGeCurveToDbCurve(&unbounded, &curves), static_cast<Acad::ErrorStatus>(1));
    EXPECT_TRUE(curves.isEmpty());
    AcGeLineSeg2d segment(AcGePoint2d(kCurveConvertE, kCurveConvertN), AcGePoint2d(kCurveConvertE, kCurveConvertN + 3));
    EXPECT_EQ(CurvePub::convertGeCurveToDbCurve(&segment, &curves), Acad::eOk);
    // The same unbounded line now gives eOk because the segment's entity is still in the array; a
    // caller who needs the outcome of one call has to compare lengths.
    EXPECT_EQ(CurvePub::convertGeCurveToDbCurve(&unbounded, &curves), Acad::eOk)
        << "the earlier entry counts";
    EXPECT_EQ(curves.length(), 1);
    // The cast selects the array overload, as a plain nullptr would not say which form is meant.
    EXPECT_EQ(CurvePub::convertGeCurveToDbCurve(&segment, static_cast<AcArray<void*>*>(nullptr)),
              static_cast<Acad::ErrorStatus>(1));
    DL::DeleteAcDbObjectPtrArray(curves);

    // The array's address serves as a non-null value that must be replaced and is never followed.
    AcDbCurve* out = reinterpret_cast<AcDbCurve*>(&curves); // cleared first
    EXPECT_EQ(CurvePub::convertGeCurveToDbCurve(&unbounded, out), static_cast<Acad::ErrorStatus>(1));
    EXPECT_EQ(out, nullptr);
}

// Each kind goes to a geometry curve and back and has to return as its own class with the same
// shape.
TEST(CurveConvert, DrawingCurvesRoundTripThroughGeometryCurves) {
    AcDbLine line(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGePoint3d(kCurveConvertE + 12, kCurveConvertN + 5, 0));
    // This arc passes through 0°, so its end angle is smaller than its start and the sweep of 20°
    // must survive both ways.
    AcDbArc arc(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), 6, Deg(350), Deg(10));
    AcDbCircle circle(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d::kZAxis, 4);
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0));
    fit.append(AcGePoint3d(kCurveConvertE + 5, kCurveConvertN + 3, 0));
    fit.append(AcGePoint3d(kCurveConvertE + 10, kCurveConvertN, 0));
    AcDbSpline spline(fit);
    // One straight and one curved segment send the round trip through a composite and keep the
    // bulge under test.
    auto polyline = Polyline({{{kCurveConvertE, kCurveConvertN}, 0}, {{kCurveConvertE + 10, kCurveConvertN}, 0.5}, {{kCurveConvertE + 10, kCurveConvertN + 10}, 0}});
    for (AcDbCurve* curve :
         std::initializer_list<AcDbCurve*>{&line, &arc, &circle, &spline, polyline.get()}) {
        AcGeCurve2d* flat = reinterpret_cast<AcGeCurve2d*>(&line); // cleared first
        ASSERT_EQ(CurvePub::convertDbCurveToGeCurve(curve, flat), Acad::eOk) << curve->isA()->name();
        std::unique_ptr<AcGeCurve2d> ge(flat);
        AcDbCurve* back = nullptr;
        ASSERT_EQ(CurvePub::convertGeCurveToDbCurve(flat, back), Acad::eOk) << curve->isA()->name();
        std::unique_ptr<AcDbCurve> owned(back);
        EXPECT_EQ(back->isA(), curve->isA());
        // The copy may number its parameters differently, so each curve is sampled at the same
        // fraction of its own range.
        double p0 = 0, p1 = 0, q0 = 0, q1 = 0;
        curve->getStartParam(p0);
        curve->getEndParam(p1);
        back->getStartParam(q0);
        back->getEndParam(q1);
        // The fraction 0.3 is off the middle on purpose: a reversed copy would show its 0.7 point
        // there, while 0.5 would agree either way.
        for (double f : {0.0, 0.3, 0.5, 1.0}) {
            AcGePoint3d a, b;
            curve->getPointAtParam(p0 + f * (p1 - p0), a);
            back->getPointAtParam(q0 + f * (q1 - q0), b);
            EXPECT_NEAR(a.distanceTo(b), 0, kNear) << curve->isA()->name() << " at " << f;
        }
    }
    AcGeCurve2d* none = nullptr;
    // A null source is refused with a status and not followed.
    EXPECT_EQ(CurvePub::convertDbCurveToGeCurve(nullptr, none), static_cast<Acad::ErrorStatus>(1));
    AcGeCurve3d* none3 = nullptr;
    AcDbXline xline;
    // A construction line has no ends and no counterpart here; the output stays null.
    EXPECT_EQ(CurvePub::convertDbCurveToGeCurve(&xline, none3), static_cast<Acad::ErrorStatus>(1));
    EXPECT_EQ(none3, nullptr);
}

TEST(CurveConvert, LinesArcsAndPolylinesAsPolylines) {
    AcDbArc arc(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), 6, Deg(350), Deg(10));
    AcDbPolyline* out = nullptr;
    ASSERT_EQ(CurvePub::convertCurveToPolyline(&arc, out), Acad::eOk);
    std::unique_ptr<AcDbPolyline> a(out);
    ASSERT_EQ(out->numVerts(), 2u);
    // From 350° to 10° is a sweep of 20°, so the bulge is tan(5°), about 0.087.
    EXPECT_NEAR(Bulges(*out)[0], std::tan(Deg(5)), 1e-12);
    AcGePoint3d mid;
    double end = 0;
    out->getEndParam(end);
    out->getPointAtParam(end / 2, mid);
    // The middle lies on the 0° side at easting +6; the 340° way round would put it at -6.
    EXPECT_NEAR(mid.distanceTo(AcGePoint3d(kCurveConvertE + 6, kCurveConvertN, 0)), 0, kNear) << "0° lies half-way";

    AcDbLine line(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGePoint3d(kCurveConvertE + 1, kCurveConvertN + 1, 0));
    ASSERT_EQ(CurvePub::convertCurveToPolyline(&line, out), Acad::eOk);
    std::unique_ptr<AcDbPolyline> b(out);
    EXPECT_EQ(Vertex(*out, 1), AcGePoint2d(kCurveConvertE + 1, kCurveConvertN + 1));

    // Starts from a valid pointer because this form leaves its output alone on refusal, unlike the
    // geometry forms above, which clear it.
    AcDbPolyline* untouched = b.get();
    AcDbCircle circle(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d::kZAxis, 1);
    EXPECT_EQ(CurvePub::convertCurveToPolyline(&circle, untouched), static_cast<Acad::ErrorStatus>(1));
    EXPECT_EQ(untouched, b.get());
}

TEST(CurveConvert, CirclesAsPolylines) {
    AcDbCircle circle(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0), AcGeVector3d::kZAxis, 5);
    std::unique_ptr<AcDbPolyline> whole(CurvePub::CricleToAcdbPolyline(&circle));
    // One segment cannot close on itself, so the circle becomes two half turns: three vertices,
    // the last on the first, with bulge 1 for each half.
    ASSERT_EQ(whole->numVerts(), 3u);
    EXPECT_EQ(Vertex(*whole, 0), AcGePoint2d(kCurveConvertE + 5, kCurveConvertN));
    EXPECT_EQ(Vertex(*whole, 1), AcGePoint2d(kCurveConvertE - 5, kCurveConvertN));
    EXPECT_EQ(Bulges(*whole), (std::vector<double>{1, 1, 0}));
    double length = 0, end = 0;
    whole->getEndParam(end);
    whole->getDistAtParam(end, length);
    // The length 2 * 5 * pi confirms that both halves are arcs; two straight chords would give 20.
    EXPECT_NEAR(length, 10 * kPi, kNear);

    std::unique_ptr<AcDbPolyline> opposite(
        CurvePub::CricleToAcdbPolyline(&circle, AcGePoint3d(kCurveConvertE, kCurveConvertN + 20, 0)));
    // The given point lies north of the circle. The polyline starts on the far side, at northing
    // -5, and passes the side facing the point at its middle vertex.
    EXPECT_TRUE(Vertex(*opposite, 0).isEqualTo(AcGePoint2d(kCurveConvertE, kCurveConvertN - 5), AcGeTol(kNear, kNear)));
    EXPECT_TRUE(Vertex(*opposite, 1).isEqualTo(AcGePoint2d(kCurveConvertE, kCurveConvertN + 5), AcGeTol(kNear, kNear)));

    AcDbPolyline *upper = nullptr, *lower = nullptr;
    ASSERT_TRUE(CurvePub::CricleToAcdbPolyline(&circle, upper, lower));
    std::unique_ptr<AcDbPolyline> u(upper), l(lower);
    AcGePoint3d top;
    // Parameter 0.5 is half-way along the first segment, here the top or bottom of the circle.
    upper->getPointAtParam(0.5, top);
    EXPECT_NEAR(top.y, kCurveConvertN + 5, kNear);
    lower->getPointAtParam(0.5, top);
    EXPECT_NEAR(top.y, kCurveConvertN - 5, kNear);

    // Points at 90° and 180° given in the other order.
    AcDbPolyline *inner = nullptr, *outer = nullptr;
    // The points lie 9 from a centre with radius 5, so just their directions count. The inner part
    // runs from 90° to 180° although 180° is given first.
    ASSERT_TRUE(CurvePub::CricleToAcdbPolyline(&circle, AcGePoint3d(kCurveConvertE - 9, kCurveConvertN, 0),
                                               AcGePoint3d(kCurveConvertE, kCurveConvertN + 9, 0), inner, outer));
    std::unique_ptr<AcDbPolyline> i(inner), o(outer);
    EXPECT_TRUE(Vertex(*inner, 0).isEqualTo(AcGePoint2d(kCurveConvertE, kCurveConvertN + 5), AcGeTol(kNear, kNear)));
    EXPECT_NEAR(Bulges(*inner)[0], std::tan(kPi / 8), 1e-12);
    EXPECT_TRUE(Vertex(*outer, 0).isEqualTo(AcGePoint2d(kCurveConvertE - 5, kCurveConvertN), AcGeTol(kNear, kNear)));
    // The outer part covers the remaining 270° from 180° round to 90°, and a quarter of that is
    // 67.5°, a bulge of about 2.414.
    EXPECT_NEAR(Bulges(*outer)[0], std::tan(3 * kPi / 8), 1e-12);

    EXPECT_EQ(CurvePub::CricleToAcdbPolyline(nullptr), nullptr);
    // The two pointers still name polylines owned by u and l, so nothing is lost whatever the
    // failed call does to them.
    EXPECT_FALSE(CurvePub::CricleToAcdbPolyline(nullptr, upper, lower));
}

// Composites whose components are deleted too: the leak checker and the
// address checker see each curve freed exactly once.
TEST(CurveConvert, DeletingGeometryCurvesFreesCompositesAndTheirComponentsOnce) {
    // A straight and a curved segment give a composite with two components of its own to free.
    auto polyline = Polyline({{{kCurveConvertE, kCurveConvertN}, 0}, {{kCurveConvertE + 10, kCurveConvertN}, 0.5}, {{kCurveConvertE + 10, kCurveConvertN + 10}, 0}});
    AcArray<void*> curves;
    AcGeCurve2d* composite = nullptr;
    CurvePub::convertPolylineToGeCurve(polyline.get(), composite);
    curves.append(composite);
    // A null entry has to be passed over, not followed.
    curves.append(nullptr);
    curves.append(new AcGeLineSeg2d(AcGePoint2d(kCurveConvertE, kCurveConvertN), AcGePoint2d(kCurveConvertE + 1, kCurveConvertN)));
    CurvePub::DeleteAcGeEntity2dPtrArray(curves);
    EXPECT_TRUE(curves.isEmpty());
}

using Poly2dTest = frametest::BlankDrawingTest;

// The copy of an old-style polyline of another drawing (a survey read on
// the side) takes its layer by name in the working drawing: none when the
// working drawing has no layer of that name, never the other drawing's.
TEST_F(Poly2dTest, ACopyFromAnotherDrawingTakesItsLayerByName) {
    // Adds a layer to the given drawing and returns its id. The table takes over the record when
    // it is added, so the record is closed afterwards and not deleted.
    auto addLayer = [](AcDbDatabase* db, const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    };
    const AcDbObjectId here = addLayer(acdbHostApplicationServices()->workingDatabase(), L"DGX");
    // The first name exists in both drawings with a separate record in each; the second exists in
    // the side drawing alone.
    for (const wchar_t* layer : {L"DGX", L"SURVEY-ONLY"}) {
        // The side drawing is built with its default tables and without a document, so it never
        // becomes the working drawing.
        auto side = std::make_unique<AcDbDatabase>(true, true);
        addLayer(side.get(), layer);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0));
        points.append(AcGePoint3d(kCurveConvertE + 10, kCurveConvertN, 0));
        auto* old = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 12.0, false);
        old->setDatabaseDefaults(side.get());
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, side->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // Once appended, the polyline belongs to the side drawing and is closed, not deleted, by
        // the test.
        ASSERT_EQ(space->appendAcDbEntity(old), Acad::eOk);
        space->close();
        // The layer is set by name after the polyline is in the side drawing, where that name has
        // its record.
        ASSERT_EQ(old->setLayer(layer), Acad::eOk);
        std::unique_ptr<AcDbPolyline> copy(CurvePub::AcDb2dPolylineT0AcDbPolyline(old));
        old->close();
        // The side drawing goes away before the check, so the copy must stand without it. Its own
        // ids would no longer be valid here.
        side.reset();
        // For the shared name the id must be the working drawing's record; for the other it must
        // be null.
        EXPECT_EQ(copy->layerId(), std::wstring(layer) == L"DGX" ? here : AcDbObjectId::kNull)
            << platform::WideToUtf8(layer);
    }
}

TEST_F(Poly2dTest, OldStylePolylinesBecomeLightweightOnes) {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(kCurveConvertE, kCurveConvertN, 0));
    points.append(AcGePoint3d(kCurveConvertE + 10, kCurveConvertN, 0));
    points.append(AcGePoint3d(kCurveConvertE + 10, kCurveConvertN + 10, 0));
    // The arguments after the points are the elevation, 3.5, and the closed flag; both are checked
    // on the copy.
    auto* old = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 3.5, true);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(old, false, id), Acad::eOk);
    const AcDbObjectIdArray vertices = old->vertexIds();
    // An old-style polyline keeps its vertices as separate objects, so the bulge is set by opening
    // the second one, which must be closed again before the conversion reads it.
    AcDb2dVertex* second = nullptr;
    ASSERT_EQ(acdbOpenObject(second, vertices[1], AcDb::kForWrite), Acad::eOk);
    second->setBulge(0.25);
    second->close();

    std::unique_ptr<AcDbPolyline> copy(CurvePub::AcDb2dPolylineT0AcDbPolyline(old));
    ASSERT_EQ(copy->numVerts(), 3u);
    // The third bulge belongs to the closing segment, which is straight.
    EXPECT_EQ(Bulges(*copy), (std::vector<double>{0, 0.25, 0}));
    EXPECT_TRUE(copy->isClosed());
    EXPECT_EQ(copy->elevation(), 3.5);
    EXPECT_EQ(copy->layerId(), old->layerId());
    EXPECT_EQ(CurvePub::AcDb2dPolylineT0AcDbPolyline(nullptr), nullptr);

    AcGeCurve2d* flat = nullptr; // through a temporary, the source unchanged
    ASSERT_EQ(CurvePub::convertDbCurveToGeCurve(old, flat), Acad::eOk);
    std::unique_ptr<AcGeCurve2d> ge(flat);
    // Three vertices and the closed flag make three segments, the last one back to the start.
    EXPECT_EQ(static_cast<const AcGeCompositeCurve2d*>(flat)->numCurves(), 3);
    EXPECT_EQ(old->vertexIds().length(), 3);

    AcDbPolyline* lw = nullptr;
    ASSERT_EQ(CurvePub::Poly2dToLWPoly(old, lw), Acad::eOk); // `old` is gone now
    // The new polyline takes over the id of the old one, so ids stored elsewhere keep pointing at
    // the curve.
    EXPECT_EQ(lw->objectId(), id);
    EXPECT_EQ(Bulges(*lw), (std::vector<double>{0, 0.25, 0}));
    // Closing it commits the change and allows the id to be opened again for reading below.
    lw->close();
    // The vertex objects go with the old polyline and do not remain in the drawing.
    EXPECT_TRUE(vertices[0].isErased());
    AcDbPolyline* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(back->numVerts(), 3u);
    back->close();

    // A polyline in no drawing keeps itself; the new one is still handed out.
    AcDb2dPolyline loose(AcDb::k2dSimplePoly, points);
    // The status reports a failure, yet the new polyline is built before that and belongs to the
    // caller, who must free it.
    ASSERT_EQ(CurvePub::Poly2dToLWPoly(&loose, lw), Acad::eNotInDatabase);
    std::unique_ptr<AcDbPolyline> failed(lw);
    ASSERT_NE(lw, nullptr);
    EXPECT_EQ(CurvePub::Poly2dToLWPoly(nullptr, lw), Acad::eNullObjectPointer);
    // The pointer held the polyline owned by failed until now, so null shows that a missing source
    // clears the output.
    EXPECT_EQ(lw, nullptr);
}

} // namespace

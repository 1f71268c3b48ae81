// Curve elements: values, the clothoid series, placing, points along them,
// drawing points and bulges, tangent values, entities and arrows.
#include "curvetest.h"

#include "roadcore/curves/curveelement.h"
#include "roadcore/curves/curveformulas.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "drafting/entcreate.h"
#include "ed/acdocman.h"
#include "ed/grdraw.h"

#include <cmath>

namespace {

using namespace curvetest;
using HhQx::CQxdy;

// Stands for the infinite radius at the end of a spiral that joins a straight.
constexpr double kCurveElementInf = 1e8;

// The arc of the basic curve R 300 with spirals of 80 at 40°.
constexpr double kCurveElementArcLength = 129.4395102393195;

// Builds an element at the origin, heading along x and turning left. The tests give the real
// start, direction and turn later, when they call the placing methods.
CQxdy CurveElementElement(int type, double r1, double r2, double value, HhQx::CurvePara para = HhQx::Length) {
    return CQxdy(1, type, r1, r2, value, para, AcGePoint3d::kOrigin, 0, -1);
}

// The smaller angle between two directions, whichever way round. For 0.1 and 2π - 0.1 the
// remainder is about 6.083 and the result 0.2, so directions on either side of zero compare as
// close.
double Between(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

// The two ways of filling an element differ for an arc given equal radii: SetValue stores 600 as
// R2 for a radius of 300, and the constructor stores 300. Code that reads R2 of an arc depends on
// which one was used.
TEST(CurveElement, SetValueDoublesAnEqualEndRadiusTheConstructorKeepsIt) {
    CQxdy arc;
    arc.SetValue(1, 1, 300, 300, 50, HhQx::Length);
    EXPECT_EQ(arc.R1, 300);
    EXPECT_EQ(arc.R2, 600);
    EXPECT_EQ(arc.L, 50);
    EXPECT_EQ(arc.A, 0);
    const CQxdy built = CurveElementElement(1, 300, 300, 50);
    EXPECT_EQ(built.R2, 300);
    EXPECT_EQ(built.L, 50);
}

// The value is either the length or the parameter, and the other one is derived. Against a
// straight L = A²/R, so 200²/500 = 80. Between two radii the lengths are subtracted: 40000/300 -
// 40000/500 ≈ 53.33.
TEST(CurveElement, SpiralLengthAndParameterFromTheValue) {
    const struct {
        const char* what;
        double r1, r2, value;
        HhQx::CurvePara para;
        double L, A;
    } rows[] = {
        {"entry by parameter", kCurveElementInf, 500, 200, HhQx::Parameter, 80, 200},
        {"entry by length", kCurveElementInf, 500, 80, HhQx::Length, 80, 200},
        {"exit by parameter", 500, kCurveElementInf, 200, HhQx::Parameter, 80, 200},
        {"exit by length", 500, kCurveElementInf, 80, HhQx::Length, 80, 200},
        {"between radii by parameter", 500, 300, 200, HhQx::Parameter, 40000.0 / 300 - 80, 200},
        {"between radii by length", 500, 300, 40000.0 / 300 - 80, HhQx::Length, 40000.0 / 300 - 80, 200},
    };
    for (const auto& row : rows) {
        const CQxdy built = CurveElementElement(2, row.r1, row.r2, row.value, row.para);
        EXPECT_NEAR(built.L, row.L, 1e-9) << row.what;
        EXPECT_NEAR(built.A, row.A, 1e-9) << row.what;
        // SetValue must derive the same figures as the constructor, since for spirals the two are
        // meant to be interchangeable.
        CQxdy set;
        set.SetValue(1, 2, row.r1, row.r2, row.value, row.para);
        EXPECT_NEAR(set.L, row.L, 1e-9) << row.what;
        EXPECT_NEAR(set.A, row.A, 1e-9) << row.what;
    }
}

// Checks the series for a point on a spiral, its number of terms, and its behaviour at zero length
// and zero parameter.
TEST(CurveElement, ClothoidSeriesTerms) {
    CQxdy spiral;
    spiral.nType = 2;
    spiral.A = 100;
    EXPECT_EQ(spiral.CalcSpiralCoord(0), AcGePoint2d(0, 0));
    // The second argument is the angle turned after 50: 50²/(2·100²) = 0.125.
    EXPECT_EQ(spiral.CalcSpiralN(50, 0.125), 6);
    // With the angle b = 0.125 the first terms give x = 50·(1 - b²/10 + b⁴/216) ≈ 49.92193 and y =
    // 50·(b/3 - b³/42) ≈ 2.08101.
    const AcGePoint2d c = spiral.CalcSpiralCoord(50);
    EXPECT_NEAR(c.x, 49.92193, 5e-6);
    EXPECT_NEAR(c.y, 2.08101, 5e-6);
    // Never fewer than three terms.
    EXPECT_EQ(spiral.CalcSpiralN(1e-6, 1e-16), 3);
    // A degenerate spiral (no parameter) ends its series instead of hanging.
    spiral.A = 0;
    // The result is of no interest. The test passes this point if the call returns at all.
    spiral.CalcSpiralCoord(50);
}

// CalcEndPt stores the start and the end in the element and returns the end direction. A turn of
// -1 goes left, 1 goes right, and the right turn from 0 comes back as 3π/2, not as -π/2.
TEST(CurveElement, LinesAndArcsArePlacedFromTheirStart) {
    const struct {
        const char* what;
        int type;
        double radius, length;
        int turn;
        double x, y, direction;
    } rows[] = {
        {"line", 0, 0, 10, -1, 10, 0, 0},
        {"arc turning left", 1, 100, 50 * kPi, -1, 100, 100, kPi / 2},
        {"arc turning right", 1, 100, 50 * kPi, 1, 100, -100, 3 * kPi / 2},
    };
    for (const Offset& o : kOffsets) {
        for (const auto& row : rows) {
            CQxdy element = CurveElementElement(row.type, row.radius, row.radius, row.length);
            const double direction = element.CalcEndPt(At(o, 0, 0), 0, row.turn);
            EXPECT_NEAR(direction, row.direction, 1e-12) << row.what << " " << o.name;
            EXPECT_EQ(element.spt, At(o, 0, 0));
            EXPECT_NEAR(element.ept.x, o.x + row.x, 1e-8) << row.what << " " << o.name;
            EXPECT_NEAR(element.ept.y, o.y + row.y, 1e-8) << row.what << " " << o.name;
        }
    }
    // An element of no kind stays where it was.
    CQxdy none = CurveElementElement(5, 0, 0, 10);
    none.ept.set(1, 2, 3);
    // For an unknown kind the result is 0 and not the direction passed in, and the end point keeps
    // its earlier value.
    EXPECT_EQ(none.CalcEndPt(AcGePoint3d(7, 7, 0), 1.0, 1), 0);
    EXPECT_EQ(none.ept, AcGePoint3d(1, 2, 3));
}

// The basic curve R 300 with spirals of 80 at 40° walked element by element
// ends on its exit tangent T = (R + p)·tan(α/2) + q beyond the IP.
TEST(CurveElement, BasicCurveWalkEndsOnTheExitTangent) {
    // The tangent length comes out at about 149.5, from a shift p of about 0.89 and a q of about
    // 39.98.
    const double R = 300, Ls = 80, alpha = 40 * kPi / 180;
    const double T = (R + HhQx::Cal_HHQX_P(R, Ls)) * std::tan(alpha / 2) + HhQx::Cal_HHQX_Q(R, Ls);
    for (const Offset& o : kOffsets) {
        for (int turn : {-1, 1}) {
            // The arc takes what the spirals leave of the 40°. Each spiral turns 80/600 rad, so
            // the arc length is 300·40π/180 - 80 ≈ 129.44.
            CQxdy elements[3] = {CurveElementElement(2, kCurveElementInf, R, Ls), CurveElementElement(1, R, R, kCurveElementArcLength),
                                 CurveElementElement(2, R, kCurveElementInf, Ls)};
            AcGePoint3d at = At(o, 0, 0);
            double direction = 0;
            for (CQxdy& element : elements) {
                // Each element starts at the end and in the direction of the one before, so an
                // error in one would carry through to the final point.
                direction = element.CalcEndPt(at, direction, turn);
                at = element.ept;
            }
            // Compared as an angle between directions, because a right turn may be returned as 2π
            // - α where the expected value is -α.
            EXPECT_NEAR(Between(direction, -turn * alpha), 0, 1e-9) << o.name << " turn " << turn;
            const double endDirection = -turn * alpha;
            // The IP lies T beyond the start along x, and the curve ends T beyond the IP along the
            // end direction. These two steps are the two terms with T.
            EXPECT_NEAR(at.x, o.x + T + T * std::cos(endDirection), 1e-7) << o.name << " turn " << turn;
            EXPECT_NEAR(at.y, o.y + T * std::sin(endDirection), 1e-7) << o.name << " turn " << turn;
            EXPECT_EQ(elements[2].spt, elements[1].ept);
        }
    }
}

// CalcAnyPtOnCurve gives the point and direction at a distance from the start, without placing the
// element first. Distances beyond the length are held at the end, and tiny ones at the start.
TEST(CurveElement, PointsAlongAnElement) {
    for (const Offset& o : kOffsets) {
        const AcGePoint3d start = At(o, 0, 0);
        const CQxdy elements[] = {CurveElementElement(0, 0, 0, 10), CurveElementElement(1, 100, 100, 50 * kPi),
                                  CurveElementElement(2, kCurveElementInf, 300, 80), CurveElementElement(2, 300, kCurveElementInf, 80),
                                  CurveElementElement(2, 500, 300, 40)};
        for (const CQxdy& element : elements) {
            // CalcEndPt writes into the element, so the reference end comes from a copy and the
            // original remains unplaced.
            CQxdy placed = element;
            const double endDirection = placed.CalcEndPt(start, 0.3, -1);
            AcGePoint3d p;
            // Beyond the length: the end.
            double direction = element.CalcAnyPtOnCurve(start, 0.3, -1, element.L + 25, p);
            EXPECT_LT(p.distanceTo(placed.ept), 1e-8) << element.nType << " " << o.name;
            EXPECT_NEAR(Between(direction, endDirection), 0, 1e-12);
            // Next to nothing: the start and its direction.
            direction = element.CalcAnyPtOnCurve(start, 0.3, -1, 0.00005, p);
            // Exact equality is meant: for such a short distance the start is handed back
            // unchanged, not computed.
            EXPECT_EQ(p, start);
            EXPECT_EQ(direction, 0.3);
        }
        // Part of an entry spiral is the spiral of that length.
        // (The spiral of 80 to R 300 has A² = 24000; 30 of it reach R 800.)
        CQxdy part = CurveElementElement(2, kCurveElementInf, 800, std::sqrt(24000.0), HhQx::Parameter);
        ASSERT_NEAR(part.L, 30, 1e-12);
        const double partDirection = part.CalcEndPt(start, 0.3, 1);
        AcGePoint3d p;
        // The entry spiral is the third element of the list. Its first 30 must match the shorter
        // spiral in position and in direction.
        const double direction = elements[2].CalcAnyPtOnCurve(start, 0.3, 1, 30, p);
        EXPECT_LT(p.distanceTo(part.ept), 1e-8) << o.name;
        EXPECT_NEAR(direction, partDirection, 1e-12);
        // A quarter of the arc.
        elements[1].CalcAnyPtOnCurve(start, 0, -1, 25 * kPi, p);
        EXPECT_NEAR(p.x, o.x + 100 * std::sin(kPi / 4), 1e-8);
        EXPECT_NEAR(p.y, o.y + 100 * (1 - std::cos(kPi / 4)), 1e-8);
    }
}

// CalcCurve returns the angle turned and fills in the angle between start tangent and chord, the
// chord, both tangent lengths and the q and p values. It works from the element's values and needs
// no placing.
TEST(CurveElement, TangentValues) {
    double a, chord, tStart, tEnd, q, p;
    // A quarter circle.
    EXPECT_NEAR(CurveElementElement(1, 100, 100, 50 * kPi).CalcCurve(a, chord, tStart, tEnd, q, p), kPi / 2, 1e-12);
    EXPECT_NEAR(chord, 100 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(tStart, 100, 1e-9);
    EXPECT_NEAR(tEnd, 100, 1e-9);
    EXPECT_NEAR(a, kPi / 4, 1e-12);
    // Over half a circle the angle is the rest of the turn.
    EXPECT_NEAR(CurveElementElement(1, 100, 100, 150 * kPi).CalcCurve(a, chord, tStart, tEnd, q, p), kPi / 2, 1e-12);
    // An entry spiral: its q and p are those of the series within their
    // truncation, its tangents meet where the chord's triangle says.
    const double omega = CurveElementElement(2, kCurveElementInf, 300, 80).CalcCurve(a, chord, tStart, tEnd, q, p);
    EXPECT_NEAR(omega, 80.0 / 600, 1e-12);
    EXPECT_NEAR(q, HhQx::Cal_HHQX_Q(300, 80), 1e-8);
    EXPECT_NEAR(p, HhQx::Cal_HHQX_P(300, 80), 1e-8);
    // The two tangents and the chord form a triangle. This line compares them along the start
    // tangent, the next one at right angles to it.
    EXPECT_NEAR(tStart + tEnd * std::cos(omega), chord * std::cos(a), 1e-9);
    EXPECT_NEAR(tEnd * std::sin(omega), chord * std::sin(a), 1e-9);
    // Lines, arcs without a radius and spirals without a parameter: zeros.
    CQxdy spiral = CurveElementElement(2, kCurveElementInf, 300, 80);
    spiral.A = 0;
    for (const CQxdy& element : {CurveElementElement(0, 0, 0, 10), CurveElementElement(1, 0, 0, 10), spiral}) {
        EXPECT_EQ(element.CalcCurve(a, chord, tStart, tEnd, q, p), 0);
        // The outputs still hold the values of the call before, so a sum of zero shows that they
        // were cleared and not merely left alone.
        EXPECT_EQ(a + chord + tStart + tEnd + q + p, 0);
    }
}

// A spiral's tangent lengths are where its start and end tangents meet, for
// both senses of travel and however far it turns: one travelled from its
// sharp end (R2 > R1) whose chord leaves the start tangent by more than a
// right angle had its start tangent's sign lost, and a reader of an IP file
// placed it beside its IP.
TEST(CurveElement, SpiralTangentsMeetWhereThePlacedSpiralsTangentsDo) {
    // The angles reach from 0.125 rad to just over 3 rad, in both directions of travel, so the end
    // tangent also points backwards in some of the cases.
    const struct {
        double r1, r2, A;
    } rows[] = {
        {kCurveElementInf, 300, 150},   // entry spiral, 0.125 rad
        {300, kCurveElementInf, 150},   // exit spiral
        {kCurveElementInf, 50, 120},    // entry spiral, 2.88 rad
        {50, kCurveElementInf, 120},    // exit spiral, 2.88 rad
        {300, 600, 850},    // an egg spiral from its sharp end, 3.01 rad
        {600, 300, 850},    // the same the other way
        {100, 400, 200},    // 1.875 rad
    };
    for (const auto& r : rows) {
        for (int turn : {1, -1}) {
            CQxdy e(1, 2, r.r1, r.r2, r.A, HhQx::Parameter, AcGePoint3d(500000.25, 3000000.75, 0), 0.4, turn);
            double a, chord, tStart, tEnd, q, p;
            const double omega = e.CalcCurve(a, chord, tStart, tEnd, q, p);
            CQxdy placed = e;
            const double exit = placed.CalcEndPt(e.spt, 0.4, turn);
            // The angle is the difference of the two spiral angles A²/(2R²). For 300 and 600 with
            // A = 850 they are about 4.014 and 1.003, which leaves 3.01 rad.
            EXPECT_NEAR(omega, std::fabs(HhQx::GetSpiralBeta(r.A, r.r1) - HhQx::GetSpiralBeta(r.A, r.r2)), 1e-12);
            AcGePoint3d ip;
            // GetJd takes each line as two points, so a unit step along the tangent supplies the
            // second one.
            ASSERT_TRUE(HhQx::GetJd(placed.spt, placed.spt + ge::directionAt(0.4), placed.ept,
                                    placed.ept + ge::directionAt(exit), ip));
            // A signed length: it is negative if the IP lies behind the start, which a plain
            // distance would hide.
            const double start = (ip - placed.spt).dotProduct(ge::directionAt(0.4));
            const double end = (placed.ept - ip).dotProduct(ge::directionAt(exit));
            // The tolerance grows with the length. Near a turn of π the tangents are almost
            // parallel, so their meeting point lies far off and small errors in direction count
            // for more.
            EXPECT_NEAR(tStart, start, 1e-6 + 1e-8 * std::fabs(start)) << r.r1 << " " << r.r2 << " " << turn;
            EXPECT_NEAR(tEnd, end, 1e-6 + 1e-8 * std::fabs(end)) << r.r1 << " " << r.r2 << " " << turn;
        }
    }
}

// Sampling compares points with the user's point tolerance: the settings of
// the test's sandbox.
using SpiralSampling = CurveTest;

// GetCurvePointArray samples a spiral into points, with one bulge for each segment between them.
// The last point and the returned direction must agree with CalcEndPt.
TEST_F(SpiralSampling, PointsAndBulges) {
    for (const Offset& o : kOffsets) {
        const struct {
            const char* what;
            double r1, r2;
            int turn;
        } rows[] = {
            {"entry left", kCurveElementInf, 300, -1}, {"exit left", 300, kCurveElementInf, -1},   {"between left", 500, 300, -1},
            {"entry right", kCurveElementInf, 300, 1}, {"opening right", 300, 500, 1},
        };
        for (const auto& row : rows) {
            for (bool fine : {false, true}) {
                CQxdy spiral = CurveElementElement(2, row.r1, row.r2, 80);
                CQxdy placed = spiral;
                const double endDirection = placed.CalcEndPt(At(o, 0, 0), 0.5, row.turn);
                AcGePoint2d at(o.x, o.y);
                AcGePoint2dArray points;
                AcGeDoubleArray bulges;
                // A leftover value in the array. If it were not cleared, the number of bulges
                // would be one too many.
                bulges.append(99);
                const double direction = spiral.GetCurvePointArray(at, 0.5, row.turn, points, fine, &bulges);
                // The fine setting gives 90 segments and the normal one 50; the number of points
                // is one higher.
                EXPECT_EQ(points.length(), fine ? 91 : 51) << row.what;
                EXPECT_EQ(bulges.length(), points.length() - 1) << row.what;
                // A positive bulge curves to the left, and left is turn -1, so the product with
                // -turn must be positive on each segment.
                for (int i = 0; i < bulges.length(); ++i)
                    EXPECT_GT(-row.turn * bulges[i], 0) << row.what << " segment " << i;
                EXPECT_EQ(points[0], AcGePoint2d(o.x, o.y));
                EXPECT_LT(points.last().distanceTo(AcGePoint2d(placed.ept.x, placed.ept.y)), 1e-8)
                    << row.what;
                // The point passed in is moved to the end of the element, ready to serve as the
                // start of the next one.
                EXPECT_EQ(at, points.last());
                EXPECT_NEAR(Between(direction, endDirection), 0, 1e-12) << row.what;
            }
        }
    }
}

TEST(CurveElement, LineAndArcDrawingPoints) {
    for (const Offset& o : kOffsets) {
        AcGePoint2d at(o.x, o.y);
        AcGePoint2dArray points;
        CQxdy line = CurveElementElement(0, 0, 0, 10);
        EXPECT_EQ(line.GetCurvePointArray(at, kPi / 2, 1, points, false, nullptr), kPi / 2);
        ASSERT_EQ(points.length(), 2);
        EXPECT_LT(at.distanceTo(AcGePoint2d(o.x, o.y + 10)), 1e-9);

        // The line moved the point to its own end, so it has to be put back before the arc is
        // sampled.
        at.set(o.x, o.y);
        CQxdy arc = CurveElementElement(1, 100, 100, 50 * kPi);
        EXPECT_NEAR(arc.GetCurvePointArray(at, 0, -1, points, false, nullptr), kPi / 2, 1e-12);
        // An arc is given by three points: its start, the point halfway along and its end.
        ASSERT_EQ(points.length(), 3);
        EXPECT_LT(points[1].distanceTo(
                      AcGePoint2d(o.x + 100 * std::sin(kPi / 4), o.y + 100 * (1 - std::cos(kPi / 4)))),
                  1e-8);
        EXPECT_LT(at.distanceTo(AcGePoint2d(o.x + 100, o.y + 100)), 1e-8);
        // Sampling also records the start and end in the element, with elevation 0.
        EXPECT_EQ(arc.spt, AcGePoint3d(o.x, o.y, 0));
        EXPECT_LT(arc.ept.distanceTo(AcGePoint3d(o.x + 100, o.y + 100, 0)), 1e-8);

        // No kind: the start direction, the point where it was.
        CQxdy none = CurveElementElement(4, 0, 0, 10);
        at.set(o.x, o.y);
        // Here an unknown kind hands the direction back, where CalcEndPt returns 0. The three
        // points of the arc are cleared from the array all the same.
        EXPECT_EQ(none.GetCurvePointArray(at, 1.25, 1, points, false, nullptr), 1.25);
        EXPECT_EQ(at, AcGePoint2d(o.x, o.y));
        EXPECT_EQ(points.length(), 0);
    }
}

class CurveElementDrawing : public suitetest::DrawingTest {};

// Draws each kind from the points that GetCurvePointArray prepared: a line, an arc turning either
// way, and a polyline with bulges for the spiral.
TEST_F(CurveElementDrawing, EntitiesOfEachKind) {
    const Offset o = kOffsets[1];
    AcDbObjectId id;
    AcGePoint2dArray one;
    one.append(AcGePoint2d(o.x, o.y));
    CQxdy line = CurveElementElement(0, 0, 0, 10);
    // A single point makes no entity, so Draw reports failure and the id stays null.
    EXPECT_FALSE(line.Draw(one, 1, L"0", id, nullptr));
    EXPECT_TRUE(id.isNull());

    AcGePoint2d at(o.x, o.y);
    AcGePoint2dArray points;
    line.GetCurvePointArray(at, 0, -1, points, false, nullptr);
    ASSERT_TRUE(line.Draw(points, 3, L"0", id, nullptr));
    {
        AcDbObjectPointer<AcDbLine> entity(id, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_LT(entity->endPoint().distanceTo(AcGePoint3d(o.x + 10, o.y, 0)), 1e-9);
        EXPECT_EQ(entity->colorIndex(), 3);
    }

    // Arcs turning either way come out counter-clockwise about their centre.
    for (int turn : {-1, 1}) {
        at.set(o.x, o.y);
        CQxdy arc = CurveElementElement(1, 100, 100, 50 * kPi);
        arc.GetCurvePointArray(at, 0, turn, points, false, nullptr);
        ASSERT_TRUE(arc.Draw(points, 1, L"0", id, nullptr));
        double radius = 0;
        AcGePoint3d centre;
        ASSERT_TRUE(HhqxGlobe::GetArcBjYx(id, radius, centre));
        EXPECT_NEAR(radius, 100, 1e-9);
        // The centre lies 100 to the left of the start for turn -1 and 100 to the right for turn
        // 1.
        EXPECT_LT(centre.distanceTo(AcGePoint3d(o.x, o.y - turn * 100, 0)), 1e-8) << turn;
        AcDbObjectPointer<AcDbArc> entity(id, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_NEAR(entity->totalAngle(), kPi / 2, 1e-9) << turn;
        AcGePoint3d start;
        entity->getStartPoint(start);
        // Since the entity runs counter-clockwise, an arc travelled to the right begins at the end
        // of the travel, (100, -100), and not where the element starts.
        EXPECT_LT(
            start.distanceTo(turn == -1 ? AcGePoint3d(o.x, o.y, 0) : AcGePoint3d(o.x + 100, o.y - 100, 0)),
            1e-8);
    }

    at.set(o.x, o.y);
    CQxdy spiral = CurveElementElement(2, kCurveElementInf, 300, 80);
    AcGeDoubleArray bulges;
    spiral.GetCurvePointArray(at, 0, -1, points, false, &bulges);
    ASSERT_TRUE(spiral.Draw(points, 2, L"0", id, &bulges));
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    ASSERT_EQ(polyline->numVerts(), 51u);
    double bulge = 0;
    polyline->getBulgeAt(10, bulge);
    // Exactly equal, since the bulge is handed to the polyline as it was sampled.
    EXPECT_EQ(bulge, bulges[10]);

    // Neither an arc nor a circle.
    double radius = 0;
    AcGePoint3d centre;
    EXPECT_FALSE(HhqxGlobe::GetArcBjYx(id, radius, centre));
    EXPECT_FALSE(HhqxGlobe::GetArcBjYx(AcDbObjectId::kNull, radius, centre));
}

TEST_F(CurveElementDrawing, AnEntityTheDrawingDoesNotTakeIsDeleted) {
    // With no document open and no current drawing, there is nothing to add the new polyline to.
    acDocManager->closeAll();
    KV::SetCurDWGPtr(nullptr);
    AcGePoint2d at(0, 0);
    AcGePoint2dArray points;
    CQxdy spiral = CurveElementElement(2, kCurveElementInf, 300, 80);
    AcGeDoubleArray bulges;
    spiral.GetCurvePointArray(at, 0, -1, points, false, &bulges);
    AcDbObjectId id;
    // Reported as drawn before; the polyline leaked (the leak check sees it).
    EXPECT_FALSE(spiral.Draw(points, 2, L"0", id, &bulges));
    EXPECT_TRUE(id.isNull());
}

// DrawArrow needs ten points and then draws two shafts and one head. The direction flag decides at
// which of the shafts the head is put.
TEST_F(CurveElementDrawing, DirectionArrows) {
    CQxdy element = CurveElementElement(0, 0, 0, 10);
    ed::ClearTransientGraphics();
    for (int i = 0; i < 9; ++i)
        element.arrowPts.append(AcGePoint3d(kEast + i, kNorth, 0));
    // Nine points are one too few, so the call fails and draws nothing, not even the shaft whose
    // points are there.
    EXPECT_FALSE(element.DrawArrow(true));
    EXPECT_TRUE(ed::VisibleVectors().empty());
    element.arrowPts.append(AcGePoint3d(kEast + 9, kNorth, 0));
    const struct {
        bool forward;
        // Pairs of indices into the arrow points. Forward, the head is drawn from points 2 and 3
        // to point 4; backward, from 7 and 8 to 9.
        int heads[2][2];
    } rows[] = {{true, {{2, 4}, {3, 4}}}, {false, {{7, 9}, {8, 9}}}};
    for (const auto& row : rows) {
        ed::ClearTransientGraphics();
        EXPECT_TRUE(element.DrawArrow(row.forward));
        const auto vectors = ed::VisibleVectors();
        ASSERT_EQ(vectors.size(), 4u);
        // The shafts 0 to 1 and 5 to 6 come first and are the same for both directions; the two
        // strokes of the head follow.
        const int expected[4][2] = {
            {0, 1}, {5, 6}, {row.heads[0][0], row.heads[0][1]}, {row.heads[1][0], row.heads[1][1]}};
        for (int i = 0; i < 4; ++i) {
            // Arrow point i was placed at kEast + i, so the x coordinate alone tells which point a
            // vector starts or ends at.
            EXPECT_EQ(vectors[i].from[0], kEast + expected[i][0]);
            EXPECT_EQ(vectors[i].to[0], kEast + expected[i][1]);
            EXPECT_EQ(vectors[i].color, 1);
            EXPECT_FALSE(vectors[i].highlight);
        }
    }
}

} // namespace

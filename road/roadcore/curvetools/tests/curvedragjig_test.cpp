// Recomputing a dragged curve at an intersection point: each drag mode's
// rule on basic, compound and unit curves, the refusals that leave the
// curve as it was, the tidy-up of empty spirals and roles, and the fit check
// of compound curves between two intersection points.
#include "roadcore/curvetools/curvedragjig.h"

#include "roadcore/curves/curveformulas.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using HhQx::CQxData;
using HhQx::CQxdy;

using ge::kPi;
constexpr double kDragJigInf = 1e8;
constexpr double kDragJigEast = 500000.25, kDragJigNorth = 3000000.75;
constexpr double kDragJigForty = 40 * kPi / 180;

class CurveDrag : public suitetest::DrawingTest {};

CQxdy DragJigElement(int index, int type, double r1, double r2, double length) {
    return CQxdy(index, type, r1, r2, length, HhQx::Length, AcGePoint3d::kOrigin, 0, -1);
}

// A left turn of 40° at a survey IP with the neighbouring IPs `room` away.
CQxData SingleIp(int kind, std::initializer_list<CQxdy> elements, double room = 200) {
    const AcGePoint3d ip(kDragJigEast, kDragJigNorth, 0);
    CQxData curve;
    curve.nQxType = kind;
    for (const AcGePoint3d& p : {ge::polar(ip, kPi, room), ip, ip, ge::polar(ip, kDragJigForty, room)})
        curve.m_traversePts.append(p);
    for (const CQxdy& e : elements)
        curve.m_qxdyArr.Add(e);
    EXPECT_TRUE(curve.CalcJd());
    return curve;
}

CQxData DragJigBasic(double room = 200) {
    const double arc = 300 * (kDragJigForty - 80.0 / 300);
    return SingleIp(
        1, {DragJigElement(1, 2, kDragJigInf, 300, 80), DragJigElement(2, 1, 300, 300, arc), DragJigElement(-2, 2, 300, kDragJigInf, 80)}, room);
}

CQxData LoneArc() {
    return SingleIp(1, {DragJigElement(-1, 1, 300, 300, 300 * kDragJigForty)});
}

struct Jig : DynamicCurveJig {
    Jig(const CQxData& c, int mode, int type = 0) : DynamicCurveJig(c) {
        dragMode = mode;
        dragType = type;
    }
};

void ExpectRoles(const CQxData& c) {
    const INT_PTR n = c.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i)
        EXPECT_EQ(c.m_qxdyArr[i].nIndex, i + 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.m_qxdyArr[n - 1].nIndex, n == 1 ? -1 : -2);
}

void ExpectSame(const CQxData& a, const CQxData& b) {
    ASSERT_EQ(a.m_qxdyArr.GetSize(), b.m_qxdyArr.GetSize());
    for (INT_PTR i = 0; i < a.m_qxdyArr.GetSize(); ++i) {
        EXPECT_EQ(a.m_qxdyArr[i].nIndex, b.m_qxdyArr[i].nIndex);
        EXPECT_EQ(a.m_qxdyArr[i].R1, b.m_qxdyArr[i].R1);
        EXPECT_EQ(a.m_qxdyArr[i].L, b.m_qxdyArr[i].L);
        EXPECT_EQ(a.m_qxdyArr[i].A, b.m_qxdyArr[i].A);
    }
    EXPECT_EQ(a.k, b.k);
    EXPECT_EQ(a.nQxType, b.nQxType);
}

TEST_F(CurveDrag, SpiralsOfALoneArcAreInsertedAndTheArcShortens) {
    struct Row {
        int dragType;
        double value;
        bool first; // the entry spiral
        double L, A;
    };
    const Row rows[] = {
        {2, 60, true, 60, std::sqrt(60.0 * 300)},
        {5, 150, true, 75, 150},
        {3, 60, false, 60, std::sqrt(60.0 * 300)},
        {7, 150, false, 75, 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dragType);
        Jig jig(LoneArc(), 0, r.dragType);
        ASSERT_TRUE(jig.GetNewQxData(r.value));
        const auto& list = jig.curve.m_qxdyArr;
        ASSERT_EQ(list.GetSize(), 2); // the other spiral had no length
        const CQxdy& spiral = list[r.first ? 0 : 1];
        const CQxdy& arc = list[r.first ? 1 : 0];
        EXPECT_EQ(spiral.nType, 2);
        EXPECT_NEAR(spiral.L, r.L, 1e-9);
        EXPECT_NEAR(spiral.A, r.A, 1e-9);
        EXPECT_EQ(arc.nType, 1);
        EXPECT_NEAR(arc.L, 300 * kDragJigForty - r.L / 2, 1e-9);
        ExpectRoles(jig.curve);
    }
}

TEST_F(CurveDrag, RadiusOfABasicCurve) {
    // Mode 1 keeps A, mode 2 keeps the lengths; the arc takes the rest.
    const double A = std::sqrt(80.0 * 300);
    {
        Jig jig(DragJigBasic(), 1);
        ASSERT_TRUE(jig.GetNewQxData(250));
        const auto& list = jig.curve.m_qxdyArr;
        ASSERT_EQ(list.GetSize(), 3);
        EXPECT_NEAR(list[0].A, A, 1e-9);
        EXPECT_NEAR(list[0].L, A * A / 250, 1e-9);
        EXPECT_EQ(list[0].R2, 250);
        EXPECT_EQ(list[2].R1, 250);
        EXPECT_NEAR(list[1].L, 250 * (kDragJigForty - A * A / 250 / 250), 1e-9);
        ExpectRoles(jig.curve);
    }
    {
        Jig jig(DragJigBasic(), 2);
        ASSERT_TRUE(jig.GetNewQxData(250));
        const auto& list = jig.curve.m_qxdyArr;
        EXPECT_EQ(list[0].L, 80);
        EXPECT_NEAR(list[2].A, std::sqrt(80.0 * 250), 1e-9);
        EXPECT_NEAR(list[1].L, 250 * kDragJigForty - 80, 1e-9);
    }
    // A radius of 100: the spirals would turn more than the 40° (mode 2),
    // or, keeping A, leave the arc a negative angle (mode 1).
    for (int mode : {1, 2}) {
        Jig jig(DragJigBasic(), mode);
        EXPECT_FALSE(jig.GetNewQxData(100)) << mode;
        ExpectSame(jig.curve, DragJigBasic());
    }
}

TEST_F(CurveDrag, TangentDragScalesTheWholeCurve) {
    const CQxData start = DragJigBasic(400);
    CQxData measured(start);
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(measured.CalcCurveT(T1, T2));
    for (int mode : {7, 8}) {
        SCOPED_TRACE(mode);
        Jig jig(start, mode);
        ASSERT_TRUE(jig.GetNewQxData(1.5 * T1));
        const auto& list = jig.curve.m_qxdyArr;
        EXPECT_NEAR(list[1].R1, 450, 1e-9);
        EXPECT_NEAR(list[0].L, 120, 1e-9);
        EXPECT_TRUE(HhQx::IsInfinite(list[0].R1));
        double t1 = 0, t2 = 0;
        ASSERT_TRUE(jig.curve.CalcCurveT(t1, t2));
        EXPECT_NEAR(t1, 1.5 * T1, 1e-6);
        // Below the smallest tangent: refused.
        Jig small(start, mode);
        EXPECT_FALSE(small.GetNewQxData(0.0009));
        ExpectSame(small.curve, start);
    }
    // Scaled beyond the room the traverse leaves: refused by the fit check.
    Jig far(start, 7);
    EXPECT_FALSE(far.GetNewQxData(3 * T1));
    ExpectSame(far.curve, start);
}

// Two left turns of 40° and 20° whose IPs are `between` apart, arcs of 300
// and 600 turning exactly those angles.
CQxData Compound(double firstArc, double between) {
    const AcGePoint3d ip1(kDragJigEast, kDragJigNorth, 0);
    const double a1 = kDragJigForty, a2 = kDragJigForty / 2;
    const AcGePoint3d ip2 = ge::polar(ip1, a1, between);
    CQxData c;
    c.nQxType = 4;
    for (const AcGePoint3d& p : {ge::polar(ip1, kPi, 400), ip1, ip2, ge::polar(ip2, a1 + a2, 400), ip1, ip2})
        c.m_traversePts.append(p);
    EXPECT_TRUE(c.CalcJd());
    const double rest = a1 + a2 - firstArc;
    c.m_qxdyArr.Add(DragJigElement(1, 1, 300, 300, 300 * firstArc));
    c.m_qxdyArr.Add(DragJigElement(-2, 1, 600, 600, 600 * rest));
    return c;
}

TEST_F(CurveDrag, CompoundArcsShareTheRestEqually) {
    const double between = 300 * std::tan(kDragJigForty / 2) + 600 * std::tan(kDragJigForty / 4);
    const CQxData start = Compound(0.5, between);
    Jig jig(start, 11, 6);
    ASSERT_TRUE(jig.GetNewQxData(300));
    const auto& list = jig.curve.m_qxdyArr;
    ASSERT_EQ(list.GetSize(), 2);
    const double turn1 = list[0].L / list[0].R1, turn2 = list[1].L / list[1].R1;
    EXPECT_NEAR(turn1 / turn2, 2, 1e-9);
    EXPECT_NEAR(list[0].L, list[1].L, 1e-9);
    EXPECT_NEAR(turn1 + turn2, kDragJigForty * 1.5, 1e-12);
    ExpectRoles(jig.curve);
}

TEST_F(CurveDrag, CompoundArcHeldOrTakingTheRest) {
    // Mode 9 holds the first arc (the second takes the rest), mode 10 the
    // second; either way both arcs end up turning 40° and 20°.
    const double between = 300 * std::tan(kDragJigForty / 2) + 600 * std::tan(kDragJigForty / 4);
    struct Row {
        int mode, dragType;
        double value;
    };
    const Row rows[] = {{9, 11, 300 * kDragJigForty}, {10, 12, 600 * kDragJigForty / 2}, {9, 6, 300}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        Jig jig(Compound(r.dragType == 6 ? kDragJigForty : 0.5, between), r.mode, r.dragType);
        ASSERT_TRUE(jig.GetNewQxData(r.value));
        const auto& list = jig.curve.m_qxdyArr;
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_NEAR(list[0].L, 300 * kDragJigForty, 1e-9);
        EXPECT_NEAR(list[1].L, 600 * kDragJigForty / 2, 1e-9);
    }
}

TEST_F(CurveDrag, ConvexCurveSpiralsAndRadius) {
    const double L = 300 * kDragJigForty; // each spiral turns half the deflection
    const CQxData convex = SingleIp(2, {DragJigElement(1, 2, kDragJigInf, 300, L), DragJigElement(-2, 2, 300, kDragJigInf, L)}, 400);
    {
        Jig jig(convex, 4);
        ASSERT_TRUE(jig.GetNewQxData(250));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(jig.curve.m_qxdyArr[i].A, 250 * std::sqrt(kDragJigForty), 1e-9);
            EXPECT_NEAR(jig.curve.m_qxdyArr[i].L, 250 * kDragJigForty, 1e-9);
        }
        EXPECT_EQ(jig.curve.m_qxdyArr[0].R2, 250);
    }
    struct Row {
        int dragType;
        double value;
        int set; // the spiral given the value
    };
    const Row rows[] = {
        {2, 150, 0}, {3, 150, 1}, {5, std::sqrt(150.0 * 300), 0}, {7, std::sqrt(150.0 * 300), 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dragType);
        Jig jig(convex, 3, r.dragType);
        ASSERT_TRUE(jig.GetNewQxData(r.value));
        const auto& list = jig.curve.m_qxdyArr;
        EXPECT_NEAR(list[r.set].L, 150, 1e-9);
        // The other spiral turns the rest of the deflection.
        EXPECT_NEAR(list[1 - r.set].L, 2 * 300 * (kDragJigForty - 150.0 / 600), 1e-9);
    }
}

// Spiral 40, arc 300, middle spiral, arc 600, spiral 40 between IPs
// `between` apart.
CQxData CompoundWithSpirals(double between, int count = 5) {
    CQxData c = Compound(kDragJigForty, between);
    c.nQxType = 3;
    c.m_qxdyArr.RemoveAll();
    const double Lm = std::sqrt(std::fabs(40.0 * 40 * 300 - 40.0 * 40 * 600) / 300);
    const CQxdy all[5] = {DragJigElement(1, 2, kDragJigInf, 300, 40), DragJigElement(2, 1, 300, 300, 300 * kDragJigForty - 20 - Lm / 2),
                          DragJigElement(3, 2, 300, 600, Lm),
                          DragJigElement(4, 1, 600, 600, 600 * kDragJigForty / 2 - 20 - Lm / 2),
                          DragJigElement(-2, 2, 600, kDragJigInf, 40)};
    for (int i = 0; i < count; ++i)
        c.m_qxdyArr.Add(all[i]);
    return c;
}

TEST_F(CurveDrag, CompoundFitCheckBetweenTwoIps) {
    const double wide = 300 * std::tan(kDragJigForty / 2) + 600 * std::tan(kDragJigForty / 4) + 60;
    struct Row {
        const char* name;
        CQxData curve;
        bool fits;
    };
    const Row rows[] = {
        {"room between the IPs", CompoundWithSpirals(wide), true},
        {"entry tangent past the second IP", CompoundWithSpirals(100), false},
        {"four elements", CompoundWithSpirals(wide, 4), false},
        {"three elements", CompoundWithSpirals(wide, 3), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DynamicCurveJig::CheckTXFQX(r.curve), r.fits) << r.name;
}

TEST_F(CurveDrag, RefusedValuesLeaveTheCurve) {
    struct Row {
        const char* name;
        CQxData curve;
        int mode, dragType;
        double value;
    };
    CQxData angle = LoneArc();
    angle.nQxType = 0;
    CQxData convexFour = DragJigBasic();
    const Row rows[] = {
        {"an angle point", angle, 0, 2, 60},
        {"a negative value below the line modes", DragJigBasic(), 1, 6, -250},
        {"mode 5", DragJigBasic(), 5, 0, 10},
        {"beyond the last mode", DragJigBasic(), 37, 0, 10},
        {"a compound curve of three arcs",
         SingleIp(4,
                  {DragJigElement(1, 1, 300, 300, 50), DragJigElement(2, 1, 200, 200, 50), DragJigElement(-2, 1, 100, 100, 50)}),
         9, 6, 300},
        {"a convex drag on a basic curve", convexFour, 3, 2, 60},
    };
    for (const Row& r : rows) {
        Jig jig(r.curve, r.mode, r.dragType);
        EXPECT_FALSE(jig.GetNewQxData(r.value)) << r.name;
        ExpectSame(jig.curve, r.curve);
    }
}

// A unit curve: two spirals of 60 and 40 meeting at radius 200.
CQxData UnitPair() {
    return SingleIp(11, {DragJigElement(1, 2, kDragJigInf, 200, 60), DragJigElement(-2, 2, 200, kDragJigInf, 40)});
}

TEST_F(CurveDrag, UnitCurveSpiralsAndRadius) {
    {
        // The radius: the spirals keep A (12) or their length (13).
        Jig keepA(UnitPair(), 12);
        keepA.deflection = kDragJigForty;
        ASSERT_TRUE(keepA.GetNewQxData(300));
        EXPECT_NEAR(keepA.curve.m_qxdyArr[0].L, 60.0 * 200 / 300, 1e-9);
        EXPECT_EQ(keepA.curve.m_qxdyArr[0].R2, 300);
        EXPECT_EQ(keepA.curve.m_qxdyArr[1].R1, 300);
    }
    {
        // A of the second spiral, the first following when symmetric.
        Jig jig(UnitPair(), 14, 7);
        jig.deflection = kDragJigForty;
        jig.symmetricSpirals = true;
        ASSERT_TRUE(jig.GetNewQxData(100));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(jig.curve.m_qxdyArr[i].A, 100);
            EXPECT_NEAR(jig.curve.m_qxdyArr[i].L, 50, 1e-9);
        }
    }
    // A lone arc has no spiral to drag.
    Jig arc(SingleIp(11, {DragJigElement(-1, 1, 300, 300, 100)}), 15, 2);
    EXPECT_FALSE(arc.GetNewQxData(40));
}

TEST_F(CurveDrag, UnitTangentDragSolvesTheRadius) {
    // A unit pair whose tangent is dragged: the spirals keep their angles.
    Jig jig(UnitPair(), 16);
    jig.deflection = 11 * kPi / 6; // a turn-back of 330°
    CQxData measured(jig.curve);
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(measured.CalcCurveT(T1, T2));
    ASSERT_TRUE(jig.GetNewQxData(80));
    const auto& list = jig.curve.m_qxdyArr;
    const double Rn = list[0].R2;
    EXPECT_GT(Rn, 0);
    EXPECT_NEAR(list[0].L / (2 * Rn), 60.0 / 400, 1e-12);
    EXPECT_NEAR(list[1].L / (2 * Rn), 40.0 / 400, 1e-12);
    // The opposite tangent solves a negative radius: refused as with three
    // elements.
    Jig negative(UnitPair(), 16);
    negative.deflection = 11 * kPi / 6;
    EXPECT_FALSE(negative.GetNewQxData(-80));
    ExpectSame(negative.curve, UnitPair());
}

TEST_F(CurveDrag, SingleArcFromATangent) {
    Jig jig(DragJigBasic(), 6);
    jig.deflection = kPi / 2;
    ASSERT_TRUE(jig.GetNewQxData(100));
    // Negative tangents are refused below the line modes.
    Jig negative(DragJigBasic(), 6);
    EXPECT_FALSE(negative.GetNewQxData(-100));
    ASSERT_EQ(jig.curve.m_qxdyArr.GetSize(), 1);
    const CQxdy& arc = jig.curve.m_qxdyArr[0];
    EXPECT_EQ(arc.nType, 1);
    EXPECT_EQ(arc.nIndex, -1);
    EXPECT_NEAR(arc.R1, 100, 1e-9);
    EXPECT_NEAR(arc.L, 50 * kPi, 1e-9);
}

} // namespace

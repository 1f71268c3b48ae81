// The S/C pair re-solved for one dragged value: what each drag mode makes of
// the dragged curve, the other curve that follows on the common tangent, and
// the values refused with both curves left as they were.
#include "routeplan/traverse/traverscjig.h"

#include "traversctest.h"

#include "mfc/exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace traversctest;
using HhQx::CQxData;

// The pair of the first design: both curves symmetric with spirals of 60,
// their tangents on the common tangent each half of it.
struct Pair {
    // With T = 150, a turn of 40° and spirals of 60, T = (R + p)·tan 20° + q gives both curves a
    // radius of about 329, with p about 0.46 and q about 30. The tangents 150 + 150 use up the 300
    // between the corners, so the pair starts out touching.
    CQxData first = Symmetric(Corner1(), kIpDistance / 2, 60);
    CQxData second = Symmetric(Corner2(), kIpDistance / 2, 60);
};

// A jig dragging `dragged` (segment 1 when index 0) against `other`.
void Prepare(CTraverSCJig& jig, const CQxData& dragged, const CQxData& other, int index, int type, int mode) {
    jig.m_curve = dragged;
    jig.m_otherCurve = other;
    jig.m_curveIndex = index;
    jig.m_dragType = type;
    jig.m_dragMode = mode;
    jig.m_otherRadius = Radius(other);
    jig.m_ipDistance = kIpDistance;
}

// Index 0 drags the first curve, whose end must touch the other's start; index 1 drags the second,
// whose start must touch the other's end. A failed ASSERT in here leaves only this helper, and the
// calling test goes on.
void ExpectMeet(const CTraverSCJig& jig) {
    const AcGePoint3d& a = jig.m_curveIndex == 0 ? jig.m_curve.m_ept : jig.m_curve.m_spt;
    const AcGePoint3d& b = jig.m_curveIndex == 0 ? jig.m_otherCurve.m_spt : jig.m_otherCurve.m_ept;
    EXPECT_LT(a.distanceTo(b), 0.001);
    // The other curve stays symmetric with three elements.
    ASSERT_EQ(jig.m_otherCurve.m_qxdyArr.GetSize(), 3);
    EXPECT_NEAR(jig.m_otherCurve.m_qxdyArr[0].L, jig.m_otherCurve.m_qxdyArr[2].L, 1e-9);
}

// A bare arc has no spiral whose A or length could be kept, so both radius modes must give the
// same result. At R 380 its tangent drops from 150 to 380·tan 20° = 138.3, and the other curve has
// to reach 161.7 to touch it.
TEST(TraverSCSolve, ALoneArcDraggedByItsRadius) {
    const Pair pair;
    CQxData arc = Corner1();
    Build(arc, 150 / std::tan(kTurn / 2), 0, 0);
    for (int mode : {SC_RADIUS_KEEP_A, SC_RADIUS_KEEP_LS}) {
        SCOPED_TRACE(mode);
        CTraverSCJig jig;
        Prepare(jig, arc, pair.second, 0, SC_DRAG_R, mode);
        ASSERT_TRUE(jig.CalcCurveT(380));
        ASSERT_EQ(jig.m_curve.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(jig.m_curve.m_qxdyArr[0].nIndex, -1);
        EXPECT_DOUBLE_EQ(jig.m_curve.m_qxdyArr[0].R1, 380);
        EXPECT_NEAR(jig.m_curve.m_qxdyArr[0].L, 380 * kTurn, 1e-9);
        ExpectMeet(jig);
    }
}

TEST(TraverSCSolve, ALoneArcDraggedByTangentWithTPlusRGainsEqualSpirals) {
    const Pair pair;
    CQxData arc = Corner1();
    Build(arc, 150 / std::tan(kTurn / 2), 0, 0);
    CTraverSCJig jig;
    Prepare(jig, arc, pair.second, 0, SC_DRAG_T1, SC_T_R);
    // At the starting radius of 412.1 a bare arc has a tangent of 150. A spiral adds roughly half
    // its length to the tangent, so T = 170 at that radius takes spirals of about 40 on both
    // sides.
    ASSERT_TRUE(jig.CalcCurveT(170));
    ASSERT_EQ(jig.m_curve.m_qxdyArr.GetSize(), 3);
    const auto& e = jig.m_curve.m_qxdyArr;
    EXPECT_GT(e[0].L, 1);
    EXPECT_NEAR(e[0].L, e[2].L, 1e-9);
    EXPECT_EQ(e[2].nIndex, -2);
    double T1 = 0, T2 = 0;
    Tangents(jig.m_curve, T1, T2);
    EXPECT_NEAR(T1, 170, 1e-3);
    ExpectMeet(jig);
}

TEST(TraverSCSolve, SpiralDrags) {
    const Pair pair;
    CQxData spiralArc = Corner1();
    Build(spiralArc, 300, 60, 0);
    struct Row {
        const char* name;
        int type;
        bool symmetric;
        double value;
        double A0, A2; // expected parameters of the first and the last element
    };
    // A² = R·Ls: the spiral of 60 at R 300 has A = 134.16, A = 150 means a length of 22500/300 =
    // 75, and a length of 50 means A = 122.47.
    const double A60 = std::sqrt(60.0 * 300);
    const Row rows[] = {
        {"A2 gives the curve a rear spiral", SC_DRAG_A2, false, 150, A60, 150},
        {"A1 alone", SC_DRAG_A1, false, 150, 150, 0},
        {"A1 with the symmetric flag sets A2 too", SC_DRAG_A1, true, 150, 150, 150},
        {"Ls2 by length", SC_DRAG_LS2, false, 50, A60, std::sqrt(50.0 * 300)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTraverSCJig jig;
        Prepare(jig, spiralArc, pair.second, 0, r.type, SC_SPIRAL);
        jig.m_symmetric = r.symmetric;
        ASSERT_TRUE(jig.CalcCurveT(r.value));
        const auto& e = jig.m_curve.m_qxdyArr;
        const INT_PTR n = e.GetSize();
        ASSERT_GE(n, 2);
        EXPECT_NEAR(e[0].A, r.A0, 1e-6);
        if (r.A2 > 0) {
            ASSERT_EQ(n, 3);
            EXPECT_NEAR(e[2].A, r.A2, 1e-6);
            EXPECT_NEAR(e[2].L, r.A2 * r.A2 / 300, 1e-6);
        } else {
            EXPECT_EQ(n, 2);
        }
        ExpectMeet(jig);
    }
}

TEST(TraverSCSolve, SpiralsFillingTheTurn) {
    // Spirals of 60 about R 200; the drag makes them turn the whole 40°.
    const Pair pair;
    CQxData start = Corner1();
    Build(start, 200, 60, 60);
    const double fill = 60 / kTurn;         // the radius whose spirals of 60 fill the turn
    const double A = std::sqrt(60.0 * 200); // the spirals keep A in a radius drag of mode 1
    // A spiral turns Ls/(2R), and two equal ones with Ls = A²/R turn A²/R² together. Setting that
    // to 40° gives R = 131.1, against 85.9 when the length of 60 is kept.
    const double fillByA = A / std::sqrt(kTurn);
    struct Row {
        const char* name;
        int mode, type;
        double value;
        bool solved;
    };
    const Row rows[] = {
        {"spirals keep their length", SC_RADIUS_KEEP_LS, SC_DRAG_R, fill, true},
        {"spirals keep A", SC_RADIUS_KEEP_A, SC_DRAG_R, fillByA, false},
        {"the first spiral grows", SC_SPIRAL, SC_DRAG_LS1, 2 * 200 * kTurn - 60, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTraverSCJig jig;
        Prepare(jig, start, pair.second, 0, r.type, r.mode);
        // At R 85.9 the dragged curve's tangent shrinks to about 62, which leaves about 238 for
        // the other curve. At its own radius of about 329 that would take spirals of about 233,
        // which turn more than the corner's 40°; at 500 about 112 is enough.
        jig.m_otherRadius = 500;
        EXPECT_EQ(jig.CalcCurveT(r.value), r.solved);
        if (!r.solved) continue;
        // The arc of length 0 is gone again.
        ASSERT_EQ(jig.m_curve.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(jig.m_curve.m_qxdyArr[0].nType, 2);
        EXPECT_EQ(jig.m_curve.m_qxdyArr[1].nType, 2);
        EXPECT_EQ(jig.m_curve.m_qxdyArr[1].nIndex, -2);
        ExpectMeet(jig);
    }
}

TEST(TraverSCSolve, ControlMethodsReproduceTheirValue) {
    const Pair pair;
    // Spirals of 40 and 80 make the two tangents differ, about 112 and 130, so a result that mixed
    // up the two sides would show.
    CQxData uneven = Corner1();
    Build(uneven, 250, 40, 80);
    double T1 = 0, T2 = 0;
    Tangents(uneven, T1, T2);
    double E1 = 0, E2 = 0;
    uneven.CalcCurveE(E1, E2);
    struct Row {
        int mode, type;
        double value;
        int measure; // 0 T1, 1 T2, 2 E
    };
    // ("T+Ls" keeps both spirals: it reproduces T on a symmetric curve.)
    const Row rows[] = {
        {SC_T1_LS1_LS2, SC_DRAG_T1, T1 + 4, 0}, {SC_T1_LS1_R, SC_DRAG_T1, T1 + 4, 0},
        {SC_T1_LS2_R, SC_DRAG_T1, T1 + 4, 0},   {SC_T2_LS1_LS2, SC_DRAG_T2, T2 - 4, 1},
        {SC_T2_LS1_R, SC_DRAG_T2, T2 - 4, 1},   {SC_T2_LS2_R, SC_DRAG_T2, T2 + 4, 1},
        {SC_E_LS1_LS2, SC_DRAG_E, E1 + 2, 2},   {SC_E_LS1_R, SC_DRAG_E, E1 + 1, 2},
        {SC_E_LS2_R, SC_DRAG_E, E1 + 1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        CTraverSCJig jig;
        Prepare(jig, uneven, pair.second, 0, r.type, r.mode);
        ASSERT_TRUE(jig.CalcCurveT(r.value));
        double t1 = 0, t2 = 0, e1 = 0, e2 = 0;
        Tangents(jig.m_curve, t1, t2);
        jig.m_curve.CalcCurveE(e1, e2);
        const double got = r.measure == 0 ? t1 : r.measure == 1 ? t2 : e1;
        EXPECT_NEAR(got, r.value, 2e-3);
        ExpectMeet(jig);
    }
    CTraverSCJig jig;
    Prepare(jig, pair.first, pair.second, 0, SC_DRAG_T1, SC_T_LS);
    ASSERT_TRUE(jig.CalcCurveT(140));
    Tangents(jig.m_curve, T1, T2);
    EXPECT_NEAR(T1, 140, 2e-3);
    ExpectMeet(jig);
}

TEST(TraverSCSolve, TheSecondCurveDraggedLeadsTheFirst) {
    const Pair pair;
    CTraverSCJig jig;
    Prepare(jig, pair.second, pair.first, 1, SC_DRAG_R, SC_RADIUS_KEEP_LS);
    ASSERT_TRUE(jig.CalcCurveT(Radius(pair.second) - 20));
    ExpectMeet(jig);
    double T1 = 0, T2 = 0, t1 = 0, t2 = 0;
    Tangents(jig.m_curve, T1, T2);
    Tangents(jig.m_otherCurve, t1, t2);
    // The second curve has its entry tangent T1 on the common line, the first curve its exit
    // tangent t2. A radius smaller by 20 shortens T1 by about 20·tan 20° = 7.3, and t2 must take
    // up the same amount.
    EXPECT_NEAR(T1 + t2, kIpDistance, 1e-3);
}

TEST(TraverSCSolve, TangentLimits) {
    const Pair pair;
    double T1 = 0, T2 = 0;
    Tangents(pair.first, T1, T2);
    struct Row {
        const char* name;
        double roomShort; // how much shorter the first line is than T1
        bool solved;
    };
    const Row rows[] = {
        {"at the bound", 0.001 - 1e-7, true},
        {"past the bound", 0.001 + 1e-5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CQxData first = pair.first;
        // The first line is cut to just under the tangent of 150, and the drag goes to the radius
        // the curve already has, so only this line decides. A shortfall of 0.0009999 is accepted
        // and one of 0.00101 refused.
        first.m_traversePts[0] = ge::polar(Jd1(), 180 * kDeg, T1 - r.roomShort);
        CTraverSCJig jig;
        Prepare(jig, first, pair.second, 0, SC_DRAG_R, SC_RADIUS_KEEP_LS);
        EXPECT_EQ(jig.CalcCurveT(Radius(first)), r.solved);
    }
}

TEST(TraverSCSolve, RefusedValuesLeaveBothCurves) {
    const Pair pair;
    struct Row {
        const char* name;
        int mode, type;
        double value;
    };
    // T2 = 300 leaves the other curve no tangent, and 301 exceeds the first line of 300. Spirals
    // of 400 and 60 at R 329.3 turn 460/658.5 = 0.6985 rad against the corner's 0.6981, so the
    // last row lies barely past the limit and depends on the pair's radius.
    const Row rows[] = {
        {"the common tangent used up", SC_T2_LS1_LS2, SC_DRAG_T2, kIpDistance},
        {"a tangent past the first line", SC_T_LS, SC_DRAG_T1, 301},
        {"spirals turning more than the corner", SC_SPIRAL, SC_DRAG_LS1, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTraverSCJig jig;
        Prepare(jig, pair.first, pair.second, 0, r.type, r.mode);
        EXPECT_FALSE(jig.CalcCurveT(r.value));
        EXPECT_TRUE(jig.m_curve.m_spt.isEqualTo(pair.first.m_spt));
        EXPECT_EQ(jig.m_curve.m_qxdyArr[1].R1, pair.first.m_qxdyArr[1].R1);
        EXPECT_EQ(jig.m_otherCurve.m_qxdyArr[0].L, pair.second.m_qxdyArr[0].L);
    }
}

TEST(TraverSCSolve, TheRatioSetsTheOtherRadiusOnlyAboveItsLeast) {
    const Pair pair;
    const double R = Radius(pair.first);
    struct Row {
        double ratio;
        double otherRadius;
    };
    // The ratio is the dragged radius over the other one. With R - 10 = 319.3, a ratio of 0.9
    // gives 354.7; 0.001 would ask for about 319,000, and the other curve keeps its own radius
    // instead.
    const Row rows[] = {{0.001, Radius(pair.second)}, {0.9, (R - 10) / 0.9}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ratio);
        CTraverSCJig jig;
        Prepare(jig, pair.first, pair.second, 0, SC_DRAG_R, SC_RADIUS_KEEP_LS);
        jig.m_ratioSwitch = 1;
        jig.m_ratio = r.ratio;
        ASSERT_TRUE(jig.CalcCurveT(R - 10));
        EXPECT_NEAR(Radius(jig.m_otherCurve), r.otherRadius, 1e-9);
    }
}

TEST(TraverSCSolve, AnOtherCurveWithoutElementsIsAnInvalidArgument) {
    const Pair pair;
    CTraverSCJig jig;
    Prepare(jig, pair.first, CQxData(), 0, SC_DRAG_R, SC_RADIUS_KEEP_LS);
    // Corner2 has a corner but no elements. The radius is set by hand because Prepare took 0 from
    // the empty record, which leaves the empty element list as the reason for the exception.
    jig.m_otherCurve = Corner2();
    jig.m_otherRadius = 300;
    bool thrown = false;
    try {
        jig.CalcCurveT(Radius(pair.first));
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC throws its exceptions by pointer, and the catcher frees them with Delete().
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

} // namespace

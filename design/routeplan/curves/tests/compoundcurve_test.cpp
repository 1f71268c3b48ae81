// The compound and egg curve solution on a two-IP traverse turning 30° at
// each IP: derived values, refusals and the tangent limits.
#include "routeplan/curves/compoundcurve.h"

#include "curvedesigntest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "base/codepage.h"

#include <cmath>

namespace {

using namespace curvedesigntest;

// A circle of radius R touches the two lines of an IP turning 30° at R·tan 15° from that IP, so
// this factor of 0.267949 turns R = 400 into a tangent of 107.180.
const double kHalf = std::tan(15 * kDeg); // tan(α/2) at each IP
const wchar_t* const kNoSolution = L"该曲线在已知条件处无解,请重新输入已知参数设计!";

class CompoundCurveTest : public CurveDesignTest {
protected:
    // JD1 1,000 east of the first point (less `shorter`), JD2 `between` on at
    // 30°, the exit line 1,000 on at 60°.
    static HhQx::CQxData Traverse(double between, double shorter = 0) {
        const AcGePoint3d jd1 = At(1000, 0), jd2 = ge::polar(jd1, 30 * kDeg, between);
        HhQx::CQxData curve;
        // A starting value that a solved curve replaces: the tests below find 4 for two arcs, 3
        // with end spirals and 5 for the egg form.
        curve.nQxType = 5;
        for (const AcGePoint3d& p : {ge::polar(jd1, 180 * kDeg, 1000 - shorter), jd1, jd2,
                                     ge::polar(jd2, 60 * kDeg, 1000), jd1, jd2})
            curve.m_traversePts.append(p);
        // The six points are the start, JD1, JD2, the exit end and then both IPs again; the
        // intersections must come out before a solver can use the curve.
        EXPECT_TRUE(curve.CalcJd());
        return curve;
    }
    // With the first point `lead` from JD1.
    static HhQx::CQxData TraverseWithLead(double between, double lead) {
        // Traverse takes the amount cut off the first line, so a lead of 107 is passed as 893 and
        // leaves 1000 - 893 = 107 before JD1.
        return Traverse(between, 1000 - lead);
    }
    // How far a spiral of length Ls moves the circle inward, close to Ls²/(24R): about 1.041 for
    // Ls = 100 on R = 400.
    static double Shift(double Ls, double R) {
        double p = 0, q = 0;
        HhqxGlobe::CalHhqxPQ(Ls, R, p, q);
        return p;
    }
    // The part of the tangent that the spiral adds along the line, a little under Ls/2: about
    // 49.97 for Ls = 100 on R = 400.
    static double Offset(double Ls, double R) {
        double p = 0, q = 0;
        HhqxGlobe::CalHhqxPQ(Ls, R, p, q);
        return q;
    }
};

TEST_F(CompoundCurveTest, TwoArcsTouchTheMiddleLine) {
    // The two tangents must fill |JD1 JD2| = 200, so R1 + R2 = 200 / tan 15° = 746.410. Entering
    // 400 gives 346.410 for the other radius, while 746.42 leaves nothing for it.
    const struct {
        int given;
        double R, other;
        bool solved;
    } rows[] = {
        {0, 400, (200 - 400 * kHalf) / kHalf, true},
        {1, 300, (200 - 300 * kHalf) / kHalf, true},
        {0, 746.42, 0, false}, // R1·tan 15° reaches past |JD1 JD2|
        {1, 746.42, 0, false},
    };
    for (const auto& row : rows) {
        HhQx::CQxData curve = Traverse(200);
        CompoundCurveValues v;
        (row.given == 0 ? v.R1 : v.R2) = row.R;
        // Kept to show that a refusal hands back both radii as they were entered, the unknown one
        // still 0.
        const CompoundCurveValues entered = v;
        const CString refusal = SolveCompoundCurve(CCF_WITHOUT_SPIRALS, false, row.given, v, curve);
        if (!row.solved) {
            EXPECT_EQ(refusal, kNoSolution) << row.R;
            EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0) << row.R;
            EXPECT_EQ(v.R1, entered.R1);
            EXPECT_EQ(v.R2, entered.R2);
            continue;
        }
        ASSERT_EQ(refusal, L"") << platform::WideToUtf8(refusal.GetString());
        EXPECT_NEAR(row.given == 0 ? v.R2 : v.R1, row.other, 1e-9);
        EXPECT_EQ(curve.nQxType, 4);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(curve.m_qxdyArr[0].nIndex, 1);
        // The last unit carries its number negated, which marks the end of the curve in the spiral
        // and egg forms as well.
        EXPECT_EQ(curve.m_qxdyArr[1].nIndex, -2);
        EXPECT_EQ(curve.m_qxdyArr[0].nType, 1);
        EXPECT_NEAR(curve.m_qxdyArr[0].L, v.R1 * 30 * kDeg, 1e-9);
        EXPECT_NEAR(curve.m_qxdyArr[1].L, v.R2 * 30 * kDeg, 1e-9);
        EXPECT_EQ(v.Ls1 + v.Ls2 + v.A1 + v.A2 + v.Lf + v.Af, 0);
        // Measured from JD1 and JD2 the tangents are the circles' own.
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(curve.CalcCurveT(T1, T2));
        // CalcCurveT measures from the intersection of the first and exit lines. That point lies
        // 115.470 from both JD1 and JD2 here, so this distance comes off before comparing with
        // R·tan 15°.
        EXPECT_NEAR(T1 - curve.m_jd.distanceTo(curve.m_jd1), v.R1 * kHalf, 1e-6);
        EXPECT_NEAR(T2 - curve.m_jd.distanceTo(curve.m_jd2), v.R2 * kHalf, 1e-6);
    }
}

TEST_F(CompoundCurveTest, SpiralsKeepTheEnteredValueAndScaleWithTheRadius) {
    const struct {
        bool byA;
        int given;
        double R, spiral; // the entered A or Ls
    } rows[] = {{true, 0, 400, 200}, {false, 0, 400, 100}, {true, 1, 400, 200}, {false, 1, 500, 120}};
    for (const auto& row : rows) {
        HhQx::CQxData curve = Traverse(300);
        CompoundCurveValues v;
        // These references choose the side that is entered, so the same checks serve R1 with A1 or
        // Ls1 and R2 with A2 or Ls2.
        double& R = row.given == 0 ? v.R1 : v.R2;
        double& A = row.given == 0 ? v.A1 : v.A2;
        double& Ls = row.given == 0 ? v.Ls1 : v.Ls2;
        R = row.R;
        (row.byA ? A : Ls) = row.spiral;
        ASSERT_EQ(SolveCompoundCurve(CCF_WITH_SPIRALS, row.byA, row.given, v, curve), L"") << row.R;
        if (row.byA) {
            // An exact comparison, because A must not be rebuilt from the rounded Ls = A²/R.
            EXPECT_EQ(A, row.spiral); // exactly as entered
        }
        const double Lsk = row.byA ? row.spiral * row.spiral / row.R : row.spiral;
        EXPECT_NEAR(Ls, Lsk, 1e-9);
        EXPECT_NEAR(A, std::sqrt(Lsk * row.R), 1e-9);
        const double p = Shift(Lsk, row.R);
        // Both circles are shifted by the same p, so (R1 + p) + (R2 + p) = 300 / tan 15°. For R1 =
        // 400 and p = 1.041 that leaves R2 = 717.533.
        const double other = (300 - (row.R + p) * kHalf) / kHalf - p;
        const double otherR = row.given == 0 ? v.R2 : v.R1;
        const double otherLs = row.given == 0 ? v.Ls2 : v.Ls1;
        EXPECT_NEAR(otherR, other, 1e-9);
        // Scaling by the root of the radius ratio keeps Ls²/R equal on both sides, 25 for 100 on
        // 400 and for 133.934 on 717.533, which is what lets one shift p serve both circles.
        EXPECT_NEAR(otherLs, Lsk * std::sqrt(other / row.R), 1e-9);
        EXPECT_NEAR(row.given == 0 ? v.A2 : v.A1, std::sqrt(otherLs * other), 1e-9);
        EXPECT_EQ(v.Lf, 0);
        EXPECT_EQ(curve.nQxType, 3);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 4);
        const int kinds[] = {2, 1, 1, 2}, numbers[] = {1, 2, 3, -2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(curve.m_qxdyArr[i].nType, kinds[i]) << i;
            EXPECT_EQ(curve.m_qxdyArr[i].nIndex, numbers[i]) << i;
        }
        // A spiral turns through Ls/(2R), so the arc gives up Ls/2 of its length: 209.440 - 50 =
        // 159.440 for R1 = 400 and Ls1 = 100.
        EXPECT_NEAR(curve.m_qxdyArr[1].L, v.R1 * 30 * kDeg - v.Ls1 / 2, 1e-9);
        EXPECT_NEAR(curve.m_qxdyArr[2].L, v.R2 * 30 * kDeg - v.Ls2 / 2, 1e-9);
    }
    // The figures of the dialog: R1 400, A1 200 on |JD1 JD2| = 300.
    HhQx::CQxData curve = Traverse(300);
    CompoundCurveValues v;
    v.R1 = 400;
    v.A1 = 200;
    ASSERT_EQ(SolveCompoundCurve(CCF_WITH_SPIRALS, true, 0, v, curve), L"");
    EXPECT_EQ(v.A1, 200);
    EXPECT_NEAR(v.Ls1, 100, 1e-12);
    EXPECT_NEAR(v.R2, 717.533, 0.0005);
    EXPECT_NEAR(v.Ls2, 133.934, 0.0005);

    // A radius whose tangent passes JD2 leaves no second circle.
    curve = Traverse(300);
    // Start from empty values, since the last call filled in the second circle. Here Ls1 =
    // 300²/1200 = 75 and the tangent is about 321.6, more than the 300 available.
    v = CompoundCurveValues();
    v.R1 = 1200;
    v.A1 = 300;
    EXPECT_EQ(SolveCompoundCurve(CCF_WITH_SPIRALS, true, 0, v, curve), kNoSolution);
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
}

TEST_F(CompoundCurveTest, TheEggCurveJoinsItsCirclesWithAMiddleSpiral) {
    for (int given : {0, 1}) {
        HhQx::CQxData curve = Traverse(200);
        CompoundCurveValues v;
        (given == 0 ? v.R1 : v.R2) = 400;
        v.Ls1 = 100;
        v.Ls2 = 80;
        ASSERT_EQ(SolveCompoundCurve(CCF_EGG, false, given, v, curve), L"") << given;
        const double t1 = (v.R1 + Shift(v.Ls1, v.R1)) * kHalf, t2 = (v.R2 + Shift(v.Ls2, v.R2)) * kHalf;
        // The unknown radius also sets its own shift, so it is not a plain quotient as above; the
        // sum is held to a millimetre-sized 0.001 instead of 1e-9.
        EXPECT_NEAR(t1 + t2, 200, 0.001);
        // This length satisfies Lf²·|1/R2 - 1/R1| = |Ls1²/R1 - Ls2²/R2|, so the middle spiral
        // takes up the difference between the two shifts. R1 = 400 gives R2 of about 344.6 and Lf
        // of about 126.
        const double Lf = std::sqrt(std::fabs(v.R1 * 80 * 80 - v.R2 * 100 * 100) / std::fabs(v.R1 - v.R2));
        EXPECT_NEAR(v.Lf, Lf, 1e-9);
        EXPECT_NEAR(v.Af, std::sqrt(Lf * v.R1 * v.R2 / std::fabs(v.R2 - v.R1)), 1e-9);
        EXPECT_NEAR(v.A1, std::sqrt(100 * v.R1), 1e-9);
        EXPECT_NEAR(v.A2, std::sqrt(80 * v.R2), 1e-9);
        // The middle spiral takes half its length from each arc, on top of the half taken by that
        // arc's end spiral.
        EXPECT_NEAR(v.Ly1, v.R1 * 30 * kDeg - 50 - Lf / 2, 1e-9);
        EXPECT_NEAR(v.Ly2, v.R2 * 30 * kDeg - 40 - Lf / 2, 1e-9);
        EXPECT_EQ(curve.nQxType, 5);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 5);
        const HhQx::CQxdy& middle = curve.m_qxdyArr[2];
        EXPECT_EQ(middle.nType, 2);
        EXPECT_EQ(middle.R1, v.R1);
        EXPECT_EQ(middle.R2, v.R2);
        EXPECT_NEAR(middle.L, Lf, 1e-6);
        EXPECT_EQ(curve.m_qxdyArr[4].nIndex, -2);
    }
    // Equal spirals on a line that two equal circles fill: no middle spiral.
    const double between = 2 * (400 + Shift(100, 400)) * kHalf;
    // The second radius comes out as 400 too, so R1 - R2, the divisor in Lf, is zero and the
    // design must be refused.
    HhQx::CQxData curve = Traverse(between);
    CompoundCurveValues v;
    v.R1 = 400;
    v.Ls1 = v.Ls2 = 100;
    EXPECT_EQ(SolveCompoundCurve(CCF_EGG, false, 0, v, curve), kNoSolution);
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
    // A first circle whose tangent passes JD2.
    curve = Traverse(100);
    // Both spirals are still 100 from the case above. The first tangent is about 107.5 on a middle
    // line of 100.
    v.R1 = 400;
    const CString refusal = SolveCompoundCurve(CCF_EGG, false, 0, v, curve);
    EXPECT_EQ(refusal.Left(4), L"T01=");
    EXPECT_NE(refusal.Find(L"\n切线长度超出复曲线允许范围,请减小缓和曲线长度!"), -1);
}

TEST_F(CompoundCurveTest, ATangentMayPassItsLineByATenThousandth) {
    // The early check of the egg curve: T1 = t1 + q1 against the first line.
    const double T1 = (400 + Shift(100, 400)) * kHalf + Offset(100, 400);
    // The check on the built curve: two arcs, T1 = R1·tan 15° from JD1.
    const double arcT1 = 400 * kHalf;
    // Each form is tried just inside and just outside the tolerance: the first line is cut to T
    // less the excess, so an excess of 0.0001 passes and 0.0002 does not.
    const struct {
        int form;
        double T, excess;
        const wchar_t* refusal; // how the message starts; null when it passes
    } rows[] = {
        {CCF_EGG, T1, 0.0001, nullptr},
        {CCF_EGG, T1, 0.0002, L"T1="},
        {CCF_WITHOUT_SPIRALS, arcT1, 0.0001, nullptr},
        {CCF_WITHOUT_SPIRALS, arcT1, 0.0002, L"dT1="},
    };
    for (const auto& row : rows) {
        HhQx::CQxData curve = TraverseWithLead(200, row.T - row.excess);
        CompoundCurveValues v;
        v.R1 = 400;
        // The spiral lengths are set for the two-arc rows as well, where they must have no effect:
        // the limit there stays at 400·tan 15°.
        v.Ls1 = 100;
        v.Ls2 = 80;
        const CString refusal = SolveCompoundCurve(row.form, false, 0, v, curve);
        if (row.refusal == nullptr) {
            EXPECT_EQ(refusal, L"") << row.form << " " << platform::WideToUtf8(refusal.GetString());
            continue;
        }
        // The prefix tells which check refused, T1= for the early one and dT1= for the one on the
        // built curve; the advice after it is the same.
        EXPECT_EQ(refusal.Left(static_cast<int>(wcslen(row.refusal))), row.refusal) << row.form;
        EXPECT_NE(refusal.Find(L"\n切线1长度超出导线长度范围,请减小缓和曲线长度!"), -1) << row.form;
        // The late check refuses after the units were built, so they must be taken out again.
        EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
    }
}

} // namespace

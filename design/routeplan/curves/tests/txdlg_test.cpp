// The convex curve dialog on two lines turning by 30°: control methods,
// refusals, states and drags.
#include "routeplan/curves/curveunitdesign.h"
#include "routeplan/curves/txdlg.h"

#include "curvedlgtest.h"

#include "roadcore/curves/curvedata.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "mfc/collections.h"

#include <cmath>

namespace {

using namespace curvedesigntest;
using namespace curvedlgtest;

// Keeps the dialog's own handlers and replaces the interactive drag with a recorder. Returning
// false reports a drag that was not accepted.
class TestTxDlg : public CTxDlg {
public:
    struct Drag {
        int type, para, mode;
        double step;
    };
    // Kept in call order, so a test can compare the whole sequence and notice a button that should
    // have been ignored.
    std::vector<Drag> drags;

protected:
    bool RunJig(HhQx::CQxData&, double, int type, int para, int mode, double step) override {
        drags.push_back({type, para, mode, step});
        return false;
    }
    CString RunStandardsCheck() override { return L""; }
};

class TxDlgTest : public CurveDlgTest {
protected:
    void SetUp() override {
        CurveDlgTest::SetUp();
        ip = At(1000, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, 30 * kDeg, 1000));
    }
    // The handler's part: the pick of the lines, the preview, the texts.
    void Fill(TestTxDlg& dialog) {
        // The picks are queued first because PrepareCurveUnitDesign consumes them. A failed ASSERT
        // in here leaves Fill but not the calling test.
        Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(ip, 30 * kDeg, 500)));
        HhQx::CQxData curve;
        CStringArray apps;
        SELTYPE pick = SEL_NONE;
        double E = 0, T1 = 0, T2 = 0, R = 0, arc = 0;
        ads_name l1 = {0, 0}, a = {0, 0}, l2 = {0, 0};
        ASSERT_TRUE(PrepareCurveUnitDesign(1, L"\n选择导线或曲线:", pick, apps, curve, E, T1, T2, R, arc, l1,
                                           a, l2, AcDbObjectId(), false));
        // Both elements are read by index further down, so exactly two are required.
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
        ASSERT_TRUE(curve.CalcCurveT(T1, T2));
        // The start point lies T1 back from the corner along the incoming direction and has to be
        // set before drawing.
        curve.m_spt = curve.m_jd - AcGeVector3d(std::cos(curve.dAng0), std::sin(curve.dAng0), 0) * T1;
        // Drawn before the copies are taken, so whatever Draw stores in the curve reaches both the
        // preview and the working curve of the dialog.
        curve.Draw(L"AXIS", true);
        dialog.m_previewCurve = curve;
        dialog.m_curve = curve;
        dialog.m_pick = pick;
        const auto& u = curve.m_qxdyArr;
        dialog.m_R = CurveValueText(u[0].R2);
        dialog.m_A1 = CurveValueText(u[0].A);
        dialog.m_Ls1 = CurveValueText(u[0].L);
        dialog.m_A2 = CurveValueText(u[1].A);
        dialog.m_Ls2 = CurveValueText(u[1].L);
        dialog.m_T1 = CurveValueText(T1);
        dialog.m_T2 = CurveValueText(T2);
    }
    void Run(TestTxDlg& dialog, std::function<void(CTxDlg&)> body) {
        // Has to be set before DoModal, because the body runs while the dialog is open. The cast
        // holds since Run is only handed a TestTxDlg.
        driver.onOpen = [body](CCurveDesignDlg& d) { body(static_cast<CTxDlg&>(d)); };
        dialog.DoModal();
    }
    // Clears the symmetric flag and picks the spiral kind and the method.
    static void Method(CTxDlg& d, int kind, int method) {
        // CheckDlgButton and SetCurSel send no notification to the dialog, so each handler is
        // called by hand. The spiral kind comes before the method because it decides what a method
        // index means: index 0 is "R + A1" for kind 0 and "R + Ls1" for kind 1.
        d.OnBasicMode();
        d.CheckDlgButton(CTxDlg::IDC_SYMMETRIC, BST_UNCHECKED);
        d.OnSymmetric();
        d.m_spiralKind.SetCurSel(kind);
        d.OnSpiralKindChanged();
        d.m_methodList.SetCurSel(method);
        d.OnControlMethodChanged();
    }
    AcGePoint3d ip;
    AcDbObjectId first, second;
};

TEST_F(TxDlgTest, SymmetricCurveFillsTheTurnWithTwoEqualSpirals) {
    TestTxDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CTxDlg& d) {
        EXPECT_TRUE(d.m_symmetric); // the equal-segment preview has equal spirals
        EXPECT_TRUE(d.GetDlgItem(CTxDlg::IDC_R)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CTxDlg::IDC_A1)->IsWindowEnabled());
        d.SetDlgItemText(CTxDlg::IDC_R, L"300");
        d.OnOK();
        // Each spiral takes half the turn, so Ls / (2R) = α / 2. With R = 300 and α = 0.5236 that
        // gives Ls = 300·0.5236 = 157.08 and A = √(R·Ls) = 217.08.
        const double alpha = 30 * kDeg;
        EXPECT_NEAR(_wtof(d.m_A1), 300 * std::sqrt(alpha), 0.001);
        EXPECT_EQ(d.m_A1, L"217.08");
        EXPECT_EQ(d.m_A2, d.m_A1);
        EXPECT_EQ(d.m_Ls1, L"157.08");
        EXPECT_EQ(d.m_Ls2, L"157.08");
        EXPECT_EQ(d.m_T1, d.m_T2);
        EXPECT_EQ(d.m_R, L"300");
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(d.m_curve.m_qxdyArr[0].nIndex, 1);
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].nIndex, -2);
        const std::vector<std::wstring> drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0], L"");
        // The same non-empty tag on both entities marks them as parts of one curve.
        EXPECT_EQ(drawn[0], drawn[1]);
    });
}

TEST_F(TxDlgTest, ControlMethodsDeriveTheMissingValues) {
    TestTxDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CTxDlg& d) {
        const double alpha = d.m_curve.dTurnAng1;
        // "A1 + A2": R from both, and the spirals fill the turn.
        Method(d, 0, 2);
        d.SetDlgItemText(CTxDlg::IDC_A1, L"200");
        d.SetDlgItemText(CTxDlg::IDC_A2, L"150");
        d.OnOK();
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 2);
        const HhQx::CQxdy &s1 = d.m_curve.m_qxdyArr[0], &s2 = d.m_curve.m_qxdyArr[1];
        EXPECT_NEAR(s1.A, 200, 1e-9);
        EXPECT_NEAR(s2.A, 150, 1e-9);
        const double R = s1.R2;
        // The spirals turn by A1² / (2R²) and A2² / (2R²), which must add up to α. Here R =
        // √(62500 / 1.0472), about 244.30.
        EXPECT_NEAR(R, std::sqrt((200.0 * 200 + 150.0 * 150) / (2 * alpha)), 1e-9);
        EXPECT_NEAR(200.0 * 200 / (2 * R * R) + 150.0 * 150 / (2 * R * R), alpha, 1e-9);

        // "R + Ls1": the second spiral takes the rest of the turn.
        Method(d, 1, 0);
        d.SetDlgItemText(CTxDlg::IDC_R, L"300");
        d.SetDlgItemText(CTxDlg::IDC_LS1, L"100");
        d.OnOK();
        EXPECT_EQ(d.m_Ls1, L"100");
        // The first spiral turns by 100 / 600 = 0.1667, leaving 0.3569 of the 0.5236 for the
        // second, whose length is then 600·0.3569 = 214.16.
        EXPECT_NEAR(_wtof(d.m_Ls2), 2 * 300 * (alpha - 100.0 / 600), 0.001);
    });
}

TEST_F(TxDlgTest, RefusedInputsLeaveTheCurve) {
    TestTxDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CTxDlg& d) {
        const double alpha = d.m_curve.dTurnAng1;
        // Remembered so that each refusal can be checked against the element the curve had before
        // the first one.
        const AcDbObjectId element = d.m_curve.m_qxdyArr[0].entId;
        // A1 whose spiral alone turns by α, and just above.
        CString atAlpha, overAlpha;
        // A spiral of parameter A turns by A² / (2R²), so A = 300·√(2α), about 307.00, uses up the
        // whole turn and leaves nothing for the second spiral. Rounding may put the computed value
        // a hair below, hence the loop that steps up one double at a time.
        double at = 300 * std::sqrt(2 * alpha);
        while (at * at / (2 * 300.0 * 300.0) < alpha) // the first value whose turn is α
            at = std::nextafter(at, 1e9);
        // Seventeen significant digits carry a double through text unchanged, so the dialog's
        // field holds exactly the limit value.
        atAlpha.Format(L"%.17g", at);
        overAlpha.Format(L"%.17g", 300 * std::sqrt(2 * alpha) + 1);
        struct Row {
            bool symmetric;
            const wchar_t* R;
            CString A1;
            const wchar_t* message;
        } rows[] = {
            {true, L"100000000", L"", L"半径太大!"},
            {true, L"0", L"", L"圆曲线半径必须是不小于0的实数!"},
            {false, L"300", atAlpha, L"输入的值过大,无解,请重新调整!"},
            {false, L"300", overAlpha, L"输入的值过大,无解,请重新调整!"},
            {false, L"300", L"0", L"第一缓和曲线参量必须是不小于0的实数!"},
        };
        for (const Row& row : rows) {
            if (row.symmetric) {
                d.OnBasicMode();
                d.CheckDlgButton(CTxDlg::IDC_SYMMETRIC, BST_CHECKED);
                d.OnSymmetric();
            } else {
                Method(d, 0, 0); // "R + A1"
                d.SetDlgItemText(CTxDlg::IDC_A1, row.A1);
            }
            d.SetDlgItemText(CTxDlg::IDC_R, row.R);
            // Marks the output before OnOK, so that a message shown for an earlier row cannot
            // satisfy the check for this one.
            const std::size_t mark = Mark();
            Script(L"OK\n");
            d.OnOK();
            EXPECT_TRUE(Shown(row.message, mark)) << platform::WideToUtf8(row.message);
            // An unchanged entity id shows that the refused input did not replace the curve's
            // first element.
            EXPECT_EQ(d.m_curve.m_qxdyArr[0].entId, element);
        }
    });
}

TEST_F(TxDlgTest, DynamicDesignDragsTheRadiusAndTheSpirals) {
    TestTxDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CTxDlg& d) {
        auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
        // Dynamic mode starts in the circle drag: OK is off and the radius button is on.
        d.OnDynamicMode();
        EXPECT_FALSE(enabled(IDOK));
        EXPECT_FALSE(enabled(CTxDlg::IDC_DRAG_TANGENT));
        EXPECT_FALSE(enabled(CTxDlg::IDC_T1_BUTTON));
        EXPECT_FALSE(enabled(CTxDlg::IDC_T2_BUTTON));
        EXPECT_TRUE(enabled(CTxDlg::IDC_R_BUTTON));
        d.OnDragR();
        d.OnDragA1(); // not in the circle drag
        d.OnDragSpiralMode();
        EXPECT_FALSE(enabled(CTxDlg::IDC_T1_BUTTON));
        d.OnDragA1();
        d.OnDragA2();
        d.OnDragLs1(); // spirals by A: the length buttons do nothing
        // Switching from A to length swaps which spiral buttons are live, and the same OnDragLs1
        // that was ignored before is now recorded.
        d.m_spiralKind.SetCurSel(1);
        d.OnSpiralKindChanged();
        EXPECT_TRUE(enabled(CTxDlg::IDC_LS1_BUTTON));
        EXPECT_FALSE(enabled(CTxDlg::IDC_A1_BUTTON));
        d.OnDragLs1();
        d.OnDragLs2();
        const struct {
            int type, para, mode;
        } want[] = {{6, HhQx::Parameter, 4},
                    {5, HhQx::Parameter, 3},
                    {7, HhQx::Parameter, 3},
                    {2, HhQx::Length, 3},
                    {3, HhQx::Length, 3}};
        // Seven button calls were made and two of them fell outside the current mode or spiral
        // kind, which leaves five records.
        ASSERT_EQ(dialog.drags.size(), std::size(want));
        for (std::size_t i = 0; i < std::size(want); ++i) {
            EXPECT_EQ(dialog.drags[i].type, want[i].type) << i;
            EXPECT_EQ(dialog.drags[i].para, want[i].para) << i;
            EXPECT_EQ(dialog.drags[i].mode, want[i].mode) << i;
            EXPECT_EQ(dialog.drags[i].step, 0) << i; // the step text starts empty
        }
        // The step switch selects the first entry of the sorted list.
        d.CheckDlgButton(CTxDlg::IDC_STEP, BST_CHECKED);
        d.OnStepSwitch();
        EXPECT_EQ(d.m_stepText, L"0.001");
        EXPECT_TRUE(enabled(CTxDlg::IDC_STEP_LIST));
    });
}

} // namespace

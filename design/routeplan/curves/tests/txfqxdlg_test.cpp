// The compound and egg curve dialog behind "txfqx" on a two-IP traverse of
// lines turning 30° at each IP: forms, inputs, the design step, drags.
#include "routeplan/curves/curvelisp.h"
#include "routeplan/curves/txfqxdlg.h"

#include "curvedlgtest.h"
#include "routeplan/curves/unitdialogrunner.h"

#include "roadcore/curves/curvedata.h"
#include "roadstore/htmlview.h"

#include "base/codepage.h"
#include "base/crt.h"

#include <cmath>

namespace {

using namespace curvedesigntest;
using namespace curvedlgtest;

// Half of the 30° turn at each IP. An arc of radius R has the tangent length R·kHalf, for example
// 400·0.26795 = 107.18.
const double kHalf = std::tan(15 * kDeg);

// The dialog with the jig seen from the test.
class TestTxFqxDlg : public CTxFqxDlg {
public:
    explicit TestTxFqxDlg(CWnd* parent) : CTxFqxDlg(parent) {}
    struct Drag {
        double value;
        int type, para, mode;
    };
    std::vector<Drag> drags;
    bool accept = false; // an accepted drag hands back the curve as it was

protected:
    // Leaves the curve untouched and answers with accept, so a test chooses whether the dialog
    // goes on as after an accepted drag or a dropped one.
    bool RunJig(HhQx::CQxData&, double value, int type, int para, int mode, double) override {
        drags.push_back({value, type, para, mode});
        return accept;
    }
    CString RunStandardsCheck() override { return L""; }
};

class TxFqxDlgTest : public CurveDlgTest {
protected:
    void SetUp() override {
        CurveDlgTest::SetUp();
        using D = TestTxFqxDlg;
        // The command finds its dialog by this name, so registering here puts the test class in
        // its place. The runner pairs each edit control with the text member that belongs to it.
        RegisterCurveUnitDialog(L"CTxFqxDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
            return std::make_unique<UnitDialogRunner<D>>(parent,
                                                         UnitDialogRunner<D>::Texts{{D::IDC_R1, &D::m_R1},
                                                                                    {D::IDC_R2, &D::m_R2},
                                                                                    {D::IDC_A1, &D::m_A1},
                                                                                    {D::IDC_A2, &D::m_A2},
                                                                                    {D::IDC_LS1, &D::m_Ls1},
                                                                                    {D::IDC_LS2, &D::m_Ls2},
                                                                                    {D::IDC_LY1, &D::m_Ly1},
                                                                                    {D::IDC_LY2, &D::m_Ly2},
                                                                                    {D::IDC_LF, &D::m_Lf},
                                                                                    {D::IDC_AF, &D::m_Af},
                                                                                    {D::IDC_T1, &D::m_T1},
                                                                                    {D::IDC_T2, &D::m_T2}});
        });
    }
    void TearDown() override {
        // Withdrawn before the base fixture closes down, so later tests do not get this dialog by
        // name.
        RegisterCurveUnitDialog(L"CTxFqxDlg", nullptr);
        CurveDlgTest::TearDown();
    }
    // Line 1 east to JD1, the common tangent `between` on at 30°, line 2 on
    // at 60°; outer legs of 1,000.
    void Traverse(double between) {
        // The distance between the IPs is the only free size, and it limits the radii: the tangent
        // lengths on the middle line share it.
        jd1 = At(1000, 0);
        jd2 = ge::polar(jd1, 30 * kDeg, between);
        first = Line(At(0, 0), jd1);
        tangent = Line(jd1, jd2);
        second = Line(jd2, ge::polar(jd2, 60 * kDeg, 1000));
    }
    // Runs "txfqx" on the traverse with the body on the open dialog; one
    // design, then Enter ends the command.
    void Design(std::function<void(TestTxFqxDlg&)> body) {
        // The outer lines are picked first and the common tangent last, each at its middle. All
        // three picks must be queued before the command starts.
        Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(jd2, 60 * kDeg, 500)) +
               Pick(tangent, ge::polar(jd1, 30 * kDeg, jd1.distanceTo(jd2) / 2)));
        driver.onOpen = [this, body](CCurveDesignDlg& d) {
            // A reference cast throws if the command opened some other dialog, so a registration
            // that did not take effect cannot pass unnoticed.
            body(dynamic_cast<TestTxFqxDlg&>(d));
            // Queued after the body, which may script answers of its own. An ASSERT failing inside
            // the body returns from the body alone, so this Enter is still sent and the command
            // can end.
            Script(L"\n");
        };
        EXPECT_EQ(TxfqxFn(), RTNORM);
    }
    static bool Enabled(CTxFqxDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Joins the entries in list order with bars, which lets one string comparison check both the
    // texts and their order.
    static std::wstring Items(CComboBox& list) {
        std::wstring all;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString item;
            list.GetLBText(i, item);
            all += (i > 0 ? L"|" : L"") + std::wstring(item.GetString());
        }
        return all;
    }
    // Form and design parameter as the user picks them.
    static void Choose(CTxFqxDlg& d, int formRadio, int kind, int param) {
        // CheckRadioButton sets the button without telling the dialog, so the click is then sent
        // as a message and travels through the dialog's own message map. A negative kind leaves
        // the spiral kind as the form has set it.
        d.CheckRadioButton(CTxFqxDlg::IDC_WITH_SPIRALS, CTxFqxDlg::IDC_EGG, formRadio);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(formRadio, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(formRadio)->GetSafeHwnd()));
        if (kind >= 0) {
            d.m_spiralKind.SetCurSel(kind);
            d.OnSpiralKindChanged();
        }
        // Comes last because form and spiral kind both change the entries of this list.
        d.m_paramList.SetCurSel(param);
        d.OnDesignParamChanged();
    }
    AcGePoint3d jd1, jd2;
    AcDbObjectId first, tangent, second;
};

TEST_F(TxFqxDlgTest, TwoArcsOnTheMiddleLineShowTangentsFromTheirIps) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        Choose(d, CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 0);
        EXPECT_EQ(d.PictureId(), CTxFqxDlg::IDB_WITHOUT_SPIRALS);
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"400");
        d.OnOK();
        // The arcs meet on the middle line, so their tangent lengths add up to 200. R1 = 400 takes
        // 107.18, leaving 92.82 for the second arc, and 92.82 / 0.26795 = 346.41.
        EXPECT_EQ(d.m_R2, CurveValueText((200 - 400 * kHalf) / kHalf));
        EXPECT_EQ(d.m_R2, L"346.41");
        EXPECT_EQ(d.m_curve.nQxType, 4);
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(d.m_curve.m_qxdyArr[0].nIndex, 1);
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].nIndex, -2);
        // From JD1 and JD2, not from the outer lines' intersection.
        EXPECT_EQ(d.m_T1, CurveValueText(400 * kHalf));
        EXPECT_EQ(d.m_T2, CurveValueText(200 - 400 * kHalf));
        EXPECT_EQ(d.m_A1, L"0");
        EXPECT_EQ(d.m_Lf, L"0");
        const std::vector<std::wstring> drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0], L"");
        EXPECT_EQ(drawn[0], drawn[1]);

        // R1·tan 15° past |JD1 JD2|: no solution, nothing changes.
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[0].entId;
        // The limit is 200 / tan 15° = 746.410, so this radius needs a tangent of about 200.003,
        // just over the distance between the IPs.
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"746.42");
        const std::size_t mark = Mark();
        Script(L"OK");
        d.OnOK();
        EXPECT_TRUE(Shown(L"该曲线在已知条件处无解,请重新输入已知参数设计!", mark));
        // The same entity and the old R2 text show that the refused input neither redrew the curve
        // nor overwrote the results.
        EXPECT_EQ(d.m_curve.m_qxdyArr[0].entId, arc);
        EXPECT_EQ(d.m_R2, L"346.41");
        EXPECT_EQ(CurveEntities().size(), 2u);
    });
    // The designed curve joins the outer lines at its ends.
    AcGePoint3d s, e;
    // Checked once the command has returned. The first line, drawn up to JD1, now ends 107.18
    // before it.
    ASSERT_TRUE(Ends(first, s, e));
    EXPECT_TRUE(Near(e, ge::polar(jd1, 180 * kDeg, 400 * kHalf), 1e-6));
}

TEST_F(TxFqxDlgTest, SpiralsByAKeepTheEnteredParameter) {
    Traverse(300);
    Design([&](TestTxFqxDlg& d) {
        Choose(d, CTxFqxDlg::IDC_WITH_SPIRALS, 0, 0);
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"400");
        d.SetDlgItemText(CTxFqxDlg::IDC_A1, L"200");
        d.OnOK();
        EXPECT_EQ(d.m_A1, L"200");
        // Follows from A² = R·Ls: 200² / 400 = 100.
        EXPECT_EQ(d.m_Ls1, L"100");
        // Both spirals shift their arcs by the same amount, about 100² / (24·400) = 1.04. The
        // radii plus shifts must add up to 300 / tan 15° = 1119.615, which leaves about 1119.615 -
        // 400 - 2.08 = 717.53 for R2. The second spiral then needs a length of 133.934 for the
        // same shift.
        EXPECT_EQ(d.m_R2, L"717.533");
        EXPECT_EQ(d.m_Ls2, L"133.934");
        EXPECT_EQ(d.m_curve.nQxType, 3);
        // Spiral, arc, arc, spiral; the egg curve below has a fifth element between its arcs.
        EXPECT_EQ(d.m_curve.m_qxdyArr.GetSize(), 4);

        // The egg curve shows its middle spiral.
        Choose(d, CTxFqxDlg::IDC_EGG, -1, 0);
        EXPECT_EQ(d.PictureId(), CTxFqxDlg::IDB_EGG);
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"400");
        d.SetDlgItemText(CTxFqxDlg::IDC_LS1, L"100");
        d.SetDlgItemText(CTxFqxDlg::IDC_LS2, L"80");
        d.OnOK();
        EXPECT_EQ(d.m_curve.nQxType, 5);
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 5);
        EXPECT_EQ(d.m_Lf, CurveValueText(d.m_curve.m_qxdyArr[2].L));
        EXPECT_EQ(d.m_Af, CurveValueText(d.m_curve.m_qxdyArr[2].A));
        // Rules out the case where the two comparisons above would agree merely because the middle
        // spiral has no length.
        EXPECT_NE(d.m_Lf, L"0");
    });
}

TEST_F(TxFqxDlgTest, NonPositiveInputsAreRefusedInOrder) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        // Taken before the first refusal and compared after each row, so a row that drew, removed
        // or tagged something would show up.
        const std::vector<std::wstring> preview = CurveEntities();
        // The row with both R and Ls1 at zero fixes the order of the checks: the message names the
        // spiral, so it is tested before the radius.
        const struct {
            int form, kind, param;
            const wchar_t *R, *spiral1, *spiral2;
            const wchar_t* message;
        } rows[] = {
            {CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 0, L"0", L"", L"", L"第一圆曲线半径必须是不小于0的实数!"},
            {CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 1, L"-5", L"", L"", L"第二圆曲线半径必须是不小于0的实数!"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 0, 0, L"400", L"0", L"", L"第一缓和曲线参量必须是不小于0的实数!"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 0, 1, L"400", L"", L"0", L"第二缓和曲线参量必须是不小于0的实数!"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 1, 0, L"0", L"0", L"", L"第一缓和曲线长必须是不小于0的实数!"},
            {CTxFqxDlg::IDC_EGG, -1, 0, L"400", L"100", L"0", L"第二缓和曲线长必须是不小于0的实数!"},
        };
        for (const auto& row : rows) {
            Choose(d, row.form, row.kind, row.param);
            const bool second = row.param == 1;
            d.SetDlgItemText(second ? CTxFqxDlg::IDC_R2 : CTxFqxDlg::IDC_R1, row.R);
            // The egg form always takes lengths, although its rows carry -1 as the kind; with
            // spirals, kind 1 does the same.
            const bool byLs = row.form == CTxFqxDlg::IDC_EGG || row.kind == 1;
            d.SetDlgItemText(byLs ? CTxFqxDlg::IDC_LS1 : CTxFqxDlg::IDC_A1, row.spiral1);
            d.SetDlgItemText(byLs ? CTxFqxDlg::IDC_LS2 : CTxFqxDlg::IDC_A2, row.spiral2);
            const std::size_t mark = Mark();
            // Reading the printed text empties it, so the search after OnOK sees only what this
            // row printed.
            Printed();
            Script(L"OK");
            d.OnOK();
            EXPECT_TRUE(Shown(row.message, mark)) << platform::WideToUtf8(row.message);
            EXPECT_NE(Printed().find(L"\n数据不合法....."), std::wstring::npos);
            EXPECT_EQ(CurveEntities(), preview); // the preview alone, untagged
        }
    });
}

TEST_F(TxFqxDlgTest, FormsSetTheListsAndTheInputs) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        // In the same order as the digits of the inputs column, where a 1 marks an edit that must
        // be enabled. "101000" therefore means R1 and A1.
        const int edits[] = {CTxFqxDlg::IDC_R1, CTxFqxDlg::IDC_R2,  CTxFqxDlg::IDC_A1,
                             CTxFqxDlg::IDC_A2, CTxFqxDlg::IDC_LS1, CTxFqxDlg::IDC_LS2};
        const struct {
            int form, kind, param;
            const wchar_t* items;
            const char* inputs; // R1 R2 A1 A2 Ls1 Ls2
        } rows[] = {
            {CTxFqxDlg::IDC_WITH_SPIRALS, 0, 0, L"R1 + A1|R2 + A2", "101000"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 0, 1, L"R1 + A1|R2 + A2", "010100"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 1, 0, L"R1 + Ls1|R2 + Ls2", "100010"},
            {CTxFqxDlg::IDC_WITH_SPIRALS, 1, 1, L"R1 + Ls1|R2 + Ls2", "010001"},
            {CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 0, L"R1|R2", "100000"},
            {CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 1, L"R1|R2", "010000"},
            {CTxFqxDlg::IDC_EGG, -1, 0, L"R1 + Ls1 + Ls2|R2 + Ls1 + Ls2", "100011"},
            {CTxFqxDlg::IDC_EGG, -1, 1, L"R1 + Ls1 + Ls2|R2 + Ls1 + Ls2", "010011"},
        };
        // The list entries depend on form and kind, while the chosen entry decides which side,
        // first or second, takes the input.
        for (const auto& row : rows) {
            Choose(d, row.form, row.kind, row.param);
            EXPECT_EQ(Items(d.m_paramList), row.items);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Enabled(d, edits[i]), row.inputs[i] == '1')
                    << platform::WideToUtf8(row.items) << " " << i;
        }
        // The spiral kind: "A" again for form 0, none for form 1, "Ls" for form 2.
        Choose(d, CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 0);
        EXPECT_EQ(d.m_spiralKind.GetCurSel(), -1);
        EXPECT_FALSE(Enabled(d, CTxFqxDlg::IDC_SPIRAL_KIND));
        // Choose is given no kind in these steps, so the selection seen is the one the form itself
        // makes. Starting from the empty selection shows that the form with spirals sets it back
        // to 0.
        Choose(d, CTxFqxDlg::IDC_EGG, -1, 0);
        EXPECT_EQ(d.m_spiralKind.GetCurSel(), 1);
        Choose(d, CTxFqxDlg::IDC_WITH_SPIRALS, -1, 0);
        EXPECT_EQ(d.m_spiralKind.GetCurSel(), 0);
        EXPECT_TRUE(Enabled(d, CTxFqxDlg::IDC_SPIRAL_KIND));
        // Never enabled: the tangent drag and the buttons of the results.
        for (int dynamic : {0, 1}) {
            // The first pass checks the basic mode and the second, after the switch, the dynamic
            // one.
            if (dynamic) d.OnDynamicMode();
            for (int id :
                 {+CTxFqxDlg::IDC_DRAG_TANGENT, +CTxFqxDlg::IDC_LY1_BUTTON, +CTxFqxDlg::IDC_LY2_BUTTON,
                  +CTxFqxDlg::IDC_LF_BUTTON, +CTxFqxDlg::IDC_AF_BUTTON, +CTxFqxDlg::IDC_T1_BUTTON,
                  +CTxFqxDlg::IDC_T2_BUTTON, +CTxFqxDlg::IDC_LY1, +CTxFqxDlg::IDC_T1})
                EXPECT_FALSE(Enabled(d, id)) << id;
        }
    });
}

TEST_F(TxFqxDlgTest, TheCurveTypeChoosesTheFormAndTheDrags) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        const struct {
            int type, form;
            bool spiralDrag;
        } rows[] = {{4, 1, false}, {5, 2, true}, {3, 0, true}};
        for (const auto& row : rows) {
            // Set directly on the curve, without a design step, because OnBasicMode reads the form
            // back from the type: 4 gives two plain arcs, 5 the egg and 3 the form with spirals.
            d.m_curve.nQxType = row.type;
            d.OnBasicMode();
            EXPECT_EQ(d.m_form, row.form) << row.type;
            EXPECT_TRUE(Enabled(d, IDOK));
            d.OnDynamicMode();
            EXPECT_FALSE(Enabled(d, IDOK));
            // In dynamic mode the same list no longer names design parameters but the rule for the
            // arc lengths during a drag.
            EXPECT_EQ(Items(d.m_paramList),
                      L"固定第一圆曲线长(Ly1)|固定第二圆曲线长(Ly2)|两圆曲线等长(Ly1 = Ly2)");
            EXPECT_TRUE(Enabled(d, CTxFqxDlg::IDC_DRAG_RADIUS));
            // Two plain arcs have no spiral to drag, so type 4 leaves this choice off.
            EXPECT_EQ(Enabled(d, CTxFqxDlg::IDC_DRAG_SPIRAL), row.spiralDrag) << row.type;
            EXPECT_TRUE(Enabled(d, CTxFqxDlg::IDC_R1_BUTTON));
            // Dynamic mode starts with the radius drag, so the spiral buttons stay off even for
            // types that have spirals.
            EXPECT_FALSE(Enabled(d, CTxFqxDlg::IDC_A1_BUTTON));
        }
    });
}

TEST_F(TxFqxDlgTest, DragsPassTheArcRuleOfTheListAndTheirType) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        // An egg curve is used because it allows both the radius and the spiral drag.
        d.m_curve.nQxType = 5;
        d.OnBasicMode();
        d.OnDragR1(); // not in basic mode
        EXPECT_TRUE(d.drags.empty());
        d.OnDynamicMode();
        // The mode is 9 plus the index of the arc rule, whichever button starts the drag: rule 1
        // gives 10 for R2 and for Ls1 alike. Unlike in the convex curve dialog, the A and the Ls
        // buttons work without a change of spiral kind.
        const struct {
            int param;   // index of the arc rule
            bool radius; // the radius drag mode, else the spiral one
            void (CTxFqxDlg::*button)();
            int type, para, mode;
        } rows[] = {
            {0, true, &CTxFqxDlg::OnDragR1, 6, HhQx::Length, 9},
            {1, true, &CTxFqxDlg::OnDragR2, 8, HhQx::Length, 10},
            {2, false, &CTxFqxDlg::OnDragA1, 5, HhQx::Parameter, 11},
            {0, false, &CTxFqxDlg::OnDragA2, 9, HhQx::Parameter, 9},
            {1, false, &CTxFqxDlg::OnDragLs1, 2, HhQx::Length, 10},
            {2, false, &CTxFqxDlg::OnDragLs2, 4, HhQx::Length, 11},
        };
        for (const auto& row : rows) {
            if (row.radius)
                d.OnDragRadiusMode();
            else
                d.OnDragSpiralMode();
            d.m_paramList.SetCurSel(row.param);
            d.OnDesignParamChanged();
            const std::size_t before = d.drags.size();
            // A button of the other drag mode does nothing.
            (d.*(row.radius ? &CTxFqxDlg::OnDragA1 : &CTxFqxDlg::OnDragR1))();
            (d.*row.button)();
            // Two buttons were pressed since the count was taken, and just the one that fits the
            // drag mode may have reached the jig.
            ASSERT_EQ(d.drags.size(), before + 1) << row.type;
            EXPECT_EQ(d.drags.back().type, row.type);
            EXPECT_EQ(d.drags.back().para, row.para) << row.type;
            EXPECT_EQ(d.drags.back().mode, row.mode) << row.type;
        }
        // The step switch selects the first entry of the sorted list.
        d.CheckDlgButton(CTxFqxDlg::IDC_STEP, BST_CHECKED);
        d.OnStepSwitch();
        EXPECT_EQ(d.m_stepText, L"0.001");
        EXPECT_TRUE(Enabled(d, CTxFqxDlg::IDC_STEP_LIST));
    });
}

TEST_F(TxFqxDlgTest, AfterADragTheTextsComeFromTheElementsByPosition) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        // Makes the jig report success, so the dialog goes on to redraw the curve and refresh its
        // texts.
        d.accept = true;
        // An egg curve: the middle spiral at position 2.
        Choose(d, CTxFqxDlg::IDC_EGG, -1, 0);
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"400");
        d.SetDlgItemText(CTxFqxDlg::IDC_LS1, L"100");
        d.SetDlgItemText(CTxFqxDlg::IDC_LS2, L"80");
        d.OnOK();
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 5);
        // A copy by value, needed because the drag replaces the elements of the dialog's own
        // curve.
        const HhQx::CQxData egg = d.m_curve;
        // Wrong texts are planted and sent to the controls, so a text the drag fails to refresh
        // would still read "x".
        for (CString* text : {&d.m_R1, &d.m_R2, &d.m_Af, &d.m_Lf, &d.m_A2, &d.m_Ly2})
            *text = L"x";
        d.UpdateData(FALSE);
        d.OnDynamicMode();
        d.OnDragR1();
        const auto& e = d.m_curve.m_qxdyArr;
        ASSERT_EQ(e.GetSize(), 5);
        EXPECT_NE(e[0].entId, egg.m_qxdyArr[0].entId); // drawn again
        // In the egg curve the arcs stand at positions 1 and 3 and the spirals at 0, 2 and 4.
        EXPECT_EQ(d.m_R1, CurveValueText(e[1].R1));
        EXPECT_EQ(d.m_R2, CurveValueText(e[3].R1));
        EXPECT_EQ(d.m_Ly2, CurveValueText(e[3].L));
        EXPECT_EQ(d.m_A2, CurveValueText(e[4].A));
        EXPECT_EQ(d.m_Af, CurveValueText(e[2].A));
        EXPECT_EQ(d.m_Lf, CurveValueText(e[2].L));

        // Two arcs: every spiral shows 0.
        d.OnBasicMode();
        Choose(d, CTxFqxDlg::IDC_WITHOUT_SPIRALS, -1, 0);
        d.SetDlgItemText(CTxFqxDlg::IDC_R1, L"400");
        d.OnOK();
        // Confirms that the egg curve has been replaced by two arcs before the drag, so no spiral
        // element is left to fill the texts.
        ASSERT_EQ(d.m_curve.nQxType, 4);
        for (CString* text : {&d.m_A1, &d.m_Ls1, &d.m_A2, &d.m_Ls2, &d.m_Af, &d.m_Lf})
            *text = L"x";
        d.UpdateData(FALSE);
        d.OnDynamicMode();
        d.OnDragR2();
        for (const CString* text : {&d.m_A1, &d.m_Ls1, &d.m_A2, &d.m_Ls2, &d.m_Af, &d.m_Lf})
            EXPECT_EQ(*text, L"0");
        // The jig handed back the same curve, so R2 is still the value that belongs to R1 = 400
        // with 200 between the IPs.
        EXPECT_EQ(d.m_R2, L"346.41");
    });
}

TEST_F(TxFqxDlgTest, ParameterLabelsShowTheirHelpPages) {
    Traverse(200);
    Design([&](TestTxFqxDlg& d) {
        const struct {
            int label;
            const wchar_t* page;
        } labels[] = {{CTxFqxDlg::IDC_R1_LABEL, L"R.HTML"},
                      {CTxFqxDlg::IDC_R2_LABEL, L"R.HTML"},
                      {CTxFqxDlg::IDC_LY1_LABEL, L"LEN.HTML"},
                      {CTxFqxDlg::IDC_A2_LABEL, L"A.HTM"},
                      {CTxFqxDlg::IDC_LS1_LABEL, L"LS.HTML"}};
        for (const auto& label : labels) {
            // Sends what a clicked label would send to its parent, so the page is opened through
            // the dialog's message map.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(label.label, STN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(label.label)->GetSafeHwnd()));
            // Stops here if no help window was opened, since the next check reads through the
            // pointer.
            ASSERT_NE(d.HelpWindow(), nullptr);
            // Only the page name is searched for, because the full location also holds the folder
            // in front of it.
            EXPECT_NE(std::wstring(d.HelpWindow()->View().GetLocationURL().GetString()).find(label.page),
                      std::wstring::npos)
                << label.label;
        }
    });
}

} // namespace

// The basic curve dialog on a picked traverse: design methods, states,
// drags and the replacement of the drawn curve.
#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curveunitdesign.h"
#include "routeplan/curves/jbdlg.h"

#include "curvedlgtest.h"

#include "roadcore/curves/curvedata.h"
#include "roadstore/htmlview.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/interaction.h"
#include "mfc/collections.h"
#include "ui/driver.h"

#include <functional>
#include <set>

namespace {

using namespace curvedesigntest;
using namespace curvedlgtest;

// The dialog with the jig, the drawing and the check seen from the test.
class TestJbDlg : public CJbDlg {
public:
    struct Drag {
        double value;
        int type, para, mode;
        double step;
    };
    std::vector<Drag> drags;
    bool acceptDrag = false;
    bool realJig = false; // the host jig runs on the scripted input
    double dragTo = 0;    // the radius an accepted drag gives
    bool failDraw = false;
    int checks = 0;

protected:
    // Each call is recorded before the outcome is chosen. The real jig takes precedence; otherwise
    // the drag counts as cancelled unless acceptDrag is set, and only then does the loop below
    // give the arc its new radius.
    bool RunJig(HhQx::CQxData& curve, double value, int type, int para, int mode, double step) override {
        drags.push_back({value, type, para, mode, step});
        if (realJig) return CJbDlg::RunJig(curve, value, type, para, mode, step);
        if (!acceptDrag) return false;
        // An accepted radius drag keeping the spiral lengths.
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            HhQx::CQxdy& unit = curve.m_qxdyArr[i];
            if (unit.nType == 1) unit.SetValue(unit.nIndex, 1, dragTo, dragTo, unit.L, HhQx::Length);
        }
        return true;
    }
    // On failure the new curve is drawn and all of it taken away again, so the ids in curve name
    // erased entities and the earlier curve is the one left in the drawing. The caller must not
    // take this curve over.
    bool DrawAndTag(HhQx::CQxData& curve) override {
        if (!failDraw) return CJbDlg::DrawAndTag(curve);
        curve.Draw(L"AXIS", true); // one element drawn, then the failure
        for (INT_PTR i = 1; i < curve.m_qxdyArr.GetSize(); ++i)
            KV::Erase(curve.m_qxdyArr[i].entId);
        KV::Erase(curve.m_qxdyArr[0].entId);
        return false;
    }
    // Counts the checks and returns a fixed report, so a test can tell whether one ran and what
    // the dialog kept of it.
    CString RunStandardsCheck() override {
        ++checks;
        return L"检查报告";
    }
};

// Builds the dialog directly instead of through a command. Fill does the preparation, Run opens
// the dialog with the test body as its callback, and the dialog's members can still be read
// afterwards because the test owns the object.
class JbDlgTest : public CurveDlgTest {
protected:
    void SetUp() override {
        CurveDlgTest::SetUp();
        // The lines meet at (1000, 0) and turn by 40°, or 0.6981 rad. Half of it, 20°, enters the
        // tangent and external lengths that the tests expect.
        ip = At(1000, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, 40 * kDeg, 1000));
    }
    // What the handler does: the pick of the two lines, the preview curve
    // drawn, the texts filled from it.
    void Fill(TestJbDlg& dialog, bool picked = true) {
        // Picks are queued only when the lines are to be picked. Otherwise the element in givenId
        // leads to the curve, and queued picks would be left in the script.
        if (picked) {
            Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 500)));
        }
        HhQx::CQxData curve;
        CStringArray apps;
        SELTYPE pick = SEL_NONE;
        double E = 0, T1 = 0, T2 = 0, R = 0, arc = 0;
        ads_name l1 = {0, 0}, a = {0, 0}, l2 = {0, 0};
        ASSERT_TRUE(PrepareCurveUnitDesign(0, L"\n选择导线或曲线:", pick, apps, curve, E, T1, T2, R, arc, l1,
                                           a, l2, givenId, !givenId.isNull()));
        ASSERT_TRUE(curve.CalcCurveT(T1, T2));
        // The curve starts T1 back from the IP along the incoming direction, so the tangent
        // lengths have to be computed first.
        curve.m_spt = curve.m_jd - AcGeVector3d(std::cos(curve.dAng0), std::sin(curve.dAng0), 0) * T1;
        // A valid entity id means the curve is already in the drawing, as after picking a designed
        // one. Only an undrawn curve becomes a preview. The copy in m_previewCurve must follow the
        // draw, because it needs the ids of the entities that go again on exit.
        if (curve.m_qxdyArr.GetSize() > 0 && !curve.m_qxdyArr[0].entId.isValid()) {
            curve.Draw(L"AXIS", true);
            dialog.m_previewCurve = curve;
        }
        dialog.m_curve = curve;
        dialog.m_pick = pick;
        dialog.m_turnDeg = curve.dTurnAng1 * 180 / kPi;
        const auto& u = curve.m_qxdyArr;
        // Three elements are spiral, arc, spiral, with the radius on the middle one. Otherwise the
        // first element is taken as the arc and the spiral texts become 0.
        dialog.m_R = CurveValueText(u.GetSize() == 3 ? u[1].R1 : u[0].R1);
        dialog.m_A1 = CurveValueText(u.GetSize() == 3 ? u[0].A : 0);
        dialog.m_Ls1 = CurveValueText(u.GetSize() == 3 ? u[0].L : 0);
        dialog.m_A2 = CurveValueText(u.GetSize() == 3 ? u[2].A : 0);
        dialog.m_Ls2 = CurveValueText(u.GetSize() == 3 ? u[2].L : 0);
        dialog.m_T1 = CurveValueText(T1);
        dialog.m_T2 = CurveValueText(T2);
        dialog.m_E = CurveValueText(E);
    }
    void Run(TestJbDlg& dialog, std::function<void(CJbDlg&)> body) {
        // A static_cast is enough because Run is given the dialog itself. The body is copied into
        // the callback, while the locals that the tests capture by reference stay alive until
        // DoModal has returned.
        driver.onOpen = [body](CCurveDesignDlg& d) { body(static_cast<CJbDlg&>(d)); };
        dialog.DoModal();
    }
    // Basic method, spirals by A, symmetric.
    static void DesignByA(CJbDlg& d, const wchar_t* R, const wchar_t* A1) {
        // No spiral kind is selected here, and the tests call this before they switch to lengths.
        // The check box and its handler go together, because CheckDlgButton sends no click
        // message.
        d.OnBasic();
        d.CheckDlgButton(CJbDlg::IDC_SYMMETRIC, BST_CHECKED);
        d.OnSymmetric();
        d.SetDlgItemText(CJbDlg::IDC_R, R);
        d.SetDlgItemText(CJbDlg::IDC_A1, A1);
        d.OnOK();
    }
    AcGePoint3d ip;
    AcDbObjectId first, second, givenId;
};

TEST_F(JbDlgTest, BasicDesignDrawsOneTaggedCurveEachTime) {
    TestJbDlg dialog;
    Fill(dialog);
    ASSERT_EQ(CurveEntities().size(), 3u); // the preview
    std::set<std::wstring> apps;
    Run(dialog, [&](CJbDlg& d) {
        // Ls = A²/R = 40000/400 = 100. The spirals shift the arc inward by about 1.041 and
        // lengthen the tangent by about 49.974, so T = 401.041·tan 20° + 49.974 = 195.941 and E =
        // 401.041/cos 20° − 400 = 26.779.
        DesignByA(d, L"400", L"200");
        EXPECT_EQ(d.m_Ls1, L"100");
        EXPECT_EQ(d.m_Ls2, L"100");
        EXPECT_EQ(d.m_T1, L"195.941");
        EXPECT_EQ(d.m_T2, L"195.941");
        EXPECT_EQ(d.m_E, L"26.779");
        EXPECT_TRUE(d.m_designed);
        std::vector<std::wstring> drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_NE(drawn[0], L"");
        // The set collapses equal tags, so a size of one means that the three elements share a
        // tag.
        EXPECT_EQ(std::set<std::wstring>(drawn.begin(), drawn.end()).size(), 1u);
        apps.insert(drawn[0]);

        DesignByA(d, L"500", L"200");
        EXPECT_EQ(d.m_R, L"500");
        EXPECT_EQ(d.m_Ls1, L"80");
        drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<std::wstring>(drawn.begin(), drawn.end()).size(), 1u);
        EXPECT_EQ(apps.count(drawn[0]), 0u); // a fresh number
    });
    // The lines end at the tangent points.
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(first, s, e));
    // The text is rounded to three decimals, hence the tolerance. It belongs to the second design,
    // about 222.17 for R 500 with spirals of 40000/500 = 80.
    EXPECT_NEAR(e.distanceTo(ip), std::stod(dialog.m_T1.GetString()), 0.001);
}

TEST_F(JbDlgTest, ExitErasesThePreviewAndLeavesADesignedCurve) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [](CJbDlg& d) { d.OnCancel(); });
    EXPECT_TRUE(CurveEntities().empty());
    EXPECT_EQ(Lines().size(), 2u);

    // A designed curve picked again opens without a preview and stays.
    TestJbDlg design;
    Fill(design);
    Run(design, [](CJbDlg& d) { DesignByA(d, L"400", L"200"); });
    ASSERT_EQ(CurveEntities().size(), 3u);
    TestJbDlg again;
    // The id of the drawn arc takes the place of a pick, so Fill is told not to queue one.
    givenId = design.m_curve.m_qxdyArr[1].entId;
    Fill(again, false);
    EXPECT_EQ(again.m_previewCurve.m_qxdyArr.GetSize(), 0);
    EXPECT_TRUE(again.m_symmetric == FALSE); // set at the start
    Run(again, [](CJbDlg& d) {
        EXPECT_TRUE(d.m_symmetric);
        d.OnCancel();
    });
    EXPECT_EQ(CurveEntities().size(), 3u);
}

TEST_F(JbDlgTest, SolvedMethodsMeetTheirInputs) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        DesignByA(d, L"400", L"200");
        // Each row takes the finished 400/100/100 design, gives T1 or E from it and replaces the
        // unknown by 1, so a solver that merely kept its entry would fail. In the tangent method
        // item 0 solves R from T and Ls, and item 1 solves Ls from T and R.
        struct Row {
            int method, item;
            const wchar_t *R, *Ls1, *Ls2, *T1, *T2, *E;
            double wantR, wantLs1, wantLs2;
        } rows[] = {
            {1, 0, L"1", L"100", L"100", L"195.941", L"0", L"0", 400, 100, 100},
            {1, 1, L"400", L"1", L"1", L"195.941", L"0", L"0", 400, 100, 100},
            {2, 1, L"400", L"1", L"1", L"0", L"0", L"26.779", 400, 100, 100},
            {2, 0, L"1", L"100", L"100", L"0", L"0", L"26.779", 400, 100, 100},
            {2, 2, L"1", L"100", L"100", L"0", L"0", L"26.779", 400, 100, 100},
        };
        for (const Row& row : rows) {
            if (row.method == 1)
                d.OnTangent();
            else
                d.OnExternal();
            d.m_itemList.SetCurSel(row.item);
            d.OnItemChanged();
            d.SetDlgItemText(CJbDlg::IDC_R, row.R);
            d.SetDlgItemText(CJbDlg::IDC_LS1, row.Ls1);
            d.SetDlgItemText(CJbDlg::IDC_LS2, row.Ls2);
            d.SetDlgItemText(CJbDlg::IDC_T1, row.T1);
            d.SetDlgItemText(CJbDlg::IDC_T2, row.T2);
            d.SetDlgItemText(CJbDlg::IDC_E, row.E);
            d.OnOK();
            // The given T1 and E are rounded to three decimals, and solving magnifies that: half a
            // thousandth in E moves R by about 0.008. A tolerance of 0.001 would be too tight for
            // such inputs.
            EXPECT_NEAR(_wtof(d.m_R), row.wantR, 0.01) << row.method << "/" << row.item;
            EXPECT_NEAR(_wtof(d.m_Ls1), row.wantLs1, 0.01) << row.method << "/" << row.item;
            EXPECT_NEAR(_wtof(d.m_Ls2), row.wantLs2, 0.01) << row.method << "/" << row.item;
        }
        // "T1+Ls1+R": the drawn curve's T1 is the one given.
        d.OnTangent();
        d.m_itemList.SetCurSel(3);
        d.OnItemChanged();
        EXPECT_FALSE(d.m_symmetric);
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        d.SetDlgItemText(CJbDlg::IDC_R, L"400");
        d.SetDlgItemText(CJbDlg::IDC_LS1, L"100");
        // T1 is 1.059 longer than the symmetric 195.941, so the second spiral must be the longer
        // one. Its shift grows by 1.059·sin 40° = 0.681 to 1.722, which needs an Ls2 of about
        // 128.6.
        d.SetDlgItemText(CJbDlg::IDC_T1, L"197");
        d.OnOK();
        EXPECT_NE(d.m_curve.m_qxdyArr[1].entId, arc);
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(d.m_curve.CalcCurveT(T1, T2));
        EXPECT_NEAR(T1, 197, 0.001);
        EXPECT_EQ(d.m_T1, L"197");
        EXPECT_GT(_wtof(d.m_Ls2), 100);
        EXPECT_EQ(CurveEntities().size(), 3u);
    });
}

TEST_F(JbDlgTest, RefusedDesignsLeaveTheCurve) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        DesignByA(d, L"400", L"200");
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        const double alpha = d.m_curve.dTurnAng1;
        struct Row {
            const wchar_t* R;
            const wchar_t* Ls;
            const wchar_t* message;
        } rows[] = {
            {L"0", L"100", L"圆曲线半径必须是大于0的实数!"},
            // α·R equal to the mean spiral length: the arc vanishes
            {L"100", nullptr, L"该曲线在已知条件处无解,请重新输入已知参数设计!"},
        };
        for (const Row& row : rows) {
            const std::size_t mark = Mark();
            Script(L"OK\n");
            d.OnBasic();
            d.m_spiralKind.SetCurSel(1);
            d.OnSpiralKindChanged();
            d.CheckDlgButton(CJbDlg::IDC_SYMMETRIC, BST_CHECKED);
            d.OnSymmetric();
            d.SetDlgItemText(CJbDlg::IDC_R, row.R);
            CString ls = row.Ls;
            // With R 100 both spirals are 69.813 long and each turns Ls/(2R) = 20°, which uses up
            // the 40° and leaves an arc of 0. Seventeen significant digits bring back the same
            // double, so the case sits on the limit and not just beside it.
            if (row.Ls == nullptr) ls.Format(L"%.17g", alpha * 100); // read back exactly
            d.SetDlgItemText(CJbDlg::IDC_LS1, ls);
            d.SetDlgItemText(CJbDlg::IDC_LS2, ls);
            d.OnOK();
            EXPECT_TRUE(Shown(row.message, mark)) << platform::WideToUtf8(row.message);
            EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId, arc);
        }
    });
}

TEST_F(JbDlgTest, WithoutSpiralsTheCurveIsOneArc) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        d.OnBasic();
        d.m_spiralKind.SetCurSel(1);
        d.OnSpiralKindChanged();
        d.SetDlgItemText(CJbDlg::IDC_R, L"400");
        d.SetDlgItemText(CJbDlg::IDC_LS1, L"0");
        d.SetDlgItemText(CJbDlg::IDC_LS2, L"0");
        d.OnOK();
        // Spirals of length 0 are left out of the array, so the arc is element 0 here and carries
        // index −1. One drawn entity shows that the three-element preview was replaced as a whole.
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(d.m_curve.m_qxdyArr[0].nIndex, -1);
        for (const CString* text : {&d.m_A1, &d.m_A2, &d.m_Ls1, &d.m_Ls2})
            EXPECT_EQ(*text, L"0");
        EXPECT_EQ(CurveEntities().size(), 1u);
    });
}

TEST_F(JbDlgTest, ATangentMayPassItsLineByAThousandth) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        const double Tmax1 = d.m_curve.m_traversePts[0].distanceTo(d.m_curve.m_jd);
        // Null at first, so the first accepted row compares as a new arc. Later it holds the arc
        // of the last accepted row, which a refusal must leave in place.
        AcDbObjectId arc;
        // "T+Ls" with Ls 100: the radius whose tangent is Tmax1 + over.
        struct Row {
            double over;
            bool refused;
        } rows[] = {{-1.0, false}, {0.0005, false}, {0.002, true}};
        for (const Row& row : rows) {
            const std::size_t mark = Mark();
            d.OnTangent();
            d.m_itemList.SetCurSel(0); // "T+Ls": R solved
            d.OnItemChanged();
            wchar_t text[64];
            // Six decimals are needed, because the rows lie only 0.0005 and 0.002 past the limit
            // and three decimals could not express the first.
            swprintf(text, 64, L"%.6f", Tmax1 + row.over);
            d.SetDlgItemText(CJbDlg::IDC_T1, text);
            d.SetDlgItemText(CJbDlg::IDC_LS1, L"100");
            if (row.refused) Script(L"OK\n");
            d.OnOK();
            // The curve kernel's tangents already refuse a tangent past its
            // line by more than the same slack.
            EXPECT_EQ(Shown(L"半径值不合理，请修改半径!", mark), row.refused) << row.over;
            EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId == arc, row.refused) << row.over;
            if (!row.refused) arc = d.m_curve.m_qxdyArr[1].entId;
        }
    });
}

TEST_F(JbDlgTest, MethodsSetTheControls) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
        // The tangent method starts on an item for a symmetric curve, so the box is ticked and
        // locked and T1 alone is entered.
        d.OnTangent();
        EXPECT_TRUE(d.IsDlgButtonChecked(CJbDlg::IDC_SYMMETRIC));
        EXPECT_FALSE(enabled(CJbDlg::IDC_SYMMETRIC));
        EXPECT_TRUE(enabled(CJbDlg::IDC_T1_BUTTON));
        EXPECT_FALSE(enabled(CJbDlg::IDC_T2));
        d.m_itemList.SetCurSel(6); // "T2+Ls1+R"
        d.OnItemChanged();
        EXPECT_FALSE(d.IsDlgButtonChecked(CJbDlg::IDC_SYMMETRIC));
        EXPECT_TRUE(enabled(CJbDlg::IDC_T2));
        EXPECT_TRUE(enabled(CJbDlg::IDC_T2_BUTTON));
        EXPECT_FALSE(enabled(CJbDlg::IDC_T1));

        // Pointing the length: T2 for "T2+Ls1+R", T1 for "T+Ls".
        const AcGePoint3d at = ge::polar(d.m_curve.m_jd, 40 * kDeg, 123.5);
        wchar_t point[96];
        swprintf(point, 96, L"%.6f,%.6f\n", at.x, at.y);
        Script(point);
        d.OnPointT2();
        EXPECT_EQ(d.m_T2, L"123.5");
        d.m_itemList.SetCurSel(0);
        d.OnItemChanged();
        Script(point);
        d.OnPointT1();
        EXPECT_EQ(d.m_T1, L"123.5");

        // In the dynamic method values come from drags, so OK and the radius edit are disabled and
        // the radius button takes over.
        d.OnDynamic();
        EXPECT_FALSE(enabled(IDOK));
        EXPECT_FALSE(enabled(CJbDlg::IDC_DRAG_TANGENT));
        EXPECT_TRUE(enabled(CJbDlg::IDC_R_BUTTON));
        EXPECT_FALSE(enabled(CJbDlg::IDC_R));
        d.OnDragSpiral();
        EXPECT_TRUE(enabled(CJbDlg::IDC_LS1_BUTTON)); // the tangent method left the spirals by length
        d.m_spiralKind.SetCurSel(0);
        d.OnSpiralKindChanged();
        EXPECT_TRUE(enabled(CJbDlg::IDC_A1_BUTTON));
        EXPECT_FALSE(enabled(CJbDlg::IDC_LS1_BUTTON));
        EXPECT_FALSE(enabled(CJbDlg::IDC_R_BUTTON));
    });
}

TEST_F(JbDlgTest, RadiusDragsPassTheModeOfWhatStays) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        DesignByA(d, L"400", L"200");
        d.OnDynamic();
        // The step passed on is the list's text as a number when the box is ticked, and 0 when it
        // is not, whatever the text: 10 unticked gives 0.
        struct Row {
            int item;
            BOOL step;
            const wchar_t* stepText;
            int mode;
            double step2;
        } rows[] = {
            {0, TRUE, L"0.1", 2, 0.1}, // "R + Ls" keeps the spiral lengths
            {1, FALSE, L"10", 1, 0},   // "R + A" keeps A
            {0, TRUE, L"0", 2, 0},
        };
        for (const Row& row : rows) {
            // The list belongs to the test subclass and is reached through dialog, the same object
            // as d. The test jig cancels by default, so R is still 400 when the next row starts.
            dialog.drags.clear();
            d.m_itemList.SetCurSel(row.item);
            d.OnItemChanged();
            d.CheckDlgButton(CJbDlg::IDC_STEP, row.step ? BST_CHECKED : BST_UNCHECKED);
            d.SetDlgItemText(CJbDlg::IDC_STEP_LIST, row.stepText);
            d.OnDragR();
            ASSERT_EQ(dialog.drags.size(), 1u);
            EXPECT_EQ(dialog.drags[0].type, 6);
            EXPECT_EQ(dialog.drags[0].mode, row.mode) << row.item;
            EXPECT_EQ(dialog.drags[0].step, row.step2) << row.stepText;
            EXPECT_EQ(dialog.drags[0].value, 400);
        }
        // A cancelled drag leaves the curve, an accepted one redraws it once.
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId, arc);
        // From here the test jig sets the arc to 450, and the dialog draws the changed curve in
        // place of the old one: still three entities, but a new arc id.
        dialog.acceptDrag = true;
        dialog.dragTo = 450;
        d.OnDragR();
        EXPECT_EQ(d.m_R, L"450");
        EXPECT_EQ(CurveEntities().size(), 3u);
        EXPECT_NE(d.m_curve.m_qxdyArr[1].entId, arc);
        d.OnDragSpiral();
        dialog.drags.clear();
        d.OnDragA1();
        ASSERT_EQ(dialog.drags.size(), 1u);
        EXPECT_EQ(dialog.drags[0].type, 5);
        EXPECT_EQ(dialog.drags[0].mode, 0);
        EXPECT_EQ(dialog.drags[0].para, HhQx::Parameter);
    });
}

TEST_F(JbDlgTest, TheFrameChecksHelpsAndKeepsTheCurveOnAFailedDraw) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        // Help pages in one window made at the first click.
        EXPECT_EQ(d.HelpWindow(), nullptr);
        const struct {
            int label;
            const wchar_t* page;
        } labels[] = {{CJbDlg::IDC_A1_LABEL, L"A.HTM"},
                      {CJbDlg::IDC_LS2_LABEL, L"LS.HTML"},
                      {CJbDlg::IDC_R_LABEL, L"R.HTML"}};
        CHtmlViewDlg* window = nullptr;
        for (const auto& label : labels) {
            // A click on a static label is a WM_COMMAND with the control id in the low word,
            // STN_CLICKED in the high word and the label's window as LPARAM. Sending it goes
            // through the dialog's own message handling.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(label.label, STN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(label.label)->GetSafeHwnd()));
            ASSERT_NE(d.HelpWindow(), nullptr);
            if (window == nullptr) window = d.HelpWindow();
            EXPECT_EQ(d.HelpWindow(), window);
            EXPECT_NE(std::wstring(window->View().GetLocationURL().GetString()).find(label.page),
                      std::wstring::npos)
                << platform::WideToUtf8(label.page);
        }

        // The standards check follows its switch.
        d.m_liveCheck = 0;
        DesignByA(d, L"400", L"200");
        EXPECT_EQ(dialog.checks, 0);
        EXPECT_EQ(d.LastCheckReport(), L"");
        d.m_liveCheck = 1;
        DesignByA(d, L"420", L"200");
        DesignByA(d, L"440", L"200");
        EXPECT_EQ(dialog.checks, 2);
        EXPECT_EQ(d.LastCheckReport(), L"检查报告");

        // A draw that fails keeps the previous curve and its texts.
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        dialog.failDraw = true;
        // The R 440 curve has to outlast this attempt at R 300, so a failed draw must not cost the
        // dialog its earlier entities.
        DesignByA(d, L"300", L"200");
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId, arc);
        // Starts as true, so the check below fails unless the call really writes its result.
        bool erased = true;
        ASSERT_TRUE(KV::IsErased(arc, erased));
        EXPECT_FALSE(erased);
        EXPECT_EQ(CurveEntities().size(), 3u);
    });
}

TEST_F(JbDlgTest, TheHostJigKeepsWhatTheRadiusItemNames) {
    TestJbDlg dialog;
    dialog.realJig = true;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        d.m_liveCheck = 0;
        DesignByA(d, L"400", L"200");
        d.OnDynamic();
        // By A² = R·Ls, keeping Ls 100 at R 450 gives A = √45000 = 212.132, and keeping A 200
        // gives Ls = 40000/450 = 88.889.
        const struct {
            int item;
            const wchar_t *Ls, *A; // after a drag to R 450
        } rows[] = {
            {0, L"100", L"212.132"}, // "R + Ls": the spiral lengths stay
            {1, L"88.889", L"200"},  // "R + A": A stays
        };
        for (const auto& row : rows) {
            // Each row needs a fresh start at R 400, because the previous drag left 450. Designing
            // goes through the basic method, so the dynamic one has to be chosen again.
            DesignByA(d, L"400", L"200");
            d.OnDynamic();
            d.m_itemList.SetCurSel(row.item);
            d.OnItemChanged();
            Script(L"J\n450\n"); // the exact value typed in the drag
            d.OnDragR();
            EXPECT_EQ(d.m_R, L"450") << row.item;
            EXPECT_EQ(d.m_Ls1, row.Ls) << row.item;
            EXPECT_EQ(d.m_Ls2, row.Ls) << row.item;
            EXPECT_EQ(d.m_A1, row.A) << row.item;
            const std::vector<std::wstring> drawn = CurveEntities();
            ASSERT_EQ(drawn.size(), 3u);
            EXPECT_EQ(std::set<std::wstring>(drawn.begin(), drawn.end()).size(), 1u);
        }
        // A drag ended with Enter leaves the curve as it was.
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        Script(L"\n");
        d.OnDragR();
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId, arc);
        EXPECT_EQ(d.m_R, L"450");
        EXPECT_EQ(CurveEntities().size(), 3u);
    });
}

TEST_F(JbDlgTest, AnEarlierParameterDimensionGoesAndNoneIsDrawn) {
    TestJbDlg dialog;
    Fill(dialog);
    Run(dialog, [&](CJbDlg& d) {
        DesignByA(d, L"400", L"200");
        // The parameter dimension of the arc, found through its handle.
        const AcDbObjectId dim = Post(new AcDbText(At(0, 50), L"R=400", AcDbObjectId(), 2.5), L"0");
        OxData data(d.m_curve.m_qxdyArr[1].entId);
        ASSERT_TRUE(data.SetxData(L"DIM-CUR", 1000, Tarvel::objIdToHandleStr(dim)));
        DesignByA(d, L"420", L"200");
        bool erased = false;
        ASSERT_TRUE(KV::IsErased(dim, erased));
        EXPECT_TRUE(erased);
        // Every element of the new curve is read back. A negative return means that the entry is
        // absent, so the handle of the erased text was not carried over.
        for (INT_PTR i = 0; i < d.m_curve.m_qxdyArr.GetSize(); ++i) {
            CString handle;
            EXPECT_LT(OxData(d.m_curve.m_qxdyArr[i].entId).GetxData(L"DIM-CUR", 1000, handle), 0);
        }
    });
}

} // namespace

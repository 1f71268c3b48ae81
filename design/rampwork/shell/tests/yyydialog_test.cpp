// The circle–circle–circle dialog: ic_yyy on three circles drawn by the
// test with the dialog answered by the UI driver (OK keeps two tagged curves
// and trimmed circles, Cancel leaves the drawing as it was), and the dialog
// on its own: the exclusive locks and what they disable, the second view of
// R2, the type option of separate circles, and a refresh that cannot be
// solved.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/cyyydialog.h"

#include "drafting/rbutil.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>
#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::curvemethod::CYYYDialog;

// What the controls showed when OK was pressed.
class ProbeYyy : public CYYYDialog {
public:
    // Keyed by control id and filled in OnOK only, because the controls can no longer be asked
    // once DoModal has returned. After a Cancel they stay empty.
    std::map<int, bool> enabled;
    std::map<int, std::wstring> texts;
    std::map<int, bool> checked;
    std::map<int, std::wstring> tips;
    std::wstring helpPage;
    // Records first and calls the base handler last, since that one solves again and closes the
    // dialog. The maps therefore hold the controls as they stood when OK was pressed, while the m_
    // members read after DoModal hold the final result.
    void OnOK() override {
        for (int id : {IDC_REFRESH, IDC_LOCK1, IDC_LOCK2, IDC_C1, IDC_S1, IDC_C2, IDC_S2})
            tips[id] = m_tips.TextOf(this, id).GetString();
        helpPage = m_help.LastPage().GetString();
        for (int id : {IDC_R1, IDC_R2, IDC_R2_SECOND, IDC_R3, IDC_R1_DRAG, IDC_R2_DRAG, IDC_A1, IDC_A2, IDC_A3, IDC_MODE1,
                       IDC_RATIO1, IDC_MOVE1_C2, IDC_MOVE2_C2, IDC_MOVE1_NONE, IDC_CENTRE1, IDC_CENTRE2, IDC_CENTRE3,
                       IDC_CENTRE2_SECOND})
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
        for (int id : {IDC_R2, IDC_R2_SECOND}) {
            CString text;
            GetDlgItemText(id, text);
            texts[id] = text.GetString();
        }
        for (int id : {IDC_LOCK1, IDC_LOCK2, IDC_MOVE1_C1, IDC_MOVE1_NONE})
            checked[id] = IsDlgButtonChecked(id) != 0;
        CYYYDialog::OnOK();
    }
};

class YyyDialogTest : public ramptest::RampTest {
protected:
    // Three circles R 100 apart along x, 300 between centres.
    void Circles() {
        // Centres at x = 0, 300 and 600 leave a gap of 300 - 100 - 100 = 100 between neighbours.
        // An accepted dialog erases the circles, so a test calls this again before each further
        // run; the arrays then hold the new ids.
        for (int i = 0; i < 3; ++i) {
            centre[i] = At(300.0 * i, 0);
            circle[i] = Circle(centre[i], 100);
        }
    }
    // Each pick is at the top of its circle, a point on the curve itself, and they come in the
    // order circle 1, 2, 3.
    std::wstring PickCircles() const {
        std::wstring picks;
        for (int i = 0; i < 3; ++i)
            picks += Pick(circle[i], centre[i] + AcGeVector3d(0, 100, 0));
        return picks;
    }
    // The dialog filled as ic_yyy fills it, the first curve C-type.
    void Fill(CYYYDialog& dialog) {
        CString error;
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centre[0], centre[1], 100, 100, 0, 1, 0, 0, 1, 1,
                                                                  dialog.m_curve1, error));
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centre[1], centre[2], 100, 100, 0, 1, 0, 0, 1, 1,
                                                                  dialog.m_curve2, error));
        // The dialog expects curves that are already in the drawing; drawing them also gives their
        // elements the entity ids that the refresh test reads.
        dialog.m_curve1.Draw(L"AXIS", true);
        dialog.m_curve2.Draw(L"AXIS", true);
        // Index 0 to 2 stands for circle 1 to 3 in the ids, radii and centres alike.
        for (int i = 0; i < 3; ++i) {
            dialog.m_ids[i] = circle[i];
            dialog.m_R[i] = 100;
            dialog.m_centre[i] = centre[i];
        }
    }
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        // The name goes in as a wildcard pattern and comes back as the name found on the entity.
        // An entity without such a tag gives an empty string.
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    AcGePoint3d centre[3];
    AcDbObjectId circle[3];
};

TEST_F(YyyDialogTest, OkInTheHostKeepsTwoTaggedCurvesAndTrimmedCircles) {
    Circles();
    Script(PickCircles() + L"ok");
    EXPECT_EQ(Eval(L"(ic_yyy)"), L"nil");
    // The pieces of one curve share a name, so the set counts curves while the counter counts
    // pieces. Entities on the layer without a tag, such as the trimmed circles, are left out of
    // both.
    std::set<std::wstring> apps;
    int pieces = 0;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS"))) {
        const std::wstring app = CurveApp(id);
        if (app.empty()) continue;
        apps.insert(app);
        ++pieces;
    }
    EXPECT_EQ(apps.size(), 2u) << "two curves, each under its own number";
    EXPECT_GE(pieces, 2);
    for (const AcDbObjectId& id : circle)
        EXPECT_TRUE(id.isErased()) << "the picked circles go";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 3u) << "the working circles trimmed to arcs";
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbCircle>(Db()).empty());
}

TEST_F(YyyDialogTest, CancelInTheHostLeavesTheDrawingAsItWas) {
    Circles();
    // Equal lists of ids show that the curves and working circles are gone and the picked circles
    // were not replaced. They would not show a circle left hidden, resized or moved, hence the
    // loop below.
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(PickCircles() + L"cancel");
    EXPECT_EQ(Eval(L"(ic_yyy)"), L"nil");
    EXPECT_EQ(suitetest::Entities(Db()), before);
    for (int i = 0; i < 3; ++i) {
        // Starts as false, so the check passes only if the call really reports the circle as
        // visible.
        bool visible = false;
        EXPECT_TRUE(KV::IsVisible(circle[i], visible));
        EXPECT_TRUE(visible);
        AcDbCircle* c = nullptr;
        ASSERT_EQ(acdbOpenObject(c, circle[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(c->radius(), 100);
        EXPECT_TRUE(c->center().isEqualTo(centre[i]));
        c->close();
    }
}

TEST_F(YyyDialogTest, TheLocksExcludeEachOtherAndHoldCircleTwo) {
    Circles();
    {
        ProbeYyy dialog;
        Fill(dialog);
        // Lock 2 is set first, so that lock 1 has something to clear.
        Script(step::Lines({step::Click(CYYYDialog::IDC_LOCK2), step::Click(CYYYDialog::IDC_LOCK1), L"ok"}));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.checked[CYYYDialog::IDC_LOCK1]);
        EXPECT_FALSE(dialog.checked[CYYYDialog::IDC_LOCK2]) << "1135 unchecks 1115";
        // Holding the first curve means holding both circles it joins: R1, R2 in both groups,
        // their drags, the spiral values, and the choices of either curve that would move circle
        // 2.
        for (int id : {CYYYDialog::IDC_R1, CYYYDialog::IDC_R2, CYYYDialog::IDC_R2_SECOND, CYYYDialog::IDC_R1_DRAG,
                       CYYYDialog::IDC_R2_DRAG, CYYYDialog::IDC_A1, CYYYDialog::IDC_A2, CYYYDialog::IDC_MODE1,
                       CYYYDialog::IDC_RATIO1, CYYYDialog::IDC_MOVE1_C2, CYYYDialog::IDC_MOVE2_C2})
            EXPECT_FALSE(dialog.enabled[id]) << id;
        // What is left free is what the first curve does not depend on, R3 and A3, and the centre
        // controls.
        for (int id : {CYYYDialog::IDC_R3, CYYYDialog::IDC_A3, CYYYDialog::IDC_CENTRE1, CYYYDialog::IDC_CENTRE2,
                       CYYYDialog::IDC_CENTRE2_SECOND, CYYYDialog::IDC_CENTRE3})
            EXPECT_TRUE(dialog.enabled[id]) << id;
    }
    Circles(); // the first run's OK erased the picked ones
    {
        // The lock of the first curve comes back as stored at the last OK.
        ProbeYyy dialog;
        Fill(dialog);
        // This block depends on the one before: the dialog opens with lock 1 set from that OK, and
        // a single click on lock 2 must clear it.
        Script(step::Lines({step::Click(CYYYDialog::IDC_LOCK2), L"ok"}));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(dialog.checked[CYYYDialog::IDC_LOCK1]) << "1115 unchecks 1135";
        EXPECT_TRUE(dialog.checked[CYYYDialog::IDC_LOCK2]);
        EXPECT_FALSE(dialog.enabled[CYYYDialog::IDC_MOVE2_C2]);
        // With the second curve held, circle 1 is free again, but circle 2 still must not move.
        EXPECT_TRUE(dialog.enabled[CYYYDialog::IDC_R1]);
    }
}

TEST_F(YyyDialogTest, R2TypedInTheSecondGroupIsR2OfBothCurves) {
    Circles();
    ProbeYyy dialog;
    Fill(dialog);
    // The value goes into the second box while the first still shows 100, so a refresh that read
    // only the first box would keep the old radius.
    Script(step::Lines(
        {step::Set(CYYYDialog::IDC_R2_SECOND, L"120.123456"), step::Click(CYYYDialog::IDC_REFRESH), L"ok"}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.texts[CYYYDialog::IDC_R2], L"120.12346") << "5 decimals";
    EXPECT_EQ(dialog.texts[CYYYDialog::IDC_R2_SECOND], L"120.12346");
    // The member holds the rounded value as displayed, not the 120.123456 typed. The distances
    // that follow are taken from the centre as drawn, so circle 2 must also have kept its place.
    EXPECT_DOUBLE_EQ(dialog.m_R[1], 120.12346);
    // Both curves end on and leave the new circle 2.
    EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(centre[1]), 120.12346, 1e-4);
    EXPECT_NEAR(dialog.m_curve2.m_spt.distanceTo(centre[1]), 120.12346, 1e-4);
}

TEST_F(YyyDialogTest, SwitchingTheFirstCurveToSTurnsTheSecondCurveTheOtherWay) {
    Circles();
    // The sign comes from a run with the first curve left C-type, so the test depends on the
    // change of sign and not on which one a C-type pair has.
    int before = 0;
    {
        ProbeYyy dialog;
        Fill(dialog);
        Script(L"ok");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // 8 is the C-type and 7 the S-type. An S-type curve reaches circle 2 turning the other way
        // from a C-type one, and the second curve has to go on in that direction.
        EXPECT_EQ(dialog.m_curve1.nQxType, 8);
        before = dialog.m_curve2.k;
    }
    Circles();
    ProbeYyy dialog;
    Fill(dialog);
    Script(step::Lines({step::Click(CYYYDialog::IDC_S1), L"ok"}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_curve1.nQxType, 7);
    EXPECT_EQ(dialog.m_curve2.k, -before);
}

TEST_F(YyyDialogTest, ATypedSpiralMovesTheChosenCircleAndTheOtherCurveFollowsCircleTwo) {
    const struct {
        const char* what;
        // Empty keeps the default, which moves circle 1. Otherwise the text must end in a line
        // break, which the empty last item gives, as the next step is appended straight after it.
        std::wstring choice;   // the move choice of the first curve
        int moved;             // the circle that moves
    } kChoices[] = {{"移动圆1", L"", 0},
                    {"移动圆2", step::Lines({step::Click(CYYYDialog::IDC_MOVE1_C2), L""}), 1}};
    for (const auto& row : kChoices) {
        SCOPED_TRACE(row.what);
        Circles();
        ProbeYyy dialog;
        Fill(dialog);
        // With both radii kept, a new spiral parameter needs another distance between the centres,
        // so one of the circles has to give way.
        Script(std::wstring(row.choice) + step::Set(CYYYDialog::IDC_A1, L"60") + L"\n" +
               step::Click(CYYYDialog::IDC_REFRESH) + L"\nok");
        ASSERT_EQ(dialog.DoModal(), IDOK) << platform::WideToUtf8(Printed());
        // OK solves the pair once more from the values shown (5 decimals).
        EXPECT_NEAR(dialog.m_curve1.m_qxdyArr[0].A, 60, 1e-2);
        // For A 60 and R 100 this gives Ls = 3600 / 100 = 36.
        EXPECT_NEAR(dialog.m_curve1.m_qxdyArr[0].A * dialog.m_curve1.m_qxdyArr[0].A,
                    100 * dialog.m_curve1.m_qxdyArr[0].L, 1e-3)
            << "A² = R·Ls";
        for (int i = 0; i < 3; ++i) {
            if (i == row.moved)
                EXPECT_FALSE(dialog.m_centre[i].isEqualTo(centre[i])) << i;
            else
                EXPECT_TRUE(dialog.m_centre[i].isEqualTo(centre[i])) << i;
        }
        // Both curves still join the circles where they now are.
        EXPECT_NEAR(dialog.m_curve1.m_spt.distanceTo(dialog.m_centre[0]), 100, 1e-4);
        EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(dialog.m_centre[1]), 100, 1e-4);
        // Measured from the dialog's centres, not the ones drawn. When circle 2 is the one that
        // moves, the second curve must have been solved again from its new place, although only
        // the first curve's value was typed.
        EXPECT_NEAR(dialog.m_curve2.m_spt.distanceTo(dialog.m_centre[1]), 100, 1e-4);
        EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(dialog.m_centre[2]), 100, 1e-4);
    }
}

TEST_F(YyyDialogTest, CircleTwoInsideCircleOneGivesAnEggWithOneSpiralRow) {
    Circles();
    ProbeYyy dialog;
    Fill(dialog);
    // "不移动圆" first; R1 410 puts circle 2 inside circle 1 (410 − 100 − 300 > 0).
    Script(step::Lines({step::Click(CYYYDialog::IDC_MOVE1_NONE), step::Set(CYYYDialog::IDC_R1, L"410"),
                        step::Click(CYYYDialog::IDC_REFRESH), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // 9 is the egg, which the solver changes to on its own here: circle 2 lies inside circle 1
    // with 410 - 300 - 100 = 10 to spare.
    EXPECT_EQ(dialog.m_curve1.nQxType, 9);
    EXPECT_EQ(dialog.m_A[1], dialog.m_A[0]) << "the second row mirrors the first";
    EXPECT_EQ(dialog.m_Ls[1], dialog.m_Ls[0]);
    EXPECT_EQ(dialog.m_ratio[0], 1);
    // An egg cannot keep both circles in place, so the choice made before the refresh is disabled
    // and falls back to moving circle 1. It has to be clicked first, while it is still enabled.
    EXPECT_FALSE(dialog.enabled[CYYYDialog::IDC_MOVE1_NONE]);
    EXPECT_FALSE(dialog.enabled[CYYYDialog::IDC_MODE1]);
    EXPECT_FALSE(dialog.enabled[CYYYDialog::IDC_A2]);
    EXPECT_TRUE(dialog.checked[CYYYDialog::IDC_MOVE1_C1]) << "\"不移动圆\" became \"移动圆1\"";
    EXPECT_FALSE(dialog.checked[CYYYDialog::IDC_MOVE1_NONE]);
}

TEST_F(YyyDialogTest, AnAcceptedDragChangesItsCircleAndARefusedOneNothing) {
    const struct {
        const char* what;
        const wchar_t* button;
        // The radius is the distance from the centre, whatever the side: 110.0004 to the left of
        // circle 1 gives 110, and 95.0004 to the right of circle 3 gives 95, both within the 1e-3
        // allowed below.
        double dx; // the sample's offset from the dragged circle's centre: the new radius
        bool pick; // a pick at the sample accepts; Esc puts everything back
        double r1, r3;
    } kDrags[] = {
        {"R1 dragged out to 110", L"1079", -110.0004, true, 110, 100},
        {"R1 dragged, Esc", L"1079", -110.0004, false, 100, 100},
        {"R3 dragged in to 95", L"1083", 95.0004, true, 100, 95},
    };
    for (const auto& row : kDrags) {
        SCOPED_TRACE(row.what);
        Circles();
        ProbeYyy dialog;
        Fill(dialog);
        // Button 1083 drags R3 about circle 3; the other one, 1079, drags R1 about circle 1.
        const AcGePoint3d origin = std::wstring(row.button) == L"1083" ? centre[2] : centre[0];
        wchar_t point[96];
        std::swprintf(point, 96, L"%.6f,%.6f\n", origin.x + row.dx, origin.y);
        // The point appears twice, first as the position of the cursor during the drag and then as
        // the pick that accepts it; the Esc row replaces the second. Each point already ends in
        // its own line break.
        Script(std::wstring(L"click ") + row.button + L"\ndrag " + point + (row.pick ? point : L"<esc>\n") + L"ok");
        ASSERT_EQ(dialog.DoModal(), IDOK) << platform::WideToUtf8(Printed());
        EXPECT_NEAR(dialog.m_R[0], row.r1, 1e-3);
        EXPECT_NEAR(dialog.m_R[2], row.r3, 1e-3);
        // Taken from the centres as drawn, so a drag may change the radius but not move the
        // circle. In the Esc row both distances must be back at 100.
        EXPECT_NEAR(dialog.m_curve1.m_spt.distanceTo(centre[0]), row.r1, 1e-3) << "the first curve on circle 1";
        EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(centre[2]), row.r3, 1e-3) << "the second curve on circle 3";
    }
}

TEST_F(YyyDialogTest, TheTipsAndTheHelpPagesOfTheLabels) {
    Circles();
    ProbeYyy dialog;
    Fill(dialog);
    Script(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.tips[CYYYDialog::IDC_REFRESH], rampwork::curvemethod::kRefreshTip);
    EXPECT_EQ(dialog.tips[CYYYDialog::IDC_LOCK1], L"动态拖动时锁定第一段缓和曲线参数不变。\n(直接输入参数时不起作用)");
    EXPECT_EQ(dialog.tips[CYYYDialog::IDC_LOCK2], L"动态拖动时锁定第二段缓和曲线参数不变。\n(直接输入参数时不起作用)");
    EXPECT_EQ(dialog.tips[CYYYDialog::IDC_S1], rampwork::curvemethod::kSFirstTip);
    EXPECT_EQ(dialog.tips[CYYYDialog::IDC_C2], rampwork::curvemethod::kCSecondTip);
    const struct {
        int label;
        const wchar_t* page;
    } kLabels[] = {{251, L"A.HTM"}, {250, L"LS.HTML"}, {254, L"R.HTML"}, {256, L"A.HTM"}, {260, L"LS.HTML"},
                   {263, L"R.HTML"}};
    // The probe keeps just the last help page, so each label gets a dialog of its own, and new
    // circles because the OK before erased the old ones.
    for (const auto& row : kLabels) {
        Circles();
        ProbeYyy again;
        Fill(again);
        Script(L"click " + std::to_wstring(row.label) + L"\nok");
        ASSERT_EQ(again.DoModal(), IDOK) << row.label;
        EXPECT_EQ(again.helpPage, row.page) << row.label;
    }
}

TEST_F(YyyDialogTest, ARefreshThatCannotBeSolvedPutsTheValuesBackAndDrawsNothing) {
    Circles();
    ProbeYyy dialog;
    Fill(dialog);
    // Noted before the dialog runs, to tell the piece drawn by Fill from the one drawn on OK.
    const AcDbObjectId firstPiece = dialog.m_curve1.m_qxdyArr[0].entId;
    // R1 of 0 has no curve: the message, R1 back, the curves as drawn.
    Script(step::Lines(
        {step::Set(CYYYDialog::IDC_R1, L"0"), step::Click(CYYYDialog::IDC_REFRESH), L"OK", L"ok"}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The refused 0 must not stay in the member, or the solve done by OK would fail on it as well.
    EXPECT_EQ(dialog.m_R[0], 100);
    bool shown = false;
    // The transcript is searched for the opening of the message only, so the reason given after
    // the colon may change without breaking the test.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"不能生成第一段曲线：") != std::wstring::npos;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(firstPiece.isErased()) << "the accept draws the final curves anew";
}

} // namespace

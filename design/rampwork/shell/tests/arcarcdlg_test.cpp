// The S/C-type and egg-shaped dialogs on their own, on circles drawn by the
// test and answered by the UI driver: the spiral values after radius and
// spiral edits, the lock modes and what they disable, the egg dialog's
// trims and A after a radius edit, an OK that cannot be solved, the frame's
// Enter, refresh, stored lock and help pages, and the drags.
#include "ramptest.h"

#include "rampwork/curvemethod/arcarcdlg.h"

#include "roadcore/curves/curveconstruct.h"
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
#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::curvemethod::CArcArcDlgBase;
using rampwork::curvemethod::CYYLDlg;
using rampwork::curvemethod::CYYSCDlg;

// What a dialog showed when it closed.
struct ArcArcSeen {
    // Keyed by control id. A control the dialog does not have gets no entry, and reading it with
    // [] then gives false, or an empty text in the map below.
    std::map<int, bool> enabled;
    std::map<int, std::wstring> texts;
    std::map<int, bool> checked;
    HhQx::CQxData curve;
    std::wstring helpPage;
    // The ids the dialog holds when it closes, which need not be the circles the test drew.
    AcDbObjectId ids[2];
    // Read from the circle entity and not from the dialog's own radius; stays 0 when the entity
    // cannot be opened.
    double workingR1 = 0;
    size_t axisPieces = 0;
    // Set at the end of Record(), so a test can tell real values from the defaults of a dialog
    // that never got as far as closing.
    bool seen = false;
};

// Wraps the dialog under test and copies its state as it closes. The controls exist only while the
// dialog is open, so nothing could be read from them after DoModal returns.
template <class Base> class ArcArcProbe : public Base {
public:
    using Base::Base;
    ArcArcSeen seen;
    bool concentric = false; // circle 2 moved onto circle 1's centre at opening
    // The centre is moved after the base class has opened normally, so the opening works on
    // solvable circles and the trouble starts with the next solve.
    BOOL OnInitDialog() override {
        const BOOL done = Base::OnInitDialog();
        if (concentric) this->m_centre[1] = this->m_centre[0];
        return done;
    }
    // Runs before the base handler, while the window and the working entities still exist. An OK
    // that leaves the dialog open is recorded too, and the later close then overwrites it.
    void Record() {
        // One list serves both dialog classes, hence the skip for an id that the current one
        // lacks.
        for (int id : {1041, 1042, 1045, 1046, 1129, 1182, 1181, 215, 1070, 1090, 1092, 1079, 1081, 1080, 1082, 1173,
                       1076, 1136, 1085, 1086, 1087, 1084}) {
            CWnd* item = this->GetDlgItem(id);
            if (item == nullptr) continue;
            seen.enabled[id] = item->IsWindowEnabled() != FALSE;
            CString text;
            this->GetDlgItemText(id, text);
            seen.texts[id] = text.GetString();
        }
        for (int id : {1171, 1172, 1114})
            seen.checked[id] = this->IsDlgButtonChecked(id) != 0;
        seen.curve = this->m_curve;
        seen.helpPage = this->m_help.LastPage().GetString();
        seen.ids[0] = this->m_ids[0];
        seen.ids[1] = this->m_ids[1];
        AcDbCircle* working = nullptr;
        if (acdbOpenObject(working, this->m_ids[0], AcDb::kForRead) == Acad::eOk) {
            seen.workingR1 = working->radius();
            working->close();
        }
        // The probe is no fixture and has no Db(), so it goes through the working database. Drawn
        // curve pieces are polylines, which keeps the circles out of the count.
        seen.axisPieces =
            suitetest::EntitiesOf<AcDbPolyline>(acdbHostApplicationServices()->workingDatabase(), L"AXIS").size();
        seen.seen = true;
    }
    void OnOK() override {
        Record();
        Base::OnOK();
    }
    void OnCancel() override {
        Record();
        Base::OnCancel();
    }
};

// Joined into one string for failure messages, where it shows which prompts and boxes the script
// actually met.
std::string ArcArcTranscript() {
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        all += line + L"\n";
    return platform::WideToUtf8(all);
}

bool ArcArcShown(const wchar_t* text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// Text that does not start with a number gives 0, and anything after the number is ignored.
double Number(const std::wstring& text) {
    return std::wcstod(text.c_str(), nullptr);
}

class ArcArcDialogTest : public ramptest::RampTest {
protected:
    // Two circles on the x axis; the dialog filled as the flow fills it,
    // with the first curve of its kind (7 S, 8 C, 9 egg) drawn on "AXIS".
    void Fill(CArcArcDlgBase& dialog, int kind, double r1, double x2, double r2) {
        // The circle ids and centres stay in the fixture, so a test can look at the original
        // circles after the dialog has closed.
        centre[0] = At(0, 0);
        centre[1] = At(x2, 0);
        circle[0] = Circle(centre[0], r1);
        circle[1] = Circle(centre[1], r2);
        HhQx::CQxData curve;
        CString error;
        double A = 0;
        bool done = false;
        // The S and C solvers are given r1 / r2 as their ratio, 1 for 100 and 100 or 0.75 for 60
        // and 80; the egg solver takes no ratio. Any kind other than 8 or 9 is drawn as an S
        // curve.
        if (kind == 9)
            done = HhqxGlobe::CalcYYLQxData(centre[0], centre[1], r1, r2, A, 1, curve, error, false);
        else if (kind == 8)
            done = HhqxGlobe::CalcYYCQxData(centre[0], centre[1], r1, r2, r1 / r2, 0, 1, curve, error, false);
        else
            done = HhqxGlobe::CalcYYSQxData(centre[0], centre[1], r1, r2, r1 / r2, 0, 1, curve, error, false);
        // A failed ASSERT leaves this helper but not the calling test, and it compiles only in a
        // function returning void.
        ASSERT_TRUE(done) << platform::WideToUtf8(error.GetString());
        EnsureTestLayer(L"AXIS");
        // Drawing gives the elements their entity ids. Several tests compare such an id before and
        // after to tell whether the curve was redrawn.
        curve.Draw(L"AXIS", true);
        dialog.m_ids[0] = circle[0];
        dialog.m_ids[1] = circle[1];
        dialog.m_R[0] = r1;
        dialog.m_R[1] = r2;
        dialog.m_centre[0] = centre[0];
        dialog.m_centre[1] = centre[1];
        // Copied after Draw, so both carry the entity ids. m_initial is also what the refusal test
        // compares the restored values with.
        dialog.m_curve = dialog.m_initial = curve;
        dialog.m_direction = dialog.m_directionSign = curve.k == -1 ? 1 : 0;
    }
    void Erase() {
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
    AcGePoint3d centre[2];
    AcDbObjectId circle[2];
};

TEST_F(ArcArcDialogTest, TheSpiralValuesOfTheSCDialogAfterARadiusEdit) {
    // The new R1 decides the kind. 120 + 100 < 300 stays apart and remains S; 250 > 150 + 80 holds
    // circle 2 and becomes an egg; 100 + 80 > 150 makes the circles cut and gives a C pair.
    const struct {
        const char* what;
        int kind;
        double r1, x2, r2;
        std::wstring steps;
        int type;       // the curve's kind after the edit
        bool oneSpiral; // an egg: one spiral row, the second mirroring it
    } kRows[] = {
        {"ratio 1 locked: A1 = A2 after R1", 7, 100, 300, 100,
         step::Lines(
             {step::Set(CArcArcDlgBase::IDC_R1, L"120"), step::Click(CArcArcDlgBase::IDC_REFRESH), L""}),
         7, false},
        {"R1 250 holds circle 2: an egg", 8, 60, 150, 80,
         step::Lines(
             {step::Set(CArcArcDlgBase::IDC_R1, L"250"), step::Click(CArcArcDlgBase::IDC_REFRESH), L""}),
         9, true},
        {"R1 100 in S mode on cutting circles: a C pair", 8, 60, 150, 80,
         step::Lines(
             {step::Set(CArcArcDlgBase::IDC_R1, L"100"), step::Click(CArcArcDlgBase::IDC_REFRESH), L""}),
         8, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        Erase();
        ArcArcProbe<CYYSCDlg> dialog;
        Fill(dialog, row.kind, row.r1, row.x2, row.r2);
        // Clicking refresh after typing takes the focus from the edit, and the closing cancel
        // makes the probe record the state after the redraw.
        Script(std::wstring(row.steps) + L"cancel\n");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_TRUE(dialog.seen.seen);
        EXPECT_EQ(dialog.seen.curve.nQxType, row.type) << ArcArcTranscript();
        if (row.oneSpiral) {
            EXPECT_EQ(dialog.seen.curve.m_qxdyArr.GetSize(), 1);
            // The fields are compared as text, so the second row must repeat the first to the last
            // digit shown.
            EXPECT_EQ(dialog.seen.texts[1045], dialog.seen.texts[1041]) << "A2 mirrors A1";
            EXPECT_EQ(dialog.seen.texts[1046], dialog.seen.texts[1042]) << "Ls2 mirrors Ls1";
            EXPECT_FALSE(dialog.seen.enabled[1181]) << "不移动圆";
            EXPECT_FALSE(dialog.seen.enabled[1182]) << "the lock-mode combo";
            EXPECT_FALSE(dialog.seen.enabled[1129]) << "the ratio";
        } else if (row.type == 7) {
            // The radii are now 120 and 100, so equal values here come from the ratio of 1 being
            // kept and not from equal circles.
            EXPECT_EQ(dialog.seen.texts[1041], dialog.seen.texts[1045]) << "A1 = A2 at ratio 1";
        }
    }
}

TEST_F(ArcArcDialogTest, LockingLs1DisablesTheRatioAtOnce) {
    ArcArcProbe<CYYSCDlg> dialog;
    Fill(dialog, 7, 100, 300, 100);
    // No refresh and no other edit follows the choice, so the ratio field has to react to the
    // combo itself.
    Script(step::Lines({step::Choose(CYYSCDlg::IDC_MODE, 1), L"cancel", L""}));
    dialog.DoModal();
    ASSERT_TRUE(dialog.seen.seen);
    EXPECT_FALSE(dialog.seen.enabled[1129]);
}

TEST_F(ArcArcDialogTest, ASpiralTurningPastAFullCircleIsRefused) {
    ArcArcProbe<CYYSCDlg> dialog;
    Fill(dialog, 7, 100, 300, 100);
    const AcDbObjectId piece = dialog.m_curve.m_qxdyArr[0].entId;
    // A of 1000 on radius 100 means a length of 1000 * 1000 / 100 = 10000 and a turn of 10000 /
    // 200 = 50 radians, far beyond the 6.28 of a full circle. The OK answers the message, the
    // cancel closes the dialog.
    Script(step::Lines({step::Set(CYYSCDlg::IDC_A1, L"1000"), step::Click(CArcArcDlgBase::IDC_REFRESH), L"OK",
                        L"cancel", L""}));
    dialog.DoModal();
    ASSERT_TRUE(dialog.seen.seen);
    EXPECT_TRUE(ArcArcShown(L"参数不合适，不能生成曲线，请修改后重试。")) << ArcArcTranscript();
    EXPECT_NEAR(Number(dialog.seen.texts[1041]), dialog.m_initial.m_qxdyArr[0].A, 1e-4) << "A1 back";
    EXPECT_NEAR(Number(dialog.seen.texts[1042]), dialog.m_initial.m_qxdyArr[0].L, 1e-4) << "Ls1 back";
    // The same entity id shows that the refusal came before the drawn curve was touched.
    EXPECT_EQ(dialog.seen.curve.m_qxdyArr[0].entId, piece) << "the curve as drawn";
}

TEST_F(ArcArcDialogTest, TheEggDialogsTrimsAndItsAAfterARadiusEdit) {
    // Circle 2 starts inside circle 1, 150 + 80 < 250. With R2 = 120 the sum is 270, with 250 it
    // is 400, both above 250, so the circles cut and the egg turns into a C pair.
    const struct {
        const char* what;
        const wchar_t* R2;
        int type;
    } kRows[] = {{"R2 120: a C pair", L"120", 8}, {"R2 250, equal radii", L"250", 8}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        Erase();
        ArcArcProbe<CYYLDlg> dialog;
        Fill(dialog, 9, 250, 150, 80);
        // The step is built with an empty value and the radius is appended, which works because
        // the value comes last in the step's text.
        Script(std::wstring(step::Set(CArcArcDlgBase::IDC_R2, L"")) + row.R2 + L"\n" +
               step::Click(CArcArcDlgBase::IDC_REFRESH) + L"\ncancel\n");
        dialog.DoModal();
        ASSERT_TRUE(dialog.seen.seen);
        EXPECT_TRUE(dialog.seen.checked[1171] && dialog.seen.checked[1172]) << "trims on when nothing is stored";
        // Guards the index below: a failed solve could leave the curve without elements.
        ASSERT_GT(dialog.seen.curve.m_qxdyArr.GetSize(), 0) << ArcArcTranscript();
        EXPECT_EQ(dialog.seen.curve.nQxType, row.type);
        EXPECT_NEAR(Number(dialog.seen.texts[215]), dialog.seen.curve.m_qxdyArr[0].A, 1e-5)
            << "A of the first element";
        EXPECT_NEAR(Number(dialog.seen.texts[1070]), dialog.seen.curve.m_qxdyArr[0].L, 1e-5);
    }
}

TEST_F(ArcArcDialogTest, AnEggOkThatCannotBeSolvedKeepsTheDialogOpen) {
    ArcArcProbe<CYYLDlg> dialog;
    Fill(dialog, 9, 250, 150, 80);
    dialog.concentric = true;
    // The first ok presses the button, the second answers the message and cancel closes the
    // dialog. Had the first OK been accepted, DoModal would not return IDCANCEL.
    Script(L"ok\nOK\ncancel\n");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << ArcArcTranscript();
    EXPECT_FALSE(circle[0].isErased()) << "nothing accepted";
}

TEST_F(ArcArcDialogTest, EnterInAValueEditRedrawsAndRefreshAloneChangesNothing) {
    ArcArcProbe<CYYSCDlg> dialog;
    Fill(dialog, 7, 100, 300, 100);
    // A redraw makes new entities, so an unchanged id means that the curve was not drawn again.
    const AcDbObjectId piece = dialog.m_curve.m_qxdyArr[0].entId;
    Script(step::Lines({step::Click(CArcArcDlgBase::IDC_REFRESH), L"cancel", L""}));
    dialog.DoModal();
    EXPECT_EQ(dialog.seen.curve.m_qxdyArr[0].entId, piece) << "refresh without typing: the curve as drawn";

    Erase();
    ArcArcProbe<CYYSCDlg> again;
    Fill(again, 7, 100, 300, 100);
    const AcDbObjectId first = again.m_curve.m_qxdyArr[0].entId;
    // No refresh click here: Enter alone has to take over the typed radius. If it acted as OK, the
    // dialog would close without reaching the cancel.
    Script(step::Lines({step::Set(CArcArcDlgBase::IDC_R1, L"120"), L"key enter", L"cancel", L""}));
    EXPECT_EQ(again.DoModal(), IDCANCEL) << "Enter keeps the dialog open";
    EXPECT_NE(again.seen.curve.m_qxdyArr[0].entId, first) << "and redraws";
    EXPECT_EQ(again.seen.texts[1090], L"120");

    // Enter on a button: nothing, the dialog stays open.
    Erase();
    ArcArcProbe<CYYSCDlg> third;
    Fill(third, 7, 100, 300, 100);
    const AcDbObjectId kept = third.m_curve.m_qxdyArr[0].entId;
    // The click leaves the focus on the button, so this Enter comes from a control that is not a
    // value edit.
    Script(step::Lines({step::Click(CArcArcDlgBase::IDC_REFRESH), L"key enter", L"cancel", L""}));
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    EXPECT_EQ(third.seen.curve.m_qxdyArr[0].entId, kept);
}

TEST_F(ArcArcDialogTest, AStoredLockOfOneOpensLockedAndTwoCountsAsOff) {
    const struct {
        DWORD stored;
        bool locked;
    } kRows[] = {{1, true}, {2, false}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.stored);
        Erase();
        {
            // This dialog is never opened; it serves to write the setting under the name the
            // tested dialog reads. The second row overwrites the value of the first.
            CYYSCDlg store;
            store.SetDialogName(L"routeplan:CYYSCDlg");
            ASSERT_TRUE(store.SetDialogData(L"m_bLock", row.stored));
        }
        ArcArcProbe<CYYSCDlg> dialog;
        Fill(dialog, 7, 100, 300, 100);
        Script(L"cancel\n");
        dialog.DoModal();
        ASSERT_TRUE(dialog.seen.seen);
        EXPECT_EQ(dialog.seen.checked[1114], row.locked);
        // These controls follow the lock together, while the two centre drags checked below stay
        // usable in both rows.
        for (int id : {1090, 1092, 1079, 1081, 1041, 1173, 1076})
            EXPECT_EQ(dialog.seen.enabled[id], !row.locked) << id;
        EXPECT_TRUE(dialog.seen.enabled[1080] && dialog.seen.enabled[1082]) << "the centre drags";
    }
}

TEST_F(ArcArcDialogTest, TheLabelsOpenTheirHelpPages) {
    const struct {
        int label;
        const wchar_t* page;
    } kRows[] = {{251, L"A.HTM"}, {250, L"LS.HTML"}, {254, L"R.HTML"}};
    for (const auto& row : kRows) {
        Erase();
        ArcArcProbe<CYYSCDlg> dialog;
        Fill(dialog, 7, 100, 300, 100);
        // The label is addressed by its control id, and the page is read from the help object when
        // cancel closes the dialog.
        Script(L"click " + std::to_wstring(row.label) + L"\ncancel\n");
        dialog.DoModal();
        EXPECT_EQ(dialog.seen.helpPage, row.page) << row.label;
    }
}

TEST_F(ArcArcDialogTest, AnAcceptedRadiusDragChangesTheWorkingCircleAndACancelledOneNothing) {
    const struct {
        const char* what;
        bool pick;
        double r1;
    } kRows[] = {{"dragged out to 110", true, 110}, {"Esc", false, 100}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        Erase();
        ArcArcProbe<CYYSCDlg> dialog;
        Fill(dialog, 7, 100, 300, 100);
        // Mode 21 measures the radius from circle 1's centre.
        wchar_t point[96];
        // The point lies to the left of circle 1, away from circle 2. Its distance of 110.0004
        // from the centre is within the 0.001 tolerance of 110, whether or not the dialog rounds
        // it.
        std::swprintf(point, 96, L"%.6f,%.6f\n", centre[0].x - 110.0004, centre[0].y);
        // The first point moves the cursor during the drag; the same point again accepts it, while
        // <esc> in its place gives it up after the preview has already changed.
        Script(std::wstring(step::Lines({step::Click(CArcArcDlgBase::IDC_R1_DRAG), L"drag "})) + point +
               (row.pick ? point : L"<esc>\n") + L"cancel\n");
        dialog.DoModal();
        ASSERT_TRUE(dialog.seen.seen) << ArcArcTranscript();
        EXPECT_NEAR(dialog.seen.workingR1, row.r1, 1e-3) << ArcArcTranscript();
        // A redraw has to remove the pieces it replaces. Leftovers from the drag would make more
        // polylines on "AXIS" than the curve has elements.
        EXPECT_EQ(dialog.seen.axisPieces, static_cast<size_t>(dialog.seen.curve.m_qxdyArr.GetSize()))
            << "one set of curve entities";
    }
}

} // namespace

// The line–circle–line dialog: ic_zyz on two lines and a circle between
// them drawn by the test with the dialog answered by the UI driver (OK keeps
// two tagged curves with the lines and the circle trimmed; Cancel leaves the
// drawing as it was), and the dialog on its own: the turn signs of the two
// curves, a typed A1 moving the circle or line 1, R typed in the second
// radius edit, the lock of the first curve, and a moved centre the other
// curve cannot follow.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/czyzdialog.h"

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
using rampwork::curvemethod::CZYZDialog;

// Keeps the control states that exist only while the dialog is open. DoModal returns after the
// window is gone, so a test could not ask the controls itself; the maps carry the answers out.
class ProbeZyz : public CZYZDialog {
public:
    std::map<int, bool> enabled, checked;
    std::map<int, std::wstring> texts;
    void OnOK() override {
        // Read before the base OnOK runs, while GetDlgItem can still find the controls. A test
        // that needs another control must add its id here, since a missing key reads as false
        // through operator[].
        for (int id : {IDC_R, IDC_R_SECOND, IDC_R_DRAG1, IDC_R_DRAG2, IDC_LINE1_POS, IDC_LINE1_ANGLE, IDC_LINE2_POS,
                       IDC_MOVE2_CIRCLE, IDC_CENTRE_1, IDC_CENTRE_2})
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
        for (int id : {IDC_LOCK1, IDC_LOCK2, IDC_MOVE2_LINE, IDC_MOVE2_CIRCLE})
            checked[id] = IsDlgButtonChecked(id) != 0;
        for (int id : {IDC_R, IDC_R_SECOND}) {
            CString text;
            GetDlgItemText(id, text);
            texts[id] = text.GetString();
        }
        CZYZDialog::OnOK();
    }
};

class ZyzDialogTest : public ramptest::RampTest {
protected:
    // Line 1 along y = 0, line 2 along y = 201, the circle R 100 between them
    // 0.5 clear of both.
    void Elements() {
        // Called again for each row of a looped test, so the ids then name the newest lines and
        // circle.
        line1 = Line(At(-300, 0), At(300, 0));
        line2 = Line(At(-300, 201), At(300, 201));
        centre = At(0, 100.5);
        circle = Circle(centre, 100);
    }
    std::wstring Picks() const {
        // The order is that of the prompts: line, circle, line. (0, 0.5) is the lowest point of
        // the circle, 100.5 − 100.
        return Pick(line1, At(-200, 0)) + Pick(circle, At(0, 0.5)) + Pick(line2, At(200, 201));
    }
    // Stands in for the command: solves and draws both curves and sets the fields the dialog
    // starts from. The sign is the raw 0 or 1 of the direction fields, not the ±1 turn held in a
    // curve's k.
    void Fill(CZYZDialog& dialog, int sign = 0) {
        CString error;
        // Sign 1 gives s = −1, so the curves are solved with −1 and 1; sign 0 gives 1 and −1. The
        // second solve takes −s because the two curves turn opposite ways.
        const int s = sign == 1 ? -1 : 1;
        ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre, At(-300, 0), At(300, 0), 100, s,
                                                                dialog.m_curve1, error));
        ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre, At(-300, 201), At(300, 201), 100, -s,
                                                                dialog.m_curve2, error));
        dialog.m_curve1.Draw(L"AXIS", true);
        dialog.m_curve2.Draw(L"AXIS", true);
        // Both lines come first and the circle last, unlike the pick order.
        dialog.m_ids[0] = line1;
        dialog.m_ids[1] = line2;
        dialog.m_ids[2] = circle;
        dialog.m_R = 100;
        dialog.m_line[0][0] = At(-300, 0);
        dialog.m_line[0][1] = At(300, 0);
        dialog.m_line[1][0] = At(-300, 201);
        dialog.m_line[1][1] = At(300, 201);
        dialog.m_centre = centre;
        dialog.m_directionSign = sign;
        dialog.m_direction = sign;
    }
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        // Goes in as the wildcard pattern and is read back as the name found on the entity; an
        // entity without such a name gives an empty string.
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    AcDbObjectId line1, line2, circle;
    AcGePoint3d centre;
};

TEST_F(ZyzDialogTest, OkInTheHostKeepsTwoTaggedCurvesWithTheLinesAndTheCircleTrimmed) {
    Elements();
    Script(Picks() + L"ok");
    EXPECT_EQ(Eval(L"(ic_zyz)"), L"nil");
    // A set, so several entities carrying one curve's name count once and the size is the number
    // of different tags.
    std::set<std::wstring> apps;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS")))
        if (const std::wstring app = CurveApp(id); !app.empty()) apps.insert(app);
    EXPECT_EQ(apps.size(), 2u);
    // The picked entities themselves go; the arc and the lines counted below are new ones on AXIS.
    for (const AcDbObjectId& id : {line1, line2, circle})
        EXPECT_TRUE(id.isErased());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 1u) << "the circle trimmed to both curves";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS").size(), 2u) << "both lines trimmed onto AXIS";
}

TEST_F(ZyzDialogTest, CancelInTheHostLeavesTheDrawingAsItWas) {
    Elements();
    // Taken after the elements are drawn and before the command runs, so any curve left behind by
    // Cancel would show as an extra id.
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(Picks() + L"cancel");
    EXPECT_EQ(Eval(L"(ic_zyz)"), L"nil");
    EXPECT_EQ(suitetest::Entities(Db()), before);
}

TEST_F(ZyzDialogTest, TheCurvesTurnOppositeWaysAndTheRadiosSwapThem) {
    const struct {
        int sign;
        std::wstring steps;
        // The expected turn of the first curve. The last two rows start from the opposite sign, so
        // only the radio click can bring about their result: sign 1 starts at −1 and the clockwise
        // radio makes it 1.
        int first;
    } kRows[] = {{1, L"ok", -1},
                 {0, L"ok", 1},
                 {1, step::Lines({step::Click(CZYZDialog::IDC_DIR_CLOCKWISE), L"ok"}), 1},
                 {0, step::Lines({step::Click(CZYZDialog::IDC_DIR_COUNTER), L"ok"}), -1}};
    for (const auto& row : kRows) {
        // New elements for each row, because the dialog before it was closed with OK.
        Elements();
        ProbeZyz dialog;
        Fill(dialog, row.sign);
        Script(row.steps);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_curve1.k, row.first) << platform::WideToUtf8(row.steps);
        EXPECT_EQ(dialog.m_curve2.k, -row.first);
    }
}

TEST_F(ZyzDialogTest, ATypedA1MovesTheCircleOrLineOne) {
    const struct {
        const char* what;
        // An empty choice keeps the option the dialog opens with, moving the circle. The empty
        // last step in the other row ends its text with a line break, so the A1 step starts on its
        // own line.
        std::wstring choice;
        bool circleMoves;
    } kChoices[] = {{"移动圆", L"", true},
                    {"移动直线1", step::Lines({step::Click(CZYZDialog::IDC_MOVE1_LINE), L""}), false}};
    for (const auto& row : kChoices) {
        SCOPED_TRACE(row.what);
        Elements();
        ProbeZyz dialog;
        Fill(dialog);
        // Copied before DoModal, as the dialog works on its own m_curve2.
        const HhQx::CQxData second = dialog.m_curve2;
        Script(std::wstring(row.choice) + step::Set(CZYZDialog::IDC_A1, L"40") + L"\n" +
               step::Click(CZYZDialog::IDC_REFRESH) + L"\nok");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(!dialog.m_centre.isEqualTo(centre), row.circleMoves);
        EXPECT_EQ(!dialog.m_line[0][0].isEqualTo(At(-300, 0)), !row.circleMoves);
        EXPECT_NEAR(dialog.m_curve1.m_qxdyArr[0].A, 40, 1e-2);
        if (!row.circleMoves) {
            EXPECT_NEAR(dialog.m_curve2.m_qxdyArr[0].A, second.m_qxdyArr[0].A, 1e-6) << "the second curve unchanged";
        }
        // Holds for both choices: wherever the circle went, the second curve must still end on it.
        EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(dialog.m_centre), 100, 1e-4);
    }
}

TEST_F(ZyzDialogTest, RTypedInTheSecondRadiusEditIsTheOneRadius) {
    Elements();
    ProbeZyz dialog;
    Fill(dialog);
    Script(step::Lines(
        {step::Set(CZYZDialog::IDC_R_SECOND, L"99.5"), step::Click(CZYZDialog::IDC_REFRESH), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.texts[CZYZDialog::IDC_R], L"99.5");
    EXPECT_EQ(dialog.texts[CZYZDialog::IDC_R_SECOND], L"99.5");
    // Measured from the fixture's centre, not the dialog's, so this also shows that the circle
    // stayed put. With R 99.5 the gap to each line grows from 0.5 to 1.
    EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(centre), 99.5, 1e-4);
    EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(centre), 99.5, 1e-4);
}

TEST_F(ZyzDialogTest, LockingTheFirstCurveFreesTheSecondAndHoldsTheCircle) {
    Elements();
    ProbeZyz dialog;
    Fill(dialog);
    // The second lock is clicked first, so that the click on the first has a lock to release; the
    // two are never on together.
    Script(step::Lines({step::Click(CZYZDialog::IDC_LOCK2), step::Click(CZYZDialog::IDC_LOCK1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.checked[CZYZDialog::IDC_LOCK1]);
    EXPECT_FALSE(dialog.checked[CZYZDialog::IDC_LOCK2]);
    EXPECT_TRUE(dialog.checked[CZYZDialog::IDC_MOVE2_LINE]) << "\"移动圆\" became \"移动直线2\"";
    for (int id : {CZYZDialog::IDC_R, CZYZDialog::IDC_R_SECOND, CZYZDialog::IDC_R_DRAG1, CZYZDialog::IDC_R_DRAG2,
                   CZYZDialog::IDC_LINE1_POS, CZYZDialog::IDC_LINE1_ANGLE, CZYZDialog::IDC_MOVE2_CIRCLE})
        EXPECT_FALSE(dialog.enabled[id]) << id;
    for (int id : {CZYZDialog::IDC_LINE2_POS, CZYZDialog::IDC_CENTRE_1, CZYZDialog::IDC_CENTRE_2})
        EXPECT_TRUE(dialog.enabled[id]) << id;
}

TEST_F(ZyzDialogTest, TheRadiusDragChangesTheOneCircleForBothCurves) {
    Elements();
    ProbeZyz dialog;
    Fill(dialog);
    wchar_t point[96];
    // Straight to the right of the centre, so the distance is the x offset alone.
    std::swprintf(point, 96, L"%.6f,%.6f\n", centre.x + 99.7004, centre.y); // the new radius, from the centre
    // The point goes in twice: once on the drag step's own line and once as the line after it.
    Script(std::wstring(step::Lines({step::Click(CZYZDialog::IDC_R_DRAG1), L"drag "})) + point + point +
           L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The tolerance of 1e-3 takes both the dragged 99.7004 and a value rounded to 99.7.
    EXPECT_NEAR(dialog.m_R, 99.7, 1e-3);
    EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(centre), 99.7, 1e-3);
    EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(centre), 99.7, 1e-3);
}

TEST_F(ZyzDialogTest, AMovedCentreTheFirstCurveCannotFollowNamesItAndMovesNothing) {
    // A2 typed with "移动圆": the circle moves towards line 1 until it cuts
    // it, where no spiral fits between line 1 and the circle.
    Elements();
    ProbeZyz dialog;
    Fill(dialog);
    const AcGePoint3d before = dialog.m_centre;
    // The "OK" after the refresh answers the message about the refused edit; the last "ok" closes
    // the dialog.
    Script(step::Lines(
        {step::Set(CZYZDialog::IDC_A2, L"150"), step::Click(CZYZDialog::IDC_REFRESH), L"OK", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    bool named = false;
    // Only the start of the message is looked for, since the reason follows the colon.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        named = named || line.find(L"不能生成第一段缓和曲线：") != std::wstring::npos;
    EXPECT_TRUE(named) << "the first curve could not follow the second's edit";
    // The dialog still ends with IDOK, so the refused centre must not have reached its data.
    EXPECT_TRUE(dialog.m_centre.isEqualTo(before));
}

} // namespace

// The line–circle–circle dialog: ic_zyy on a line and two circles drawn by
// the test with the dialog answered by the UI driver (OK keeps two tagged
// curves, the line and the circles trimmed; Cancel leaves the drawing as it
// was), and the dialog on its own: nested circles, a typed A1 that moves the
// line or circle 1, and the lock of the first curve.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/czyydialog.h"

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
using rampwork::curvemethod::CZYYDialog;

// The snapshot is taken in OnOK because the controls can be queried only while the dialog's window
// exists. The tests read these members after DoModal has returned, when the window is gone. A
// control missing from the lists in OnOK has no entry, and operator[] on the map would then give
// false or an empty text.
class ProbeZyy : public CZYYDialog {
public:
    std::map<int, bool> enabled, checked;
    std::map<int, std::wstring> texts;
    bool firstCurveDrawn = false; // its pieces in the drawing when OK was pressed
    void OnOK() override {
        // The size test comes first, since element 0 may be read only when the array holds a
        // piece, and the null test precedes the question whether the entity is erased.
        firstCurveDrawn = m_curve1.m_qxdyArr.GetSize() > 0 && !m_curve1.m_qxdyArr[0].entId.isNull() &&
                          !m_curve1.m_qxdyArr[0].entId.isErased();
        for (int id : {IDC_MODE, IDC_RATIO, IDC_A3, IDC_LS3, IDC_MOVE2_NONE, IDC_R1, IDC_R1_DRAG, IDC_LINE_POS,
                       IDC_LINE_ANGLE, IDC_CENTRE1, IDC_CENTRE2, IDC_R2})
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
        for (int id : {IDC_MOVE2_C1, IDC_MOVE2_C2, IDC_LOCK1, IDC_LOCK2})
            checked[id] = IsDlgButtonChecked(id) != 0;
        // The texts are kept as displayed, so a test can compare two fields exactly, rounding
        // included.
        for (int id : {IDC_A2, IDC_LS2, IDC_A3, IDC_LS3}) {
            CString text;
            GetDlgItemText(id, text);
            texts[id] = text.GetString();
        }
        // The base handler runs last: it ends the dialog, so whatever is recorded must be read
        // before it.
        CZYYDialog::OnOK();
    }
};

class ZyyDialogTest : public ramptest::RampTest {
protected:
    // The line along x, circle 1 above it leaving room for a spiral, circle 2
    // apart from it (or inside it).
    void Elements(bool nested = false) { Elements(nested ? At(48, 100.5) : At(0, 100.5 + 152), 50); }
    // Circle 1 has its lowest point at y 0.5, which is the room for the first spiral. With the
    // default circle 2 the centres are 152 apart against radii of 100 + 50, a gap of 2. Nested,
    // they are 48 apart and 48 + 50 = 98, so circle 2 lies inside with 2 to spare.
    void Elements(const AcGePoint3d& centre2, double radius2) {
        line = Line(At(-300, 0), At(300, 0));
        centre[0] = At(0, 100.5);
        centre[1] = centre2;
        radius[0] = 100;
        radius[1] = radius2;
        circle[0] = Circle(centre[0], radius[0]);
        circle[1] = Circle(centre[1], radius[1]);
    }
    // The order is the one the command asks in: line, circle 1, circle 2. Each point lies on its
    // entity, the lowest point of circle 1 and the rightmost of circle 2.
    std::wstring Picks() const {
        return Pick(line, At(-200, 0)) + Pick(circle[0], At(0, 0.5)) +
               Pick(circle[1], centre[1] + AcGeVector3d(radius[1], 0, 0));
    }
    // Stands in for the picks when the dialog runs without the command. Elements must have run
    // first, since the centres, radii and ids come from it. Both curves are solved before either
    // is drawn, so a failed solve adds nothing to the drawing.
    void Fill(CZYYDialog& dialog) {
        CString error;
        ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre[0], At(-300, 0), At(300, 0), radius[0], 1,
                                                                dialog.m_curve1, error));
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centre[0], centre[1], radius[0], radius[1], 0, 1, 0,
                                                                  0, 1, 1, dialog.m_curve2, error))
            << platform::WideToUtf8(error.GetString());
        dialog.m_curve1.Draw(L"AXIS", true);
        dialog.m_curve2.Draw(L"AXIS", true);
        // The ids start with the line while the radii and centres hold circles only, so m_ids[1]
        // belongs with m_R[0] and m_centre[0].
        dialog.m_ids[0] = line;
        dialog.m_ids[1] = circle[0];
        dialog.m_ids[2] = circle[1];
        dialog.m_R[0] = radius[0];
        dialog.m_R[1] = radius[1];
        dialog.m_lineStart = At(-300, 0);
        dialog.m_lineEnd = At(300, 0);
        dialog.m_centre[0] = centre[0];
        dialog.m_centre[1] = centre[1];
        dialog.m_directionSign = 0;
    }
    // Gives the application name by which an entity is tagged as a curve piece, or an empty string
    // when it has no such tag.
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    AcDbObjectId line, circle[2];
    AcGePoint3d centre[2];
    double radius[2] = {0, 0};
};

TEST_F(ZyyDialogTest, OkInTheHostKeepsTwoTaggedCurvesWithTheLineAndCirclesTrimmed) {
    Elements();
    Script(Picks() + L"ok");
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    // A set, because pieces sharing a name must count once: the size is the number of curves, not
    // of entities.
    std::set<std::wstring> apps;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS")))
        if (const std::wstring app = CurveApp(id); !app.empty()) apps.insert(app);
    EXPECT_EQ(apps.size(), 2u);
    EXPECT_TRUE(line.isErased());
    EXPECT_TRUE(circle[0].isErased());
    EXPECT_TRUE(circle[1].isErased());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 2u) << "both working circles trimmed";
    const auto lines = suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS");
    ASSERT_EQ(lines.size(), 1u) << "the working line, trimmed onto AXIS";
    AcDbLine* trimmed = nullptr;
    ASSERT_EQ(acdbOpenObject(trimmed, lines[0], AcDb::kForRead), Acad::eOk);
    // Measured while the line is open; the pointer must not be used after close.
    const double length = trimmed->startPoint().distanceTo(trimmed->endPoint());
    trimmed->close();
    EXPECT_LT(length, 600) << "it ends where the first curve starts";
}

TEST_F(ZyyDialogTest, CancelInTheHostLeavesTheDrawingAsItWas) {
    Elements();
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(Picks() + L"cancel");
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    EXPECT_EQ(suitetest::Entities(Db()), before);
    for (const AcDbObjectId& id : {line, circle[0], circle[1]}) {
        // Starts false for each entity, so an unanswered query cannot pass as visible.
        bool visible = false;
        EXPECT_TRUE(KV::IsVisible(id, visible));
        EXPECT_TRUE(visible);
    }
}

TEST_F(ZyyDialogTest, NestedCirclesGiveAnEggWithOneSpiralRow) {
    Elements(true);
    ProbeZyy dialog;
    Fill(dialog);
    // Set before DoModal so that the dialog opens with a choice that nested circles do not allow.
    dialog.m_move2 = 2; // "不移动圆" chosen
    Script(step::Lines({step::Click(CZYYDialog::IDC_S), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_curve2.nQxType, 9) << "the type radio has no effect";
    for (int id : {CZYYDialog::IDC_MODE, CZYYDialog::IDC_RATIO, CZYYDialog::IDC_A3, CZYYDialog::IDC_LS3,
                   CZYYDialog::IDC_MOVE2_NONE})
        EXPECT_FALSE(dialog.enabled[id]) << id;
    EXPECT_EQ(dialog.texts[CZYYDialog::IDC_A3], dialog.texts[CZYYDialog::IDC_A2]);
    EXPECT_EQ(dialog.texts[CZYYDialog::IDC_LS3], dialog.texts[CZYYDialog::IDC_LS2]);
    EXPECT_TRUE(dialog.checked[CZYYDialog::IDC_MOVE2_C1]) << "\"不移动圆\" fell back to \"移动圆1\"";
}

TEST_F(ZyyDialogTest, ATypedA1MovesTheLineOrCircleOne) {
    // The second row clicks nothing and so relies on moving the circle being the dialog's initial
    // choice.
    const struct {
        const char* what;
        std::wstring choice;
        bool lineMoves;
    } kChoices[] = {{"移动直线", step::Lines({step::Click(CZYYDialog::IDC_MOVE_LINE), L""}), true},
                    {"移动圆", L"", false}};
    for (const auto& row : kChoices) {
        SCOPED_TRACE(row.what);
        Elements();
        ProbeZyy dialog;
        Fill(dialog);
        Script(std::wstring(row.choice) + step::Set(CZYYDialog::IDC_A1, L"40") + L"\n" +
               step::Click(CZYYDialog::IDC_REFRESH) + L"\nok");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // For a spiral the clearance is about Ls²/(24·R). The 0.5 at the start needs an Ls near 35
        // and an A near 59. A1 40 gives Ls = 40²/100 = 16 and a clearance near 0.11, so the line
        // or the circle has to move by about 0.39.
        EXPECT_NEAR(dialog.m_curve1.m_qxdyArr[0].A, 40, 1e-3);
        const bool lineMoved = !dialog.m_lineStart.isEqualTo(At(-300, 0));
        const bool circleMoved = !dialog.m_centre[0].isEqualTo(centre[0]);
        // Together the two checks demand that exactly one of the elements moves.
        EXPECT_EQ(lineMoved, row.lineMoves);
        EXPECT_EQ(circleMoved, !row.lineMoves);
        // The curves fit the geometry as it now is.
        EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(dialog.m_centre[0]), 100, 1e-4);
        // The second curve starts on circle 1, so it has to be solved again when that circle
        // moves.
        EXPECT_NEAR(dialog.m_curve2.m_spt.distanceTo(dialog.m_centre[0]), 100, 1e-4);
    }
}

// At first the centres are 59.5 apart and 59.5 + 30 = 89.5 keeps circle 2 inside. Lifted by 57,
// circle 1 has its centre near y 157.5, only some 2.5 from that of circle 2.
TEST_F(ZyyDialogTest, AnA1WhoseCurvesCannotFollowMovesNothing) {
    // Circle 2 (R 30) inside circle 1: A1 200 lifts circle 1 by some 57,
    // where no egg fits between them any more.
    Elements(At(0, 160), 30);
    ProbeZyy dialog;
    Fill(dialog);
    // A copy from before the dialog runs, to compare with what it restores.
    const HhQx::CQxData first = dialog.m_curve1;
    Script(step::Lines(
        {step::Set(CZYYDialog::IDC_A1, L"200"), step::Click(CZYYDialog::IDC_REFRESH), L"OK", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The message is searched for by its opening words, as the reason follows the colon.
    bool told = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told = told || line.find(L"不能生成第二段曲线：") != std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_NEAR(dialog.m_A[0], first.m_qxdyArr[0].A, 1e-4) << "A1 back";
    EXPECT_NEAR(dialog.m_Ls[0], first.m_qxdyArr[0].L, 1e-4) << "Ls1 back";
    EXPECT_TRUE(dialog.m_centre[0].isEqualTo(centre[0])) << "circle 1 where it was";
    EXPECT_TRUE(dialog.m_lineStart.isEqualTo(At(-300, 0)));
    EXPECT_TRUE(dialog.firstCurveDrawn) << "the first curve still drawn";
}

TEST_F(ZyyDialogTest, TheR2DragChangesCircleTwoAndTheSecondCurve) {
    Elements();
    ProbeZyy dialog;
    Fill(dialog);
    wchar_t point[96];
    // Straight above the centre, so the distance to the point is the new radius. The tolerance of
    // 1e-3 accepts 48 with or without the extra 0.0004. The text ends in a line break, so the
    // first copy completes the "drag " step and the second is a step of its own.
    std::swprintf(point, 96, L"%.6f,%.6f\n", centre[1].x, centre[1].y + 48.0004);
    Script(std::wstring(step::Lines({step::Click(CZYYDialog::IDC_R2_DRAG), L"drag "})) + point + point +
           L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_R[1], 48, 1e-3);
    // Measured from the fixture's centre: the drag changes the radius and leaves circle 2 in
    // place.
    EXPECT_NEAR(dialog.m_curve2.m_ept.distanceTo(centre[1]), 48, 1e-3);
}

TEST_F(ZyyDialogTest, LockingTheFirstCurveHoldsCircleOneAndTheLine) {
    Elements();
    ProbeZyy dialog;
    Fill(dialog);
    // The second lock is set first, so that setting the first has something to release.
    Script(step::Lines({step::Click(CZYYDialog::IDC_LOCK2), step::Click(CZYYDialog::IDC_LOCK1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.checked[CZYYDialog::IDC_LOCK1]);
    EXPECT_FALSE(dialog.checked[CZYYDialog::IDC_LOCK2]) << "the second unlocked";
    EXPECT_TRUE(dialog.checked[CZYYDialog::IDC_MOVE2_C2]) << "\"移动圆1\" became \"移动圆2\"";
    for (int id : {CZYYDialog::IDC_R1, CZYYDialog::IDC_R1_DRAG, CZYYDialog::IDC_LINE_POS, CZYYDialog::IDC_LINE_ANGLE})
        EXPECT_FALSE(dialog.enabled[id]) << id;
    // The lock does not disable everything about circle 1: its centre control stays available.
    for (int id : {CZYYDialog::IDC_CENTRE1, CZYYDialog::IDC_CENTRE2, CZYYDialog::IDC_R2})
        EXPECT_TRUE(dialog.enabled[id]) << id;
}

} // namespace

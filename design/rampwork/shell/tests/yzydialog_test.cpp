// The circle–line–circle dialog: ic_yzy on a line and two circles drawn by
// the test (the second curve's turn by the centres' sides, OK with the line
// trimmed at both spirals, Cancel leaving the drawing as it was), and the
// dialog on its own: the distance between the spirals (refused when zero, a
// negative one sliding circle 2 back, its sign by the second curve's start
// direction), the direction radios, the lock of the first curve, and an A1
// with "移动直线" that leaves circle 2 without a spiral.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/cyzydialog.h"

#include "roadcore/curves/centreline.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::curvemethod::CYZYDialog;

class ProbeYzy : public CYZYDialog {
public:
    std::map<int, bool> enabled, checked;
    std::map<int, std::wstring> texts;
    bool curvesDrawn = false;
    void OnOK() override {
        for (int id : {IDC_R1, IDC_R1_DRAG, IDC_A1, IDC_LS1, IDC_LINE_POS, IDC_LINE_ANGLE, IDC_LINE_POS2,
                       IDC_LINE_ANGLE2, IDC_MOVE2_LINE, IDC_CENTRE1, IDC_CENTRE2, IDC_R2})
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
        for (int id : {IDC_MOVE2_LINE, IDC_MOVE2_CIRCLE})
            checked[id] = IsDlgButtonChecked(id) != 0;
        CString text;
        GetDlgItemText(IDC_DISTANCE, text);
        texts[IDC_DISTANCE] = text.GetString();
        curvesDrawn = !m_curve1.m_qxdyArr[0].entId.isNull() && !m_curve1.m_qxdyArr[0].entId.isErased() &&
                      !m_curve2.m_qxdyArr[0].entId.isNull() && !m_curve2.m_qxdyArr[0].entId.isErased();
        CYZYDialog::OnOK();
    }
};

class YzyDialogTest : public ramptest::RampTest {
protected:
    // The line along x, circle 1 at x −150 and circle 2 at x 150, each R 100
    // and 0.5 clear of the line, on one side of it (or circle 2 below).
    void Elements(bool oppositeSides = false) {
        line = Line(At(-300, 0), At(300, 0));
        centre[0] = At(-150, 100.5);
        centre[1] = oppositeSides ? At(150, -100.5) : At(150, 100.5);
        circle[0] = Circle(centre[0], 100);
        circle[1] = Circle(centre[1], 100);
    }
    std::wstring Picks() const {
        return Pick(circle[0], At(-150, 0.5)) + Pick(line, At(0, 0)) +
               Pick(circle[1], centre[1] + AcGeVector3d(0, centre[1].y > ramptest::kY0 ? -100 : 100, 0));
    }
    void Fill(CYZYDialog& dialog) {
        CString error;
        const int s1 = -1; // "顺时针"
        const int s2 = HhqxGlobe::ArePtsSameSideOfLine(At(-300, 0), At(300, 0), centre[0], centre[1]) ? -s1 : s1;
        ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre[0], At(-300, 0), At(300, 0), 100, s1,
                                                                dialog.m_curve1, error));
        ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre[1], At(-300, 0), At(300, 0), 100, s2,
                                                                dialog.m_curve2, error));
        dialog.m_curve1.Draw(L"AXIS", true);
        dialog.m_curve2.Draw(L"AXIS", true);
        dialog.m_ids[0] = line;
        dialog.m_ids[1] = circle[0];
        dialog.m_ids[2] = circle[1];
        dialog.m_R[0] = dialog.m_R[1] = 100;
        dialog.m_lineStart = At(-300, 0);
        dialog.m_lineEnd = At(300, 0);
        dialog.m_centre[0] = centre[0];
        dialog.m_centre[1] = centre[1];
    }
    AcDbObjectId line, circle[2];
    AcGePoint3d centre[2];
};

TEST_F(YzyDialogTest, TheSecondCurveTurnsByTheCentresSides) {
    const struct {
        bool opposite;
        bool sameSign;
    } kRows[] = {{false, false}, {true, true}};
    for (const auto& row : kRows) {
        Elements(row.opposite);
        ProbeYzy dialog;
        Fill(dialog);
        Script(L"ok");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_curve1.k == dialog.m_curve2.k, row.sameSign) << row.opposite;
    }
}

TEST_F(YzyDialogTest, OkInTheHostTrimsTheLineAtBothSpiralsAndCancelLeavesTheDrawing) {
    Elements();
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(Picks() + L"cancel");
    EXPECT_EQ(Eval(L"(ic_yzy)"), L"nil");
    EXPECT_EQ(suitetest::Entities(Db()), before);

    Script(Picks() + L"ok");
    EXPECT_EQ(Eval(L"(ic_yzy)"), L"nil");
    EXPECT_TRUE(line.isErased());
    const auto lines = suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS");
    ASSERT_EQ(lines.size(), 1u);
    AcDbLine* trimmed = nullptr;
    ASSERT_EQ(acdbOpenObject(trimmed, lines[0], AcDb::kForRead), Acad::eOk);
    const AcGePoint3d s = trimmed->startPoint(), e = trimmed->endPoint();
    trimmed->close();
    EXPECT_GT(std::min(s.x, e.x), ramptest::kX0 - 150) << "shortened at the first spiral";
    EXPECT_LT(std::max(s.x, e.x), ramptest::kX0 + 150) << "and at the second";
}

TEST_F(YzyDialogTest, TheDistanceBetweenTheSpirals) {
    // Zero, or nearly: refused with the message, the distance as before.
    for (const wchar_t* zero : {L"0", L"0.0000001"}) {
        Elements();
        ProbeYzy dialog;
        Fill(dialog);
        const double before = CYZYDialog::SpiralDistance(dialog.m_curve1, dialog.m_curve2);
        Script(std::wstring(step::Set(CYZYDialog::IDC_DISTANCE, L"")) + zero + L"\n" +
               step::Click(CYZYDialog::IDC_REFRESH) + L"\nOK\nok");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        bool told = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            told = told || line.find(L"距离不允许输入0") != std::wstring::npos;
        EXPECT_TRUE(told);
        EXPECT_NEAR(dialog.m_distance, before, 1e-4);
    }
    // Negative: circle 2 slides back past the first spiral's start.
    Elements();
    ProbeYzy dialog;
    Fill(dialog);
    Script(step::Lines(
        {step::Set(CYZYDialog::IDC_DISTANCE, L"-20"), step::Click(CYZYDialog::IDC_REFRESH), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_distance, -20, 1e-4);
    const AcGeVector3d back = dialog.m_curve2.m_spt - dialog.m_curve1.m_spt;
    EXPECT_NEAR(back.length(), 20, 1e-4);
    EXPECT_LT(back.dotProduct(ge::directionAt(dialog.m_curve2.dAng0)), 0);
}

TEST(SpiralDistanceTest, ItsSignFollowsTheSecondCurvesStartDirection) {
    // The second spiral 30 ahead of the first along its start direction,
    // whatever turn that direction is written in.
    for (double direction : {0.5, 0.5 - 2 * ge::kPi, 0.5 + 2 * ge::kPi, -1.0}) {
        HhQx::CQxData first, second;
        first.m_spt = At(0, 0);
        second.dAng0 = direction;
        second.m_spt = first.m_spt + ge::directionAt(direction) * 30;
        EXPECT_NEAR(CYZYDialog::SpiralDistance(first, second), 30, 1e-9) << direction;
        second.m_spt = first.m_spt - ge::directionAt(direction) * 30;
        EXPECT_NEAR(CYZYDialog::SpiralDistance(first, second), -30, 1e-9) << direction;
    }
}

TEST_F(YzyDialogTest, TheDirectionRadiosTurnBothCurvesTheOtherWay) {
    Elements();
    ProbeYzy dialog;
    Fill(dialog);
    const int k1 = dialog.m_curve1.k, k2 = dialog.m_curve2.k;
    Script(step::Lines({step::Click(CYZYDialog::IDC_COUNTER), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_curve1.k, -k1);
    EXPECT_EQ(dialog.m_curve2.k, -k2);
}

TEST_F(YzyDialogTest, LockingTheFirstCurveKeepsTheLineInPlace) {
    Elements();
    ProbeYzy dialog;
    Fill(dialog);
    dialog.m_move[1] = 1; // the second curve would move the line
    Script(step::Lines({step::Click(CYZYDialog::IDC_LOCK1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    for (int id : {CYZYDialog::IDC_R1, CYZYDialog::IDC_R1_DRAG, CYZYDialog::IDC_A1, CYZYDialog::IDC_LINE_POS,
                   CYZYDialog::IDC_LINE_ANGLE, CYZYDialog::IDC_LINE_POS2, CYZYDialog::IDC_LINE_ANGLE2,
                   CYZYDialog::IDC_MOVE2_LINE})
        EXPECT_FALSE(dialog.enabled[id]) << id;
    EXPECT_TRUE(dialog.checked[CYZYDialog::IDC_MOVE2_CIRCLE]) << "\"移动直线\" became \"移动圆2\"";
    for (int id : {CYZYDialog::IDC_CENTRE1, CYZYDialog::IDC_CENTRE2, CYZYDialog::IDC_R2})
        EXPECT_TRUE(dialog.enabled[id]) << id;
}

TEST_F(YzyDialogTest, TheR1DragChangesCircleOneAndItsCurveOnly) {
    Elements();
    ProbeYzy dialog;
    Fill(dialog);
    const HhQx::CQxData second = dialog.m_curve2;
    wchar_t point[96];
    std::swprintf(point, 96, L"%.6f,%.6f\n", centre[0].x, centre[0].y - 99.8004);
    Script(std::wstring(step::Lines({step::Click(CYZYDialog::IDC_R1_DRAG), L"drag "})) + point + point +
           L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_R[0], 99.8, 1e-3);
    EXPECT_NEAR(dialog.m_curve1.m_ept.distanceTo(centre[0]), 99.8, 1e-3);
    EXPECT_NEAR(dialog.m_curve2.m_qxdyArr[0].A, second.m_qxdyArr[0].A, 1e-9) << "the second curve as it was";
}

TEST_F(YzyDialogTest, AnA1MovingTheLineWhereCircleTwoHasNoSpiralChangesNothing) {
    // Circle 2 below the line, 0.5 clear of it: A1 100 with "移动直线"
    // shifts the line some 3.7 away from circle 1, into circle 2.
    Elements(true);
    ProbeYzy dialog;
    Fill(dialog);
    Script(step::Lines({step::Click(CYZYDialog::IDC_MOVE1_LINE), step::Set(CYZYDialog::IDC_A1, L"100"),
                        step::Click(CYZYDialog::IDC_REFRESH), L"OK", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    bool told = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told = told || line.find(L"不能生成第二段缓和曲线：") != std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(dialog.m_lineStart.isEqualTo(At(-300, 0)));
    EXPECT_TRUE(dialog.m_centre[0].isEqualTo(centre[0]));
    EXPECT_TRUE(dialog.m_centre[1].isEqualTo(centre[1]));
    EXPECT_TRUE(dialog.curvesDrawn) << "both curves still drawn";
}

} // namespace

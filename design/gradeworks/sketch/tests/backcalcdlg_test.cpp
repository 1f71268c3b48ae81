// The vertical curve radius back-calculation through the UI driver: the
// grade change point a stake and an elevation select, the radius that meets
// the elevation in both formula settings, a neighbour's curve removed only
// when the radius is found, and the refusals.
#include "sketchtest.h"

#include "gradeworks/sketch/backcalcdlg.h"

#include "roadcore/frame/startup.h"
#include "roadstore/htmlview.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"

#include <cmath>
#include <string>

namespace {

namespace step = suitetest::step;

class BackCalcDlgTest : public sketchtest::GradeDialogTest {
protected:
    static std::wstring Number(double value) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.6f", value);
        return text;
    }
    // Runs the dialog on the data with the steps; its result.
    INT_PTR Run(ZDM::CZdmSjgFile& data, CBackCalcVCurveRadDlg& dialog, const std::wstring& steps) {
        Script(steps);
        dialog.SetGradeData(&data);
        return dialog.DoModal();
    }
};

TEST_F(BackCalcDlgTest, TheStakeAndTheElevationSelectTheGradeChangePoint) {
    // Up, down, up, down: 2 % each.
    ZDM::CZdmSjgFile data =
        Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}, {1600, 104, 0}, {1800, 100, 0}});
    const struct {
        const char* label;
        const wchar_t* stake;
        const wchar_t* elevation; // null: the grade line's
        int selected;
    } rows[] = {
        {"on an interior point", L"1400", nullptr, 2},
        {"on the first point", L"1000", nullptr, 1},
        {"on the last point", L"1800", nullptr, 3},
        {"rising, above: its lower end", L"1500", L"103", 2},
        {"rising, below: its upper end", L"1500", L"101", 3},
        {"falling, above: its upper end", L"1300", L"103", 2},
        {"falling, below: its lower end", L"1300", L"101", 1},
    };
    for (const auto& row : rows) {
        CBackCalcVCurveRadDlg dialog;
        std::wstring steps = step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, row.stake) + L"\n";
        if (row.elevation) steps += step::Set(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, row.elevation) + L"\n";
        Run(data, dialog, steps + L"cancel\n");
        EXPECT_EQ(dialog.m_nGcpIndex, row.selected) << row.label;
    }
    // Each stake typed gives the grade line's elevation at once.
    CBackCalcVCurveRadDlg dialog;
    Run(data, dialog, step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"1100"), L"cancel"}));
    EXPECT_NEAR(dialog.m_dDesignElev, 102, 1e-9);
}

TEST_F(BackCalcDlgTest, TheRadiusMeetsTheElevationInBothFormulaSettings) {
    for (const int formula : {1, 0})
        for (const double w : {0.02, 0.08}) {
            g_nVerticalCurveFormula = formula;
            const double g = w / 2;
            const ZDM::CZdmSjgFile start =
                Grades({{1000, 100, 0}, {2000, 100 + 1000 * g, 0}, {3000, 100, 0}});
            // The elevation a curve of 3000 gives 10 past the point.
            ZDM::CZdmSjgFile target = start;
            target.gradePoints[1].radius = 3000;
            double h = 0;
            ASSERT_TRUE(target.ZdmCalSjElev(2010, h, true));
            ZDM::CZdmSjgFile data = start;
            CBackCalcVCurveRadDlg dialog;
            EXPECT_EQ(Run(data, dialog,
                          step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"2010"),
                                       step::Set(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, Number(h)), L"ok"})),
                      IDOK)
                << formula << " " << w;
            EXPECT_EQ(dialog.m_nGcpIndex, 1);
            double z = 0;
            ASSERT_TRUE(data.ZdmCalSjElev(2010, z, true));
            EXPECT_LT(std::fabs(z - h), 0.0001) << formula << " " << w;
            EXPECT_NEAR(data.gradePoints[1].radius, 3000, 3) << formula << " " << w;
        }
}

TEST_F(BackCalcDlgTest, AnOverlappedNeighbourIsRemovedOnlyWhenTheRadiusIsFound) {
    g_nVerticalCurveFormula = 1;
    // A crest of 2000 at 1200 (1160 to 1240); the sag at 1400 takes 9000
    // (1220 to 1580), overlapping it.
    const ZDM::CZdmSjgFile start =
        Grades({{1000, 100, 0}, {1200, 104, 2000}, {1400, 100, 0}, {1600, 104, 0}});
    ZDM::CZdmSjgFile target = start;
    target.gradePoints[1].radius = 0;
    target.gradePoints[2].radius = 9000;
    double h = 0;
    ASSERT_TRUE(target.ZdmCalSjElev(1300, h, true));

    ZDM::CZdmSjgFile data = start;
    CBackCalcVCurveRadDlg found;
    Run(data, found,
        step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"1300"),
                     step::Set(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, Number(h)),
                     step::Click(CBackCalcVCurveRadDlg::IDC_TRIAL), L"cancel"}));
    EXPECT_EQ(found.m_nGcpIndex, 2);
    EXPECT_NEAR(found.m_dRadius, 9000, 1);
    EXPECT_EQ(data.gradePoints[1].radius, 0);

    // An elevation no radius reaches: the message, the neighbour kept.
    data = start;
    CBackCalcVCurveRadDlg refused;
    Run(data, refused,
        step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"1300"),
                     step::Set(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, L"110"),
                     step::Click(CBackCalcVCurveRadDlg::IDC_TRIAL), L"OK", L"cancel"}));
    EXPECT_TRUE(Shown(L"计算得出的半径超出了最大半径，请调整设计标高后重试。"));
    EXPECT_EQ(data.gradePoints[1].radius, 2000);
    EXPECT_EQ(refused.m_dRadius, 0);
}

TEST_F(BackCalcDlgTest, APointWithoutAGradeChangeGivesNoRadius) {
    ZDM::CZdmSjgFile data = Grades({{1000, 100, 0}, {1100, 101, 0}, {1200, 102, 0}});
    CBackCalcVCurveRadDlg dialog;
    EXPECT_EQ(Run(data, dialog,
                  step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"1050"),
                               step::Set(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, L"100.4"), L"ok", L"OK",
                               L"cancel"})),
              IDCANCEL);
    EXPECT_TRUE(Shown(L"计算得出的半径超出了最大半径，请调整设计标高后重试。"));
}

TEST_F(BackCalcDlgTest, AStakeInAChainGapIsRefusedAtTheStakeBoxAndTypingSelectsNothing) {
    // Chain a up to 1100, chain b from 1150 (continuous 1100 on).
    ZDM::CZdmSjgFile data = Grades({{1000, 100, 0}, {1200, 104, 0}, {1400, 100, 0}, {1600, 104, 0}});
    CBackCalcVCurveRadDlg dialog;
    dialog.m_brokenChain.AddOneBC(1100, 1150);
    Run(data, dialog,
        step::Lines({step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"b1450"),
                     step::Set(CBackCalcVCurveRadDlg::IDC_STAKE, L"b1120"), step::Click(CBackCalcVCurveRadDlg::IDC_TRIAL),
                     L"cancel"}));
    // The stake typed changed neither the elevation nor the selection.
    EXPECT_EQ(dialog.m_dDesignElev, 100);
    EXPECT_EQ(dialog.m_nGcpIndex, 1);
    EXPECT_TRUE(DL::BalloonToolTip().IsShown());
    EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"受断链影响,桩号 b1120 不存在"),
              std::wstring::npos);
    EXPECT_EQ(data.gradePoints[1].radius, 0);
}

} // namespace

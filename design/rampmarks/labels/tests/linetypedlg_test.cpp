// Line-type design settings: the installation's settings copied at the
// first read, a switch turned off written and its button disabled at the
// next opening, the curve parameter settings run alone beside an open
// modeless dialog, and Cancel writing no switch.
#include "routetest.h"

#include "rampmarks/labels/linetypedlg.h"
#include "rampmarks/labels/pccparamdlg.h"

#include "roadcore/curves/curvecollect.h"

#include "commonkit/inisetting.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;
using LineDlg = rampmarks::CLineTypeDesignSetDlg;
using PccDlg = rampmarks::CDimPCCParamDlg;

class LineTypeTest : public routetest::RouteTest {
protected:
    // The "?" default stands for a missing key, so a switch that was not written can't pass for
    // "0" or "1".
    static std::wstring Switch(const wchar_t* key) {
        INISetting ini(L"T:\\Prj\\kvvrcfg.ini");
        return ini.GetSetting(key, L"?", L"线型设计设置").GetString();
    }
};

TEST_F(LineTypeTest, ASwitchTurnedOffIsWrittenAndItsButtonDisabledNextTime) {
    // With the file gone beforehand, its existence after the run shows that opening and closing
    // the dialog created it.
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\kvvrcfg.ini"));
    Script(step::Lines({step::Uncheck(LineDlg::IDC_DRAW_IPS), L"ok"}));
    rampmarks::LineTypeDesignSetFn();
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\Prj\\kvvrcfg.ini"))) << "copied at the first read";
    EXPECT_EQ(Switch(L"绘平曲线交点"), L"0");
    EXPECT_EQ(Switch(L"平曲线参数标注"), L"1");

    suitetest::OnOpenDriver<LineDlg> driver;
    // Both flags start opposite to the expected values, so the checks below fail if onOpen doesn't
    // run.
    bool ipSet = true, curveSet = false;
    driver.onOpen = [&](LineDlg& d) {
        ipSet = d.GetDlgItem(LineDlg::IDC_IP_SET)->IsWindowEnabled() != FALSE;
        curveSet = d.GetDlgItem(LineDlg::IDC_CURVE_SET)->IsWindowEnabled() != FALSE;
    };
    // The driver is a local object: it has to stay alive while installed and is taken out again
    // before the test ends.
    ui::SetDriver(&driver);
    // This run turns off a different switch, one still "1" in the file; a Cancel that wrote it
    // would show "0" below.
    Script(step::Lines({step::Uncheck(LineDlg::IDC_CURVE_LABELS), L"cancel"}));
    rampmarks::LineTypeDesignSetFn();
    ui::SetDriver(nullptr);
    EXPECT_FALSE(ipSet);
    EXPECT_TRUE(curveSet);
    EXPECT_EQ(Switch(L"平曲线参数标注"), L"1") << "Cancel writes no switch";
}

TEST_F(LineTypeTest, TheCurveParameterSettingsRunAloneWithTheirModesDisabled) {
    ASSERT_EQ(acedArxLoad(L"rampmarks"), RTNORM) << acrxDynamicLinker->lastError();
    Eval(L"(icdim_pccparam)");
    PccDlg* modeless = rampmarks::ModelessPccParamDlg();
    ASSERT_NE(modeless, nullptr);
    suitetest::OnOpenDriver<PccDlg> driver;
    bool modes = true;
    driver.onOpen = [&](PccDlg& d) {
        modes = d.GetDlgItem(PccDlg::IDC_AUTO)->IsWindowEnabled() != FALSE;
    };
    ui::SetDriver(&driver);
    const size_t before = All();
    // The click opens the curve parameter settings inside the line-type dialog. The first "ok"
    // closes that inner dialog and the second the outer one, so the order and number of steps
    // matter.
    Script(step::Lines({step::Click(LineDlg::IDC_CURVE_SET), step::Check(PccDlg::IDC_DOUBLE_FRAME), L"ok", L"ok"}));
    rampmarks::LineTypeDesignSetFn();
    ui::SetDriver(nullptr);
    EXPECT_FALSE(modes);
    EXPECT_EQ(All(), before) << "nothing drawn";
    // Every number starts at -1, a value the test doesn't store, so frame 1 must come from the
    // settings read back.
    int direction = -1, position = -1, mode = -1, frame = -1, group = -1, table = -1;
    CString three, five, byDefault, textStyle;
    double height = 0;
    HhQx::GetPqxParamDim(direction, position, mode, frame, group, table, three, five, byDefault, textStyle, height);
    EXPECT_EQ(frame, 1) << "stored";
    EXPECT_EQ(rampmarks::ModelessPccParamDlg(), modeless) << "the open modeless dialog stays";
    acedArxUnload(L"rampmarks");
}

} // namespace

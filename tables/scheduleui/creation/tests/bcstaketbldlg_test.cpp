// The broken-chain stake table through its dialog: the main road's file
// offered, the checks of "绘制", a picked centre line of another road, the
// frame list that follows the draw-frame flag alone, the stored frame size
// and the table drawn for the road.
#include "scheduleuitest.h"

#include "scheduleui/creation/bcstaketbldlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;


constexpr const wchar_t* kChains = L"VORL80\r\n120 100\r\n300 330\r\n";

class BCStakeTblDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"二路"});
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }

    DialogDriver<CBCStakeTblDlg> m_driver;
};

TEST_F(BCStakeTblDlgTest, OpeningOffersTheMainRoadsFileOnlyWhenItExists) {
    DrawRoad(L"K1", L"主路");
    const struct {
        const char* what;
        bool file;
        const wchar_t* path;
    } cases[] = {{"no file", false, L""}, {"the road's file", true, L"T:\\Prj\\K1.dl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
        bool seen = false;
        m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
            if (seen) return;
            seen = true;
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K1");
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), c.path);
            EXPECT_TRUE(dialog.m_bRoadFound);
        };
        Script(L"cancel\n");
        Eval(L"(command \"BCStakeTbl\")");
        EXPECT_TRUE(seen);
    }
}

TEST_F(BCStakeTblDlgTest, DrawRefusesAMissingFileOrRoadWithATipAndStaysOpen) {
    suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
    const struct {
        const char* what;
        bool road;
        std::wstring file;
        const wchar_t* tip;
    } cases[] = {
        {"no file", true, L"", L"请选择断链文件"},
        {"a file that is not there", true, L"T:\\Prj\\none.dl", L"断链文件 T:\\Prj\\none.dl 不存在"},
        {"a road not drawn", false, L"T:\\Prj\\K1.dl", L"没有选择道路或桩号代号对应的道路不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.road) DrawRoad(L"K1", L"主路");
        int steps = 0;
        std::wstring tip;
        m_driver.onStep = [&](CBCStakeTblDlg&) {
            if (++steps == 3) tip = ShownTip(); // after the file and the refused "绘制"
        };
        Script(step::Lines({step::Set(CBCStakeTblDlg::IDC_FILE, c.file), L"ok", L"cancel"}) + L"\n");
        Eval(L"(command \"BCStakeTbl\")");
        EXPECT_EQ(steps, 3);
        EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        EXPECT_TRUE(Pages().empty());
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
    }
}

TEST_F(BCStakeTblDlgTest, APickedLineOfAnotherRoadReplacesCodePathAndNameAndAPlainLineNothing) {
    DrawRoad(L"K1", L"主路");
    const AcDbObjectId second = DrawRoad(L"K2", L"二路", 200.0);
    const AcDbObjectId plain = DrawPlainLine(400.0);
    suitetest::WriteText(L"T:\\Prj\\K2.dl", kChains);
    int steps = 0;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        ++steps;
        if (steps == 2) { // after the pick of the plain line, which the filter passes over, then Esc
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K1");
            EXPECT_EQ(dialog.m_strRoadName, L"主路");
        }
        if (steps == 3) {
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K2");
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), L"T:\\Prj\\K2.dl");
            EXPECT_EQ(dialog.m_strRoadName, L"二路");
            EXPECT_TRUE(dialog.m_bRoadFound);
        }
    };
    Script(step::Lines({step::Click(CBCStakeTblDlg::IDC_PICK)}) + L"\n" +
           Pick(plain, AcGePoint3d(kX + 50, kY + 400, 0)) + L"\n\x1b\n" +
           step::Click(CBCStakeTblDlg::IDC_PICK) + L"\n" + Pick(second, AcGePoint3d(kX + 50, kY + 200, 0)) +
           L"\ncancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_EQ(steps, 3);
}

TEST_F(BCStakeTblDlgTest, TheFrameListFollowsTheFlagAloneAndTheFrameSizeComesBack) {
    DrawRoad(L"K1", L"主路");
    suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
    int steps = 0;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        if (++steps != 3) return; // after the frame was ticked and Word chosen
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_DRAW_BORDER)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_STYLE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(step::Lines({step::Check(CBCStakeTblDlg::IDC_DRAW_BORDER), step::Check(CBCStakeTblDlg::IDC_WORD),
                        step::Check(CBCStakeTblDlg::IDC_MODEL), step::Choose(CBCStakeTblDlg::IDC_FRAME, 2),
                        step::Uncheck(CBCStakeTblDlg::IDC_DRAW_BORDER), L"ok"}) +
           L"\n" + std::to_wstring(kX) + L"," + std::to_wstring(kY) + L"\n");
    Eval(L"(command \"BCStakeTbl\")");
    const auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kBCStakeTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.file, L".\\K1.dl");
        EXPECT_EQ(page.id, pages.front().id);
    }
    bool reopened = false;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        reopened = true;
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 2);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CBCStakeTblDlg::IDC_DRAW_BORDER), BST_UNCHECKED);
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(L"cancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_TRUE(reopened);
}

TEST_F(BCStakeTblDlgTest, AStakeCodeThatCannotNameAFileIsNoRoad) {
    MakeRoads({L"..", L"坏路"});
    suitetest::WriteText(L"T:\\Prj\\...dl", kChains);
    bool seen = false;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), L"");
        EXPECT_FALSE(dialog.m_bRoadFound);
    };
    Script(L"cancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace scheduleuitest

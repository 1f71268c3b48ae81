// The slope area table dialog: the range offered from the earthwork file
// (its smallest and largest record, whatever their order), the road that
// follows a browsed file, the refusals of a missing file and of a file
// without records, the settings that come back (also after a refused
// "绘制"), the frame list following its check alone, and the table drawn
// with the chosen area under one undo step.
#include "scheduleuitest.h"

#include "scheduleui/creation/sideslopeareadlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CSideSlopeAreaTableDlg;

class SideSlopeAreaDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"支路"});
        WriteSlopeRecords(L"T:\\Prj\\K1.ewk", {100.0, 0.0, 300.0, 200.0});
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // Message boxes with the text since the transcript's line `from`.
    static int Boxes(std::size_t from, const std::wstring& text) {
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos) ++boxes;
        return boxes;
    }
    DialogDriver<CSideSlopeAreaTableDlg> m_driver;
};

TEST_F(SideSlopeAreaDlgTest, TheRangeIsTheSmallestAndLargestRecordAndTheRoadFollowsABrowsedFile) {
    WriteSlopeRecords(L"T:\\Prj\\K2.ewk", {40.0, 20.0});
    std::vector<std::wstring> seen;
    m_driver.onStep = [&](CSideSlopeAreaTableDlg& dialog) {
        seen.push_back(std::wstring(dialog.m_strStakeCode.GetString()) + L" " +
                       ControlText(dialog, CSideSlopeAreaTableDlg::IDC_START).GetString() + L" " +
                       ControlText(dialog, CSideSlopeAreaTableDlg::IDC_END).GetString());
    };
    Script(step::Lines({step::Click(CSideSlopeAreaTableDlg::IDC_BROWSE), L"file T:\\Prj\\K2.ewk", L"cancel"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    CBrokenChain chain;
    const auto text = [&](double stake) { return std::wstring(scheduleui::ChainStakeText(chain, stake).GetString()); };
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), L"K1 " + text(0) + L" " + text(300));
    EXPECT_EQ(seen.back(), L"K2 " + text(20) + L" " + text(40));
    EXPECT_TRUE(Pages().empty());
}

TEST_F(SideSlopeAreaDlgTest, AMissingFileOrOneWithoutRecordsIsRefusedAndTheDialogStaysOpen) {
    m_checkMessageBoxes = false;
    // A file that reads without a record.
    WriteSlopeRecords(L"T:\\Prj\\empty.ewk", {});
    const struct {
        const char* what;
        const wchar_t* path;
        std::wstring message;
    } cases[] = {
        {"not there", L"T:\\Prj\\none.ewk", L"土方结果文件不存在。"},
        {"no records", L"T:\\Prj\\empty.ewk", L"文件 T:\\Prj\\empty.ewk 缺失数据,不能进行土方计算，请检查"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        int steps = 0;
        m_driver.onStep = [&](CSideSlopeAreaTableDlg&) { ++steps; };
        Script(step::Lines({step::Set(CSideSlopeAreaTableDlg::IDC_FILE, c.path), L"ok", L"ok", L"cancel"}) + L"\n");
        Eval(L"(command \"SlopeAreaTbl\")");
        EXPECT_EQ(Boxes(from, c.message), 1);
        EXPECT_EQ(steps, 3) << "the dialog took the cancel after the message";
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SideSlopeAreaDlgTest, TheSettingsComeBackAlsoAfterARefusedDrawAndTheFrameListFollowsItsCheckAlone) {
    m_checkMessageBoxes = false;
    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_PROJECTED), step::Choose(CSideSlopeAreaTableDlg::IDC_FRAME, 1),
                        step::Check(CSideSlopeAreaTableDlg::IDC_WORD),
                        step::Set(CSideSlopeAreaTableDlg::IDC_FILE, L"T:\\Prj\\none.ewk"), L"ok", L"ok", L"cancel"}) +
           L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    bool seen = false;
    m_driver.onStep = [&](CSideSlopeAreaTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.IsDlgButtonChecked(CSideSlopeAreaTableDlg::IDC_PROJECTED), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CSideSlopeAreaTableDlg::IDC_WORD), BST_CHECKED);
        EXPECT_EQ(dialog.m_cbFrame.GetItemData(dialog.m_cbFrame.GetCurSel()), 1u);
        // Word: the check and the style button off, the list by the check
        // (on by default).
        EXPECT_FALSE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_STYLE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(L"cancel\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    EXPECT_TRUE(seen);
}

TEST_F(SideSlopeAreaDlgTest, ARangeOutsideTheRecordsIsRefusedAtItsEdit) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip;
    } cases[] = {
        {"end above the last record", L"0", L"400", L"结束桩号400大于最大桩号"},
        {"end not above the start", L"200", L"200", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring tip;
        int steps = 0;
        m_driver.onStep = [&](CSideSlopeAreaTableDlg&) {
            if (++steps == 4) tip = ShownTip();
        };
        Script(step::Lines({step::Set(CSideSlopeAreaTableDlg::IDC_START, c.start),
                            step::Set(CSideSlopeAreaTableDlg::IDC_END, c.end), L"ok", L"cancel"}) +
               L"\n");
        Eval(L"(command \"SlopeAreaTbl\")");
        EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SideSlopeAreaDlgTest, DrawMakesBothSidesOfTheFilesRoadUnderOneUndo) {
    SetEcho(1);
    Script(step::Lines({step::Uncheck(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER), L"ok", L"500000,3000000"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_FALSE(pages.empty());
    std::set<std::wstring> ids;
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kSlopeAreaTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.file, L".\\K1.ewk");
        ids.insert(page.id);
    }
    EXPECT_EQ(ids.size(), 2u) << "one identifier a side";
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
}

} // namespace
} // namespace scheduleuitest

/*
 * Runs the settings dialog and the fixed offset dialog without a user: each test queues its
 * clicks, entries and message box answers in the one shared Interaction object, runs the dialog,
 * then checks the results and the transcript. That object outlives a single dialog, so it is reset
 * before each scripted run. The base fixture provides the sandbox and the script helpers, and the
 * derived one adds an editor holding two stakes.
 */
#include "levelsheet/frame/elevdlg.h"
#include "levelsheet/frame/setdlg.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using levelsheet::GroundEditor;

class FrameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
    }
    void Script(std::initializer_list<std::wstring> steps) {
        for (const std::wstring& s : steps)
            platform::Interaction::Instance().Push(s);
    }
    // Matches any part of a transcript line, so a test can name just the telling words of a
    // message.
    bool Shown(const std::wstring& text) const {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    }
    suitetest::Sandbox sandbox;
};

TEST_F(FrameDialogTest, SettingsChangeTheColoursAndTheStyleOnlyWithOk) {
    struct Case {
        const char* name;
        std::initializer_list<std::wstring> steps;
        CellColorSetting colours;
        int chartType;
    } cases[] = {
        {"defaults and dots", {step::Click(CSetDlg::IDC_DEFAULTS), step::Check(CSetDlg::IDC_DOTS), L"ok"},
         CSetDlg::Defaults(), 3},
        {"a picked colour, cancelled", {step::Click(CSetDlg::IDC_STAKE), L"color 1,2,3", L"cancel"}, {}, 1},
        {"a picked colour kept", {step::Click(CSetDlg::IDC_SELECTED), L"color 1,2,3", L"ok"}, {}, 1},
    };
    // The picked colour is expected in entry 5, the one IDC_SELECTED edits; the other five entries
    // stay black.
    cases[2].colours.colors[5] = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        // The dialog is handed these two locals and they are compared after it closes, so the
        // cancelled case shows that a picked colour does not reach them.
        CellColorSetting colours; // all black
        int chartType = 1;
        Script(c.steps);
        CSetDlg dialog(colours, chartType);
        dialog.DoModal();
        EXPECT_EQ(colours.colors, c.colours.colors);
        EXPECT_EQ(chartType, c.chartType);
        // Nothing left in the queue means the dialog took every step; a message box that failed to
        // appear would leave its answer behind.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

class FixedOffsetTest : public FrameDialogTest {
protected:
    // The first section has ground points on both sides of its centre, the second has just a
    // stake. The chain entry is added after the first line is parsed, and that parse is given no
    // chain.
    void SetUp() override {
        FrameDialogTest::SetUp();
        Bghn::OneHDMData section;
        section.InitBghnOneLine(L"501200 105.3 -5 104.8 -10 104.1 5 105", nullptr);
        editor.data.Add(section);
        // A stake of a stake list: no centre elevation, no ground point.
        Bghn::OneHDMData bare;
        bare.Init(501260);
        editor.data.Add(bare);
        editor.chain.AddOneBC(501210, 501250);
    }
    GroundEditor editor;
};

TEST_F(FixedOffsetTest, LinesInTheChainsNotationAndStakesWithoutElevationSkipped) {
    // Starts at -1 so that the expected 1 must have been written by the call.
    int skipped = -1;
    const CStringArray lines = levelsheet::FixedOffsetLines(editor, -3.5, skipped);
    // The bare stake has no elevation anywhere: skipped.
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(skipped, 1);
    // The height lies on the line from the centre (0, 105.3) to (-5, 104.8): 3.5 / 5 = 0.7 of the
    // way down a drop of 0.5, so 105.3 - 0.35 = 104.95.
    EXPECT_EQ(std::wstring(lines[0].GetString()), L"( a501200 104.950 )"); // 3.5 m toward (-5, 104.8)
    GroundEditor empty;
    EXPECT_EQ(levelsheet::FixedOffsetLines(empty, 2, skipped).GetSize(), 0);
}

TEST_F(FixedOffsetTest, TheDialogsChecksAndTheFileWritten) {
    struct Case {
        const char* name;
        // In the two refused cases the first ok presses the dialog's button, the second closes the
        // message, and cancel leaves the dialog, which stays open after a refusal.
        std::initializer_list<std::wstring> steps;
        const wchar_t* message;
        bool written;
    } cases[] = {
        {"no target", {L"ok", L"ok", L"cancel"}, L"请确定文件保存的路径!", false},
        {"a comma", {step::Set(CTUElveDlg::IDC_OFFSET, L"-3,5"), step::Click(CTUElveDlg::IDC_BROWSE),
                     L"file T:\\P\\out.bgz", L"ok", L"ok", L"cancel"},
         L"要增加的桩号必须是合法的实数!", false},
        {"written", {step::Set(CTUElveDlg::IDC_OFFSET, L"-3.5"), step::Click(CTUElveDlg::IDC_BROWSE),
                     L"file T:\\P\\out.bgz", L"ok", L"ok", L"ok"},
         L"已提取并保存完毕!\n 文件路径为T:\\P\\out.bgz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        // Removed before each case, so that the existence check below speaks for this run alone.
        std::filesystem::remove(suitetest::Native(L"T:\\P\\out.bgz"));
        Script(c.steps);
        EXPECT_EQ(levelsheet::RunFixedOffset(editor, nullptr), c.written);
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(suitetest::NativeExists(L"T:\\P\\out.bgz"), c.written);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
    // The transcript is still that of the last case, the one that wrote the file; the bare stake
    // is the one counted.
    EXPECT_TRUE(Shown(L"有1个桩号在该距离处没有地面高程"));
    // A read-only target is reported, without the completion message (the
    // dialog asks before it takes the file that is there: yes).
    SetFileAttributes(L"T:\\P\\out.bgz", FILE_ATTRIBUTE_READONLY);
    // Without this reset the completion message of the written case would still be found by the
    // EXPECT_FALSE below.
    platform::Interaction::Instance().Reset();
    Script({step::Click(CTUElveDlg::IDC_BROWSE), L"file T:\\P\\out.bgz", L"yes", L"ok", L"ok"});
    EXPECT_FALSE(levelsheet::RunFixedOffset(editor, nullptr));
    EXPECT_TRUE(Shown(L"提取的标高没有保存"));
    EXPECT_FALSE(Shown(L"已提取并保存完毕"));
    // Windows refuses to delete a read-only file, so the mark is taken off again before the test
    // ends.
    SetFileAttributes(L"T:\\P\\out.bgz", FILE_ATTRIBUTE_NORMAL);
}

} // namespace

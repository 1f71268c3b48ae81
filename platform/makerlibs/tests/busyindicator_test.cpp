// The wait window: opened by the first message, one line that follows the
// messages, and a cancel flag that only a window with a cancel button sets.
#include "makerlibs/busyindicator.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/driver.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A visible popup window that serves as the host of the wait window and is destroyed with the
// object.
class Watched : public CWnd {
public:
    Watched() { CreateEx(0, L"WaitHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0); }
    ~Watched() override { DestroyWindow(); }
};

// Reads the text from the control itself, so the tests see what the window shows and not just what
// the object remembers.
std::wstring LineText(const Tarvel::CWaitDlg& wait) {
    wchar_t text[256] = {};
    ::GetWindowText(::GetDlgItem(wait.m_hWnd, Tarvel::CWaitDlg::IDC_WAIT_MESSAGE), text, 256);
    return text;
}

// Counts whole-line matches in the transcript, so a message recorded twice would show up as 2.
size_t Recorded(const std::wstring& line) {
    const auto transcript = platform::Interaction::Instance().Transcript();
    return static_cast<size_t>(std::count(transcript.begin(), transcript.end(), line));
}

TEST(WaitWindow, OpensOnceAndShowsTheLastMessage) {
    Watched host;
    Tarvel::CWaitDlg wait(&host);
    EXPECT_FALSE(wait.IsOpen());
    ASSERT_TRUE(wait.Show(L"正在生成\n第一步"));
    // The handle is kept to prove two things: the second message reuses the window, and Close
    // really destroys it rather than hiding it.
    const HWND first = wait.m_hWnd;
    EXPECT_TRUE(wait.IsOpen());
    EXPECT_TRUE(::IsWindowVisible(first));
    ASSERT_TRUE(wait.Show(L"第二步"));
    EXPECT_EQ(wait.m_hWnd, first) << "one window for all messages";
    EXPECT_EQ(LineText(wait), L"第二步");
    EXPECT_EQ(std::wstring(wait.GetMessage()), L"第二步");
    EXPECT_EQ(Recorded(L"[wait] 第二步"), 1u);
    EXPECT_EQ(::GetDlgItem(wait.m_hWnd, IDCANCEL), nullptr) << "no cancel button unless asked for";

    wait.Close();
    EXPECT_FALSE(wait.IsOpen());
    EXPECT_FALSE(::IsWindow(first));
    ASSERT_TRUE(wait.Show(L"再次")) << "a closed window opens again";
    EXPECT_TRUE(wait.IsOpen());
}

// Each row applies one step to an open window. Control 2 is IDCANCEL, so without the button "click
// 2" finds nothing to press and is not taken, while "cancel" is taken but leaves the flag clear.
TEST(WaitWindow, OnlyACancelButtonSetsTheCancelFlag) {
    struct Row {
        bool button;
        const wchar_t* step;
        bool taken;
        bool cancelled;
    } rows[] = {
        {true, L"click 2", true, true},
        {true, L"cancel", true, true}, // Esc asks the same
        {false, L"click 2", false, false},
        {false, L"cancel", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::wstring(row.step) + (row.button ? L" with button" : L" without"));
        Tarvel::CWaitDlg wait(nullptr, row.button);
        ASSERT_TRUE(wait.Show(L"正在计算"));
        EXPECT_EQ(ui::ApplyStep(wait, row.step), row.taken);
        EXPECT_EQ(wait.IsCancelled(), row.cancelled);
        EXPECT_TRUE(wait.IsOpen()) << "the task decides when the window goes";
        // Reset clears the flag while the window stays open, so one window can serve a further
        // task.
        wait.Reset();
        EXPECT_FALSE(wait.IsCancelled());
    }
    ui::ClearScriptErrors();
}

// Four messages are sent per row. "第 3 步" matches the third, and the flag must still be set at the
// fourth; "第 9 步" matches none of them, so the flag stays clear and the step stays pending.
TEST(ShowWaitDlg, AScriptedCancelIsTakenAtItsMessageOnlyByAWindowWithAButton) {
    struct Row {
        const wchar_t* step;
        bool button;
        int cancelledFrom; // the first message after which the flag is set; 0 never
    } rows[] = {
        {L"wait cancel", true, 1},
        {L"wait cancel at 第 3 步", true, 3},
        {L"wait cancel at 第 9 步", true, 0},
        {L"wait cancel", false, 0},
    };
    auto& script = platform::Interaction::Instance();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::wstring(row.step) + (row.button ? L" with button" : L" without"));
        // Rows that expect no cancel leave their step in the queue, so it is emptied before the
        // next row.
        script.Reset();
        script.Push(row.step);
        Watched host;
        CShowWaitDlg wait;
        // The host and the button are set before the first SetMsg, because that call opens the
        // window.
        wait.SetWatchWnd(&host);
        wait.SetEnableCancel(row.button);
        EXPECT_FALSE(wait.IsOpen()) << "nothing shows before the first message";
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(wait.SetMsg((L"第 " + std::to_wstring(i) + L" 步").c_str()));
            EXPECT_TRUE(wait.IsOpen());
            EXPECT_EQ(wait.GetIsCanceled(), row.cancelledFrom != 0 && i >= row.cancelledFrom) << i;
        }
        EXPECT_EQ(script.Pending(), row.cancelledFrom != 0 ? 0u : 1u) << "the step stays for others";
        wait.Close();
        EXPECT_FALSE(wait.IsOpen());
        EXPECT_EQ(wait.GetIsCanceled(), row.cancelledFrom != 0) << "the flag outlives the window";
    }
    // The last row leaves its step pending; this keeps it from reaching later tests.
    script.Reset();
}

TEST(ShowWaitDlg, TheCancelButtonOfTheWindowSetsTheFlag) {
    CShowWaitDlg wait;
    wait.SetEnableCancel(true);
    ASSERT_TRUE(wait.SetMsg(L"正在识别"));
    EXPECT_FALSE(wait.GetIsCanceled());
    // The window is looked up by its title, and the message a cancel button would send goes
    // straight to it. SendMessageW returns after the message is handled, so the flag can be
    // checked at once.
    const HWND window = ::FindWindowW(nullptr, L"请稍候");
    ASSERT_NE(window, nullptr);
    ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wait.GetIsCanceled());
}

} // namespace

/*
 * Drives the progress dialog through the static interface of CProgressBar and checks it from
 * outside, by reading control texts and the bar position from the live window. Escape and button
 * clicks are posted as messages, so they take effect only once a later CProgressBar call lets the
 * dialog handle its queue. The window and its cancel flag are shared static state, which is why
 * the fixture releases the dialog after each test.
 */
#include "store_test.h"

#include "roadstore/progressbar.h"

#include "base/winconst.h"
#include "ui/controls.h"
#include "win/window.h"

#include <gtest/gtest.h>

namespace {

std::wstring Text(int id) {
    wchar_t buf[256] = {};
    ::GetWindowText(::GetDlgItem(CProgressBar::Window(), id), buf, 256);
    return buf;
}

// Gives -1 when the control is not wrapped as a CProgressCtrl, so a failed lookup cannot pass for
// a real position such as 0.
int BarPos() {
    auto* bar = dynamic_cast<CProgressCtrl*>(
        CWnd::FromHandle(::GetDlgItem(CProgressBar::Window(), IDC_PROGRESS_BAR)));
    return bar ? bar->GetPos() : -1;
}

class ProgressBarTest : public storetest::StoreTest {
protected:
    void TearDown() override {
        // Runs even when an ASSERT ended the test early. After a test's own Release it changes
        // nothing, because a second Release does nothing.
        CProgressBar::Release();
        storetest::StoreTest::TearDown();
    }
    void PressEscape() { ::PostMessage(CProgressBar::Window(), WM_KEYDOWN, VK_ESCAPE, 0); }
    void ClickExit() {
        ::PostMessage(CProgressBar::Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
};

TEST_F(ProgressBarTest, PositionAndInformationShowAtOnce) {
    CProgressBar::Init(nullptr, false);
    ASSERT_NE(CProgressBar::Window(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(CProgressBar::Window()));
    EXPECT_EQ(Text(IDC_PROGRESS_INFO), L"正在计算，请稍候……");
    // The test handles no messages itself between the call and the checks, so SetPos must have
    // updated both the bar and the percent text by the time it returns.
    CProgressBar::SetPos(50);
    EXPECT_EQ(Text(IDC_PROGRESS_PERCENT), L"50%");
    EXPECT_EQ(BarPos(), 50);
    CProgressBar::SetInfomation(L"正在写入第1行,共2行");
    EXPECT_EQ(Text(IDC_PROGRESS_INFO), L"正在写入第1行,共2行");
}

TEST_F(ProgressBarTest, EscapeAndTheExitButtonCancelOnlyWhileTheButtonIsShown) {
    struct Case {
        const char* name;
        bool button;
        bool escape; // else the button
        bool cancelled;
    } cases[] = {
        {"escape, button hidden", false, true, false},
        {"click, button hidden", false, false, false},
        {"escape, button shown", true, true, true},
        {"click, button shown", true, false, true},
    };
    for (const Case& c : cases) {
        CProgressBar::Init(nullptr, c.button);
        c.escape ? PressEscape() : ClickExit();
        CProgressBar::SetPos(10); // the input reaches the dialog here
        EXPECT_EQ(CProgressBar::IsCanceled(), c.cancelled) << c.name;
        EXPECT_NE(CProgressBar::Window(), nullptr) << c.name; // the dialog stays open
        // Without this the next Init would keep the same dialog together with its cancel flag, and
        // a cancelled case would spoil the one after it.
        CProgressBar::Release();
    }
}

TEST_F(ProgressBarTest, InitAgainKeepsTheDialogAndReleaseTwiceDoesNothing) {
    CProgressBar::Init(nullptr, true);
    HWND first = CProgressBar::Window();
    CProgressBar::SetCanceled(true);
    CProgressBar::Init(nullptr, false); // only the button changes
    EXPECT_EQ(CProgressBar::Window(), first);
    EXPECT_TRUE(CProgressBar::IsCanceled());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(first, IDCANCEL)));

    CProgressBar::Release();
    EXPECT_EQ(CProgressBar::Window(), nullptr);
    EXPECT_FALSE(::IsWindow(first));
    CProgressBar::Release();
    CProgressBar::SetPos(30); // nothing shown, nothing done
    CProgressBar::SetInfomation(L"x");
    EXPECT_FALSE(CProgressBar::IsCanceled());
    CProgressBar::Init(nullptr, false); // a new dialog starts uncancelled
    EXPECT_FALSE(CProgressBar::IsCanceled());
}

} // namespace

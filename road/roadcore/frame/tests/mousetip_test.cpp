// The follow-the-mouse tip: one window, following the mouse over its owner,
// hidden over other windows and on request, gone 20 s after it was last
// shown on the timer clock.
#include "roadcore/frame/mousetip.h"

#include "ui/wnd.h"
#include "win/debugout.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int TipWindows() {
    int count = 0;
    for (HWND h : platform::AllWindows())
        count += platform::WindowClassName(h) == CFollowMouseTipWnd::kClassName;
    return count;
}

class MouseTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::SetCursorPos(1500, 1000); // away from both windows: the tip starts there
        ASSERT_TRUE(
            m_view.CreateEx(0, L"DwgView", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
        ASSERT_TRUE(m_palette.CreateEx(0, L"Palette", L"", WS_POPUP | WS_VISIBLE, CRect(800, 0, 1000, 600),
                                       nullptr, 0));
    }
    void TearDown() override {
        DestroyFollowMouseTip();
        m_view.DestroyWindow();
        m_palette.DestroyWindow();
    }
    static CRect TipRect() {
        CRect r;
        g_pFollowMouseTip->GetWindowRect(&r);
        return r;
    }
    CWnd m_view, m_palette;
};

TEST_F(MouseTipTest, ShownTwiceIsOneWindowThatGoesTwentySecondsAfterTheLastShow) {
    ShowFollowMouseTip(L"K0+100", 10, nullptr);
    CFollowMouseTipWnd* first = g_pFollowMouseTip;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->DisplayMilliseconds(), 20000); // the seconds given are not used
    platform::AdvanceClock(15000);
    ShowFollowMouseTip(L"K0+200", 10, nullptr);
    EXPECT_EQ(g_pFollowMouseTip, first);
    EXPECT_EQ(TipWindows(), 1);
    EXPECT_EQ(first->Text(), CString(L"K0+200"));
    platform::AdvanceClock(19000);
    ASSERT_EQ(g_pFollowMouseTip, first); // 34 s after the first show, 19 after the second
    platform::AdvanceClock(2000);
    EXPECT_EQ(g_pFollowMouseTip, nullptr);
    EXPECT_EQ(TipWindows(), 0);
}

TEST_F(MouseTipTest, TheTipFollowsOverTheOwnerHidesElsewhereAndStaysHiddenOnRequest) {
    SetFollowMouseTipOwner(&m_view);
    ShowFollowMouseTip(L"K0+100", 10, nullptr);
    ASSERT_NE(g_pFollowMouseTip, nullptr);
    ui::MoveMouse(POINT{400, 300});
    ASSERT_TRUE(g_pFollowMouseTip->IsWindowVisible());
    EXPECT_EQ(TipRect().left, 415);
    EXPECT_EQ(TipRect().bottom, 290);
    ui::MoveMouse(POINT{900, 300}); // onto the palette
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible());
    ui::MoveMouse(POINT{200, 400}); // back over the drawing
    ASSERT_TRUE(g_pFollowMouseTip->IsWindowVisible());
    EXPECT_EQ(TipRect().left, 215);
    EXPECT_EQ(TipRect().bottom, 390);

    HideFollowMouseTip();
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible());
    ui::MoveMouse(POINT{300, 400});
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible());
    ShowFollowMouseTip(L"K0+120", 10, nullptr);
    ui::MoveMouse(POINT{310, 400});
    EXPECT_TRUE(g_pFollowMouseTip->IsWindowVisible());
    EXPECT_EQ(TipRect().left, 325);

    DestroyFollowMouseTip();
    EXPECT_EQ(g_hFollowMouseTipOwner, nullptr);
    EXPECT_EQ(g_pTipMouseHook, nullptr); // no watch is left to call a deleted tip
    ui::MoveMouse(POINT{320, 400});
}

TEST_F(MouseTipTest, HiddenOnRequestWhileOverAnotherWindowStaysHiddenBackOverTheOwner) {
    SetFollowMouseTipOwner(&m_view);
    ShowFollowMouseTip(L"K0+100", 10, nullptr);
    ASSERT_NE(g_pFollowMouseTip, nullptr);
    ui::MoveMouse(POINT{400, 300});
    ui::MoveMouse(POINT{900, 300}); // onto the palette: hidden there
    ASSERT_FALSE(g_pFollowMouseTip->IsWindowVisible());
    HideFollowMouseTip(); // the pick ends while the mouse is away
    ui::MoveMouse(POINT{200, 400});
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible()); // no stale stake comes back
    ShowFollowMouseTip(L"K0+120", 10, nullptr);
    ui::MoveMouse(POINT{210, 400});
    EXPECT_TRUE(g_pFollowMouseTip->IsWindowVisible());
}

TEST_F(MouseTipTest, TheHeightCountsTheLinesThePaddingAndHalfALineBetween) {
    const struct { int lineHeight, lines, height; } rows[] = {{16, 3, 74}, {16, 1, 26}, {12, 2, 40}};
    for (const auto& r : rows)
        EXPECT_EQ(CFollowMouseTipWnd::TipHeight(r.lineHeight, r.lines), r.height)
            << r.lineHeight << " " << r.lines;

    ShowFollowMouseTip(L"K0+100\nb12.5\n左", 10, nullptr);
    ASSERT_NE(g_pFollowMouseTip, nullptr);
    const CSize size = g_pFollowMouseTip->MeasureText();
    const int line = g_pFollowMouseTip->LineHeight();
    EXPECT_GT(line, 0);
    EXPECT_EQ(size.cy, CFollowMouseTipWnd::TipHeight(line, 3));
    EXPECT_EQ(TipRect().Height(), size.cy); // sized to its text
    EXPECT_EQ(TipRect().Width(), size.cx);
}

TEST(TraceToDebuggerTest, LongOutputIsCutTo511Characters) {
    platform::ClearDebugOutputLog();
    TraceToDebugger(L"segment %d of %s", 3, L"K");
    const std::wstring longText(700, L'x');
    TraceToDebugger(L"%s", longText.c_str());
    const auto log = platform::DebugOutputLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], L"segment 3 of K");
    EXPECT_EQ(log[1], std::wstring(511, L'x'));
}

} // namespace

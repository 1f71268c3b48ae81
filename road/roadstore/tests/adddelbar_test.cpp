// The add/delete button bar: layout, hot and pressed buttons, notifications, drawing.
#include "roadstore/adddelbar.h"

#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/input.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    std::vector<std::wstring> log;
    LRESULT OnInfo(WPARAM w, LPARAM) {
        log.push_back(L"info " + std::wstring(reinterpret_cast<tdfButtonInfo*>(w)->text.GetString()));
        return 0;
    }
    LRESULT OnType(WPARAM w, LPARAM) {
        log.push_back(L"type " + std::to_wstring(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(kAddDelButtonInfo, &Host::OnInfo)
ON_MESSAGE(kAddDelButtonType, &Host::OnType)
END_MESSAGE_MAP()

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

TEST(AddDelBarLayoutTest, ButtonsSitAtTheRight) {
    struct Case {
        const wchar_t* name;
        bool hideMoves;
        std::vector<LONG> lefts; // add, delete, up, down; -1 hidden
    } cases[] = {
        {L"all four", false, {118, 138, 158, 178}},
        {L"up and down hidden", true, {158, 178, -1, -1}},
    };
    for (const Case& c : cases) {
        Host host;
        CAddDelMuMdWndEx bar;
        if (c.hideMoves) {
            bar.SetButtonStyle(BT_MOVEUP, kBtnEnabled | kBtnToolTip);
            bar.SetButtonStyle(BT_MOVEDOWN, kBtnEnabled | kBtnToolTip);
        }
        ASSERT_TRUE(bar.Create(nullptr, L"桩号", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 34}, &host, 100));
        bar.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 24));
        for (int t = 0; t < 4; ++t) {
            const tdfButtonInfo* b = bar.GetButton(static_cast<ButtonType>(t));
            if (c.lefts[static_cast<std::size_t>(t)] < 0) continue;
            LONG left = c.lefts[static_cast<std::size_t>(t)];
            EXPECT_EQ(CRect(b->rect), CRect(left, 2, left + 20, 22)) << c.name << t;
        }
        // Too late: the window exists.
        bar.SetButtonStyle(BT_ADD, 0);
        EXPECT_EQ(bar.GetButton(BT_ADD)->style, kBtnShown | kBtnEnabled | kBtnToolTip);
    }
}

// A bar made with Create and never sized reports its clicks: the buttons
// are laid out on creation, as on subclassing.
TEST(AddDelBarCreateTest, ABarNeverSizedStillReportsItsClicks) {
    Host host;
    CAddDelMuMdWndEx bar;
    ASSERT_TRUE(bar.Create(nullptr, L"桩号", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 34}, &host, 100));
    EXPECT_EQ(CRect(bar.GetButton(BT_ADD)->rect), CRect(118, 2, 138, 22));
    EXPECT_EQ(CRect(bar.GetButton(BT_MOVEDOWN)->rect), CRect(178, 2, 198, 22));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(145, 10));
    bar.SendMessage(WM_LBUTTONUP, 0, At(145, 10));
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"info 删除", L"type 1"}));
}

class AddDelBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bar.Create(nullptr, L"桩号", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 34}, &host, 100));
        bar.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 24));
    }
    Host host;
    CAddDelMuMdWndEx bar;
};

TEST_F(AddDelBarTest, AReleaseAnywhereClicksThePressedButton) {
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(145, 10)); // delete
    EXPECT_TRUE(bar.GetButton(BT_DELETE)->style & kBtnPressed);
    bar.SendMessage(WM_LBUTTONUP, 0, At(5, 5)); // outside every button
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"info 删除", L"type 1"}));
    EXPECT_FALSE(bar.GetButton(BT_DELETE)->style & kBtnPressed);
    // A press beside the buttons presses nothing.
    host.log.clear();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 10));
    bar.SendMessage(WM_LBUTTONUP, 0, At(50, 10));
    EXPECT_TRUE(host.log.empty());
}

TEST_F(AddDelBarTest, TheMessageWindowHearsWhileItExists) {
    Host other;
    bar.SetMsgWnd(&other);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(125, 10));
    bar.SendMessage(WM_LBUTTONUP, 0, At(125, 10));
    EXPECT_EQ(other.log, (std::vector<std::wstring>{L"info 增加", L"type 0"}));
    EXPECT_TRUE(host.log.empty());
    CWnd gone;
    gone.CreateEx(0, L"TestHost", L"gone", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
    bar.SetMsgWnd(&gone);
    gone.DestroyWindow();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(185, 10));
    bar.SendMessage(WM_LBUTTONUP, 0, At(185, 10));
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"info 下移", L"type 3"})); // the parent instead
}

TEST_F(AddDelBarTest, TheHotButtonFollowsTheMouseAndCools) {
    bar.SendMessage(WM_MOUSEMOVE, 0, At(125, 10));
    EXPECT_TRUE(bar.GetButton(BT_ADD)->style & kBtnHot);
    bar.SendMessage(WM_MOUSEMOVE, 0, At(145, 10));
    EXPECT_FALSE(bar.GetButton(BT_ADD)->style & kBtnHot);
    EXPECT_TRUE(bar.GetButton(BT_DELETE)->style & kBtnHot);
    // The timer keeps it while the cursor stays on it, then cools it.
    CPoint cursor(145, 10);
    bar.ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);
    platform::AdvanceClock(100);
    ui::PumpMessages();
    EXPECT_TRUE(bar.GetButton(BT_DELETE)->style & kBtnHot);
    ::SetCursorPos(0, 0);
    platform::AdvanceClock(100);
    ui::PumpMessages();
    EXPECT_FALSE(bar.GetButton(BT_DELETE)->style & kBtnHot);
}

TEST(AddDelBarDisabledTest, ADisabledButtonIsNeverHotNorPressedAndDrawsGreyed) {
    Host host;
    CAddDelMuMdWndEx bar;
    bar.SetButtonStyle(BT_DELETE, kBtnShown | kBtnToolTip);
    ASSERT_TRUE(bar.Create(nullptr, L"桩号", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 34}, &host, 100));
    bar.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 24));
    bar.SendMessage(WM_MOUSEMOVE, 0, At(145, 10));
    EXPECT_FALSE(bar.GetButton(BT_DELETE)->style & kBtnHot);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(145, 10));
    bar.SendMessage(WM_LBUTTONUP, 0, At(145, 10));
    EXPECT_FALSE(bar.GetButton(BT_DELETE)->style & kBtnPressed);
    EXPECT_TRUE(host.log.empty());

    bar.SendMessage(WM_MOUSEMOVE, 0, At(125, 10)); // add is hot
    ui::ClearPaintLog(bar.m_hWnd);
    bar.SendMessage(WM_PAINT);
    const auto& calls = bar.PictureCalls();
    auto has = [&](const std::wstring& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has(L"ImageList::Draw(0,119,4)"));             // add, as it is
    EXPECT_TRUE(has(L"DrawState(139,4,17,15,icon,disabled)")); // delete, greyed
    EXPECT_FALSE(has(L"ImageList::Draw(1,139,4)"));
    EXPECT_TRUE(has(L"DrawEdge(118,2,138,22," + std::to_wstring(BDR_RAISEDINNER) + L"," +
                    std::to_wstring(BF_RECT) + L")")); // the hot one rises
    auto log = ui::PaintLog(bar.m_hWnd);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind(L"BitBlt(2,0,198,24", 0), 0u); // shown 2 pixels to the right
}

} // namespace

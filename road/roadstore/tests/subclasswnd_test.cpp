// A window's messages watched by a hook that is not its CWnd.
#include "roadstore/subclasswnd.h"

#include "ui/controls.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KeyWatch : public CSubclassWnd {
public:
    std::vector<UINT> keys;
    bool swallowSpace = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYUP) {
            keys.push_back(static_cast<UINT>(wParam));
            if (swallowSpace && wParam == VK_SPACE) return 0;
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
};

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_parent.CreateEx(0, L"Host", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 5));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
    CEdit m_edit;
};

TEST_F(SubclassTest, TheHookSeesMessagesFirstAndTheControlStillGetsThem) {
    KeyWatch watch;
    ASSERT_TRUE(watch.HookWindow(&m_edit));
    m_edit.SetWindowText(L"K1+200"); // through the control's own procedure
    m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
    watch.swallowSpace = true;
    m_edit.SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(watch.keys, (std::vector<UINT>{VK_RETURN, VK_SPACE}));
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"K1+200"));

    ASSERT_TRUE(watch.HookWindow(static_cast<HWND>(nullptr)));
    m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(watch.keys.size(), 2u);
    m_edit.SetWindowText(L"K1+300");
    m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"K1+300"));
}

TEST_F(SubclassTest, TwoHooksUnhookInReverseAndADestroyedWindowUnhooksItself) {
    KeyWatch outer, inner;
    ASSERT_TRUE(outer.HookWindow(&m_edit));
    ASSERT_TRUE(inner.HookWindow(&m_edit));
    m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(inner.keys.size(), 1u);
    EXPECT_EQ(outer.keys.size(), 1u);
    inner.HookWindow(static_cast<HWND>(nullptr));
    m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(inner.keys.size(), 1u);
    EXPECT_EQ(outer.keys.size(), 2u);
    EXPECT_FALSE(outer.HookWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7fff0001))));
    ASSERT_TRUE(outer.HookWindow(&m_edit));
    m_edit.DestroyWindow();
    EXPECT_FALSE(outer.IsHooked());
}

// The earlier hook going first leaves the later one working, and the later
// one going afterwards gives the window its own procedure back (no step
// through the hook that went).
TEST_F(SubclassTest, AnEarlierHookMayUnhookFirst) {
    KeyWatch later;
    {
        KeyWatch earlier;
        ASSERT_TRUE(earlier.HookWindow(&m_edit));
        ASSERT_TRUE(later.HookWindow(&m_edit));
        earlier.HookWindow(static_cast<HWND>(nullptr));
        m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
        EXPECT_TRUE(earlier.keys.empty());
        EXPECT_EQ(later.keys.size(), 1u);
        KeyWatch middle;
        ASSERT_TRUE(middle.HookWindow(&m_edit));
        ASSERT_TRUE(earlier.HookWindow(&m_edit));
        // middle goes first, from the middle of the chain; then earlier, the latest.
    }
    m_edit.SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(later.keys.size(), 2u);
    later.HookWindow(static_cast<HWND>(nullptr));
    m_edit.SendMessage(WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(later.keys.size(), 2u);
    m_edit.SetWindowText(L"K2+000");
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"K2+000"));
}

} // namespace

// The window-procedure hooks: their chain on one window, the message passed
// on, taking one off, and the window's end taking them all off.
#include "attrpalette/palette/subclasswnd.h"

#include "ui/wnd.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value lies in the window-private WM_USER range, so what the system sends while the window is
// created or destroyed does not reach the log.
constexpr UINT kProbe = WM_USER + 7;

// Shared by the hooks and the window procedure: names in the order the probe reached them. Each
// step clears it before sending, so a check sees one send only.
std::vector<std::string> g_heard;

// Logs the probe and passes it on through Default(), which leads to the next older hook or the
// window. The hook named "taker" returns 7 without that call, which ends the chain.
struct Hook : CDySubclassWnd {
    explicit Hook(std::string name) : name(std::move(name)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kProbe) {
            const MSG* current = CWnd::GetCurrentMessage();
            // A "?" is added when GetCurrentMessage() disagrees with the arguments, so each
            // comparison with a plain name checks the current message too.
            g_heard.push_back(name + (current->message == kProbe && current->wParam == wParam ? "" : "?"));
            if (name == "taker") return 7;
        }
        return Default();
    }
    std::string name;
};

HWND MakeWindow() {
    return platform::CreateWindowHandle(L"Static", L"", nullptr, [](HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == kProbe) g_heard.push_back("window");
        return ::DefWindowProcW(h, m, w, l);
    });
}

TEST(SubclassWndTest, HooksChainNewestFirstAndLeaveTheWindowAsItWas) {
    g_heard.clear();
    const HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    Hook older("older"), newer("newer");
    ASSERT_TRUE(older.HookWindow(window));
    ASSERT_TRUE(newer.HookWindow(window));
    ::SendMessageW(window, kProbe, 3, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"newer", "older", "window"}));

    g_heard.clear();
    // Takes off the hook in the middle of the chain: the newer one must then pass straight to the
    // window.
    older.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_FALSE(older.IsHooked());
    ::SendMessageW(window, kProbe, 3, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"newer", "window"}));

    g_heard.clear();
    {
        Hook taker("taker");
        taker.HookWindow(window);
        EXPECT_EQ(::SendMessageW(window, kProbe, 3, 0), 7);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"taker"})) << "a hook that takes the message ends it";
    }
    g_heard.clear();
    ::SendMessageW(window, kProbe, 3, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"newer", "window"})) << "a hook going takes itself off";

    newer.HookWindow(static_cast<HWND>(nullptr));
    g_heard.clear();
    ::SendMessageW(window, kProbe, 3, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"window"}));

    // Both hooks go on again after being taken off. Nobody unhooks them this time, so only the
    // window's destruction can clear IsHooked().
    EXPECT_TRUE(newer.HookWindow(window));
    EXPECT_TRUE(older.HookWindow(window));
    ::DestroyWindow(window);
    EXPECT_FALSE(newer.IsHooked());
    EXPECT_FALSE(older.IsHooked());
    EXPECT_FALSE(older.HookWindow(window)) << "no window any more";
}

} // namespace

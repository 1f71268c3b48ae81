// The driver's "tray" step: the user's click on a notification-area icon
// reaches the icon's window as its callback message, and what the window
// does then (a popup menu) is answered by the script as usual.
#include "base/codepage.h"
#include "base/winconst.h"
#include "testing/scriptguard.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "win/shellnotify.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT kAbout = 101;
constexpr UINT kExit = 102;

// A hidden window with a tray icon whose callback is the mouse-move message
// (the mouse message comes as x); the release of the right button pops up
// its menu.
class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = platform::CreateWindowHandle(L"TrayMain", L"Tarvel产品服务", nullptr,
                                              [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                                                  if (msg == WM_MOUSEMOVE) OnMouse(LOWORD(l));
                                                  return DefWindowProcW(h, msg, w, l);
                                              });
        NOTIFYICONDATAW d{};
        d.cbSize = NOTIFYICONDATAW_V1_SIZE;
        d.hWnd = window;
        d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        d.uCallbackMessage = WM_MOUSEMOVE;
        std::wcscpy(d.szTip, L"提示");
        ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    }
    void TearDown() override {
        platform::ClearTrayIcons();
        DestroyWindow(window);
    }
    void OnMouse(UINT message) {
        heard.push_back(message);
        if (message != WM_RBUTTONUP) return;
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kAbout, L"关于(&A)");
        menu.AppendMenu(MF_STRING, kExit, L"退出(&X)");
        if (UINT chosen = ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD, 0, 0, 0, window, nullptr))
            commands.push_back(chosen);
    }
    HWND window = nullptr;
    std::vector<UINT> heard;
    std::vector<UINT> commands;
};

TEST_F(TrayTest, AClickReachesTheCallbackAndTheMenuItOpens) {
    ui::ScriptGuard guard({L"menu =退出(&X)"});
    ASSERT_TRUE(ui::ApplyHostStep(L"tray left"));
    EXPECT_TRUE(commands.empty()); // the left button opens nothing
    ASSERT_TRUE(ui::ApplyHostStep(L"tray right 0"));
    EXPECT_EQ(heard, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    EXPECT_EQ(commands, std::vector<UINT>{kExit});
    heard.clear();
    ASSERT_TRUE(ui::ApplyHostStep(L"tray double"));
    EXPECT_EQ(heard, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(TrayTest, StepsTheTrayCannotTakeAreErrors) {
    for (const wchar_t* step : {L"tray middle", L"tray left 1", L"tray left x", L"tray balloon"}) {
        ui::ClearScriptErrors();
        std::wstring error;
        EXPECT_FALSE(ui::ApplyHostStep(step, &error)) << platform::WideToUtf8(step);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ui::ScriptErrors().size(), 1u);
    }
    ui::ClearScriptErrors();
    EXPECT_TRUE(heard.empty());

    // Once the icon is gone, a click reaches nothing.
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof(d);
    d.hWnd = window;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &d));
    EXPECT_FALSE(ui::ApplyHostStep(L"tray right"));
    ui::ClearScriptErrors();
    EXPECT_TRUE(heard.empty());
}

TEST_F(TrayTest, TheBalloonIsClickedWhileItShows) {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof(d);
    d.hWnd = window;
    d.uFlags = NIF_INFO;
    std::wcscpy(d.szInfo, L"新的服务通知");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &d));
    ASSERT_TRUE(ui::ApplyHostStep(L"tray balloon"));
    EXPECT_EQ(heard, std::vector<UINT>{NIN_BALLOONUSERCLICK});
}

} // namespace

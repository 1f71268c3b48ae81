// Keys pressed by the scripted driver, with their modifiers in the keyboard state.
#include "testing/scriptguard.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An edit that records the keys it gets and the modifiers held at the time.
class KeyEdit : public CEdit {
public:
    std::vector<std::wstring> keys;
    void OnKeyDown(UINT key, UINT, UINT) override {
        std::wstring k = std::to_wstring(key);
        if (::GetKeyState(VK_CONTROL) < 0) k = L"ctrl+" + k;
        if (::GetKeyState(VK_SHIFT) < 0) k = L"shift+" + k;
        keys.push_back(k);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(KeyEdit, CEdit)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(DriverKeysTest, ModifiersAreHeldWhileTheKeyIsHandled) {
    ui::ScriptGuard guard;
    CWnd host;
    host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    KeyEdit first;
    CEdit second;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 100, 20}, &host, 1));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 30, 100, 50}, &host, 2));
    first.SetFocus();
    for (const wchar_t* step : {L"key ctrl+end", L"key home", L"key ctrl+shift+left", L"key 113"})
        EXPECT_TRUE(ui::ApplyStep(host, step)) << step;
    EXPECT_EQ(first.keys, (std::vector<std::wstring>{L"ctrl+35", L"36", L"shift+ctrl+37", L"113"}));
    EXPECT_GE(::GetKeyState(VK_CONTROL), 0); // released afterwards
    EXPECT_GE(::GetKeyState(VK_SHIFT), 0);
    std::wstring error;
    EXPECT_FALSE(ui::ApplyStep(host, L"key hyper+end", &error));
    EXPECT_NE(error.find(L"unknown key"), std::wstring::npos);
    ui::ClearScriptErrors();

    // Shift+Tab goes back to the previous tab stop.
    second.SetFocus();
    EXPECT_TRUE(ui::ApplyStep(host, L"key shift+tab"));
    EXPECT_EQ(::GetFocus(), first.m_hWnd);
    host.DestroyWindow();
}

} // namespace

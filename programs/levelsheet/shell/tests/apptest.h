// The application object the shell's tests drive, and their fixture.
#pragma once

#include "levelsheet/shell/levelsheetapp.h"

#include "base/interaction.h"
#include "roadstore/share.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace lstest {

// The application object of the test program, counting stake-list runs.
class TestApp : public CLevelsheetApp {
public:
    int stakeListRuns = 0;

protected:
    void RunStakeList() override { ++stakeListRuns; }
};

// Kept to the end of the process without being destroyed: its destruction
// writes the settings, which would go outside the tests' sandboxes.
inline TestApp& App() {
    static TestApp* app = new TestApp;
    return *app;
}

// The recent list is the profile's: made once, with the program's key.
inline void PrepareApp() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    App().SetRegistryKey(L"KV_Vorl40_HDM");
    App().LoadStdProfileSettings(4);
}

// The windows of the two sides as the shared list writes them.
inline HWND Window(std::intptr_t n) { return reinterpret_cast<HWND>(n); }

inline constexpr const wchar_t* kGround = L"501200 105.3 -5 104.8 5 105\r\n"
                                   L"501240 106.1 -5 105.9 5 106.3\r\n";

class LevelsheetAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Share::ResetBlock();
        PrepareApp();
        App().m_editor.data.Purge();
        App().m_editor.curPath.Empty();
        App().stakeListRuns = 0;
        g_bFromCad = false;
        g_strPrjFolder.Empty();
        g_strRoadName.Empty();
        g_hMainWnd = Window(4242);
        g_strExchangeFile = Share::GetTmTqTempFilePath();
        // The tip of the day's own tests show it; the starts do not.
        App().WriteProfileInt(L"Tip", L"StartUp", 1);
    }
    void TearDown() override { Share::ResetBlock(); }

    bool Shown(const std::wstring& text) const {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    }

    suitetest::Sandbox sandbox;
};

} // namespace lstest

using namespace lstest;

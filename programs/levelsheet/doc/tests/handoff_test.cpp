/*
 * Drives levelsheet::PrepareClose through six closing situations, once as an ordinary start and
 * once as a start from the CAD side. The fixture fills the program's globals and the shared block
 * with known values, and scripted answers stand in for the user. A close is judged by its result,
 * the number of saves, the questions asked, the exchange file and the path left in the shared
 * block.
 */
#include "levelsheet/doc/handoff.h"

#include "base/interaction.h"
#include "roadstore/roadtol.h"
#include "roadstore/share.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Turns a plain number into a handle. The tests need distinct values to compare and look up; no
// window is created.
HWND Window(std::intptr_t n) { return reinterpret_cast<HWND>(n); }

class CloseTest : public ::testing::Test {
protected:
    // The sandbox member is constructed before SetUp runs, so the exchange file's path is
    // requested with the sandbox already in place.
    void SetUp() override {
        Share::ResetBlock();
        platform::Interaction::Instance().Reset();
        g_strExchangeFile = Share::GetTmTqTempFilePath();
        g_hMainWnd = Window(4242);
        g_bFromCad = false;
    }
    void TearDown() override {
        Share::ResetBlock();
        g_bFromCad = false;
        g_hMainWnd = nullptr;
    }
    suitetest::Sandbox sandbox;
};

TEST_F(CloseTest, QuestionExchangeFileAndThePathLeftForTheCadSide) {
    struct Case {
        const char* name;
        bool modified;
        const wchar_t* path;
        bool handOff;        // the close follows a pick request
        const wchar_t* answer; // nullptr: no question
        bool saveWorks;
        bool closes;
        bool exchangeKept;
    } cases[] = {
        {"saved data closes without a question", false, L"T:\\P\\a.bghn", false, nullptr, true, true, false},
        {"no path asks even when unchanged", false, L"", false, L"no", true, true, false},
        {"changes: yes saves", true, L"T:\\P\\a.bghn", false, L"yes", true, true, false},
        {"a failed save keeps the window", true, L"T:\\P\\a.bghn", false, L"yes", false, false, true},
        {"cancel keeps the window", true, L"T:\\P\\a.bghn", false, L"cancel", true, false, true},
        {"after a pick request no question, the file kept", true, L"", true, nullptr, true, true, true},
    };
    for (bool fromCad : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromCad ? " (from the CAD side)" : ""));
            // The state is rebuilt for each case, because a close may have deleted the exchange
            // file or left a path under handle 77.
            Share::ResetBlock();
            ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
            ASSERT_TRUE(Share::SetExeHWnd(g_hMainWnd));
            g_bFromCad = fromCad;
            suitetest::WriteText(g_strExchangeFile.GetString(), L"501200 100 -5 99\r\n");
            platform::Interaction::Instance().Reset();
            if (c.answer) platform::Interaction::Instance().Push(c.answer);
            levelsheet::GroundEditor editor;
            editor.modified = c.modified;
            editor.curPath = c.path;
            int saves = 0;
            EXPECT_EQ(levelsheet::PrepareClose(editor, c.handOff,
                                               [&] {
                                                   ++saves;
                                                   return c.saveWorks;
                                               }),
                      c.closes);
            // A failed save counts as well: "yes" with saveWorks false must still call the
            // callback exactly once.
            EXPECT_EQ(saves, c.answer && std::wstring(c.answer) == L"yes" ? 1 : 0);
            // Nothing pending shows that the scripted answer was used; not having run dry shows
            // that no further question was asked.
            EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
            EXPECT_FALSE(platform::Interaction::Instance().RanDry());
            EXPECT_EQ(suitetest::NativeExists(g_strExchangeFile.GetString()), c.exchangeKept);
            const std::wstring left = Share::GetBhgnPathByCadHWnd(Window(77)).GetString();
            // Only a completed close from the CAD side leaves the path: there the saved-data case
            // gives T:\P\a.bghn, a cancelled one an empty string.
            EXPECT_EQ(left, fromCad && c.closes ? std::wstring(c.path) : std::wstring());
        }
    }
}

} // namespace

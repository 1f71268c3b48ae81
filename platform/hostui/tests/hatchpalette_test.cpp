// The hatch pattern palette: the host's standard patterns offered, the
// chosen name handed back in the table's spelling, nothing on Cancel.
#include "base/interaction.h"
#include "db/dbfiler.h"
#include "hostui/hatchpalette.h"
#include "testing/scriptguard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HatchPalette, ReturnsThePatternChosenAndNothingOnCancel) {
    struct Case {
        const wchar_t* step; // null: the script runs dry
        const wchar_t* current;
        const wchar_t* chosen; // null: nothing returned
    };
    const Case cases[] = {
        {L"pattern ANSI31", L"SOLID", L"ANSI31"},
        {L"pattern ar-conc", L"SOLID", L"AR-CONC"}, // the table's spelling
        {L"pattern SOLID", L"ANSI31", L"SOLID"},    // the solid fill is offered
        {L"ok", L"net", L"NET"},                    // keeps the pattern it opened on
        {L"cancel", L"ANSI31", nullptr},
        {nullptr, L"ANSI31", nullptr},          // Esc
        {L"pattern BRICK", L"ANSI31", nullptr}, // not in the host's table
        {L"ok", L"", nullptr},                  // nothing to keep
        {L"linetype ANSI31", L"ANSI31", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step ? ui::ScriptGuard::Narrow(c.step) : "dry");
        ui::ScriptGuard guard({}, c.step == nullptr);
        if (c.step) platform::Interaction::Instance().Push(c.step);
        wchar_t* name = reinterpret_cast<wchar_t*>(1);
        EXPECT_EQ(acedHatchPalletteDialog(c.current, true, name), c.chosen != nullptr);
        if (c.chosen) {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name, c.chosen);
            acutDelString(name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
}

TEST(HatchPalette, ShowsTheHostsStandardPatterns) {
    ui::ScriptGuard guard({L"pattern DOTS"});
    wchar_t* name = nullptr;
    ASSERT_TRUE(acedHatchPalletteDialog(L"ANSI31", false, name));
    acutDelString(name);
    const std::vector<std::wstring> transcript = platform::Interaction::Instance().Transcript();
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_EQ(transcript[0], L"[hatch palette] ANSI31 (SOLID, LINE, NET, ANSI31, ANSI37, DOTS, AR-CONC)");
    EXPECT_EQ(transcript[1], L"  -> DOTS");
}

} // namespace

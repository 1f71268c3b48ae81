// For tests: checks at the end of a scope that the interaction script was
// used exactly: nothing ran dry (unless expected), every step was taken and no
// dialog step failed. Include only from GoogleTest tests.
//
//     ui::ScriptGuard guard({L"set 1005 12.5", L"click 1004", L"ok"});
//     EXPECT_EQ(dlg.DoModal(), IDOK);
#pragma once

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace ui {

class ScriptGuard {
public:
    // Resets the interaction (script, transcript, dry runs) and pushes `steps`.
    explicit ScriptGuard(std::initializer_list<std::wstring> steps = {}, bool expectDryRun = false)
        : m_expectDry(expectDryRun) {
        platform::Interaction::Instance().Reset();
        ClearScriptErrors();
        for (const auto& s : steps)
            platform::Interaction::Instance().Push(s);
    }
    ScriptGuard(const ScriptGuard&) = delete;
    ScriptGuard& operator=(const ScriptGuard&) = delete;
    ~ScriptGuard() {
        auto& in = platform::Interaction::Instance();
        std::wstring dry;
        for (const auto& d : in.DryRuns())
            dry += d + L"; ";
        if (m_expectDry)
            EXPECT_TRUE(in.RanDry()) << "the script was expected to run dry";
        else
            EXPECT_FALSE(in.RanDry()) << "the script ran dry at: " << Narrow(dry);
        std::wstring errors;
        for (const auto& e : ScriptErrors())
            errors += e + L"; ";
        EXPECT_TRUE(errors.empty()) << "dialog steps failed: " << Narrow(errors);
        EXPECT_EQ(in.Pending(), 0u) << "steps left unused";
    }

    static std::string Narrow(const std::wstring& s) { return platform::WideToUtf8(s); }

private:
    bool m_expectDry;
};

} // namespace ui

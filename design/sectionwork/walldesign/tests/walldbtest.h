// What the wall dialogs' tests share: a project whose installation holds
// the wall size database built from text (roadstore's tests' copy), which
// the dialogs copy into the user settings folder, and the messages and
// balloon tips they show.
#pragma once

#include "roadstore/htmlview.h"
#include "roadtest/projecttest.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace walldesigntest {

class WallDbTest : public roadtest::ProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    // The user settings copy the dialogs work on.
    const CString m_user = L"T:\\Road\\User\\KvDtqSize.mdb";
    void SetUp() override {
        ProjectTest::SetUp();
        platform::Interaction::Instance().Reset();
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "dtqsize.mdb",
                                   Native(L"T:\\Road\\Sys\\KvDtqSize.mdb"));
    }
    void TearDown() override {
        DL::HideToolTip();
        ProjectTest::TearDown();
    }
    static bool Told(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(L"[msgbox") != std::wstring::npos && line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static bool Tipped(const wchar_t* text) {
        return DL::BalloonToolTip().IsShown() &&
               std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(text) != std::wstring::npos;
    }
};

} // namespace walldesigntest

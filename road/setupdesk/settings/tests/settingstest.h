// What the settings tests share: the road product installed in the sandbox
// (T:\Road with its Sys and User folders, named by the product key) with the
// application information read from it, and optionally a current project.
#pragma once

#include "testkit/drawing.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace settingstest {

class InstalledTest : public suitetest::DrawingTest {
protected:
    static constexpr const wchar_t* kInstall = L"T:\\Road";
    static constexpr const wchar_t* kProject = L"T:\\Prj";

    std::optional<std::wstring> KitInitIni() const override;
    void SetUp() override;
    void TearDown() override;

    // Makes T:\Prj the current project.
    void OpenProject();
    // The settings module's resources.
    static HINSTANCE Resources();
    // A line of the transcript holds the text.
    static bool Said(const std::wstring& text);

private:
    bool m_ownsAppInfo = false;
};

} // namespace settingstest

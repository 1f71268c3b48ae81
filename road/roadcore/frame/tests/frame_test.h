// What the frame's tests share: a drawing without the module (the drawing
// settings are then only what a case writes), the trace lines a case left,
// and a record written into the drawing's settings dictionary.
#pragma once

#include "testkit/drawing.h"
#include "testkit/tracelines.h"

#include "db/adsdef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frametest {

// The trace lines a case left: the test kit's trace window.
using TraceLines = suitetest::TraceLines;

// Replaces the record of the drawing's settings dictionary with the items
// (taken over); null removes it.
void WriteSettingsRecord(const wchar_t* key, resbuf* items);

class BlankDrawingTest : public suitetest::DrawingTest {};

// The road product in the sandbox: INIT.ini naming the product key
// (HKEY_LOCAL_MACHINE\SOFTWARE\Tarvel\Road\1.0, which holds the
// installation folder too), the installation T:\Road with its Sys and User
// folders, the user settings folder T:\Home and the project T:\Prj.
class RoadTest : public suitetest::DrawingTest {
protected:
    static constexpr const wchar_t* kInstall = L"T:\\Road";
    static constexpr const wchar_t* kUserDir = L"T:\\Home";
    static constexpr const wchar_t* kProject = L"T:\\Prj";

    std::optional<std::wstring> KitInitIni() const override;
    void SetUp() override;
    void TearDown() override;

    // Writes a value of the product key.
    static void SetProductValue(const wchar_t* name, const wchar_t* value);
    // Makes the folders and writes InstallDir, UserSettingsDir and ProductId
    // 152; extra values after that.
    void Install();
    // Makes the project folder current.
    void OpenProject();
    // g_pVorlAppInfo read from the key, as the library's start-up makes it
    // (for cases that do not load the module); removed at the end.
    void StartAppInfo();

private:
    bool m_ownsAppInfo = false;
    std::filesystem::path m_cwd;
};

} // namespace frametest

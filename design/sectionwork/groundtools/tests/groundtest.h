// The ground tools' fixture: the road product of roadtest with the scripted
// levelsheet (tests/helper/fakelevelsheet.cpp) installed in T:\Road and its
// plan and log in the project folder, the temporary folder in the sandbox,
// the shared record empty.
#pragma once

#include "roadstore/share.h"
#include "roadtest/projecttest.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace groundtest {

// How many message boxes of the script's transcript said `text`.
inline int TimesTold(const wchar_t* text) {
    int told = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told += line.find(L"[msgbox") != std::wstring::npos && line.find(text) != std::wstring::npos ? 1 : 0;
    return told;
}

// One step of the dialog grammar on an open dialog; the case fails when the
// dialog cannot take it.
template <class Dialog> void ApplyDialogStep(Dialog& dialog, const std::wstring& text) {
    std::wstring error;
    EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
}

inline constexpr double kGroundX0 = 500000, kGroundY0 = 3000000;
inline constexpr const wchar_t* kEditorProgram = L"T:\\Road\\levelsheet";
inline constexpr const wchar_t* kEditorPlan = L"T:\\Prj\\levelsheet-plan.txt";

class GroundToolsTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[横断面绘制参数]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        Share::ResetBlock();
        // The exchange folder inside the sandbox.
        std::error_code error;
        std::filesystem::create_directories(Native(L"T:\\Temp"), error);
        SandboxEnv().Set("TMPDIR", Native(L"T:\\Temp").string());
        InstallEditor();
        SandboxEnv().Set("FAKE_LEVELSHEET_PLAN", Native(kEditorPlan).string());
        Plan({});
    }
    void TearDown() override {
        Share::ResetBlock();
        ProjectTest::TearDown();
    }
    void InstallEditor() {
        std::error_code error;
        const std::filesystem::path to = Native(kEditorProgram);
        std::filesystem::create_directories(to.parent_path(), error);
        ASSERT_TRUE(std::filesystem::copy_file(SECTIONWORK_FAKE_LEVELSHEET, to,
                                               std::filesystem::copy_options::overwrite_existing, error))
            << error.message();
        std::filesystem::permissions(to, std::filesystem::perms::owner_all, error);
    }
    static void RemoveEditor() {
        std::error_code error;
        std::filesystem::remove(Native(kEditorProgram), error);
    }
    // levelsheet's runs, one line a run (see the helper); the log emptied.
    static void Plan(const std::vector<std::string>& runs) {
        std::string text;
        for (const std::string& run : runs)
            text += run + "\n";
        suitetest::WriteBytes(kEditorPlan, text);
        std::error_code error;
        std::filesystem::remove(Native(std::wstring(kEditorPlan) + L".log"), error);
    }
    // What each run of levelsheet logged.
    static std::vector<std::wstring> EditorRuns() {
        std::ifstream in(Native(std::wstring(kEditorPlan) + L".log"));
        std::vector<std::wstring> runs;
        for (std::string line; std::getline(in, line);)
            runs.push_back(platform::Utf8ToWide(line));
        return runs;
    }
    // The exchange file of the shared record's user.
    static std::wstring ExchangeFile() { return Share::GetTmTqTempFilePath().GetString(); }
};

} // namespace groundtest

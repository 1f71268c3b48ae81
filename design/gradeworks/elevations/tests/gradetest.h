// The road product in a test's sandbox for the profile module: the
// installation T:\Road, the project T:\Prj made current, the application
// information read, and one drawing.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace gradetest {

inline constexpr const wchar_t* kInstall = L"T:\\Road";
inline constexpr const wchar_t* kProject = L"T:\\Prj";

class GradeTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
    void SetUp() override {
        DrawingTest::SetUp();
        // Making the project current moves the process into its folder:
        // the folder the case started in comes back at the end.
        std::error_code error;
        m_cwd = std::filesystem::current_path(error);
        if (error) m_cwd = m_root;
        for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Prj"})
            std::filesystem::create_directories(Native(folder));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", kInstall));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        suitetest::WriteText(std::wstring(kProject) + L"\\Prj.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj((std::wstring(kProject) + L"\\Prj.dlproj").c_str()));
        if (g_pVorlAppInfo == nullptr) {
            g_pVorlAppInfo = new CVorlAppInfo();
            m_ownsAppInfo = true;
            g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
            g_pVorlAppInfo->ReadAppInfo();
        }
        acedClearCommandLineText();
    }
    void TearDown() override {
        if (m_ownsAppInfo) {
            delete g_pVorlAppInfo;
            g_pVorlAppInfo = nullptr;
        }
        std::error_code error;
        std::filesystem::current_path(m_cwd, error);
        DrawingTest::TearDown();
    }

private:
    std::filesystem::path m_cwd;
    bool m_ownsAppInfo = false;
};

} // namespace gradetest

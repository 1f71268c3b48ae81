// The road product in a test's sandbox, as the design modules' tests use it:
// the installation T:\Road (its Sys and User folders, the registry naming
// it), the project T:\Prj made current, the application information read,
// and one drawing. A module's fixture derives from it and names the system
// kvvrcfg.ini it starts from.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace roadtest {

inline constexpr const wchar_t* kInstall = L"T:\\Road";
inline constexpr const wchar_t* kUserDir = L"T:\\Road\\User";
inline constexpr const wchar_t* kProject = L"T:\\Prj";
inline constexpr const wchar_t* kSysIni = L"T:\\Road\\Sys\\kvvrcfg.ini";

class ProjectTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
    // The system kvvrcfg.ini written before the project is made current
    // (none when nullopt).
    virtual std::optional<std::wstring> SystemIni() const { return std::nullopt; }
    // The user settings folder named in the registry (none when null).
    virtual const wchar_t* UserSettingsDir() const { return nullptr; }

    void SetUp() override {
        DrawingTest::SetUp();
        // Making the project current moves the process into its folder:
        // the folder the case started in comes back at the end (the
        // sandbox's root when an earlier case left a folder now gone).
        std::error_code error;
        m_cwd = std::filesystem::current_path(error);
        if (error) m_cwd = m_root;
        for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Prj"})
            std::filesystem::create_directories(Native(folder));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", kInstall));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        if (const wchar_t* user = UserSettingsDir()) {
            ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"UserSettingsDir", user));
        }
        if (const auto ini = SystemIni()) suitetest::WriteText(kSysIni, *ini);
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
    // The project's roads: rows of stake code and road name, the first the
    // main road, in the project's stake code database.
    void WriteRoads(const CStringArray& rows) {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   Native(std::wstring(kProject) + L"\\kv_stkcd.mdb"),
                                   std::filesystem::copy_options::overwrite_existing);
        DL::ConnectTokv_stkcd();
        EXPECT_TRUE(DL::WriteStake_Mdb(rows));
        DL::DisConnectkv_stkcd();
    }

private:
    std::filesystem::path m_cwd;
    bool m_ownsAppInfo = false;
};

} // namespace roadtest

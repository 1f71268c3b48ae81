// The road product in a test's sandbox for the plan alignment module: the
// installation T:\Road (its Sys folder holding the system kvvrcfg.ini), the
// project T:\Prj made current, the application information read, and one
// drawing.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "commonkit/regkey.h"
#include "drafting/arxutil.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace routetest {

inline constexpr const wchar_t* kInstall = L"T:\\Road";
inline constexpr const wchar_t* kProject = L"T:\\Prj";
inline constexpr const wchar_t* kSysIni = L"T:\\Road\\Sys\\kvvrcfg.ini";
inline constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";

class RouteTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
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
        suitetest::WriteText(kSysIni, L"[自动定线]\r\n");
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
    // The section "自动定线" of the system copy.
    static void SystemSettings(const std::wstring& keys) {
        suitetest::WriteText(kSysIni, L"[自动定线]\r\n" + keys);
    }
    // The relation of drawing and survey coordinates: X0 Y0 the survey
    // position of the drawing origin, N the north direction in degrees.
    static void WriteRelation(double x0, double y0, double north) {
        const double base[3] = {x0, y0, 0.0};
        resbuf* items = acutBuildList(1, L"KV_PDXY", 10, base, 50, north, 0);
        ASSERT_NE(KV::SetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", items), -1);
        acutRelRb(items);
    }

private:
    std::filesystem::path m_cwd;
    bool m_ownsAppInfo = false;
};

} // namespace routetest

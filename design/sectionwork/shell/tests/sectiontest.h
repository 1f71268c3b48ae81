// The road product in a test's sandbox for the cross-section module: the
// installation T:\Road, the project T:\Prj made current with its stake-code
// database, and one drawing. Files are written by the cases.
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
#include <vector>

namespace sectiontest {

inline constexpr const wchar_t* kSectionInstall = L"T:\\Road";
inline constexpr const wchar_t* kSectionProject = L"T:\\Prj";
inline constexpr const wchar_t* kSectionProjectIni = L"T:\\Prj\\kvvrcfg.ini";

class SectionProjectTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
    void SetUp() override {
        DrawingTest::SetUp();
        std::error_code error;
        m_cwd = std::filesystem::current_path(error);
        if (error) m_cwd = m_root;
        for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Prj"})
            std::filesystem::create_directories(Native(folder));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", kSectionInstall));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[设计高程线位置]\r\n");
        suitetest::WriteText(std::wstring(kSectionProject) + L"\\Prj.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj((std::wstring(kSectionProject) + L"\\Prj.dlproj").c_str()));
        if (g_pVorlAppInfo == nullptr) {
            g_pVorlAppInfo = new CVorlAppInfo();
            m_ownsAppInfo = true;
            g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
            g_pVorlAppInfo->ReadAppInfo();
        }
        acedClearCommandLineText();
    }
    void TearDown() override {
        DL::DisConnectkv_stkcd();
        if (m_ownsAppInfo) {
            delete g_pVorlAppInfo;
            g_pVorlAppInfo = nullptr;
        }
        std::error_code error;
        std::filesystem::current_path(m_cwd, error);
        DrawingTest::TearDown();
    }
    // The project's roads; the first is the main road.
    void Roads(const std::vector<std::wstring>& codes) {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   Native(L"T:\\Prj\\kv_stkcd.mdb"),
                                   std::filesystem::copy_options::overwrite_existing);
        DL::ConnectTokv_stkcd();
        CStringArray rows;
        for (const std::wstring& code : codes) {
            rows.Add(code.c_str());
            rows.Add(L"路");
        }
        ASSERT_TRUE(DL::WriteStake_Mdb(rows));
        DL::DisConnectkv_stkcd();
    }
    // The design elevation line of the project's settings: its position (0
    // centre line, 1 carriageway edge, 2 divider edge) and whether the
    // elevation stands on the divider's top.
    static void DesignLine(int position, int onDivider) {
        suitetest::WriteText(kSectionProjectIni, L"[设计高程线位置]\r\n设计高程线=" +
                                                     std::to_wstring(position) + L"\r\n在中分带顶=" +
                                                     std::to_wstring(onDivider) +
                                                     L"\r\n[超高加宽]\r\n加宽方式=0\r\n");
    }

private:
    std::filesystem::path m_cwd;
    bool m_ownsAppInfo = false;
};

} // namespace sectiontest

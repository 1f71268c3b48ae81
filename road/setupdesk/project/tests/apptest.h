// The project tests with the road product installed: T:\Suite (its User
// folder) named by the product key under HKEY_LOCAL_MACHINE, the project
// root folder T:\Roads, and the application information read from them.
#pragma once

#include "projecttest.h"

#include "base/interaction.h"
#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"

#include <string>

namespace projecttest {

class InstalledProjectTest : public ProjectTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\nWorkDir=Work,HKCU\r\n");
    }
    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\Suite\\User"));
        std::filesystem::create_directories(Native(L"T:\\Roads"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", L"T:\\Suite"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProjRootDir", L"T:\\Roads"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        g_pVorlAppInfo->ReadAppInfo();
    }
    void TearDown() override {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        ProjectTest::TearDown();
    }
    // A line of the transcript holds the text.
    static bool Said(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

} // namespace projecttest

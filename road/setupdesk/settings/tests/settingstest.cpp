/*
 * Builds and takes down the installation that the settings tests run against. SetUp writes the
 * folders, a configuration file and the product's registry values before it creates the global
 * application object that reads them. TearDown deletes that object and resets the current project
 * before the base fixture goes. OpenProject is called by the tests that also need a project.
 */
#include "settingstest.h"

#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"
#include "setupdesk/settings/coordrelation.h"

#include "base/interaction.h"
#include "base/resources.h"

namespace settingstest {

std::optional<std::wstring> InstalledTest::KitInitIni() const {
    return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                        L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
}

void InstalledTest::SetUp() {
    DrawingTest::SetUp();
    for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Road\\Using"})
        std::filesystem::create_directories(Native(folder));
    suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[全局出图设置]\r\n工程精度=1\r\n");
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", kInstall));
    ASSERT_TRUE(
        KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"UserSettingsDir", L"T:\\Road\\Using"));
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
    // The fixture creates this object and deletes it, so the global must start out null. If an
    // assertion ends SetUp here or earlier, m_ownsAppInfo stays false and TearDown leaves the
    // pointer alone.
    ASSERT_EQ(g_pVorlAppInfo, nullptr);
    g_pVorlAppInfo = new CVorlAppInfo();
    m_ownsAppInfo = true;
    g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
    g_pVorlAppInfo->ReadAppInfo();
}

void InstalledTest::TearDown() {
    if (m_ownsAppInfo) {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
    }
    DL::ResetCurPrj();
    DrawingTest::TearDown();
}

void InstalledTest::OpenProject() {
    std::filesystem::create_directories(Native(kProject));
    suitetest::WriteText(std::wstring(kProject) + L"\\Prj.dlproj", L"<project/>");
    ASSERT_TRUE(DL::SetCurPrj((std::wstring(kProject) + L"\\Prj.dlproj").c_str()));
}

HINSTANCE InstalledTest::Resources() {
    // The address of a function in the settings module identifies the binary that holds it.
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&setupdesk::RelationFromPointAndNorth));
}

bool InstalledTest::Said(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

} // namespace settingstest

#include "frame_test.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/regkey.h"
#include "drafting/arxutil.h"
#include "roadstore/curprj.h"

#include "base/winconst.h"

namespace frametest {

// Stands up a small installed product for a test and takes it down again. SetUp notes the working
// directory before the base fixture runs. A case then calls Install, which writes the product key,
// ahead of StartAppInfo, which reads it. TearDown undoes the rest before the base fixture's own
// teardown, and restores the working directory. The record writer frees its chain whether or not
// the write succeeded.
void WriteSettingsRecord(const wchar_t* key, resbuf* items) {
    const int rc = KV::SetXRecord(L"KV_VR_DATA_DICT", key, items);
    acutRelRb(items);
    ASSERT_NE(rc, -1) << "the record was not written";
}

std::optional<std::wstring> RoadTest::KitInitIni() const {
    return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                        L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
}

void RoadTest::SetUp() {
    m_cwd = std::filesystem::current_path();
    DrawingTest::SetUp();
}

void RoadTest::TearDown() {
    // Only an object made by StartAppInfo is deleted here; one from elsewhere stays.
    if (m_ownsAppInfo) {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
    }
    DL::ResetCurPrj();
    std::filesystem::current_path(m_cwd);
    DrawingTest::TearDown();
}

void RoadTest::SetProductValue(const wchar_t* name, const wchar_t* value) {
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), name, value)) << "registry";
}

void RoadTest::Install() {
    for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Home"})
        std::filesystem::create_directories(Native(folder));
    SetProductValue(L"InstallDir", kInstall);
    SetProductValue(L"UserSettingsDir", kUserDir);
    SetProductValue(L"ProductId", L"152");
}

void RoadTest::OpenProject() {
    std::filesystem::create_directories(Native(kProject));
    suitetest::WriteText(std::wstring(kProject) + L"\\Prj.dlproj", L"<project/>");
    ASSERT_TRUE(DL::SetCurPrj((std::wstring(kProject) + L"\\Prj.dlproj").c_str()));
}

void RoadTest::StartAppInfo() {
    // Returns before overwriting a global already set, so m_ownsAppInfo stays false.
    ASSERT_EQ(g_pVorlAppInfo, nullptr);
    g_pVorlAppInfo = new CVorlAppInfo();
    m_ownsAppInfo = true;
    g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
    g_pVorlAppInfo->ReadAppInfo();
}

} // namespace frametest

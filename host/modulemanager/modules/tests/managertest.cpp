#include "managertest.h"

#include "commonkit/regkey.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modulemanager::test {
namespace {

using modules::Panel;
using modules::SetPanelHooks;

std::vector<std::wstring> g_calls;
HINSTANCE g_configureResource = nullptr;

void RecordOpen(Panel panel) {
    g_calls.push_back(L"open " + std::to_wstring(static_cast<int>(panel)));
}
void RecordClose() {
    g_calls.push_back(L"close");
}
void RecordConfigure() {
    g_calls.push_back(L"configure");
    g_configureResource = platform::CurrentResourceModule();
}

constexpr const wchar_t* kModules[] = {L"rampwork", L"rampmarks", L"refitwork", L"sawgutter", L"wayfinder",
                                       L"modulemanager"};

} // namespace

std::optional<std::wstring> ManagerTest::KitInitIni() const {
    return L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
           L"[Software]\r\nInstallDir=Install,HKCU\r\n";
}

void ManagerTest::SetUp() {
    DrawingTest::SetUp();
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
    g_calls.clear();
    g_configureResource = nullptr;
    m_previous = modules::SetPanelHooks({RecordOpen, RecordClose, RecordConfigure});
}

void ManagerTest::TearDown() {
    for (const wchar_t* name : kModules)
        if (acrxDynamicLinker->isModuleLoaded(name)) {
            acrxDynamicLinker->unlockApplication(acrxDynamicLinker->appIdOf(name));
            acedArxUnload(name);
        }
    modules::SetPanelHooks(m_previous);
    DrawingTest::TearDown();
}

void ManagerTest::SetValue(HKEY root, const wchar_t* name, const wchar_t* value) {
    if (value != nullptr) {
        ASSERT_TRUE(KV::SetRegStr(root, KV::GetSoftRegItem(), name, value));
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, KV::GetSoftRegItem(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteValue(key, name);
    RegCloseKey(key);
}

void ManagerTest::Plant(const std::wstring& relative, const std::wstring& folder) {
    std::filesystem::path target = suitetest::Native(folder + relative);
    target.replace_extension(".so");
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(MODULEMANAGER_STANDIN, target, std::filesystem::copy_options::overwrite_existing);
}

void ManagerTest::ForgetInstallDir() {
    SetValue(HKEY_CURRENT_USER, L"Install", nullptr);
}

bool ManagerTest::Loaded(const wchar_t* name) {
    return acrxDynamicLinker->isModuleLoaded(name);
}

void ManagerTest::LoadManager() {
    ASSERT_EQ(acedArxLoad(L"modulemanager"), RTNORM) << acrxDynamicLinker->lastError();
}

std::vector<std::wstring>& ManagerTest::Calls() {
    return g_calls;
}

HINSTANCE ManagerTest::ConfigureResource() {
    return g_configureResource;
}

} // namespace modulemanager::test

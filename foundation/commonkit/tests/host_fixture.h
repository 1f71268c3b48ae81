// The fixture of the CAD host tests: commonkit started with an INIT.ini that
// names the suite's product key and a host release, a temporary folder of
// its own, and helpers that lay out the host's registry keys and program.
#pragma once

#include "kit_test.h"

#include "commonkit/hoststart.h"
#include "commonkit/regkey.h"
#include "hostinternal.h"

#include "base/winconst.h"
#include "mfc/collections.h"

#include <functional>
#include <string>
#include <vector>

namespace hosttest {

inline const std::wstring kSoftKey = L"SOFTWARE\\Tarvel\\Road\\1.0";

// Records every start it is asked for; refuses when `accept` is false.
class RecordingLauncher : public KV::CadHostLauncher {
public:
    struct Call {
        std::wstring program;
        std::wstring arguments;
    };
    bool Launch(const CString& program, const CString& arguments, HANDLE* process, HANDLE* thread) override {
        calls.push_back({program.str(), arguments.str()});
        if (onLaunch) onLaunch(calls.back());
        return accept;
    }
    std::vector<Call> calls;
    bool accept = true;
    std::function<void(const Call&)> onLaunch;
};

class HostTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        m_savedTmp = kittest::GetEnv("TMPDIR");
        kittest::fs::create_directories(m_root / "tmp");
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        m_previous = KV::SetCadHostLauncher(&launcher);
        Start(L"17.1");
    }
    void TearDown() override {
        KV::SetCadHostLauncher(m_previous);
        KV::detail::ResetHostCaches();
        kittest::RestoreEnv("TMPDIR", m_savedTmp);
        for (const char* name : {"ACADCurrentProfiles", "SoftwareProfileKey"})
            unsetenv(name);
        KitTest::TearDown();
    }

    // Starts commonkit with release `release` and the given extra INIT.ini text.
    void Start(const std::wstring& release, const std::wstring& extra = L"") {
        StartKit(
            L"[System]\r\nSoftName=Road\r\nVersion=1.0\r\nCompanyName=Tarvel\r\n"
            L"[Software]\r\nInstallDir=InstallDir,HKCU\r\nWorkDir=WorkDir,HKCU\r\nLocalDir=LocalDir,HKCU\r\n"
            L"[CADCmdLine]\r\nACADVer=" +
            release + L"\r\n" + extra);
        KV::detail::ResetHostCaches();
    }

    static void Set(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
        ASSERT_TRUE(KV::SetRegStr(root, key.c_str(), name.c_str(), value.c_str())) << kittest::fs::path(key);
    }
    static std::wstring Get(HKEY root, const std::wstring& key, const std::wstring& name) {
        CString text;
        return KV::GetRegStr(root, key.c_str(), name.c_str(), text) ? text.str() : L"<missing>";
    }
    static bool KeyExists(HKEY root, const std::wstring& key) {
        CKey k;
        return k.Open(root, key.c_str(), KEY_READ) != 0;
    }

    // A host product of `release` installed in `folder` (with Acad.exe),
    // current under both roots, with profile `profile` current.
    void InstallHost(const std::wstring& release, const std::wstring& product, const std::wstring& folder,
                     const std::wstring& profile = L"用户配置") {
        std::wstring releaseKey = L"Software\\Autodesk\\AutoCAD\\R" + release;
        Set(HKEY_LOCAL_MACHINE, releaseKey + L"\\" + product, L"AcadLocation", folder);
        Set(HKEY_LOCAL_MACHINE, releaseKey, L"CurVer", product);
        Set(HKEY_CURRENT_USER, releaseKey, L"CurVer", product);
        Set(HKEY_CURRENT_USER, releaseKey + L"\\" + product, L"LocalRootFolder", L"T:\\Local\\CAD\\");
        Set(HKEY_CURRENT_USER, releaseKey + L"\\" + product, L"RoamableRootFolder", L"T:\\Roam\\CAD\\");
        Set(HKEY_CURRENT_USER, releaseKey + L"\\" + product + L"\\Profiles", L"", profile);
        Set(HKEY_CURRENT_USER, ProfileKey(release, product, profile) + L"General Configuration", L"MenuFile",
            L"acad");
        std::wstring exe = folder;
        if (exe.back() != L'\\') exe += L'\\';
        kittest::WriteText(exe + L"Acad.exe", L"");
    }
    static std::wstring ProfileKey(const std::wstring& release, const std::wstring& product,
                                   const std::wstring& profile) {
        return L"Software\\Autodesk\\AutoCAD\\R" + release + L"\\" + product + L"\\Profiles\\" + profile +
               L"\\";
    }
    void InstallSuite() {
        Set(HKEY_CURRENT_USER, kSoftKey, L"InstallDir", L"T:\\Road");
        Set(HKEY_CURRENT_USER, kSoftKey, L"WorkDir", L"T:\\Work");
        Set(HKEY_CURRENT_USER, kSoftKey, L"LocalDir", L"T:\\Local");
        kittest::fs::create_directories(Native(L"T:\\Road"));
        kittest::fs::create_directories(Native(L"T:\\Local"));
        KV::detail::ResetRegistryCaches();
        KV::detail::ResetFolderCaches();
    }

    RecordingLauncher launcher;

private:
    KV::CadHostLauncher* m_previous = nullptr;
    std::optional<std::string> m_savedTmp;
};

} // namespace hosttest

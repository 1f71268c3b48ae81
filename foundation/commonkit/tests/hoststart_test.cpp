#include "host_fixture.h"

#include "commonkit/cadhost.h"
#include "commonkit/cadmenu.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"

#include "win/env.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/sync.h"

#include <cstdlib>

namespace {

using hosttest::HostTest;
using hosttest::kSoftKey;
using kittest::ReadText;
using kittest::WriteText;

std::wstring Env(const wchar_t* name) {
    wchar_t buffer[8192] = {};
    return GetEnvironmentVariable(name, buffer, 8192) ? std::wstring(buffer) : L"<unset>";
}

// --- command line --------------------------------------------------------------

TEST_F(HostTest, CommandLineJoinsTheSuiteAndProfileSearchPaths) {
    InstallHost(L"17.1", L"ACAD-1", L"T:\\CAD17\\", L"P1");
    std::wstring general = ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"General";
    struct Case {
        const wchar_t* suite;
        const wchar_t* profile; // nullptr: the profile has no search path
        const wchar_t* extra;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\A;", L"c:\\a;C:\\B", L"", L"/s \"C:\\A;C:\\B\" /nologo"},
        {L";C:\\A", L"C:\\B; C:\\C ", L"NoLogo=0\r\n",
         L"/s \"C:\\A;C:\\B;C:\\C\""}, // the last entry counts too
        {L"C:\\A", L"C:\\B;;", L"", L"/s \"C:\\A;C:\\B\" /nologo"},
        {L"C:\\A", nullptr, L"DefaultCADSearchPath=D:\\S;D:\\F\r\n", L"/s \"C:\\A;D:\\S;D:\\F\" /nologo"},
        {L"", nullptr, L"", L"/s \"Support;Fonts;express\" /nologo"}, // the release 15 folder is unknown
    };
    for (const Case& c : cases) {
        Start(L"17.1",
              std::wstring(L"/s=") + c.suite + L"\r\nACADExePath=%INSTALLDIR%..\\cad.exe\r\n" + c.extra);
        HKEY k = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, general.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
            RegDeleteValue(k, L"ACAD");
            RegCloseKey(k);
        }
        if (c.profile) Set(HKEY_CURRENT_USER, general, L"ACAD", c.profile);
        CString program, commandLine;
        EXPECT_TRUE(KV::GetCADCmdLineString(program, commandLine));
        EXPECT_EQ(commandLine, c.expected) << c.suite;
        EXPECT_EQ(program, L"..\\cad.exe"); // the installation folder is unknown
    }
}

TEST_F(HostTest, StartupAcadStartsTheReleaseWithPointZero) {
    InstallHost(L"17.0", L"ACAD-1", L"T:\\CAD17\\");
    Start(L"17");
    HANDLE process = reinterpret_cast<HANDLE>(1);
    ASSERT_TRUE(KV::StartupAcad(L"/b start.scr", &process));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, L"T:\\CAD17\\Acad.exe");
    EXPECT_EQ(launcher.calls[0].arguments, L" /nologo /b start.scr");

    launcher.accept = false;
    EXPECT_FALSE(KV::StartupAcad(L"", nullptr));
    Start(L"16");
    EXPECT_FALSE(KV::StartupAcad(L"", nullptr)); // no host of that release
    EXPECT_EQ(launcher.calls.size(), 2u);
}

TEST_F(HostTest, StartupSavesTheMenusPreparesThePathAndStarts) {
    InstallSuite();
    InstallHost(L"17.1", L"ACAD-1", L"T:\\CAD17\\", L"P1");
    Set(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"CommonFilesDir",
        L"C:\\Common\\");
    Start(L"17.1", L"ACADExePath=T:\\CAD17\\Acad.exe\r\n/s=T:\\Road\\Support\r\n"
                   L"[CADMenu]\r\nEnableSaveCadMenu=1\r\n");
    WriteText(L"T:\\Work\\ACADMenu.INI", L"[Other]\r\nK=V\r\n");
    KV::CADMenuSetting().SetFilePath(L"T:\\Work\\ACADMenu.INI");
    SetEnvironmentVariable(L"Path", L"C:\\Keep;c:\\common\\tarvel shared\\cad;D:\\Keep2");

    HANDLE process = nullptr, thread = nullptr;
    ASSERT_TRUE(KV::StartupACAD(&process, &thread));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, L"T:\\CAD17\\Acad.exe");
    // "Support" of the default path (the release 15 folder is unknown) is part of the suite's list.
    EXPECT_EQ(launcher.calls[0].arguments, L"/s \"T:\\Road\\Support;Fonts;express\" /nologo");
    EXPECT_TRUE(KV::IsInSoftware());
    EXPECT_NE(ReadText(L"T:\\Work\\ACADMenu.INI").find(L"*MenuPathName=acad"), std::wstring::npos);
    std::wstring path = Env(L"Path");
    EXPECT_EQ(path.rfind(L"C:\\Keep;D:\\Keep2;", 0), 0u) << kittest::fs::path(path);
    EXPECT_NE(path.find(L";C:\\Common\\Tarvel Shared\\CAD"), std::wstring::npos);
}

TEST_F(HostTest, StartupWithoutAProgramChangesNothing) {
    InstallSuite();
    Start(L"17.1", L"ACADExePath=T:\\Missing\\Acad.exe\r\n[CADMenu]\r\nEnableSaveCadMenu=1\r\n");
    EXPECT_FALSE(KV::StartupACAD(nullptr, nullptr)); // and no automation server to ask
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_FALSE(kittest::NativeExists(L"T:\\Work\\ACADMenu.INI"));
}

TEST_F(HostTest, PrepareCadPathDropsTheProgramsOwnEntriesAndNeedsTheCommonFolder) {
    SetEnvironmentVariable(L"Path", L"C:\\A;C:\\Own;C:\\B");
    EXPECT_FALSE(KV::detail::PrepareCadPath());
    EXPECT_EQ(Env(L"Path"), L"C:\\A;C:\\Own;C:\\B");

    Set(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"CommonFilesDir",
        L"C:\\Common");
    std::wstring exe = platform::UnmapPath(platform::ExecutableFile());
    std::wstring name = exe.substr(exe.rfind(L'\\') + 1);
    Set(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + name, L"Path",
        L"c:\\own;C:\\Other");
    ASSERT_TRUE(KV::detail::PrepareCadPath());
    EXPECT_EQ(Env(L"Path"),
              L"C:\\A;C:\\B;" + exe.substr(0, exe.rfind(L'\\')) + L";C:\\Common\\Tarvel Shared\\CAD");
}

TEST_F(HostTest, ThePlatformLauncherStartsTheConsoleHostOrReportsNone) {
    KV::SetCadHostLauncher(nullptr);
    auto saved = kittest::GetEnv("SUITE_CADHOST");
    setenv("SUITE_CADHOST", (m_root / "no-such-cadhost").c_str(), 1);
    HANDLE process = nullptr;
    EXPECT_FALSE(KV::CurrentCadHostLauncher().Launch(L"C:\\CAD\\Acad.exe", L" /nologo", &process, nullptr));
    EXPECT_EQ(process, nullptr);

    setenv("SUITE_CADHOST", "/bin/true", 1);
    ASSERT_TRUE(KV::CurrentCadHostLauncher().Launch(L"C:\\CAD\\Acad.exe", L" /nologo", &process, nullptr));
    ASSERT_NE(process, nullptr);
    WaitForSingleObject(process, 10000);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(process);
    kittest::RestoreEnv("SUITE_CADHOST", saved);
    KV::SetCadHostLauncher(&launcher);
}

// --- with the suite's profile -------------------------------------------------------

class ProfileStartTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallSuite();
        Start(L"17");
        Set(HKEY_CURRENT_USER, L"Software\\Autodesk\\AutoCAD", L"CurVer", L"R17.1");
        InstallHost(L"17.1", L"ACAD-1", L"T:\\CAD171\\", L"User");
        m_suite = ProfileKey(L"17.1", L"ACAD-1", L"道路设计");
        m_user = ProfileKey(L"17.1", L"ACAD-1", L"User");
        WriteText(L"T:\\Road\\Profile.arg", L"\"Path\"=\"%InstallDir%\\Support;%ACADDir%\"\r\n"
                                            L"C:\\X\r\n\"C:\\X\"\r\nProfile=%ProfileName% %CurVer%\r\n"
                                            L"Roots=%LocalRootFolder%|%RoamableRootFolder%\r\n");
        launcher.onLaunch = [this](const hosttest::RecordingLauncher::Call& call) {
            std::wstring args = call.arguments;
            std::size_t open = args.find(L'"'), close = args.find(L'"', open + 1);
            if (open != std::wstring::npos && close != std::wstring::npos)
                argumentCopies.push_back(args.substr(open + 1, close - open - 1));
        };
    }
    bool StartProfile(const wchar_t* arguments = nullptr) {
        HANDLE process = nullptr;
        return arguments
                   ? KV::StartupACAD(L"T:\\Road\\Profile.arg", L"道路设计", arguments, &process, nullptr)
                   : KV::StartupACAD(L"T:\\Road\\Profile.arg", L"道路设计", &process, nullptr);
    }
    std::wstring m_suite, m_user;
    std::vector<std::wstring> argumentCopies;
};

TEST_F(ProfileStartTest, TheDigestIsMd5OfTheLowerCaseFolder) {
    EXPECT_EQ(KV::detail::InstallDigest(L"T:\\Road\\"), L"3d3bccbdaba4611a1e4404723b2c5ed5");
    EXPECT_EQ(KV::detail::InstallDigest(L"T:\\ROAD"), L"3d3bccbdaba4611a1e4404723b2c5ed5");
    EXPECT_EQ(KV::detail::InstallDigest(L"T:\\Other"), L"a75ef30aff23ff3a2fab55ef6c7efb82");
}

TEST_F(ProfileStartTest, FirstStartExpandsTheArgumentFileAndStoresTheDigest) {
    Set(HKEY_CURRENT_USER, m_suite + L"Dialogs\\Old", L"x", L"1");
    Set(HKEY_CURRENT_USER, kSoftKey, L"InstallKey", L"older digest");
    ASSERT_TRUE(StartProfile());
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, L"T:\\CAD171\\Acad.exe");
    ASSERT_EQ(argumentCopies.size(), 1u);
    EXPECT_EQ(launcher.calls[0].arguments,
              L" /nologo /p \"" + argumentCopies[0] + L"\" "); // one blank at the end
    EXPECT_EQ(argumentCopies[0].find(L"KvCadArg-"), argumentCopies[0].rfind(L'\\') + 1);

    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, m_suite)); // reset: the host makes it again from the file
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSoftKey, L"17.1_ACAD-1_InstallKey"),
              L"3d3bccbdaba4611a1e4404723b2c5ed5");
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSoftKey, L"InstallKey"), L"<missing>");
    EXPECT_EQ(ReadText(argumentCopies[0]), L"\"Path\"=\"T:\\\\Road\\\\Support;T:\\\\CAD171\"\r\n"
                                           L"C:\\X\r\n\"C:\\\\X\"\r\nProfile=道路设计 ACAD-1\r\n"
                                           L"Roots=T:\\Local\\CAD|T:\\Roam\\CAD\r\n");
    EXPECT_EQ(Env(L"ACADCurrentProfiles"), L"User");
    EXPECT_EQ(Env(L"SoftwareProfileKey"), m_suite.substr(0, m_suite.size() - 1));
    EXPECT_EQ(Env(L"InstallDir"), L"<unset>");
}

TEST_F(ProfileStartTest, SameFolderCopiesTheDialogSettingsOfAnotherCurrentProfile) {
    Set(HKEY_CURRENT_USER, kSoftKey, L"17.1_ACAD-1_InstallKey", L"3d3bccbdaba4611a1e4404723b2c5ed5");
    Set(HKEY_CURRENT_USER, m_suite + L"Dialogs\\Old", L"x", L"1");
    Set(HKEY_CURRENT_USER, m_suite + L"General", L"keep", L"1");
    Set(HKEY_CURRENT_USER, m_user + L"Dialogs\\Plot", L"Size", L"A3");
    ASSERT_TRUE(StartProfile(L"/b x.scr"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, m_suite + L"Dialogs\\Old"));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, m_suite + L"Dialogs\\Plot", L"Size"), L"A3");
    EXPECT_EQ(Get(HKEY_CURRENT_USER, m_suite + L"General", L"keep"), L"1");
    EXPECT_EQ(launcher.calls[0].arguments.substr(launcher.calls[0].arguments.size() - 10), L"\" /b x.scr");

    // With the suite's profile current the profiles are left alone.
    Set(HKEY_CURRENT_USER, L"Software\\Autodesk\\AutoCAD\\R17.1\\ACAD-1\\Profiles", L"", L"道路设计");
    Set(HKEY_CURRENT_USER, m_user + L"Dialogs\\Plot", L"Size", L"A1");
    ASSERT_TRUE(StartProfile());
    EXPECT_EQ(Get(HKEY_CURRENT_USER, m_suite + L"Dialogs\\Plot", L"Size"), L"A3");
}

TEST_F(ProfileStartTest, TheDispatchTriesTheCurrentReleaseThenNewestFirst) {
    InstallHost(L"17.0", L"ACAD-0", L"T:\\CAD170\\", L"User");
    launcher.accept = false;
    Script(L"OK");
    EXPECT_FALSE(StartProfile());
    std::vector<std::wstring> programs;
    for (const auto& call : launcher.calls)
        programs.push_back(call.program);
    EXPECT_EQ(programs, (std::vector<std::wstring>{L"T:\\CAD171\\Acad.exe", L"T:\\CAD171\\Acad.exe",
                                                   L"T:\\CAD170\\Acad.exe"}));
    // No copy of the argument file is left behind for a host that never started.
    for (const std::wstring& copy : argumentCopies)
        EXPECT_FALSE(kittest::NativeExists(copy));
}

TEST_F(ProfileStartTest, UnsupportedReleasesAndBadProfileNamesStartNothing) {
    for (const wchar_t* release : {L"19", L""}) {
        Start(release);
        Script(L"OK");
        EXPECT_FALSE(StartProfile()) << release;
    }
    auto transcript = platform::Interaction::Instance().Transcript();
    EXPECT_NE(transcript[0].find(L"AutoCAD安装错误，请直接启动AutoCAD以解决问题！"), std::wstring::npos);

    Start(L"17");
    Set(HKEY_CURRENT_USER, m_user + L"General", L"x", L"1");
    HANDLE process = nullptr;
    for (const wchar_t* bad : {L"", L"  ", L"..\\User", L"a/b"})
        EXPECT_FALSE(KV::StartupACAD(L"T:\\Road\\Profile.arg", bad, &process, nullptr));
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, m_user + L"General"));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSoftKey, L"17.1_ACAD-1_InstallKey"), L"<missing>");
}

// --- through automation -----------------------------------------------------------------

struct FakeHost {
    bool startedHere = true;
    bool hasDocument = true;
    std::wstring path = L"T:\\CAD17\\";
    std::wstring activeProfile = L"User";
    std::vector<std::wstring> log;
    std::wstring importedText;
    int connects = 0;
};

class FakeApp : public KV::CadAutomationApp {
public:
    explicit FakeApp(FakeHost& host) : m_host(host) {}
    bool StartedHere() const override { return m_host.startedHere; }
    bool SetVisible(bool v) override { return Log(v ? L"Visible" : L"Hidden"); }
    bool GetPath(CString& folder) override {
        folder = m_host.path;
        return true;
    }
    bool HasActiveDocument() override { return m_host.hasDocument; }
    bool SaveActiveDocumentAs(const CString& file) override {
        EXPECT_TRUE(kittest::NativeExists(file.str()));
        return Log(L"SaveAs");
    }
    bool GetActiveProfile(CString& name) override {
        name = m_host.activeProfile;
        return true;
    }
    bool SetActiveProfile(const CString& name) override {
        m_host.activeProfile = name.str();
        return Log(L"ActiveProfile=" + name.str());
    }
    bool ImportProfile(const CString& name, const CString& file, bool paths) override {
        m_host.importedText = ReadText(file.str());
        m_host.log.push_back(L"Import " + name.str() + (paths ? L" with paths" : L""));
        m_host.log.push_back(file.str());
        return true;
    }
    bool Quit() override { return Log(L"Quit"); }

private:
    bool Log(const std::wstring& s) {
        m_host.log.push_back(s);
        return true;
    }
    FakeHost& m_host;
};

class FakeConnector : public KV::CadAutomationConnector {
public:
    explicit FakeConnector(FakeHost& host) : m_host(host) {}
    KV::CadAutomationApp* Connect(const CString& className) override {
        ++m_host.connects;
        m_host.log.push_back(L"Connect " + className.str());
        return new FakeApp(m_host);
    }

private:
    FakeHost& m_host;
};

class AutomationTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallSuite();
        m_previous = KV::SetCadAutomationConnector(&connector);
    }
    void TearDown() override {
        KV::SetCadAutomationConnector(m_previous);
        HostTest::TearDown();
    }
    FakeHost host;
    FakeConnector connector{host};

private:
    KV::CadAutomationConnector* m_previous = nullptr;
};

TEST_F(AutomationTest, AKnownFolderIsUsedWithoutStartingTheHost) {
    WriteText(L"T:\\CAD17\\acad.exe", L"");
    for (const wchar_t* exe : {L"%ACADDIR%acad.exe", L"D:\\CAD\\acad.exe"}) {
        Start(L"17", std::wstring(L"ACADExePath=") + exe + L"\r\nCADPathNameCOM=T:\\CAD17\\\r\n");
        CString folder, program;
        ASSERT_TRUE(KV::GetCADPath_I(folder, program));
        EXPECT_EQ(folder, L"T:\\CAD17\\");
        EXPECT_EQ(program, L"T:\\CAD17\\acad.exe");
    }
    EXPECT_EQ(host.connects, 0);
}

TEST_F(AutomationTest, TheFolderIsAskedOfAHostThatIsEndedOnlyWhenStartedHere) {
    for (bool startedHere : {true, false}) {
        Start(L"17.0");
        host = FakeHost{};
        host.startedHere = startedHere;
        CString folder, program;
        ASSERT_TRUE(KV::GetCADPath_I(folder, program));
        EXPECT_EQ(folder, L"T:\\CAD17\\");
        EXPECT_EQ(program, L"T:\\CAD17\\Acad.exe");
        std::vector<std::wstring> expected{L"Connect AutoCAD.Application.17"};
        if (startedHere) expected.insert(expected.end(), {L"SaveAs", L"Quit"});
        EXPECT_EQ(host.log, expected);
        EXPECT_NE(ReadText(L"T:\\kit\\INIT.ini").find(L"CADPathNameCOM=T:\\CAD17"), std::wstring::npos);
    }
    // The saved drawing does not stay in the temporary folder.
    EXPECT_TRUE(kittest::fs::is_empty(m_root / "tmp"));
}

TEST_F(AutomationTest, StartupImportsTheProfileUnlessItIsCurrent) {
    WriteText(L"T:\\Road\\Profile.arg", L"\"Support\"=\"%INSTALLDIR%Support\"\r\nName=%ProfileName%\r\n");
    ASSERT_TRUE(KV::StartupACAD_I(L"T:\\Road\\Profile.arg", L"道路设计"))
        << host.log.size() << KV::IsExist(L"T:\\Road\\Profile.arg")
        << kittest::fs::path(KV::GetStartupAcadVer().str());
    ASSERT_EQ(host.log.size(), 5u);
    EXPECT_EQ(host.log[1], L"Visible");
    EXPECT_EQ(host.log[2], L"Import 道路设计 with paths");
    EXPECT_EQ(host.log[4], L"ActiveProfile=道路设计");
    EXPECT_EQ(host.importedText, L"\"Support\"=\"T:\\\\Road\\\\Support\"\r\nName=道路设计\r\n");
    EXPECT_FALSE(kittest::NativeExists(host.log[3])); // removed after the import
    EXPECT_NE(ReadText(L"T:\\kit\\INIT.ini").find(L"CADPathNameCOM=T:\\CAD17\\"), std::wstring::npos);

    host.log.clear();
    host.activeProfile = L"道路设计";
    ASSERT_TRUE(KV::StartupACAD_I(L"T:\\Road\\Profile.arg", L"道路设计"));
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"Connect AutoCAD.Application.17.1", L"Visible"}));

    EXPECT_FALSE(KV::StartupACAD_I(L"T:\\Road\\Missing.arg", L"道路设计"));
}

TEST_F(AutomationTest, NoReleaseMeansNoWorker) {
    Start(L"");
    CString folder, program;
    EXPECT_FALSE(KV::GetCADPath_I(folder, program));
    WriteText(L"T:\\Road\\Profile.arg", L"x\r\n");
    EXPECT_FALSE(KV::StartupACAD_I(L"T:\\Road\\Profile.arg", L"P"));
    EXPECT_EQ(host.connects, 0);

    KV::SetCadAutomationConnector(nullptr); // the platform has no automation server of the host
    Start(L"17");
    EXPECT_FALSE(KV::GetCADPath_I(folder, program));
    KV::SetCadAutomationConnector(&connector);
}

} // namespace

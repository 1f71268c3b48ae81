// The loader in the host: loading and unloading, the product listing, the
// demand-load entry, the product commands and "KV_ExecCommand".
#include "launchpad/shell/shell.h"
#include "launchpad/cleanup/supportclean.h"
#include "launchpad/starts/starts.h"
#include "launchpad/toolbar/apptoolbar.h"

#include "modulekit/startupclean.h"

#include "productfixture.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/appinfo.h"
#include "hostui/profile.h"
#include "rx/dynlinker.h"
#include "rx/rxregsvc.h"
#include "win/env.h"

#include <cstdlib>

namespace lptest {
namespace {

struct StartCall {
    std::wstring kind; // "configured" or "legacy"
    std::wstring what; // install folder and id, or the legacy command
};
std::vector<StartCall> g_starts;

void RecordConfigured(const CString& installDir, int productId) {
    g_starts.push_back({L"configured", std::wstring(installDir.GetString()) + L"|" + std::to_wstring(productId)});
}
void RecordLegacy(const launchpad::SOFTWARE& product) {
    g_starts.push_back({L"legacy", product.Command.GetString()});
}

const std::wstring kEntryKey = AcadAppInfo::EntryKey(L"launchpad");

class ShellTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        g_starts.clear();
        launchpad::shell::SetProductStarts(RecordConfigured, RecordLegacy);
        SandboxEnv().Keep("KV_ExecCommand");
        acedClearCommandLineText();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"launchpad")) acedArxUnload(L"launchpad");
        launchpad::shell::SetProductStarts(nullptr, nullptr);
        launchpad::DeleteToolbar(launchpad::kToolbarName);
        acDocManager->closeAll();
        LoaderTest::TearDown();
    }
    static void Load() { ASSERT_EQ(acedArxLoad(L"launchpad"), RTNORM) << acrxDynamicLinker->lastError(); }
    static std::vector<std::wstring> ValueNames(const std::wstring& key) {
        std::vector<std::wstring> names;
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return names;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256] = {};
            DWORD size = 256;
            if (RegEnumValue(handle, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name);
        }
        RegCloseKey(handle);
        return names;
    }
    static DWORD StoredLoadReason() {
        DWORD reason = 0;
        launchpad::ReadRegDword(HKEY_CURRENT_USER, kEntryKey.c_str(), L"LOADCTRLS", reason);
        return reason;
    }
};

TEST_F(ShellTest, LoadingRegistersTheCommandsAndUnloadingTakesThemAndTheTemporaryFilesBack) {
    WriteProductFixture();
    Script(L"OK");
    Load();
    // The repeated ROAD is one command.
    EXPECT_EQ(acedRegCmds->groupCount(L"KVAPP"), 7);
    for (const wchar_t* name : {L"KVAPP", L"KVAPPCFG", L"ROAD", L"SUBB", L"DEMO", L"PLAIN", L"NOPROF"})
        EXPECT_TRUE(acedIsCommand(name)) << name;
    EXPECT_FALSE(TempNames().empty());

    ASSERT_EQ(acedArxUnload(L"launchpad"), RTNORM);
    EXPECT_EQ(acedRegCmds->groupCount(L"KVAPP"), 0);
    EXPECT_FALSE(acedIsCommand(L"ROAD"));
    EXPECT_TRUE(TempNames().empty());
    // The entry stays.
    EXPECT_EQ(StoredLoadReason(), 2u);
    // Both reactors are gone with the module: the host's events reach none.
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Other"), Acad::eOk);
    EXPECT_EQ(ed::RunCommandLine(L"(+ 1 2)"), RTNORM);
    EXPECT_EQ(ed::RunCommandLine(L"REDRAW"), RTNORM);
    EXPECT_EQ(launchpad::shell::LastCommandName(), L"");
}

TEST_F(ShellTest, KvappListsTheProductsInEnumerationOrder) {
    suitetest::WriteBytes(L"T:\\apps\\road\\Product.Config", ProductConfig({{3, "道路", "ROAD"}, {4, "", "OTHER"}}));
    struct Case {
        bool entries;
        std::wstring printed;
    };
    const std::wstring header = L"\n\t\t\t\t\t\t\t\t\t\t\t\t\tTarvel科技有限公司\n";
    const Case cases[] = {
        {false, header + L"\n"},
        {true, header + L"\n\t\t\t\t\t\t1.\tROAD        ： 道路" + L"\n\t\t\t\t\t\t2.\tOTHER       ： Tarvel软件" + L"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        if (c.entries) {
            // One folder written with and without its trailing backslash.
            WriteEntry(L"a", {{L"InstallDir", L"T:\\apps\\road"}, {L"ProductId", L"3"}});
            WriteEntry(L"b", {{L"InstallDir", L"T:\\apps\\road\\"}, {L"ProductId", L"4"}});
        }
        Load();
        acedClearCommandLineText();
        EXPECT_EQ(ed::RunCommandLine(L"KVAPP"), RTNORM);
        EXPECT_EQ(std::wstring(acedCommandLineText()), c.printed);
        EXPECT_TRUE(g_starts.empty());
        acedArxUnload(L"launchpad");
    }
}

TEST_F(ShellTest, AConsoleHostSessionLoadsTheLoaderAndListsTheProducts) {
    WriteEntry(L"a", {{L"InstallDir", L"T:\\apps\\road"}, {L"ProductId", L"3"}});
    suitetest::WriteBytes(L"T:\\apps\\road\\Product.Config", ProductConfig({{3, "道路", "ROAD"}}));
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(L"KVAPP\nQUIT\n", {L"launchpad"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.failures.empty());
    EXPECT_NE(suitetest::CommandLineText().find(L"\n\t\t\t\t\t\t1.\tROAD        ： 道路\n"), std::wstring::npos);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"launchpad"));
    EXPECT_TRUE(TempNames().empty());
}

TEST_F(ShellTest, TheDemandLoadEntryIsWrittenAndAStoredLoadReasonSurvives) {
    WriteEntry(L"a", {{L"InstallDir", L"T:\\apps\\road"}, {L"ProductId", L"3"}});
    suitetest::WriteBytes(L"T:\\apps\\road\\Product.Config", ProductConfig({{3, "道路", "ROAD"}}));
    Load();
    EXPECT_EQ(StoredLoadReason(), 2u);
    EXPECT_EQ(ValueNames(kEntryKey + L"\\Groups"), std::vector<std::wstring>{L"KVAPP"});
    EXPECT_EQ(ValueNames(kEntryKey + L"\\Commands"), (std::vector<std::wstring>{L"KVAPP", L"KVAPPCFG", L"ROAD"}));
    CString loader;
    EXPECT_TRUE(launchpad::ReadRegString(HKEY_CURRENT_USER, kEntryKey.c_str(), L"LOADER", loader));
    EXPECT_EQ(loader, launchpad::LoaderModulePath());
    acedArxUnload(L"launchpad");

    launchpad::WriteRegDword(HKEY_CURRENT_USER, kEntryKey.c_str(), L"LOADCTRLS", 4);
    Load();
    EXPECT_EQ(StoredLoadReason(), 4u);
}

TEST_F(ShellTest, ProductCommandsStartTheFirstProductOfThatCommandByItsKind) {
    WriteProductFixture();
    Script(L"OK");
    Load();
    struct Case {
        const wchar_t* typed;
        std::vector<std::wstring> started;
    };
    const Case cases[] = {
        {L"road", {L"configured|T:\\apps\\road|3"}}, // the first of two ROAD entries
        {L"SubB", {L"configured|T:\\apps\\sub|5"}},
        {L"demo", {L"legacy|DEMO"}},
        {L"KVAPP", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g_starts.clear();
        EXPECT_EQ(ed::RunCommandLine(c.typed), RTNORM);
        std::vector<std::wstring> started;
        for (const StartCall& s : g_starts) started.push_back(s.kind + L"|" + s.what);
        EXPECT_EQ(started, c.started);
    }
}

TEST_F(ShellTest, ExecCommandStartsTheNamedProductOnceAndIsRemoved) {
    WriteProductFixture();
    struct Case {
        const char* value; // nullptr: unset
        std::vector<std::wstring> started;
    };
    const Case cases[] = {
        {"road", {L"configured|T:\\apps\\road|3"}},
        {"DEMO", {L"legacy|DEMO"}},
        {"UNKNOWN", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        g_starts.clear();
        Script(L"OK");
        if (c.value)
            SandboxEnv().Set("KV_ExecCommand", c.value);
        else
            SandboxEnv().Unset("KV_ExecCommand");
        Load();
        std::vector<std::wstring> started;
        for (const StartCall& s : g_starts) started.push_back(s.kind + L"|" + s.what);
        EXPECT_EQ(started, c.started);
        wchar_t value[16] = {};
        EXPECT_EQ(GetEnvironmentVariable(L"KV_ExecCommand", value, 16), 0u);
        EXPECT_FALSE(suitetest::GetEnv("KV_ExecCommand").has_value());
        acedArxUnload(L"launchpad");
    }
}

// The product the real starts run: its module prints when it loads, its
// expression after the command.
void WriteStartingProduct(const char* module = "bin\\lpstart.arx") {
    WriteEntry(L"a", {{L"InstallDir", L"T:\\apps\\start"}, {L"ProductId", L"9"}});
    suitetest::WriteBytes(L"T:\\apps\\start\\Product.Config",
                          "<?xml version=\"1.0\"?>\n<Tarvel><Product ID=\"9\" Name=\"起\">\n"
                          "<AppSettings><launchpad><Command>DEMOSTART</Command><SmallIcon>s.bmp</SmallIcon>"
                          "<LargeIcon>l.bmp</LargeIcon><ToolbarButtonName>B</ToolbarButtonName>"
                          "<ProfileName>P</ProfileName><ProfileFile>p.arg</ProfileFile></launchpad></AppSettings>\n"
                          "<Bootstrap><ArxLoad><File>" + std::string(module) + "</File></ArxLoad>"
                          "<LispExpr><Expr> (princ \"ok\") </Expr></LispExpr></Bootstrap>\n"
                          "</Product></Tarvel>\n");
}

class RealStartTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        launchpad::shell::SetProductStarts(nullptr, nullptr);
        if (const char* build = std::getenv("SUITE_BUILD_DIR"))
            SandboxEnv().Set("SUITE_MODULE_PATH", std::string(build) + "/tests/launchpadmodules");
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"lpstart")) acedArxUnload(L"lpstart");
        ShellTest::TearDown();
    }
    // Whether the command line shows the module's line and then "ok".
    static bool LoadedThenOk(const std::wstring& text) {
        const std::size_t loaded = text.find(L"lpstart: loaded");
        return loaded != std::wstring::npos && text.find(L"ok", loaded) != std::wstring::npos;
    }
};

TEST_F(RealStartTest, AConsoleHostSessionStartsAConfiguredProductByItsCommandOrAtStart) {
    WriteStartingProduct();
    suitetest::CommandLineText();
    suitetest::HostRun run = suitetest::RunHostScript(L"DEMOSTART\nQUIT\n", {L"launchpad"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.failures.empty());
    EXPECT_TRUE(LoadedThenOk(suitetest::CommandLineText()));
    acedArxUnload(L"lpstart");

    SandboxEnv().Set("KV_ExecCommand", "demostart");
    run = suitetest::RunHostScript(L"QUIT\n", {L"launchpad"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(LoadedThenOk(suitetest::CommandLineText()));
}

// The product's modules load while the loader itself loads: one that is
// missing (or loads) takes none of the loader's commands with it.
TEST_F(RealStartTest, AProductStartedWhileTheLoaderLoadsKeepsTheLoadersCommands) {
    for (const char* module : {"bin\\nosuch.arx", "bin\\lpstart.arx"}) {
        SCOPED_TRACE(module);
        WriteStartingProduct(module);
        SandboxEnv().Set("KV_ExecCommand", "demostart");
        Load();
        EXPECT_EQ(acrxDynamicLinker->isModuleLoaded(L"lpstart"), std::string(module) == "bin\\lpstart.arx");
        for (const wchar_t* name : {L"KVAPP", L"KVAPPCFG", L"DEMOSTART"})
            EXPECT_TRUE(acedIsCommand(name)) << platform::WideToUtf8(name);
        EXPECT_EQ(acedRegCmds->groupCount(L"KVAPP"), 3);
        if (acrxDynamicLinker->isModuleLoaded(L"lpstart")) acedArxUnload(L"lpstart");
        ASSERT_EQ(acedArxUnload(L"launchpad"), RTNORM);
        EXPECT_EQ(acedRegCmds->groupCount(L"KVAPP"), 0);
    }
}

TEST_F(RealStartTest, EveryDrawingLoadedAfterALegacyStartQueuesItsStartupLispAgain) {
    WriteProductFixture();
    Script(L"OK");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    Load();
    EXPECT_EQ(ed::RunCommandLine(L"demo"), RTNORM);
    CString lisp = launchpad::LegacyStartupLisp();
    ASSERT_TRUE(lisp.Left(15).CompareNoCase(L"T:\\legacy\\boot\\") == 0) << lisp.GetString();
    lisp.Replace(L'\\', L'/');
    const std::wstring trace = L"KV::Load Lisp \"" + std::wstring(lisp.GetString()) + L"\"";
    EXPECT_EQ(TracesStartingWith(trace).size(), 1u);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    EXPECT_EQ(TracesStartingWith(trace).size(), 2u);
    acedArxUnload(L"launchpad");
    EXPECT_TRUE(launchpad::LegacyStartupLisp().IsEmpty());
}

TEST_F(ShellTest, TheLoaderCleansTheSupportFilesAtItsStartAndAtEveryDrawingLoad) {
    launchpad::WriteRegString(HKEY_LOCAL_MACHINE, acrxProductKey(), L"AcadLocation", L"T:\\CAD\\");
    acedSetSupportPath(L"T:\\s1;T:\\s2");
    const std::wstring line = std::wstring(modulekit::kMaliciousLine) + L"\r\n";
    suitetest::WriteBytes(L"T:\\CAD\\Support\\ai_utils.lsp", platform::WideToAnsi(L"(b)\r\n" + line + line + line));
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    // One line at the loader's start, one at the load of the open drawing.
    ASSERT_EQ(acedArxLoad(L"launchpad"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\CAD\\Support\\ai_utils.lsp"), platform::WideToAnsi(L"(b)\r\n" + line));
    suitetest::WriteBytes(L"T:\\CAD\\Support\\logo.gif", "VRTLIB-1 planted");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\CAD\\Support\\logo.gif"));
    EXPECT_EQ(suitetest::ReadBytes((suitetest::Native(launchpad::LoaderQuarantineFolder().GetString()) / "logo.gif").wstring()), "VRTLIB-1 planted");
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\CAD\\Support\\ai_utils.lsp"), "(b)\r\n");
    acedSetSupportPath(L"");
}

} // namespace
} // namespace lptest

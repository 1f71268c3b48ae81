// The manager in the host: its commands of group "KVSYS", its LISP table in
// every drawing, the answers over the registry values of both hives, the
// load and unload commands with tiny planted modules, and a console host
// session.
#include "shell.h"

#include "managertest.h"

#include "modulekit/lisptable.h"

#include "base/codepage.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modulemanager::test {
namespace {

constexpr const wchar_t* kLispNames[] = {
    L"isloaded_pelva",         L"isloaded_yux",           L"interchangeautoload", L"oldroadrebuildautoload",
    L"interchangesetup",       L"oldroadrebuildsetup",    L"yuxmenuaddtovorlmenu", L"pelvamenuaddtovorlmenu",
    L"isloaded_zzc",           L"isloaded_traffic",       L"trafficautoload",     L"trafficsetup",
    L"trafficmenuaddtovorlmenu", L"IsX86Sys",
};

class ShellTest : public ManagerTest {
protected:
    static int DefinedCount() {
        int count = 0;
        for (const wchar_t* name : kLispNames) count += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return count;
    }
};

TEST_F(ShellTest, TheThirteenCommandsComeInTheirOrderAndGoWithTheModule) {
    const wchar_t* const expected[] = {L"PLVLOAD", L"PLVUNLOAD", L"ICLOAD",      L"ICUNLOAD",      L"KVPELVA",
                                       L"KVYUX",   L"KVVRCONFIGURE", L"KVZZC",   L"ZZCLOAD",       L"ZZCUNLOAD",
                                       L"KVTRAFFIC", L"TRAFFICLOAD", L"TRAFFICUNLOAD"};
    ASSERT_EQ(std::size(shell::kCommandNames), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(std::wstring(shell::kCommandNames[i]), expected[i]);
    LoadManager();
    EXPECT_EQ(acedRegCmds->groupCount(L"KVSYS"), 13);
    for (const wchar_t* name : expected) {
        AcEdCommand* found = acedRegCmds->lookupGlobalCmd(name);
        ASSERT_NE(found, nullptr) << platform::WideToUtf8(name);
        EXPECT_EQ(std::wstring(found->groupName()), L"KVSYS");
        EXPECT_EQ(std::wstring(found->localName()), name);
        EXPECT_EQ(found->commandFlags(), 3);
    }
    ASSERT_EQ(acedArxUnload(L"modulemanager"), RTNORM);
    EXPECT_EQ(acedRegCmds->groupCount(L"KVSYS"), 0);
    EXPECT_EQ(Calls(), std::vector<std::wstring>{L"close"}) << "every panel closes at unload";
}

TEST_F(ShellTest, TheLispTableIsDefinedInEveryDrawingAndOnlyUnderItsCodes) {
    const modulekit::LispTable& table = shell::LispFunctions();
    ASSERT_EQ(table.Count(), 14);
    for (int code = 1; code <= 14; ++code) EXPECT_EQ(std::wstring(table[code].name), kLispNames[code - 1]);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(15), nullptr);

    AcApDocument* first = curDoc();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = curDoc();
    LoadManager();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* third = curDoc();
    for (AcApDocument* doc : {first, second, third}) {
        ASSERT_EQ(acDocManager->setCurDocument(doc), Acad::eOk);
        EXPECT_EQ(DefinedCount(), 14);
        EXPECT_EQ(Eval(L"(IsX86Sys)"), L"T");
    }
    ASSERT_EQ(acedArxUnload(L"modulemanager"), RTNORM);
    for (AcApDocument* doc : {first, second, third}) {
        ASSERT_EQ(acDocManager->setCurDocument(doc), Acad::eOk);
        EXPECT_EQ(DefinedCount(), 0);
    }
}

TEST_F(ShellTest, ARefusedDefinitionStopsTheTableForThatDrawing) {
    const modulekit::LispTable& table = shell::LispFunctions();
    std::vector<modulekit::LispFunction> rows;
    for (int code = 1; code <= table.Count(); ++code) rows.push_back(table[code]);
    rows[4].name = L"interchange setup"; // a name the host refuses
    const modulekit::LispTable refused(L"modulemanager", rows);
    EXPECT_NE(refused.Define(), RTNORM);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(ed::IsLispFunctionDefined(kLispNames[i]), i < 4) << platform::WideToUtf8(kLispNames[i]);
    refused.Undefine();
}

TEST_F(ShellTest, TheFlagsAreAnsweredFromBothHives) {
    LoadManager();
    using Values = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
    const struct {
        Values machine;
        Values user;
        const wchar_t* lisp;
        const wchar_t* answer;
    } rows[] = {
        {{{L"InterchangeSetup", L"1"}}, {}, L"(interchangesetup)", L"T"},
        {{{L"InterchangeSetup", L"01"}}, {}, L"(interchangesetup)", L"T"},
        {{{L"InterchangeSetup", L"0"}}, {}, L"(interchangesetup)", L"nil"},
        {{{L"InterchangeSetup", L"True"}}, {}, L"(interchangesetup)", L"nil"},
        {{{L"InterchangeSetup", L""}}, {}, L"(interchangesetup)", L"nil"},
        {{}, {{L"InterchangeSetup", L"1"}}, L"(interchangesetup)", L"nil"},
        {{{L"VedUdedIzaduzoSetup", L"1"}}, {}, L"(oldroadrebuildsetup)", L"T"},
        {{}, {}, L"(oldroadrebuildsetup)", L"nil"},
        {{{L"JTRebuildSetup", L"1"}}, {}, L"(trafficsetup)", L"T"},
        {{{L"JTRebuildSetup", L"0"}}, {}, L"(trafficsetup)", L"nil"},
        {{}, {{L"InterchangeAutoLoad", L"True"}}, L"(interchangeautoload)", L"nil"},
        {{{L"InterchangeSetup", L"1"}}, {{L"InterchangeAutoLoad", L"True"}}, L"(interchangeautoload)", L"T"},
        {{{L"InterchangeSetup", L"1"}, {L"InterchangeAutoLoad", L"True"}}, {}, L"(interchangeautoload)", L"nil"},
        {{{L"InterchangeSetup", L"1"}}, {{L"YUXMenuAddToVORLMenu", L"TRUE"}}, L"(yuxmenuaddtovorlmenu)", L"T"},
        {{{L"InterchangeSetup", L"1"}}, {{L"YUXMenuAddToVORLMenu", L"true"}}, L"(yuxmenuaddtovorlmenu)", L"T"},
        {{{L"InterchangeSetup", L"1"}}, {{L"YUXMenuAddToVORLMenu", L"1"}}, L"(yuxmenuaddtovorlmenu)", L"nil"},
        {{}, {{L"YUXMenuAddToVORLMenu", L"True"}}, L"(yuxmenuaddtovorlmenu)", L"nil"},
        {{{L"VedUdedIzaduzoSetup", L"1"}}, {{L"VedUdedIzaduzoAutoLoad", L"True"}}, L"(oldroadrebuildautoload)", L"T"},
        {{}, {{L"VedUdedIzaduzoAutoLoad", L"True"}}, L"(oldroadrebuildautoload)", L"nil"},
        {{{L"VedUdedIzaduzoSetup", L"1"}}, {{L"PELVAMenuAddToVORLMenu", L"True"}}, L"(pelvamenuaddtovorlmenu)", L"T"},
        {{{L"VedUdedIzaduzoSetup", L"0"}}, {{L"PELVAMenuAddToVORLMenu", L"True"}}, L"(pelvamenuaddtovorlmenu)", L"nil"},
        {{{L"JTRebuildSetup", L"1"}}, {{L"TrafficAutoLoad", L"True"}}, L"(trafficautoload)", L"T"},
        {{}, {{L"TrafficAutoLoad", L"True"}}, L"(trafficautoload)", L"nil"},
        {{{L"JTRebuildSetup", L"1"}}, {{L"TrafficMenuAddToVORLMenu", L"True"}}, L"(trafficmenuaddtovorlmenu)", L"T"},
        {{{L"JTRebuildSetup", L"1"}}, {{L"TrafficMenuAddToVORLMenu", L"False"}}, L"(trafficmenuaddtovorlmenu)", L"nil"},
        {{}, {{L"TrafficMenuAddToVORLMenu", L"True"}}, L"(trafficmenuaddtovorlmenu)", L"nil"},
        {{}, {}, L"(IsX86Sys)", L"T"},
    };
    std::vector<std::pair<HKEY, const wchar_t*>> written;
    for (const auto& row : rows) {
        for (const auto& [root, name] : written) SetValue(root, name, nullptr);
        written.clear();
        for (const auto& [name, value] : row.machine) {
            SetValue(HKEY_LOCAL_MACHINE, name, value);
            written.emplace_back(HKEY_LOCAL_MACHINE, name);
        }
        for (const auto& [name, value] : row.user) {
            SetValue(HKEY_CURRENT_USER, name, value);
            written.emplace_back(HKEY_CURRENT_USER, name);
        }
        EXPECT_EQ(Eval(row.lisp), row.answer) << platform::WideToUtf8(row.lisp) << " with "
                                              << row.machine.size() << "+" << row.user.size() << " values";
    }
}

TEST_F(ShellTest, TheLoadedTestsAnswerAndTellUnlessQuiet) {
    LoadManager();
    const struct {
        const wchar_t* function;
        const wchar_t* file;
        const wchar_t* message;
    } rows[] = {
        {L"isloaded_pelva", L"VedUdedIzaduzo\\sup\\refitwork.arx",
         L"\n您没有加载＂Tarvel旧路改造设计＂软件,请先运行＂加载旧路改造设计＂命令!"},
        {L"isloaded_yux", L"Interchange\\sup\\rampwork.arx",
         L"\n您没有加载＂Tarvel互通式立交设计＂软件,请先运行＂加载互通式立交设计＂命令!"},
        {L"isloaded_zzc", L"RuzidaRuruvar\\sup\\sawgutter.arx",
         L"\n您没有加载＂锯齿形街沟设计＂软件,请先运行＂加载锯齿形街沟＂命令!"},
        {L"isloaded_traffic", L"TrafficSigns\\sup\\wayfinder.arx",
         L"\n您没有加载＂Tarvel交通设施设计＂软件,请先运行＂加载Tarvel交通设施设计＂命令!"},
    };
    for (const auto& row : rows) {
        const std::wstring f = row.function;
        const struct {
            std::wstring args;
            bool quiet;
        } calls[] = {{L"", false}, {L" 1", true}, {L" 2", false}, {L" \"1\"", false}, {L" 1.0", false}};
        for (const auto& call : calls) {
            Printed();
            EXPECT_EQ(Eval(L"(" + f + call.args + L")"), L"nil") << platform::WideToUtf8(f + call.args);
            EXPECT_EQ(Printed(), call.quiet ? L"" : row.message) << platform::WideToUtf8(f + call.args);
        }
        Plant(row.file);
        ASSERT_EQ(acedArxLoad((std::wstring(L"T:\\Suite\\") + row.file).c_str()), RTNORM);
        Printed();
        EXPECT_EQ(Eval(L"(" + f + L")"), L"T") << platform::WideToUtf8(f);
        EXPECT_EQ(Eval(L"(" + f + L" 1)"), L"T") << platform::WideToUtf8(f);
        EXPECT_EQ(Printed(), L"");
    }
}

TEST_F(ShellTest, TheLoadAndUnloadCommandsWorkTheirModules) {
    LoadManager();
    Plant(L"Interchange\\sup\\rampwork.arx");
    Plant(L"Interchange\\sup\\rampmarks.arx");
    Plant(L"VedUdedIzaduzo\\sup\\refitwork.arx");
    Plant(L"RuzidaRuruvar\\sup\\sawgutter.arx");
    Plant(L"TrafficSigns\\sup\\wayfinder.arx");
    const struct {
        const wchar_t* command;
        const wchar_t* printed;
        std::vector<const wchar_t*> loaded;
    } steps[] = {
        {L"TRAFFICUNLOAD", L"", {}},
        {L"ICLOAD", L"", {L"rampwork", L"rampmarks"}},
        {L"ICLOAD", L"\nTarvel互通式立交设计 已经加载了!", {L"rampwork", L"rampmarks"}},
        {L"ICUNLOAD", L"\nTarvel互通式立交设计 成功卸载了!", {L"rampmarks"}},
        {L"ICUNLOAD", L"", {L"rampmarks"}},
        {L"PLVLOAD", L"", {L"rampmarks", L"refitwork"}},
        {L"PLVUNLOAD", L"\nTarvel旧路改造设计 成功卸载了!", {L"rampmarks"}},
        {L"ZZCLOAD", L"", {L"rampmarks", L"sawgutter"}},
        {L"ZZCLOAD", L"\n锯齿形街沟 已经加载了!", {L"rampmarks", L"sawgutter"}},
        {L"ZZCUNLOAD", L"\n锯齿形街沟 成功卸载了!", {L"rampmarks"}},
        {L"TRAFFICLOAD", L"", {L"rampmarks", L"wayfinder"}},
        {L"TRAFFICUNLOAD", L"\nTarvel交通设施设计 成功卸载了!", {L"rampmarks"}},
    };
    const wchar_t* const all[] = {L"rampwork", L"rampmarks", L"refitwork", L"sawgutter", L"wayfinder"};
    for (const auto& step : steps) {
        const std::string where = platform::WideToUtf8(step.command);
        Printed();
        ASSERT_EQ(acedRunCommand(step.command), RTNORM) << where;
        EXPECT_EQ(Printed(), step.printed) << where;
        for (const wchar_t* name : all) {
            bool expected = false;
            for (const wchar_t* loaded : step.loaded) expected = expected || std::wstring(loaded) == name;
            EXPECT_EQ(Loaded(name), expected) << where << " " << platform::WideToUtf8(name);
        }
    }
}

TEST_F(ShellTest, ThePanelAndConfigurationCommandsReachTheirHooks) {
    SetValue(HKEY_LOCAL_MACHINE, L"InterchangeSetup", L"1");
    SetValue(HKEY_CURRENT_USER, L"IsLoadYuxMenu", L"True");
    LoadManager();
    EXPECT_EQ(Calls(), std::vector<std::wstring>{L"open 1"}) << "the interchange panel opens at initialisation";
    Calls().clear();
    const HINSTANCE before = platform::CurrentResourceModule();
    for (const wchar_t* command : {L"KVPELVA", L"KVYUX", L"KVZZC", L"KVTRAFFIC", L"KVVRCONFIGURE"})
        ASSERT_EQ(acedRunCommand(command), RTNORM) << platform::WideToUtf8(command);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"open 0", L"open 1", L"open 2", L"open 3", L"configure"}));
    EXPECT_NE(platform::ModuleFile(ConfigureResource()).find("modulemanager"), std::string::npos)
        << "the dialog runs with the manager's resources";
    EXPECT_EQ(platform::CurrentResourceModule(), before);
}

TEST_F(ShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctionsAndCommands) {
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(isloaded_yux 1)\n(IsX86Sys)\n(interchangesetup)\nICUNLOAD\nTRAFFICUNLOAD\nQUIT\n", {L"modulemanager"},
        m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
} // namespace modulemanager::test

// The optional modules' flags, load and unload, the panels opened at
// start-up and the typing of commands into the current drawing, with tiny
// modules planted under the optional modules' file names.
#include "managertest.h"

#include "modulemanager/modules/flags.h"
#include "modulemanager/modules/optmodules.h"
#include "modulemanager/modules/sendcommand.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"
#include "win/files.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace modulemanager::test {
namespace {

using namespace modulemanager::modules;

TEST(ModuleFlagsTest, OnReadsAnIntegerAndTrueIgnoresCase) {
    const struct {
        const wchar_t* text;
        bool on;
        bool isTrue;
    } rows[] = {
        {L"1", true, false},      {L"01", true, false},      {L" 1x", false, false},   {L"0", false, false},
        {L"2", false, false},     {L"", false, false},       {L"True", false, true},  {L"TRUE", false, true},
        {L"true", false, true},   {L"truex", false, false},  {L"tru", false, false},  {L"False", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsOn(row.text), row.on) << platform::WideToUtf8(row.text);
        EXPECT_EQ(IsTrue(row.text), row.isTrue) << platform::WideToUtf8(row.text);
    }
    EXPECT_FALSE(IsOn(nullptr));
    EXPECT_FALSE(IsTrue(nullptr));
}

class ModulesTest : public ManagerTest {};

TEST_F(ModulesTest, TheStartupPanelsNeedTheModuleInstalledAndTheUsersChoice) {
    const struct {
        const wchar_t* installedName;
        const wchar_t* installed;
        const wchar_t* choiceName;
        const wchar_t* choice;
        std::vector<std::wstring> calls;
    } rows[] = {
        {kInterchangeSetup, L"1", L"IsLoadYuxMenu", L"True", {L"open 1"}},
        {kInterchangeSetup, L"01", L"IsLoadYuxMenu", L"TRUE", {L"open 1"}},
        {kInterchangeSetup, L"1", L"IsLoadYuxMenu", L"true", {L"open 1"}},
        {kInterchangeSetup, L"1", L"IsLoadYuxMenu", L"1", {}},
        {kInterchangeSetup, nullptr, L"IsLoadYuxMenu", L"True", {}},
        {kInterchangeSetup, L"True", L"IsLoadYuxMenu", L"True", {}},
        {kOldRoadSetup, L"1", L"IsLoadPLVMenu", L"True", {L"open 0"}},
        {kOldRoadSetup, nullptr, L"IsLoadPLVMenu", L"True", {}},
        {kTrafficSetup, L"1", L"IsLoadTrafficMenu", L"True", {L"open 3"}},
        {kTrafficSetup, L"0", L"IsLoadTrafficMenu", L"True", {}},
    };
    for (const auto& row : rows) {
        for (const wchar_t* name : {kInterchangeSetup, kOldRoadSetup, kTrafficSetup})
            SetValue(HKEY_LOCAL_MACHINE, name, nullptr);
        SetValue(HKEY_LOCAL_MACHINE, row.installedName, row.installed);
        SetValue(HKEY_CURRENT_USER, row.choiceName, row.choice);
        Calls().clear();
        OpenStartupPanels();
        EXPECT_EQ(Calls(), row.calls) << platform::WideToUtf8(row.choiceName) << " "
                                      << platform::WideToUtf8(row.choice);
        SetValue(HKEY_CURRENT_USER, row.choiceName, nullptr);
    }
    // The choice is the user's: under the machine's key it counts for nothing.
    SetValue(HKEY_LOCAL_MACHINE, kInterchangeSetup, L"1");
    SetValue(HKEY_LOCAL_MACHINE, L"IsLoadYuxMenu", L"True");
    Calls().clear();
    OpenStartupPanels();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ModulesTest, EachModuleLoadsItsFilesFromTheInstallFolderAndUnloadsByFileName) {
    const struct {
        const OptionalModule* module;
        std::vector<const wchar_t*> files;
        std::vector<const wchar_t*> names;
        const wchar_t* unloadedLine;
        std::vector<const wchar_t*> stayLoaded;
    } rows[] = {
        {&kOldRoad, {L"VedUdedIzaduzo\\sup\\refitwork.arx"}, {L"refitwork"}, L"\nTarvel旧路改造设计 成功卸载了!", {}},
        {&kInterchange,
         {L"Interchange\\sup\\rampwork.arx", L"Interchange\\sup\\rampmarks.arx"},
         {L"rampwork", L"rampmarks"},
         L"\nTarvel互通式立交设计 成功卸载了!",
         {L"rampmarks"}},
        {&kZigzagGutter, {L"RuzidaRuruvar\\sup\\sawgutter.arx"}, {L"sawgutter"}, L"\n锯齿形街沟 成功卸载了!", {}},
        {&kTraffic, {L"TrafficSigns\\sup\\wayfinder.arx"}, {L"wayfinder"}, L"\nTarvel交通设施设计 成功卸载了!", {}},
    };
    for (const auto& row : rows) {
        const std::string where = platform::WideToUtf8(row.module->title);
        for (const wchar_t* file : row.files) Plant(file);
        Printed();
        LoadModule(*row.module);
        EXPECT_EQ(Printed(), L"") << where;
        for (const wchar_t* name : row.names) EXPECT_TRUE(Loaded(name)) << where << " " << platform::WideToUtf8(name);
        LoadModule(*row.module);
        EXPECT_EQ(Printed(), std::wstring(L"\n") + row.module->title + L" 已经加载了!") << where;
        UnloadModule(*row.module);
        EXPECT_EQ(Printed(), row.unloadedLine) << where;
        EXPECT_FALSE(Loaded(row.names[0])) << where;
        for (const wchar_t* name : row.stayLoaded) EXPECT_TRUE(Loaded(name)) << where << " keeps " << platform::WideToUtf8(name);
        UnloadModule(*row.module);
        EXPECT_EQ(Printed(), L"") << where << ": a second unload says nothing";
    }
}

TEST_F(ModulesTest, AnInterchangeLoadWithRampworkLoadedLoadsNothing) {
    Plant(L"Interchange\\sup\\rampwork.arx");
    Plant(L"Interchange\\sup\\rampmarks.arx");
    ASSERT_EQ(acedArxLoad(L"T:\\Suite\\Interchange\\sup\\rampwork.arx"), RTNORM);
    Printed();
    LoadModule(kInterchange);
    EXPECT_EQ(Printed(), L"\nTarvel互通式立交设计 已经加载了!");
    EXPECT_FALSE(Loaded(L"rampmarks"));
}

TEST_F(ModulesTest, AMissingFileIsReportedAndTheSecondInterchangeFileIsStillTried) {
    Plant(L"Interchange\\sup\\rampmarks.arx");
    Printed();
    // After the host's own line about the file. The suite's own ramp module
    // lies in the build's folders, where the host would find it by name:
    // this load looks only where the installation puts it.
    setenv("SUITE_MODULE_PATH_ONLY", "1", 1);
    LoadModule(kInterchange);
    unsetenv("SUITE_MODULE_PATH_ONLY");
    std::wstring printed = Printed();
    EXPECT_TRUE(printed.ends_with(L"\n加载“T:\\Suite\\Interchange\\sup\\rampwork.arx”失败")) << platform::WideToUtf8(printed);
    EXPECT_FALSE(Loaded(L"rampwork"));
    EXPECT_TRUE(Loaded(L"rampmarks"));
    LoadModule(kTraffic);
    printed = Printed();
    EXPECT_TRUE(printed.ends_with(L"\n加载“T:\\Suite\\TrafficSigns\\sup\\wayfinder.arx”失败")) << platform::WideToUtf8(printed);
}

TEST_F(ModulesTest, AnUnloadTheHostRefusesIsReportedAsAFailure) {
    Plant(L"VedUdedIzaduzo\\sup\\refitwork.arx");
    LoadModule(kOldRoad);
    ASSERT_TRUE(Loaded(L"refitwork"));
    acrxDynamicLinker->lockApplication(acrxDynamicLinker->appIdOf(L"refitwork"));
    Printed();
    UnloadModule(kOldRoad);
    EXPECT_EQ(Printed(), L"\nTarvel旧路改造设计 卸载失败!");
    EXPECT_TRUE(Loaded(L"refitwork"));
}

TEST_F(ModulesTest, WithoutAnInstallFolderNothingLoadsFromTheCurrentFolder) {
    Plant(L"Interchange\\sup\\rampwork.arx", L"T:\\Project\\");
    Plant(L"Interchange\\sup\\rampmarks.arx", L"T:\\Project\\");
    ForgetInstallDir();
    ASSERT_TRUE(SetCurrentDirectory(L"T:\\Project"));
    Printed();
    LoadModule(kInterchange);
    EXPECT_EQ(Printed(), L"\n找不到软件的安装目录,没有加载Tarvel互通式立交设计!");
    EXPECT_FALSE(Loaded(L"rampwork"));
    EXPECT_FALSE(Loaded(L"rampmarks"));
}

// What the document sender got.
struct Sent {
    std::wstring text;
    bool activate, wrapUp, echo, frameFocused;
};
std::vector<Sent> g_sent;

Acad::ErrorStatus RecordSend(AcApDocument* doc, const wchar_t* text, bool activate, bool wrapUp, bool echo) {
    g_sent.push_back({text, activate, wrapUp, echo, ::GetFocus() == acedGetAcadFrame()->GetSafeHwnd()});
    ::SetFocus(nullptr); // the frame must get it back afterwards
    return doc == curDoc() ? Acad::eOk : Acad::eInvalidInput;
}

void SendFromCommand() {
    SendCommandToDocument(L"icload");
}

class SendCommandTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        g_sent.clear();
        m_previous = SetDocumentSender(RecordSend);
    }
    void TearDown() override {
        SetDocumentSender(m_previous);
        acedRegCmds->removeGroup(L"MMTEST");
        ManagerTest::TearDown();
    }
    DocumentSender m_previous = nullptr;
};

TEST_F(SendCommandTest, TheTextGoesToTheCurrentDocumentWithTheFrameFocused) {
    SendCommandToDocument(L"icload");
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].text, L"icload ");
    EXPECT_TRUE(g_sent[0].activate);
    EXPECT_FALSE(g_sent[0].wrapUp);
    EXPECT_FALSE(g_sent[0].echo);
    EXPECT_TRUE(g_sent[0].frameFocused);
    EXPECT_EQ(::GetFocus(), acedGetAcadFrame()->GetSafeHwnd());
}

TEST_F(SendCommandTest, ARunningCommandIsCancelledFirst) {
    ASSERT_EQ(acedRegCmds->addCommand(L"MMTEST", L"MMSEND", L"MMSEND", ACRX_CMD_MODAL, SendFromCommand), Acad::eOk);
    ASSERT_EQ(acedRunCommand(L"MMSEND"), RTNORM);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].text, std::wstring(3, wchar_t{27}) + L"icload ");
}

TEST_F(SendCommandTest, WithoutADocumentWindowNothingIsSent) {
    acDocManager->closeAll();
    ASSERT_EQ(adsw_acadDocWnd(), nullptr);
    SendCommandToDocument(L"icload");
    EXPECT_TRUE(g_sent.empty());
}

} // namespace
} // namespace modulemanager::test

// The module in the host: its nineteen commands of the group "scheduleui"
// while it is loaded, none and no table module after it was unloaded, and
// "cmdecho" given back by every guarded command.
#include "scheduleuitest.h"

#include "shell.h"

#include "base/codepage.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

namespace scheduleuitest {
namespace {

// Checks the module through the host's command registry and the drawing rather than by calling its
// functions directly. The name array below is the test's own copy of the expected command order,
// so a row moved or renamed in the command table shows up as a mismatch. One test walks
// registration and then unloading, one counts the tables a command leaves in the drawing, and one
// follows "cmdecho" across normal and cancelled runs.
constexpr const wchar_t* kScheduleUiCommandNames[] = {
    L"StyleTest",          L"TableTest",          L"UpdateTest",     L"EwkTable",
    L"CreateHCurveTable",  L"CreateInterCurveTable", L"CreateStkCoordTable", L"CreateWidenTable",
    L"CreateVCurveTable",  L"CreateLandStkTable", L"CreateCtrlPntTable", L"SubgradeEwkTbl",
    L"SubgradeTbl",        L"SlopeAreaTbl",       L"SlopeWorkTbl",   L"BCStakeTbl",
    L"MergeCells",         L"UnmergeCells",       L"TableGetData"};

class ShellTest : public ScheduleUiTest {};

TEST_F(ShellTest, TheNineteenCommandsRunInTheirGroupAndGoWithTheModuleAndTheTableModule) {
    // Stops the test on a wrong count, because the loop below uses the same index for the expected
    // names.
    ASSERT_EQ(scheduleui::shell::CommandCount(), 19);
    for (int i = 0; i < scheduleui::shell::CommandCount(); ++i) {
        const auto& row = scheduleui::shell::CommandAt(i);
        EXPECT_STREQ(row.globalName, kScheduleUiCommandNames[i]);
        EXPECT_STREQ(row.localName, row.globalName);
        EXPECT_EQ(row.flags, 0);
        EXPECT_EQ(row.localNameResource, -1);
        AcEdCommand* command = acedRegCmds->lookupCmd(row.globalName, true);
        // An assertion rather than an expectation, since the next line reads through the pointer.
        ASSERT_NE(command, nullptr) << i;
        EXPECT_EQ(command->functionAddr(), row.function);
    }
    // The global and the local lookup must reach the same function.
    EXPECT_EQ(acedRegCmds->lookupCmd(L"TableTest", true)->functionAddr(),
              acedRegCmds->lookupCmd(L"TableTest", false)->functionAddr());
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"schedules.arx"));

    ASSERT_TRUE(acrxUnloadModule(L"scheduleui.arx"));
    // The names come from this file's array, so nothing here depends on the unloaded module's
    // rows.
    for (const wchar_t* name : kScheduleUiCommandNames)
        EXPECT_EQ(acedRegCmds->lookupCmd(name, true), nullptr) << platform::WideToUtf8(name);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"schedules.arx"));
}

TEST_F(ShellTest, TableTestAddsOneEmptyTenByTenTableEachRun) {
    Eval(L"(command \"TableTest\")");
    Eval(L"(command \"TableTest\")");
    int tables = 0;
    suitetest::ForEachEntity<CTableEntity>(Db(), [&](const CTableEntity& table) {
        ++tables;
        EXPECT_EQ(table.numRows(), 10);
        EXPECT_EQ(table.numColumns(), 10);
    });
    EXPECT_EQ(tables, 2);
}

TEST_F(ShellTest, AGuardedCommandGivesCmdechoBackAlsoWhenItsDialogIsCancelled) {
    // Starts from 1 because the guarded commands run at 0: a value not given back would be seen.
    SetEcho(1);
    Eval(L"(command \"StyleTest\")");
    EXPECT_EQ(Echo(), 1);
    EXPECT_NE(Printed().find(L"样式不存在"), std::wstring::npos) << "no earthwork style in the library";
    for (const wchar_t* command : {L"CreateWidenTable", L"BCStakeTbl", L"EwkTable"}) {
        Script(L"cancel\n");
        Eval(std::wstring(L"(command \"") + command + L"\")");
        EXPECT_EQ(Echo(), 1) << platform::WideToUtf8(command);
    }
}

} // namespace
} // namespace scheduleuitest

// The command table: nineteen commands of the group "scheduleui", each a
// modal command whose local name is its global name. Every command but
// "MergeCells" and "TableTest" runs with "cmdecho" at 0 and gives the
// variable back when it ends, also after a failure; nothing a command throws
// reaches the host.
#include "shell.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/styledlg/tablestyledlg.h"
#include "scheduleui/update/tableupdater.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "modulekit/guard.h"

#include "ed/aced.h"

#include <iterator>

namespace scheduleui::shell {
namespace {

// The rows' places in the table.
enum ScheduleUiRow {
    kStyleTestRow,
    kTableTestRow,
    kUpdateTestRow,
    kEwkTableRow,
    kCreateHCurveTableRow,
    kCreateInterCurveTableRow,
    kCreateStkCoordTableRow,
    kCreateWidenTableRow,
    kCreateVCurveTableRow,
    kCreateLandStkTableRow,
    kCreateCtrlPntTableRow,
    kSubgradeEwkTblRow,
    kSubgradeTblRow,
    kSlopeAreaTblRow,
    kSlopeWorkTblRow,
    kBCStakeTblRow,
    kMergeCellsRow,
    kUnmergeCellsRow,
    kTableGetDataRow,
    kScheduleUiRows
};

constexpr const wchar_t* kScheduleUiNames[kScheduleUiRows] = {
    L"StyleTest",     L"TableTest",        L"UpdateTest",      L"EwkTable",          L"CreateHCurveTable",
    L"CreateInterCurveTable", L"CreateStkCoordTable", L"CreateWidenTable", L"CreateVCurveTable",
    L"CreateLandStkTable",    L"CreateCtrlPntTable",  L"SubgradeEwkTbl",   L"SubgradeTbl",
    L"SlopeAreaTbl",  L"SlopeWorkTbl",     L"BCStakeTbl",      L"MergeCells",        L"UnmergeCells",
    L"TableGetData"};

// "UpdateTest": the land-use tables of the main road regenerated without
// a dynamic update.
void UpdateTestCommand() {
    CString stakeCode;
    CString project;
    DL::GetMainStake(stakeCode);
    DL::GetCurPrjName(project);
    CTableUpdater updater(kLandStkTable);
    updater.SetStakeCode(stakeCode);
    updater.SetPrjName(project);
    updater.Run();
}

// The body under the guard: "cmdecho" 0 for its run.
template <void (*Body)(), ScheduleUiRow Row> void EchoOff() {
    CKvSysVar echo(L"cmdecho", 0);
    modulekit::Guard(kScheduleUiNames[Row], Body);
}

// The body without the guard.
template <void (*Body)(), ScheduleUiRow Row> void EchoKept() {
    modulekit::Guard(kScheduleUiNames[Row], Body);
}

template <AcRxFunctionPtr Function, ScheduleUiRow Row> constexpr CommandRow Command() {
    return {kCommandGroup, kScheduleUiNames[Row], kScheduleUiNames[Row], 0, Function, nullptr, -1};
}

const CommandRow kScheduleUiCommands[] = {
    Command<&EchoOff<&StyleTestCommand, kStyleTestRow>, kStyleTestRow>(),
    Command<&EchoKept<&TableTestCommand, kTableTestRow>, kTableTestRow>(),
    Command<&EchoOff<&UpdateTestCommand, kUpdateTestRow>, kUpdateTestRow>(),
    Command<&EchoOff<&EwkTableCommand, kEwkTableRow>, kEwkTableRow>(),
    Command<&EchoOff<&CreateHCurveTableCommand, kCreateHCurveTableRow>, kCreateHCurveTableRow>(),
    Command<&EchoOff<&CreateInterCurveTableCommand, kCreateInterCurveTableRow>, kCreateInterCurveTableRow>(),
    Command<&EchoOff<&CreateStkCoordTableCommand, kCreateStkCoordTableRow>, kCreateStkCoordTableRow>(),
    Command<&EchoOff<&CreateWidenTableCommand, kCreateWidenTableRow>, kCreateWidenTableRow>(),
    Command<&EchoOff<&CreateVCurveTableCommand, kCreateVCurveTableRow>, kCreateVCurveTableRow>(),
    Command<&EchoOff<&CreateLandStkTableCommand, kCreateLandStkTableRow>, kCreateLandStkTableRow>(),
    Command<&EchoOff<&CreateCtrlPntTableCommand, kCreateCtrlPntTableRow>, kCreateCtrlPntTableRow>(),
    Command<&EchoOff<&SubgradeEwkTblCommand, kSubgradeEwkTblRow>, kSubgradeEwkTblRow>(),
    Command<&EchoOff<&SubgradeTblCommand, kSubgradeTblRow>, kSubgradeTblRow>(),
    Command<&EchoOff<&SlopeAreaTblCommand, kSlopeAreaTblRow>, kSlopeAreaTblRow>(),
    Command<&EchoOff<&SlopeWorkTblCommand, kSlopeWorkTblRow>, kSlopeWorkTblRow>(),
    Command<&EchoOff<&BCStakeTblCommand, kBCStakeTblRow>, kBCStakeTblRow>(),
    Command<&EchoKept<&MergeCellsCommand, kMergeCellsRow>, kMergeCellsRow>(),
    Command<&EchoOff<&UnmergeCellsCommand, kUnmergeCellsRow>, kUnmergeCellsRow>(),
    Command<&EchoOff<&TableGetDataCommand, kTableGetDataRow>, kTableGetDataRow>(),
};
static_assert(std::size(kScheduleUiCommands) == kScheduleUiRows);

} // namespace

int CommandCount() {
    return static_cast<int>(std::size(kScheduleUiCommands));
}

const CommandRow& CommandAt(int index) {
    return kScheduleUiCommands[index];
}

} // namespace scheduleui::shell

// The bodies of the module's commands that live in this part; the shell's
// command table runs them (under its "cmdecho" guard where it keeps one).
#pragma once
#pragma GCC visibility push(default)

namespace scheduleui {

// "TableTest": one empty 10 x 10 table entity added to model space.
void TableTestCommand();
// "CreateWidenTable" and "CreateVCurveTable": the widening or vertical curve
// table from the file the dialog names.
void CreateWidenTableCommand();
void CreateVCurveTableCommand();
// "CreateHCurveTable" and "CreateInterCurveTable": the horizontal or
// interchange curve table of the road and range the dialog names.
void CreateHCurveTableCommand();
void CreateInterCurveTableCommand();
// "EwkTable": the earthwork calculation table of the file and range the
// dialog names.
void EwkTableCommand();
// "SubgradeEwkTbl": the subgrade earthwork table of the allocation file or
// of the earthwork result file with the proportions the dialog names.
void SubgradeEwkTblCommand();
// "SubgradeTbl": the subgrade design table of the stakes, range and files
// the dialog names.
void SubgradeTblCommand();
// "CreateStkCoordTable": the stake coordinate table its dialog draws.
void CreateStkCoordTableCommand();
// "SlopeAreaTbl": the slope area table of the earthwork file and range the
// dialog names.
void SlopeAreaTblCommand();
// "SlopeWorkTbl": one slope-protection works table a stake segment of the
// dialog, for the minimum slope height asked first.
void SlopeWorkTblCommand();
// "CreateCtrlPntTable": the control point coordinate table of the road
// nodes the user selects.
void CreateCtrlPntTableCommand();
// "CreateLandStkTable": the land-use table of the land acquisition file or
// of the land lines measured in the drawing.
void CreateLandStkTableCommand();
// "BCStakeTbl": the broken-chain stake table of the road the dialog names.
void BCStakeTblCommand();
// "MergeCells" and "UnmergeCells": the cells between two picked cells of a
// road table merged, or a picked merged cell split again, until Esc.
void MergeCellsCommand();
void UnmergeCellsCommand();
// "TableGetData": the kind, project, road, stake range, insertion point,
// related file and page of each picked road table, until Esc.
void TableGetDataCommand();

} // namespace scheduleui

#pragma GCC visibility pop

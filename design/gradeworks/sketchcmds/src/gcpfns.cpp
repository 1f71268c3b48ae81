// The commands on one grade change point: add, delete, modify, its vertical
// curve, its sight distance, a click in the dialog's list, the radius
// back-calculation and the nine value edits of the list.
#include "commandkit.h"

#include "gradeworks/sketchcmds/sketchcmds.h"

#include "gradeworks/profilecheck/sightdistdlg.h"
#include "gradeworks/sketch/backcalcdlg.h"
#include "gradeworks/sketch/modifygcpdlg.h"

#include "roadcore/frame/drawsettings.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace gradeworks::sketchcmds {
namespace {

// The dialog with its sketch prepared for a point command, and the design
// as it was before it.
struct PointCommand {
    // Not owned, and null until the precondition holds.
    SectionDesignDialog* dialog = nullptr;
    // Edits are made on this sketch's own design; the dialog's copy follows through its redraw and
    // row methods.
    CVSectionSketchMap sketch;
    ZDM::CZdmSjgFile before;
};

// The precondition, the copy and the sketch; false (RTERROR) without them.
bool StartPointCommand(PointCommand& command) {
    if (!UpdateDesignFromSketch()) return false;
    command.dialog = SectionDesign();
    // Copied after the precondition, since selecting a sketch there refills the dialog's design. A
    // copy taken earlier would make the selection look like a change made by the command.
    command.before = command.dialog->m_sjgFile;
    return PrepareDialogSketch(*command.dialog, command.sketch);
}

// Counts the sketch's design, which the commands index and edit, and not the dialog's copy.
int PointCount(PointCommand& command) {
    return static_cast<int>(command.sketch.GetSjgFile()->gradePoints.GetSize());
}

// Accepts 1 to count - 2, so both neighbours exist. With two points or fewer no index passes, and
// -1 is refused too.
bool IsInteriorPoint(PointCommand& command, int index) {
    return index > 0 && index < PointCount(command) - 1;
}

// The point a command works on: picked on the sketch in pick mode (the
// argument not read), else the argument.
int PickedOrGivenIndex(PointCommand& command, const resbuf* args, const wchar_t* name, int& index) {
    CVSDialogData settings;
    command.sketch.GetDialogData(settings);
    // A failed pick ends the command with an error, while a missing argument below is a cancel.
    if (settings.m_bTuMianDianQuBPD) return command.dialog->SelectGcp(command.sketch, index) ? RTNORM : RTERROR;
    return ReadIndexArg(args, name, index);
}

// The nine edits of one value of a point.
enum class PointEdit { kStake, kElevation, kRadius, kPreLength, kPreGrade, kNextLength, kNextGrade, kExternal,
                       kTangent };

// One row holds what sets an edit apart outside its calculation: the name used in messages, the
// default restore point text and the points it may be used on.
struct PointEditRow {
    PointEdit edit;
    const wchar_t* name;
    const wchar_t* undo;
    // The start and end points may be edited too.
    bool endsToo;
};

constexpr PointEditRow kPointEdits[] = {
    {PointEdit::kStake, L"VSD_EditStake", L"修改变坡点桩号", true},
    {PointEdit::kElevation, L"VSD_EditElev", L"修改变坡点高程", true},
    {PointEdit::kRadius, L"VSD_EditVCurveRad", L"修改竖曲线半径", true},
    {PointEdit::kPreLength, L"VSD_EditPreLen", L"修改前直线长", false},
    {PointEdit::kPreGrade, L"VSD_EditPreGrade", L"修改前坡度", false},
    {PointEdit::kNextLength, L"VSD_EditNextLen", L"修改后直线长", false},
    {PointEdit::kNextGrade, L"VSD_EditNextGrade", L"修改后坡度", false},
    {PointEdit::kExternal, L"VSD_EditOutDist", L"修改外距", false},
    {PointEdit::kTangent, L"VSD_EditTangent", L"修改切线长", false},
};

void ReportStakeOrder(const SectionDesignDialog& dialog, double stake) {
    acutPrintf(L"\n 桩号 <%s> 不在前后变坡点之间，变坡点未修改。", DesignStakeText(dialog, stake).GetString());
}

// The radius of the curve through the external distance or of the given
// tangent length at the point; the largest curve that fits when none has
// it; 0 where the grade does not change.
double RadiusFromExternal(const ZDM::CZdmSjgFile& data, int index, double external, double oldRadius) {
    double radius = 0, tangent = 0, outside = 0;
    // The solved radius is reduced to its magnitude and given the sign of the old one: with -3000
    // before and 4500 solved, the result is -4500. An old radius of 0 gives a positive result.
    if (data.ZdmGetRTFromE(index, radius, external, tangent)) {
        radius = std::fabs(radius);
        return oldRadius < 0 ? -radius : radius;
    }
    if (data.ZdmGetMaxRET(index, radius, outside, tangent)) return radius;
    return 0;
}

double RadiusFromTangent(const ZDM::CZdmSjgFile& data, int index, double tangent) {
    double radius = 0, external = 0, along = 0;
    // The tangent is the input here and the external distance a by-product; only the magnitude of
    // the radius is passed on.
    if (data.ZdmGetREFromT(index, radius, external, tangent)) return std::fabs(radius);
    if (data.ZdmGetMaxRET(index, radius, external, along)) return std::fabs(radius);
    return 0;
}

// Shared by the nine value edits: find the row, check the arguments and the point, change the
// sketch's design, redraw, record. The stake and length edits check their new stake before they
// write anything, so a refusal leaves the design as it was.
int RunPointEdit(PointEdit which) {
    const PointEditRow* row = nullptr;
    // Found by the edit and not by position, so the order of the table is free. Each PointEdit
    // needs its row: without one the pointer stays null and is used below.
    for (const PointEditRow& candidate : kPointEdits)
        if (candidate.edit == which) row = &candidate;
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!StartPointCommand(command)) return RTERROR;
    int index = 0;
    double value = 0;
    const int read = ReadEditArgs(args, row->name, which == PointEdit::kPreGrade, index, value);
    if (read != RTNORM) return read;
    const int count = PointCount(command);
    // With four points, the edits open to the ends take 0 to 3 and the others 1 and 2. The latter
    // read points[index - 1] or points[index + 1], so this check also keeps them inside the array.
    const bool known = row->endsToo ? index >= 0 && index < count : IsInteriorPoint(command, index);
    if (!known) {
        ReportIndex(row->name, index);
        return RTERROR;
    }
    SectionDesignDialog& dialog = *command.dialog;
    ZDM::CZdmSjgFile& data = *command.sketch.GetSjgFile();
    ZDM::CBgsDataArray& points = data.gradePoints;
    // A reference into the sketch's own array, so assignments below change the design directly. No
    // point may be inserted or removed while it is held.
    ZDM::CBgsData& point = points[index];
    switch (which) {
    case PointEdit::kStake:
        if (!gradeworks::sketch::StakeKeepsOrder(data, index, value)) {
            ReportStakeOrder(dialog, value);
            return RTERROR;
        }
        // This call also moves the point's label and redraws the line, which is why the stake edit
        // is left out of the redraw after the switch.
        dialog.EditGcpStake(command.sketch, index, value);
        break;
    case PointEdit::kElevation: point.elevation = value; break;
    case PointEdit::kRadius: point.radius = value; break;
    case PointEdit::kPreLength: {
        // The point before stays and this one moves: with that point at 1000 and a length of 200,
        // the new stake is 1200. The elevations are kept, so the grades on both sides of the point
        // change.
        const double stake = points[index - 1].stake + value;
        // A length of 0 or less is refused, and so is one that would carry the point out of order
        // with its neighbours.
        if (value <= 0 || !gradeworks::sketch::StakeKeepsOrder(data, index, stake)) {
            ReportStakeOrder(dialog, stake);
            return RTERROR;
        }
        // With no curve at either end of the stretch, the whole distance between the two points is
        // straight, so the length entered is the length obtained.
        points[index - 1].radius = 0;
        point.radius = 0;
        point.stake = stake;
        break;
    }
    case PointEdit::kNextLength: {
        // Measured back from the point after, which stays: with that point at 1480 and a length of
        // 200, the new stake is 1280.
        const double stake = points[index + 1].stake - value;
        if (value <= 0 || !gradeworks::sketch::StakeKeepsOrder(data, index, stake)) {
            ReportStakeOrder(dialog, stake);
            return RTERROR;
        }
        // As for the length before the point, the curves at both ends of the stretch are dropped
        // so that all of it is straight.
        points[index + 1].radius = 0;
        point.radius = 0;
        point.stake = stake;
        break;
    }
    case PointEdit::kPreGrade:
        point.radius = 0;
        // The grade is in percent and counts from the point before. From 101 at stake 1000, a
        // grade of 1.25 to stake 1240 gives 101 + 240 * 1.25 / 100 = 104. The grade after the
        // point changes with it.
        point.elevation = points[index - 1].elevation + (point.stake - points[index - 1].stake) * value / 100;
        break;
    case PointEdit::kNextGrade:
        point.radius = 0;
        // Worked back from the point after: with 101 at stake 1480 and this point at 1240, a grade
        // of -1.25 gives 101 + 3 = 104. The stake stays, and the grade before the point changes
        // too.
        point.elevation = points[index + 1].elevation - (points[index + 1].stake - point.stake) * value / 100;
        break;
    // The old radius is handed over before it is replaced, because its sign decides the sign of
    // the new one.
    case PointEdit::kExternal: point.radius = RadiusFromExternal(data, index, value, point.radius); break;
    case PointEdit::kTangent: point.radius = RadiusFromTangent(data, index, value); break;
    }
    // The refill brings the changed design into the dialog's copy, which the restore point is
    // compared against; so it has to come before the recording.
    if (which != PointEdit::kStake) dialog.RedrawDesignLine(command.sketch, index, true);
    RecordUndoStep(dialog, command.sketch, command.before, row->undo, true);
    return RTNORM;
}

} // namespace
} // namespace gradeworks::sketchcmds

using gradeworks::sketchcmds::PointCommand;
using gradeworks::sketchcmds::PointEdit;

int VsdVCurveCraftFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int index = 0;
    const int read = gradeworks::sketchcmds::PickedOrGivenIndex(command, args, L"VSD_VCurvecraft", index);
    if (read != RTNORM) return read;
    // Tested before the range check, which would otherwise report -1 as a wrong argument instead
    // of asking for a point to be selected.
    if (index == -1) {
        acutPrintf(L"\n 请先选择变坡点。");
        return RTERROR;
    }
    if (!gradeworks::sketchcmds::IsInteriorPoint(command, index)) {
        gradeworks::sketchcmds::ReportIndex(L"VSD_VCurvecraft", index);
        return RTERROR;
    }
    // Nothing is returned, so a cancel is not seen here. The comparison in RecordUndoStep finds
    // the design unchanged and leaves no restore point, and the command still ends normally.
    command.dialog->DesignVerticalCurve(command.sketch, index);
    // The index was checked against the sketch's design, but this array is a copy of the dialog's,
    // so its size is checked separately.
    if (index < command.before.gradePoints.GetSize()) {
        CString text;
        text.Format(L"变坡点%s竖曲线设计",
                    gradeworks::sketchcmds::DesignStakeText(*command.dialog, command.before.gradePoints[index].stake)
                        .GetString());
        gradeworks::sketchcmds::RecordUndoStep(*command.dialog, command.sketch, command.before, text, false);
    }
    return RTNORM;
}

int VsdDelGcpFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int index = 0;
    const int read = gradeworks::sketchcmds::PickedOrGivenIndex(command, args, L"VSD_DelGCP", index);
    if (read != RTNORM) return read;
    if (index == -1) {
        acutPrintf(L"\n 请选中变坡点后再执行该命令。");
        return RTERROR;
    }
    if (!gradeworks::sketchcmds::IsInteriorPoint(command, index)) {
        gradeworks::sketchcmds::ReportIndex(L"VSD_DelGCP", index);
        return RTERROR;
    }
    ZDM::CZdmSjgFile& data = *command.sketch.GetSjgFile();
    // A copy and not a reference: the label and the restore point text need the values after the
    // point has left the array.
    const ZDM::CBgsData removed = data.gradePoints[index];
    data.gradePoints.RemoveAt(index);
    // The label is looked up by the stake and elevation the point had.
    command.sketch.RemoveStakeLabel(removed.stake, removed.elevation);
    // The index now names the point that followed the deleted one. It exists, since only interior
    // points get this far: with four points and 2 deleted, index 2 is the former end point.
    command.dialog->RedrawDesignLine(command.sketch, index, false);
    // The redraw did not refill the list, so this call takes out the single row and hands the
    // dialog the new design. The restore point below depends on that.
    command.dialog->RemoveGcpRow(index, *command.sketch.GetSjgFile());
    CString text;
    text.Format(L"删除变坡点%s", gradeworks::sketchcmds::DesignStakeText(*command.dialog, removed.stake).GetString());
    gradeworks::sketchcmds::RecordUndoStep(*command.dialog, command.sketch, command.before, text, false);
    return RTNORM;
}

int VsdModifyGcpFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int index = 0;
    const int read = gradeworks::sketchcmds::PickedOrGivenIndex(command, args, L"VSD_ModifyGCP", index);
    if (read != RTNORM) return read;
    if (index == -1) {
        acutPrintf(L"\n 请选中变坡点后再执行该命令。");
        return RTERROR;
    }
    // The start and end points may be modified too, so the whole range is accepted here, unlike in
    // the delete and curve commands.
    if (index < 0 || index >= gradeworks::sketchcmds::PointCount(command)) {
        gradeworks::sketchcmds::ReportIndex(L"VSD_ModifyGCP", index);
        return RTERROR;
    }
    bool confirmed = false;
    {
        // The block limits the switch to this module's resources to the life of the dialog; they
        // are put back before the redraw.
        CAcModuleResourceOverride resources;
        CModifyGCPDlg dialog(command.dialog->DialogWindow());
        dialog.m_brokenChain = command.dialog->m_brokenChain;
        // The dialog gets the sketch's design by pointer, and nothing is copied back after OK.
        dialog.SetGradeData(command.sketch.GetSjgFile());
        dialog.SetGcpIndex(index);
        confirmed = dialog.DoModal() == IDOK;
    }
    // After a cancel nothing is redrawn and the dialog's copy stays as it was, so the recording
    // below adds nothing.
    if (confirmed) command.dialog->RedrawDesignLine(command.sketch, index, true);
    if (index < command.before.gradePoints.GetSize()) {
        CString text;
        text.Format(L"修改变坡点%s数据",
                    gradeworks::sketchcmds::DesignStakeText(*command.dialog, command.before.gradePoints[index].stake)
                        .GetString());
        gradeworks::sketchcmds::RecordUndoStep(*command.dialog, command.sketch, command.before, text, false);
    }
    return RTNORM;
}

int VsdAddGcpFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int given = 0;
    const int read = gradeworks::sketchcmds::ReadIndexArg(args, L"VSD_AddGCP", given);
    if (read != RTNORM) return read;
    const int count = gradeworks::sketchcmds::PointCount(command);
    // The new point is placed between two existing ones, so at least two are needed.
    if (count < 2) {
        acutPrintf(L"\n 设计标高数据不正确，为%d。", count);
        return RTERROR;
    }
    if (given < -1 || given >= count) {
        gradeworks::sketchcmds::ReportIndex(L"VSD_AddGCP", given);
        return RTERROR;
    }
    // After the point named, before the end point for -1 or the end point.
    const int at = given == -1 || given == count - 1 ? count - 1 : given + 1;
    // Halfway between its neighbours, on the grade line: the line keeps its
    // shape and no stake repeats.
    ZDM::CZdmSjgFile& data = *command.sketch.GetSjgFile();
    // The position lies between 1 and count - 1, so both neighbours exist. With four points, 1
    // gives position 2, between points 1 and 2, while 3 and -1 both give position 3, just before
    // the end point.
    const ZDM::CBgsData& behind = data.gradePoints[at - 1];
    const ZDM::CBgsData& ahead = data.gradePoints[at];
    // Between 104 at stake 1240 and 101 at stake 1480 this gives 102.5 at stake 1360, without a
    // curve. It is worked out before the insertion, which may move the array and leave the two
    // references dangling.
    const ZDM::CBgsData point((behind.stake + ahead.stake) / 2, (behind.elevation + ahead.elevation) / 2, 0);
    data.gradePoints.InsertAt(at, point);
    command.dialog->RedrawDesignLine(command.sketch, at, false);
    // Used in place of a list refill: it adds one row, opens its stake for editing and gives the
    // dialog the new design, so that the restore point below sees the change.
    command.dialog->InsertGcpRow(at, point, *command.sketch.GetSjgFile());
    CString text;
    text.Format(L"增加变坡点%s", gradeworks::sketchcmds::DesignStakeText(*command.dialog, point.stake).GetString());
    gradeworks::sketchcmds::RecordUndoStep(*command.dialog, command.sketch, command.before, text, false);
    return RTNORM;
}

int VsdCheckViewDistFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int index = 0;
    const int read = gradeworks::sketchcmds::PickedOrGivenIndex(command, args, L"VSD_CheckViewDist", index);
    if (read != RTNORM) return read;
    // There is no separate answer for -1 here: it fails the interior test and is reported as a
    // wrong index.
    if (!gradeworks::sketchcmds::IsInteriorPoint(command, index)) {
        gradeworks::sketchcmds::ReportIndex(L"VSD_CheckViewDist", index);
        return RTERROR;
    }
    CAcModuleResourceOverride resources;
    // The check is shown for the prepared design and this command records no restore point.
    gradeworks::profilecheck::ShowGradePointSightCheck(*command.sketch.GetSjgFile(), index,
                                                       command.dialog->DialogWindow());
    return RTNORM;
}

int VsdOnClickGcpListFn() {
    const resbuf* args = acedGetArgs();
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    int row = 0;
    // The row comes from the argument even in pick mode, because the click has already chosen the
    // point.
    const int read = gradeworks::sketchcmds::ReadIndexArg(args, L"VSD_OnClickGCPList", row);
    if (read != RTNORM) return read;
    // -1 stands for no single row, and the fill and cut areas are worked out instead.
    if (row == -1) {
        command.dialog->CalcFillCutArea(command.sketch);
        return RTNORM;
    }
    double difference = 0, ground = 0;
    // A row past the points, or one without a ground or design elevation, leaves tip and marker
    // alone; the command still ends normally.
    if (command.dialog->GetFillCutAtGcp(command.sketch, row, difference, ground)) {
        command.dialog->ShowFillCutTip(difference, ground);
        command.dialog->ShowGcpMarker(command.sketch, row);
    }
    return RTNORM;
}

int VsdBackCalcVCurveRadFn() {
    PointCommand command;
    if (!gradeworks::sketchcmds::StartPointCommand(command)) return RTERROR;
    // Two points are only the ends, so there is no interior point whose curve could be calculated.
    if (gradeworks::sketchcmds::PointCount(command) <= 2) {
        gradeworks::sketchcmds::SketchBox(L"没有变坡点，请添加变坡点以后重试。", MB_ICONERROR);
        return RTCAN;
    }
    int changed = -1;
    {
        CAcModuleResourceOverride resources;
        CBackCalcVCurveRadDlg dialog(command.dialog->DialogWindow());
        dialog.SetGradeData(command.sketch.GetSjgFile());
        dialog.SetGroundLine(command.sketch.GetZrgFile());
        // Falls back to the main road's code when the dialog has none, so the chains are set for a
        // road either way.
        dialog.m_brokenChain.SetStakeCode(gradeworks::sketchcmds::DesignStakeCode(*command.dialog));
        // The index is copied out because the dialog is gone after this block. It stays -1 on a
        // cancel, which ends the command below without a redraw or a restore point.
        if (dialog.DoModal() == IDOK) changed = dialog.m_nGcpIndex;
    }
    if (changed < 0) return RTNORM;
    const int count = gradeworks::sketchcmds::PointCount(command);
    // For point 1 the order is 0, 2, 1: the neighbours first, the changed point last. The range
    // test drops a neighbour that does not exist.
    for (int at : {changed - 1, changed + 1, changed})
        if (at >= 0 && at < count) command.dialog->RedrawDesignLine(command.sketch, at, true);
    // The dialog's pending text is neither used nor emptied here; it belongs to the value edits.
    gradeworks::sketchcmds::RecordUndoStep(*command.dialog, command.sketch, command.before,
                                           L"任意点设计标高求竖曲线半径", false);
    return RTNORM;
}

// This handler and the eight after it only choose the edit; name, texts and allowed points come
// from the row in kPointEdits. A new edit needs an enum value, a row and a case in RunPointEdit.
int VsdEditStakeFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kStake);
}
int VsdEditElevFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kElevation);
}
int VsdEditVCurveRadFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kRadius);
}
// Moves the point itself and holds the one before it.
int VsdEditPreLenFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kPreLength);
}
int VsdEditPreGradeFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kPreGrade);
}
// Moves the point itself and holds the one after it.
int VsdEditNextLenFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kNextLength);
}
int VsdEditNextGradeFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kNextGrade);
}
// Changes only the radius, worked out from the external distance; stake and elevation stay.
int VsdEditOutDistFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kExternal);
}
// Also ends in a new radius: the tangent length itself is not stored by the edit.
int VsdEditTangentFn() {
    return gradeworks::sketchcmds::RunPointEdit(PointEdit::kTangent);
}

// What the sketch commands ask of the design dialog: its grade change
// point list, reference points, restore button and hint box, and the
// sketch's tools carried out on the prepared sketch, with the dialog set
// after them.
#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/designdlg/undodlg.h"

#include "gradeworks/sketch/gradepull.h"
#include "gradeworks/sketchcmds/sketchcmds.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/projmanager.h"

#include "base/crt.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace gradeworks::designdlg {

// The restore button is touched only when the window exists, so callers may run this at any time
// without checking first.
void CVerticalSectionDesignDlg::EnableUndo(bool enable) {
    if (GetSafeHwnd()) GetDlgItem(IDC_RESTORE)->EnableWindow(enable ? TRUE : FALSE);
}

// The sign of the difference picks the wording and never appears in the number: 1.25 reads as a
// cut of 1.250, -1.25 as a fill of 1.250, and 0 counts as fill. Both formats take the same two
// numbers in the same order.
void CVerticalSectionDesignDlg::ShowFillCutTip(double difference, double ground) {
    CString text;
    text.Format(difference > 0 ? L"挖深:%.3f,原地面高 %.3f" : L"填高:%.3f,原地面高 %.3f", std::fabs(difference),
                ground);
    if (GetSafeHwnd()) SetDlgItemText(IDC_HINT, text);
}

bool CVerticalSectionDesignDlg::SelectGcp(CVSectionSketchMap& sketch, int& index) {
    return sketch.SelectGcp(index);
}

void CVerticalSectionDesignDlg::RedrawDesignLine(CVSectionSketchMap& sketch, int index, bool refill) {
    sketch.RedrawDesignLine(index);
    // Without refill the list keeps its earlier rows, so it then shows the change only after
    // another UpdateGcpList.
    if (refill) UpdateGcpList(*sketch.GetSjgFile());
}

void CVerticalSectionDesignDlg::EditGcpStake(CVSectionSketchMap& sketch, int index, double stake) {
    if (sketch.EditGcpStake(index, stake)) UpdateGcpList(*sketch.GetSjgFile());
}

bool CVerticalSectionDesignDlg::DynamicPullGrade(CVSectionSketchMap& sketch) {
    sketch::PullGradeHooks hooks;
    // The hooks borrow the dialog's broken chain by address and the tip callback holds this
    // dialog, so neither may be used once the dialog is gone.
    hooks.chain = &m_brokenChain;
    hooks.showTip = [this](const CString& text) {
        if (GetSafeHwnd()) SetDlgItemText(IDC_HINT, text);
    };
    // A pull that reports false leaves both the list and the area text alone.
    if (!sketch.DynamicPullGrade(hooks)) return false;
    UpdateGcpList(*sketch.GetSjgFile());
    CalcFillCutArea(sketch);
    return true;
}

void CVerticalSectionDesignDlg::DesignVerticalCurve(CVSectionSketchMap& sketch, int index) {
    const bool designed = sketch.DesignVerticalCurve(
        index, this, [this](const ZDM::CZdmSjgFile& data, int row) { FillGcpRow(data, row); });
    // The callback can rewrite single rows while the curve is being designed, so the whole list is
    // filled again from the sketch's data whatever the result. The areas are worked out again only
    // when a curve was designed.
    UpdateGcpList(*sketch.GetSjgFile());
    if (designed) CalcFillCutArea(sketch);
}

void CVerticalSectionDesignDlg::ShowGcpMarker(CVSectionSketchMap& sketch, int index) {
    sketch.ShowGcpMarker(index);
}

void CVerticalSectionDesignDlg::EraseGcpMarker(CVSectionSketchMap& sketch) {
    sketch.EraseGcpMarker();
}

bool CVerticalSectionDesignDlg::CalcFillCutArea(CVSectionSketchMap& sketch) {
    AcGePoint3dArray design;
    sketch.BuildDesignProfilePoints(design);
    AcGePoint3dArray ground;
    sketch.GetGroundLinePoints(ground);
    // This returns once the worker is started, not when the areas are known; the text arrives
    // later through OnFillCutDone.
    return StartFillCutWorker(ground, design, sketch.GetHScale(), sketch.GetVScale());
}

bool CVerticalSectionDesignDlg::GetFillCutAtGcp(CVSectionSketchMap& sketch, int index, double& difference,
                                                double& ground) {
    return sketch.GetFillCutAtGcp(index, difference, ground);
}

// The caller hands over the design as it was before its change, so it must take that copy before
// touching the sketch.
void CVerticalSectionDesignDlg::PushUndo(CVSectionSketchMap& sketch, const CString& text,
                                         const ZDM::CZdmSjgFile& before) {
    sketch.PushUndo(text, before);
    EnableUndo(sketch.OperatorRecordCount() > 0);
}

bool CVerticalSectionDesignDlg::RestoreToRecord(CVSectionSketchMap& sketch, int index) {
    OperatorRecordArray records;
    sketch.GetOperatorRecords(records);
    // The -1 that ChooseRestorePoint gives for a cancelled choice is turned away here.
    if (index < 0 || index >= records.GetSize()) return false;
    if (!RestoreSketchDesign(records[index].m_sjgFile, true)) return false;
    // Records are dropped only after the restore has succeeded, so a failed one leaves them
    // available for another try.
    sketch.DropOperatorRecordsFrom(index);
    EnableUndo(sketch.OperatorRecordCount() > 0);
    return true;
}

void CVerticalSectionDesignDlg::ClearOperatorRecords(CVSectionSketchMap& sketch) {
    sketch.ClearOperatorRecords();
    EnableUndo(false);
}

// The restore works on a sketch object of its own, found through m_idSketch. With refresh false
// only the drawing changes, while the list and buttons keep showing the earlier state.
bool CVerticalSectionDesignDlg::RestoreSketchDesign(const ZDM::CZdmSjgFile& data, bool refresh) {
    if (!sketchcmds::UpdateDesignFromSketch()) return false;
    CVSectionSketchMap sketch;
    sketch.SetSketchId(m_idSketch);
    if (!sketch.Prepare()) return false;
    *sketch.GetSjgFile() = data;
    // The line is rebuilt from the data just assigned, so the assignment has to come first.
    sketch.RebuildDesignLine();
    sketch.EraseGcpMarker();
    if (refresh) {
        // The id is taken over before UpdateButtons, which decides by m_idSketch which tools are
        // usable.
        m_idSketch = sketch.GetSketchId();
        UpdateGcpList(*sketch.GetSjgFile());
        UpdateButtons();
    }
    return true;
}

int CVerticalSectionDesignDlg::ChooseRestorePoint(CVSectionSketchMap&, const OperatorRecordArray& records,
                                                  bool& previewed) {
    CUndoDialog choice(acedGetAcadFrame(), this);
    choice.m_arrRecords.Copy(records);
    const bool chosen = choice.DoModal() == IDOK;
    // This is passed back for a cancelled choice too, so the caller can tell that a preview took
    // place although it gets -1.
    previewed = choice.m_bPreviewed;
    return chosen ? choice.m_nSelRecord : -1;
}

} // namespace gradeworks::designdlg

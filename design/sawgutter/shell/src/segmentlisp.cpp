// The handlers of the segment commands: laying out (jcjg_sj_fdbz), deleting
// (jcjg_sj_delfd) and editing (jcjg_sj_editfd) a segment, the grade check
// (jcjg_sj_checkgrade) and redrawing every segment (jcjg_sj_updatehead).
#include "sawgutter/design/gradecheck.h"
#include "sawgutter/design/layout.h"
#include "sawgutter/dialogs/addsegdlg.h"
#include "sawgutter/dialogs/autoadjustdlg.h"
#include "sawgutter/shell/shell.h"
#include "echooff.h"

#include "modulekit/lispargs.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/edutil.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace sawgutter::shell {

namespace {

// The sketch's gully block; without it no segment is laid out.
bool BlocksReady(CZZCSketchMap& sketch) {
    if (sketch.LoadBlocks()) return true;
    // Silent in one case only: the plan block is null while the sketch block was found. The
    // message names the sketch block, so it would be untrue there.
    if (!sketch.GetPlanGullyBlock().isNull() || sketch.GetSketchGullyBlock().isNull())
        ::MessageBox(adsw_acadMainWnd(), L"图块“草图雨水口”不存在，不能绘制草图。", L"Tarvel提示",
                     MB_OK | MB_ICONERROR);
    return false;
}

// Lays out the record and flushes the graphics.
void Lay(CZZCSketchMap& sketch, const CZZCSegData& values) {
    // A fresh record takes over the parameters alone. When a segment is edited, the values come
    // from a copy of the old one, whose entity ids belong to entities already deleted; copying the
    // whole record would carry those ids into the new segment.
    CZZCSegData segment;
    segment.m_dStartStk = values.m_dStartStk;
    segment.m_dEndStk = values.m_dEndStk;
    segment.m_dGullySpace = values.m_dGullySpace;
    segment.m_dGullyOutH = values.m_dGullyOutH;
    segment.m_bIsHaveShed = values.m_bIsHaveShed;
    segment.m_dShedOutH = values.m_dShedOutH;
    segment.m_nPartitionType = values.m_nPartitionType;
    LayoutSegment(sketch, segment);
    KV::FlushAcadGraphicsQueue();
}

} // namespace

int FdbzFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_fdbz");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(true)) return RTCAN;
    CZZCSketchMap sketch;
    sketch.SetRulerId(CurrentSketchId());
    if (!sketch.LoadFromRuler()) return RTNORM;
    if (!BlocksReady(sketch)) return RTERROR;
    CAddSegDlg dialog(acedGetAcadFrame());
    dialog.SetRulerId(sketch.GetRulerId());
    // Data() builds the shared record on first use, so the cross stakes are there even if no
    // earlier command has prepared the data.
    dialog.SetCrossStakes(Data().m_arrCrossStakes);
    dialog.SetEditMode(false);
    if (dialog.DoModal() != IDOK) return RTNORM;
    // Placed after the dialog, so cancelling it ends the command before anything in the drawing is
    // touched.
    KV::UndoM();
    Lay(sketch, dialog.m_segData);
    return RTNORM;
}

int DelfdFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_delfd");
    if (!CheckDrawing()) return RTNORM;
    CZZCSketchMap sketch;
    CZZCSegData segment;
    // No ruler is set beforehand: the pick settles the sketch as well as the segment, and the
    // deletion works on the sketch as the pick left it.
    if (!sketch.PickSegment(L"\n选择要删除的街沟分段:", segment)) return RTNORM;
    KV::UndoM();
    sketch.DeleteSegment(segment);
    return RTNORM;
}

int EditfdFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_editfd");
    if (!CheckDrawing()) return RTNORM;
    CZZCSketchMap sketch;
    CZZCSegData segment;
    if (!sketch.PickSegment(L"\n请选择要编辑的分段:", segment)) return RTNORM;
    // Tested before the dialog and above all before the deletion, so a missing block cannot cost
    // the user the old segment.
    if (!BlocksReady(sketch)) return RTERROR;
    CAddSegDlg dialog(acedGetAcadFrame());
    dialog.SetRulerId(sketch.GetRulerId());
    dialog.SetEditMode(true);
    dialog.m_segData = segment;
    if (dialog.DoModal() != IDOK) return RTNORM;
    KV::UndoM();
    // The old segment goes first, because the new one may cover the same stakes. The variable
    // still holds the picked state, since the dialog changed only its own copy.
    sketch.DeleteSegment(segment);
    Lay(sketch, dialog.m_segData);
    return RTNORM;
}

int CheckgradeFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_checkgrade");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) return RTNORM;
    KV::UndoM();
    // The setting is in percent and the sketch takes a ratio: 0.3 becomes 0.003. It is set before
    // CheckGrade(), so the check works with the present setting and not the one stored with the
    // sketch.
    sketch.SetMinGrade(Data().m_dMinGrade / 100);
    sketch.WriteSketchParam();
    EchoOff echo;
    CheckGrade(sketch);
    acutPrintf(L"\n 检查完毕!");
    return RTNORM;
}

int UpdateheadFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_updatehead");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(true)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) {
        acutPrintf(L"\n 读取标尺数据失败!");
        return RTERROR;
    }
    if (sketch.Segments().empty()) {
        acutPrintf(L"\n 图面上没有街沟分段信息，请布置街沟后再运行该命令！");
        return RTERROR;
    }
    sketch.LoadBlocks();
    KV::UndoM();
    SegDataArray redrawn;
    // A copy, so the loop does not walk over a list that the erasing and drawing calls on the same
    // sketch might change.
    const SegDataArray old = sketch.Segments();
    for (const CZZCSegData& segment : old) {
        ZDM::CZZCSegMent points;
        // The points are read from the segment's entities, so this has to come before those are
        // erased.
        sketch.ReadSegmentPoints(segment, points);
        points.SortDataArr();
        sketch.EraseSegmentEntities(segment);
        // The segment keeps its parameters through the redraw.
        CZZCSegData record = segment;
        // These ids name the entities just erased; the record must be empty of them before the new
        // drawing.
        record.m_arrPointIds.setLogicalLength(0);
        record.m_arrOtherIds.setLogicalLength(0);
        sketch.DrawSegment(points, record);
        redrawn.push_back(record);
    }
    // Written once, after the loop, with the new records. Without it the ruler would still hold
    // the former list, with ids of erased entities.
    CZZCSketchMap::WriteSegments(CurrentSketchId(), redrawn);
    return RTNORM;
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

int AutoAdjustFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_autoadjust");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) return RTNORM;
    sketch.LoadBlocks();
    CAutoAdJustDlg dialog(acedGetAcadFrame());
    if (dialog.DoModal() != IDOK) return RTNORM;
    KV::UndoM();
    // The dialog is handed over after it has closed, since it holds the chosen settings; it has to
    // live until the adjustment returns.
    RunAdjustment(sketch, dialog);
    return RTNORM;
}

} // namespace sawgutter::shell

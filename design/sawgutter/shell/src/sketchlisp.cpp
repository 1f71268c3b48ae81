// The handlers of the sketch commands: drawing the sketch (jcjg_sj_drawct),
// choosing it (jcjg_sj_selsketch), saving the result file (jcjg_sj_save,
// jcjg_sj_saveas), defining the kerb top lines (jcjg_sj_definekerbtop) and
// changing the ruler's height range (jcjg_sj_changeruleh).
#include "echooff.h"
#include "sawgutter/dialogs/kerbpane.h"
#include "sawgutter/dialogs/kerbtopdlg.h"
#include "sawgutter/dialogs/ruleheightdlg.h"
#include "sawgutter/shell/shell.h"
#include "sawgutter/sketch/sketchmap.h"

#include "modulekit/lispargs.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace sawgutter::shell {

namespace {

// A stake code that can name a file of its own.
bool PlainFileName(const CString& code) {
    // The two dot names pass the character test below but mean folders, so they are refused by
    // name.
    if (code.IsEmpty() || code == L"." || code == L"..") return false;
    // FindOneOf() gives -1 when none of the characters occurs. "K1" therefore passes, while "K1/2"
    // gives 2 and is refused.
    return code.FindOneOf(L"\\/:*?\"<>|") < 0;
}

// Serves both save commands and takes its target from the shared record, asking only when that is
// empty. A cancelled file dialog and a failed write also return RTNORM, so the status alone does
// not tell that a file was written; the printed message does.
int Save() {
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) {
        acutPrintf(L"\n错误：没有绘制草图或草图中没有数据。");
        return RTNORM;
    }
    if (sketch.Segments().empty()) {
        acutPrintf(L"\n 图面上没有街沟分段信息，请布置街沟后再运行该命令！");
        return RTNORM;
    }
    ZDM::CZZCData data;
    for (const CZZCSegData& segment : sketch.Segments()) {
        ZDM::CZZCSegMent points;
        sketch.ReadSegmentPoints(segment, points);
        // Put in order before the segment goes into the file data, so the file does not depend on
        // the order in which the points were read.
        points.SortDataArr();
        data.segments.push_back(points);
    }
    // Missing distances are only reported; the design itself is still saved.
    if (!sketch.ReadAxisDist(data.offsets)) acutPrintf(L"\n提示：无法读取与中心线距离信息。");
    // The result file takes a position number of 1 or more.
    data.sequence = std::max(1, sketch.GetDesignPosition());
    data.name = sketch.GetStakeCode();
    CString path = Data().m_strJgFile;
    path.Trim();
    if (path.IsEmpty()) {
        // The code is tested only here, where it forms the proposed file name. With a path already
        // set, a code such as "K1/2" does no harm to the saving.
        if (!PlainFileName(data.name)) {
            acutPrintf(L"\n错误：桩号代号“%s”不能用作文件名，请另存为。", data.name.GetString());
            return RTNORM;
        }
        CString folder;
        DL::GetCurPrjDir(folder);
        if (KV::GetFileD(L"锯齿形街沟设计结果文件(*.jg)", folder + L"\\" + data.name + L".jg", L"jg", 1, path) != 1)
            return RTNORM;
    }
    if (!data.SaveToFile(path)) {
        acutPrintf(L"\n错误：无法保存数据文件，请重试。");
        return RTNORM;
    }
    acutPrintf(L"\n提示：文件保存成功。");
    return RTNORM;
}

} // namespace

int DrawCtFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_drawct");
    if (!CheckDrawing()) return RTNORM;
    Tarvel::CAcUiPrPoint ask(L"\n请选择草图插入点", nullptr);
    ask.setAllowNone(true);
    if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return RTNORM;
    // A reference to the shared record, so the sketch is drawn from whatever jcjg_sj_predata last
    // put there, or from the initial data if it has not run.
    const DocumentData& data = Data();
    CZZCSketchMap sketch;
    sketch.SetStakeCode(data.m_strStakeCode);
    sketch.SetRoadName(data.m_strRoadName);
    sketch.SetBasePoint(ask.value());
    // Percent to ratio, as in CheckgradeFn().
    sketch.SetMinGrade(data.m_dMinGrade / 100);
    sketch.SetFromFiles(data.m_bFromFiles);
    // The two sources exclude each other: with files the stake and height ranges in the record are
    // not passed on, and without them the file paths and the design position are not.
    if (data.m_bFromFiles) {
        sketch.SetDataFiles(data.m_strBgsFile, data.m_strHdmFile, data.m_strCgFile, data.m_strJkFile, data.m_strJgFile);
        sketch.SetDesignPosition(data.m_nDesignPosition);
    } else {
        sketch.SetStakeRange(data.m_dStartStake, data.m_dEndStake);
        sketch.SetHeightRange(data.m_nRulerBottom, data.m_nRulerTop);
    }
    // Tested before DrawSketch(), so a code that does not fit the name field leaves the drawing as
    // it was.
    if (!FitsNameField(data.m_strStakeCode)) {
        acutPrintf(L"\n桩号代号太长，不能绘制草图。");
        return RTNORM;
    }
    KV::UndoM();
    if (!sketch.DrawSketch()) DebugPrintf(L"\n绘制街沟草图失败!");
    // From now on the other commands work on this sketch, even if the drawing held another one
    // before.
    SetCurrentSketchId(sketch.GetRulerId());
    return RTNORM;
}

int SelSketchFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_selsketch");
    CZZCSketchMap sketch;
    if (!sketch.FindSketch()) return RTERROR;
    // Replaces the remembered ruler without asking whether it is still live; this is how the user
    // changes from one sketch to another.
    SetCurrentSketchId(sketch.GetRulerId());
    acutPrintf(L"\n提示：已选择草图。");
    return RTNORM;
}

int SaveFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_save");
    return Save();
}

int SaveAsFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_saveas");
    if (!CheckDrawing()) return RTNORM;
    CString code;
    DL::GetMainStake(code);
    CString folder;
    DL::GetCurPrjDir(folder);
    CString path;
    if (KV::GetFileD(L"锯齿形街沟设计结果文件(*.jg)", folder + L"\\" + code + L".jg", L"jg", 1, path) != 1)
        return RTNORM;
    // Save() reads its target from the shared record, so the chosen path is lent to it for one
    // call and the former one is put back. With a.jg remembered and b.jg chosen, b.jg is written
    // and the next jcjg_sj_save still goes to a.jg. This must be a copy: a reference would change
    // with the assignment below.
    const CString remembered = Data().m_strJgFile;
    Data().m_strJgFile = path;
    const int status = Save();
    Data().m_strJgFile = remembered;
    return status;
}

int DefineKerbTopFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_definekerbtop");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(true)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) {
        acutPrintf(L"\n 读取标尺数据失败!");
        return RTERROR;
    }
    // The asterisk lets the filter match both LWPOLYLINE and POLYLINE entities.
    resbuf* filter = acutBuildList(RTDXF0, L"*POLYLINE", 0);
    Tarvel::CAcSelSet set;
    const Tarvel::CAcSelSet::SelSetStatus status = set.userSelect(L"请选择多段线:", nullptr, filter);
    // Released before the status is tested, so a cancelled selection frees the list as well.
    acutRelRb(filter);
    if (status != Tarvel::CAcSelSet::kSelected) return RTCAN;
    AcDbObjectIdArray chosen;
    set.asArray(chosen);
    AcDbObjectIdArray old;
    // Holds the sketch's kerb lines before the change. Each chosen line is struck off it, and what
    // remains is erased. With A and B as the old lines and B and C chosen, B and C are kept and
    // tagged, and A goes.
    sketch.FindKerbLines(old);
    KV::UndoM();
    for (int i = 0; i < chosen.length(); ++i) {
        old.remove(chosen[i]);
        AcDbObjectId id = chosen[i];
        DL::SetToLayer(id, kKerbLayer, 0);
        sketch.TagWithRuler(id);
    }
    for (int i = 0; i < old.length(); ++i)
        Tarvel::eraseEntity(old[i]);
    // The pane may not exist; when it does, it is pointed at this ruler and filled again, since it
    // could otherwise go on showing lines that were just erased.
    if (CEditKerbTopLineDockPane* pane = KerbPane()) {
        pane->SetRuler(sketch.GetRulerId());
        pane->Refill();
    }
    return RTNORM;
}

// Gives the ruler a new height range while the design keeps its elevations. What is stored with
// the ruler is read first, the ruler is reshaped, the data is written back, and then the drawn
// design is shifted to fit the new bottom.
int ChangeRuleHFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_changeruleh");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) return RTCAN;
    CZZCSketchMap sketch;
    if (!sketch.ReadSketchParam(CurrentSketchId())) {
        acutPrintf(L"\n错误：没有绘制草图或草图中没有数据。");
        return RTERROR;
    }
    if (!sketch.LoadFromRuler()) {
        DebugPrintf(L"\n 读取标尺数据失败!");
        return RTERROR;
    }
    // The file paths, the axis distances and the kerb lines are fetched while the old ruler
    // stands; after the reshaping they could no longer be counted on, which is why they are
    // written back below.
    sketch.ReadFilePaths();
    std::vector<ZDM::StakeAndDist> pairs;
    sketch.ReadAxisDist(pairs);
    AcDbObjectIdArray kerbLines;
    sketch.FindKerbLines(kerbLines);
    CInputRuleHeightRangeDlg dialog(acedGetAcadFrame());
    dialog.m_nOldBottom = sketch.GetMinHeight();
    dialog.m_nOldTop = sketch.GetMaxHeight();
    if (dialog.DoModal() != IDOK) return RTCAN;
    KV::UndoM();
    // Kept before the reshaping, after which the sketch no longer answers with the old bottom. The
    // shift below needs both values.
    const int oldBottom = sketch.GetMinHeight();
    if (!sketch.ReshapeRuler(dialog.m_nNewBottom, dialog.m_nNewTop)) return RTERROR;
    sketch.WriteSketchParam();
    sketch.SaveSegments();
    sketch.WriteFilePaths();
    sketch.WriteAxisDist(pairs);
    // The reshaping may leave the sketch with another ruler id, so it is remembered again for the
    // commands that follow.
    SetCurrentSketchId(sketch.GetRulerId());
    // The design keeps its elevations: it moves by the change of the bottom.
    AcDbObjectIdArray moving = kerbLines;
    // Gathers what has to move: all point symbols, but of the other entities only those on the
    // design layer. The rest stay where they are.
    for (const CZZCSegData& segment : sketch.Segments()) {
        moving.append(segment.m_arrPointIds);
        for (int i = 0; i < segment.m_arrOtherIds.length(); ++i) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, segment.m_arrOtherIds[i], AcDb::kForRead) != Acad::eOk) continue;
            const bool onDesign = entity->layer().CompareNoCase(kDesignLayer) == 0;
            // Closed at once, because the loop below opens the same entities for writing, which
            // fails while they are still open for reading.
            entity->close();
            if (onDesign) moving.append(segment.m_arrOtherIds[i]);
        }
    }
    // A lower bottom lifts the design. With the bottom going from 10 to 8 and a vertical scale of
    // 10, the shift is (10 - 8) * 10 = 20 up: elevation 12 stood 20 above the bottom and now has
    // to stand 40 above it.
    const AcGeMatrix3d shift =
        AcGeMatrix3d::translation(AcGeVector3d(0, (oldBottom - dialog.m_nNewBottom) * sketch.GetVScale(), 0));
    for (int i = 0; i < moving.length(); ++i) {
        AcDbEntity* entity = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(entity, moving[i], AcDb::kForWrite);
        // An entity that cannot be opened, for instance on a locked layer, is reported and left in
        // its old place; the others still move.
        if (es != Acad::eOk) {
            DebugPrintf(L"\n 打开实体失败 nRet=%d", static_cast<int>(es));
            continue;
        }
        entity->transformBy(shift);
        entity->close();
        // The entity is closed by now, and the tagging is given its id, not the pointer, which
        // must not be used after close().
        sketch.TagWithRuler(moving[i]);
    }
    return RTNORM;
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

// Fills the shared record that DrawCtFn() and the segment commands read. The dialog starts from
// the current sketch if there is one, otherwise from the main stake and road, and apart from the
// source flag nothing reaches the record until it is confirmed.
int PreDataFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_predata");
    DocumentData& data = Data();
    CGetKerbTopLineDlg dialog(acedGetAcadFrame());
    CZZCSketchMap sketch;
    const AcDbObjectId ruler = CurrentSketchId();
    // The id is tested before the parameters are read, since the sketch may have been erased
    // meanwhile. EnsureSketch() is not used: without a remembered sketch this command should start
    // from the project and not search the drawing.
    if (!ruler.isNull() && ruler.isValid() && !ruler.isErased() && sketch.ReadSketchParam(ruler)) {
        sketch.ReadFilePaths();
        CSelPreDataPage& page = dialog.m_dataPage;
        page.m_bValuesGiven = true;
        page.m_nPosition = sketch.GetDesignPosition();
        page.m_strStakeCode = sketch.GetStakeCode();
        page.m_strBgs = sketch.GetBgsFile();
        page.m_strHdm = sketch.GetHdmFile();
        page.m_strCg = sketch.GetCgFile();
        page.m_strJk = sketch.GetJkFile();
        page.m_strJg = sketch.GetJgFile();
        dialog.m_strStakeCode = sketch.GetStakeCode();
        dialog.m_strRoadName = sketch.GetRoadName();
        data.m_bFromFiles = sketch.IsFromFiles();
    } else {
        DL::GetMainStake(dialog.m_strStakeCode);
        DL::GetMainRoad(dialog.m_strRoadName);
    }
    dialog.m_bFromFiles = data.m_bFromFiles;
    if (dialog.DoModal() != IDOK) return RTNORM;
    data.m_bFromFiles = dialog.m_bFromFiles;
    // The code on the dialog itself comes first; the one on the data page steps in only when that
    // is empty.
    data.m_strStakeCode = dialog.m_strStakeCode.IsEmpty() ? dialog.m_dataPage.m_strStakeCode : dialog.m_strStakeCode;
    data.m_strRoadName = dialog.m_strRoadName;
    data.m_arrCrossStakes.Copy(dialog.m_dataPage.m_arrCross);
    if (dialog.m_bFromFiles) {
        data.m_strBgsFile = dialog.m_dataPage.m_strBgs;
        data.m_strHdmFile = dialog.m_dataPage.m_strHdm;
        data.m_strCgFile = dialog.m_dataPage.m_strCg;
        data.m_strJkFile = dialog.m_dataPage.m_strJk;
        data.m_strJgFile = dialog.m_dataPage.m_strJg;
        data.m_nDesignPosition = dialog.m_dataPage.m_nPosition;
    } else {
        // Ranges entered by hand have no files behind them, so paths from an earlier run must not
        // linger. The empty result path also makes the next Save() ask where to write.
        data.m_strBgsFile.Empty();
        data.m_strHdmFile.Empty();
        data.m_strCgFile.Empty();
        data.m_strJkFile.Empty();
        data.m_strJgFile.Empty();
        data.m_nDesignPosition = 1;
        data.m_dStartStake = dialog.m_handPage.m_dStartStake;
        data.m_dEndStake = dialog.m_handPage.m_dEndStake;
        data.m_nRulerBottom = dialog.m_handPage.m_nBottom;
        data.m_nRulerTop = dialog.m_handPage.m_nTop;
    }
    return RTNORM;
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

int EditKerbLineFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_editkerbline");
    if (!EnsureSketch(true)) return RTCAN;
    // The id is read after EnsureSketch(), which may just have found the sketch. The pane stays
    // open when the command ends, and the unloading of the module closes it.
    OpenKerbPane(CurrentSketchId(), Data().m_strStakeCode);
    return RTNORM;
}

} // namespace sawgutter::shell

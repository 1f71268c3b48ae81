// The handlers of the point commands: adding gullies (jcjg_sj_addgully)
// and watersheds (jcjg_sj_addwatershed) at picked points, and deleting
// picked or typed points (jcjg_sj_delgors).
#include "sawgutter/design/pointedit.h"
#include "sawgutter/dialogs/movegullydlg.h"
#include "sawgutter/dialogs/planzzcdlg.h"
#include "sawgutter/shell/shell.h"
#include "echooff.h"
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/tables/gullycount.h"
#include "sawgutter/tables/gullytables.h"

#include "modulekit/lispargs.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace sawgutter::shell {

namespace {

// The shared loop of both add commands. Enter or Esc at the prompt is the normal end (RTNORM);
// RTCAN means no sketch was found, and RTERROR that there is nothing to add to or that an
// insertion failed. Points added before such a failure are not taken back here.
int AddPoints(bool gully) {
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) {
        if (gully) acutPrintf(L"\n错误：没有绘制草图或草图中没有数据。");
        return RTCAN;
    }
    CZZCSketchMap sketch;
    sketch.SetRulerId(CurrentSketchId());
    if (!sketch.LoadFromRuler() && !gully) {
        DebugPrintf(L"\n 读取标尺数据失败!");
        return RTERROR;
    }
    SegDataArray segments;
    sketch.GetSegments(segments);
    // A point belongs to a segment, so a sketch with a ruler but no segments ends the command
    // before the first prompt.
    if (segments.empty()) {
        acutPrintf(L"\n 图面上没有街沟分段信息，请布置街沟后再运行该命令！");
        return RTERROR;
    }
    sketch.LoadBlocks();
    KV::UndoM();
    const double p = StakeTolerance();
    for (;;) {
        Tarvel::CAcUiPrPoint ask(gully ? L"\n请选择雨水口的插入点" : L"\n请选择分水点的插入点", nullptr);
        ask.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = ask.go();
        if (status == Tarvel::CAcUiPrBase::kNone || status == Tarvel::CAcUiPrBase::kCancel) return RTNORM;
        // Whatever is neither a point, Enter nor Esc asks again, so ask.value() is read only after
        // a real pick.
        if (status != Tarvel::CAcUiPrBase::kNormal) continue;
        const double stake = sketch.XToStake(ask.value());
        // The tolerance widens the range at both ends, so a pick meant for the very end is not
        // lost to rounding. With a range of 100 to 200 and a tolerance of 0.01, 200.005 is
        // accepted and 200.02 is refused.
        if (stake < sketch.GetStartStake() - p || stake > sketch.GetEndStake() + p) {
            acutPrintf(L"\n 插入点的位置超出了桩号范围，请重新点取！");
            continue;
        }
        AcDbObjectId symbol;
        int kind = 0;
        AcGePoint3d at;
        // A symbol of either kind blocks the place, so a gully cannot be put on a watershed or the
        // reverse. Only the yes or no matters here; the symbol, its kind and its position are not
        // used further.
        if (sketch.FindPointSymbolAtStake(stake, symbol, kind, at)) {
            acutPrintf(L"\n 插入点的位置已经存在雨水口或分水点，请重新点取！");
            continue;
        }
        // One pick gives both values: its X has become the stake, and its Y is read as the
        // elevation.
        const double elevation = sketch.YToElevation(ask.value());
        const bool done = gully ? AddGully(sketch, stake, elevation) : AddWatershed(sketch, stake, elevation);
        if (!done) return RTERROR;
    }
}

} // namespace

int AddGullyFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_addgully");
    return AddPoints(true);
}

int AddWatershedFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_addwatershed");
    return AddPoints(false);
}

int DelGorSFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_delgors");
    if (!CheckDrawing()) return RTNORM;
    if (!EnsureSketch(false)) return RTCAN;
    CZZCSketchMap sketch;
    if (!LoadCurrentSketch(sketch, false)) {
        DebugPrintf(L"\n 读取标尺数据失败!");
        return RTERROR;
    }
    if (sketch.Segments().empty()) {
        acutPrintf(L"\n 图面上没有街沟分段信息，请布置街沟后再运行该命令！");
        return RTERROR;
    }
    sketch.LoadBlocks();
    // Made after the early returns, so those leave the echo alone; from here on the destructor
    // restores it on whichever return leaves the loop.
    EchoOff echo;
    KV::UndoM();
    for (;;) {
        Tarvel::CAcUiPrEntity ask(L"\n请选择要删除的雨水口、分水点或[输入桩号(I)]", L"Input input");
        // Both kinds can be deleted, so the prompt admits the classes of both: polylines and block
        // references, which MovePoints() takes for gullies, and circles, which it takes for
        // watersheds.
        ask.addAllowedClass(AcDbPolyline::desc());
        ask.addAllowedClass(AcDbBlockReference::desc());
        ask.addAllowedClass(AcDbCircle::desc());
        ask.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = ask.go();
        if (status == Tarvel::CAcUiPrBase::kNone || status == Tarvel::CAcUiPrBase::kCancel) return RTNORM;
        AcDbObjectId symbol;
        if (status == Tarvel::CAcUiPrBase::kKeyWord) {
            // Repeats until the typed stake has a symbol. Leaving this inner prompt without a
            // number ends the whole command with RTCAN, whereas Enter or Esc at the outer prompt
            // gives RTNORM.
            for (;;) {
                Tarvel::CAcUiPrDouble typed(L"\n请输入桩号", nullptr, 0);
                typed.setAllowNone(true);
                if (typed.go() != Tarvel::CAcUiPrBase::kNormal) return RTCAN;
                int kind = 0;
                AcGePoint3d at;
                // Fills the same variable as the picking branch, so one deletion below serves both
                // ways of choosing.
                if (sketch.FindPointSymbolAtStake(typed.value(), symbol, kind, at)) break;
                acutPrintf(L"\n提示：指定桩号处没有雨水口或分水点。");
            }
        } else if (status == Tarvel::CAcUiPrBase::kNormal) {
            double x = 0;
            if (!PickedPointX(ask.objectId(), x, &sketch)) return RTNORM;
            SegDataArray segments;
            // Read anew on each pass, since the pass before may have deleted a point and changed
            // the segments.
            sketch.LoadSegments(segments);
            if (!FindPointInSegments(x, segments, symbol)) {
                acutPrintf(L"\n没选中雨水口或分水点,请重新选择!");
                continue;
            }
        } else {
            // A modeless window ended the prompt: ask again.
            continue;
        }
        if (!DelGorS(sketch, symbol)) return RTNORM;
    }
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

namespace {

// The shared loop of both move commands: it settles which symbol is meant, by pick or by typed
// stake, and leaves the move itself to the dialog. The return values follow those of DelGorSFn().
int MovePoints(bool gully) {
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
    EchoOff echo;
    KV::UndoM();
    for (;;) {
        Tarvel::CAcUiPrEntity ask(gully ? L"\n请选择雨水口或[输入桩号(I)]" : L"\n请选择分水点或[输入桩号(I)]",
                                  L"Input input");
        // The classes keep the kinds apart at the pick, so the picking branch below makes no kind
        // test of its own; the typed branch has to, because a stake can hold either.
        if (gully) {
            ask.addAllowedClass(AcDbPolyline::desc());
            ask.addAllowedClass(AcDbBlockReference::desc());
        } else {
            ask.addAllowedClass(AcDbCircle::desc());
        }
        ask.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = ask.go();
        if (status == Tarvel::CAcUiPrBase::kNone || status == Tarvel::CAcUiPrBase::kCancel) return RTNORM;
        AcDbObjectId symbol;
        if (status == Tarvel::CAcUiPrBase::kKeyWord) {
            for (;;) {
                Tarvel::CAcUiPrDouble typed(L"\n请输入桩号", nullptr, 0);
                typed.setAllowNone(true);
                if (typed.go() != Tarvel::CAcUiPrBase::kNormal) return RTCAN;
                int kind = 0;
                AcGePoint3d at;
                // Accepts the symbol only when its kind is the one asked for. For gullies, kGully
                // gives true == true and passes; for watersheds, another kind gives false == false
                // and passes; a mixed pair fails and the stake is asked for again.
                if (sketch.FindPointSymbolAtStake(typed.value(), symbol, kind, at) && (kind == kGully) == gully) break;
                acutPrintf(gully ? L"\n提示：指定桩号处没有雨水口。" : L"\n提示：指定桩号处没有分水点。");
            }
        } else if (status == Tarvel::CAcUiPrBase::kNormal) {
            double x = 0;
            if (!PickedPointX(ask.objectId(), x, &sketch)) return RTNORM;
            SegDataArray segments;
            sketch.LoadSegments(segments);
            if (!FindPointInSegments(x, segments, symbol)) {
                acutPrintf(gully ? L"\n没选中雨水口,请重新选择!" : L"\n没选中分水点,请重新选择!");
                continue;
            }
        } else {
            // A modeless window ended the prompt: ask again, no dialog
            // without a point.
            continue;
        }
        // A new dialog for each point, given the ruler and symbol by id. The result of DoModal()
        // is not looked at, so cancelling one move returns to the prompt and does not end the
        // command.
        CMoveGullyDlg dialog(acedGetAcadFrame());
        dialog.SetKind(gully);
        dialog.SetRulerId(CurrentSketchId());
        dialog.SetSymbolId(symbol);
        dialog.DoModal();
    }
}

} // namespace

int MoveGullyFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_movegully");
    return MovePoints(true);
}

int MoveWatershedFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_movewatershed");
    return MovePoints(false);
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

int GullyCountFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_gullycount");
    EchoOff echo;
    CGullyCountOpt tables;
    tables.CollectRoadGullies();
    return RTNORM;
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

int PmDrawZzcFn() {
    modulekit::LispArgs in(acedGetArgs(), L"pm_drawzzc");
    KV::UndoM();
    CDrawZZCOnPlaneDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

} // namespace sawgutter::shell

namespace sawgutter::shell {

int CountPlaneGullyFn() {
    modulekit::LispArgs in(acedGetArgs(), L"jcjg_sj_countplanegully");
    // Matches block references that carry extended data of the application kPlaneApp: -3 opens the
    // extended data part, 1001 holds the application name, and the final 0 ends the list.
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", -3, 1001, kPlaneApp, 0);
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray found;
    if (set.allSelect(filter) == Tarvel::CAcSelSet::kSelected) set.asArray(found);
    // The list belongs to this function. It is released once the selection has used it and before
    // the first return, so the path with nothing found frees it too.
    acutRelRb(filter);
    if (found.isEmpty()) {
        ::MessageBox(adsw_acadMainWnd(), L"\n没有找到雨水口!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return RTNORM;
    }
    // The dialog gets the ids found in the whole drawing; there is no pick by the user and no tie
    // to the current sketch.
    CRRCreateProjectTableDlg dialog(acedGetAcadFrame());
    for (int i = 0; i < found.length(); ++i)
        dialog.m_objects.push_back(found[i]);
    dialog.DoModal();
    return RTNORM;
}

} // namespace sawgutter::shell

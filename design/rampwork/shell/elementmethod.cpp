// ic_aeamline, ic_aeamarc, ic_aeamclothoid: the element method. A pass
// takes a start (a pick, or the passed curve), hides the pieces of an
// element being redesigned and runs the element-method dialog: OK erases
// the hidden pieces (the dialog has drawn the new element), cancel shows
// them again; any other end shows them again too and starts a new pass.
#include "designers.h"
#include "elementmethod.h"
#include "handlers.h"
#include "shell.h"

#include "rampwork/ramptools/elements.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/cadview.h"

#include "base/winconst.h"
#include "ed/aced.h"

namespace rampwork::shell {
namespace {

constexpr const wchar_t* kStartFailed = L"\n 构造曲线数据失败，请重试。";
constexpr const wchar_t* kNoCurveData = L"\n提示：无法获取曲线数据，请重新执行该命令。";

// The result of a call that obtained no start (not passed on as a value).
constexpr int kNoStart = 0;

// The start of one pass: from the passed curve, else by the start pick.
bool TakeStart(int mode, const EntityArgument& entity, HhQx::CQxData& start, HhQx::CQxData& existing,
               bool& redesign, bool& useLast) {
    redesign = false;
    useLast = false;
    start = HhQx::CQxData();
    existing = HhQx::CQxData();
    if (entity.passed) {
        if (!existing.GetQxData(entity.id, true) || existing.m_qxdyArr.GetSize() == 0) {
            acutPrintf(kNoCurveData);
            return false;
        }
        redesign = true;
        start = existing;
        return true;
    }
    if (ramptools::StartElementCurve(mode, start, redesign, useLast, existing) == 1) return true;
    if (mode != 0) acutPrintf(kStartFailed);
    return false;
}

} // namespace

int ElementMethod(int mode, const EntityArgument& entity) {
    HhQx::CQxData start, existing;
    bool redesign = false, useLast = false;
    if (!TakeStart(mode, entity, start, existing, redesign, useLast)) return kNoStart;
    for (;;) {
        AcDbObjectIdArray hidden;
        if (redesign) {
            for (INT_PTR i = 0; i < existing.m_qxdyArr.GetSize(); ++i)
                if (!existing.m_qxdyArr[i].entId.isNull()) hidden.append(existing.m_qxdyArr[i].entId);
            DL::MakeVisible(hidden, false);
        }
        MakeAxisLayerCurrent();
        KV::FlushAcadGraphicsQueue();
        int result = IDCANCEL;
        {
            ModuleResourceScope resources;
            ElementDialogHandOver handOver;
            handOver.mode = mode;
            handOver.useLast = useLast;
            handOver.redesign = redesign;
            handOver.start = start;
            result = RunElementDialog(handOver);
        }
        if (result == IDOK) {
            KV::Erase(hidden);
            return RTNORM;
        }
        // Cancel, and a new start too: the pieces hidden in this pass are
        // shown again, so none stays invisible in the drawing.
        DL::MakeVisible(hidden, true);
        DL::ClearScreen();
        if (result == IDCANCEL) return RTNORM;
        if (!TakeStart(mode, entity, start, existing, redesign, useLast)) return kNoStart;
    }
}

int AeamLineFn() {
    (void)acedGetArgs();
    KV::UndoM();
    return ElementMethod(0, EntityArgument());
}

int AeamArcFn() {
    (void)acedGetArgs();
    KV::UndoM();
    return ElementMethod(1, EntityArgument());
}

int AeamClothoidFn() {
    const EntityArgument entity = ReadEntityArgument();
    KV::UndoM();
    return ElementMethod(2, entity);
}

} // namespace rampwork::shell

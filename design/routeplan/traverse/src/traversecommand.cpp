// The traverse design command procedure.
#include "routeplan/traverse/traversecommand.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/traverse/traversedesign.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/layers.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

#include <memory>

namespace routeplan::traverse {
namespace {

// Null until a window is registered; RunTraverseDesign then undoes its changes and returns false.
TraverseDesignWindow g_window = nullptr;

void HighlightAll(const HhQx::CurveArray& list, bool on) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        for (INT_PTR j = 0; j < list[i].m_qxdyArr.GetSize(); ++j) {
            const AcDbObjectId id = list[i].m_qxdyArr[j].entId;
            if (id.isNull()) continue;
            AcDbFullSubentPath path;
            if (on)
                KV::Highlight(id, path, 1);
            else
                KV::Unhighlight(id, path, 1);
        }
}

// The user's answer on the direction of travel: 1 keep, −1 reverse, 0 cancel.
int AskDirection(const HhQx::CurveArray& list) {
    // Expects a list whose first record has at least one element, which PickTraverse checks
    // beforehand. The inner block closes the curve before anything is highlighted or asked.
    const HhQx::CQxdy& first = list[0].m_qxdyArr[0];
    AcGeVector3d direction;
    {
        AcDbObjectPointer<AcDbCurve> curve(first.entId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return 0;
        AcGePoint3d own;
        if (curve->getFirstDeriv(first.spt, direction) != Acad::eOk) return 0;
        curve->getStartPoint(own);
        // The derivative follows the way the entity was drawn. If the element begins at the
        // entity's other end, travel runs the opposite way and the vector is turned round.
        if (!KV::IsPointEQ(own, first.spt)) direction = -direction;
    }
    HighlightAll(list, true);
    const AcDbObjectId arrow = DrawDirectionArrow(first.spt, direction);
    Tarvel::CAcUiPrKeyWord ask(L"[与图所示方向相反(S)] / <沿图所示方向>", L"S");
    ask.setAllowNone(true);
    const auto status = ask.go();
    // The arrow and the highlighting are temporary and go before the answer is looked at, so a
    // cancel leaves none of them behind.
    if (!arrow.isNull()) Tarvel::eraseEntity(arrow);
    HighlightAll(list, false);
    // Plain Enter accepts the direction shown, the keyword reverses it, and any other outcome
    // cancels.
    if (status == Tarvel::CAcUiPrBase::kNone) return 1;
    if (status == Tarvel::CAcUiPrBase::kKeyWord || status == Tarvel::CAcUiPrBase::kNormal) return -1;
    return 0;
}

} // namespace

// Returns the window set before, so that a caller can put it back.
TraverseDesignWindow SetTraverseDesignWindow(TraverseDesignWindow window) {
    TraverseDesignWindow old = g_window;
    g_window = window;
    return old;
}

bool PickTraverse(HhQx::CurveArray& list, AcDbObjectId& picked) {
    list.RemoveAll();
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Arc,*Polyline,Line", 0));
    Tarvel::CAcUiPrEntity prompt(L"请选择路线或导线", nullptr, filter.get());
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    picked = prompt.objectId();
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    HhQx::GetQxDataArr_NoDefineZh(picked, list, false);
    // With a stake code the stakes settle the direction; without one the user is asked.
    const CString stakeCode = StakeCodeOf(picked);
    if (stakeCode.IsEmpty()) {
        if (list.GetSize() == 0 || list[0].m_qxdyArr.GetSize() == 0) {
            KV::ShowMessage(L"未搜索到曲线！", L"!");
            return false;
        }
        const int answer = AskDirection(list);
        if (answer == 0) return false;
        if (answer < 0) ReverseCurveList(list);
        return true;
    }
    // Stakes must rise along the list: records starting at 500 and then 200 are turned round. A
    // single record is left as read.
    if (list.GetSize() >= 2 && list[1].dStartStk < list[0].dStartStk) ReverseCurveList(list);
    return true;
}

namespace {

// Undoes back to the command's own mark: the editors a hand-over runs set
// marks of their own, and each undo back stops at the last one.
void UndoBackToMark(int marks) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // With 2 marks at the start and 4 now, the loop undoes twice, and the final call then undoes
    // to the command's own mark. It relies on each undo lowering the count.
    while (db != nullptr && db->undoMarkCount() > marks)
        KV::UndoB();
    KV::UndoB();
}

} // namespace

// The mark count is taken before anything changes. A cancelled pick returns without an undo, but
// once the session exists the drawing may have been altered, so the later failures go back to the
// mark.
bool RunTraverseDesign() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int marks = db != nullptr ? db->undoMarkCount() : 0;
    HhQx::CurveArray list;
    AcDbObjectId picked;
    if (!PickTraverse(list, picked)) return false;
    TraverseSession session(list, picked);
    session.BackUpDrawing();
    for (INT_PTR i = 0; i < session.Working().GetSize(); ++i)
        for (INT_PTR j = 0; j < session.Working()[i].m_qxdyArr.GetSize(); ++j) {
            AcDbObjectId id = session.Working()[i].m_qxdyArr[j].entId;
            // ReadAlignment later looks for the road's pieces on this layer, so the elements have
            // to be moved there first.
            if (!id.isNull()) DL::SetToLayer(id, L"AXIS", 256);
        }
    acedUpdateDisplay();
    if (g_window == nullptr) {
        acutPrintf(L"\n导线法设计窗口尚未提供。");
        UndoBackToMark(marks);
        return false;
    }
    // True from the window keeps its changes; false takes back everything since the mark, the
    // layer change included.
    if (g_window(session)) return true;
    UndoBackToMark(marks);
    return false;
}

} // namespace routeplan::traverse

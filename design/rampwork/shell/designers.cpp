#include "designers.h"

#include "shell.h"

#include "rampwork/curvemethod/cyyydialog.h"
#include "rampwork/curvemethod/czyydialog.h"
#include "rampwork/curvemethod/arcarcdlg.h"
#include "rampwork/curvemethod/cyzydialog.h"
#include "rampwork/curvemethod/czhdlg.h"
#include "rampwork/curvemethod/czyzdialog.h"
#include "rampwork/element/aeamdlg.h"
#include "rampwork/ramptools/traversearcdlg.h"

#include "commonkit/debugtrace.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "hostui/hostwnd.h"

namespace rampwork::shell {
namespace {

TransitionDesignRunner g_transitionRunner = nullptr;
CombinationDialogRunner g_combinationRunner = nullptr;
TraverseArcDialogRunner g_traverseArcRunner = nullptr;
ElementDialogRunner g_elementRunner = nullptr;

template <class F> F Replace(F& slot, F with) {
    const F previous = slot;
    slot = with;
    return previous;
}

// The circle–circle–circle dialog over the host's frame; on OK the ids and
// curves it leaves.
int RunCircleCircleCircle(CombinationHandOver& handOver) {
    curvemethod::CYYYDialog dialog(acedGetAcadFrame(), ModuleInstance());
    for (int i = 0; i < 3; ++i)
        dialog.m_ids[i] = handOver.ids[i];
    dialog.m_curve1 = handOver.curve1;
    dialog.m_curve2 = handOver.curve2;
    dialog.m_start1 = handOver.start1;
    dialog.m_start2 = handOver.start2;
    for (size_t i = 0; i < 3 && i < handOver.radii.size(); ++i)
        dialog.m_R[i] = handOver.radii[i];
    for (size_t i = 0; i < 3 && i < handOver.points.size(); ++i)
        dialog.m_centre[i] = handOver.points[i];
    dialog.m_direction = handOver.turn;
    dialog.m_directionSign = handOver.turn;
    const INT_PTR answer = dialog.DoModal();
    if (answer != IDOK) return IDCANCEL;
    for (int i = 0; i < 3; ++i)
        handOver.ids[i] = dialog.m_ids[i];
    handOver.curve1 = dialog.m_curve1;
    handOver.curve2 = dialog.m_curve2;
    return IDOK;
}

// The line–circle–circle dialog; it takes its spiral values and ratio from
// the curves, not from the three values of the hand-over.
int RunLineCircleCircle(CombinationHandOver& handOver) {
    curvemethod::CZYYDialog dialog(acedGetAcadFrame(), ModuleInstance());
    for (int i = 0; i < 3; ++i)
        dialog.m_ids[i] = handOver.ids[i];
    dialog.m_curve1 = handOver.curve1;
    dialog.m_curve2 = handOver.curve2;
    dialog.m_start1 = handOver.start1;
    dialog.m_start2 = handOver.start2;
    for (size_t i = 0; i < 2 && i < handOver.radii.size(); ++i)
        dialog.m_R[i] = handOver.radii[i];
    if (handOver.points.size() >= 4) {
        dialog.m_lineStart = handOver.points[0];
        dialog.m_lineEnd = handOver.points[1];
        dialog.m_centre[0] = handOver.points[2];
        dialog.m_centre[1] = handOver.points[3];
    }
    dialog.m_direction = handOver.turn;
    dialog.m_directionSign = handOver.turn;
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    for (int i = 0; i < 3; ++i)
        handOver.ids[i] = dialog.m_ids[i];
    handOver.curve1 = dialog.m_curve1;
    handOver.curve2 = dialog.m_curve2;
    return IDOK;
}

// The line–circle–line dialog: line 1, line 2 and the circle in its slots.
int RunLineCircleLine(CombinationHandOver& handOver) {
    curvemethod::CZYZDialog dialog(acedGetAcadFrame(), ModuleInstance());
    for (int i = 0; i < 3; ++i)
        dialog.m_ids[i] = handOver.ids[i];
    dialog.m_curve1 = handOver.curve1;
    dialog.m_curve2 = handOver.curve2;
    dialog.m_start1 = handOver.start1;
    dialog.m_start2 = handOver.start2;
    if (!handOver.radii.empty()) dialog.m_R = handOver.radii[0];
    if (handOver.points.size() >= 5) {
        dialog.m_line[0][0] = handOver.points[0];
        dialog.m_line[0][1] = handOver.points[1];
        dialog.m_line[1][0] = handOver.points[2];
        dialog.m_line[1][1] = handOver.points[3];
        dialog.m_centre = handOver.points[4];
    }
    dialog.m_direction = handOver.turn;
    dialog.m_directionSign = handOver.turn;
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    for (int i = 0; i < 3; ++i)
        handOver.ids[i] = dialog.m_ids[i];
    handOver.curve1 = dialog.m_curve1;
    handOver.curve2 = dialog.m_curve2;
    return IDOK;
}

// The circle–line–circle dialog: the line, circle 1 and circle 2 in its
// slots.
int RunCircleLineCircle(CombinationHandOver& handOver) {
    curvemethod::CYZYDialog dialog(acedGetAcadFrame(), ModuleInstance());
    for (int i = 0; i < 3; ++i)
        dialog.m_ids[i] = handOver.ids[i];
    dialog.m_curve1 = handOver.curve1;
    dialog.m_curve2 = handOver.curve2;
    dialog.m_start1 = handOver.start1;
    dialog.m_start2 = handOver.start2;
    for (size_t i = 0; i < 2 && i < handOver.radii.size(); ++i)
        dialog.m_R[i] = handOver.radii[i];
    if (handOver.points.size() >= 4) {
        dialog.m_lineStart = handOver.points[0];
        dialog.m_lineEnd = handOver.points[1];
        dialog.m_centre[0] = handOver.points[2];
        dialog.m_centre[1] = handOver.points[3];
    }
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    for (int i = 0; i < 3; ++i)
        handOver.ids[i] = dialog.m_ids[i];
    handOver.curve1 = dialog.m_curve1;
    handOver.curve2 = dialog.m_curve2;
    return IDOK;
}

void TraceMissing(const wchar_t* what) {
    DebugPrintf(L"\nUnexpect rampwork: %s is not in the module yet", what);
}

} // namespace

int RunTransitionDesign(TransitionDesign design, AcDbObjectId curve, bool fromArgument) {
    if (g_transitionRunner != nullptr) return g_transitionRunner(design, curve, fromArgument);
    switch (design) {
    case TransitionDesign::kLineArc: {
        curvemethod::CZHCurvecraft flow;
        return flow.Run(curve, fromArgument);
    }
    case TransitionDesign::kC: {
        curvemethod::CYYCCurverDesign flow;
        return flow.Run(curve, fromArgument);
    }
    case TransitionDesign::kS: {
        curvemethod::CYYSCurverDesign flow;
        return flow.Run(curve, fromArgument);
    }
    case TransitionDesign::kEgg: {
        curvemethod::CYYLCurverDesign flow;
        return flow.Run(curve, fromArgument);
    }
    }
    TraceMissing(L"the transition design");
    return RTERROR;
}

TransitionDesignRunner SetTransitionDesignRunner(TransitionDesignRunner runner) {
    return Replace(g_transitionRunner, runner);
}

int RunCombinationDialog(Combination combination, CombinationHandOver& handOver) {
    if (g_combinationRunner != nullptr) return g_combinationRunner(combination, handOver);
    if (combination == Combination::kYyy) return RunCircleCircleCircle(handOver);
    if (combination == Combination::kZyy) return RunLineCircleCircle(handOver);
    if (combination == Combination::kZyz) return RunLineCircleLine(handOver);
    if (combination == Combination::kYzy) return RunCircleLineCircle(handOver);
    TraceMissing(L"the combination dialog");
    return IDCANCEL;
}

CombinationDialogRunner SetCombinationDialogRunner(CombinationDialogRunner runner) {
    return Replace(g_combinationRunner, runner);
}

int RunTraverseArcDialog(TraverseArcHandOver& handOver) {
    if (g_traverseArcRunner != nullptr) return g_traverseArcRunner(handOver);
    ramptools::CTraverseMethodArcDlg dialog(nullptr, ModuleInstance());
    dialog.m_L = handOver.L;
    dialog.m_R = handOver.R;
    dialog.m_T = handOver.T;
    dialog.SetDesignData(handOver.line1, handOver.line2, handOver.startDirection, handOver.beta,
                         handOver.intersection, handOver.curve);
    return static_cast<int>(dialog.DoModal());
}

TraverseArcDialogRunner SetTraverseArcDialogRunner(TraverseArcDialogRunner runner) {
    return Replace(g_traverseArcRunner, runner);
}

int RunElementDialog(ElementDialogHandOver& handOver) {
    if (g_elementRunner != nullptr) return g_elementRunner(handOver);
    element::CAeamDlg dialog;
    dialog.SetMode(handOver.mode);
    dialog.SetUseLastValues(handOver.useLast);
    dialog.SetRedesign(handOver.redesign);
    dialog.SetCurveData(handOver.start);
    return static_cast<int>(dialog.DoModal());
}

ElementDialogRunner SetElementDialogRunner(ElementDialogRunner runner) {
    return Replace(g_elementRunner, runner);
}

} // namespace rampwork::shell

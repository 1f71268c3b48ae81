#include "designers.h"

#include "commonkit/debugtrace.h"

#include "base/winconst.h"
#include "ed/aced.h"

namespace rampwork::shell {
namespace {

TransitionDesignRunner g_transitionRunner = nullptr;
CombinationDialogRunner g_combinationRunner = nullptr;
TraverseArcDialogRunner g_traverseArcRunner = nullptr;

template <class F> F Replace(F& slot, F with) {
    const F previous = slot;
    slot = with;
    return previous;
}

void TraceMissing(const wchar_t* what) {
    DebugPrintf(L"\nUnexpect rampwork: %s is not in the module yet", what);
}

} // namespace

int RunTransitionDesign(TransitionDesign design, AcDbObjectId curve, bool fromArgument) {
    if (g_transitionRunner != nullptr) return g_transitionRunner(design, curve, fromArgument);
    TraceMissing(L"the transition design");
    return RTERROR;
}

TransitionDesignRunner SetTransitionDesignRunner(TransitionDesignRunner runner) {
    return Replace(g_transitionRunner, runner);
}

int RunCombinationDialog(Combination combination, CombinationHandOver& handOver) {
    if (g_combinationRunner != nullptr) return g_combinationRunner(combination, handOver);
    TraceMissing(L"the combination dialog");
    return IDCANCEL;
}

CombinationDialogRunner SetCombinationDialogRunner(CombinationDialogRunner runner) {
    return Replace(g_combinationRunner, runner);
}

int RunTraverseArcDialog(TraverseArcHandOver& handOver) {
    if (g_traverseArcRunner != nullptr) return g_traverseArcRunner(handOver);
    TraceMissing(L"the traverse-method arc dialog");
    return IDCANCEL;
}

TraverseArcDialogRunner SetTraverseArcDialogRunner(TraverseArcDialogRunner runner) {
    return Replace(g_traverseArcRunner, runner);
}

} // namespace rampwork::shell

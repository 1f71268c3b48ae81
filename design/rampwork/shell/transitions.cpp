// ic_c, ic_s, ic_l and ic_zy: one transition curve each, the whole design
// handed to its design object between an undo mark and the drawing-variable
// bracket. ic_zy reads its argument before the mark, the others after it.
#include "designers.h"
#include "handlers.h"
#include "shell.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"

namespace rampwork::shell {
namespace {

int RunTransition(TransitionDesign design, const EntityArgument& argument) {
    DrawingBracket bracket;
    RunTransitionDesign(design, argument.id, argument.passed); // its status is its own
    return RTNORM;
}

int MarkThenRun(TransitionDesign design) {
    KV::UndoM();
    return RunTransition(design, ReadEntityArgument());
}

} // namespace

int CTransitionFn() {
    return MarkThenRun(TransitionDesign::kC);
}

int STransitionFn() {
    return MarkThenRun(TransitionDesign::kS);
}

int EggTransitionFn() {
    return MarkThenRun(TransitionDesign::kEgg);
}

int LineArcTransitionFn() {
    const EntityArgument argument = ReadEntityArgument();
    KV::UndoM();
    return RunTransition(TransitionDesign::kLineArc, argument);
}

} // namespace rampwork::shell

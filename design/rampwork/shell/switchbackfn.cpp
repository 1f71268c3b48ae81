// ic_htqx: the switchback curve between two guide lines, or an existing one
// (optionally passed as the argument) edited in its dialog.
#include "handlers.h"
#include "shell.h"

#include "rampwork/ramptools/switchback.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"

namespace rampwork::shell {

int HtqxFn() {
    const EntityArgument argument = ReadEntityArgument();
    KV::UndoM();
    DrawingBracket bracket;
    ramptools::CSwitchBackCurvecraft flow;
    return flow.Run(argument.id, argument.passed) == RTERROR ? RTERROR : RTNORM;
}

} // namespace rampwork::shell

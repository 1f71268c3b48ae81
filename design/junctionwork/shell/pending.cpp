// The functions whose design steps are not in the module yet: each traces
// its name and gives nil.
#include "shell.h"

#include "commonkit/debugtrace.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace junctionwork::shell {

int PendingFn() {
    DebugPrintf(L"\nUnexpect junctionwork: %s has no design step yet", LispFunctions().CurrentName());
    acedRetNil();
    return RTNORM;
}

} // namespace junctionwork::shell

// The LISP functions whose work is not in the module yet, and the one that
// does nothing by design. A function that arrives gets its own handler in
// the table.
#include "shell.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace planworks::shell {

int PendingFn() {
    acedGetArgs(); // read and ignored
    acutPrintf(L"\n此功能尚未提供: (%s)", LispFunctions().CurrentName());
    acedRetNil();
    return RTNORM;
}

int ReplaceTextStyleFn() {
    resbuf* args = acedGetArgs(); // read and left alone: no value
    (void)args;
    return RTNORM;
}

} // namespace planworks::shell

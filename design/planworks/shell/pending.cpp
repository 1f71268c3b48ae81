// The LISP function that does nothing by design.
#include "shell.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace planworks::shell {

int ReplaceTextStyleFn() {
    resbuf* args = acedGetArgs(); // read and left alone: no value
    (void)args;
    return RTNORM;
}

} // namespace planworks::shell

// The handlers of the table that need nothing of the module's folders.
#include "shell.h"

#include "ed/aced.h"

int ZdmPqxFn() {
    return RTNORM; // the dispatch set no result: the call gives nothing
}

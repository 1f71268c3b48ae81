// The handlers of the table that need nothing of the module's folders.
#include "shell.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

int ZdmPqxFn() {
    return RTNORM; // the dispatch set no result: the call gives nothing
}

int GradeworksPendingFn() {
    acedRetNil();
    acutPrintf(L"\n(%s): 此功能尚未提供。", gradeworks::shell::LispFunctions().CurrentName());
    return RTNORM;
}

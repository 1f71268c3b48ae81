// Functions of the table whose work has not joined the module yet: each
// reads its arguments, leaves a trace line and answers nil.
#include "shell.h"

#include "modulekit/lispargs.h"

#include "commonkit/debugtrace.h"

#include "ed/aced.h"

namespace cellnumbers::shell {
namespace {

int Pending(const wchar_t* name) {
    modulekit::LispArgs args(acedGetArgs());
    DebugPrintf(L"\ncellnumbers: %s has no region data to work on yet", name);
    return RTNORM;
}

} // namespace

int TestSearchFn() {
    return Pending(L"testsearch");
}

int DywgFn() {
    return Pending(L"cellnumbers_dywg");
}

int SbwgFn() {
    return Pending(L"cellnumbers_sbwg");
}

} // namespace cellnumbers::shell

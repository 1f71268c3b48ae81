// The handlers whose work comes with the module's terrain, area and dialog
// shares: until then each answers nil and traces its name.
#include "shell.h"

#include "commonkit/debugtrace.h"

#include "ed/aced.h"

namespace cutfill::shell {
namespace {

int Pending(const wchar_t* name) {
    acedRetNil();
    DebugPrintf(L"\nUnexpect cutfill: %s is not available yet", name);
    return RTNORM;
}

} // namespace

int CalNewJdbgFn() { return Pending(L"tf_calnewjdbg"); }

} // namespace cutfill::shell

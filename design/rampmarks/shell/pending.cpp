// The handlers whose work comes with the module's later label shares: until
// then each answers nil and traces its name.
#include "shell.h"

#include "commonkit/debugtrace.h"

#include "ed/aced.h"

namespace rampmarks::shell {
namespace {

int Pending(const wchar_t* name) {
    acedRetNil();
    DebugPrintf(L"\nUnexpect rampmarks: %s is not available yet", name);
    return RTNORM;
}

} // namespace


int QueryAndDimOneStakeFn() { return Pending(L"icdim_queryanddimonestake"); }

} // namespace rampmarks::shell

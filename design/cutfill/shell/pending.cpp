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

int MakeTin3dFn() { return Pending(L"make_tin3d"); }
int GetLocatePtFn() { return Pending(L"getlocatept"); }
int IsPtInListFn() { return Pending(L"IsPtInList_PlaneXY"); }
int CalNewJdbgFn() { return Pending(L"tf_calnewjdbg"); }
int ExtLocalWgFn() { return Pending(L"tf_ext_localwg"); }
int GetSubAreaFn() { return Pending(L"tf_getsubarea"); }
int DisperseContourFn() { return Pending(L"tf_dispersecontour"); }
int QuickConvertFn() { return Pending(L"tf_quickconvert"); }
int CheckContourElevFn() { return Pending(L"CheckContourElev"); }
int BlockDefFn() { return Pending(L"d_blockdef"); }

} // namespace cutfill::shell

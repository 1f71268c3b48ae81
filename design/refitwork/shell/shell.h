// The rebuild module's shell: its description for the entry point, its
// LISP table of 19 functions and the handlers the table names (each
// `int XxxFn()`, the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace refitwork::shell {

const modulekit::Module& ModuleDescription();
// The 19 rows, codes 1 ("plv_about") to 19 ("plv_dim"); none registered for
// acedInvoke.
const modulekit::LispTable& LispFunctions();
// The module's own resources (its dialogs).
HINSTANCE ModuleInstance();

// The extended-data applications of the rebuild objects, as one filter
// ("RRArea,RRCurve,RRUnit").
extern const wchar_t* const kRebuildApps;

// The handlers of the table, in table order.
int AboutFn();
int SettingsFn();
int AreaDefFn();
int CurveDefFn();
int UnitDefFn();
int MgrFn();
int HatchFn();
int TotalFn();
int LegendTableFn();
int AreaEditFn();
int CurveEditFn();
int UnitEditFn();
int SearchEditFn();
int LayerSettingsFn();
int OffHatchFn();
int KvPelvaFn();
int GetEntiTypeFn();
int DimSettingsFn();
int DimFn();

} // namespace refitwork::shell

#pragma GCC visibility pop

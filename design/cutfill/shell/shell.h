// The site earthwork module's shell: its description for the entry point,
// its LISP table of 21 functions, and the handlers the table names (each
// `int XxxFn()`, the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace cutfill::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// Defines the rows in the current drawing, code i + 1 for rows[i]; a name the
// host refuses is traced and the rows after it are still defined. RTNORM, or
// RTERROR when one was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

// The handlers of the LISP table, in table order.
int TsfbFn();
int TfyhFn();
int TfjsFn();
int ModiBgFn();
int ModiBg1Fn();
int MakeContourFn();
int MakeTinFn();
int MakeTin3dFn();
int MjjsFn();
int GetLocatePtFn();
int IsPtInListFn();
int CalNewJdbgFn();
int ExtLocalWgFn();
int GetSubAreaFn();
int DisperseContourFn();
int QuickConvertFn();
int ImportTopographyFn();
int DefineBreakLineFn();
int EditBreakLineFn();
int CheckContourElevFn();
int BlockDefFn();

} // namespace cutfill::shell

#pragma GCC visibility pop

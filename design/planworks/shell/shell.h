// The plan drawing module's shell: its description for the entry point, its
// LISP table of 59 functions, the commands "ZHWZ", "tstk" and "setblink" of
// the group "KV", and the handlers the table names (the modulekit handler
// form, `int XxxFn()`).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace planworks::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();

// The commands of the group "KV".
void ElevationTextsToPointsCommand(); // "ZHWZ"
void StakeTestCommand();              // "tstk"
void BlinkMarkCommand();              // "setblink"

// A function whose work is not in the module yet: prints its usage and
// gives nil.
// "planworks_replacetxtstyle": reads its arguments and gives no value.
int ReplaceTextStyleFn();

} // namespace planworks::shell

#pragma GCC visibility pop

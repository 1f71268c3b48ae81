// The junction module's shell: its description for the entry point, its LISP
// table of 60 functions and the one function that belongs to no design step,
// the switch of the advanced mode (the modulekit handler form, `int XxxFn()`).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <span>

namespace modulekit {
struct Module;
class LispTable;
struct LispFunction;
} // namespace modulekit

namespace junctionwork::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();

// Defines each row in the current drawing with its 1-based code; a name the
// host refuses is traced and the rows after it are still defined. RTNORM, or
// RTERROR when a row was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

// "dljck_enabledadvanced": the advanced mode on for the pass phrase, off for
// anything else; no value.
int EnableAdvancedFn();

} // namespace junctionwork::shell

#pragma GCC visibility pop

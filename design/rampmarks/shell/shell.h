// The dimensioning module's shell: its description for the entry point, its
// LISP table of 18 functions (function codes 0 to 17, the row's position)
// and the definition of the table in a drawing.
#pragma once
#pragma GCC visibility push(default)

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
} // namespace modulekit

namespace rampmarks::shell {

const modulekit::Module& ModuleDescription();
// The 18 rows in code order, "icdim_ppcpointset" (0) to
// "icdim_linetypedesignset" (17); none registered for acedInvoke.
std::span<const modulekit::LispFunction> LispRows();

// Defines every row in the current drawing under its position (0 for the
// first); a name the host refuses is traced and the later rows are still
// defined. RTNORM, or RTERROR when a name was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);
// Removes every row from the current drawing, code by code.
void UndefineLispRows(std::span<const modulekit::LispFunction> rows);
// Runs the row of the running function code; a code outside the rows calls
// nothing. The result is nil until the handler sets one. The handler's
// answer, or RTERROR for a code outside the rows.
int DispatchLispRow(std::span<const modulekit::LispFunction> rows);

} // namespace rampmarks::shell

#pragma GCC visibility pop

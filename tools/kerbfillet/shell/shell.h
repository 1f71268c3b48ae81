// The kerb module's shell: its description for the entry point and its LISP
// table, {"c:kerbfillet", "mod_rad"} under the codes 1 and 2. A row whose
// work has not joined the module has no handler and is not defined.
#pragma once
#pragma GCC visibility push(default)

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace kerbfillet::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// Defines the rows in the current drawing from code 1 upward (the row's
// position), skipping rows without a handler; stops at the first name the
// host refuses (traced). RTNORM, or RTERROR after a refusal.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

} // namespace kerbfillet::shell

#pragma GCC visibility pop

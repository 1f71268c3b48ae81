// The grid labelling module's shell: its description for the entry point,
// its LISP table of five functions and the handlers the table names (each
// `int XxxFn()`, the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace cellnumbers::shell {

const modulekit::Module& ModuleDescription();
// The five rows, codes 1 to 5: "testsearch", "def", "cellnumbers_dywg",
// "cellnumbers_sbwg", "cellnumbers_tjwg"; none registered for acedInvoke.
const modulekit::LispTable& LispFunctions();
// Defines each row in the current drawing under its position (1 for the
// first); a name the host refuses is traced and the later rows are still
// defined. A row without a handler is not defined. RTNORM, or RTERROR when
// a name was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

// The handlers of the table, in table order; each reads its arguments and
// ignores them.
int TestSearchFn();
int DefFn();
int DywgFn();
int SbwgFn();
int TjwgFn();

} // namespace cellnumbers::shell

#pragma GCC visibility pop

// The report table module's shell, on top of its tables: its description for
// the entry point and its LISP table of 13 functions (codes 1 to 13, none
// registered for acedInvoke; no function reads arguments, none gives a
// value). Each handler the table names is declared and defined in the
// folder of its table; it answers RTNORM when it ran its course and RTCAN or
// RTERROR when it stopped, which LISP never sees.
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace reporttables {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

} // namespace reporttables

#pragma GCC visibility pop

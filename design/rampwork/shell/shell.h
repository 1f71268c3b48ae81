// The ramp design module's shell: its description for the entry point, its
// LISP table of eighteen functions and the handlers the table names (each
// `int XxxFn()`, the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace rampwork::shell {

const modulekit::Module& ModuleDescription();
// The eighteen rows, codes 1 ("ic_about") to 18 ("ic_zy"); a row whose
// design is not in the module yet has no handler and is not defined.
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();
// Defines each row in the current drawing under its position (1 for the
// first); a name the host refuses is traced and the later rows are still
// defined. A row without a handler is not defined. RTNORM, or RTERROR when
// a name was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

// "ic_kvyux": reads its arguments, ignores them, no value.
int KvyuxFn();

// ic_zyy, ic_zyz, ic_yzy, ic_yyy: the curve combinations line–arc–arc,
// line–arc–line, arc–line–arc and arc–arc–arc; RTNORM after the dialog,
// RTERROR when the call ended before it.
int ZyyFn();
int ZyzFn();
int YzyFn();
int YyyFn();

// "ic_htqx": the switchback curve design, optionally on a passed curve;
// RTERROR exactly when the design reports it.
int HtqxFn();

// "ic_traversemethodarc": the arc in the corner of two picked traverse
// lines, drawn on "AXIS" and handed to its dialog; RTERROR when the call
// ended before the dialog.
int TraverseArcFn();

// ic_c, ic_s, ic_l, ic_zy: the C-type, S-type and egg-shaped transitions
// between two arcs and the transition between a line and an arc, optionally
// on a passed entity; RTNORM always.
int CTransitionFn();
int STransitionFn();
int EggTransitionFn();
int LineArcTransitionFn();

// ic_aeamline, ic_aeamarc, ic_aeamclothoid: the element method from a
// picked start (ic_aeamclothoid also from a passed curve), one pass a
// dialog; RTNORM after OK or cancel, 0 when no start was obtained.
int AeamLineFn();
int AeamArcFn();
int AeamClothoidFn();

} // namespace rampwork::shell

#pragma GCC visibility pop

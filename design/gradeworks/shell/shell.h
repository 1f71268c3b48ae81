// The profile module's shell: its description for the entry point, its LISP
// table of 65 functions (codes 1 to 65, none registered for acedInvoke) and
// the handlers the table names (each `int XxxFn()`, the modulekit handler
// form).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace gradeworks::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();

} // namespace gradeworks::shell

// The handlers of the table that the shell holds itself.
// (zdm_pqx): nothing, and no result.
int ZdmPqxFn();
// (zdm_celiangtutiqu): the measure line of a survey drawing's profile
// picked, its references and scales asked, its vertices as ground points in
// the elevation editor pane for the main road.
int ZdmCeliangtutiquFn();
// (zdm_inputzrg kind): stakes awaiting elevations in the elevation editor
// pane; kind 1 design elevations, 0 or 2 ground elevations.
int ZdmInputZrgFn();
// (zdm_dxttiquzrg): ground elevations at a road's stakes from the terrain
// points of the drawing, into the elevation editor pane.
int ZdmDxttiquzrgFn();
// (VSD_ElevGetStake): the stakes-by-elevation dialog, modal.
int VsdElevGetStakeFn();
// A function whose work is not in the module yet: prints that it is not
// provided and gives nil.
int GradeworksPendingFn();

#pragma GCC visibility pop

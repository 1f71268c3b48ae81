// The LISP entries of the green-belt commands: each runs one command of a
// fresh green-belt processor (planworks/greenbelts/greenbeltproc.h).
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

int DrawBeltAlongLineFn(); // (planworks_drawalongline)
int DrawBeltFreeFn();      // (planworks_drawfreedom)
int FillBeltsFn();         // (planworks_fill)
int AutoBreakBeltsFn();    // (planworks_breakauto)
int BreakBeltFn();         // (planworks_break)
int CutBeltsFn();          // (planworks_cut)

// Hands the processor's automatic break, break between two points and cut
// along a line to the green-belt edit dialog (SetGreenBeltEdits); the
// module does it at load.
void RegisterGreenBeltEdits();

} // namespace planworks

#pragma GCC visibility pop

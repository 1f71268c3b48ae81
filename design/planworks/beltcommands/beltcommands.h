// The LISP entries of the green-belt commands: each runs one command of a
// fresh green-belt processor (planworks/greenbelts/greenbeltproc.h).
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

int DrawBeltAlongLineFn(); // (planworks_drawalongline)
int DrawBeltFreeFn();      // (planworks_drawfreedom)
int FillBeltsFn();         // (planworks_fill)

} // namespace planworks

#pragma GCC visibility pop

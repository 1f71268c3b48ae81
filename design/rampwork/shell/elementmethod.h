// The element method's passes behind ic_aeamline, ic_aeamarc and
// ic_aeamclothoid.
#pragma once
#pragma GCC visibility push(default)

#include "rampwork/shell/handlers.h"

namespace rampwork::shell {

// The passes of the element method of that kind (0 line, 1 arc, 2
// clothoid), each from a start taken by the start pick, or from the passed
// curve when there is one: RTNORM after OK or cancel, 0 when no start was
// obtained.
int ElementMethod(int mode, const EntityArgument& entity);

} // namespace rampwork::shell

#pragma GCC visibility pop

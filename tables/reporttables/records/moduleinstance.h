// The report table module's instance: the resources pushed around its
// dialogs. The entry point records it as the module loads.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace reporttables {

// The loaded module; before the entry point recorded one, the module this
// code runs in.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

} // namespace reporttables

#pragma GCC visibility pop

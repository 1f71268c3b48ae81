// The frames the module's handlers run their work in: the module's
// resources on the host's stack while a dialog runs, and the drafting
// variables saved with their neutral values. Both undo on every way out.
#pragma once
#pragma GCC visibility push(default)

#include "shell.h"

#include "drafting/cadvar.h"

#include "ed/acdocman.h"

namespace routeplan::shell {

class ModuleResources {
public:
    ModuleResources() { acDocManager->pushResourceHandle(ModuleInstance()); }
    ~ModuleResources() { acDocManager->popResourceHandle(); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;
};

// Set0 saves the variables itself (one level of the keeper's nesting), so
// one RestoreCADVar writes them back.
class DraftingFrame {
public:
    DraftingFrame() { KV::Set0(); }
    ~DraftingFrame() { KV::RestoreCADVar(); }
    DraftingFrame(const DraftingFrame&) = delete;
    DraftingFrame& operator=(const DraftingFrame&) = delete;
};

} // namespace routeplan::shell

#pragma GCC visibility pop

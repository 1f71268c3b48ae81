// The element-method dialog's resources: the module they are registered in
// and the scope that makes them current on the host's document manager.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace rampwork::element {

HINSTANCE AeamResources();

// Pushes the module's resources on the host's document manager for the
// scope (icons and templates loaded inside come from this module).
class ResourceScope {
public:
    ResourceScope();
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};

} // namespace rampwork::element

#pragma GCC visibility pop

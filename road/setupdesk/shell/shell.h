// The module's description, for the module's own tests.
#pragma once

namespace modulekit {
struct Module;
}

namespace setupdesk::shell {

const modulekit::Module& ModuleDescription();

} // namespace setupdesk::shell

// The palette module's shell: its description for the entry point.
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
} // namespace modulekit

namespace inspector::shell {

const modulekit::Module& ModuleDescription();

} // namespace inspector::shell

#pragma GCC visibility pop

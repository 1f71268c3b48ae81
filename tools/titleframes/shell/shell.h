// The title-frame module's shell: its description for the entry point, its
// LISP table and the command TEST_TITLEFRAMES in group "KV_".
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace titleframes::shell {

inline constexpr const wchar_t* kCommandGroup = L"KV_";

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

} // namespace titleframes::shell

#pragma GCC visibility pop

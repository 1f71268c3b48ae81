// The phrase module's shell: its description for the entry point, its LISP
// table {"kv_phrasebook"} under code 1 and the command PHRASEBOOK in group
// "TARVEL_CM".
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace phrasebook::shell {

inline constexpr const wchar_t* kCommandGroup = L"TARVEL_CM";

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

// (kv_phrasebook [any]): the phrase dialog, vertical with an argument.
int PhrasebookFn();
// PHRASEBOOK: the dialog as the LISP function shows it without arguments.
void PhrasebookCommand();

} // namespace phrasebook::shell

#pragma GCC visibility pop

// The utility module's shell: its description for the entry point, the
// command table of group "KVHousekeeping", the three runtime classes it
// registers (and never instantiates) and the entity context menu it adds.
#pragma once
#pragma GCC visibility push(default)

#include "ed/acedcmd.h"

#include <span>

namespace modulekit {
struct Module;
}

namespace housekeeping::shell {

inline constexpr const wchar_t* kCommandGroup = L"KVHousekeeping";

// One row of the command table: the global name is "Kv" and the local one.
struct CommandRow {
    const wchar_t* globalName;
    const wchar_t* localName;
    int flags;
    AcRxFunctionPtr handler; // null: not built, not registered
};

const modulekit::Module& ModuleDescription();
// The 24 rows in table order.
std::span<const CommandRow> CommandTable();
// The three runtime classes' names, in registration order.
std::span<const wchar_t* const> ClassNames();
// How many open drawings the per-document records follow.
int DocumentRecordCount();

} // namespace housekeeping::shell

#pragma GCC visibility pop

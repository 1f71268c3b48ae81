// The table command module's shell: its description for the entry point and
// its command table, nineteen commands of the group "scheduleui". The
// headers of the shell are the module's own (not exported): the test
// program includes them through the shell folder.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "ed/acedcmd.h"

namespace modulekit {
struct Module;
}

namespace scheduleui::shell {

inline constexpr const wchar_t* kCommandGroup = L"scheduleui";
// The table module the shell loads at load and unloads at unload.
inline constexpr const wchar_t* kSchedulesModule = L"schedules.arx";

// One row of the command table, in the order the host takes its fields.
struct CommandRow {
    const wchar_t* group;
    const wchar_t* globalName;
    const wchar_t* localName;
    int flags;
    AcRxFunctionPtr function;
    void* context;
    int localNameResource;
};

const modulekit::Module& ModuleDescription();
// The module's instance: its resources made current around its dialogs.
HINSTANCE ModuleInstance();

// The command table, in its order.
int CommandCount();
const CommandRow& CommandAt(int index);

} // namespace scheduleui::shell

#pragma GCC visibility pop

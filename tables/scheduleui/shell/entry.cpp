// The module's entry point: at load the table module and the command table,
// at unload the commands go again and the table module with them.
#include "shell.h"

#include "modulekit/entry.h"

#include "base/resources.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <stdexcept>

namespace scheduleui::shell {
namespace {

HINSTANCE g_scheduleUiModule = nullptr;

void RemoveScheduleUiCommands() {
    for (int i = 0; i < CommandCount(); ++i)
        acedRegCmds->removeCmd(CommandAt(i).group, CommandAt(i).globalName);
}

void InitScheduleUi(void* appId) {
    g_scheduleUiModule = static_cast<HINSTANCE>(appId);
    // The table classes, their style library and the foundation under them
    // are the table module's: its load registers them.
    if (!acrxLoadModule(kSchedulesModule, false, false)) throw std::runtime_error("schedules.arx could not be loaded");
    for (int i = 0; i < CommandCount(); ++i) {
        const CommandRow& row = CommandAt(i);
        if (acedRegCmds->addCommand(row.group, row.globalName, row.localName, row.flags, row.function, row.context,
                                    row.localNameResource, g_scheduleUiModule) != Acad::eOk)
            throw std::runtime_error("a command of the group scheduleui could not be added");
    }
}

// Also after a partial load.
void UnloadScheduleUi() {
    RemoveScheduleUiCommands();
    acrxUnloadModule(kSchedulesModule, false);
}

const modulekit::Module kScheduleUiModule{.name = L"scheduleui", .init = InitScheduleUi, .unload = UnloadScheduleUi};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kScheduleUiModule;
}

HINSTANCE ModuleInstance() {
    return g_scheduleUiModule != nullptr ? g_scheduleUiModule : platform::ThisModule();
}

} // namespace scheduleui::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(scheduleui::shell::ModuleDescription(), msg, appId);
}

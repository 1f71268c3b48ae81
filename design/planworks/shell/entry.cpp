// The module's entry point: at load the commands "ZHWZ", "tstk" and
// "setblink" in the group "KV", which the road library and other modules
// share, the belt commands' edits for the green-belt edit dialog and the
// watch that keeps the sheets' labels in step with the road's; at unload
// those three commands and the watch go again and the group stays with
// theirs.
#include "shell.h"

#include "planworks/beltcommands/beltcommands.h"
#include "planworks/layouts/planlayouts.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/hostconst.h"
#include "base/resources.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

namespace planworks::shell {
namespace {

constexpr const wchar_t* kPlanCommandGroup = L"KV";

struct PlanCommand {
    const wchar_t* name;
    void (*run)();
};

constexpr PlanCommand kPlanCommands[] = {
    {L"ZHWZ", ElevationTextsToPointsCommand},
    {L"tstk", StakeTestCommand},
    {L"setblink", BlinkMarkCommand},
};

HINSTANCE g_planModule = nullptr;

void Init(void* appId) {
    g_planModule = static_cast<HINSTANCE>(appId);
    planworks::RegisterGreenBeltEdits();
    planworks::WatchSheetLabels(true);
    for (const PlanCommand& command : kPlanCommands)
        acedRegCmds->addCommand(kPlanCommandGroup, command.name, command.name,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.run);
}

// Also after a partial Init: removing a command never added changes nothing.
void Unload() {
    planworks::WatchSheetLabels(false);
    for (const PlanCommand& command : kPlanCommands)
        acedRegCmds->removeCmd(kPlanCommandGroup, command.name);
}

const modulekit::Module kPlanModule{
    .name = L"planworks", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kPlanModule;
}

HINSTANCE ModuleInstance() {
    return g_planModule != nullptr ? g_planModule : platform::ThisModule();
}

} // namespace planworks::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(planworks::shell::ModuleDescription(), msg, appId);
}

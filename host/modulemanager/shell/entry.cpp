// The module's entry point: at initialisation the commands of group "KVSYS"
// and the menu panels the registry asks for; at unload the group and every
// panel go again. The LISP functions are defined in every drawing as it
// loads.
#include "shell.h"

#include "modulemanager/modules/optmodules.h"
#include "modulemanager/modules/panels.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <iterator>

namespace modulemanager::shell {
namespace {

using namespace modulemanager::modules;

void PlvLoad() { LoadModule(kOldRoad); }
void PlvUnload() { UnloadModule(kOldRoad); }
void IcLoad() { LoadModule(kInterchange); }
void IcUnload() { UnloadModule(kInterchange); }
void KvPelva() { OpenPanel(Panel::OldRoad); }
void KvYux() { OpenPanel(Panel::Interchange); }
void KvZzc() { OpenPanel(Panel::ZigzagGutter); }
void ZzcLoad() { LoadModule(kZigzagGutter); }
void ZzcUnload() { UnloadModule(kZigzagGutter); }
void KvTraffic() { OpenPanel(Panel::Traffic); }
void TrafficLoad() { LoadModule(kTraffic); }
void TrafficUnload() { UnloadModule(kTraffic); }

// The dialog runs with the module's resources current.
void KvvrConfigure() {
    acDocManager->pushResourceHandle(platform::ThisModule());
    ShowConfiguration();
    acDocManager->popResourceHandle();
}

// In the order of kCommandNames.
void (*const kHandlers[])() = {PlvLoad, PlvUnload, IcLoad,     IcUnload,  KvPelva,     KvYux,        KvvrConfigure,
                               KvZzc,   ZzcLoad,   ZzcUnload, KvTraffic, TrafficLoad, TrafficUnload};
static_assert(std::size(kHandlers) == std::size(kCommandNames));

void Init(void*) {
    for (size_t i = 0; i < std::size(kCommandNames); ++i)
        acedRegCmds->addCommand(kCommandGroup, kCommandNames[i], kCommandNames[i],
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, kHandlers[i]);
    OpenStartupPanels();
}

// Also after a partial Init.
void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
    CloseAllPanels();
}

const modulekit::Module kModule{.name = L"modulemanager", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace modulemanager::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(modulemanager::shell::ModuleDescription(), msg, appId);
}

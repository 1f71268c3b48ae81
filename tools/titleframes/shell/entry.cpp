// The module's entry point: the command TEST_TITLEFRAMES registered at load
// and removed at unload, the LISP table defined in every drawing.
#include "shell.h"

#include "titleframes/env/softrel.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

namespace titleframes::shell {
namespace {

void Init(void*) {
    acedRegCmds->addCommand(kCommandGroup, L"TEST_TITLEFRAMES", L"TEST_TITLEFRAMES",
                            ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, &TestTkEnvironment);
}

void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
}

const modulekit::Module kModule{.name = L"titleframes", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace titleframes::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(titleframes::shell::ModuleDescription(), msg, appId);
}

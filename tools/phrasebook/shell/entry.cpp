// The module's entry point: the command PHRASEBOOK registered at load and
// removed at unload, the LISP table defined in every drawing.
#include "shell.h"

#include "phrasebook/dialog/phrasedialog.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

namespace phrasebook::shell {
namespace {

void Init(void*) {
    acedRegCmds->addCommand(kCommandGroup, L"PHRASEBOOK", L"PHRASEBOOK",
                            ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, &PhrasebookCommand);
}

void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
}

const modulekit::Module kModule{.name = L"phrasebook", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

// The dispatcher has made the result void already.
int PhrasebookFn() {
    const resbuf* args = acedGetArgs();
    phrasebook::ShowPhraseDialog(args != nullptr ? 1 : 0);
    return RTNORM;
}

void PhrasebookCommand() {
    phrasebook::ShowPhraseDialog(0);
}

} // namespace phrasebook::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(phrasebook::shell::ModuleDescription(), msg, appId);
}

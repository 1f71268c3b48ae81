// The module's entry point. The shares of the module register what they
// need from the init and unload hooks below.
#include "shell.h"

#include "modulekit/entry.h"

#include "rx/dynlinker.h"

namespace setupdesk::shell {
namespace {

void Init(void* /*appId*/) {}
void Unload() {}

const modulekit::Module kModule{.name = L"setupdesk", .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace setupdesk::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(setupdesk::shell::ModuleDescription(), msg, appId);
}

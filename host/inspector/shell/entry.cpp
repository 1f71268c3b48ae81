// The module's entry point through modulekit.
#include "shell.h"

#include "modulekit/entry.h"

#include "rx/dynlinker.h"

namespace inspector::shell {
namespace {

const modulekit::Module kModule{.name = L"inspector"};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace inspector::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(inspector::shell::ModuleDescription(), msg, appId);
}

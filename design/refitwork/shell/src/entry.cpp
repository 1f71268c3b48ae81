// The module's entry point: no commands of its own, only the LISP table,
// defined in every drawing as it loads and removed as it unloads.
#include "refitwork/shell/shell.h"

#include "refitwork/catalogue/settingsfile.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "rx/dynlinker.h"

namespace refitwork::shell {
namespace {

HINSTANCE g_module = nullptr;

void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
}

void Unload() {
    g_module = nullptr;
}

const modulekit::Module kModule{.name = L"refitwork", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

HINSTANCE ModuleInstance() {
    return ModuleResources();
}

} // namespace refitwork::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(refitwork::shell::ModuleDescription(), msg, appId);
}

// The module's entry point: nothing to register at load (the module has no
// commands), the modeless dialogs torn down at unload, and the vertical
// section sketch forgotten with the drawing that holds it.
#include "modeless.h"
#include "shell.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "rx/dynlinker.h"

namespace gradeworks::shell {
namespace {

HINSTANCE g_module = nullptr;

void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
}

// Also after a partial Init.
void Unload() {
    DestroyModelessDialogs();
}

void UnloadDrawing() {
    ForgetSketchOfCurrentDocument();
}

const modulekit::Module kGradeworksModule{.name = L"gradeworks",
                                          .lisp = &LispFunctions(),
                                          .init = Init,
                                          .unload = Unload,
                                          .unloadDrawing = UnloadDrawing};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kGradeworksModule;
}

HINSTANCE ModuleInstance() {
    return g_module != nullptr ? g_module : platform::ThisModule();
}

} // namespace gradeworks::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(gradeworks::shell::ModuleDescription(), msg, appId);
}

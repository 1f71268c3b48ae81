// The module's entry: application load and unload.
#include "modulekit/entry.h"

#include "rx/dynlinker.h"

namespace editorkit::shell {

namespace {

void InitApplication(void*) {}

void UnloadApplication() {}

} // namespace

} // namespace editorkit::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace editorkit::shell;
    static const modulekit::Module module{
        .name = L"editorkit", .init = InitApplication, .unload = UnloadApplication};
    return modulekit::EntryPoint(module, msg, appId);
}

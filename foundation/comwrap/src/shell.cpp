// The module shell: comwrap registers its COM class at every load; it has
// no run-time classes, commands or LISP functions of its own.
#include "comwrap/comwrap.h"

#include "ed/aced.h"
#include "modulekit/entry.h"
#include "rx/dynlinker.h"

namespace comwrap {

// The module's application object: registration of the server components.
class CComwrapApp : public AcRxArxApp {
public:
    void RegisterServerComponents() override {
        if (FAILED(DllRegisterServer())) acutPrintf(L"注册 COM 服务失败.\n");
    }
};

namespace {

CComwrapApp g_app;

void Init(void*) {
    g_app.RegisterServerComponents();
}

void Unload() {}

const modulekit::Module kModule{.name = L"comwrap", .init = Init, .unload = Unload};

} // namespace
} // namespace comwrap

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(comwrap::kModule, msg, appId);
}

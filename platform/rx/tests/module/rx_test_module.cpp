// A module for the dynamic-linker tests: registers a class on load, removes
// it on unload, and unlocks itself unless the environment says not to.
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <cstdlib>

class RxTestModuleThing : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(RxTestModuleThing);
};
ACRX_CONS_DEFINE_MEMBERS(RxTestModuleThing, AcRxObject, 1)

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        if (std::getenv("RX_TEST_MODULE_REFUSE")) return AcRx::kRetError;
        RxTestModuleThing::rxInit();
        acrxBuildClassHierarchy();
        if (!std::getenv("RX_TEST_MODULE_LOCKED")) acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        break;
    case AcRx::kUnloadAppMsg:
        deleteAcRxClass(RxTestModuleThing::desc());
        RxTestModuleThing::gpDesc = nullptr;
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

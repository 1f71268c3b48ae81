// A product module for the start tests: says on the command line that it
// was loaded, and unlocks itself so that the tests can unload it.
#include "ed/aced.h"
#include "rx/dynlinker.h"

ACRX_ENTRY_POINT(msg, appId) {
    if (msg == AcRx::kInitAppMsg) {
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        acutPrintf(L"\nlpstart: loaded");
    }
    return AcRx::kRetOK;
}

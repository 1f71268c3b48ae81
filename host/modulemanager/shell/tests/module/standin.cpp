// A module that does nothing but load and unload: the tests place copies of
// it under the optional modules' file names.
#include "rx/dynlinker.h"

ACRX_ENTRY_POINT(msg, appId) {
    if (msg == AcRx::kInitAppMsg) {
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
    }
    return AcRx::kRetOK;
}

// A module the tests load on demand: it says when it loads and defines the
// command EDKDEMAND (local name 演示).
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        acutPrintf(L"\nedkdemand loaded");
        acedRegCmds->addCommand(L"EDKDEMAND", L"EDKDEMAND", L"演示", 0,
                                [] { acutPrintf(L"\nedkdemand ran"); });
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup(L"EDKDEMAND");
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

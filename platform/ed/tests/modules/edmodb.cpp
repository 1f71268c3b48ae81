// Test module B: one function dispatched through the entry point and one
// registered with acedRegFunc.
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace {

// (modb_list x ...): ("B" x ...).
int listArgs() {
    resbuf* head = acutBuildList(RTSTR, L"B", 0);
    head->rbnext = acutCopyRb(acedGetArgs());
    acedRetList(head);
    acutRelRb(head);
    return RSRSLT;
}

// (modb_twice n): 2n, called directly.
int twice() {
    const resbuf* a = acedGetArgs();
    if (!a || a->restype != RTSHORT) return RSERR;
    acedRetInt(2 * a->resval.rint);
    return RSRSLT;
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        break;
    case AcRx::kLoadDwgMsg:
        acedDefun(L"modb_list", 0);
        acedDefun(L"modb_twice", 1);
        acedRegFunc(twice, 1);
        break;
    case AcRx::kInvkSubrMsg:
        acedRetVoid();
        if (acedGetFunCode() == 0) listArgs();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

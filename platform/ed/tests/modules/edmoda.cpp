// Test module A: LISP functions dispatched through the entry point, one of
// which calls module B's function through acedInvoke.
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace {

int addArgs() {
    double sum = 0;
    for (const resbuf* r = acedGetArgs(); r; r = r->rbnext) {
        if (r->restype == RTSHORT)
            sum += r->resval.rint;
        else if (r->restype == RTLONG)
            sum += r->resval.rlong;
        else if (r->restype == RTREAL)
            sum += r->resval.rreal;
        else
            return RSERR;
    }
    acedRetReal(sum);
    return RSRSLT;
}

// (moda_callb x): module B's (modb_list x) with "A" in front.
int callB() {
    const resbuf* arg = acedGetArgs();
    resbuf* call = acutBuildList(RTSTR, L"modb_list", 0);
    if (arg) call->rbnext = acutCopyRb(arg);
    resbuf* result = nullptr;
    int rc = acedInvoke(call, &result);
    acutRelRb(call);
    if (rc != RTNORM) return RSERR;
    resbuf* list = acutBuildList(RTSTR, L"A", 0);
    list->rbnext = result;
    acedRetList(list);
    acutRelRb(list);
    return RSRSLT;
}

void defineAll() {
    acedDefun(L"moda_add", 0);
    acedDefun(L"moda_callb", 1);
    acedDefun(L"moda_fail", 2);
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        break;
    case AcRx::kLoadDwgMsg:
        defineAll();
        break;
    case AcRx::kUnloadDwgMsg:
        acedUndef(L"moda_add", 0);
        acedUndef(L"moda_callb", 1);
        acedUndef(L"moda_fail", 2);
        break;
    case AcRx::kInvkSubrMsg:
        acedRetVoid();
        switch (acedGetFunCode()) {
        // A function that fails answers RSERR, which is kRetError.
        case 0:
            return addArgs() == RSERR ? AcRx::kRetError : AcRx::kRetOK;
        case 1:
            return callB() == RSERR ? AcRx::kRetError : AcRx::kRetOK;
        default:
            return AcRx::kRetError;
        }
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

// curvecraft: the maker's curve module, which the suite loads by name for
// one call and unloads again. Its LISP function "Ic_HTQX" redesigns the
// curve of the entity it is given and answers the entity name of the
// curve's first element; this stand-in leaves the curve as it is and
// answers the name it was given (nil for anything else).
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace {

// The function code of "Ic_HTQX" (distinct from the codes hosts and tests use).
constexpr short kRedesign = 0x4854;

int Redesign() {
    const resbuf* arg = acedGetArgs();
    if (arg == nullptr || arg->restype != RTENAME) return acedRetNil();
    return acedRetName(arg->resval.rlname, RTENAME);
}

void Define() {
    acedDefun(L"Ic_HTQX", kRedesign);
    acedRegFunc(Redesign, kRedesign);
}

void Undefine() {
    acedUndef(L"Ic_HTQX", kRedesign);
    acedRegFunc(nullptr, kRedesign);
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        Define();
        break;
    case AcRx::kLoadDwgMsg:
        Define();
        break;
    case AcRx::kUnloadDwgMsg:
    case AcRx::kUnloadAppMsg:
        Undefine();
        break;
    case AcRx::kInvkSubrMsg:
        if (acedGetFunCode() != kRedesign) return AcRx::kRetError;
        Redesign();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

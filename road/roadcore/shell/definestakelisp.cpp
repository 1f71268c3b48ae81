// The stake definition's LISP functions: defining and removing a road's
// stakes, the main stake and clearing stake codes. All answer nil.
#include "roadlisp.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/definestake.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"

namespace {

constexpr const wchar_t* kStakeLabelLayer = L"VR-ZH-DIM";

// The integer argument; false for any other.
bool IntArg(const resbuf* rb, int& value) {
    if (rb == nullptr) return false;
    if (rb->restype == RTSHORT)
        value = rb->resval.rint;
    else if (rb->restype == RTLONG)
        value = static_cast<int>(rb->resval.rlong);
    else
        return false;
    return true;
}

void WrongArgument() {
    acutPrintf(L"\n 参数类型错误! Dl_DefineStake (int)");
}

} // namespace

namespace roadlisp {

int DefineStake() {
    acedRetNil();
    int kind = 0;
    if (!IntArg(acedGetArgs(), kind)) {
        WrongArgument();
        return RTNORM;
    }
    KV::Set0();
    DL::MakeLayer(kStakeLabelLayer, true);
    {
        CDefineStake definer;
        definer.Define(kind == 1);
    }
    KV::Set1();
    return RTNORM;
}

int UnDefineStake() {
    acedRetNil();
    const resbuf* rb = acedGetArgs();
    int kind = 0;
    if (IntArg(rb, kind))
        CDefineStake::UnDefine(kind == 1, true);
    else if (rb != nullptr && rb->restype == RTSTR && rb->resval.rstring != nullptr)
        CDefineStake::UnDefine(CString(rb->resval.rstring), false, false, true);
    else
        WrongArgument();
    return RTNORM;
}

int SetMainStake() {
    acedRetNil();
    CDefineStake::DefineMainStake();
    return RTNORM;
}

int ClearStakeCode() {
    acedRetNil();
    CDefineStake::ClearStakeCode();
    return RTNORM;
}

} // namespace roadlisp

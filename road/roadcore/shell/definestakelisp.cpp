// The stake definition's LISP functions: defining and removing a road's
// stakes, the main stake and clearing stake codes. All answer nil.
#include "roadlisp.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/definestake.h"

#include "drafting/cadvar.h"
#include "modulekit/lispargs.h"

#include "ed/aced.h"

namespace {

constexpr const wchar_t* kStakeLabelLayer = L"VR-ZH-DIM";

const wchar_t* const kWrongArgument = L"\n 参数类型错误! Dl_DefineStake (int)";

} // namespace

namespace roadlisp {

int DefineStake() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const int kind = in.Int(modulekit::ArgMessage{kWrongArgument});
    if (!in) return RTNORM;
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
    modulekit::LispArgs in(acedGetArgs());
    const resbuf* rb = in.Any(modulekit::ArgMessage{kWrongArgument}); // a kind (integer) or a stake code (text)
    if (rb == nullptr) return RTNORM;
    if (rb->restype == RTSHORT || rb->restype == RTLONG)
        CDefineStake::UnDefine(modulekit::NumberOf(rb) == 1, true);
    else if (modulekit::IsText(rb))
        CDefineStake::UnDefine(CString(rb->resval.rstring), false, false, true);
    else
        acutPrintf(L"%s", kWrongArgument);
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

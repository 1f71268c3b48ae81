// "dl_dimstake": the stake labels of a road chosen by the user.
#include "roadlisp.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"

namespace {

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

void Label(int mode) {
    const bool junction = mode != 1 && mode != 2 && mode != 3;
    DL::MakeLayer(CStakeDimUnit::m_sLayer, true);
    AcDbObjectIdArray ids;
    CString stakeCode;
    if (!CStakeDim::SelectDimAxis(ids, stakeCode, junction)) return;
    CStakeDim labeller;
    if (!labeller.Set(ids, junction)) return;
    switch (mode) {
    case 1:
    case 11:
        labeller.AutoDim();
        break;
    case 2:
    case 22:
        labeller.InputDim();
        break;
    case 3:
    case 33:
        labeller.PickDim();
        break;
    default:
        break;
    }
}

} // namespace

namespace roadlisp {

int DimStake() {
    acedRetNil();
    int mode = 0;
    if (!IntArg(acedGetArgs(), mode)) {
        acutPrintf(L"\n 参数类型错误! Dl_DefineStake (int)");
        return RTNORM;
    }
    if (mode == 0) {
        CStakeDim::DimStyleSet();
        return RTNORM;
    }
    KV::Set0();
    Label(mode);
    KV::Set1();
    return RTNORM;
}

} // namespace roadlisp

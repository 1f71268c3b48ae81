// "dl_dimstake": the stake labels of a road chosen by the user.
#include "roadlisp.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"
#include "modulekit/lispargs.h"

#include "ed/aced.h"

namespace {

void Label(int mode) {
    const bool junction = mode != 1 && mode != 2 && mode != 3;
    // Labels drawn without their standard layer would land on a layer the
    // standard does not describe: then none is drawn, and the user is told.
    if (!DL::MakeDrawingLayer(CStakeDimUnit::m_sLayer, true)) return;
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
    modulekit::LispArgs in(acedGetArgs());
    const int mode = in.Int(modulekit::ArgMessage{L"\n 参数类型错误! Dl_DefineStake (int)"});
    if (!in) return RTNORM;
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

// Single station labels: the road, the way of labelling, and the road
// library's station labelling doing the rest.
#include "rampmarks/labels/stakelabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/stakedim.h"

#include "ed/aced.h"

#include <cwctype>

namespace rampmarks {

int SingleStakeFn() {
    acedRetNil();
    DraftingVarsKept kept(true);
    AcDbObjectIdArray ids;
    CString stakeCode;
    if (!CStakeDim::SelectDimAxis(ids, stakeCode, false)) return RTNORM;
    CStakeDim stakes;
    const AcDbObjectIdArray copy = ids;
    if (!stakes.Set(copy, false)) return RTNORM;
    acedInitGet(6, L"i I");
    wchar_t word[64] = {};
    const int rc = acedGetKword(L"\n 回车点取标注[输入桩号(I)]:", word, 64);
    if (rc == RTNONE)
        stakes.PickDim();
    else if (rc == RTNORM && std::towupper(word[0]) == L'I' && word[1] == L'\0')
        stakes.InputDim();
    return RTNORM;
}

} // namespace rampmarks

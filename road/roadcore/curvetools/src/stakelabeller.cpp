#include "roadcore/curvetools/stakelabeller.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/model/definestake.h"

namespace stakelabels {

namespace {

roadmodel::StakeLabeller& Previous() {
    static roadmodel::StakeLabeller previous;
    return previous;
}

bool AutoDim(const AcDbObjectIdArray& ids, bool junction) {
    CStakeDim dim(ids, junction);
    return dim.AutoDim();
}

bool DimCurveStakes(const AcDbObjectIdArray& ids, bool junction) {
    CStakeDim dim(ids, junction);
    return dim.DimPPCStake();
}

} // namespace

void InstallLabeller() {
    Previous() = roadmodel::SetStakeLabeller({.autoDim = AutoDim, .dimCurveStakes = DimCurveStakes});
}

void RemoveLabeller() {
    roadmodel::StakeLabeller current = roadmodel::SetStakeLabeller(Previous());
    auto* fn = current.autoDim.target<bool (*)(const AcDbObjectIdArray&, bool)>();
    if (fn == nullptr || *fn != AutoDim) roadmodel::SetStakeLabeller(current); // not ours: kept
    Previous() = {};
}

} // namespace stakelabels

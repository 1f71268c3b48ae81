// The slope parameter dialog's decisions before it saves.
#include "sectionwork/slopeparams/spdsave.h"
#include "sectionwork/slopeparams/spdchecks.h"

#include "sectionwork/calc/sectionutil.h"

namespace sectionwork {

SpdSaveCheck CheckSpdForSave(HDM::CNewRoadSpd& road, double minStake, double maxStake, double step) {
    SortSpdSegments(road.m_left, step);
    SortSpdSegments(road.m_right, step);
    SpdSaveCheck result;
    for (const bool left : {true, false}) {
        HDM::CNewSpdArray& segments = left ? road.m_left : road.m_right;
        if (!CheckSpdSegments(result.error, segments, left, minStake, maxStake, step)) {
            result.fault = SpdSaveFault::kSegments;
            return result;
        }
        if (!CheckSpdRanges(result.error, segments, left)) {
            result.fault = SpdSaveFault::kRanges;
            return result;
        }
    }
    if (road.m_left.IsEmpty() && road.m_right.IsEmpty()) {
        result.fault = SpdSaveFault::kNoData;
        result.error = L"没有数据需要保存。";
    }
    return result;
}

bool SpdNeedDynUpdate(const SpdUpdateFacts& facts, const HDM::CNewRoadSpd& working,
                      const HDM::CNewRoadSpd& reference) {
    if (!facts.updateOn) return false;
    if (facts.registered.IsEmpty() || !SameFilePath(facts.registered, facts.path)) return false;
    if (!facts.fileExists) return true;
    if (!working.IsEqualWith(reference)) return true;
    return !working.IsHaveSlpData() && facts.mode != facts.referenceMode;
}

} // namespace sectionwork

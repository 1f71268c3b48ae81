// The slope parameter dialog's decisions before it saves.
#include "sectionwork/slopeparams/spdsave.h"
#include "sectionwork/slopeparams/spdchecks.h"

#include "sectionwork/calc/sectionutil.h"

#include "roadstore/spdfile.h"

namespace sectionwork {

// Changes road even when the save is refused: both sides end up sorted, and the checked ones lose
// their empty segments. The left side goes first, so its fault hides one on the right.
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
    // Tested last, because a side holding nothing but 0 to 0 segments becomes empty during the
    // checks above.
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
    // A missing file needs the update whatever the data says, so this comes before the comparison.
    if (!facts.fileExists) return true;
    if (!working.IsEqualWith(reference)) return true;
    return !working.IsHaveSlpData() && facts.mode != facts.referenceMode;
}

// Reads into locals first, so a failed read leaves path, working and mode untouched.
bool OpenSpdFile(const CString& chosen, CString& path, HDM::CNewRoadSpd& working, int& mode) {
    HDM::CNewRoadSpd read;
    int readMode = mode;
    if (!HDM::ReadSpdFile(chosen, read, readMode)) return false;
    path = chosen;
    working = read;
    mode = readMode;
    return true;
}

// Takes the first start and the last end without searching, so listed must be in stake order. An
// empty list gives a range wide enough to hold ordinary stakes, and false.
bool SpdListedStakeRange(const HDM::CNewSpdArray& listed, double& minStake, double& maxStake) {
    if (listed.IsEmpty()) {
        minStake = -1e30;
        maxStake = 1e30;
        return false;
    }
    minStake = listed[0].m_dStartStake;
    maxStake = listed[listed.GetSize() - 1].m_dEndStake;
    return true;
}

} // namespace sectionwork

// The stake segment check (stakesegments.h).
#include "planworks/boards/stakesegments.h"

#include "planworks/boards/planmessage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include <algorithm>

namespace {

// More than one stake in common: ranges that touch at the same stake do not
// overlap.
bool SegmentsOverlap(const CRdSesData& a, const CRdSesData& b) {
    // For 0 to 100 and 99.9 to 200 the common length is 100 - 99.9 = 0.1; for ranges that lie
    // apart it is negative.
    return std::min(a.m_dEndStake, b.m_dEndStake) - std::max(a.m_dStartStake, b.m_dStartStake) >
           road::kSameStake;
}

// The constant false lets a check show its message, name the segment and fail in one return
// statement.
bool SegmentFault(const wchar_t* message, int index, int& faulty) {
    ShowPlanMessage(message);
    faulty = index;
    return false;
}

} // namespace

CString SegmentStakeText(const CBrokenChain& chains, double stake) {
    return DL::SetBCStakePrec(chains.GetBCStake(stake, false), -1, false);
}

bool CheckStakeSegments(const CRdSesDataArray& segments, double roadStart, double roadEnd, int& faulty) {
    // This value stays for an empty list and for segments that pass.
    faulty = -1;
    const int count = static_cast<int>(segments.GetSize());
    if (count == 0) {
        ShowPlanMessage(L"没有定义桩号段!");
        return false;
    }
    const double step = DL::GetDoublePrec(-1);
    for (int i = 0; i < count; ++i)
        if (segments[i].m_dStartStake < roadStart - step || segments[i].m_dEndStake > roadEnd + step)
            return SegmentFault(L"所有桩号段的起止桩号都应在最大最小桩号范围之内!", i, faulty);
    // A segment of no length passes, while 100.0002 to 100 is 0.0002 too high and fails.
    for (int i = 0; i < count; ++i)
        if (segments[i].m_dStartStake - segments[i].m_dEndStake >= kSegmentOrderTol)
            return SegmentFault(L"桩号段的起始桩号应 < 终止桩号!", i, faulty);
    // Each segment is compared with all those before it, so the list need not be sorted by stake.
    for (int later = 1; later < count; ++later)
        for (int earlier = 0; earlier < later; ++earlier)
            if (SegmentsOverlap(segments[earlier], segments[later]))
                return SegmentFault(L"所有桩号段的起止桩号不能有交叉!", later, faulty);
    return true;
}

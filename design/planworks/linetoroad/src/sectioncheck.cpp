// The check of sections by stake (sectioncheck.h).
#include "planworks/linetoroad/sectioncheck.h"

#include "planworks/linetoroad/roadlayout.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

constexpr int kNoChange = CRdSesData::kNoBroaden;
constexpr int kLinearChange = CRdSesData::kLinearBroaden;

// Only the first board of a side counts as the median belt; a green belt from index 1 on is a side
// belt, as HasSideBelt tests.
bool HasMedianBelt(const HDM::CSesData& section) {
    for (const HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr})
        if (side->GetSize() > 0 && (*side)[0].m_nType == HDM::kGreenBelt) return true;
    return false;
}

bool HasSideBelt(const HDM::CSesData& section) {
    for (const HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr})
        for (INT_PTR i = 1; i < side->GetSize(); ++i)
            if ((*side)[i].m_nType == HDM::kGreenBelt) return true;
    return false;
}

// The kind of one side between two sections, repaired; true when that
// side's kerb width changes.
bool RepairSideKind(HDM::CSesData& section, const HDM::CSesData& next, bool left) {
    int& kind = left ? section.m_nLeftBroadenType : section.m_nRightBroadenType;
    if (!IsSameSideBoards(section, next, left) && kind == kNoChange) kind = kLinearChange;
    // The kerb width has the last word. With equal widths the kind ends as none, even if differing
    // boards have just made it linear; with different widths an existing kind stays and a missing
    // one becomes linear.
    const bool widthChanges = std::fabs(KerbWidth(section, left) - KerbWidth(next, left)) > road::kSameLength;
    if (!widthChanges && kind != kNoChange) kind = kNoChange;
    if (widthChanges && kind == kNoChange) kind = kLinearChange;
    return widthChanges;
}

// The belt rules of the pair (i, i + 1) whose kerb width changes; -1 when
// they hold, else the faulty index.
int BeltFault(const HDM::CSesDataArray& sections, INT_PTR i) {
    // A taper may not start at a section with a side belt, or with a median belt that the next one
    // lacks, unless another section lies at the same stake just before it. With the belt section
    // at 100 and the next at 120, index i - 1 must also be at 100. The far end is tested the same
    // way with i + 2. Only the neighbour's stake is compared, not its boards.
    const HDM::CSesData& section = sections[i];
    const HDM::CSesData& next = sections[i + 1];
    if (HasSideBelt(section) || (HasMedianBelt(section) && !HasMedianBelt(next)))
        if (i == 0 || !IsSameStake(sections[i - 1].m_dStake, section.m_dStake)) return static_cast<int>(i);
    if (HasSideBelt(next) || (HasMedianBelt(next) && !HasMedianBelt(section)))
        if (i + 2 >= sections.GetSize() || !IsSameStake(sections[i + 2].m_dStake, next.m_dStake))
            return static_cast<int>(i + 1);
    return -1;
}

} // namespace

// Adds widths up to the first sidewalk, so 3.5 and 2.5 followed by a sidewalk give 6.0, and boards
// beyond the sidewalk do not count. A section with m_nSymmetric 1 is measured on its left boards
// for both sides.
double KerbWidth(const HDM::CSesData& section, bool left) {
    const HDM::CBlkDataArray& side =
        left || section.m_nSymmetric == 1 ? section.m_LeftBlkArr : section.m_RightBlkArr;
    double width = 0.0;
    for (INT_PTR i = 0; i < side.GetSize() && side[i].m_nType != HDM::kSidewalk; ++i)
        width += side[i].m_dWidth;
    return width;
}

bool CheckSections(HDM::CSesDataArray& sections, const CRoadStake& road, int& faulty) {
    double start = 0.0;
    double end = 0.0;
    if (!road.GetStakeRange(start, end)) {
        faulty = 0;
        return false;
    }
    return CheckSections(sections, start, end, faulty);
}

// Walks the sections in array order, so they should come sorted by stake. Broadening kinds are
// repaired in place on the way, and repairs made before a fault stay. The faulty index is written
// only when the result is false.
bool CheckSections(HDM::CSesDataArray& sections, double roadStart, double roadEnd, int& faulty) {
    // Slack added at both ends of the road's range.
    const double step = DL::GetDoublePrec(-1);
    auto outside = [&](INT_PTR i) {
        return sections[i].m_dStake < roadStart - step || sections[i].m_dStake > roadEnd + step;
    };
    const INT_PTR count = sections.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        HDM::CSesData& section = sections[i];
        // Nothing follows the last section, so it cannot broaden into anything. The range test
        // here matters for a lone section, as otherwise the pass before has already tested this
        // one.
        if (i == count - 1) {
            if (outside(i)) {
                faulty = static_cast<int>(i);
                return false;
            }
            section.m_nLeftBroadenType = kNoChange;
            section.m_nRightBroadenType = kNoChange;
            continue;
        }
        const HDM::CSesData& next = sections[i + 1];
        for (INT_PTR at : {i, i + 1})
            if (outside(at)) {
                faulty = static_cast<int>(at);
                return false;
            }
        // Two sections at one stake have to differ, or the second says nothing new and is reported
        // as a fault. A differing pair keeps its kinds as they are.
        if (IsSameStake(section.m_dStake, next.m_dStake)) {
            if (IsSameSection(section, next)) {
                faulty = static_cast<int>(i);
                return false;
            }
            continue; // an abrupt change
        }
        const bool leftChanges = RepairSideKind(section, next, true);
        const bool rightChanges = RepairSideKind(section, next, false);
        if (leftChanges || rightChanges) {
            if (const int fault = BeltFault(sections, i); fault >= 0) {
                faulty = fault;
                return false;
            }
        }
    }
    return true;
}

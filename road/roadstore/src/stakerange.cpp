/*
 * Tests, joins and tidies ranges of stations. A CStakeRange is a start and an end, and the
 * comparing methods first put two of them in order by start. CDynUpdateStakeRange holds a list of
 * them that counts only while m_restricted is set; without it, every station is in range.
 */
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"

#include <algorithm>
#include <cmath>
#include <vector>

void CStakeRange::Set(double a, double b) {
    m_start = std::min(a, b);
    m_end = std::max(a, b);
}

// An inverted range that holds nothing: with ordinary tolerances IsInRange fails for every
// station.
void CStakeRange::SetAsHuge() {
    m_start = 1e30;
    m_end = -1e30;
}

// Also inverted, but by 1 only, so a tolerance above 0.5 makes it match: 0.6 lets in stations from
// -0.6 up to -0.4.
void CStakeRange::SetUnLogical() {
    m_start = 0;
    m_end = -1;
}

// The start is included and the end is not: with tolerance 0, the range 10 to 20 holds 10 but not
// 20.
bool CStakeRange::IsInRange(double station, double tolerance) const {
    return m_start - tolerance <= station && station < m_end + tolerance;
}

namespace {

// The two ranges in order: the one with the smaller start first (on equal
// starts the other one).
void Ordered(const CStakeRange& self, const CStakeRange& other, const CStakeRange*& first,
             const CStakeRange*& second) {
    const bool selfFirst = self.m_start < other.m_start;
    first = selfFirst ? &self : &other;
    second = selfFirst ? &other : &self;
}

} // namespace

// Ranges that touch are joined: 0 to 10 and 10 to 20 give 0 to 20. With a gap between them it
// returns false and changes nothing.
bool CStakeRange::AddRange(const CStakeRange& other) {
    const CStakeRange *first = nullptr, *second = nullptr;
    Ordered(*this, other, first, second);
    if (first->m_end < second->m_start) return false;
    const double start = first->m_start;
    const double end = std::max(first->m_end, second->m_end);
    m_start = start;
    m_end = end;
    return true;
}

bool CStakeRange::IsOverlap(const CStakeRange& other) const {
    const CStakeRange *first = nullptr, *second = nullptr;
    Ordered(*this, other, first, second);
    return !(first->m_end < second->m_start);
}

bool CDynUpdateStakeRange::IsInRange(double station) const {
    if (!m_restricted) return true;
    for (const CStakeRange& r : m_ranges)
        if (r.IsInRange(station, kRangeTol)) return true;
    return false;
}

void CDynUpdateStakeRange::TestData(const CBrokenChain* chain) const {
    if (!m_restricted) {
        DebugPrintf(L"\n --- AllRange");
        return;
    }
    DebugPrintf(L"\n --- rangePart.len:%d", m_ranges.length());
    for (int i = 0; i < m_ranges.length(); ++i) {
        if (chain)
            DebugPrintf(L"\n [%d]:%s,%s", i, chain->GetBCStake(m_ranges[i].m_start, false).GetString(),
                        chain->GetBCStake(m_ranges[i].m_end, false).GetString());
        else
            DebugPrintf(L"\n [%d]:%.3f,%.3f", i, m_ranges[i].m_start, m_ranges[i].m_end);
    }
}

void CDynUpdateStakeRange::AddjustStakeRange() {
    if (!m_restricted) return;
    std::vector<CStakeRange> ranges(m_ranges.begin(), m_ranges.end());
    std::stable_sort(ranges.begin(), ranges.end());
    const double e = kMergeTol;
    for (std::size_t i = 1; i < ranges.size();) {
        const double a = ranges[i - 1].m_start, b = ranges[i - 1].m_end;
        const double c = ranges[i].m_start, d = ranges[i].m_end;
        // Neighbours merge when one crosses an end of the other by more than e, or when both are
        // equal within e. So 0 to 10 and 5 to 20 become 0 to 20, while 0 to 10 and 10 to 20 stay
        // apart.
        const bool acrossStart = c + e < a && d - e > a;
        const bool acrossEnd = c + e < b && d - e > b;
        const bool same = std::fabs(a - c) <= e && std::fabs(b - d) <= e;
        if (acrossStart || acrossEnd || same) {
            ranges[i - 1].Set(std::min(a, c), std::max(b, d));
            // The index stays, so the widened range is compared with its next neighbour too.
            ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    m_ranges.removeAll();
    for (const CStakeRange& r : ranges)
        m_ranges.append(r);
}

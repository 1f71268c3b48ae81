#include "stakelookup.h"

#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <limits>

HdrStakeLookup::HdrStakeLookup(const HDM::CHdrDataArray& records) : m_records(records) {
    m_sorted.reserve(static_cast<std::size_t>(records.GetSize()));
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        m_sorted.emplace_back(records[i].m_dStake, i);
    std::sort(m_sorted.begin(), m_sorted.end());
}

int HdrStakeLookup::Find(double stake) const {
    // The candidates lie within twice the tolerance; each is judged as the
    // walk of the list judges it, and the first in list order wins.
    const double reach = 2 * HDM::kHdrStakeTol;
    auto it =
        std::lower_bound(m_sorted.begin(), m_sorted.end(),
                         std::pair<double, INT_PTR>(stake - reach, std::numeric_limits<INT_PTR>::min()));
    INT_PTR found = -1;
    for (; it != m_sorted.end() && it->first <= stake + reach; ++it)
        if (std::fabs(m_records[it->second].m_dStake - stake) < HDM::kHdrStakeTol &&
            (found == -1 || it->second < found))
            found = it->second;
    return static_cast<int>(found);
}

namespace {

double SoilLow(const HDM::CHthnData& r) {
    return std::fmin(r.m_dStartStake, r.m_dEndStake);
}

double SoilHigh(const HDM::CHthnData& r) {
    return std::fmax(r.m_dStartStake, r.m_dEndStake);
}

} // namespace

SoilRecordsNear::SoilRecordsNear(const HDM::CHthnDataArray& records)
    : m_records(records), m_margin(2 * std::fmax(HDM::kHthStakeTol, KV::GetDoubleEQ())) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        m_byStart.push_back(i);
    std::stable_sort(m_byStart.begin(), m_byStart.end(),
                     [&](INT_PTR a, INT_PTR b) { return SoilLow(records[a]) < SoilLow(records[b]); });
    double highest = -std::numeric_limits<double>::infinity();
    for (const INT_PTR i : m_byStart) {
        highest = std::fmax(highest, SoilHigh(records[i]));
        m_highest.push_back(highest);
    }
}

const HDM::CHthnDataArray& SoilRecordsNear::At(double stake) {
    // The last range starting at or before the stake (with the margin),
    // then back while a range so far may still reach it.
    const auto end = std::upper_bound(m_byStart.begin(), m_byStart.end(), stake + m_margin,
                                      [&](double s, INT_PTR i) { return s < SoilLow(m_records[i]); });
    std::vector<INT_PTR> picked;
    for (auto k = end - m_byStart.begin();
         k > 0 && m_highest[static_cast<std::size_t>(k - 1)] >= stake - m_margin; --k) {
        const INT_PTR i = m_byStart[static_cast<std::size_t>(k - 1)];
        if (SoilHigh(m_records[i]) >= stake - m_margin) picked.push_back(i);
    }
    std::sort(picked.begin(), picked.end());
    if (picked != m_picked || m_near.GetSize() != static_cast<INT_PTR>(picked.size())) {
        m_near.RemoveAll();
        for (const INT_PTR i : picked)
            m_near.Add(m_records[i]);
        m_picked.swap(picked);
    }
    return m_near;
}

#include "roadstore/cgjkdata.h"

#include <algorithm>

namespace CgJk {
namespace {

// Ascending by stake; equal stakes keep their order (the order an exchange
// of neighbours only on a strictly smaller stake gives).
template <class T> void SortByStake(CArray<T, const T&>& rows) {
    if (rows.GetSize() < 2) return;
    std::stable_sort(rows.GetData(), rows.GetData() + rows.GetSize(),
                     [](const T& a, const T& b) { return a.m_stake < b.m_stake; });
}

} // namespace

bool IsInclude(double start1, double end1, double start2, double end2) {
    return start1 < end1 && start2 < end2 && start2 <= start1 && end1 <= end2;
}

bool SortJdSupData(SuperelevationArray& rows) {
    SortByStake(rows);
    return true;
}

bool SortJdWideData(HdmWidenArray& rows) {
    SortByStake(rows);
    return true;
}

} // namespace CgJk

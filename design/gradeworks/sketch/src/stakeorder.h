// Records put in stake order: one comes before another only when its stake
// is smaller by more than the stake precision (DL::GetDoublePrec(-1));
// records within it keep their order.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <utility>
#include <vector>

namespace gradeworks::sketch {

double StakeOrderPrecision();

template <class Record, class StakeOf> void SortByStake(std::vector<Record>& records, StakeOf stakeOf) {
    const double precision = StakeOrderPrecision();
    // An insertion sort: the precision makes the order no strict weak one
    // for the library's sorts.
    for (std::size_t i = 1; i < records.size(); ++i) {
        for (std::size_t j = i; j > 0 && stakeOf(records[j]) < stakeOf(records[j - 1]) - precision; --j)
            std::swap(records[j], records[j - 1]);
    }
}

} // namespace gradeworks::sketch

#pragma GCC visibility pop

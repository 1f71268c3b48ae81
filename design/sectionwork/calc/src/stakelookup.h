// Look-ups by stake over the long lists of a run, by halving sorted indexes
// made once a run instead of walking the lists at every stake: the slope
// result of a stake and the soil replacement records near a stake. Each
// finds what the list's own walk finds (roadstore's FindHdrData and
// FindHthnData), so the cost of a run grows with its stakes alone.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"

#include <utility>
#include <vector>

// The slope results of a run by stake.
class HdrStakeLookup {
public:
    explicit HdrStakeLookup(const HDM::CHdrDataArray& records);
    // The first record (in list order) within kHdrStakeTol of the stake, as
    // FindHdrData; -1 when none.
    int Find(double stake) const;

private:
    const HDM::CHdrDataArray& m_records;
    std::vector<std::pair<double, INT_PTR>> m_sorted; // (stake, index), ascending
};

// The soil replacement records whose ranges reach a stake (within a margin
// wider than FindHthnData's tolerances), in the order of the list: handed
// to CBghData::AddHthnData in place of the whole list, they give it the
// same record and the same second record.
class SoilRecordsNear {
public:
    explicit SoilRecordsNear(const HDM::CHthnDataArray& records);
    const HDM::CHthnDataArray& At(double stake);

private:
    const HDM::CHthnDataArray& m_records;
    double m_margin = 0;
    std::vector<INT_PTR> m_byStart; // indexes by the ranges' lower ends, ascending
    std::vector<double> m_highest;  // along m_byStart: the highest upper end so far
    std::vector<INT_PTR> m_picked;  // the indexes m_near holds, ascending
    HDM::CHthnDataArray m_near;
};

#pragma GCC visibility pop

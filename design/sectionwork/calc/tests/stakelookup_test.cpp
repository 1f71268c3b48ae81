// The run's look-ups by stake find what the walks of the whole lists find:
// the first slope result within a millimetre, and the soil replacement
// record (and second record) of a stake, on lists out of order, with
// overlapping, touching and reversed ranges.
#include "stakelookup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

HDM::CHdrDataArray LookupResults(std::initializer_list<double> stakes) {
    HDM::CHdrDataArray records;
    for (const double stake : stakes) {
        HDM::CHdrData record;
        record.m_dStake = stake;
        records.Add(record);
    }
    return records;
}

TEST(StakeLookupTest, TheSlopeResultIsTheFirstOfTheListWithinAMillimetre) {
    // Out of order, two within the tolerance of 20 (the later one nearer).
    const HDM::CHdrDataArray records = LookupResults({40, 20.0008, 0, 20, 60, 19.9995});
    const HdrStakeLookup lookup(records);
    for (const double stake : {-1.0, 0.0, 0.0009, 0.001, 19.999, 19.9992, 20.0, 20.0004, 20.0017, 20.002,
                               40.0, 59.9991, 60.0, 61.0})
        EXPECT_EQ(lookup.Find(stake), HDM::FindHdrData(records, stake)) << stake;
    EXPECT_EQ(lookup.Find(20), 1);
    EXPECT_EQ(HdrStakeLookup(HDM::CHdrDataArray()).Find(0), -1);
}

TEST(StakeLookupTest, TheSoilRecordsNearAStakeGiveTheWholeListsRecordAndSecondRecord) {
    HDM::CHthnDataArray records;
    for (const auto& [from, to] : {std::pair{3000.0, 4000.0},
                                   {0.0, 1000.0},
                                   {1000.0, 2000.0},
                                   {500.0, 1500.0},
                                   {2500.0, 2400.0},
                                   {6000.0, 9000.0},
                                   {7000.0, 7500.0}}) {
        HDM::CHthnData record;
        record.m_dStartStake = from;
        record.m_dEndStake = to;
        record.m_dThick = 0.5;
        records.Add(record);
    }
    SoilRecordsNear near(records);
    for (const double stake :
         {-10.0,  0.0,    0.0005, 250.0,  500.0,  999.9995, 1000.0, 1000.0004, 1200.0, 1500.0, 2000.0, 2200.0,
          2400.0, 2450.0, 2500.0, 3000.0, 3999.0, 4000.0,   5000.0, 7000.0,    7200.0, 9000.0, 9000.5}) {
        int wholeSecond = -1, nearSecond = -1;
        const int whole = HDM::FindHthnData(records, stake, wholeSecond);
        const HDM::CHthnDataArray& picked = near.At(stake);
        const int found = HDM::FindHthnData(picked, stake, nearSecond);
        ASSERT_EQ(found == -1, whole == -1) << stake;
        ASSERT_EQ(nearSecond == -1, wholeSecond == -1) << stake;
        if (whole != -1) {
            EXPECT_EQ(picked[found].m_dStartStake, records[whole].m_dStartStake) << stake;
            EXPECT_EQ(picked[found].m_dEndStake, records[whole].m_dEndStake) << stake;
        }
        if (wholeSecond != -1) {
            EXPECT_EQ(picked[nearSecond].m_dStartStake, records[wholeSecond].m_dStartStake) << stake;
            EXPECT_EQ(picked[nearSecond].m_dEndStake, records[wholeSecond].m_dEndStake) << stake;
        }
    }
    // Far from every range nothing is handed on.
    EXPECT_EQ(near.At(5000).GetSize(), 0);
}

} // namespace

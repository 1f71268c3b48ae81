// Slope lengths per stake and areas per interval from earthwork records:
// which components count, records matched within the stake tolerance,
// interpolated ends and the average-end-length areas.
#include "sectionwork/slopetables/slopeunits.h"

#include "roadstore/slpdata.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using sectionwork::BPTableDataArray;
using sectionwork::BPUnitArray;

// Stake, then per side one free slope of the given fill and cut lengths
// (projected: half of them).
struct EwkRow {
    double stake, fill, cut;
};

HDM::CEwkDMData Component(int type, double fill, double cut) {
    HDM::CEwkDMData c;
    c.m_nType = type;
    c.m_dFillLength = fill;
    c.m_dFillWidth = fill / 2;
    c.m_dCutLength = cut;
    c.m_dCutWidth = cut / 2;
    return c;
}

HDM::CEwkDataArray Records(std::initializer_list<EwkRow> rows) {
    HDM::CEwkDataArray records;
    for (const EwkRow& row : rows) {
        HDM::CEwkData record;
        record.m_nVersion = HDM::kEwkVersion;
        record.m_dStake = row.stake;
        record.m_leftDM.Add(Component(HDM::CSlpData::kFree, row.fill, row.cut));
        record.m_rightDM.Add(Component(HDM::CSlpData::kFree, row.fill * 2, row.cut * 2));
        records.Add(record);
    }
    return records;
}

std::vector<double> Stakes(const BPUnitArray& units) {
    std::vector<double> stakes;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        stakes.push_back(units[i].stake);
    return stakes;
}

TEST(SlopeUnitsTest, ShouldersDitchesAndWallsCarryNoSlopeAndTheInterceptingDitchCounts) {
    HDM::CEwkDMDataArray components;
    for (int type : {HDM::CSlpData::kShoulder, HDM::CSlpData::kRectDitch, HDM::CSlpData::kTrapDitch, HDM::CSlpData::kWall})
        components.Add(Component(type, 3, 4));
    sectionwork::BPUnit unit;
    EXPECT_TRUE(sectionwork::SumSideLengths(components, 500.0, false, unit));
    EXPECT_EQ(unit.stake, 500.0);
    EXPECT_EQ(unit.fill, 0.0);
    EXPECT_EQ(unit.cut, 0.0);
    components.Add(Component(HDM::CSlpData::kInterceptDitch, 1.5, 0.5));
    components.Add(Component(HDM::CSlpData::kBerm, 2, 0));
    sectionwork::SumSideLengths(components, 500.0, false, unit);
    EXPECT_DOUBLE_EQ(unit.fill, 3.5);
    EXPECT_DOUBLE_EQ(unit.cut, 0.5);
    sectionwork::SumSideLengths(components, 500.0, true, unit);
    EXPECT_DOUBLE_EQ(unit.fill, 1.75);
    EXPECT_DOUBLE_EQ(unit.cut, 0.25);
}

TEST(SlopeUnitsTest, RangesGiveTheirEndsAndTheRecordsInside) {
    const HDM::CEwkDataArray records = Records({{80, 8, 0}, {100, 8, 0}, {120, 12, 0}, {140, 4, 2}});
    const struct {
        const char* name;
        double start, end;
        std::vector<double> stakes;
    } rows[] = {
        {"a start within the tolerance of a record is that record", 100.0004, 140, {100, 120, 140}},
        {"an end just below a record is that record", 80, 119.9996, {80, 100, 120}},
        {"start and end on one record give one row", 100, 100.0003, {100}},
        {"start and end between two records give two interpolated rows", 105, 115, {105, 115}},
        {"interpolated ends around records", 90, 130, {90, 100, 120, 130}},
        {"the whole file", 80, 140, {80, 100, 120, 140}},
    };
    for (const auto& row : rows) {
        BPUnitArray left, right;
        EXPECT_TRUE(sectionwork::CollectBPUnits(records, row.start, row.end, false, left, right)) << row.name;
        EXPECT_EQ(Stakes(left), row.stakes) << row.name;
        EXPECT_EQ(Stakes(right), row.stakes) << row.name;
    }
}

TEST(SlopeUnitsTest, AStakeAQuarterOfTheWayIsInterpolatedOnBothSides) {
    const HDM::CEwkDataArray records = Records({{100, 8, 4}, {120, 12, 0}});
    sectionwork::BPUnit left, right;
    bool interpolated = false;
    EXPECT_EQ(sectionwork::InterpolateBPUnit(records, 105, false, left, right, interpolated), 0);
    EXPECT_TRUE(interpolated);
    EXPECT_DOUBLE_EQ(left.fill, 9);
    EXPECT_DOUBLE_EQ(left.cut, 3);
    EXPECT_DOUBLE_EQ(right.fill, 18);
    EXPECT_DOUBLE_EQ(right.cut, 6);
    EXPECT_EQ(left.stake, 105);
    EXPECT_EQ(sectionwork::InterpolateBPUnit(records, 105, true, left, right, interpolated), 0);
    EXPECT_DOUBLE_EQ(left.fill, 4.5);
    EXPECT_EQ(sectionwork::InterpolateBPUnit(records, 120, false, left, right, interpolated), 1);
    EXPECT_FALSE(interpolated);
}

TEST(SlopeUnitsTest, RowsTakeDistancesAveragesAndAreasFromTheRowBefore) {
    const HDM::CEwkDataArray records = Records({{100, 4, 2}, {120, 6, 0}});
    BPUnitArray left, right;
    sectionwork::CollectBPUnits(records, 100, 120, false, left, right);
    BPTableDataArray leftRows, rightRows;
    ASSERT_TRUE(sectionwork::BuildBPTableData(left, right, leftRows, rightRows));
    ASSERT_EQ(leftRows.GetSize(), 2);
    ASSERT_EQ(rightRows.GetSize(), 2);
    EXPECT_EQ(leftRows[0].distance, 0);
    EXPECT_EQ(leftRows[0].fillArea, 0);
    EXPECT_EQ(leftRows[0].fill, 4);
    EXPECT_DOUBLE_EQ(leftRows[1].distance, 20);
    EXPECT_DOUBLE_EQ(leftRows[1].averageFill, 5);
    EXPECT_DOUBLE_EQ(leftRows[1].fillArea, 100);
    EXPECT_DOUBLE_EQ(leftRows[1].averageCut, 1);
    EXPECT_DOUBLE_EQ(leftRows[1].cutArea, 20);
    EXPECT_DOUBLE_EQ(rightRows[1].fillArea, 200);

    BPUnitArray none;
    BPTableDataArray noRows;
    EXPECT_FALSE(sectionwork::BuildSideTableData(none, noRows));
    EXPECT_TRUE(noRows.IsEmpty());
    EXPECT_FALSE(sectionwork::BuildBPTableData(left, none, leftRows, noRows));
}

} // namespace

// The slope area table generator: the slope lengths of each side at the
// earthwork stations in range, interpolated where the range begins between
// two, the stretches' areas, the sums and the per-side layouts.
#include "gentest.h"
#include "pagetest.h"

#include "schedules/generators/slopeareagen.h"
#include "schedules/tablepub/tablepub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SlopeAreaGenTest : public schedulestest::GeneratorTest {
protected:
    static HDM::CEwkDMData Element(int kind, double fill, double cut, double fillWidth = 0, double cutWidth = 0) {
        HDM::CEwkDMData element;
        element.m_nType = kind;
        element.m_dFillLength = fill;
        element.m_dCutLength = cut;
        element.m_dFillWidth = fillWidth;
        element.m_dCutWidth = cutWidth;
        return element;
    }
    // A record whose left side is one fill slope and whose right side is one
    // cut slope of that length.
    static HDM::CEwkData Record(double stake, double left, double right, bool valid = true) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        record.m_bValid = valid;
        record.m_leftDM.Add(Element(5, left, 0, left / 2, 0));
        record.m_rightDM.Add(Element(5, 0, right, 0, right / 2));
        return record;
    }
    static void Prepare(CDrawSlopeAreaTable& table, double start, double end) {
        table.m_strFilePath = WriteProjectFile(L"R1.tf", L"x");
        table.m_dStartStake = start;
        table.m_dEndStake = end;
    }
};

TEST_F(SlopeAreaGenTest, ARangeStartingBetweenStationsBeginsWithAnInterpolatedRow) {
    CDrawSlopeAreaTable table(L"R1");
    Prepare(table, 10, 40);
    table.m_arrEwk.Add(Record(0, 4, 2));
    table.m_arrEwk.Add(Record(20, 8, 6));
    table.m_arrEwk.Add(Record(40, 8, 6));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_arrLeftRow.GetSize(), 3);
    EXPECT_EQ(table.m_arrLeftStake[0], 10.0);
    EXPECT_EQ(table.m_arrLeftRow[0].m_text[0], table.WrittenStakeText(10));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"6", L"8", L"8"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 1), (std::vector<std::wstring>{L"", L"10", L"20"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 4), (std::vector<std::wstring>{L"", L"7", L"8"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 6), (std::vector<std::wstring>{L"", L"70", L"160"}));
    EXPECT_EQ(TextColumn(table.m_arrRightRow, 3), (std::vector<std::wstring>{L"4", L"6", L"6"}));
    EXPECT_EQ(TextColumn(table.m_arrRightRow, 7), (std::vector<std::wstring>{L"", L"50", L"120"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 3), (std::vector<std::wstring>{L"0", L"0", L"0"}));

    // On a station (within the precision) and beyond the last: the stations'
    // rows alone.
    CDrawSlopeAreaTable onStation(L"R1");
    Prepare(onStation, 20.0004, 100);
    onStation.m_arrEwk.Copy(table.m_arrEwk);
    ASSERT_EQ(onStation.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(onStation.m_arrLeftRow, 2), (std::vector<std::wstring>{L"8", L"8"}));

    // Towards an invalid record the lengths run to 0.
    CDrawSlopeAreaTable invalid(L"R1");
    Prepare(invalid, 10, 20);
    invalid.m_arrEwk.Add(Record(0, 4, 2));
    invalid.m_arrEwk.Add(Record(20, 8, 6, false));
    ASSERT_EQ(invalid.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(invalid.m_arrLeftRow, 2), (std::vector<std::wstring>{L"2", L"0"}));
}

TEST_F(SlopeAreaGenTest, ShouldersDitchesAndWallsAddNoLengthAndProjectionTakesTheWidths) {
    CDrawSlopeAreaTable table(L"R1");
    Prepare(table, 0, 20);
    for (double stake : {0.0, 20.0}) {
        HDM::CEwkData record = Record(stake, 4, 2);
        for (int kind : {0, 1, 2, 12}) {
            record.m_leftDM.Add(Element(kind, 100, 100, 100, 100));
            record.m_rightDM.Add(Element(kind, 100, 100, 100, 100));
        }
        table.m_arrEwk.Add(record);
    }
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"4", L"4"}));
    EXPECT_EQ(TextColumn(table.m_arrRightRow, 3), (std::vector<std::wstring>{L"2", L"2"}));
    table.SetIsProject(true);
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"2", L"2"}));
    EXPECT_EQ(TextColumn(table.m_arrRightRow, 3), (std::vector<std::wstring>{L"1", L"1"}));
}

TEST_F(SlopeAreaGenTest, SourceFailures) {
    CDrawSlopeAreaTable missing(L"R1");
    missing.m_strFilePath = L".\\none.tf";
    missing.m_arrEwk.Add(Record(0, 1, 1));
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);

    CDrawSlopeAreaTable none(L"R1");
    Prepare(none, 0, 100);
    EXPECT_EQ(none.GetDataArr(), CDrawTable::ReadError);

    CDrawSlopeAreaTable one(L"R1");
    Prepare(one, 0, 100);
    one.m_arrEwk.Add(Record(0, 1, 1));
    EXPECT_EQ(one.GetDataArr(), CDrawTable::NoData); // a single unit

    CDrawSlopeAreaTable outside(L"R1");
    Prepare(outside, 500, 600);
    outside.m_arrEwk.Add(Record(0, 1, 1));
    outside.m_arrEwk.Add(Record(20, 1, 1));
    EXPECT_EQ(outside.GetDataArr(), CDrawTable::NoData); // only the last station's unit

    CDrawSlopeAreaTable reversed(L"R1");
    Prepare(reversed, 30, 10); // two interpolated units, neither in the range
    reversed.m_arrEwk.Copy(outside.m_arrEwk);
    reversed.m_arrEwk.Add(Record(40, 1, 1));
    EXPECT_EQ(reversed.GetDataArr(), CDrawTable::EmptyTable);
}

TEST_F(SlopeAreaGenTest, SumsKeepTheirDecimalsAndLeaveOutTheFirstRow) {
    CDrawSlopeAreaTable table(L"R1");
    Prepare(table, 0, 20);
    table.m_arrEwk.Add(Record(0, 0.5, 1));
    table.m_arrEwk.Add(Record(20, 0.75, 1));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(table.m_arrLeftRow[1].m_text[6], CString(L"12.5"));
    SLOPEAREA_STRUCT total;
    ASSERT_TRUE(CDrawSlopeAreaTable::GetSumData(table.m_arrLeftRow, 0, 1, 3, total));
    EXPECT_EQ(total.m_text[6], CString(L"12.500"));
    EXPECT_EQ(total.m_text[1], CString(L"20.000"));
    ASSERT_TRUE(CDrawSlopeAreaTable::GetSumData(table.m_arrLeftRow, 1, 1, 3, total)); // a one-row page
    EXPECT_EQ(total.m_text[6], CString(L"0.000"));
    SLOPEAREA_STRUCT kept;
    kept.m_text[6] = L"kept";
    EXPECT_FALSE(CDrawSlopeAreaTable::GetSumData(table.m_arrLeftRow, 1, 2, 3, kept));
    EXPECT_EQ(kept.m_text[6], CString(L"kept"));
}

TEST_F(SlopeAreaGenTest, EachSideIsDrawnOnLayoutsOfItsOwn) {
    CDrawSlopeAreaTable table(L"R1");
    Prepare(table, 0, 60);
    for (double stake : {0.0, 20.0, 40.0, 60.0}) table.m_arrEwk.Add(Record(stake, 1, 2));
    table.m_pDefStyle = schedulestest::ColumnStyle(60.0, 3); // rows 0-2 and 2-3
    table.m_nDrawType = 2;
    ASSERT_TRUE(table.DrawTable());
    CStringArray names;
    ASSERT_TRUE(TablePub::GetLayoutNames(names));
    for (const wchar_t* name : {L"左侧边坡面积表1", L"左侧边坡面积表2", L"右侧边坡面积表1", L"右侧边坡面积表2"}) {
        SCOPED_TRACE(name);
        int index = -1;
        EXPECT_TRUE(TablePub::FindPosition(names, CString(name), index));
    }
    int index = -1;
    EXPECT_FALSE(TablePub::FindPosition(names, CString(L"左侧边坡面积表3"), index));
}

} // namespace

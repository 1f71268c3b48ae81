// The earthwork calculation table generator: the rows of the earthwork
// result records in range, the kilometre blocks, the count types, and the
// paging by kilometre runs.
#include "gentest.h"
#include "pagetest.h"

#include "schedules/generators/ewkgen.h"
#include "schedules/generators/ewkrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EwkGenTest : public schedulestest::GeneratorTest {
protected:
    // Records at the stations, 2 of cut in the first component and 1 of
    // fill in the second, clearing 0.5 of cut and 0.25 of fill.
    static void Records(CDrawEwkTable& table, const std::vector<double>& stakes) {
        for (double stake : stakes) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_dCutArea[0] = 2;
            record.m_dFillArea[1] = 1;
            record.m_dClearCut = 0.5;
            record.m_dClearFill = 0.25;
            table.m_ewkArr.Add(record);
        }
    }
    static std::vector<double> Every20(double end) {
        std::vector<double> stakes;
        for (double s = 0; s <= end; s += 20) stakes.push_back(s);
        return stakes;
    }
    // A generator over the range 0 to `end` whose data file is there.
    static void Prepare(CDrawEwkTable& table, double end) {
        table.m_strFilePath = WriteProjectFile(L"R1.tf", L"x");
        table.m_dStartStake = 0;
        table.m_dEndStake = end;
        table.m_bShowMsg = false;
    }
};

TEST_F(EwkGenTest, KilometreRowsCloseTheBlocksSinceThePreviousAndTheLastRowCarriesTheTotals) {
    CDrawEwkTable table(L"R1");
    Prepare(table, 2500);
    Records(table, Every20(2500));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.GetDataCount(), 126);
    ASSERT_EQ(table.m_stakeArr.length(), 126);
    std::vector<int> flagged;
    for (int i = 0; i < table.GetDataCount(); ++i)
        if (table.m_rowArr[i].m_kmFlag == 1) flagged.push_back(i);
    EXPECT_EQ(flagged, (std::vector<int>{50, 100, 125})); // none at the range's start
    const TFJSB_STRUCT& km = table.m_rowArr[50];
    EXPECT_EQ(km.m_text[6], CString(L"1000")); // fill of 0 to 1000
    EXPECT_EQ(km.m_text[7], CString(L"2000"));
    EXPECT_EQ(km.m_text[3], CString(L"20")); // its own interval opens the next block
    const TFJSB_STRUCT& last = table.m_rowArr[125];
    EXPECT_EQ(last.m_text[5], CString(L"0"));
    EXPECT_EQ(last.m_text[3], CString(L"2500"));
    EXPECT_EQ(last.m_text[4], CString(L"5000"));
    EXPECT_EQ(last.m_text[6], CString(L"500")); // 2000 to 2500
    EXPECT_EQ(last.m_text[7], CString(L"1000"));

    table.m_bIsKm = true;
    AcArray<int> firsts, lasts;
    ASSERT_TRUE(table.CalcSeperateArr(firsts, lasts));
    ASSERT_EQ(firsts.length(), 3);
    EXPECT_EQ(firsts[1], 50);
    EXPECT_EQ(firsts[2], 100);
    EXPECT_EQ(lasts[0], 50);
    EXPECT_EQ(lasts[2], 125);
}

// The stake column of both earthwork tables (this module's and the report
// tables' "土方计算表"): a row is read alone, so every station has its
// kilometre, written in its broken chain's numbering.
TEST_F(EwkGenTest, EveryStationIsWrittenWithItsKilometreInItsChainsNumbering) {
    HDM::CEwkDataArray records;
    for (double stake : {980.0, 1060.0, 1160.0, 1900.25}) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        records.Add(record);
    }
    CBrokenChain chains;
    chains.AddOneBC(1000, 1100); // written 1000, then 1100 on
    CStakeDimBaseSet texts;
    texts.GetSet();
    schedules::EwkRowsInput input;
    input.records = &records;
    input.brokenChain = &chains;
    input.stakeTexts = &texts;
    EXPECT_EQ(TextColumn(schedules::BuildEwkRows(input), 0),
              (std::vector<std::wstring>{L"K0+980", L"K1+160", L"K1+260", L"K2+000.25"}));
}

TEST_F(EwkGenTest, AComputedStationJustShortOfAKilometreStillEndsIt) {
    CDrawEwkTable table(L"R1");
    Prepare(table, 1100);
    Records(table, {900, 999.9999999, 1100});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(table.m_rowArr[1].m_kmFlag, 1);
    EXPECT_EQ(table.m_rowArr[1].m_text[6], CString(L"100"));
}

TEST_F(EwkGenTest, RangeAndSourceFailures) {
    CDrawEwkTable missing(L"R1");
    missing.m_strFilePath = L".\\none.tf";
    Records(missing, {0, 20});
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);

    CDrawEwkTable one(L"R1");
    Prepare(one, 100);
    Records(one, {0});
    EXPECT_EQ(one.GetDataArr(), CDrawTable::ReadError); // fewer than two records given

    CDrawEwkTable inRange(L"R1");
    Prepare(inRange, 100);
    Records(inRange, {0, 200, 300});
    EXPECT_EQ(inRange.GetDataArr(), CDrawTable::NoData); // one record within the range

    CDrawEwkTable edge(L"R1");
    Prepare(edge, 100);
    Records(edge, {0, 100.0004, 200});
    ASSERT_EQ(edge.GetDataArr(), CDrawTable::Success); // outside by less than the precision
    EXPECT_EQ(edge.GetDataCount(), 2);
}

TEST_F(EwkGenTest, CountTypesChooseTheAreas) {
    struct Case {
        int type;
        bool clearingApart;
        const wchar_t *fillArea, *cutArea, *fillVolume, *cutVolume;
    } const cases[] = {
        {0, false, L"1", L"2", L"20", L"40"},  {1, false, L"0", L"2", L"0", L"40"},
        {2, false, L"1", L"0", L"20", L"0"},   {7, true, L"0.25", L"0.5", L"5", L"10"},
        {7, false, L"0", L"0.75", L"0", L"15"}, {8, false, L"0", L"0", L"0", L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDrawEwkTable table(L"R1");
        Prepare(table, 40);
        table.m_nCountType = c.type;
        table.m_bIsQB = c.clearingApart;
        Records(table, {0, 20, 40});
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
        const TFJSB_STRUCT& row = table.m_rowArr[0];
        EXPECT_EQ(row.m_text[1], CString(c.fillArea));
        EXPECT_EQ(row.m_text[2], CString(c.cutArea));
        EXPECT_EQ(row.m_text[3], CString(c.fillVolume));
        EXPECT_EQ(row.m_text[4], CString(c.cutVolume));
    }
}

TEST_F(EwkGenTest, AnIntervalWithoutAValidEndHasNoVolumesButKeepsItsAreas) {
    CDrawEwkTable table(L"R1");
    Prepare(table, 40);
    Records(table, {0, 20, 40});
    table.m_ewkArr[0].m_bValid = false;
    table.m_ewkArr[1].m_bValid = false;
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(table.m_rowArr[0].m_text[2], CString(L"2"));
    EXPECT_EQ(table.m_rowArr[0].m_text[4], CString(L"0"));
    EXPECT_EQ(table.m_rowArr[1].m_text[4], CString(L"40")); // the next interval has a valid end
    EXPECT_EQ(table.m_rowArr[2].m_text[4], CString(L"40"));
}

TEST_F(EwkGenTest, KilometreRunsArePagedApartWithARowForTheirSubtotal) {
    CDrawEwkTable table(L"R1");
    Prepare(table, 2500);
    Records(table, Every20(2500));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    table.m_pDefStyle = schedulestest::ColumnStyle(60.0, 20);
    ASSERT_TRUE(table.CalcTblCount());
    EXPECT_EQ(table.m_nTblCount, 7); // 126 rows sharing one a table: 19 more a table
    table.m_bIsKm = true;
    ASSERT_TRUE(table.CalcTblCount());
    EXPECT_EQ(table.m_nTblCount, 3 + 3 + 2); // runs of 51, 51 and 26 rows
}

} // namespace

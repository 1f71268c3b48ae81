// The subgrade earthwork table generator: kilometre blocks with their
// subtotals, the runs, the page sums, the allocation file's rows and the
// earthwork result records' rows.
#include "gentest.h"

#include "schedules/generators/subgradeewkgen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SubgradeEwkGenTest : public schedulestest::GeneratorTest {
protected:
    // An allocation file of items every 20 m from 0 to `end`, 10 of cut and
    // 4 of fill each, and a cross-section at each station.
    static CString Road(int end) {
        std::wstring text = L"土方数据\r\n";
        for (int s = 0; s < end; s += 20) text += std::to_wstring(s) + L" " + std::to_wstring(s + 20) + L" 10 4\r\n";
        text += L"断面数据\r\n";
        return WriteProjectFile(L"R1.ewh", text);
    }
};

TEST_F(SubgradeEwkGenTest, KilometreRowsCloseTheirBlocksWithTheirSubtotals) {
    CDrawSubgradeEwkTable table(L"R1", CDrawSubgradeEwkTable::AllocationFile);
    table.m_strFilePath = Road(2500);
    table.m_bShowMsg = false;
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.GetDataCount(), 126); // 125 items and the end station
    struct Closing {
        int row;
        const wchar_t* length; // the block's length subtotal
        const wchar_t* cut;
    };
    const Closing closings[] = {{50, L"1000", L"500"}, {100, L"1000", L"500"}, {125, L"500", L"250"}};
    int flagged = 0;
    for (int i = 0; i < table.GetDataCount(); ++i) flagged += table.m_rowArr[i].m_kmFlag;
    EXPECT_EQ(flagged, 3);
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.row);
        const SUBGRADEEWK_STRUCT& row = table.m_rowArr[c.row];
        EXPECT_EQ(row.m_kmFlag, 1);
        EXPECT_EQ(row.Field(32), CString(c.length));
        EXPECT_EQ(row.Field(33), CString(c.cut));
    }
    EXPECT_EQ(table.m_rowArr[0].m_kmFlag, 0);
    EXPECT_EQ(table.m_rowArr[3].Field(4), CString(L"20")); // the distance
    EXPECT_EQ(table.m_rowArr[3].Field(5), CString(L"10")); // the cut
    EXPECT_EQ(table.m_rowArr[3].Field(2), CString());      // no cross-section at the station
    table.m_bIsKm = true;
    AcArray<int> firsts, lasts;
    ASSERT_TRUE(table.CalcSeperateArr(firsts, lasts));
    ASSERT_EQ(firsts.length(), 3);
    EXPECT_EQ(firsts[1], 50);
    EXPECT_EQ(lasts[2], 125);
}

TEST_F(SubgradeEwkGenTest, PageSumsCoverTheIntervalsBetweenTheirFirstAndLastRow) {
    CDrawSubgradeEwkTable table(L"R1", CDrawSubgradeEwkTable::AllocationFile);
    table.m_strFilePath = Road(100);
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    SUBGRADEEWK_SUM_STRUCT sum;
    ASSERT_TRUE(CDrawSubgradeEwkTable::GetSumData(table.m_rowArr, 0, 1, 3, sum));
    EXPECT_EQ(sum.m_text[0], CString(L"20"));
    EXPECT_EQ(sum.m_text[1], CString(L"10"));
    ASSERT_TRUE(CDrawSubgradeEwkTable::GetSumData(table.m_rowArr, 0, 5, 3, sum));
    EXPECT_EQ(sum.m_text[0], CString(L"100"));
    SUBGRADEEWK_SUM_STRUCT kept;
    kept.m_text[0] = L"kept";
    EXPECT_FALSE(CDrawSubgradeEwkTable::GetSumData(table.m_rowArr, 2, 2, 3, kept));
    EXPECT_EQ(kept.m_text[0], CString(L"kept"));
}

TEST_F(SubgradeEwkGenTest, EarthworkRecordsGiveRowsByTheirAreasAndMissingSourcesFail) {
    CDrawSubgradeEwkTable table(L"R1", CDrawSubgradeEwkTable::EarthworkFile);
    table.m_strFilePath = WriteProjectFile(L"R1.tf", L"x");
    table.m_bShowMsg = false;
    EXPECT_EQ(table.GetDataArr(), CDrawTable::ReadError); // fewer than two records
    for (double stake : {0.0, 20.0, 40.0}) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        record.m_dCutArea[0] = 3;
        record.m_dFillArea[1] = 1;
        table.m_ewkArr.Add(record);
    }
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.GetDataCount(), 3);
    EXPECT_EQ(table.m_rowArr[0].Field(2), CString(L"3"));
    EXPECT_EQ(table.m_rowArr[0].Field(5), CString(L"60")); // 20 × (3 + 3) / 2
    EXPECT_EQ(table.m_rowArr[0].Field(18), CString(L"20"));
    EXPECT_EQ(table.m_rowArr[2].Field(4), CString(L"0"));
    EXPECT_EQ(table.m_rowArr[2].m_kmFlag, 1);

    CDrawSubgradeEwkTable missing(L"R1", CDrawSubgradeEwkTable::AllocationFile);
    missing.m_strFilePath = L".\\none.ewh";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
}

} // namespace

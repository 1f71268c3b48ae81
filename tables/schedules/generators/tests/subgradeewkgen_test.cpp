// The subgrade earthwork table generator: kilometre blocks with their
// subtotals, the runs, the page sums, the allocation file's rows and the
// earthwork result records' rows.
#include "gentest.h"
#include "pagetest.h"

#include "schedules/generators/subgradeewkgen.h"
#include "schedules/generators/subgradeewkrows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class SubgradeEwkGenTest : public schedulestest::GeneratorTest {
protected:
    // An allocation file of items every 20 m from 0 to `end`, 10 of cut and
    // 4 of fill each, and a cross-section at each station.
    static CString Road(int end) {
        std::wstring text = L"土方数据\r\n";
        for (int s = 0; s < end; s += 20) text += std::to_wstring(s) + L" " + std::to_wstring(s + 20) + L" 10 4\r\n";
        text += L"断面数据\r\n构造物\r\n";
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
    table.m_pDefStyle = schedulestest::ColumnStyle(60.0, 20);
    ASSERT_TRUE(table.CalcTblCount());
    EXPECT_EQ(table.m_nTblCount, 3 + 3 + 2); // each run paged on its own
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

// The generator with its rows and steps set by hand and its page texts
// made on demand.
class AllocTextTable : public CDrawSubgradeEwkTable {
public:
    AllocTextTable() : CDrawSubgradeEwkTable(L"R1", AllocationFile) {}
    // Rows at the stations from 0 by `step`.
    void Rows(int count, double step) {
        for (int i = 0; i < count; ++i) {
            CTsfjsDrawData row;
            row.m_stake = i * step;
            m_drawDataArr.Add(row);
        }
    }
    void Step(int kind, double cutStart, double cutEnd, double fillStart, double fillEnd, double soil, double rock) {
        OneAllocationData step;
        step.m_kind = kind;
        step.m_cutStart = cutStart;
        step.m_cutEnd = cutEnd;
        step.m_fillStart = fillStart;
        step.m_fillEnd = fillEnd;
        step.m_soil = soil;
        step.m_rock = rock;
        m_allocArr.Add(step);
    }
    std::vector<std::wstring> Texts() {
        PageAllocTexts().RemoveAll();
        GetAllocData();
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < PageAllocTexts().GetSize(); ++i) texts.emplace_back(PageAllocTexts()[i].GetString());
        return texts;
    }
    std::wstring At(double station) const { return WrittenStakeText(station).GetString(); }
};

TEST_F(SubgradeEwkGenTest, AllocationTextsPageByBlocksOf27RowsSharingTheirEnds) {
    AllocTextTable table;
    table.Rows(60, 20.0); // row 26 at 520, row 52 at 1040, row 59 at 1180
    table.Step(CAllocationEwkFile::kHaul, 0, 20, 500, 520, 350, 0); // ends at row 26
    table.Step(CAllocationEwkFile::kBorrow, 2000, 2100, 1100, 1120, 5.5, 0);
    const std::wstring haul = L"远运利用" + table.At(0) + L"～" + table.At(20) + L"调运到" + table.At(500) + L"～" +
                              table.At(520) + L"，运土350";
    const std::wstring borrow =
        L"从借土坑" + table.At(2050) + L"借土运到" + table.At(1100) + L"～" + table.At(1120) + L"，运土5.5";
    const std::vector<std::wstring> expected = {haul, haul, borrow};
    EXPECT_EQ(table.Texts(), expected);

    // Fewer than two rows make no page.
    AllocTextTable single;
    single.Rows(1, 20.0);
    single.Step(CAllocationEwkFile::kHaul, 0, 20, 0, 20, 1, 0);
    EXPECT_TRUE(single.Texts().empty());
}

TEST_F(SubgradeEwkGenTest, AllocationTextsEndAPageAtAKilometreWhenKilometresAreOn) {
    AllocTextTable table;
    table.Rows(16, 100.0); // the kilometre at row 10
    table.Step(CAllocationEwkFile::kSpoil, 100, 200, 3000, 3100, 0, 0);  // the first page alone
    table.Step(CAllocationEwkFile::kSpoil, 1100, 1200, 3000, 3100, 0, 0); // reaches past the kilometre
    const std::wstring first = L"将" + table.At(100) + L"～" + table.At(200) + L"弃方运到弃土坑" + table.At(3050);
    const std::wstring second = L"将" + table.At(1100) + L"～" + table.At(1200) + L"弃方运到弃土坑" + table.At(3050);
    EXPECT_EQ(table.Texts(), (std::vector<std::wstring>{first + L"\n" + second}));
    table.m_bIsKm = true;
    // The spans reach the pits at 3000, so the page after the kilometre
    // lists both; the first page ends at 1000, short of the second step.
    EXPECT_EQ(table.Texts(), (std::vector<std::wstring>{first, first + L"\n" + second}));
    table.m_allocArr.RemoveAll();
    table.Step(CAllocationEwkFile::kHaul, 100, 200, 300, 400, 0, 0);
    table.Step(CAllocationEwkFile::kHaul, 1100, 1200, 1300, 1400, 0, 0);
    const std::wstring near = L"远运利用" + table.At(100) + L"～" + table.At(200) + L"调运到" + table.At(300) + L"～" +
                              table.At(400);
    const std::wstring far = L"远运利用" + table.At(1100) + L"～" + table.At(1200) + L"调运到" + table.At(1300) +
                             L"～" + table.At(1400);
    EXPECT_EQ(table.Texts(), (std::vector<std::wstring>{near, far}));
}

TEST_F(SubgradeEwkGenTest, AllocationTextsWriteOnlyTheVolumesThereAndNoOtherKinds) {
    AllocTextTable table;
    table.Rows(3, 20.0);
    table.Step(CAllocationEwkFile::kInPlace, 0, 20, 0, 20, 4, 4); // use in place is no text
    table.Step(CAllocationEwkFile::kHaul, 0, 20, 20, 40, 0, 12.25);
    table.Step(CAllocationEwkFile::kHaul, 0, 20, 20, 40, 3, 2);
    const std::wstring range = L"远运利用" + table.At(0) + L"～" + table.At(20) + L"调运到" + table.At(20) + L"～" +
                               table.At(40);
    EXPECT_EQ(table.Texts(), (std::vector<std::wstring>{range + L"，运石12.25\n" + range + L"，运土3，运石2"}));
}

TEST_F(SubgradeEwkGenTest, EarthworkRecordTablesClearThePageAllocationTextsAndGiveNone) {
    CDrawSubgradeEwkTable::PageAllocTexts().RemoveAll();
    CDrawSubgradeEwkTable::PageAllocTexts().Add(L"an earlier table's");
    CDrawSubgradeEwkTable table(L"R1", CDrawSubgradeEwkTable::EarthworkFile);
    table.m_strFilePath = WriteProjectFile(L"R1.tf", L"x");
    for (double stake : {0.0, 20.0, 40.0}) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        table.m_ewkArr.Add(record);
    }
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(CDrawSubgradeEwkTable::PageAllocTexts().GetSize(), 0);

    CDrawSubgradeEwkTable fromFile(L"R1", CDrawSubgradeEwkTable::AllocationFile);
    fromFile.m_strFilePath = Road(100);
    ASSERT_EQ(fromFile.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(CDrawSubgradeEwkTable::PageAllocTexts().GetSize(), 1); // 6 rows, one page
}

// What both tables show of a row, to three decimals: a class shown where its
// share is not 0 (its volume 0 when the row has no cut), rock in place only
// beyond a thousandth of a cubic metre in a row with rock, and the surplus
// and deficit its shown numbers leave.
TEST(ShownBalanceTest, EachSideBalancesInTheNumbersShown) {
    struct Case {
        const char* what;
        std::array<double, 6> percent; // empty row of classes: all negative
        double cut, fill, rockInPlace, rockMade, soilSurplus;
        std::array<bool, 6> shown;
        bool rockShown, rockSurplusShown;
        double soilLeft, rockLeft, deficit;
    };
    const Case cases[] = {
        {"classes with no cut", {50, 50, 0, 0, 0, 0}, 0, 20, 0, 0, 0, {true, true, false, false, false, false}, false,
         false, 0, 0, 20},
        {"rock in place of a thousandth", {0, 0, 0, 100, 0, 0}, 10, 5, 0.001, 0.001, 0,
         {false, false, false, true, false, false}, false, true, 0, 10, 5},
        {"rock in place beyond it", {0, 0, 0, 100, 0, 0}, 10, 5, 4.0004, 4.3477, 0,
         {false, false, false, true, false, false}, true, true, 0, 6, 0.652},
        {"no classes", {-1, -1, -1, -1, -1, -1}, 12.3456, 7.0004, 0, 0, 12.3456, {}, false, true, 12.346, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTsfjsDrawData row;
        row.m_cutVolume = c.cut;
        row.m_fillVolume = c.fill;
        row.m_rockInPlace = c.rockInPlace;
        row.m_rockFilledInPlace = c.rockMade;
        row.m_soilSurplus = c.soilSurplus;
        double rock = 0;
        for (int k = 0; k < 6 && c.percent[0] >= 0; ++k) {
            row.m_classPercent.Add(c.percent[k]);
            row.m_classVolume.Add(c.percent[k] / 100 * c.cut);
            if (k >= 3) rock += c.percent[k];
        }
        row.m_rockPercentZero = c.percent[0] >= 0 && rock == 0; // a row without classes is not said to lack rock
        row.m_rockSurplus = c.rockLeft;
        const schedules::ShownQuantities q = schedules::ShownBalance(row, 3, 3);
        EXPECT_EQ(q.classed, c.percent[0] >= 0);
        EXPECT_EQ(q.classShown, c.shown);
        for (int k = 0; k < 6 && q.classed; ++k) EXPECT_DOUBLE_EQ(q.classVolumes[k], c.percent[k] / 100 * c.cut) << k;
        EXPECT_EQ(q.rockInPlace, c.rockShown);
        EXPECT_EQ(q.rockSurplusShown, c.rockSurplusShown);
        EXPECT_DOUBLE_EQ(q.soilSurplus, c.soilLeft);
        EXPECT_DOUBLE_EQ(q.rockSurplus, c.rockLeft);
        EXPECT_NEAR(q.deficit, c.deficit, 1e-12);
    }
}

} // namespace

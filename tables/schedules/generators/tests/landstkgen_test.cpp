// The land-use table's rows: the stake range, the shown copy of the
// caller's rows, page subtotals and the result file named after the road.
#include "gentest.h"

#include "schedules/generators/landstkgen.h"
#include "schedules/generators/landuserows.h"

#include "roadstore/zdmjfile.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace schedulestest {
namespace {

class LandStkGenTest : public GeneratorTest {
protected:
    // A result file of records at those stakes, area 10 × (i + 1) each.
    static void WriteRecords(const wchar_t* name, const std::vector<double>& stakes) {
        HDM::CZdmjStakeArray records;
        for (std::size_t i = 0; i < stakes.size(); ++i) {
            HDM::CZdmjStake record;
            record[HDM::CZdmjStake::kStake] = stakes[i];
            record[HDM::CZdmjStake::kLeftOffset] = 12.5;
            record[HDM::CZdmjStake::kRightOffset] = 11.0;
            record[HDM::CZdmjStake::kArea] = 10.0 * static_cast<double>(i + 1);
            record[HDM::CZdmjStake::kLeftX] = kX + stakes[i];
            record[HDM::CZdmjStake::kLeftY] = kY + 12.5;
            record[HDM::CZdmjStake::kRightX] = kX + stakes[i];
            record[HDM::CZdmjStake::kRightY] = kY - 11.0;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteZdmjData(CString(roadtest::kProject) + L"\\" + name, records, nullptr));
    }
};

TEST_F(LandStkGenTest, TheEndStakeIsKeptAndAStakeJustBeyondDropped) {
    WriteRecords(L"K.zdmj", {100.0, 120.0, 140.0, 140.0001});
    CDrawLandStkTable generator(L"K");
    generator.m_strFilePath = L".\\K.zdmj";
    generator.m_dStartStake = 100.0;
    generator.m_dEndStake = 140.0;
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.GetDataCount(), 3);
    ASSERT_EQ(generator.m_stakeArr.length(), 3);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[2], 140.0);
    EXPECT_EQ(generator.m_arrShown[0].m_text[1], L"12.5");
    EXPECT_EQ(generator.m_arrShown[1].m_text[3], L"20");
}

// The stake column of both land-use tables: every stake with its
// kilometre, in its broken chain's numbering.
TEST_F(LandStkGenTest, EveryStakeIsWrittenWithItsKilometreInItsChainsNumbering) {
    HDM::CZdmjStakeArray records;
    for (double stake : {960.0, 1040.0, 1180.5}) {
        HDM::CZdmjStake record;
        record[HDM::CZdmjStake::kStake] = stake;
        records.Add(record);
    }
    CBrokenChain chains;
    chains.AddOneBC(1000, 1100); // written 1000, then 1100 on
    CStakeDimBaseSet texts;
    texts.GetSet();
    for (const schedules::LandUseRowsRule& rule : {schedules::kScheduleLandUseRule, schedules::kReportLandUseRule}) {
        ZDMJBArray rows;
        schedules::LandUseRows(records, chains, texts, rule, rows);
        EXPECT_EQ(TextColumn(rows, 0), (std::vector<std::wstring>{L"K0+960", L"K1+140", L"K1+280.5"}));
    }
}

TEST_F(LandStkGenTest, TwoRunsOnOneRowListGiveTheSameCoordinates) {
    WriteRecords(L"K.zdmj", {100.0, 120.0});
    CDrawLandStkTable reader(L"K");
    reader.m_strFilePath = L".\\K.zdmj";
    reader.m_dStartStake = 0.0;
    reader.m_dEndStake = 1000.0;
    ASSERT_EQ(reader.GetDataArr(), CDrawTable::Success);

    CDrawLandStkTable given(L"K");
    given.m_nGetDataType = 1;
    given.m_arrZdmjb.Copy(reader.m_arrZdmjb);
    ASSERT_EQ(given.GetDataArr(), CDrawTable::Success);
    const ZDMJBArray first = [&] {
        ZDMJBArray copy;
        copy.Copy(given.m_arrShown);
        return copy;
    }();
    ASSERT_EQ(given.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(given.m_arrShown.GetSize(), first.GetSize());
    for (int i = 0; i < first.GetSize(); ++i)
        for (int k = 4; k <= 7; ++k) EXPECT_EQ(given.m_arrShown[i].m_text[k], first[i].m_text[k]) << i << "," << k;
}

TEST_F(LandStkGenTest, PageSubtotalsAddUpToTheTotal) {
    ZDMJBArray rows;
    for (int i = 0; i < 5; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[3].Format(L"%d", 10 * (i + 1));
        rows.Add(row);
    }
    ZDMJB_STRUCT page1, page2, total, single;
    ASSERT_TRUE(CDrawLandStkTable::GetSumData(rows, 0, 2, 3, page1));
    ASSERT_TRUE(CDrawLandStkTable::GetSumData(rows, 2, 4, 3, page2));
    ASSERT_TRUE(CDrawLandStkTable::GetSumData(rows, 0, 4, 3, total));
    EXPECT_DOUBLE_EQ(std::wcstod(page1.m_text[3], nullptr) + std::wcstod(page2.m_text[3], nullptr),
                     std::wcstod(total.m_text[3], nullptr));
    EXPECT_FALSE(CDrawLandStkTable::GetSumData(rows, 3, 3, 3, single));
}

TEST_F(LandStkGenTest, AStakeCodeThatIsNoFileNameWritesNothing) {
    const struct {
        const wchar_t* code;
        bool written;
    } cases[] = {{L"../x", false}, {L"..", false}, {L"a\tb", false}, {L"R1", true}};
    for (const auto& c : cases) {
        CDrawLandStkTable generator(c.code);
        generator.m_nGetDataType = 1;
        generator.m_bSaveFile = 1;
        generator.m_bShowMsg = false;
        ZDMJB_STRUCT row;
        row.m_text[0] = L"100";
        row.m_text[3] = L"5";
        generator.m_arrZdmjb.Add(row);
        ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
        const bool exists = std::filesystem::exists(
            suitetest::Native(std::wstring(roadtest::kProject) + L"\\" + c.code + L".zdmj"));
        EXPECT_EQ(exists, c.written) << std::filesystem::path(c.code).string();
    }
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\x.zdmj")));
}

} // namespace
} // namespace schedulestest

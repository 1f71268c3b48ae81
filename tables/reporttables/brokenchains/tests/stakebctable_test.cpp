// The total length and broken chain stake table: the cells of the breaks,
// the rows of each sheet by paper size, the frames' stake ranges, the
// unreadable file and the missing template.
#include "reporttest.h"

#include "reporttables/brokenchains/stakebctable.h"


#include "drafting/oxdata.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* kStakeBcChains = L"T:\\Prj\\K1.dl";
const AcGePoint3d kStakeBcBase(500000, 3000000, 0);

struct StakeBcText {
    std::wstring text;
    AcGePoint3d at;
};

class StakeBcTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    static void WriteBreaks(const std::vector<std::pair<double, double>>& breaks) {
        CBrokenChain chain;
        for (const auto& [before, after] : breaks)
            chain.AddOneBC(before, after);
        ASSERT_TRUE(chain.SaveBCFile(kStakeBcChains));
    }
    // The table of the road 0 to `end` with the file's breaks on the paper size.
    static void DrawTable(int paper, double end) {
        CStakeAndBrokenChainTable table;
        table.SetRange(0, end);
        table.SetPaperSize(paper);
        table.SetNames(L"主路", L"K1");
        ASSERT_TRUE(table.ReadBrokenChain(kStakeBcChains));
        table.Draw(kStakeBcBase);
    }
    std::vector<StakeBcText> Texts() {
        std::vector<StakeBcText> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            if (t.layer() == L"PP-PM-TK") seen.push_back({t.textStringConst(), t.alignmentPoint()});
        });
        return seen;
    }
    // The texts of one row: those at the height of the first cell's text.
    static std::vector<std::wstring> Row(const std::vector<StakeBcText>& texts, const std::wstring& key) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const StakeBcText& t) { return t.text == key; });
        std::vector<std::wstring> cells;
        if (found == texts.end()) return cells;
        for (const StakeBcText& t : texts)
            if (std::fabs(t.at.y - found->at.y) < 1e-6 && std::fabs(t.at.x - found->at.x) < 400) cells.push_back(t.text);
        return cells;
    }
    // The frames' references (not the templates), in drawing order.
    std::vector<AcGePoint3d> Frames() {
        std::vector<AcGePoint3d> at;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.position.y == kStakeBcBase.y) at.push_back(r.position);
        return at;
    }
};

TEST_F(StakeBcTableTest, BreakCellsCarryTheJumpsAndTheirRunningTotals) {
    WriteBreaks({{1100, 1120}, {2100, 2090}});
    DrawTable(reporttables::kPaperA3, 3000);
    const std::vector<StakeBcText> texts = Texts();
    // Every stake with its kilometre, between whole kilometres too.
    EXPECT_EQ(Row(texts, L"20"), (std::vector<std::wstring>{L"K1+100", L"K1+120", L"20", L"20", L"0", L"K1+100"}));
    EXPECT_EQ(Row(texts, L"10"), (std::vector<std::wstring>{L"K2+100", L"K2+090", L"10", L"20", L"10", L"K2+080"}));
    EXPECT_EQ(Row(texts, L"起点"), (std::vector<std::wstring>{L"K0+000", L"K0+000", L"起点"}));
    // The end in the chains' numbering: 3000 continuous lies after both breaks.
    EXPECT_EQ(Row(texts, L"终点"), (std::vector<std::wstring>{L"K3+010", L"K3+000", L"终点"}));
    // Cells 41 apart from 182 left of the centre; the rows 8 apart from 76 above it.
    const auto at = [&](const wchar_t* text) {
        for (const StakeBcText& t : texts)
            if (t.text == text) return t.at;
        return AcGePoint3d();
    };
    EXPECT_NEAR(at(L"起点").x - at(L"K0+000").x, 8 * 41, 1e-6);
    EXPECT_NEAR(at(L"起点").y - at(L"终点").y, 3 * 8, 1e-6);
}

TEST_F(StakeBcTableTest, RowsOfEachSheet) {
    const struct {
        const char* label;
        int paper;
        int breaks;
        size_t sheets;
        int endRowOnLastSheet; // from 1
    } rows[] = {
        {"no breaks", reporttables::kPaperA3, 0, 1, 2},
        {"21 breaks fill the first A3 sheet, the end row the second", reporttables::kPaperA3, 21, 2, 1},
        {"22 breaks", reporttables::kPaperA3, 22, 2, 2},
        {"A4 rows as A3", reporttables::kPaperA4, 21, 2, 1},
        {"A2 holds 37", reporttables::kPaperA2, 35, 1, 37},
        {"A2 36 breaks", reporttables::kPaperA2, 36, 2, 1},
    };
    for (const auto& row : rows) {
        ReportTest::TearDown();
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        std::vector<std::pair<double, double>> breaks;
        for (int b = 0; b < row.breaks; ++b)
            breaks.push_back({100.0 + 100 * b, 105.0 + 100 * b});
        CStakeAndBrokenChainTable table;
        table.SetRange(0, 5000);
        table.SetPaperSize(row.paper);
        if (row.breaks > 0) {
            WriteBreaks(breaks);
            ASSERT_TRUE(table.ReadBrokenChain(kStakeBcChains)) << row.label;
        }
        table.Draw(kStakeBcBase);
        const std::vector<AcGePoint3d> frames = Frames();
        ASSERT_EQ(frames.size(), row.sheets) << row.label;
        const std::vector<StakeBcText> texts = Texts();
        const auto end = std::find_if(texts.begin(), texts.end(), [](const StakeBcText& t) { return t.text == L"终点"; });
        ASSERT_NE(end, texts.end()) << row.label;
        EXPECT_GT(end->at.x, frames.back().x) << row.label;
        // The rows on the last sheet: texts of cell 7's column there.
        int onLast = 0;
        for (const StakeBcText& t : texts)
            if (t.at.x > frames.back().x && std::fabs(t.at.x - end->at.x + 41) < 1e-6) ++onLast;
        EXPECT_EQ(onLast, row.endRowOnLastSheet) << row.label;
    }
}

TEST_F(StakeBcTableTest, FramesRecordTheirStakeRanges) {
    std::vector<std::pair<double, double>> breaks;
    for (int b = 0; b < 22; ++b)
        breaks.push_back({100.0 + 100 * b, 105.0 + 100 * b});
    WriteBreaks(breaks);
    DrawTable(reporttables::kPaperA3, 5000);
    const std::vector<AcGePoint3d> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    std::vector<std::pair<double, double>> ranges;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
        if (ref.position().y != kStakeBcBase.y) return;
        OxData data(ref.objectId());
        double first = -1, last = -1;
        if (data.GetxData(L"BORDER_TRANSECT_K1", 1040, first, 0) >= 0 && data.GetxData(L"BORDER_TRANSECT_K1", 1040, last, 1) >= 0)
            ranges.push_back({first, last});
    });
    // Sheet 1: the start and 21 breaks; sheet 2: the last break and the end.
    EXPECT_EQ(ranges, (std::vector<std::pair<double, double>>{{0, 2100}, {2200, 5000}}));
}

TEST_F(StakeBcTableTest, AnUnreadableFileAndAMissingTemplateDrawNothing) {
    suitetest::WriteText(kStakeBcChains, L"");
    CStakeAndBrokenChainTable table;
    Printed();
    EXPECT_FALSE(table.ReadBrokenChain(kStakeBcChains));
    EXPECT_EQ(Printed(), L"\n 读取断链文件:T:\\Prj\\K1.dl失败,请检查");

    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\总里程及断链桩号表\\StakeAndBCTable_a3.dwg"));
    table.SetPaperSize(reporttables::kPaperA4);
    table.Draw(kStakeBcBase);
    EXPECT_NE(Printed().find(L"StakeAndBCTable_a3.dwg 不存在，请重新安装软件。"), std::wstring::npos);
    EXPECT_TRUE(References().empty());
    EXPECT_TRUE(Texts().empty());
}

} // namespace

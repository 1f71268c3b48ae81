// The side slope area table: the units of a range (interpolated ends, kinds
// that never count), the pages of a side (the shared stake, stake 0, the
// office pages), the sheets of both sides and their totals.
#include "reporttest.h"

#include "reporttables/sideslope/ssattable.h"

#include "roadcore/frame/bordercatalog.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Units = CArray<BPUnit, const BPUnit&>;
using Pages = CArray<SSATData, const SSATData&>;

HDM::CEwkDMData SsatElement(int kind, double fill, double cut) {
    HDM::CEwkDMData element;
    element.m_nType = kind;
    element.m_dFillLength = fill;
    element.m_dFillWidth = fill / 2;
    element.m_dCutLength = cut;
    element.m_dCutWidth = cut / 2;
    return element;
}

// A record with a fill slope `fill` on the left and a cut slope `cut` on the right.
HDM::CEwkData SsatRecord(double stake, double fill, double cut) {
    HDM::CEwkData record;
    record.m_dStake = stake;
    record.m_leftDM.Add(SsatElement(5, fill, 0));
    record.m_rightDM.Add(SsatElement(5, 0, cut));
    return record;
}

Units SsatUnits(int count, double first = 0, double step = 20) {
    Units units;
    for (int i = 0; i < count; ++i) {
        BPUnit unit;
        unit.m_dStake = first + step * i;
        unit.m_dFill = 2;
        unit.m_dCut = 1;
        units.Add(unit);
    }
    return units;
}

class SideSlopeTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The table over records every 20 m from 0, `count` of them.
    static void RunTable(int count, int paper, int output = 0) {
        HDM::CEwkDataArray records;
        for (int i = 0; i < count; ++i)
            records.Add(SsatRecord(20.0 * i, 2, 4));
        CSideSlopeAreaTable table;
        table.SetPaperSize(paper);
        table.SetEwkData(records);
        table.SetRange(0, 20.0 * (count - 1));
        table.SetKindAndOutput(0, output);
        table.Run();
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { seen.push_back(t.textStringConst()); });
        return seen;
    }
    std::vector<reporttest::ReferenceSeen> Templates() {
        std::vector<reporttest::ReferenceSeen> seen;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.block.find(L"SideSlopeAreaTable") != std::wstring::npos) seen.push_back(r);
        return seen;
    }
    std::vector<AcGePoint3d> Frames() {
        std::vector<AcGePoint3d> seen;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.block.find(L"SideSlopeAreaTable") == std::wstring::npos) seen.push_back(r.position);
        return seen;
    }
};

TEST_F(SideSlopeTableTest, RangeEndsBetweenRecordsAddInterpolatedStakes) {
    HDM::CEwkDataArray records;
    records.Add(SsatRecord(0, 2, 4));
    records.Add(SsatRecord(20, 4, 8));
    HDM::CEwkData flat = SsatRecord(40, 6, 12);
    flat.m_bValid = false;
    records.Add(flat);
    records.Add(SsatRecord(60, 2, 4));
    const struct {
        const char* label;
        double start, end;
        std::vector<double> stakes, leftFill, rightCut;
    } rows[] = {
        {"ends on records", 0, 60, {0, 20, 40, 60}, {2, 4, 0, 2}, {4, 8, 0, 4}},
        {"ends between records", 5, 50, {5, 20, 40, 50}, {2.5, 4, 0, 1}, {5, 8, 0, 2}},
        {"starts before the first record", -10, 20, {0, 20}, {2, 4}, {4, 8}},
    };
    for (const auto& row : rows) {
        CSideSlopeAreaTable table;
        table.SetEwkData(records);
        table.SetRange(row.start, row.end);
        Units left, right;
        table.GetBPUnitArr(left, right);
        ASSERT_EQ(left.GetSize(), static_cast<INT_PTR>(row.stakes.size())) << row.label;
        ASSERT_EQ(right.GetSize(), left.GetSize()) << row.label;
        for (size_t i = 0; i < row.stakes.size(); ++i) {
            EXPECT_DOUBLE_EQ(left[i].m_dStake, row.stakes[i]) << row.label << " " << i;
            EXPECT_DOUBLE_EQ(right[i].m_dStake, row.stakes[i]) << row.label << " " << i;
            EXPECT_DOUBLE_EQ(left[i].m_dFill, row.leftFill[i]) << row.label << " " << i;
            EXPECT_DOUBLE_EQ(right[i].m_dCut, row.rightCut[i]) << row.label << " " << i;
        }
    }
}

TEST_F(SideSlopeTableTest, ShouldersDitchesAndWallsNeverCount) {
    HDM::CEwkData record = SsatRecord(0, 0, 0);
    record.m_leftDM.RemoveAll();
    for (int kind : {0, 1, 2, 12})
        record.m_leftDM.Add(SsatElement(kind, 3, 3));
    record.m_leftDM.Add(SsatElement(7, 1.5, 0.5));
    HDM::CEwkDataArray records;
    records.Add(record);
    records.Add(record);
    record.m_dStake = 20;
    records[1] = record;
    for (int kind : {0, 1}) {
        CSideSlopeAreaTable table;
        table.SetEwkData(records);
        table.SetRange(0, 20);
        table.SetKindAndOutput(kind, 0);
        Units left, right;
        table.GetBPUnitArr(left, right);
        ASSERT_EQ(left.GetSize(), 2);
        EXPECT_DOUBLE_EQ(left[0].m_dFill, kind == 0 ? 1.5 : 0.75) << kind;
        EXPECT_DOUBLE_EQ(left[0].m_dCut, kind == 0 ? 0.5 : 0.25) << kind;
    }
}

TEST_F(SideSlopeTableTest, PagesShareTheirBoundaryStake) {
    Pages pages;
    ASSERT_TRUE(CSideSlopeAreaTable::BuildPages(SsatUnits(23), 22, pages));
    ASSERT_EQ(pages.GetSize(), 2);
    EXPECT_EQ(CSideSlopeAreaTable::UsedRows(pages[0]), 22);
    EXPECT_EQ(pages[0].m_stakes[21], 420);
    EXPECT_EQ(CSideSlopeAreaTable::UsedRows(pages[1]), 2);
    EXPECT_EQ(pages[1].m_stakes[0], 420);
    EXPECT_EQ(pages[1].m_stakes[1], 440);
    // 21 intervals of 20 m at average 2 and 1, then one.
    EXPECT_DOUBLE_EQ(pages[0].m_fillAreas[21], 21 * 40.0);
    EXPECT_DOUBLE_EQ(pages[0].m_cutAreas[21], 21 * 20.0);
    EXPECT_DOUBLE_EQ(pages[1].m_fillAreas[21], 40.0);
    Pages none;
    EXPECT_FALSE(CSideSlopeAreaTable::BuildPages(Units(), 22, none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(SideSlopeTableTest, StakeZeroIsTheLastRowOfAPage) {
    // −420 to 100 every 20 m: 27 stakes, 0 the 22nd.
    Pages pages;
    ASSERT_TRUE(CSideSlopeAreaTable::BuildPages(SsatUnits(27, -420), 22, pages));
    ASSERT_EQ(pages.GetSize(), 2);
    EXPECT_EQ(CSideSlopeAreaTable::UsedRows(pages[0]), 22);
    EXPECT_EQ(pages[0].m_stakes[21], 0);
    EXPECT_EQ(CSideSlopeAreaTable::UsedRows(pages[1]), 6);
    EXPECT_EQ(pages[1].m_stakes[0], 0);
    EXPECT_EQ(pages[1].m_stakes[5], 100);
}

TEST_F(SideSlopeTableTest, OfficePagesHoldTwentyTwoStakesOnEveryPaper) {
    RunTable(70, reporttables::kPaperA0, 1);
    ASSERT_EQ(reporttables::g_ssatRows.GetSize(), 4); // 22, 22, 22 and 4 stakes
    int stakes = 0;
    for (INT_PTR i = 0; i < reporttables::g_ssatRows.GetSize(); ++i) {
        EXPECT_EQ(reporttables::g_ssatRows[i].m_nRows, 22);
        stakes += CSideSlopeAreaTable::UsedRows(reporttables::g_ssatRows[i]) - (i > 0 ? 1 : 0);
    }
    EXPECT_EQ(stakes, 70);
    EXPECT_TRUE(Frames().empty()); // the office output draws nothing
}

TEST_F(SideSlopeTableTest, SheetsOfBothSides) {
    const struct {
        const char* label;
        int records;
        int paper;
        size_t sheets;            // both sides
        size_t closingTemplates;  // both sides
    } rows[] = {
        {"two pages a side: one sheet each", 23, reporttables::kPaperA3, 2, 2},
        {"three pages a side: two sheets each", 44, reporttables::kPaperA3, 4, 2},
        {"A4: one page a sheet", 23, reporttables::kPaperA4, 4, 2},
    };
    for (const auto& row : rows) {
        ReportTest::TearDown();
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        Script(L"500000,3000000\n");
        RunTable(row.records, row.paper);
        const std::vector<AcGePoint3d> frames = Frames();
        ASSERT_EQ(frames.size(), row.sheets) << row.label;
        size_t closing = 0;
        for (const reporttest::ReferenceSeen& r : Templates())
            if (r.block.find(L"SideSlopeAreaTable2") != std::wstring::npos) ++closing;
        EXPECT_EQ(closing, row.closingTemplates) << row.label;
        // The left side's sheets on the picked row, the right side's one row gap below.
        size_t below = 0;
        double leftmostBelow = 1e30;
        for (const AcGePoint3d& at : frames) {
            if (at.y == 3000000) continue;
            ++below;
            EXPECT_LT(at.y, 3000000) << row.label;
            leftmostBelow = std::min(leftmostBelow, at.x);
        }
        EXPECT_EQ(below, row.sheets / 2) << row.label;
        EXPECT_EQ(leftmostBelow, 500000) << row.label;
        // Numbered 1 to N through both sides, the left side's sheets first.
        std::vector<std::pair<int, double>> numbered;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            const int page = DL::GetBorderIndex(ref.objectId());
            if (page > 0) numbered.push_back({page, ref.position().y});
        });
        std::sort(numbered.begin(), numbered.end());
        ASSERT_EQ(numbered.size(), row.sheets) << row.label;
        for (size_t k = 0; k < numbered.size(); ++k) {
            EXPECT_EQ(numbered[k].first, static_cast<int>(k + 1)) << row.label;
            EXPECT_EQ(numbered[k].second == 3000000, k < row.sheets / 2) << row.label << " sheet " << k + 1;
        }
    }
}

// A row is read alone: every stake of both sides' sheets has its
// kilometre, in the broken chain's numbering (1000 continuing at 1100).
TEST_F(SideSlopeTableTest, StakesKeepTheirKilometreInTheChainsNumbering) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\K1.dl"));
    HDM::CEwkDataArray records;
    for (double stake : {960.0, 980.0, 1020.0, 1040.5})
        records.Add(SsatRecord(stake, 2, 4));
    CSideSlopeAreaTable table;
    table.SetPaperSize(reporttables::kPaperA3);
    table.SetEwkData(records);
    table.SetRange(960, 1040.5);
    table.SetKindAndOutput(0, 0);
    ASSERT_TRUE(table.ReadBrokenChain(L"T:\\Prj\\K1.dl"));
    Script(L"500000,3000000\n");
    table.Run();
    const std::vector<std::wstring> texts = Texts();
    for (const wchar_t* stake : {L"K0+960", L"K0+980", L"K1+120", L"K1+140.500"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::wstring(stake)), 2) << platform::WideToUtf8(stake);
}

TEST_F(SideSlopeTableTest, GrandTotalsAndASecondRun) {
    Script(L"500000,3000000\n");
    RunTable(23, reporttables::kPaperA3);
    // Left: fill 2 over 22 intervals of 20 m, 880; right: cut 4, 1760.
    const std::vector<std::wstring> texts = Texts();
    const auto count = [&](const wchar_t* text) { return std::count(texts.begin(), texts.end(), std::wstring(text)); };
    EXPECT_EQ(count(L"880"), 1);
    EXPECT_EQ(count(L"1760"), 1);
    EXPECT_EQ(count(L"左侧边坡工程量统计表"), 1);
    EXPECT_EQ(count(L"右侧边坡工程量统计表"), 1);

    Script(L"600000,3000000\n");
    RunTable(3, reporttables::kPaperA3);
    EXPECT_EQ(reporttables::g_ssatRows.GetSize(), 1);
    EXPECT_EQ(reporttables::g_ssatRightRows.GetSize(), 1);
    EXPECT_EQ(Frames().size(), 4u); // two sheets a run
}

TEST_F(SideSlopeTableTest, AMissingTemplateDrawsNothing) {
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\边坡面积表\\SideSlopeAreaTable2_a3.dwg"));
    Script(L"500000,3000000\n");
    Printed();
    RunTable(5, reporttables::kPaperA4);
    EXPECT_NE(Printed().find(L"SideSlopeAreaTable2_a3.dwg 不存在，请重新安装软件。"), std::wstring::npos);
    EXPECT_TRUE(Frames().empty());
}

} // namespace

// The horizontal curve table of the fixture road, built through both table
// modules' entry points: the schedule's generator and the report table's
// job give the same rows, cell by cell, and a cell of several values is
// joined for the page that shows it.
#include "tableroad.h"

#include "reporttables/curvetable/pqxbtable.h"
#include "reporttables/designtables/stakecoordtable.h"
#include "reporttables/records/tablerows.h"
#include "reporttables/subgradedesign/ljsjbtable.h"
#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/hcurverows.h"
#include "schedules/generators/stakelistmenu.h"
#include "schedules/generators/stkcoordgen.h"
#include "schedules/generators/subgradegen.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakelistwnd.h"

#include "commonkit/strtools.h"

#include <gtest/gtest.h>

#include <memory>

namespace tablestest {
namespace {

class CurveStakeTablesTest : public TableRoadTest {
protected:
    // The schedule's rows of the road's intersection-point file.
    PQXArray& ScheduleRows() {
        m_schedule.m_strFilePath = WriteIpFile();
        m_schedule.m_dStartStake = kRoadStart;
        m_schedule.m_dEndStake = kRoadEnd;
        EXPECT_EQ(m_schedule.GetDataArr(), CDrawTable::Success);
        return m_schedule.m_rows;
    }
    // The report table's rows of the same file.
    PQXArray& ReportRows() {
        WriteIpFile();
        m_report = std::make_unique<CPqxbTable>(); // the drawing's settings as they are now
        m_report->m_strFilePath = L"T:\\Prj\\K1.tjd";
        m_report->m_dMinStake = kRoadStart;
        m_report->m_dMaxStake = kRoadEnd;
        HhQx::CurveArray curves;
        EXPECT_TRUE(m_report->GetCurveData(curves));
        EXPECT_TRUE(m_report->BuildRows(curves));
        return m_report->m_rows;
    }

    CDrawHCurveTable m_schedule{kRoadCode};
    std::unique_ptr<CPqxbTable> m_report;
};

TEST_F(CurveStakeTablesTest, BothModulesGiveTheCurveTablesRowsAlike) {
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(0));
    const PQXArray& schedule = ScheduleRows();
    ExpectSameCells(schedule, ReportRows());
    ASSERT_EQ(schedule.GetSize(), 3);
    // The curve's row: R 300 turning left by 60°, T 173.205, L 314.159.
    EXPECT_EQ(schedule[1].m_text[0], L"JD1");
    EXPECT_EQ(schedule[1].m_text[1], L"K0+400");
    EXPECT_EQ(schedule[1].m_text[2], L"3000000.000");
    EXPECT_EQ(schedule[1].m_text[3], L"500400.000");
    EXPECT_EQ(schedule[1].m_text[4], L"60°");
    EXPECT_EQ(schedule[1].m_text[6], L"300.000");
    EXPECT_EQ(schedule[1].m_text[9], L"173.205");
    EXPECT_EQ(schedule[1].m_text[10], L"314.159");
    EXPECT_EQ(schedule[2].m_text[1], L"K0+967.749");
    EXPECT_EQ(schedule[2].m_text[2], L"3000519.615");
}

// A compound curve's cells of two and three values: on lines for the
// schedule's page, joined with ":" for the report sheet, which lays them out.
TEST_F(CurveStakeTablesTest, ACellOfSeveralValuesIsJoinedForItsPage) {
    // The fixture's curve with its one arc split in two of radii 300 and 400.
    const auto compound = [] {
        HhQx::CurveArray records = IpUnits({kRoadStartRow, kRoadCurveRow, kRoadEndRow});
        HhQx::CQxData& curve = records[1];
        HhQx::CQxdy second = curve.m_qxdyArr[0];
        curve.m_qxdyArr[0].L /= 2;
        second.L /= 2;
        second.R1 = second.R2 = 400;
        curve.m_qxdyArr.Add(second);
        return records;
    };
    struct Page {
        bool reportSheets;
        const wchar_t* radius;
    } const pages[] = {{false, L"300.000\n400.000"}, {true, L"300.000:400.000"}};
    for (const Page& page : pages) {
        schedules::gen::HCurveRowRules rules;
        rules.rangeEnd = kRoadEnd + 100;
        rules.reportSheets = page.reportSheets;
        HhQx::CurveArray records = compound();
        ASSERT_EQ(records[1].m_qxdyArr.GetSize(), 2);
        PQXArray rows;
        AcGeDoubleArray stakes;
        ASSERT_TRUE(schedules::gen::BuildHCurveRows(records, rules, rows, stakes));
        ASSERT_EQ(rows.GetSize(), 3) << page.reportSheets;
        EXPECT_EQ(rows[1].m_text[6], page.radius);
        EXPECT_EQ(stakes.length(), 3);
    }
}

// The stake coordinates of the road's own stakes (its interval stakes and
// the curve's main points), on the centre line and beside it: the
// schedule's rows and the report table's file lines hold the same cells.
TEST_F(CurveStakeTablesTest, BothModulesGiveTheStakeCoordinatesAlike) {
    DrawRoad();
    ASSERT_TRUE(DL::SetDimPrec(3));
    ASSERT_TRUE(DL::SetAngForm(1));
    ASSERT_TRUE(DL::SetAngPrec(4));
    for (const double offset : {0.0, -2.5}) {
        SCOPED_TRACE(offset);
        CDrawStkCoordTable schedule(kRoadCode);
        schedule.m_nGetDataType = 2;
        schedule.m_dOffset = offset;
        ASSERT_EQ(schedule.GetDataArr(), CDrawTable::Success);
        CZzzbbTable report;
        ASSERT_TRUE(report.m_roadStake.Set(kRoadCode, false));
        report.m_dOffset = offset;
        for (int i = 0; i < schedule.m_stakeArr.length(); ++i)
            report.m_stakes.Add(schedule.m_stakeArr[i]);
        ASSERT_TRUE(report.WriteTempFile());
        ZZZBBArray lines;
        for (INT_PTR i = 0; i < report.m_rows.GetSize(); ++i) {
            CStringArray fields;
            KV::SeparateString(report.m_rows[i], L' ', fields, false);
            ASSERT_EQ(fields.GetSize(), 4) << report.m_rows[i].GetString();
            ZZZBB_STRUCT row;
            for (int k = 0; k < 4; ++k) row.m_text[k] = fields[k];
            lines.Add(row);
        }
        ExpectSameCells(schedule.m_rows, lines);
        // The interval stakes from K0+000 with the curve's three main points.
        ASSERT_GE(schedule.m_rows.GetSize(), 5);
        EXPECT_EQ(schedule.m_rows[0].m_text[0], L"K0+000");
        EXPECT_EQ(schedule.m_rows[0].m_text[1], offset == 0.0 ? L"3000000" : L"3000002.5");
        EXPECT_EQ(schedule.m_rows[0].m_text[2], L"500000");
    }
}

// Both stake coordinate dialogs fill their stake list with the curve's main
// points: its start, middle and end (T 173.205 before the point at 400,
// L 314.159).
TEST_F(CurveStakeTablesTest, TheStakeListTakesTheCurvesMainPoints) {
    DrawRoad();
    CRoadStake road;
    ASSERT_TRUE(road.Set(kRoadCode, false));
    CStakeListWnd list;
    schedules::AddCurveStakes(list, road);
    ASSERT_EQ(list.Count(), 3);
    const double start = 400 - 173.20508, length = 314.15927;
    const double expected[] = {start, start + length / 2, start + length};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(list.GetAt(i), expected[i], DL::GetDoublePrec(-1)) << i;
}

// The subgrade design rows of the fixture's profile, sections and slope
// results: at a slope result (400), between two of different units (450:
// the nearer one's), on the crest (500) and at the second result (600).
TEST_F(CurveStakeTablesTest, BothModulesGiveTheSubgradeDesignRowsAlike) {
    WriteSectionFiles();
    ASSERT_TRUE(DL::SetDimPrec(3));
    const double stakes[] = {400, 450, 500, 600};
    CDrawSubgradeTable schedule(kRoadCode);
    schedule.m_strDesignFile = L".\\K1.bgs";
    schedule.m_strGroundFile = L".\\K1.bgz";
    schedule.m_strSectionFile = L".\\K1.hdm";
    schedule.m_strSlopeFile = L".\\K1.hdr";
    schedule.m_bCheckFileGet = false;
    schedule.m_dTick = 0.46;
    schedule.SetStakeRange(kRoadStart, 1000);
    CArray<double, double> list;
    for (const double stake : stakes) list.Add(stake);
    schedule.SetStakeList(list);
    ASSERT_EQ(schedule.GetDataArr(), CDrawTable::Success);

    CLjsjbTable report;
    report.m_strStakeCode = kRoadCode;
    report.m_strDesignFile = L"T:\\Prj\\K1.bgs";
    report.m_strGroundFile = L"T:\\Prj\\K1.bgz";
    report.m_strSectionFile = L"T:\\Prj\\K1.hdm";
    report.m_strSlopeFile = L"T:\\Prj\\K1.hdr";
    report.m_dThickness = 0.46;
    report.m_dFirstStake = kRoadStart;
    report.m_dLastStake = 1000;
    report.m_dialogStakes.Copy(list);
    report.m_brokenChain.SetStakeCode(kRoadCode);
    ASSERT_TRUE(report.LoadData());
    ASSERT_TRUE(report.ComputeRows());
    ExpectSameCells(schedule.m_arrRow, reporttables::SubgradeDesignTableRows());
    // On the crest: grade 101, a correction of 1, design 100, fill 1 over
    // the ground at 99 (0.54 at the subgrade's top); at 400 a slope of 1.5
    // on a lane of 3.
    ASSERT_EQ(schedule.m_arrRow.GetSize(), 4);
    EXPECT_EQ(schedule.m_arrRow[2].m_text[2], L"101");
    EXPECT_EQ(schedule.m_arrRow[2].m_text[4], L"1");
    EXPECT_EQ(schedule.m_arrRow[2].m_text[6], L"1");
    EXPECT_EQ(schedule.m_arrRow[2].m_text[13], L"0.54");
    EXPECT_EQ(schedule.m_arrRow[0].m_text[15], L"1.5");
    EXPECT_EQ(schedule.m_arrRow[0].m_text[8], L"3");
}

} // namespace
} // namespace tablestest

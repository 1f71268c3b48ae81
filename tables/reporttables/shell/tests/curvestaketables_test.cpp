// The horizontal curve table of the fixture road, built through both table
// modules' entry points: the schedule's generator and the report table's
// job give the same rows, cell by cell, and a cell of several values is
// joined for the page that shows it.
#include "tableroad.h"

#include "reporttables/curvetable/pqxbtable.h"
#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/hcurverows.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"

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
    EXPECT_EQ(schedule[1].m_text[1], L"+400");
    EXPECT_EQ(schedule[1].m_text[2], L"3000000.000");
    EXPECT_EQ(schedule[1].m_text[3], L"500400.000");
    EXPECT_EQ(schedule[1].m_text[4], L"60°");
    EXPECT_EQ(schedule[1].m_text[6], L"300.000");
    EXPECT_EQ(schedule[1].m_text[9], L"173.205");
    EXPECT_EQ(schedule[1].m_text[10], L"314.159");
    EXPECT_EQ(schedule[2].m_text[1], L"+967.749");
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

} // namespace
} // namespace tablestest

// The slope area statistics table: its pages and section total, the cells
// left empty, and hdm_drawbpstatistics in the host with its dialog: the
// road's earthwork file, the kind of area kept, a side left out with Enter
// and the checks that keep the dialog open.
#include "slopetablestest.h"

#include "sectionwork/slopetables/bpstatisticsdlg.h"

#include "testkit/dialogsteps.h"

namespace {

namespace step = suitetest::step;
using BpsDlg = CDrawBPStatisticsDlg;
using slopetablestest::kSlopeTablesH;
using slopetablestest::kSlopeTablesX0;
using slopetablestest::kSlopeTablesY0;

class BpStatisticsTest : public slopetablestest::SlopeTablesTest<BpsDlg> {
protected:
    // Rows every 20 m from stake `first` with the fill length of the row's index.
    static sectionwork::BPTableDataArray Rows(int count, double first = 100.0) {
        sectionwork::BPUnitArray units;
        for (int i = 0; i < count; ++i)
            units.Add(sectionwork::BPUnit{first + 20 * i, 1.0 + i, 0});
        sectionwork::BPTableDataArray rows;
        sectionwork::BuildSideTableData(units, rows);
        return rows;
    }
};

TEST_F(BpStatisticsTest, TwentyTwoRowsMakeOnePageWithTheTotalRightUnderIt) {
    sectionwork::DrawSlopeAreaTable(Rows(22), true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0), 22, kSlopeTablesH, 3);
    EXPECT_EQ(Count(L"左侧边坡工程量统计表 ( 1 )"), 1);
    EXPECT_EQ(Count(L"左侧边坡工程量统计表 ( 2 )"), 0);
    EXPECT_EQ(TextAt(0.5, 25.5), L"本段合计");
    EXPECT_EQ(TextAt(2.5, 23.5), L"22") << "the last row on the page";
    EXPECT_EQ(TextAt(0.5, 2.5), L"K0+100");
}

// A row is read alone: past the first kilometre its stake keeps it.
TEST_F(BpStatisticsTest, StakesPastAKilometreKeepIt) {
    sectionwork::DrawSlopeAreaTable(Rows(3, 990), true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0), 22, kSlopeTablesH, 3);
    EXPECT_EQ(TextAt(0.5, 2.5), L"K0+990");
    EXPECT_EQ(TextAt(0.5, 3.5), L"K1+010");
    EXPECT_EQ(TextAt(0.5, 4.5), L"K1+030");
}

TEST_F(BpStatisticsTest, PagesRepeatTheLastStakeOfThePageBeforeAndTheTotalFollowsTheLastPage) {
    sectionwork::DrawSlopeAreaTable(Rows(23), true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0), 22, kSlopeTablesH, 3);
    EXPECT_EQ(Count(L"左侧边坡工程量统计表 ( 2 )"), 1);
    EXPECT_EQ(TextAt(10 + 4, -2), L"左侧边坡工程量统计表 ( 2 )") << "70h to the right";
    // The second page shows rows 21 and 22: their fill lengths 22 and 23.
    EXPECT_EQ(TextAt(10 + 2.5, 2.5), L"22");
    EXPECT_EQ(TextAt(10 + 2.5, 3.5), L"23");
    EXPECT_EQ(TextAt(10 + 2.5, 4.5), L"");
    EXPECT_EQ(TextAt(0.5, 23.5), L"K0+520");
    EXPECT_EQ(TextAt(10 + 0.5, 2.5), L"K0+520");
    EXPECT_EQ(TextAt(10 + 0.5, 25.5), L"本段合计");
    EXPECT_EQ(TextAt(0.5, 25.5), L"");
    // Each interval on one page: 21 of 20 m on the first, one on the second;
    // the subtotals add up to the total.
    EXPECT_EQ(TextAt(1.5, 3 + 20), L"20");
    EXPECT_EQ(TextAt(10 + 1.5, 3), L"20");
    EXPECT_EQ(TextAt(10 + 1.5, 4), L"");
    EXPECT_EQ(TextAt(6.5, 24.5), L"4830"); // 20 × (1.5 + ... + 21.5)
    EXPECT_EQ(TextAt(10 + 6.5, 24.5), L"450");  // 20 × 22.5
    EXPECT_EQ(TextAt(10 + 6.5, 25.5), L"5280"); // the section total
}

TEST_F(BpStatisticsTest, AZeroLengthLeavesItsCellEmptyWhileTheDistanceIsWritten) {
    sectionwork::BPUnitArray units;
    units.Add(sectionwork::BPUnit{100, 0, 2});
    units.Add(sectionwork::BPUnit{120, 0, 4});
    sectionwork::BPTableDataArray rows;
    sectionwork::BuildSideTableData(units, rows);
    sectionwork::DrawSlopeAreaTable(rows, false, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0), 22, kSlopeTablesH, 2);
    EXPECT_EQ(TextAt(4, -2), L"右侧边坡工程量统计表 ( 1 )");
    EXPECT_EQ(TextAt(2.5, 2.5), L"");
    EXPECT_EQ(TextAt(3.5, 2.5), L"2");
    EXPECT_EQ(TextAt(1.5, 3), L"20");
    EXPECT_EQ(TextAt(4.5, 3), L"");
    EXPECT_EQ(TextAt(5.5, 3), L"3");
    EXPECT_EQ(TextAt(6.5, 3), L"");
    EXPECT_EQ(TextAt(7.5, 3), L"60");
    EXPECT_EQ(TextAt(6.5, 24.5), L"0") << "the subtotals are always written";
    EXPECT_EQ(TextAt(6.5, 25.5), L"") << "a zero section total is not";
}

TEST_F(BpStatisticsTest, TheFunctionDrawsTheRoadsProjectedAreasAndEnterLeavesTheRightSideOut) {
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}, {140, 4, 2}});
    LoadModule();
    m_driver.onOpen = [](BpsDlg& open) {
        EXPECT_EQ(open.m_strFile, slopetablestest::kSlopeTablesEwk);
        EXPECT_EQ(open.m_strStart, L"100.000");
        EXPECT_EQ(open.m_strEnd, L"140.000");
        CString label;
        open.GetDlgItemText(BpsDlg::IDC_BPS_RANGE, label);
        EXPECT_EQ(label, L"桩号范围： 100.000 ~ 140.000");
        EXPECT_EQ(open.m_nType, 0);
        Apply(open, step::Click(BpsDlg::IDC_BPS_PROJECTED_AREA));
        Apply(open, step::Set(BpsDlg::IDC_BPS_START, L"110"));
        Apply(open, step::Click(IDOK));
    };
    Script(L"500000,3000000\n\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawbpstatistics)", nullptr));
    EXPECT_EQ(Count(L"左侧边坡工程量统计表 ( 1 )"), 1);
    EXPECT_EQ(Count(L"右侧边坡工程量统计表 ( 1 )"), 0);
    // Projected lengths in every column: 5 at the interpolated start, 6 at
    // 120, 2 at 140.
    EXPECT_EQ(TextAt(2.5, 2.5), L"5");
    EXPECT_EQ(TextAt(2.5, 3.5), L"6");
    EXPECT_EQ(TextAt(3.5, 4.5), L"1");
    EXPECT_EQ(TextAt(4.5, 3), L"5.5");
    EXPECT_EQ(TextAt(6.5, 3), L"55");

    // The kind of area is kept for the next opening.
    m_driver.onOpen = [](BpsDlg& open) {
        EXPECT_EQ(open.m_nType, 1);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawbpstatistics)", nullptr));
}

TEST_F(BpStatisticsTest, ChecksThatKeepTheDialogOpen) {
    m_checkMessageBoxes = false;
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    const struct {
        const char* name;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* message;
    } rows[] = {
        {"start after end", L"118", L"110", L"起始桩号必须小于结束桩号!"},
        {"a range touching the file's", L"120", L"120.0004", L"输入的桩号范围与可操作的桩号范围没有交集!"},
    };
    for (const auto& row : rows) {
        BpsDlg dialog;
        m_driver.onOpen = [&](BpsDlg& open) {
            Apply(open, step::Set(BpsDlg::IDC_BPS_START, row.start));
            Apply(open, step::Set(BpsDlg::IDC_BPS_END, row.end));
            ClickAnswered(open, IDOK);
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << row.name;
        EXPECT_EQ(Shown(row.message), 1) << row.name;
    }
    // A file older than the slope components, and no file at all.
    BpsDlg old;
    m_driver.onOpen = [](BpsDlg& open) {
        open.m_records[0].m_nVersion = 200;
        ClickAnswered(open, IDOK);
        open.m_records.RemoveAll();
        ClickAnswered(open, IDOK);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(old.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"老版本的土方结果文件，不能出边坡面积表!"), 1);
    EXPECT_EQ(Shown(L"没有土方结果文件,不能出边坡面积表!"), 1);
}

} // namespace

// The spreadsheet layouts of the curve, subgrade design, stake coordinate,
// land-use, subgrade earth and rock and side slope tables, read back from the
// saved workbooks (by openpyxl too).
#include "earthrockfile.h"
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablefiles.h"

#include "roadcore/frame/drawsettings.h"

#include "base/codepage.h"
#include "office/excel.h"
#include "testing/oracle.h"
#include "testkit/officeprint.h"
#include "testkit/workbooks.h"

#include <memory>
#include <vector>
#include <string>

namespace {

class ExcelLayoutTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        ASSERT_TRUE(SUCCEEDED(m_app.CreateInstance(L"Excel.Application")));
    }
    void TearDown() override {
        if (m_book) m_book->Close(VARIANT_FALSE);
        m_book = nullptr;
        m_sheet = nullptr;
        m_app->Quit();
        m_app = nullptr;
        ReportTest::TearDown();
    }
    // Exports the table and opens what was saved.
    void Export(int table, const CString& dataPath = L"") {
        ASSERT_TRUE(reporttables::RunOfficeExport(dataPath, table, false));
        if (m_book) m_book->Close(VARIANT_FALSE);
        m_book = m_app->Workbooks->Open(_bstr_t(LastPath(table).GetString()));
        m_sheet = m_book->Worksheets->Item(1L);
        ExpectReadersAgree(LastPath(table).GetString());
    }
    // The path the last export of the table saved (the free name before the next).
    static CString LastPath(int table) {
        CString path = L"T:\\Prj\\" + CString(reporttables::ExportTableName(table)) + L".xlsx";
        CString next;
        for (int k = 2;; ++k) {
            next.Format(L"T:\\Prj\\%s(%d).xlsx", reporttables::ExportTableName(table), k);
            if (!suitetest::NativeExists(next.GetString())) return path;
            path = next;
        }
    }
    std::wstring Text(long row, long col) {
        const _variant_t value = m_sheet->Cells->Item(row, col)->Value;
        if (value.vt == VT_EMPTY) return L"";
        return std::wstring(_bstr_t(value));
    }
    // The cell as the sheet shows it (a number with its shown decimals).
    std::wstring Shown(long row, long col) {
        return std::wstring(_bstr_t(_variant_t(m_sheet->Cells->Item(row, col)->Text)));
    }
    // The number of cells merged with the cell (1 when it stands alone).
    long MergedCells(long row, long col) { return m_sheet->Cells->Item(row, col)->GetMergeArea()->Count; }

    // What our layer reads back from a saved workbook, openpyxl reads too
    // (a failure without it when the readers are required).
    void ExpectReadersAgree(const std::wstring& path) {
        static const std::string python = platform::test::PythonWithModule("openpyxl");
        if (!python.empty())
            suitetest::ExpectXlsxReadersAgree(python, path);
        else if (platform::test::OraclesRequired())
            ADD_FAILURE() << "python3-openpyxl is not installed, and SUITE_REQUIRE_ORACLES is set";
    }

    Excel::_ApplicationPtr m_app;
    Excel::_WorkbookPtr m_book;
    Excel::_WorksheetPtr m_sheet;
};

TEST_F(ExcelLayoutTest, CurveTablePagesOfTenRowsWithSplitCellsAndTheirFooter) {
    auto& rows = reporttables::CurveTableRows();
    rows.RemoveAll();
    for (int i = 0; i < 11; ++i) {
        PQX_STRUCT row;
        row.m_text[0].Format(L"JD%d", i + 1);
        row.m_text[1] = L"nil";
        row.m_text[2] = L"   ";
        row.m_text[3] = L"a b";
        rows.Add(row);
    }
    Export(reporttables::kExportCurves);
    EXPECT_EQ(Text(1, 1), L"平  曲  线  表");
    EXPECT_EQ(Text(13, 1), L"JD1");
    EXPECT_EQ(Text(13, 2), L"");
    EXPECT_EQ(Text(13, 3), L"");
    EXPECT_EQ(Text(13, 4), L"a\nb");
    EXPECT_EQ(Text(43, 1), L"Tarvel科技设计院"); // under the tenth band
    EXPECT_EQ(Text(46, 1), L"平  曲  线  表");
    EXPECT_EQ(Text(58, 1), L"JD11");
    EXPECT_EQ(Text(61, 1), L"Tarvel科技设计院"); // the short page's footer moves up
}

TEST_F(ExcelLayoutTest, SubgradeDesignColumnsAndThePagesRemarks) {
    auto& rows = reporttables::SubgradeDesignTableRows();
    rows.RemoveAll();
    reporttables::SubgradeDesignStrips().clear();
    for (const wchar_t* remark : {L"a", L"", L"b"}) {
        LJSJB_STRUCT row;
        for (int t = 0; t < 29; ++t)
            row.m_text[t].Format(L"t%d", t);
        row.m_text[29] = remark;
        rows.Add(row);
    }
    Export(reporttables::kExportSubgradeDesign);
    for (long col = 2; col <= 6; ++col)
        EXPECT_EQ(Text(8, col), L"") << col;
    EXPECT_EQ(Text(8, 1), L"t0");
    EXPECT_EQ(Text(8, 7), L"t1");
    EXPECT_EQ(Text(8, 34), L"t28");
    EXPECT_EQ(Text(8, 35), L"\na\nb");
    EXPECT_EQ(Text(7, 35), L"35");
}

TEST_F(ExcelLayoutTest, StakeCoordinatesFillGroupsOf43) {
    reporttables::CTableTempFile file(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(file.Ok());
    CStringArray lines;
    for (int i = 0; i < 44; ++i) {
        CString line;
        line.Format(L"K0+%03d 3000000.000 500000.000 45.000", i * 10);
        lines.Add(line);
    }
    ASSERT_TRUE(file.WriteLines(lines));
    Export(reporttables::kExportStakeCoordinates, file.Path());
    EXPECT_EQ(Text(5, 1), L"K0+000");
    EXPECT_EQ(Text(47, 1), L"K0+420");
    EXPECT_EQ(Text(3, 5), L"桩号"); // the second group's header copied
    EXPECT_EQ(Text(5, 5), L"K0+430");
    EXPECT_EQ(Text(6, 5), L"");
    EXPECT_EQ(Text(3, 9), L""); // the third and fourth groups untouched
    EXPECT_EQ(Text(3, 13), L"");
}

TEST_F(ExcelLayoutTest, ABadStakeCoordinateFileIsReportedOnceAndSavesNothing) {
    reporttables::CTableTempFile file(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(file.Ok());
    CStringArray lines;
    lines.Add(L"K0+000 3000000.000 500000.000 45.000");
    lines.Add(L"K0+010 3000000.000");
    ASSERT_TRUE(file.WriteLines(lines));
    CommandLine();
    EXPECT_FALSE(reporttables::RunOfficeExport(file.Path(), reporttables::kExportStakeCoordinates, false));
    EXPECT_EQ(CommandLine(), L"\n临时文件格式有误!"); // no box on the worker
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\逐桩坐标表.xlsx"));
}

TEST_F(ExcelLayoutTest, LandUseAreasStraddleTheBandsButNotAGroupsFirst) {
    auto& rows = reporttables::LandUseTableRows();
    rows.RemoveAll();
    for (int i = 0; i < 27; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[1] = L"5";
        row.m_text[2] = L"6";
        row.m_text[3].Format(L"A%d", i);
        rows.Add(row);
    }
    Export(reporttables::kExportLandUse);
    EXPECT_EQ(Text(5, 1), L"K0+000");
    EXPECT_EQ(Text(5, 4), L"");   // the first entry: no area
    EXPECT_EQ(Text(6, 4), L"A1"); // between the first and second bands
    EXPECT_EQ(Text(53, 4), L"A24"); // a group's last in its own band
    EXPECT_EQ(Text(5, 5), L"K0+500");
    EXPECT_EQ(Text(5, 8), L"");   // the second group's first entry
    EXPECT_EQ(Text(7, 8), L"A26"); // the page's last in its own band
}

TEST_F(ExcelLayoutTest, TwoExportsGiveTheSameSheets) {
    auto& rows = reporttables::CurveTableRows();
    rows.RemoveAll();
    PQX_STRUCT row;
    row.m_text[0] = L"JD1";
    rows.Add(row);
    Export(reporttables::kExportCurves);
    const std::wstring first = Text(13, 1);
    Export(reporttables::kExportCurves);
    EXPECT_EQ(Text(1, 1), L"平  曲  线  表");
    EXPECT_EQ(Text(13, 1), first);
}

TEST_F(ExcelLayoutTest, EarthRockPagesEndAtTheirMarkAndShowTwoSubtotalRowsEach) {
    reporttest::EarthRockFile file;
    file.Row(L"K0+960");
    file.Row(L"K0+980", kLjtsfjsbRowFields); // with its long haul and total haul
    file.Closing(L"K1+000", true); // a whole kilometre ends the page
    file.Subtotal(L"本页小计", 1);
    file.Subtotal(L"本公里小计", 2);
    file.Allocation(L"远运利用A|B");
    file.Row(L"K1+000");
    file.Closing(L"K1+020", false);
    file.Subtotal(L"本页小计", 3);
    file.Subtotal(L"本公里小计", 4);
    file.Subtotal(L"本页小计", 5); // an odd one has no page
    file.Allocation(L"");
    Export(reporttables::kExportEarthAndRock, file.Write());
    EXPECT_EQ(m_sheet->Name, _bstr_t(L"路基土石方计算表"));
    EXPECT_EQ(Text(1, 1), L"路  基  土  石  方  计  算  表");
    EXPECT_EQ(Text(3, 1), L"道路名称:主路");
    EXPECT_EQ(Text(4, 1), L"桩\n号");
    EXPECT_EQ(Text(6, 12), L"Ⅳ");
    // The fill's heading names its measure; under it its total and the
    // fill made in place.
    EXPECT_EQ(Text(4, 18), L"填方数量\n(立方米，压实方)");
    EXPECT_EQ(Text(6, 18), L"总数量");
    EXPECT_EQ(Text(6, 19), L"本桩利用");
    EXPECT_EQ(Text(7, 19), L"土");
    EXPECT_EQ(Text(7, 33), L"石");
    EXPECT_EQ(Text(8, 34), L"34");
    // Stakes in their bands, the quantities between them.
    EXPECT_EQ(Text(9, 1), L"K0+960");
    EXPECT_EQ(Text(13, 1), L"K1+000");
    EXPECT_EQ(Text(13, 2), L"1.5");
    EXPECT_EQ(Text(10, 4), L"f3");
    EXPECT_EQ(Text(12, 26), L"f25");
    EXPECT_EQ(Text(14, 4), L""); // the page's last row starts no interval
    // Borrow, its distance, spoil and rock spoil under their headings.
    for (long col = 28; col <= 31; ++col)
        EXPECT_EQ(Text(10, col), L"f" + std::to_wstring(col - 2)) << col;
    EXPECT_EQ(Text(10, 32), L"");
    // The second row's long haul on its band of the long-haul column, its
    // total haul under its heading; the page's allocation text in the
    // remarks beside the bands.
    EXPECT_EQ(Text(10, 27), L"");
    EXPECT_EQ(Text(12, 27), L"f30");
    EXPECT_EQ(MergedCells(12, 27), 2);
    EXPECT_EQ(Text(12, 32), L"f31");
    EXPECT_EQ(Text(12, 33), L"f32");
    EXPECT_EQ(Text(9, 34), L"远运利用A\nB");
    EXPECT_EQ(MergedCells(9, 34), 5); // rows P+8 to P+2n+6
    // The subtotal rows directly under the last band.
    EXPECT_EQ(Text(15, 1), L"本页小计");
    EXPECT_EQ(Text(16, 1), L"本公里小计");
    EXPECT_EQ(Text(15, 4), L"s1.1");
    EXPECT_EQ(Text(16, 21), L"s2.16");
    EXPECT_EQ(Text(16, 28), L"s2.22");
    EXPECT_EQ(Text(16, 31), L"s2.25");
    EXPECT_EQ(Text(16, 32), L"");
    // The second page on P + 65, starting again with the kilometre's row.
    EXPECT_EQ(Text(66, 1), L"路  基  土  石  方  计  算  表");
    EXPECT_EQ(Text(74, 1), L"K1+000");
    EXPECT_EQ(Text(75, 4), L"f3");
    EXPECT_EQ(Text(76, 1), L"K1+020");
    EXPECT_EQ(Text(78, 4), L"s3.1");
    EXPECT_EQ(Text(79, 4), L"s4.1");
    EXPECT_EQ(Text(131, 1), L""); // no third page for the fifth subtotal row
}

// The land occupation and earth and rock workbooks, wider than a printed
// page: each table page prints on a sheet of its own, one page wide, with
// its stakes beside its last columns (the fourth group, the remarks), as
// LibreOffice prints them.
TEST_F(ExcelLayoutTest, EachTablePagePrintsOnASheetOfItsOwn) {
    auto& rows = reporttables::LandUseTableRows();
    rows.RemoveAll();
    for (int i = 0; i < 110; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[3] = L"1.5";
        rows.Add(row);
    }
    reporttest::EarthRockFile file;
    file.Row(L"K0+960");
    file.Row(L"K0+980", kLjtsfjsbRowFields);
    file.Closing(L"K1+000", true);
    file.Subtotal(L"本页小计", 1);
    file.Subtotal(L"本公里小计", 2);
    file.Allocation(L"远运利用A|B");
    file.Row(L"K1+000");
    file.Closing(L"K1+020", false);
    file.Subtotal(L"本页小计", 3);
    file.Subtotal(L"本公里小计", 4);
    file.Allocation(L"");
    const struct {
        int table;
        CString data;
        // Texts each printed page must hold, a list a table page.
        std::vector<std::vector<std::wstring>> pages;
    } cases[] = {
        {reporttables::kExportLandUse, L"", {{L"K0+000", L"K0+1500", L"K0+1980"}, {L"K0+2000", L"K0+2180"}}},
        {reporttables::kExportEarthAndRock, file.Write(), {{L"K0+960", L"K1+000", L"备注"}, {L"K1+020", L"备注"}}},
    };
    static const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    for (const auto& c : cases) {
        Export(c.table, c.data);
        const std::wstring path = LastPath(c.table).GetString();
        EXPECT_TRUE(suitetest::ReadXlsxSheet(python, path).fitToPageWidth) << c.table;
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        const std::vector<std::wstring> pages = printed.Pages();
        ASSERT_EQ(pages.size(), c.pages.size()) << c.table << ": a table page a sheet";
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const std::wstring& text : c.pages[p])
                EXPECT_NE(pages[p].find(text), std::wstring::npos)
                    << c.table << " page " << p + 1 << ": " << platform::WideToUtf8(text);
    }
}

TEST_F(ExcelLayoutTest, AOneRowEarthRockPageHasItsSubtotalsOnItsTenthRow) {
    reporttest::EarthRockFile file;
    file.Closing(L"K2+000", true);
    file.Subtotal(L"本页小计", 1);
    file.Subtotal(L"本公里小计", 2);
    file.Allocation(L"");
    Export(reporttables::kExportEarthAndRock, file.Write());
    EXPECT_EQ(Text(9, 1), L"K2+000");
    EXPECT_EQ(Text(10, 4), L"");
    EXPECT_EQ(Text(11, 1), L"本页小计");
    EXPECT_EQ(Text(11, 4), L"s1.1");
    EXPECT_EQ(Text(12, 1), L"本公里小计");
    EXPECT_EQ(Text(12, 4), L"s2.1");
}

TEST_F(ExcelLayoutTest, AnUnreadableEarthRockFileIsReportedAndSavesNothing) {
    CommandLine();
    EXPECT_FALSE(reporttables::RunOfficeExport(L"T:\\Prj\\missing.dat", reporttables::kExportEarthAndRock, false));
    EXPECT_EQ(CommandLine(), L"\n不能读取T:\\Prj\\missing.dat文件!"); // no box on the worker
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\路基土石方计算表.xlsx"));
}

// One side slope works item: stakes 0, 20, 40 and then zeros; the fill
// areas of its intervals, and a page total in the 22nd slot.
SSATData SideSlopeItem(double firstFill, double slotTotal) {
    SSATData item;
    item.Init(22);
    item.m_stakes[1] = 20;
    item.m_stakes[2] = 40;
    item.m_spacings[0] = item.m_spacings[1] = 20;
    item.m_fillAreas[0] = firstFill;
    item.m_fillAreas[1] = 2.5;
    item.m_fillAreas[21] = slotTotal;
    item.m_fillLengths[0] = 3.25;
    item.m_fillLengths[2] = 7; // the last stake's: no interval follows it
    item.m_cutLengths[1] = 4;
    item.m_averageFill[0] = 1.254;
    item.m_averageCut[1] = 0.00005; // too small to show
    item.m_cutAreas[1] = 0.5;
    return item;
}

TEST_F(ExcelLayoutTest, SideSlopeItemsSideBySideWithTheirSubtotalsAndTheSidesTotal) {
    ASSERT_TRUE(DL::SetDimPrec(2));
    reporttables::g_ssatRows.RemoveAll();
    reporttables::g_ssatRows.Add(SideSlopeItem(1.5, 0));
    reporttables::g_ssatRows.Add(SideSlopeItem(0.5, 3));
    reporttables::g_ssatRightRows.RemoveAll();
    reporttables::g_ssatRightRows.Add(SideSlopeItem(1, 3.5));
    Export(reporttables::kExportSideSlopes);
    EXPECT_EQ(m_book->Worksheets->Count, 3);
    EXPECT_EQ(Text(1, 1), L"左侧边坡工程量统计表1");
    EXPECT_EQ(Text(1, 10), L"左侧边坡工程量统计表2");
    EXPECT_EQ(Text(52, 1), L"右侧边坡工程量统计表1");
    EXPECT_EQ(Text(1, 19), L"");
    EXPECT_EQ(Text(2, 1), L"桩号");
    EXPECT_EQ(Text(2, 3), L"断面坡长(m)");
    EXPECT_EQ(Text(3, 5), L"填方");
    EXPECT_EQ(Text(2, 8), L"挖方(m^2)");
    // Stakes in their bands, intervals between them.
    EXPECT_EQ(Shown(5, 1), L"0.00");
    EXPECT_EQ(Shown(9, 1), L"40.00");
    EXPECT_EQ(Shown(6, 2), L"20.00");
    EXPECT_EQ(Shown(5, 3), L"3.25");
    EXPECT_EQ(Shown(9, 3), L"7.00"); // a stake's length shows whatever follows it
    EXPECT_EQ(Shown(7, 4), L"4.00");
    EXPECT_EQ(Shown(6, 5), L"1.25");
    EXPECT_EQ(Text(8, 6), L"");
    EXPECT_EQ(Shown(6, 7), L"1.50");
    EXPECT_EQ(Shown(8, 8), L"0.50");
    EXPECT_EQ(MergedCells(6, 7), 2);
    // Each item's subtotal; the side's total on the last item alone, the
    // sum of the subtotals (the 22nd slots do not count).
    EXPECT_EQ(Text(49, 1), L"小计");
    EXPECT_EQ(Shown(49, 7), L"4.00");
    EXPECT_EQ(Text(50, 7), L"");
    EXPECT_EQ(Shown(49, 16), L"3.00");
    EXPECT_EQ(Shown(50, 16), L"7.00");
    EXPECT_EQ(Shown(50, 17), L"1.00");
    EXPECT_EQ(MergedCells(50, 10), 6);
    EXPECT_EQ(Shown(101, 7), L"3.50");
}

TEST_F(ExcelLayoutTest, SideSlopeStakesWithoutDimensionDecimalsShowThreeAndRunsOfZerosStayEmpty) {
    int decimals = 0;
    ASSERT_FALSE(DL::GetDimPrec(decimals));
    reporttables::g_ssatRows.RemoveAll();
    reporttables::g_ssatRows.Add(SideSlopeItem(1, 0));
    reporttables::g_ssatRightRows.RemoveAll();
    Export(reporttables::kExportSideSlopes);
    EXPECT_EQ(Shown(5, 1), L"0.000");
    EXPECT_EQ(Shown(7, 1), L"20.000");
    EXPECT_EQ(Shown(9, 1), L"40.000");
    for (long row = 11; row <= 47; row += 2)
        EXPECT_EQ(Text(row, 1), L"") << row;
    EXPECT_EQ(Text(52, 1), L""); // no right side
}

} // namespace

// The spreadsheet layouts of the curve, subgrade design, stake coordinate
// and land-use tables, read back from the saved workbooks.
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/shell/tablefiles.h"

#include "office/excel.h"

#include <memory>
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
    EXPECT_EQ(Text(1, 1), L"平\r\r曲\r\r线\r\r表");
    EXPECT_EQ(Text(13, 1), L"JD1");
    EXPECT_EQ(Text(13, 2), L"");
    EXPECT_EQ(Text(13, 3), L"");
    EXPECT_EQ(Text(13, 4), L"a\nb");
    EXPECT_EQ(Text(43, 1), L"Tarvel科技设计院"); // under the tenth band
    EXPECT_EQ(Text(46, 1), L"平\r\r曲\r\r线\r\r表");
    EXPECT_EQ(Text(58, 1), L"JD11");
    EXPECT_EQ(Text(61, 1), L"Tarvel科技设计院"); // the short page's footer moves up
}

TEST_F(ExcelLayoutTest, SubgradeDesignColumnsAndThePagesRemarks) {
    auto& rows = reporttables::SubgradeDesignTableRows();
    rows.RemoveAll();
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
    EXPECT_EQ(Text(1, 1), L"平\r\r曲\r\r线\r\r表");
    EXPECT_EQ(Text(13, 1), first);
}

} // namespace

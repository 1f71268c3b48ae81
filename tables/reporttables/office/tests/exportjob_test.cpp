// The office export job and the spreadsheet writer of the earthwork table:
// the dialog's progress from a writer's messages, its finish whatever the
// writer did, and the workbook saved under a free name and read back.
#include "reporttest.h"

#include "reporttables/office/excelfile.h"
#include "reporttables/office/officeexport.h"

#include "testkit/sandbox.h"

#include "office/excel.h"
#include "testing/oracle.h"
#include "testkit/workbooks.h"
#include "win/process.h"
#include "win/window.h"

#include <new>
#include <string>
#include <vector>

namespace {

// The job's dialog with what it showed at each progress message.
class LoggedModelDlg : public CModelDlg {
public:
    using CModelDlg::CModelDlg;
    std::vector<LPARAM> log;
    int totalPos = 0;
    int totalUpper = 0;
    CString status;
    bool escapeSwallowed = false;
    bool openAfterClose = false;
    CRect rect;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == reporttables::kExportMessage && log.empty()) {
            MSG escape{m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            escapeSwallowed = PreTranslateMessage(&escape) != FALSE;
            SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            openAfterClose = ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
            GetWindowRect(&rect);
        }
        const LRESULT result = CModelDlg::WindowProc(message, wParam, lParam);
        if (message == reporttables::kExportMessage) {
            log.push_back(lParam);
            int lower = 0;
            m_progTotal.GetRange(lower, totalUpper);
            totalPos = m_progTotal.GetPos();
            m_stcStatus.GetWindowText(status);
        }
        return result;
    }
};

class ExportJobTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    void TearDown() override {
        reporttables::SetExportWriter({});
        ReportTest::TearDown();
    }
    static void Post(HWND window, WPARAM wParam, LPARAM lParam) {
        ::PostMessageW(window, reporttables::kExportMessage, wParam, lParam);
    }
    // The earthwork rows "K0+0nn" with the given texts in the first row.
    static void EarthworkRows(int count, const wchar_t* firstFill = L"1", bool km = false) {
        auto& rows = reporttables::EarthworkTableRows();
        rows.RemoveAll();
        for (int i = 0; i < count; ++i) {
            reporttables::TFJSB_STRUCT row;
            row.m_text[0].Format(L"K0+%03d", i * 10);
            row.m_text[1] = i == 0 ? firstFill : L"1";
            row.m_text[2] = L"12.5";
            row.m_text[3] = i == 0 ? L"10.50" : L"10";
            row.m_text[4] = L"125";
            row.m_text[5] = L"0";
            row.m_text[6] = L"0";
            row.m_nFlag = i + 1 == count ? 1 : 0;
            rows.Add(row);
        }
        reporttables::EarthworkExcelOptions() = TfjsbOutputOptions{0, km, false};
    }
    // What our layer reads back from a saved workbook, openpyxl reads too
    // (a failure without it when the readers are required).
    void ExpectReadersAgree(const std::wstring& path) {
        static const std::string python = platform::test::PythonWithModule("openpyxl");
        if (!python.empty())
            suitetest::ExpectXlsxReadersAgree(python, path);
        else if (platform::test::OraclesRequired())
            ADD_FAILURE() << "python3-openpyxl is not installed, and SUITE_REQUIRE_ORACLES is set";
    }
};

TEST_F(ExportJobTest, TheDialogShowsTheWritersProgressAndClosesAtItsFinish) {
    reporttables::SetExportWriter([](int, bool, HWND window) {
        Post(window, 0, reporttables::kExportStatus);
        Post(window, 2, reporttables::kExportTotal);
        Post(window, 2, reporttables::kExportStatus);
        for (int i = 0; i < 4; ++i) // more steps than announced
            Post(window, 0, reporttables::kExportStep);
        return reporttables::ExportOutcome{};
    });
    LoggedModelDlg dialog(L"", reporttables::kExportEarthwork, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.log, (std::vector<LPARAM>{3, 1, 3, 2, 2, 2, 2, 0}));
    EXPECT_EQ(dialog.status, L"正在写Excel文件....");
    EXPECT_EQ(dialog.totalUpper, 3);
    EXPECT_EQ(dialog.totalPos, 3); // full, not started again
    EXPECT_TRUE(dialog.escapeSwallowed);
    EXPECT_TRUE(dialog.openAfterClose);
    EXPECT_EQ(dialog.rect.Width(), 188 * 6 / 4); // the job's own template
}

TEST_F(ExportJobTest, AThrowingWriterClosesTheDialogAndIsReportedOnce) {
    reporttables::SetExportWriter([](int, bool, HWND) -> reporttables::ExportOutcome { throw std::bad_alloc(); });
    CommandLine();
    EXPECT_FALSE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    EXPECT_EQ(CommandLine(), L"\n写表格时发生错误，没有保存文件。");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\土方计算表.xlsx"));
}

TEST_F(ExportJobTest, NoRowsOpenAndCloseTheDialogAndMakeNoFile) {
    EarthworkRows(0);
    CommandLine();
    EXPECT_FALSE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    EXPECT_EQ(CommandLine(), L"");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\土方计算表.xlsx"));
}

TEST_F(ExportJobTest, EarthworkWorkbooksAreSavedUnderFreeNamesAndReadBack) {
    EarthworkRows(68, L"=1+1");
    CommandLine();
    ASSERT_TRUE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    EXPECT_EQ(CommandLine(), L"\n表格已保存到：T:\\Prj\\土方计算表.xlsx");
    ASSERT_TRUE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    EXPECT_EQ(CommandLine(), L"\n表格已保存到：T:\\Prj\\土方计算表(2).xlsx");
    const auto opened = platform::ShellRequests();
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[opened.size() - 2].file, L"T:\\Prj\\土方计算表.xlsx");
    EXPECT_EQ(opened.back().file, L"T:\\Prj\\土方计算表(2).xlsx");
    EXPECT_EQ(opened.back().action, L"open");

    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    for (const wchar_t* path : {L"T:\\Prj\\土方计算表.xlsx", L"T:\\Prj\\土方计算表(2).xlsx"}) {
        ExpectReadersAgree(path);
        Excel::_WorkbookPtr book = app->Workbooks->Open(path);
        Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
        const auto cell = [&](long row, long col) { return _variant_t(sheet->Cells->Item(row, col)->Value); };
        EXPECT_EQ(std::wstring(_bstr_t(cell(1, 1))), L"土  方  计  算  表");
        EXPECT_EQ(std::wstring(_bstr_t(cell(4, 1))), L"K0+000");
        const _variant_t formula = cell(4, 2);
        EXPECT_EQ(formula.vt, VT_BSTR);
        EXPECT_EQ(std::wstring(_bstr_t(formula)), L"=1+1");
        const _variant_t number = cell(4, 3);
        EXPECT_EQ(number.vt, VT_R8);
        EXPECT_EQ(static_cast<double>(number), 12.5);
        // A number keeps the digits it was written with.
        EXPECT_EQ(static_cast<double>(cell(5, 4)), 10.5);
        EXPECT_EQ(std::wstring(_bstr_t(_variant_t(sheet->Cells->Item(5L, 4L)->Text))), L"10.50");
        // One page: the second group starts again at the first group's last
        // stake, the section total follows the last, and no second title.
        EXPECT_EQ(std::wstring(_bstr_t(cell(4, 6))), L"K0+340");
        EXPECT_EQ(cell(76, 1).vt, VT_EMPTY);
        bool total = false;
        for (long row = 60; row <= 74; ++row)
            if (cell(row, 6).vt == VT_BSTR && std::wstring(_bstr_t(cell(row, 6))) == L"本 段 合 计") total = true;
        EXPECT_TRUE(total);
        // The title and total cells hold their texts as the sheet shows
        // them: spaced, no control character in any cell.
        for (long row = 1; row <= 80; ++row)
            for (long col = 1; col <= 10; ++col) {
                const _variant_t value = cell(row, col);
                if (value.vt != VT_BSTR) continue;
                const std::wstring text = std::wstring(_bstr_t(value));
                for (wchar_t c : text)
                    EXPECT_GE(c, L' ') << "row " << row << ", column " << col;
            }
        book->Close(VARIANT_FALSE);
    }
    app->Quit();
}

TEST_F(ExportJobTest, TheSectionTotalStandsOnTheLastRowsPageOnly) {
    EarthworkRows(69);
    ASSERT_TRUE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    ExpectReadersAgree(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorkbookPtr book = app->Workbooks->Open(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    int totals = 0;
    for (long row = 1; row <= 150; ++row)
        for (long col : {1L, 6L}) {
            const _variant_t value = sheet->Cells->Item(row, col)->Value;
            if (value.vt == VT_BSTR && std::wstring(_bstr_t(value)) == L"本 段 合 计") ++totals;
        }
    EXPECT_EQ(totals, 1);
    // The second page's title follows the first page's rows.
    EXPECT_EQ(std::wstring(_bstr_t(_variant_t(sheet->Cells->Item(76L, 1L)->Value))), L"土  方  计  算  表");
    book->Close(VARIANT_FALSE);
    app->Quit();
}

TEST_F(ExportJobTest, EarthworkPagesOfOneMoreEntryThanAGroupRepeatTheGroupsLastStake) {
    EarthworkRows(36);
    ASSERT_TRUE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    ExpectReadersAgree(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorkbookPtr book = app->Workbooks->Open(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    const auto cell = [&](long row, long col) { return _variant_t(sheet->Cells->Item(row, col)->Value); };
    EXPECT_EQ(std::wstring(_bstr_t(cell(4, 6))), L"K0+340");
    EXPECT_EQ(std::wstring(_bstr_t(cell(6, 6))), L"K0+350");
    EXPECT_EQ(static_cast<double>(cell(5, 9)), 10); // the interval from K0+340 to K0+350
    book->Close(VARIANT_FALSE);
    app->Quit();
}

TEST_F(ExportJobTest, AKilometreEndingMidGroupLeavesTheRestEmptyOverItsSubtotal) {
    EarthworkRows(40, L"1", true);
    auto& rows = reporttables::EarthworkTableRows();
    rows[10].m_nFlag = 1;
    rows[10].m_text[5] = L"S5";
    rows[10].m_text[6] = L"S6";
    ASSERT_TRUE(reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, false));
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    ExpectReadersAgree(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorkbookPtr book = app->Workbooks->Open(L"T:\\Prj\\土方计算表.xlsx");
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    const auto text = [&](long row, long col) {
        const _variant_t value = sheet->Cells->Item(row, col)->Value;
        return value.vt == VT_EMPTY ? std::wstring() : std::wstring(_bstr_t(value));
    };
    EXPECT_EQ(text(24, 1), L"K0+100"); // the kilometre's last stake
    EXPECT_EQ(text(26, 1), L"");       // the rest of the group empty
    EXPECT_EQ(text(70, 1), L"本 公 里 小 计");
    EXPECT_EQ(text(70, 4), L"S5");
    EXPECT_EQ(text(70, 5), L"S6");
    // The next group starts again at the kilometre's stake, then goes on.
    EXPECT_EQ(text(4, 6), L"K0+100");
    EXPECT_EQ(text(6, 6), L"K0+110");
    book->Close(VARIANT_FALSE);
    app->Quit();
}

} // namespace

// The schedules' spreadsheet export: the dialog's progress protocol, the
// saved workbooks under free names, and the layouts of the horizontal curve,
// stake and control point coordinate and widening tables read back.
#include "schedulestest.h"
#include "subgradeewkpages.h"

#include "exportinput.h"
#include "schedules/office/modeldlg.h"

#include "base/codepage.h"
#include "office/excel.h"
#include "testing/oracle.h"
#include "testkit/officeprint.h"
#include "testkit/workbooks.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

// The export dialog with what it showed at each progress message.
class LoggedExportDlg : public schedules::CModelDlg {
public:
    using schedules::CModelDlg::CModelDlg;
    // The lParam of each export message, in order of arrival. While it is empty the dialog has yet
    // to handle its first export message, which is how WindowProc knows when to try to close it.
    std::vector<LPARAM> log;
    // Upper bound of the total progress bar as of the last export message. It is copied while the
    // dialog runs, because the control's window is gone once DoModal has returned; the status text
    // is kept for the same reason.
    int totalUpper = 0;
    CString status;
    bool escapeSwallowed = false;
    bool openAfterClose = false;

protected:
    // Works on both sides of the base handler. Before the first export message it tries Escape and
    // the close command; after every export message it copies what the base handler has left in
    // the controls. The close command re-enters this function, but as WM_SYSCOMMAND, so it neither
    // repeats the attempt nor adds to the log.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == commonkit::kOfficeExportMessage && log.empty()) {
            // The key goes straight to PreTranslateMessage, where MFC dialogs turn Escape into a
            // cancel before dispatch. TRUE means the dialog consumed the key, and the window check
            // further down shows whether it did so without closing.
            MSG escape{m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            escapeSwallowed = PreTranslateMessage(&escape) != FALSE;
            // Sent, not posted, so the close command has been dealt with by the time the next line
            // looks at the window.
            SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            openAfterClose = ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
        }
        const LRESULT result = schedules::CModelDlg::WindowProc(message, wParam, lParam);
        if (message == commonkit::kOfficeExportMessage) {
            // Appended after the base handler has run, so the log is still empty throughout the
            // closing attempt above.
            log.push_back(lParam);
            int lower = 0;
            m_progTotal.GetRange(lower, totalUpper);
            m_stcStatus.GetWindowText(status);
        }
        return result;
    }
};

// Reads in binary mode, so the comparison is byte for byte. A file that can't be opened gives an
// empty string, so a caller has to check that the first reading isn't empty before comparing two
// of them.
std::string SheetFileBytes(const std::wstring& path) {
    std::ifstream in(suitetest::Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixture for tests that fill the shared export input, run an export and read the workbook back
// through Excel's object model. m_book and m_sheet belong to the latest Export, and the cell
// helpers below read from m_sheet, so they need an Export first.
class TableExportTest : public schedulestest::SchedulesTest {
protected:
    void SetUp() override {
        SchedulesTest::SetUp();
        // TestExportInput hands out one shared object whose lists keep what is added to them, so
        // records from one test would turn up in the next. A test that fills a further list needs
        // that list emptied here too.
        schedulestest::TestExportInput().pqx.RemoveAll();
        schedulestest::TestExportInput().zzzbb.RemoveAll();
        schedulestest::TestExportInput().ctrlPtb.RemoveAll();
        schedulestest::TestExportInput().roadWiden.RemoveAll();
        schedulestest::TestExportInput().interCurve.RemoveAll();
        schedulestest::TestExportInput().vCurve.RemoveAll();
        schedulestest::TestExportInput().bcStake.RemoveAll();
        schedulestest::TestExportInput().zdmjb.RemoveAll();
        schedulestest::TestExportInput().slopeAreaLeft.RemoveAll();
        schedulestest::TestExportInput().slopeAreaRight.RemoveAll();
        schedulestest::TestExportInput().slopeWorksLeft.RemoveAll();
        schedulestest::TestExportInput().slopeWorksRight.RemoveAll();
        schedulestest::TestExportInput().tfjsb.RemoveAll();
        schedulestest::TestExportInput().subgradeEwk.RemoveAll();
        schedulestest::TestExportInput().subgradeEwkRemarks.RemoveAll();
        schedulestest::TestExportInput().ljsjb.RemoveAll();
        // The tests count on these plain settings: with isKm set the earthwork tables gain
        // kilometre rows, and ewkCountType and isQB change the earthwork headings.
        schedulestest::TestExportInput().isKm = false;
        schedulestest::TestExportInput().isQB = false;
        schedulestest::TestExportInput().ewkCountType = 0;
        ASSERT_TRUE(SUCCEEDED(m_app.CreateInstance(L"Excel.Application")));
    }
    void TearDown() override {
        // Takes out a writer that a test has put in, so that the next test exports through the
        // ordinary one again.
        schedules::SetTableExportWriter({});
        // The workbook is closed without saving and the pointers to it are dropped before Quit, so
        // no reference into Excel outlives the application object.
        if (m_book) m_book->Close(VARIANT_FALSE);
        m_book = nullptr;
        m_sheet = nullptr;
        m_app->Quit();
        m_app = nullptr;
        SchedulesTest::TearDown();
    }
    // Exports the type and opens the saved workbook.
    void Export(int type, const wchar_t* saved) {
        // Discards whatever was printed earlier, so that the comparison two lines down sees the
        // message of this export alone.
        Printed();
        ASSERT_TRUE(schedules::RunTableExport(type, false, schedulestest::TestExportInput()));
        // Comparing the whole message also fixes the name the export chose: a "(2)" too many or
        // too few fails here, before the workbook is opened.
        ASSERT_EQ(Printed(), std::wstring(L"\n表格已保存到：") + saved);
        // A test may export several times; the workbook of the previous round is closed before its
        // pointer is replaced.
        if (m_book) m_book->Close(VARIANT_FALSE);
        m_book = m_app->Workbooks->Open(_bstr_t(saved));
        m_sheet = m_book->Worksheets->Item(1L);
        ExpectReadersAgree(saved);
    }
    // Returns the stored value as text, without the cell's number format: a sum of 4.5 reads "4.5"
    // here and "4.500" through Shown. An empty cell gives an empty string, so a test can't tell it
    // from a cell holding empty text.
    std::wstring Text(long row, long col) {
        const _variant_t value = m_sheet->Cells->Item(row, col)->Value;
        if (value.vt == VT_EMPTY) return L"";
        return std::wstring(_bstr_t(value));
    }
    // A number comes back from Excel as VT_R8 and text as a string, so this tells 12.5 from a
    // "12.5" kept as text, which Text alone can't.
    bool IsNumber(long row, long col) { return _variant_t(m_sheet->Cells->Item(row, col)->Value).vt == VT_R8; }
    // The cell as the sheet shows it (a number with its shown decimals).
    std::wstring Shown(long row, long col) {
        return std::wstring(_bstr_t(_variant_t(m_sheet->Cells->Item(row, col)->Text)));
    }
    // The rows of the column whose text is `text`, from the top.
    std::vector<long> RowsWith(long col, const std::wstring& text, long rows = 400) {
        std::vector<long> found;
        // Rows are counted from 1, and those beyond `rows` go unseen, so a test that expects an
        // exact count or no match needs a limit past the end of its table. A merged heading counts
        // once, since just its top left cell holds the text.
        for (long row = 1; row <= rows; ++row)
            if (Text(row, col) == text) found.push_back(row);
        return found;
    }
    // Gives the absolute address of the merged area around the cell. A cell that isn't merged
    // gives its own address, such as "$F$6", which is how a test shows that two cells stayed
    // apart.
    std::wstring Merged(long row, long col) {
        return std::wstring(_bstr_t(m_sheet->Cells->Item(row, col)->GetMergeArea()->GetAddress()));
    }

    // What our layer reads back from a saved workbook, openpyxl reads too
    // (a failure without it when the readers are required).
    void ExpectReadersAgree(const std::wstring& path) {
        // Static, so the search for a suitable Python runs once in the process and not at every
        // export.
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

// Appends to the list and starts again at JD1 on each call. Text n goes to column n + 1, and each
// text tries one cell rule: "nil" is left blank, "a b" breaks into two lines, "12.5" becomes a
// number, while "=1+1", "007" and "1-2" have to stay text and not turn into a formula, 7 or a
// date. Text 2 is left unset as the plain empty case.
void AddCurveRows(int count) {
    for (int i = 0; i < count; ++i) {
        PQX_STRUCT row;
        row.m_text[0].Format(L"JD%d", i + 1);
        row.m_text[1] = L"nil";
        row.m_text[3] = L"a b";
        row.m_text[4] = L"=1+1";
        row.m_text[5] = L"12.5";
        row.m_text[6] = L"007";
        row.m_text[7] = L"1-2";
        schedulestest::TestExportInput().pqx.Add(row);
    }
}

TEST_F(TableExportTest, TheProgressLogOfAnExportAndItsSavedWorkbook) {
    AddCurveRows(3);
    LoggedExportDlg dialog(L"", kHCurveTable, false, nullptr, nullptr, schedulestest::TestExportInput());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // status 0, start 3, status 2, a step per record, finished.
    EXPECT_EQ(dialog.log, (std::vector<LPARAM>{3, 1, 3, 2, 2, 2, 0}));
    // One more than the announced steps: 3 records give 4. The same holds for the 6 slope records
    // (7) and the 70000 steps (70001) below.
    EXPECT_EQ(dialog.totalUpper, 4);
    EXPECT_EQ(dialog.status, L"正在写Excel文件....");
    EXPECT_TRUE(dialog.escapeSwallowed);
    EXPECT_TRUE(dialog.openAfterClose);
    EXPECT_TRUE(dialog.Outcome().written);
    EXPECT_EQ(dialog.Outcome().path, L"T:\\Prj\\平曲线表.xlsx");
}

TEST_F(TableExportTest, TheSlopeKindsAnnounceAStepForEachRecordOfBothSides) {
    SLOPEAREA_STRUCT row;
    // Blank records will do, since the steps depend on the number of records: 3 on the left and 3
    // on the right make the six 2s in the log.
    for (int i = 0; i < 3; ++i) {
        schedulestest::TestExportInput().slopeAreaLeft.Add(row);
        schedulestest::TestExportInput().slopeAreaRight.Add(row);
    }
    LoggedExportDlg dialog(L"", kSlopeAreaTable, false, nullptr, nullptr, schedulestest::TestExportInput());
    dialog.DoModal();
    EXPECT_EQ(dialog.log, (std::vector<LPARAM>{3, 1, 3, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(dialog.totalUpper, 7);
}

TEST_F(TableExportTest, ProgressRangesHold70000Steps) {
    schedules::SetTableExportWriter([](int, bool, HWND window, const schedules::TableExportInput&) {
        ::PostMessageW(window, commonkit::kOfficeExportMessage, 70000, commonkit::kOfficeExportTotal);
        return commonkit::OfficeExportOutcome{};
    });
    LoggedExportDlg dialog(L"", kHCurveTable, false, nullptr, nullptr, schedulestest::TestExportInput());
    dialog.DoModal();
    EXPECT_EQ(dialog.totalUpper, 70001);
}

TEST_F(TableExportTest, NothingToWriteOpensAndClosesTheDialogWithoutAFile) {
    struct Case {
        int type;
        int records;
    };
    // The first case is a kind that can be written but has no records; the other four have three
    // curve records and still produce no workbook. In each of them the dialog gets the finishing
    // message and no start or step.
    for (const Case& c : {Case{kHCurveTable, 0}, Case{kPavementTable, 3}, Case{kMainPointTable, 3},
                          Case{kSuperelevationTable, 3}, Case{kIndexTable, 3}}) {
        // AddCurveRows appends, so the list is emptied to give each case exactly its own number of
        // records.
        schedulestest::TestExportInput().pqx.RemoveAll();
        AddCurveRows(c.records);
        LoggedExportDlg dialog(L"", c.type, false, nullptr, nullptr, schedulestest::TestExportInput());
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.type;
        EXPECT_EQ(dialog.log, (std::vector<LPARAM>{0})) << c.type;
        EXPECT_FALSE(dialog.Outcome().written) << c.type;
        // Having nothing to write isn't a failure: the outcome says that no file was written and
        // gives no reason.
        EXPECT_TRUE(dialog.Outcome().failure.IsEmpty()) << c.type;
    }
    EXPECT_EQ(suitetest::NativeExists(L"T:\\Prj\\平曲线表.xlsx"), false);
}

TEST_F(TableExportTest, AThrowingWriterEndsTheDialogSavesNothingAndIsReportedOnce) {
    AddCurveRows(3);
    schedules::SetTableExportWriter(
        [](int, bool, HWND, const schedules::TableExportInput&) -> commonkit::OfficeExportOutcome {
            // The exception must not get past RunTableExport: the call below returns false, and
            // the printed text is compared whole, so a second report of the same error would fail
            // the test.
            throw std::bad_alloc();
        });
    Printed();
    EXPECT_FALSE(schedules::RunTableExport(kHCurveTable, false, schedulestest::TestExportInput()));
    EXPECT_EQ(Printed(), L"\n写表格时发生错误，没有保存文件。");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\平曲线表.xlsx"));
}

TEST_F(TableExportTest, ASecondExportTakesTheNextFreeNameAndLeavesTheFirstAlone) {
    AddCurveRows(2);
    Export(kHCurveTable, L"T:\\Prj\\平曲线表.xlsx");
    // The first workbook is closed before its bytes are read, so Excel no longer holds the file.
    // The pointer is cleared because Export closes m_book whenever it is set.
    m_book->Close(VARIANT_FALSE);
    m_book = nullptr;
    const std::string first = SheetFileBytes(L"T:\\Prj\\平曲线表.xlsx");
    ASSERT_FALSE(first.empty());
    // The second export holds three records against two in the first, so the two workbooks differ
    // and an overwritten first file would show in the byte comparison.
    AddCurveRows(1);
    Export(kHCurveTable, L"T:\\Prj\\平曲线表(2).xlsx");
    EXPECT_EQ(SheetFileBytes(L"T:\\Prj\\平曲线表.xlsx"), first);
}

TEST_F(TableExportTest, HorizontalCurvePagesKeepTheirFooterAndCellRules) {
    // A page holds 12 records of three rows each, 36 rows in all, so the 13th record is the first
    // one on page 2.
    AddCurveRows(13);
    Export(kHCurveTable, L"T:\\Prj\\平曲线表.xlsx");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Name)), L"平曲线");
    EXPECT_EQ(Text(1, 1), L"平  曲  线  表");
    EXPECT_EQ(Merged(1, 1), L"$A$1:$AB$2");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Cells->Item(1L, 1L)->Font->Name)), L"黑体");
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 1L)->Font->Size.get())), 24.0);
    EXPECT_EQ(Text(3, 1), L"交\n点\n号\nJD");
    // Row 12 numbers the columns; the 28th is AB, where the title's merged area also ends.
    EXPECT_EQ(Text(12, 28), L"28");
    // Column 1 as wide as its widest name, "JD13", and a margin.
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 1L)->ColumnWidth.get())), 5.0);
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 2L)->ColumnWidth.get())), 9.0);
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 7L)->ColumnWidth.get())), 6.0);
    // Record 0 in rows 13 to 15; "nil" and empty stay empty, "a b" two lines.
    EXPECT_EQ(Text(13, 1), L"JD1");
    EXPECT_EQ(Merged(13, 1), L"$A$13:$A$15");
    EXPECT_EQ(Text(13, 2), L"");
    EXPECT_EQ(Text(13, 3), L"");
    EXPECT_EQ(Text(13, 4), L"a\nb");
    EXPECT_EQ(Text(13, 5), L"=1+1");
    // Had the text been entered as a formula, the cell would hold the number 2.
    EXPECT_FALSE(IsNumber(13, 5));
    EXPECT_EQ(Text(13, 6), L"12.5");
    EXPECT_TRUE(IsNumber(13, 6));
    EXPECT_EQ(Text(13, 7), L"007");
    EXPECT_FALSE(IsNumber(13, 7));
    EXPECT_EQ(Text(13, 8), L"1-2");
    // Page 1: footer at 1 + 36 + 12; page 2 (one record) starts at
    // 1 + 36 + 14 + 2 and keeps its footer at the same distance.
    EXPECT_EQ(Text(49, 11), L"编制");
    // 1 + 36 + 14 + 2 = 53. Records start 12 rows below the top of a page, so JD13 stands in row
    // 53 + 12 = 65, and its three rows end at 67, which leaves row 68 blank.
    EXPECT_EQ(Text(53, 1), L"平  曲  线  表");
    EXPECT_EQ(Text(65, 1), L"JD13");
    EXPECT_EQ(Text(68, 1), L"");
    // 53 + 36 + 12 = 101: the footer keeps its place although the page holds a single record.
    EXPECT_EQ(Text(101, 11), L"编制");
    EXPECT_EQ(Text(101, 5), L"平 曲 线 表");
}

TEST_F(TableExportTest, StakeCoordinateBlocksGetTheirHeadingsOnlyWhenTheyHoldRecords) {
    // A block holds 46 stakes, in rows 5 to 50, so 47 records are the fewest that open a second
    // block.
    for (int i = 0; i < 47; ++i) {
        ZZZBB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[1] = L"3000000.123";
        row.m_text[2] = L"500000.456";
        // Assigned, not formatted, so both percent signs stay in the text. "%%d" is AutoCAD's code
        // for the degree sign, and the sheet has to show the sign itself.
        row.m_text[3] = L"45%%d30'15\"";
        schedulestest::TestExportInput().zzzbb.Add(row);
    }
    Export(kStkCoordTable, L"T:\\Prj\\逐桩坐标表.xlsx");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Name)), L"逐桩坐标表");
    EXPECT_EQ(Text(3, 1), L"桩号");
    EXPECT_EQ(Merged(3, 2), L"$B$3:$C$3");
    EXPECT_EQ(Text(5, 1), L"K0+000");
    EXPECT_EQ(Text(5, 4), L"45°30'15\"");
    EXPECT_EQ(Text(50, 1), L"K0+900");
    // Record 46 opens block 1, with its headings; block 2 has none.
    EXPECT_EQ(Text(3, 5), L"桩号");
    EXPECT_EQ(Text(4, 6), L"X");
    EXPECT_EQ(Text(5, 5), L"K0+920");
    EXPECT_EQ(Text(6, 5), L"");
    // Blocks are four columns wide, so block 2 would begin in column 9. Its heading cell is blank
    // because no record reaches it.
    EXPECT_EQ(Text(3, 9), L"");
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 4L)->ColumnWidth.get())), 12.0);
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 5L)->ColumnWidth.get())), 10.0);
}

TEST_F(TableExportTest, ControlPointBlocksCopyTheHeadingsToColumnsSevenAndThirteen) {
    // Blocks hold 35 points and are six columns wide. 71 = 2 * 35 + 1 puts C36 at the top of the
    // second block and C71, alone, at the top of the third, so all three blocks need headings.
    for (int i = 0; i < 71; ++i) {
        CTRLPTB_STRUCT row;
        row.m_text[0].Format(L"C%d", i + 1);
        row.m_text[1] = L"500000.000";
        schedulestest::TestExportInput().ctrlPtb.Add(row);
    }
    Export(kCtrlPntTable, L"T:\\Prj\\道路控制点坐标表.xlsx");
    for (const long col : {1L, 7L, 13L}) {
        EXPECT_EQ(Text(3, col), L"编号") << col;
        EXPECT_EQ(Text(4, col + 2), L"纵向X") << col;
        EXPECT_EQ(Text(3, col + 5), L"设计标高") << col;
    }
    EXPECT_EQ(Text(5, 7), L"C36");
    EXPECT_EQ(Text(5, 13), L"C71");
}

TEST_F(TableExportTest, AWideningSubtotalSumsItsPageOnly) {
    for (int i = 0; i < 35; ++i) {
        ROADWIDEN_STRUCT row;
        row.m_text[0].Format(L"JD%d", i + 1);
        // The last record has a different width, so that a sum carried over from page 1 would
        // show: 34 * 1.5 = 51 on page 1, and on page 2 2.25, not 53.25.
        row.m_text[8] = i < 34 ? L"1.5" : L"2.25";
        schedulestest::TestExportInput().roadWiden.Add(row);
    }
    Export(kWidenTable, L"T:\\Prj\\路面加宽表.xlsx");
    // Page 1: records in rows 5 to 72, the subtotal in rows 73 and 74.
    EXPECT_EQ(Text(73, 1), L"小   计");
    EXPECT_EQ(Merged(73, 1), L"$A$73:$B$74");
    EXPECT_EQ(Text(73, 9), L"51");
    // Page 2 starts at 1 + 68 + 6 + 3.
    EXPECT_EQ(Text(78, 1), L"路  面  加  宽  表");
    EXPECT_EQ(Text(82, 1), L"JD35");
    // The subtotal follows the last record directly: JD35 takes rows 82 and 83, so it stands in
    // row 84 and not at the foot of a full page.
    EXPECT_EQ(Text(84, 1), L"小   计");
    EXPECT_EQ(Text(84, 9), L"2.25");
}

// The saved workbook in an independent reader.
TEST_F(TableExportTest, AnIndependentReaderSeesTheSheetThePageSetupAndTheFrame) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    // Two records here, so the widest name is "JD1" and column A is 3 + 1 = 4 wide, against 5 with
    // the 13 records of the layout test.
    AddCurveRows(2);
    Export(kHCurveTable, L"T:\\Prj\\平曲线表.xlsx");
    std::ofstream py(suitetest::Native(L"T:\\check.py"));
    py << "import sys, openpyxl\n"
          "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
          "assert ws.title == '平曲线', ws.title\n"
          "assert ws.page_setup.orientation == 'landscape' and str(ws.page_setup.paperSize) == '8'\n"
          "assert abs(ws.column_dimensions['A'].width - 4) < 1e-6\n"
          "assert abs(ws.column_dimensions['C'].width - 11) < 1e-6\n"
          "assert 'A1:AB2' in [str(r) for r in ws.merged_cells.ranges]\n"
          "assert ws['A1'].value == '平  曲  线  表' and ws['A1'].font.name == '黑体'\n"
          "assert ws['A1'].font.sz == 24\n"
          "assert ws['A3'].border.left.style == 'double' and ws['A3'].border.top.style == 'double'\n"
          "assert ws['E13'].value == '=1+1' and ws['E13'].data_type == 's', ws['E13'].data_type\n"
          "assert ws['F13'].value == 12.5 and ws['G13'].value == '007' and ws['H13'].value == '1-2'\n";
    // Closed before the script is run, so that its whole text has reached the file.
    py.close();
    const std::string cmd = python + " " + suitetest::Native(L"T:\\check.py").string() + " " +
                            suitetest::Native(L"T:\\Prj\\平曲线表.xlsx").string();
    // A failed assert makes Python exit with a code other than 0, so the one comparison covers all
    // the checks in the script.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(TableExportTest, InterchangeCurvesShareOneTangentCellWhenBothSidesAgree) {
    // The first tangent length is 35.5 in both records. The second equals it in the first record,
    // whose cells F5 and G5 are merged, and differs in the other, whose cells stay apart. The ramp
    // name is the same in both, so column A is merged down the two rows.
    for (const wchar_t* t2 : {L"35.5", L"40.25"}) {
        INTERCURVE_STRUCT row;
        row.m_text[0] = L"A匝道";
        row.m_text[1] = L"JD1";
        row.m_text[5] = L"35.5";
        row.m_text[6] = t2;
        schedulestest::TestExportInput().interCurve.Add(row);
    }
    Export(kInterCurveTable, L"T:\\Prj\\立交曲线表.xlsx");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Name)), L"立交曲线表");
    EXPECT_EQ(Text(3, 6), L"切 线 长(T)");
    EXPECT_EQ(Text(5, 1), L"A匝道");
    EXPECT_EQ(Merged(5, 1), L"$A$5:$A$6");
    EXPECT_EQ(Merged(5, 6), L"$F$5:$G$5");
    EXPECT_EQ(Text(5, 6), L"35.5");
    EXPECT_EQ(Merged(6, 6), L"$F$6");
    EXPECT_EQ(Text(6, 7), L"40.25");
}

TEST_F(TableExportTest, VerticalCurvePagesShareARecordAndShowEachStretchBetweenItsPoints) {
    // Records take two rows, record n starting in row 5 + 2 * (n - 1), and its grade starts one
    // row higher: record 35 stands in row 73 and g35 in row 72. With 36 records page 2 holds just
    // the repeated record 35 and one new one.
    for (int i = 0; i < 36; ++i) {
        VCURVE_STRUCT row;
        row.m_text[0].Format(L"%d", i + 1);
        row.m_text[9].Format(L"g%d", i + 1);
        schedulestest::TestExportInput().vCurve.Add(row);
    }
    Export(kVCurveTable, L"T:\\Prj\\竖曲线表.xlsx");
    // Page 1: records 1 to 35 from row 5; a record's grade (the stretch
    // arriving at it) half a record above it, the first record's nowhere.
    EXPECT_EQ(Text(5, 1), L"1");
    EXPECT_EQ(Text(5, 10), L"");
    EXPECT_EQ(Text(6, 10), L"g2");
    EXPECT_EQ(Merged(6, 10), L"$J$6:$J$7");
    EXPECT_EQ(Text(73, 1), L"35");
    EXPECT_EQ(Text(72, 10), L"g35");
    // g36 would begin here, but its stretch ends at a record of page 2, so it is shown there.
    EXPECT_EQ(Text(74, 10), L"");
    // Page 2 (from row 1 + 70 + 3 + 4) repeats record 35 without its
    // stretch, which page 1 shows.
    EXPECT_EQ(Text(78, 1), L"竖  曲  线  表");
    EXPECT_EQ(Text(82, 1), L"35");
    EXPECT_EQ(Text(82, 10), L"");
    EXPECT_EQ(Text(84, 1), L"36");
    EXPECT_EQ(Text(83, 10), L"g36");
    EXPECT_EQ(Merged(83, 10), L"$J$83:$J$84");
    EXPECT_EQ(static_cast<double>(_variant_t(m_sheet->Cells->Item(1L, 2L)->ColumnWidth.get())), 15.0);
}

TEST_F(TableExportTest, BrokenChainStakesTwoRowsARecord) {
    BCSTAKE_STRUCT row;
    row.m_text[0] = L"K1";
    row.m_text[8] = L"说明";
    // A single record is enough to show the two rows: its remark in column 9 is merged over rows 5
    // and 6.
    schedulestest::TestExportInput().bcStake.Add(row);
    Export(kBCStakeTable, L"T:\\Prj\\总里程及断链桩号表.xlsx");
    EXPECT_EQ(Text(3, 4), L"断链");
    EXPECT_EQ(Text(4, 5), L"减短（米）");
    EXPECT_EQ(Text(5, 1), L"K1");
    EXPECT_EQ(Merged(5, 9), L"$I$5:$I$6");
    EXPECT_EQ(Text(5, 9), L"说明");
}

TEST_F(TableExportTest, LandUsePageSubtotalsAddUpToTheTotal) {
    // Amounts belong to the stretches between stakes, so 140 records give 139 stretches and 139 *
    // 1.5 = 208.5. A block spans 34 stretches and a page four blocks, hence 136 stretches (204) on
    // page 1 and the last 3 (4.5) on page 2. The amount of the very first record enters no sum.
    for (int i = 0; i < 140; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i);
        row.m_text[3] = L"1.5";
        schedulestest::TestExportInput().zdmjb.Add(row);
    }
    Export(kLandStkTable, L"T:\\Prj\\占地面积表.xlsx");
    // Two pages of 137 records sharing record 136: 136 and 3 stretches.
    const std::vector<long> subtotals = RowsWith(1, L"小计");
    const std::vector<long> totals = RowsWith(1, L"合计");
    ASSERT_EQ(subtotals.size(), 2u);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(Shown(subtotals[0], 4), L"204.000");
    EXPECT_EQ(Shown(subtotals[1], 4), L"4.500");
    EXPECT_EQ(Shown(totals[0], 4), L"208.500");
    // Block 1 repeats block 0's last stake, its headings copied.
    EXPECT_EQ(Text(3, 5), L"桩号");
    // Each block opens with the stake that closed the one before it: block 1 in column 5 with 34,
    // block 3 in column 13 with 3 * 34 = 102, and that one ends with 136 in row 73.
    EXPECT_EQ(Text(5, 5), L"K0+034");
    EXPECT_EQ(Text(5, 13), L"K0+102");
    EXPECT_EQ(Text(73, 13), L"K0+136");
}

TEST_F(TableExportTest, SlopeAreaSidesArePagedOnTheirOwnRecords) {
    SLOPEAREA_STRUCT row;
    row.m_text[6] = L"2";
    // 33 records fill exactly one page, so the left side has one title while the right side, with
    // twice as many, goes on to further pages.
    for (int i = 0; i < 33; ++i)
        schedulestest::TestExportInput().slopeAreaLeft.Add(row);
    for (int i = 0; i < 66; ++i)
        schedulestest::TestExportInput().slopeAreaRight.Add(row);
    Export(kSlopeAreaTable, L"T:\\Prj\\边坡面积表.xlsx");
    // Both sides share one sheet, the left one from column 1 and the right one from column 10,
    // each with its own page numbers.
    EXPECT_EQ(m_book->Worksheets->Count, 1L);
    EXPECT_EQ(RowsWith(1, L"左侧边坡工程量统计表1").size(), 1u);
    EXPECT_EQ(RowsWith(10, L"右侧边坡工程量统计表1").size(), 1u);
    EXPECT_EQ(RowsWith(10, L"右侧边坡工程量统计表2").size(), 1u);
    const std::vector<long> totals = RowsWith(10, L"总计");
    ASSERT_EQ(totals.size(), 1u);
    // 66 records have 65 stretches between them, and 65 * 2 = 130. Adding up the records would
    // give 132, and counting a record repeated on the next page once more would raise the sum
    // further.
    EXPECT_EQ(Shown(totals[0], 16), L"130.000");
}

TEST_F(TableExportTest, ASlopeSideAloneExportsAndAOneRecordPageSumsToZero) {
    SLOPEAREA_STRUCT row;
    row.m_text[0] = L"K0+000";
    row.m_text[6] = L"5";
    schedulestest::TestExportInput().slopeAreaRight.Add(row);
    Export(kSlopeAreaTable, L"T:\\Prj\\边坡面积表.xlsx");
    // The right side keeps its place from column 10 on when the left side is empty; it doesn't
    // move over to column 1.
    EXPECT_EQ(Text(3, 1), L"");
    EXPECT_EQ(Text(3, 10), L"右侧边坡工程量统计表1");
    EXPECT_EQ(Text(7, 10), L"K0+000");
    EXPECT_EQ(Text(9, 10), L"小计");
    // One record makes no stretch, so its 5 isn't counted, and the sum is written as a zero and
    // not left blank.
    EXPECT_EQ(Shown(9, 16), L"0.000");
    EXPECT_EQ(Shown(9, 17), L"0.000");
    EXPECT_EQ(Text(10, 10), L"总计");
}

TEST_F(TableExportTest, SlopeWorksSidesArePagedOnTheirOwnRecordsUnderTheMaterialNames) {
    schedulestest::TestExportInput().materialName.m_name[0] = L"浆砌片石";
    SLOPEWORKS_STRUCT row;
    row.m_text[1] = L"3";
    schedulestest::TestExportInput().slopeWorksLeft.Add(row);
    schedulestest::TestExportInput().slopeWorksLeft.Add(row);
    for (int i = 0; i < 66; ++i)
        schedulestest::TestExportInput().slopeWorksRight.Add(row);
    Export(kSlopeWorksTable, L"T:\\Prj\\护坡工程量表.xlsx");
    EXPECT_EQ(Text(2, 1), L"左侧护坡工程量统计表1");
    EXPECT_EQ(Text(4, 3), L"浆砌片石");
    EXPECT_EQ(Shown(9, 2), L"3.000");
    // 66 records at 33 sharing one: three pages, below the left side's.
    EXPECT_EQ(RowsWith(1, L"右侧护坡工程量统计表1").size(), 1u);
    EXPECT_EQ(RowsWith(1, L"右侧护坡工程量统计表3").size(), 1u);
    // The sides stand one below the other in the same columns here, so column 1 holds both totals
    // from the top down: the left side's first, then the right side's with 65 stretches * 3 = 195.
    const std::vector<long> totals = RowsWith(1, L"总计");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(Shown(totals[1], 2), L"195.000");
}

// Earthwork records "K0+nnn" every 10 m with a kilometre flag on the given
// records.
void AddEarthworkRows(int count, std::initializer_list<int> kmEnds = {}) {
    // Text 3 holds the record's index, so an amount cell tells which record it came from. Texts 6
    // and 7 are the same in all records and are the sums a kilometre subtotal shows in columns 4
    // and 5.
    for (int i = 0; i < count; ++i) {
        TFJSB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 10);
        row.m_text[3].Format(L"%d", i);
        row.m_text[6] = L"66";
        row.m_text[7] = L"77";
        for (const int end : kmEnds)
            if (end == i) row.m_kmFlag = 1;
        schedulestest::TestExportInput().tfjsb.Add(row);
    }
}

TEST_F(TableExportTest, EarthworkPagesRepeatTheRecordAfterThemAndTotalOnTheLastPageOnly) {
    // Stakes stand in rows 4, 6, 8 and so on, and a record's amount one row below its stake,
    // between it and the next: record 34 has its amount in row 73, above stake 35 in row 74. Page
    // 2 starts with record 70, and the remaining 38 records run past its first block, so the total
    // falls in column 6.
    AddEarthworkRows(108);
    Export(kEwkTable, L"T:\\Prj\\土方计算表.xlsx");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Name)), L"土方计算表");
    EXPECT_EQ(Text(1, 1), L"土  方  计  算  表");
    // Page 1: records 0 to 69, block 1 opening with record 35 and ending
    // with record 70; page 2 (from row 79) starts with record 70.
    EXPECT_EQ(Text(74, 1), L"K0+350");
    EXPECT_EQ(Text(4, 6), L"K0+350");
    EXPECT_EQ(Text(3, 6), L"桩号");
    EXPECT_EQ(Text(74, 6), L"K0+700");
    EXPECT_EQ(Text(5, 4), L"0");
    EXPECT_EQ(Text(73, 4), L"34");
    EXPECT_EQ(Text(75, 4), L""); // block 0 ends on its last stake
    EXPECT_EQ(Text(82, 1), L"K0+700");
    const std::vector<long> left = RowsWith(1, L"本 段 合 计", 200);
    const std::vector<long> right = RowsWith(6, L"本 段 合 计", 200);
    EXPECT_TRUE(left.empty());
    ASSERT_EQ(right.size(), 1u);
    EXPECT_GT(right[0], 79);
}

TEST_F(TableExportTest, AKilometreEndingInBlockZeroLeavesItBlankAndStartsBlockOne) {
    // Record 10 ends the first kilometre and stands in row 4 + 2 * 10 = 24. The rest of block 0
    // stays blank down to the subtotal in row 74, and block 1 opens with record 10 again so that
    // the stretch to record 11 has both its stakes.
    AddEarthworkRows(30, {10, 29});
    schedulestest::TestExportInput().isKm = true;
    Export(kEwkTable, L"T:\\Prj\\土方计算表.xlsx");
    EXPECT_EQ(Text(24, 1), L"K0+100");
    EXPECT_EQ(Text(26, 1), L"");
    EXPECT_EQ(Text(72, 1), L"");
    // Block 1 repeats the kilometre's last stake, then goes on.
    EXPECT_EQ(Text(4, 6), L"K0+100");
    EXPECT_EQ(Text(6, 6), L"K0+110");
    // Block 0's kilometre subtotal with the kilometre's sums.
    EXPECT_EQ(Text(74, 1), L"本 公 里 小 计");
    EXPECT_EQ(Text(74, 4), L"66");
    EXPECT_EQ(Text(74, 5), L"77");
    EXPECT_EQ(RowsWith(6, L"本 段 合 计", 100).size(), 1u);
}

TEST_F(TableExportTest, TheClearingHeadingsOfTheClearingTable) {
    AddEarthworkRows(3);
    schedulestest::TestExportInput().ewkCountType = 7;
    schedulestest::TestExportInput().isQB = true;
    // The clearing table has its own title and headings but is saved under the earthwork table's
    // file name.
    Export(kEwkTable, L"T:\\Prj\\土方计算表.xlsx");
    EXPECT_EQ(Text(1, 1), L"清  表  统  计  表");
    EXPECT_EQ(Text(3, 2), L"填方段清表面积(平方米)");
}

// Field counts from 1, like the sheet's columns: field 1 is the stake in column 1 and field 4 the
// amount that is summed in column 4.
void AddSubgradeEwkRows(int count) {
    for (int i = 0; i < count; ++i) {
        SUBGRADEEWK_STRUCT row;
        row.Field(1).Format(L"K0+%03d", i * 20);
        row.Field(4) = L"20";
        schedulestest::TestExportInput().subgradeEwk.Add(row);
    }
}

TEST_F(TableExportTest, SubgradeEarthworkPagesOf27SharingOneEachWithItsAllocationText) {
    // The second round takes the name with "(2)" because the first round's workbook is still
    // there.
    for (const bool km : {false, true}) {
        schedulestest::TestExportInput().subgradeEwk.RemoveAll();
        AddSubgradeEwkRows(60);
        schedulestest::TestExportInput().subgradeEwkRemarks.RemoveAll();
        for (const wchar_t* text : {L"R1", L"R2", L"R3"})
            schedulestest::TestExportInput().subgradeEwkRemarks.Add(text);
        schedulestest::TestExportInput().isKm = km;
        schedulestest::TestExportInput().roadName = L"主线";
        Export(kSubgradeEwkTable, km ? L"T:\\Prj\\路基土石方计算表(2).xlsx" : L"T:\\Prj\\路基土石方计算表.xlsx");
        EXPECT_EQ(Text(3, 1), L"道路名称:主线");
        const std::vector<long> titles = RowsWith(1, L"路  基  土  石  方  计  算  表", 250);
        ASSERT_EQ(titles.size(), 3u) << km;
        const wchar_t* const remarks[] = {L"R1", L"R2", L"R3"};
        // 27 records a page with one shared make the pages start at records 0, 26 and 52, which at
        // 20 m apart are K0+000, K0+520 and K0+1040.
        const wchar_t* const firsts[] = {L"K0+000", L"K0+520", L"K0+1040"};
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(Text(titles[page] + 8, 27), remarks[page]) << km << page;
            EXPECT_EQ(Text(titles[page] + 8, 1), firsts[page]) << km << page;
        }
        // Page 3 holds records 52 to 59; its subtotal sums 7 stretches.
        const std::vector<long> subtotals = RowsWith(1, L"本页小计", 250);
        ASSERT_EQ(subtotals.size(), 3u) << km;
        // Records begin 8 rows below the title and take two rows each, so the 8 records of page 3
        // put its subtotal 2 * 8 + 8 rows below the title. Its 7 stretches of 20 make the 140.
        EXPECT_EQ(subtotals[2], titles[2] + 2 * 8 + 8) << km;
        EXPECT_EQ(Text(subtotals[2], 4), L"140") << km;
        const std::vector<long> kmRows = RowsWith(1, L"本公里小计", 250);
        EXPECT_EQ(kmRows.size(), km ? 3u : 0u);
        if (km) {
            // With isKm set each page has a kilometre row, but none of these records ends a
            // kilometre, so the row stays blank.
            EXPECT_EQ(Text(kmRows[0], 4), L"");
        }
    }
}

TEST_F(TableExportTest, SubgradeEarthworkPageSubtotalsCountEachStretchOnce) {
    // Each page sums the stretches between its stakes, a kilometre stake
    // ends its page and the kilometre row is filled where the page's last
    // stake ends a kilometre, as in the word processor's pages.
    int saved = 0;
    for (const schedulestest::SubgradeEwkPageCase& c : schedulestest::SubgradeEwkPageCases()) {
        schedulestest::AddSubgradeEwkPageRows(c);
        schedulestest::TestExportInput().isKm = c.km;
        // The counter is raised in the condition, before the name is put together, so the second
        // case already reads 2 and expects "(2)", the third "(3)".
        const std::wstring path = saved++ == 0 ? L"T:\\Prj\\路基土石方计算表.xlsx"
                                               : L"T:\\Prj\\路基土石方计算表(" + std::to_wstring(saved) + L").xlsx";
        Export(kSubgradeEwkTable, path.c_str());
        // One string a page, the subtotal's columns 4 and 5 joined by "|". For a kilometre case
        // column 4 of the kilometre row, directly below the subtotal, is added after " km ".
        std::vector<std::wstring> pages;
        for (long row : RowsWith(1, L"本页小计", 250))
            pages.push_back(Text(row, 4) + L"|" + Text(row, 5) + (c.km ? L" km " + Text(row + 1, 4) : L""));
        EXPECT_EQ(pages, c.pages) << c.records;
    }
}

// The workbooks whose pages are wider than a printed page: each table page
// prints on a sheet of its own, one page wide, its stakes beside its last
// columns (the land use's fourth group, the remarks), as LibreOffice prints
// it.
TEST_F(TableExportTest, EachTablePagePrintsOnASheetOfItsOwn) {
    for (int i = 0; i < 140; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i);
        row.m_text[3] = L"1.5";
        schedulestest::TestExportInput().zdmjb.Add(row);
    }
    // P00 and P01 go to the left side and the other 66 to the right. At 33 a page with one shared,
    // the right side's pages run from P02 to P34, P34 to P66 and P66 to P67, which is why P34 can
    // be looked for on its second page.
    for (int i = 0; i < 68; ++i) {
        SLOPEWORKS_STRUCT row;
        row.m_text[0].Format(L"P%02d", i);
        row.m_text[1] = L"3";
        (i < 2 ? schedulestest::TestExportInput().slopeWorksLeft : schedulestest::TestExportInput().slopeWorksRight)
            .Add(row);
    }
    AddSubgradeEwkRows(60);
    schedulestest::TestExportInput().roadName = L"主线";
    const struct {
        int type;
        const wchar_t* saved;
        // Texts each printed page must hold, a list a table page.
        std::vector<std::vector<std::wstring>> pages;
    } cases[] = {
        {kLandStkTable, L"T:\\Prj\\占地面积表.xlsx",
         {{L"K0+000", L"K0+102", L"K0+136", L"占地面积"}, {L"K0+136", L"K0+139", L"占地面积"}}},
        {kSlopeWorksTable, L"T:\\Prj\\护坡工程量表.xlsx",
         {{L"左侧护坡工程量统计表1", L"P01", L"备注"},
          {L"右侧护坡工程量统计表1", L"P02", L"备注"},
          {L"右侧护坡工程量统计表2", L"P34", L"备注"},
          {L"右侧护坡工程量统计表3", L"P67", L"备注"}}},
        {kSubgradeEwkTable, L"T:\\Prj\\路基土石方计算表.xlsx",
         {{L"K0+000", L"K0+500", L"备注"}, {L"K0+520", L"K0+1000", L"备注"}, {L"K0+1040", L"K0+1180", L"备注"}}},
    };
    static const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    for (const auto& c : cases) {
        Export(c.type, c.saved);
        EXPECT_TRUE(suitetest::ReadXlsxSheet(python, c.saved).fitToPageWidth) << c.type;
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(c.saved, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        const std::vector<std::wstring> pages = printed.Pages();
        // An ASSERT, because the loop below uses the printed page's index in the list of expected
        // pages too.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.type << ": a table page a sheet";
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const std::wstring& text : c.pages[p])
                EXPECT_NE(pages[p].find(text), std::wstring::npos)
                    << c.type << " page " << p + 1 << ": " << platform::WideToUtf8(text);
    }
}

TEST_F(TableExportTest, SubgradeDesignRowsAndTheirJoinedRemarks) {
    // The middle remark is empty, to show that it leaves no blank line in the joined cell: each
    // remark that has text adds a line break and itself, giving "\n超高\n加宽".
    for (const wchar_t* remark : {L"超高", L"", L"加宽"}) {
        LJSJB_STRUCT row;
        row.m_text[0] = L"K0+000";
        row.m_text[1] = L"101.5";
        row.m_text[28] = L"7.2";
        row.m_text[29] = remark;
        schedulestest::TestExportInput().ljsjb.Add(row);
    }
    Export(kSubgradeTable, L"T:\\Prj\\路基设计表.xlsx");
    EXPECT_EQ(std::wstring(_bstr_t(m_sheet->Name)), L"路基设计表");
    EXPECT_EQ(Text(3, 8), L"设 计 高");
    EXPECT_EQ(Text(7, 35), L"35");
    EXPECT_EQ(Text(8, 1), L"K0+000");
    EXPECT_EQ(Text(8, 7), L"101.5");
    // Records take one row each here, so the third stands in row 10, where the remark cell merged
    // down column 35 ends as well.
    EXPECT_EQ(Text(10, 34), L"7.2");
    EXPECT_EQ(Merged(8, 35), L"$AI$8:$AI$10");
    EXPECT_EQ(Text(8, 35), L"\n超高\n加宽");
}

} // namespace

/*
 * Drives the Excel wrapper CExcelBase through starting and releasing the application, workbooks
 * and sheets, cell texts, formats, column widths and saving. The fixture starts one hidden
 * application in `xl` before each test and exits it afterwards. Cell calls need a workbook and act
 * on its current sheet, while the formats, borders and Sum act on the range last given to
 * SetOperRange, so the order of calls matters throughout. Where the contents of a saved file
 * count, a second CExcelBase opens it, independent of what `xl` holds in memory.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/excelbase.h"

#include "base/comutil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Empty and null variants are answered before the conversion, because converting a null one to a
// string raises a type mismatch.
std::wstring Str(const _variant_t& v) {
    return v.vt == VT_EMPTY || v.vt == VT_NULL ? L"" : std::wstring(static_cast<const wchar_t*>(_bstr_t(v)));
}

class ExcelBaseTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        fs::create_directories(Native(L"T:\\out"));
        // A second folder lets two workbooks have the same file name under different paths.
        fs::create_directories(Native(L"T:\\other"));
        ASSERT_TRUE(xl.RunExcel(false));
    }
    void TearDown() override {
        xl.ExitExcel();
        storetest::StoreTest::TearDown();
    }
    // The line style of one edge of one cell of the current sheet.
    long Edge(long row, long col, long index) {
        // Cells is taken from the sheet, so row and column count from A1 and not from the working
        // range.
        Excel::RangePtr cells = xl.m_sheet->Cells;
        Excel::BordersPtr borders = cells->GetItem(_variant_t(row), _variant_t(col))->GetBorders();
        return static_cast<long>(borders->GetItem(_variant_t(index))->GetLineStyle());
    }
    // Saves a one-sheet workbook with `text` in A1 under `path`.
    void MakeBook(const CString& path, const wchar_t* text) {
        // A separate application writes the file, so the workbook is not already open in `xl` when
        // a test opens it. A failing ASSERT_TRUE leaves only this helper, and the calling test
        // goes on.
        CExcelBase other;
        ASSERT_TRUE(other.RunExcel(false));
        other.AddNewWorkbook(L"数据", L"");
        other.SetText(1, 1, CString(text));
        other.Save(path, true);
        other.ExitExcel();
    }

    CExcelBase xl;
};

TEST_F(ExcelBaseTest, NothingRunsToAttachToAndCallsWithoutAWorkbookRaiseEPointer) {
    CExcelBase attach;
    // The fixture's hidden application is already running at this point, yet nothing is found to
    // attach to.
    EXPECT_FALSE(attach.GetActiveExcel(true));
    EXPECT_EQ(storetest::MessageCount(), 0u); // no message when nothing runs
    // Without a workbook the two counts answer 0, while writing a cell raises an error.
    EXPECT_EQ(xl.GetUsedRowCount(), 0);
    EXPECT_EQ(xl.GetUsedColCount(), 0);
    try {
        xl.SetText(1, 1, CString(L"x"));
        FAIL() << "no exception";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
    }
}

TEST_F(ExcelBaseTest, ReleaseUndoesTheObjectsOwnComInitialisations) {
    // The fixture has initialised COM already, so the test compares with this starting value and
    // not with zero.
    const int before = platform::ComInitCount();
    {
        CExcelBase a;
        ASSERT_TRUE(a.RunExcel(false));
        CExcelBase copy(a); // shares the application, counts its own initialisation
        EXPECT_EQ(copy.m_app.GetInterfacePtr(), a.m_app.GetInterfacePtr());
        a.Release();
        EXPECT_EQ(a.m_initCount, 0);
        copy.AddNewWorkbook(L"表", L""); // still usable after the original let go
        copy.Release();
        a.Release(); // a second release does nothing
    }
    // Both destructors have run by now. Had one of them undone an initialisation that Release had
    // already undone, the count would be below the starting value.
    EXPECT_EQ(platform::ComInitCount(), before);
}

TEST_F(ExcelBaseTest, NewWorkbooksAndSheetNames) {
    // Asking for three sheets must not change the application's own setting for later workbooks,
    // so its value is remembered and compared afterwards.
    const long setting = xl.m_app->SheetsInNewWorkbook;
    xl.AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 3);
    CStringArray names;
    xl.GetSheetsName(names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(static_cast<long>(xl.m_app->SheetsInNewWorkbook), setting);
    EXPECT_EQ(names[0], xl.m_sheet->GetName().operator const wchar_t*());

    xl.AddNewWorkbook(L"", L"");
    CStringArray one;
    xl.GetSheetsName(one);
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_EQ(one[0], L"Sheet1"); // an empty name keeps the default
    xl.AddNewWorkbook(L"土方结果", L"");
    EXPECT_EQ(std::wstring(xl.m_sheet->GetName()), L"土方结果");
}

TEST_F(ExcelBaseTest, SheetsFoundByNameIgnoringCaseAndByKeyInParentheses) {
    xl.AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 3);
    // Sheets are numbered from 1. After the renaming the order is Sheet1, x)A( and 路基(A).
    Excel::_WorksheetPtr third = xl.m_sheets->GetItem(_variant_t(3L));
    third->Name = _bstr_t(L"路基(A)");
    Excel::_WorksheetPtr second = xl.m_sheets->GetItem(_variant_t(2L));
    second->Name = _bstr_t(L"x)A(");

    EXPECT_TRUE(xl.SetActiveSheet(L"SHEET1"));
    EXPECT_EQ(std::wstring(xl.m_sheet->GetName()), L"Sheet1");
    // A failed SetActiveSheet leaves the current sheet alone, whereas the failed OpenSheet below
    // leaves the last sheet it looked at as the current one.
    EXPECT_FALSE(xl.SetActiveSheet(L"none"));
    EXPECT_EQ(std::wstring(xl.m_sheet->GetName()), L"Sheet1"); // kept

    EXPECT_FALSE(xl.OpenSheet(L"a", L"路基"));                  // case counts
    EXPECT_EQ(std::wstring(xl.m_sheet->GetName()), L"路基(A)"); // the last one looked at
    // The key is looked for between parentheses, and the sheet found takes the second argument as
    // its new name: 路基(A) becomes 路基. It is also activated, which the index 3 confirms.
    EXPECT_TRUE(xl.OpenSheet(L"A", L"路基"));                   // ")" before "(" passed over
    EXPECT_EQ(std::wstring(xl.m_sheet->GetName()), L"路基");
    EXPECT_EQ(static_cast<long>(xl.m_app->GetActiveSheet()->GetIndex()), 3);
}

TEST_F(ExcelBaseTest, CellsRowsAndSums) {
    xl.AddNewWorkbook(L"表", L"");
    // Writing starts at column 2, so the three words go to columns 2, 3 and 4. The empty word
    // keeps its column, otherwise b would move to column 3.
    xl.WriteOneRowToExcel(L"a,,b", 1, 2, L',');
    EXPECT_EQ(xl.GetText(1, 2), L"a");
    EXPECT_EQ(xl.GetText(1, 3), L"");
    EXPECT_EQ(xl.GetText(1, 4), L"b");
    xl.WriteOneRowToExcel(L"", 2, 1, L','); // one empty cell
    EXPECT_EQ(xl.GetText(2, 1), L"");

    std::wstring longText(5000, L'桩');
    xl.SetText(3, 1, CString(longText.c_str()));
    EXPECT_EQ(std::wstring(xl.GetText(3, 1).GetString()), longText);

    xl.SetText(4, 1, CString(L"12.5m"));
    xl.SetText(4, 2, CString(L"桩号"));
    // The number at the start of a text counts and the unit after it is ignored. A text without a
    // number gives 0.
    EXPECT_DOUBLE_EQ(xl.GetNum(4, 1), 12.5);
    EXPECT_DOUBLE_EQ(xl.GetNum(4, 2), 0);

    // 1 .. 16 in rows 2-5, columns 1-4; 100 just outside.
    xl.AddNewWorkbook(L"和", L"");
    for (long r = 2; r <= 5; ++r)
        for (long c = 1; c <= 4; ++c)
            xl.SetText(r, c, static_cast<double>((r - 2) * 4 + c));
    xl.SetText(6, 1, 100.0);
    xl.SetText(2, 5, 100.0);
    // The corners are given in reverse, bottom right first. The sum 1 + 2 + ... + 16 is 136, and
    // either of the neighbouring 100s would raise it to 236 if the range were one row or column
    // too large.
    xl.SetOperRange(5, 4, 2, 1);
    EXPECT_DOUBLE_EQ(xl.Sum(), 136);

    CExcelBase::CellArray cells;
    cells.Add({7, 1, L"K0+000"});
    cells.Add({7, 2, L"填"});
    xl.SetText(cells);
    EXPECT_EQ(xl.ReadOneRowInExcel(7, L' '), L"K0+000 填");
    xl.Delete(7);
    EXPECT_EQ(xl.GetText(7, 1), L"");
}

TEST_F(ExcelBaseTest, FormatsOfTheWorkingRange) {
    xl.AddNewWorkbook(L"表", L"");
    xl.SetText(1, 1, 2.5);
    xl.SetOperRange(1, 1, 1, 1);
    // GetText returns the text as formatted, so 2.5 with three decimals reads as 2.500.
    xl.SetPrecision(3);
    EXPECT_EQ(xl.GetText(1, 1), L"2.500");
    xl.SetPrecision(-1); // no change
    EXPECT_EQ(Str(xl.m_range->GetNumberFormat()), L"0.000");
    // Zero decimals still leave the decimal point in the format.
    xl.SetPrecision(0);
    EXPECT_EQ(Str(xl.m_range->GetNumberFormat()), L"0.");

    xl.SetStyleDQ(1);
    xl.SetStyleDQ(3); // changes nothing
    EXPECT_EQ(static_cast<long>(xl.m_range->GetHorizontalAlignment()),
              static_cast<long>(Excel::xlHAlignLeft));
    EXPECT_EQ(static_cast<long>(xl.m_range->GetVerticalAlignment()),
              static_cast<long>(Excel::xlVAlignCenter));

    // A one-row range with every flag: four edges and the lines between columns.
    xl.SetOperRange(3, 1, 3, 3);
    // The first four flags are the outer edges and the last two the inside lines. A single row has
    // no inside horizontal line, so that flag adds nothing here.
    xl.BorderAround(true, true, true, true, true, true, Excel::xlContinuous, RGB(255, 0, 0));
    for (long c = 1; c <= 3; ++c) {
        EXPECT_EQ(Edge(3, c, Excel::xlEdgeTop), Excel::xlContinuous) << c;
        EXPECT_EQ(Edge(3, c, Excel::xlEdgeBottom), Excel::xlContinuous) << c;
        EXPECT_EQ(Edge(3, c, Excel::xlEdgeRight), Excel::xlContinuous) << c;
    }
    EXPECT_EQ(Edge(3, 1, Excel::xlEdgeLeft), Excel::xlContinuous);
    // A 2 × 2 range with only the inside lines.
    xl.SetOperRange(6, 2, 5, 1);
    xl.BorderAround(false, false, false, false, true, true, Excel::xlDash, 0);
    // In rows 5 and 6, columns 1 and 2, the inside lines show as the right and bottom edges of
    // cell (5, 1). The outer edges must stay without a line.
    EXPECT_EQ(Edge(5, 1, Excel::xlEdgeRight), Excel::xlDash);
    EXPECT_EQ(Edge(5, 1, Excel::xlEdgeBottom), Excel::xlDash);
    EXPECT_EQ(Edge(5, 1, Excel::xlEdgeTop), Excel::xlLineStyleNone);
    EXPECT_EQ(Edge(6, 2, Excel::xlEdgeRight), Excel::xlLineStyleNone);
}

// A title's carriage returns show as its spacing, a CR LF as a line break;
// each column ends as wide as the widest text a cell of it holds alone
// needs (a text across merged columns does not count, a copied range takes
// its columns' needs along), a wider column staying as it is.
TEST_F(ExcelBaseTest, ColumnsFitTheTextsTheirCellsHoldAndTitlesShowTheirSpacing) {
    xl.AddNewWorkbook(L"表", L"");
    // The arguments are a column and its width. Column 1 starts narrower than its text needs and
    // column 2 wider, so fitting has to widen the one and leave the other.
    xl.SetOneRowWidth(1, 4);
    xl.SetOneRowWidth(2, 20);
    xl.SetOperRange(1, 1, 2, 3);
    xl.ManyToOne();
    xl.SetCellText(1, 1, L"土\r\r方\r\r计\r\r算\r\r表的标题");
    xl.SetCellText(3, 1, L"K1+710.536");
    xl.SetCellText(3, 2, L"12");
    xl.SetCellText(4, 4, L"a\r\n3000519.615");
    xl.SetOperRange(3, 1, 3, 1);
    xl.Copy(3, 6);
    // Fitting comes after all texts and the copy, since it works from what the cells have received
    // by then. A column gets the length of its widest line plus 1: K1+710.536 has 10 characters
    // and gives 11, and the second line of cell (4, 4) has 11 and gives 12.
    xl.FitColumnsToTexts();
    EXPECT_EQ(xl.GetText(1, 1), L"土  方  计  算  表的标题");
    EXPECT_EQ(xl.GetText(4, 4), L"a\n3000519.615");
    const auto width = [&](long col) {
        return static_cast<double>(xl.m_sheet->Cells->GetItem(_variant_t(1L), _variant_t(col))->GetColumnWidth());
    };
    EXPECT_DOUBLE_EQ(width(1), 11) << "K1+710.536 and a margin";
    EXPECT_DOUBLE_EQ(width(2), 20);
    // Column 5 is never touched, so it supplies the default width to compare with.
    EXPECT_DOUBLE_EQ(width(3), width(5)) << "the merged title widens nothing";
    EXPECT_DOUBLE_EQ(width(4), 12) << "3000519.615 and a margin";
    EXPECT_DOUBLE_EQ(width(6), 11) << "the copy of the stake";
}

TEST_F(ExcelBaseTest, OpenWorkbookMatchesTheFullPathNotTheName) {
    MakeBook(L"T:\\out\\a.xlsx", L"out");
    MakeBook(L"T:\\other\\a.xlsx", L"other");
    xl.OpenWorkbook(L"T:\\out\\a.xlsx", false);
    // This change exists only in memory until the workbook is saved.
    xl.SetText(2, 1, CString(L"changed"));
    // Another folder's workbook of the same name is opened, not the open one.
    xl.OpenWorkbook(L"T:\\other\\a.xlsx", true);
    EXPECT_EQ(xl.GetText(1, 1), L"other");
    EXPECT_EQ(static_cast<long>(xl.m_workbooks->GetCount()), 2);
    // The open one is reused, and saved first when asked.
    xl.OpenWorkbook(L"t:\\OUT\\a.xlsx", true);
    EXPECT_EQ(xl.GetText(2, 1), L"changed");
    EXPECT_EQ(static_cast<long>(xl.m_workbooks->GetCount()), 2);
    // A second application has to take the workbook from disk, so finding the changed text there
    // proves that it was saved.
    CExcelBase reader;
    ASSERT_TRUE(reader.RunExcel(false));
    reader.OpenWorkbook(L"T:\\out\\a.xlsx", false);
    EXPECT_EQ(reader.GetText(2, 1), L"changed");
    reader.ExitExcel();
}

TEST_F(ExcelBaseTest, SaveUnderAPathKeepsAnExistingFileUnlessOverwriting) {
    { std::ofstream(Native(L"T:\\out\\t.xls")) << "kept"; }
    xl.AddNewWorkbook(L"表", L"");
    xl.SetText(1, 1, CString(L"new"));
    xl.Save(L"T:\\out\\t.xls", false);
    std::ifstream kept(Native(L"T:\\out\\t.xls"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    // The stream is closed before the overwrite, because on Windows an open file can prevent its
    // replacement.
    kept.close();
    xl.Save(L"T:\\out\\t.xls", true);
    std::ifstream zip(Native(L"T:\\out\\t.xls"), std::ios::binary);
    char magic[2] = {};
    zip.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK"); // workbook content whatever the extension
}

TEST_F(ExcelBaseTest, AWorkbookLeftToTheUserIsKeptInTheWorkFolder) {
    // A workbook left from an earlier run would satisfy the check below without anything having
    // been saved.
    fs::remove_all(Native(L"T:\\Work"));
    {
        CExcelBase shown;
        ASSERT_TRUE(shown.RunExcel(false));
        shown.AddNewWorkbook(L"表", L"");
        shown.SetText(1, 1, CString(L"K0+000"));
        // The object goes out of scope while its application is visible and without ExitExcel.
        // That combination is what keeps the workbook.
        shown.SetVisable(true);
    }
    ASSERT_TRUE(fs::exists(Native(L"T:\\Work\\Book1_1.xlsx")));
    CExcelBase reader;
    ASSERT_TRUE(reader.RunExcel(false));
    reader.OpenWorkbook(L"T:\\Work\\Book1_1.xlsx", false);
    EXPECT_EQ(reader.GetText(1, 1), L"K0+000");
    reader.ExitExcel();
    // Hidden, or exited, nothing is kept.
    {
        CExcelBase hidden;
        ASSERT_TRUE(hidden.RunExcel(false));
        hidden.AddNewWorkbook(L"表", L"");
        hidden.SetText(1, 1, CString(L"x"));
    }
    EXPECT_FALSE(fs::exists(Native(L"T:\\Work\\Book1_2.xlsx")));
}

} // namespace

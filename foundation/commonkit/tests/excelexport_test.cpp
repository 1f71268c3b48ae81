/*
 * Exports string tables to workbook files and reads them back to check cells, column widths and
 * result codes. Titles and cells go in as flat string arrays, and the nested Sheet type opens the
 * saved file through the spreadsheet model to show what was really stored. The tests also cover
 * refused layouts, a target that cannot be written, and the automatic naming of tables shown
 * without a file name.
 */
#include "kit_test.h"

#include "commonkit/excelexport.h"
#include "commonkit/regkey.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "office/excel.h"
#include "win/files.h"

#include <vector>

namespace {

using kittest::KitTest;

// Builds the flat arrays the exporter takes. Cells run row by row, so with three titles items 0 to
// 2 are the first data row and 3 to 5 the second.
CStringArray Texts(std::initializer_list<const wchar_t*> texts) {
    CStringArray a;
    for (const wchar_t* t : texts)
        a.Add(t);
    return a;
}

class ExcelExportTest : public KitTest {
protected:
    // The saved workbook's first sheet, read back through the spreadsheet model.
    struct Sheet {
        Excel::_ApplicationPtr app;
        Excel::_WorksheetPtr sheet;
        // Rows and columns count from 1 and row 1 holds the titles, so the first data row is row
        // 2. The text is copied into a wstring before the temporary _bstr_t is destroyed.
        std::wstring Cell(long row, long column) {
            return std::wstring(static_cast<const wchar_t*>(_bstr_t(sheet->Cells->Item(row, column)->Value)));
        }
        double Width(long column) {
            Excel::RangePtr range = platform::office::ObjectAs<Excel::Range>(
                sheet->GetColumns()->Get(L"Item", {_variant_t(column)}));
            return static_cast<double>(range->GetColumnWidth());
        }
        ~Sheet() {
            // The test is needed because Open can stop at its ASSERT with no application created.
            if (app) app->Quit();
        }
    };
    void Open(Sheet& s, const wchar_t* file) {
        s.app.CreateInstance(L"Excel.Application");
        ASSERT_TRUE(s.app);
        Excel::_WorkbookPtr book = s.app->Workbooks->Open(file);
        s.sheet = book->Worksheets->Item(1L);
    }
};

TEST_F(ExcelExportTest, LayoutErrorsStartNothing) {
    // Seven cells do not divide into rows of three, which makes the layout invalid.
    CStringArray titles = Texts({L"a", L"b", L"c"}),
                 cells = Texts({L"1", L"2", L"3", L"4", L"5", L"6", L"7"});
    EXPECT_EQ(KV::ExportToExcelTable(L"T:\\x.xlsx", titles, cells, nullptr, nullptr, nullptr, 0),
              KV::EXCEL_BADLAYOUT);
    CStringArray many;
    for (int i = 0; i < 513; ++i)
        many.Add(L"t");
    EXPECT_EQ(KV::ExportToExcelTable(L"T:\\x.xlsx", many, CStringArray(), nullptr, nullptr, nullptr, 0),
              KV::EXCEL_TOOMANYCOLUMNS);
    // Both refusals must come before any file is created.
    EXPECT_FALSE(kittest::NativeExists(L"T:\\x.xlsx"));
}

TEST_F(ExcelExportTest, CellsAreTextAndLeftOutColumnsMoveLeft) {
    CStringArray titles = Texts({L"桩号", L"备注", L"坐标X"});
    CStringArray cells = Texts({L"007", L"隐藏", L"3000000.125", L"K0+020", L"x", L"3000001"});
    // -1 leaves the second column out, so the third moves into its place. Of the other widths, 10
    // is used as given and 30 comes out as 20.
    int widths[] = {10, -1, 30};
    std::vector<int> progress;
    // The callback is a plain function pointer, so its lambda cannot capture. The static pointer
    // gives it a way to reach the local vector.
    static std::vector<int>* seen = nullptr;
    seen = &progress;
    ASSERT_EQ(KV::ExportToExcelTable(
                  L"T:\\表.xlsx", titles, cells, [](int last, int row) { seen->push_back(last * 10 + row); },
                  nullptr, widths, 0),
              KV::EXCEL_OK);
    // Each entry is last * 10 + row: with two data rows last is 1, so rows 0 and 1 give 10 and 11.
    EXPECT_EQ(progress, (std::vector<int>{10, 11}));
    Sheet s;
    Open(s, L"T:\\表.xlsx");
    EXPECT_EQ(s.Cell(1, 1), L"桩号");
    EXPECT_EQ(s.Cell(1, 2), L"坐标X");
    EXPECT_EQ(s.Cell(2, 1), L"007"); // kept as text
    EXPECT_EQ(s.Cell(3, 2), L"3000001");
    EXPECT_EQ(s.Cell(1, 3), L"");
    EXPECT_DOUBLE_EQ(s.Width(1), 10);
    EXPECT_DOUBLE_EQ(s.Width(2), 20);
}

TEST_F(ExcelExportTest, WithoutWidthsAColumnIsAsWideAsItsLongestText) {
    CStringArray titles = Texts({L"名称", L"", L"长说明"});
    CStringArray cells = Texts({L"abcdef", L"", L"x", L"ab", L"", L"0123456789012345678901234"});
    ASSERT_EQ(KV::ExportToExcelTable(L"T:\\w.xlsx", titles, cells, nullptr, nullptr, nullptr, 0),
              KV::EXCEL_OK);
    Sheet s;
    Open(s, L"T:\\w.xlsx");
    // "abcdef" has 6 characters, more than its title; the second column is empty throughout and
    // gets 0; the third has a text of 25 characters but is held to 20.
    EXPECT_DOUBLE_EQ(s.Width(1), 6);
    EXPECT_DOUBLE_EQ(s.Width(2), 0);
    EXPECT_DOUBLE_EQ(s.Width(3), 20);
}

TEST_F(ExcelExportTest, AFileThatCannotBeWrittenIsReportedAndKept) {
    // A name that cannot be opened for writing stands for a file another program holds.
    kittest::fs::create_directories(Native(L"T:\\busy.xlsx"));
    // Answers the message box that the failed save brings up.
    Script(L"OK");
    CStringArray titles = Texts({L"a"}), cells = Texts({L"1"});
    EXPECT_EQ(KV::ExportToExcelTable(L"T:\\busy.xlsx", titles, cells, nullptr, nullptr, nullptr, 0),
              KV::EXCEL_FILEINUSE);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"文件T:\\busy.xlsx可能正被其它程序使用。保存失败！"), std::wstring::npos);
    EXPECT_TRUE(kittest::fs::is_directory(Native(L"T:\\busy.xlsx")));
}

// A table shown without a file name is kept in the work folder under the
// workbook's name and the first number whose file does not exist, so an
// earlier one is never overwritten; the outcome names it. Without a work
// folder it is not kept, and the outcome says so.
TEST_F(ExcelExportTest, AShownTableIsKeptInTheWorkFolderBesideTheEarlierOnes) {
    ASSERT_TRUE(KV::SetRegWorkDir(L"T:\\Work"));
    kittest::fs::create_directories(Native(L"T:\\Work"));
    // Takes number 1, so the new table has to be saved as Book1_2 and this text must survive.
    kittest::WriteText(L"T:\\Work\\Book1_1.xlsx", L"earlier");
    CStringArray titles = Texts({L"桩号", L"标高"}), cells = Texts({L"K0+000", L"100.000"});
    int result = 1;
    const commonkit::OfficeExportOutcome shown = KV::ShowExcelTable(titles, cells, nullptr, &result);
    EXPECT_EQ(result, KV::EXCEL_OK);
    ASSERT_TRUE(shown.written) << platform::WideToUtf8(shown.failure.GetString());
    EXPECT_EQ(shown.path, CString(L"T:\\Work\\Book1_2.xlsx"));
    EXPECT_EQ(kittest::ReadText(L"T:\\Work\\Book1_1.xlsx"), L"earlier");
    Sheet s;
    Open(s, L"T:\\Work\\Book1_2.xlsx");
    EXPECT_EQ(s.Cell(1, 2), L"标高");
    EXPECT_EQ(s.Cell(2, 1), L"K0+000");

    // An empty path stands for having no work folder.
    ASSERT_TRUE(KV::SetRegWorkDir(L""));
    const commonkit::OfficeExportOutcome unkept = KV::ShowExcelTable(titles, cells);
    EXPECT_FALSE(unkept.written);
    EXPECT_EQ(unkept.failure, CString(L"没有工作目录，EXCEL表格Book1未能保存！"));
}

} // namespace

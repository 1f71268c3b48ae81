#include "store_messages.h"
#include "store_test.h"

#include "roadstore/excelbase.h"
#include "roadstore/progressbar.h"
#include "roadstore/sheetarray.h"

#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

CStringArray Rows(std::initializer_list<const wchar_t*> lines) {
    CStringArray a;
    for (const wchar_t* l : lines)
        a.Add(l);
    return a;
}

std::vector<std::wstring> List(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].GetString());
    return out;
}

std::string FileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class SheetArrayTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        fs::create_directories(Native(L"T:\\out"));
    }
    void TearDown() override {
        EXPECT_EQ(CProgressBar::Window(), nullptr); // the progress dialog ended
        storetest::StoreTest::TearDown();
    }
    // A workbook with the sheets and cells given, saved under `path`.
    void MakeBook(const CString& path, const std::vector<std::wstring>& sheets,
                  const std::vector<std::tuple<int, long, long, std::wstring>>& cells) {
        CExcelBase xl;
        ASSERT_TRUE(xl.RunExcel(false));
        xl.AddNewWorkbook(static_cast<const wchar_t*>(nullptr), static_cast<long>(sheets.size()));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            xl.m_sheet = xl.m_sheets->GetItem(_variant_t(static_cast<long>(i + 1)));
            xl.SetSheetName(sheets[i].c_str());
        }
        for (const auto& [sheet, row, col, text] : cells) {
            xl.m_sheet = xl.m_sheets->GetItem(_variant_t(static_cast<long>(sheet)));
            xl.SetText(row, col, CString(text.c_str()));
        }
        xl.Save(path, true);
        xl.ExitExcel();
    }
    std::vector<std::wstring> Read(const CString& sheet, const CString& path) {
        CStringArray rows;
        EXPECT_TRUE(DL::ReadStringArrayFromExcel(sheet, path, rows));
        return List(rows);
    }
};

TEST_F(SheetArrayTest, NewWorkbookRoundTripsAndAnIndependentReaderAgrees) {
    const CString path = L"T:\\out\\ground.xlsx";
    CStringArray rows = Rows({L"桩号 填挖方 快车道", L"500000.125 填 3000000.5", L"_ 挖 0.000 1.5"});
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", path, rows));
    EXPECT_EQ(Read(L"土方结果", path),
              (std::vector<std::wstring>{L"桩号 填挖方 快车道", L"500000.125 填 3000000.5", L"_ 挖 0 1.5"}));
    EXPECT_FALSE(fs::exists(Native(L"T:\\out\\ground.xlsx.tmp~")));

    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    std::ofstream(Native(L"T:\\check.py"))
        << "import sys, openpyxl\n"
           "wb = openpyxl.load_workbook(sys.argv[1])\n"
           "assert wb.sheetnames == ['土方结果'], wb.sheetnames\n"
           "ws = wb['土方结果']\n"
           "assert ws['A1'].value == '桩号' and ws['C1'].value == '快车道'\n"
           "assert ws['A2'].value == 500000.125, ws['A2'].value\n"
           "assert ws['C2'].value == 3000000.5\n"
           "assert ws['A3'].value == '_' and ws['B3'].value == '挖'\n"
           "assert ws['D1'].value is None and ws.max_row == 3\n";
    const std::string cmd =
        python + " " + Native(L"T:\\check.py").string() + " " + Native(path.GetString()).string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(SheetArrayTest, ANewWorkbookTakesAnyFileNameThatNoSheetCouldCarry) {
    // Sheet names are at most 31 characters and hold no "[", "]", ":" ...;
    // file names may, and the sheet is named after the data, not the file.
    const wchar_t* const paths[] = {L"T:\\out\\main road ground elevations, section 2 [rev 3].xlsx",
                                    L"T:\\out\\R1_2026-12-17_ground_elevations_final.xlsx"};
    for (int i = 0; i < 2; ++i) {
        const wchar_t* path = paths[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面自然标高", path, Rows({L"K1 2"})));
        EXPECT_EQ(Read(L"横断面自然标高", path), (std::vector<std::wstring>{L"K1 2"}));
    }
}

TEST_F(SheetArrayTest, AnExistingWorkbookGetsItsSheetClearedOrAdded) {
    const CString path = L"T:\\out\\book.xlsx";
    MakeBook(path, {L"其它", L"土方结果"},
             {{1, 1, 1, L"keep"}, {2, 1, 1, L"old"}, {2, 2, 1, L"old"}, {2, 3, 1, L"old"}});
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", path, Rows({L"new 1"})));
    EXPECT_EQ(Read(L"土方结果", path), (std::vector<std::wstring>{L"new 1"}));
    EXPECT_EQ(Read(L"其它", path), (std::vector<std::wstring>{L"keep"}));

    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面自然标高", path, Rows({L"K1 2"})));
    EXPECT_EQ(Read(L"横断面自然标高", path), (std::vector<std::wstring>{L"K1 2"}));
    EXPECT_EQ(Read(L"土方结果", path), (std::vector<std::wstring>{L"new 1"}));
}

// An empty first cell before a filled second one reads as "_" and an empty
// cell after it ends the row; a blank row (or one whose first two cells are
// empty, a note beside the rows) is passed over and the rows after it read,
// each with its row on the sheet, where it ended the sheet and every row
// after it was lost; a row's empty cell before a filled one is told by its
// column.
TEST_F(SheetArrayTest, AnEmptyFirstCellIsUnderscoreAndABlankRowIsPassedOver) {
    const CString path = L"T:\\out\\rule.xlsx";
    MakeBook(path, {L"表"},
             {{1, 1, 2, L"b"}, {1, 1, 3, L"c"}, {1, 2, 1, L"a"}, {1, 2, 3, L"after a gap"}, {1, 3, 1, L"x"},
              {1, 5, 1, L"after a blank row"}, {1, 6, 3, L"a note"}, {1, 7, 1, L"y"}, {1, 7, 2, L"z"}});
    CStringArray rows;
    rows.Add(L"kept");
    std::vector<int> numbers{0}, gaps;
    ASSERT_TRUE(DL::ReadStringArrayFromExcel(L"表", path, rows, numbers, &gaps));
    EXPECT_EQ(List(rows), (std::vector<std::wstring>{L"kept", L"_ b c", L"a", L"x", L"after a blank row", L"y z"}));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 5, 7}));
    // The row "a" ended by its empty second cell while its third is filled.
    EXPECT_EQ(gaps, (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_EQ(Read(L"表", path), (std::vector<std::wstring>{L"_ b c", L"a", L"x", L"after a blank row", L"y z"}));
}

TEST_F(SheetArrayTest, CellValuesAreReadNotTheirDisplayedTexts) {
    const CString path = L"T:\\out\\values.xlsx";
    {
        CExcelBase xl;
        ASSERT_TRUE(xl.RunExcel(false));
        xl.AddNewWorkbook(L"表", L"");
        xl.SetText(1, 1, 500123.4567);
        xl.SetText(1, 2, CString(L"K1+200"));
        xl.SetOperRange(1, 1, 1, 1);
        xl.SetPrecision(1);
        ASSERT_EQ(xl.GetText(1, 1), L"500123.5");
        xl.Save(path, true);
        xl.ExitExcel();
    }
    EXPECT_EQ(Read(L"表", path), (std::vector<std::wstring>{L"500123.4567 K1+200"}));
}

// An Excel 97-2003 workbook (the office stand-in's sample, made by another
// writer) reads by content; writing a sheet into it replaces the file with
// the one format we write, its other sheets kept.
TEST_F(SheetArrayTest, AnOlderFormatWorkbookReadsAndIsWrittenOver) {
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    const CString path = L"T:\\out\\old.xls";
    fs::copy_file(fs::path(src) / "platform/office/tests/data/sample.xls", Native(path.GetString()));
    std::vector<std::wstring> rows = Read(L"桩号", path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rfind(L"桩号", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], L"K0+100 12.345 2026/12/16");
    EXPECT_EQ(rows[2], L"K0+120 7");
    EXPECT_EQ(Read(L"Sheet2", path), (std::vector<std::wstring>{L"二"}));

    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"桩号", path, Rows({L"K0+200 3"})));
    EXPECT_EQ(FileBytes(Native(path.GetString())).substr(0, 2), "PK");
    EXPECT_EQ(Read(L"桩号", path), (std::vector<std::wstring>{L"K0+200 3"}));
    EXPECT_EQ(Read(L"Sheet2", path), (std::vector<std::wstring>{L"二"}));
}

// The workbook replaces its file through the platform's atomic replacement:
// what holds the name a temporary once had (a folder) neither stops the save
// nor is touched.
TEST_F(SheetArrayTest, ASaveIsNotStoppedByWhatHoldsAPredictableTemporaryName) {
    const CString path = L"T:\\out\\ground.xlsx";
    fs::create_directories(Native(L"T:\\out\\ground.xlsx.tmp~"));
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", path, Rows({L"K0+200 3"})));
    EXPECT_EQ(Read(L"土方结果", path), (std::vector<std::wstring>{L"K0+200 3"}));
    EXPECT_TRUE(fs::is_directory(Native(L"T:\\out\\ground.xlsx.tmp~")));
}

TEST_F(SheetArrayTest, ReadFailuresShowTheirMessageAndLeaveTheRows) {
    m_checkMessageBoxes = false;
    MakeBook(L"T:\\out\\one.xlsx", {L"表"}, {{1, 1, 1, L"a"}});
    std::ofstream(Native(L"T:\\out\\text.xlsx")) << "not a workbook\n";
    struct Case {
        const wchar_t* path;
        const wchar_t* message;
    } cases[] = {
        {L"T:\\out\\none.xlsx", L"文件 T:\\out\\none.xlsx 不存在,请检查"},
        {L"T:\\out\\text.xlsx", L"文件 T:\\out\\text.xlsx 中没有数据,请检查"},
        {L"T:\\out\\one.xlsx", L"文件 T:\\out\\one.xlsx 当中,\n没有找到名称为 土方结果 的表单,请检查"},
    };
    for (const Case& c : cases) {
        CStringArray rows = Rows({L"kept"});
        Script(L"ok");
        EXPECT_FALSE(DL::ReadStringArrayFromExcel(L"土方结果", c.path, rows)) << c.message;
        EXPECT_NE(storetest::LastMessage().find(c.message), std::wstring::npos) << storetest::LastMessage();
        EXPECT_EQ(List(rows), (std::vector<std::wstring>{L"kept"}));
    }
}

TEST_F(SheetArrayTest, WritingOverAFileThatIsNoWorkbookFailsAndKeepsIt) {
    m_checkMessageBoxes = false;
    std::ofstream(Native(L"T:\\out\\text.xls")) << "not a workbook\n";
    Script(L"ok");
    EXPECT_FALSE(DL::WriteStringArrayToExcel(L"表", L"T:\\out\\text.xls", Rows({L"a b"})));
    EXPECT_NE(storetest::LastMessage().find(L"T:\\out\\text.xls"), std::wstring::npos);
    EXPECT_EQ(FileBytes(Native(L"T:\\out\\text.xls")), "not a workbook\n");
    EXPECT_FALSE(fs::exists(Native(L"T:\\out\\text.xls.tmp~")));
}

} // namespace

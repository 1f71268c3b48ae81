#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/brokenchain.h"
#include "roadstore/excelbase.h"
#include "roadstore/hthnfile.h"
#include "roadstore/sheetarray.h"

#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A fault of the file as the reader gives it: it ends, as every reader's
// does, in the file not being read.
std::wstring NotRead(const std::wstring& fault) {
    if (fault.empty() || fault.find(L"该文件未读入") != std::wstring::npos) return fault;
    return fault + (fault.back() == L'。' ? L"该文件未读入。" : L"，该文件未读入。");
}

HDM::CHthnData Uniform(double start, double end, double thick) {
    HDM::CHthnData r;
    r.m_dStartStake = start;
    r.m_dEndStake = end;
    r.m_dThick = thick;
    return r;
}

HDM::CHthnData BySide(double start, double end, bool symmetric, std::initializer_list<HDM::CDist_High> left,
                      std::initializer_list<HDM::CDist_High> right) {
    HDM::CHthnData r = Uniform(start, end, 0);
    r.m_bUniform = false;
    r.m_bSymmetric = symmetric;
    for (const HDM::CDist_High& s : left)
        r.m_left.Add(s);
    for (const HDM::CDist_High& s : symmetric ? left : right)
        r.m_right.Add(s);
    return r;
}

// Empties the cells of the workbook's sheet that hold "~" in `rows` (as
// written by DL::WriteStringArrayToExcel): a row with an empty cell before a
// filled one, as a designer leaves it.
void EmptyMarkedCells(const CString& path, const CStringArray& rows) {
    CExcelBase xl;
    ASSERT_TRUE(xl.RunExcel(false));
    xl.OpenWorkbook(path, false);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        CStringArray words;
        corelib::SplitText(rows[i], L' ', words);
        for (INT_PTR j = 0; j < words.GetSize(); ++j)
            if (words[j] == L"~") xl.SetText(static_cast<long>(i + 1), static_cast<long>(j + 1), CString());
    }
    xl.Save(path, true);
    xl.ExitExcel();
}

class HthnFileTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        chain.AddOneBC(1000, 1100);
    }
    // Reads a text file of these lines; false keeps the marker record.
    bool ReadText(const std::wstring& text, HDM::CHthnDataArray& records, CString& error) {
        suitetest::WriteText(path.GetString(), text);
        records.RemoveAll();
        records.Add(Uniform(7, 8, 9));
        error.Empty();
        return HDM::ReadHthnFile(path, records, &chain, error);
    }
    const CString path = L"T:\\r.hthn";
    CBrokenChain chain;
};

TEST_F(HthnFileTest, TextLinesAndReadBack) {
    HDM::CHthnDataArray records;
    records.Add(Uniform(100, 200, 0.8));
    records.Add(BySide(200, 1050.5, true, {{3, 0.5}, {2, 0.3}}, {}));
    records.Add(BySide(1050.5, 1200, false, {{2, 0}, {3, 0.5}}, {{4.25, 1}}));
    ASSERT_TRUE(HDM::WriteHthnFile(path, records, &chain));
    EXPECT_EQ(suitetest::ReadText(path.GetString()), L"VORL73\r\n"
                                                     L"a100 a200 1 0.800\r\n"
                                                     L"a200 b1150.5 2 对称\r\n"
                                                     L"左侧 3.000 0.500 2.000 0.300\r\n"
                                                     L"b1150.5 b1300 2 不对称\r\n"
                                                     L"左侧 2.000 0.000 3.000 0.500\r\n"
                                                     L"右侧 4.250 1.000\r\n");
    HDM::CHthnDataArray back;
    back.Add(Uniform(1, 2, 3)); // records are appended
    CString error;
    ASSERT_TRUE(HDM::ReadHthnFile(L" T:\\R.HTHN ", back, &chain, error)) << error.GetString();
    ASSERT_EQ(back.GetSize(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(back[i + 1] == records[i]) << i;
    EXPECT_EQ(back[2].m_right.GetSize(), 2); // symmetric: the right side is the left
}

TEST_F(HthnFileTest, LooseButValidLines) {
    HDM::CHthnDataArray records;
    CString error;
    // ";" lines and empty lines are skipped; a type word 1.9 is type 1.
    ASSERT_TRUE(ReadText(L"VORL73\r\n; note\r\n\r\n0 100 1.9 0.5\r\n100 200 2 不对称\r\n左侧\r\n右侧 1 2\r\n",
                         records, error))
        << error.GetString();
    ASSERT_EQ(records.GetSize(), 3);
    EXPECT_TRUE(records[1].m_bUniform);
    EXPECT_EQ(records[1].m_dThick, 0.5);
    EXPECT_EQ(records[2].m_left.GetSize(), 0);
    EXPECT_TRUE(records[2].m_right[0] == HDM::CDist_High(1, 2));
}

TEST_F(HthnFileTest, BadTextFilesNameTheLineAndChangeNothing) {
    const std::wstring file = L"文件：“T:\\r.hthn”中，";
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring error;
    } cases[] = {
        {"empty", L"", L"文件：“T:\\r.hthn”，是空文件。"},
        {"tag", L"VERL73\r\n", file + L"第1行格式错误，前四个字符串应该为“VORL”，请检查。"},
        {"version 72", L"VORL72\r\n", file + L"版本号：“72”不正确，必须大于73，请检查。"},
        {"five words", L"VORL73\r\n0 100 1 0.5\r\n0 100 1 0.5 x\r\n",
         file + L"第3行格式错误，应该有4个字符串，而此处有5个，请检查。"},
        {"type 3", L"VORL73\r\n0 100 3 0.5\r\n", file + L"第“2”行的计算类型错误，必须为“1”或“2”，请检查。"},
        {"huge type", L"VORL73\r\n0 100 10000000000000 0.5\r\n",
         file + L"第“2”行的计算类型错误，必须为“1”或“2”，请检查。"},
        {"even left line", L"VORL73\r\n0 100 2 对称\r\n左侧 1\r\n", file + L"第“3”行错误，请检查。"},
        {"right before left", L"VORL73\r\n0 100 2 不对称\r\n右侧 1 2\r\n左侧 1 2\r\n",
         file + L"第“3”行错误，请检查。"},
        {"wrong right line", L"VORL73\r\n0 100 2 不对称\r\n左侧 1 2\r\n左侧 1 2\r\n",
         file + L"第“4”行错误，请检查。"},
        {"head line last", L"VORL73\r\n0 100 1 0.5\r\n0 100 2 对称\r\n", file + L"第“3”行错误，请检查。"},
        {"no right line", L"VORL73\r\n0 100 2 不对称\r\n左侧 1 2\r\n", file + L"第“2”行错误，请检查。"},
        {"side word", L"VORL73\r\n0 100 2 两侧\r\n左侧 1 2\r\n",
         file + L"第“2”行错误，必须为“对称”或“不对称”，请检查。"},
        // A word that is no plain number, named with its line (it read as
        // 0, 100 or 500100 before).
        {"too large a thickness", L"VORL73\r\n0 100 1 1e999\r\n",
         L"文件T:\\r.hthn第2行有错:  厚度 1e999 表示有问题"},
        {"a thickness abc", L"VORL73\r\n0 100 1 abc\r\n", L"文件T:\\r.hthn第2行有错:  厚度 abc 表示有问题"},
        {"a thickness in exponent form", L"VORL73\r\n; note\r\n0 100 1 1e2\r\n",
         L"文件T:\\r.hthn第3行有错:  厚度 1e2 表示有问题"},
        {"stakes in exponent form and abc", L"VORL73\r\n5.001e5 abc 1 0.5\r\n",
         L"文件T:\\r.hthn第2行有错:  起点桩号 5.001e5 表示有问题  终点桩号 abc 表示有问题"},
        {"a type abc", L"VORL73\r\n0 100 abc 0.5\r\n", L"文件T:\\r.hthn第2行有错:  计算类型 abc 表示有问题"},
        {"a side pair's words", L"VORL73\r\n0 100 2 不对称\r\n左侧 3 0.5\r\n右侧 abc 0.5 2 1e2\r\n",
         L"文件T:\\r.hthn第4行有错:  宽度 abc 表示有问题  厚度 1e2 表示有问题"},
    };
    for (const Case& c : cases) {
        HDM::CHthnDataArray records;
        CString error;
        EXPECT_FALSE(ReadText(c.text, records, error)) << c.name;
        EXPECT_EQ(error, CString(NotRead(c.error).c_str())) << c.name;
        ASSERT_EQ(records.GetSize(), 1) << c.name;
        EXPECT_EQ(records[0].m_dThick, 9) << c.name;
    }
    HDM::CHthnDataArray records;
    CString error;
    Script(L"ok");
    EXPECT_FALSE(HDM::ReadHthnFile(L"T:\\r.txt", records, &chain, error)); // missing: a message box
    EXPECT_NE(storetest::LastMessage().find(L"指定的文件：T:\\r.txt不存在，请检查。"), std::wstring::npos);
    suitetest::WriteText(L"T:\\r.txt", L"VORL73\r\n");
    EXPECT_FALSE(HDM::ReadHthnFile(L"T:\\r.txt", records, &chain, error));
    EXPECT_EQ(error, CString(L"读取文件：“T:\\r.txt”时发生错误，请检查文件扩展名是否正确。该文件未读入。"));
}

TEST_F(HthnFileTest, ArchiveFileReadsAsUniformRecords) {
    HDM::CHthDataArray old;
    old.Add(HDM::CHthData(0, 100, 0.5));
    old.Add(HDM::CHthData(100, 250, 1.25));
    ASSERT_TRUE(HDM::WriteHthFile(L"T:\\r.hth", old));
    HDM::CHthnDataArray records;
    records.Add(Uniform(7, 8, 9)); // replaced
    CString error;
    ASSERT_TRUE(HDM::ReadHthnFile(L"T:\\r.HTH", records, &chain, error));
    ASSERT_EQ(records.GetSize(), 2);
    EXPECT_TRUE(records[1] == Uniform(100, 250, 1.25));
    EXPECT_FALSE(HDM::WriteHthFile(L"T:\\no\\such\\folder\\r.hth", old));
}

TEST_F(HthnFileTest, DamagedArchivesChangeNothing) {
    m_checkMessageBoxes = false; // the damaged file is reported with the error icon
    storetest::Stream good;
    good.I32(100).I32(1).F64(0).F64(100).F64(0.5);
    struct Case {
        const char* name;
        storetest::Stream stream;
    } cases[] = {
        {"truncated", good.Cut(good.size() - 1)},
        {"huge count", storetest::Stream().I32(100).I32(2000000000)},
        {"negative count", storetest::Stream().I32(100).I32(-1)},
        {"empty", storetest::Stream()},
    };
    for (const Case& c : cases) {
        c.stream.Save(L"T:\\r.hth");
        HDM::CHthDataArray old;
        old.Add(HDM::CHthData(1, 2, 3));
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadHthFile(L"T:\\r.hth", old)) << c.name;
        EXPECT_NE(storetest::LastMessage().find(L"打开文件发生未知错误"), std::wstring::npos) << c.name;
        EXPECT_EQ(old.GetSize(), 1) << c.name;

        HDM::CHthnDataArray records;
        records.Add(Uniform(7, 8, 9));
        CString error;
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadHthnFile(L"T:\\r.hth", records, &chain, error)) << c.name;
        EXPECT_EQ(error,
                  CString(L"读取文件：“T:\\r.hth”时发生错误，请使用“换土层厚度定义(New)”重新生成该文件。该文件未读入。"));
        EXPECT_EQ(records.GetSize(), 1) << c.name;
    }
}

TEST_F(HthnFileTest, SheetRowsWithCumulativeDistancesAndGaps) {
    HDM::CHthnDataArray records;
    records.Add(Uniform(0, 100, 0.8));
    records.Add(BySide(100, 200, true, {{3, 0.5}, {2, 0.3}}, {}));
    records.Add(BySide(200, 300, false, {{2, 0}, {3, 0.5}}, {{1, 1}}));
    records.Add(Uniform(300, 400, 0.2));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\r.XLS", records, &chain));
    CStringArray rows;
    ASSERT_TRUE(DL::ReadStringArrayFromExcel(L"换土层厚度", L"T:\\r.XLS", rows));
    const wchar_t* expected[] = {L"VORL73",       L"a0 a100 0.8",  L"a100 a200",    L"对称 0 3 0.5",
                                 L"_ 3 5 0.3",    L"右侧 0 3 0.5", L"_ 3 5 0.3",    L"a200 a300",
                                 L"左侧 2 5 0.5", L"右侧 0 1 1",   L"a300 a400 0.2"};
    ASSERT_EQ(rows.GetSize(), static_cast<INT_PTR>(std::size(expected)));
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        EXPECT_EQ(rows[i], CString(expected[i])) << i;

    HDM::CHthnDataArray back;
    CString error;
    ASSERT_TRUE(HDM::ReadHthnFile(L"T:\\r.xls", back, &chain, error)) << error.GetString();
    ASSERT_EQ(back.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(back[i] == records[i]) << i;
}

TEST_F(HthnFileTest, LooseSheetRows) {
    // Rows that fit no place are passed over; a gap between two segments is
    // a segment without replacement; right rows read whatever their first
    // word.
    CStringArray rows;
    for (const wchar_t* row : {L"anything", L"x", L"0 100", L"左侧 1 2 0.5", L"_ 4 5 0.25", L"右侧 0 1 1",
                               L"_ 1 2 2", L"1 2 3 4 5", L"100 200 0.4"})
        rows.Add(row);
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"换土层厚度", L"T:\\r.xlsx", rows));
    HDM::CHthnDataArray back;
    CString error;
    ASSERT_TRUE(HDM::ReadHthnFile(L"T:\\r.xlsx", back, &chain, error));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_TRUE(back[0] == BySide(0, 100, false, {{1, 0}, {1, 0.5}, {2, 0}, {1, 0.25}}, {{1, 1}, {1, 2}}));
    EXPECT_TRUE(back[1] == Uniform(100, 200, 0.4));
}

// The sheet form by the same rule: a row's word that is no plain number
// refuses the workbook, the row named, where it read as 0 (a number written
// "1e2" is a number cell of the workbook, 100, and reads so). A blank row
// is passed over (faults14/hthn-sheet-blank-row.xlsx, where it ended the
// sheet and the record after it was lost) and a fault after it names its
// row on the sheet; a head row whose thickness cell is empty
// (faults14/hthn-sheet-empty-thickness-cell.xlsx, read as a record by sides
// without segments) is named by its row and column.
TEST_F(HthnFileTest, ASheetRowWithAWordThatIsNoNumberIsNamedAndChangesNothing) {
    const HDM::CHthnData bySides = BySide(100, 200, false, {{3, 0.5}}, {{3, 0.25}});
    const struct {
        const char* name;
        std::vector<const wchar_t*> rows; // "" a blank row
        const wchar_t* error;             // empty: read as the two records
        HDM::CHthnData second;            // the second record read
    } cases[] = {
        {"a thickness abc", {L"VORL73", L"a0 a100 abc"}, L"文件T:\\r.xls第2行有错:  厚度 abc 表示有问题", {}},
        {"a distance with a decimal comma", {L"VORL73", L"a0 a100", L"左侧 0 3,5 0.5"},
         L"文件T:\\r.xls第3行有错:  终点距离 3,5 表示有问题", {}},
        {"a right row's thickness with its unit", {L"VORL73", L"a0 a100", L"左侧 0 3 0.5", L"右侧 0 3 0.5m"},
         L"文件T:\\r.xls第4行有错:  厚度 0.5m 表示有问题", {}},
        {"a stake abc", {L"VORL73", L"abc a100 0.5"}, L"文件T:\\r.xls第2行有错:  起点桩号 abc 表示有问题", {}},
        {"faults14: a blank row", {L"VORL73", L"a0 a100 0.5", L"", L"a100 a200 0.8"}, L"", Uniform(100, 200, 0.8)},
        {"blank rows inside a record", {L"VORL73", L"a0 a100 0.5", L"", L"a100 a200", L"", L"左侧 0 3 0.5",
                                        L"", L"右侧 0 3 0.25"}, L"", bySides},
        {"a word abc after a blank row", {L"VORL73", L"a0 a100 0.5", L"", L"", L"a100 a200 abc"},
         L"文件T:\\r.xls第5行有错:  厚度 abc 表示有问题", {}},
        {"faults14: an empty thickness cell", {L"VORL73", L"a0 a100", L"a100 a200 0.8"},
         L"文件T:\\r.xls第2行有错:  第3列(厚度)为空", {}},
        {"an empty thickness cell in the last row", {L"VORL73", L"a0 a100 0.5", L"a100 a200"},
         L"文件T:\\r.xls第3行有错:  第3列(厚度)为空", {}},
        // An empty cell before a filled one ("~"): a segment row read short
        // of its words became a head row, a head row's stake was lost.
        {"an empty cell inside a segment row",
         {L"VORL73", L"a0 a100 0.5", L"a100 a200", L"左侧 0 ~ 0.5", L"右侧 0 3 0.25"},
         L"文件T:\\r.xls第4行有错:  第3列为空", {}},
        {"an empty end stake cell", {L"VORL73", L"a0 a100 0.5", L"", L"a100 ~ 0.8"},
         L"文件T:\\r.xls第4行有错:  第2列为空", {}},
        {"good", {L"VORL73", L"a0 a100 0.5", L"a100 a200", L"左侧 0 3 0.5", L"右侧 0 3 0.25"}, L"", bySides},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray rows;
        for (const wchar_t* row : c.rows)
            rows.Add(row);
        ASSERT_TRUE(DL::WriteStringArrayToExcel(L"换土层厚度", L"T:\\r.xls", rows));
        EmptyMarkedCells(L"T:\\r.xls", rows);
        HDM::CHthnDataArray records;
        records.Add(Uniform(7, 8, 9));
        CString error;
        EXPECT_EQ(HDM::ReadHthnFile(L"T:\\r.xls", records, &chain, error), *c.error == 0);
        EXPECT_EQ(error, CString(NotRead(c.error).c_str()));
        if (*c.error != 0) {
            ASSERT_EQ(records.GetSize(), 1);
            continue;
        }
        ASSERT_EQ(records.GetSize(), 3);
        EXPECT_TRUE(records[1] == Uniform(0, 100, 0.5));
        EXPECT_TRUE(records[2] == c.second);
    }
}

// The version word: one this reader does not know (faults14/hthn-version-74.hthn,
// read as good with no records; "730", a slip for 73, the same; "73abc" read
// as 73) is named with its line and nothing is read; faults14's
// hthn-thickness-0.5O.hthn names its thickness; the same file with 0.5 reads
// whole in every line end, with tabs and without a final line end.
TEST_F(HthnFileTest, AVersionWordOtherThan73IsNamedAndAGoodFileReadsWholeInEveryLineEnd) {
    auto file = [](const wchar_t* tag, const wchar_t* thickness, const wchar_t* end, bool last) {
        const std::wstring lines[] = {tag, std::wstring(L"0 200 1 ") + thickness, L"200 428.005 2 对称",
                                      L"左侧 3 0.8 2 0.3"};
        std::wstring text;
        for (std::size_t i = 0; i < std::size(lines); ++i)
            text += lines[i] + (i + 1 < std::size(lines) || last ? end : L"");
        return text;
    };
    std::wstring tabs = file(L"VORL73", L"0.5", L"\r\n", true);
    for (std::size_t at = tabs.find(L' '); at != std::wstring::npos; at = tabs.find(L' ', at))
        tabs[at] = L'\t';
    const std::wstring named = L"文件：“T:\\r.hthn”中，";
    const struct {
        const char* name;
        std::wstring text;
        std::wstring error; // empty: read
    } cases[] = {
        {"faults14: version 74", file(L"VORL74", L"0.5", L"\r\n", true),
         named + L"第1行的版本号“74”不正确，必须为73，该文件未读入。"},
        {"version 730, a comment before it", L"; note\r\n" + file(L"VORL730", L"0.5", L"\r\n", true),
         named + L"第2行的版本号“730”不正确，必须为73，该文件未读入。"},
        {"version 73abc", file(L"VORL73abc", L"0.5", L"\r\n", true),
         named + L"第1行的版本号“73abc”不正确，必须为73，该文件未读入。"},
        {"version 7.3e1", file(L"VORL7.3e1", L"0.5", L"\r\n", true),
         named + L"第1行的版本号“7.3e1”不正确，必须为73，该文件未读入。"},
        {"version abc", file(L"VORLabc", L"0.5", L"\r\n", true),
         named + L"第1行的版本号“abc”不正确，必须为73，该文件未读入。"},
        {"version 1e2", file(L"VORL1e2", L"0.5", L"\r\n", true),
         named + L"第1行的版本号“1e2”不正确，必须为73，该文件未读入。"},
        {"a thickness abc", file(L"VORL73", L"abc", L"\n", true), L"文件T:\\r.hthn第2行有错:  厚度 abc 表示有问题"},
        {"a thickness 1e2", file(L"VORL73", L"1e2", L"\r", false), L"文件T:\\r.hthn第2行有错:  厚度 1e2 表示有问题"},
        {"faults14: a thickness 0.5O", file(L"VORL73", L"0.5O", L"\r\n", true),
         L"文件T:\\r.hthn第2行有错:  厚度 0.5O 表示有问题"},
        {"good, CR LF", file(L"VORL73", L"0.5", L"\r\n", true), L""},
        {"good, LF", file(L"VORL73", L"0.5", L"\n", true), L""},
        {"good, a CR alone", file(L"VORL73", L"0.5", L"\r", true), L""},
        {"good, tabs", tabs, L""},
        {"good, no final line end", file(L"VORL73", L"0.5", L"\r\n", false), L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HDM::CHthnDataArray records;
        CString error;
        EXPECT_EQ(ReadText(c.text, records, error), c.error.empty());
        EXPECT_EQ(error, CString(NotRead(c.error).c_str()));
        if (!c.error.empty()) {
            ASSERT_EQ(records.GetSize(), 1);
            EXPECT_EQ(records[0].m_dThick, 9);
            continue;
        }
        ASSERT_EQ(records.GetSize(), 3);
        EXPECT_TRUE(records[1] == Uniform(0, 200, 0.5));
        EXPECT_TRUE(records[2] == BySide(200, 428.005, true, {{3, 0.8}, {2, 0.3}}, {}));
    }
}

// A record by sides with nothing to replace is written on the sheet so that
// it reads back by sides, not as a head row whose thickness cell is empty.
TEST_F(HthnFileTest, ASheetRecordBySidesWithNothingToReplaceReadsBackBySides) {
    HDM::CHthnDataArray nothing;
    nothing.Add(BySide(0, 100, true, {{2, 0}, {3, 0}}, {}));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\r.xlsx", nothing, &chain));
    HDM::CHthnDataArray back;
    CString error;
    ASSERT_TRUE(HDM::ReadHthnFile(L"T:\\r.xlsx", back, &chain, error)) << error.GetString();
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_FALSE(back[0].m_bUniform);
    EXPECT_TRUE(back[0].m_bSymmetric);
    double most = 1;
    back[0].GetMaxThick(most);
    EXPECT_EQ(most, 0);
    EXPECT_EQ(back[0].GetThick(4, true), 0);
}

TEST(HthnRecords, ThicknessByDistanceAndRecordByStake) {
    const HDM::CHthnData r = BySide(0, 100, false, {{3, 0.5}, {2, 0.3}}, {{1, -0.7}});
    struct Case {
        double dist;
        bool left;
        double thick;
    } cases[] = {
        {-2, true, 0.5}, {3, true, 0.5}, {4, true, 0.3},     {6, true, 0},
        {0, true, 0.5},  {5, true, 0.3}, {0.5, false, -0.7}, {1.5, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.GetThick(c.dist, c.left), c.thick) << c.dist;
    EXPECT_EQ(Uniform(0, 1, 0.8).GetThick(50, false), 0.8);
    EXPECT_EQ(BySide(0, 1, false, {}, {}).GetThick(0, true), 0);
    double most = -1;
    r.GetMaxThick(most);
    EXPECT_EQ(most, 0.7);
    Uniform(0, 1, 0.8).GetMaxThick(most);
    EXPECT_EQ(most, 0.8);

    HDM::CHthnDataArray records;
    records.Add(Uniform(0, 100, 1));
    records.Add(Uniform(100, 200, 1));
    int second = 5;
    EXPECT_EQ(HDM::FindHthnData(records, 100, second), 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(HDM::FindHthnData(records, 150, second), 1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(HDM::FindHthnData(records, 250, second), -1);
    EXPECT_EQ(HDM::FindHthnData(records, 0, second), 0);
}

} // namespace

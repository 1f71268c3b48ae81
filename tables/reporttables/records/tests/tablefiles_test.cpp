// The temporary table files: each run's own private file, gone after it, and
// the two readers as the writers lay the files out.
#include "reporttest.h"

#include "reporttables/records/tablefiles.h"

#include "testkit/printers.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/pathmap.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

// Checks that a temporary table file is private to its run and gone afterwards, and that the two
// readers split table lines into rows, subtotals, title and notes. The fixture points TMPDIR at an
// empty folder of the sandbox, so any leftover file shows up there. The reader tests write their
// lines through Written, or name a file that was never made, and then compare the fields one by
// one. A refusal shows a message box, so those tests script the OK before the read and look for
// the text with Shown afterwards.
class TableFilesTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        m_temp = m_root / "usertemp";
        std::filesystem::create_directories(m_temp);
        // Must be set before a test makes its first CTableTempFile; the first test compares the
        // file's parent folder with this one.
        SandboxEnv().Set("TMPDIR", m_temp.string());
    }
    bool TempFolderEmpty() const { return std::filesystem::is_empty(m_temp); }
    // A file of the lines as a writer lays them down.
    CString Written(const std::wstring& lines) {
        // Each call uses this one path, so a test works with one such file at a time.
        const std::wstring path = std::wstring(reporttest::kProject) + L"\\table.dat";
        suitetest::WriteText(path, lines);
        return path.c_str();
    }

    std::filesystem::path m_temp;
};

// The inner block ends the life of both files before the folder is checked; without it they would
// still exist at the last expectation.
TEST_F(TableFilesTest, EachRunHasItsOwnPrivateFileAndLeavesNothingBehind) {
    {
        reporttables::CTableTempFile first(L"Ljtsfjsb", L".dat");
        reporttables::CTableTempFile second(L"Ljtsfjsb", L".dat");
        ASSERT_TRUE(first.Ok());
        ASSERT_TRUE(second.Ok());
        // Both objects got the same stem and extension, so the difference has to come from the
        // class itself.
        EXPECT_NE(first.Path(), second.Path());
        // Path() is a Windows path; stat and std::filesystem need the mapped native one.
        const std::string native = platform::MapPath(first.Path().GetString());
        EXPECT_EQ(std::filesystem::path(native).parent_path(), m_temp);
        EXPECT_EQ(std::filesystem::path(native).extension(), ".dat");
        struct stat info {};
        ASSERT_EQ(::stat(native.c_str(), &info), 0);
        // The mask drops the file type bits of st_mode; 0600 is read and write for the owner
        // alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        CStringArray lines;
        lines.Add(L"\"表\"");
        lines.Add(L"\"纵向调配示意\" \"a|b\"");
        ASSERT_TRUE(first.WriteLines(lines));
        EXPECT_EQ(::stat(native.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u); // the rewrite keeps it private
        CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> rows;
        CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> subtotals;
        CString title;
        CStringArray notes;
        ASSERT_TRUE(ReadLjtsfjsbTableFile(first.Path(), rows, title, subtotals, notes));
        EXPECT_EQ(title, L"表");
        ASSERT_EQ(notes.GetSize(), 1);
    }
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(TableFilesTest, StakeCoordinatesReadBackWithTheirDirections) {
    // The two lines differ on purpose: plain fields with single blanks, then a quoted stake, a tab
    // and blanks at both ends. %%d is the CAD code for the degree sign and must come back as that
    // sign.
    const CString path = Written(L"K0+000 3000000.5 500000.25 45%%d30'15\"\r\n"
                                 L"  \"K0+020\"\t3000010 500010 45.5%%d  \r\n");
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> rows;
    // If the reader appended instead, the size below would be 3 and rows[0] blank.
    rows.Add(ZZZBB_STRUCT{}); // emptied first
    ASSERT_TRUE(ReadZzzbbTableFile(path, rows));
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[0].m_text[0], L"K0+000");
    EXPECT_EQ(rows[0].m_text[1], L"3000000.5");
    EXPECT_EQ(rows[0].m_text[2], L"500000.25");
    EXPECT_EQ(rows[0].m_text[3], L"45°30'15\""); // one closing quote, as written
    EXPECT_EQ(rows[1].m_text[0], L"K0+020");
    EXPECT_EQ(rows[1].m_text[3], L"45.5°"); // a decimal direction gets none
}

// A false return does not mean an empty array: rows read before the bad line stay. In the first
// case K0+000 is kept and K0+020, after the empty line, is not.
TEST_F(TableFilesTest, StakeCoordinateFileRefusals) {
    const struct {
        const char* label;
        std::wstring lines; // empty: no file
        const wchar_t* message;
        int rowsKept;
    } rows[] = {
        {"an empty line", L"K0+000 1 2 3\r\n\r\nK0+020 1 2 3\r\n", L"临时文件格式有误!", 1},
        {"three fields", L"K0+000 1 2\r\n", L"临时文件格式有误!", 0},
        {"no file", L"", L"不能读取T:\\Prj\\gone.dat文件!", 0},
    };
    for (const auto& row : rows) {
        // Two cases expect the same message, so a transcript carried over would let the second
        // pass on the first one's text.
        platform::Interaction::Instance().Reset();
        const CString path = row.lines.empty() ? CString(L"T:\\Prj\\gone.dat") : Written(row.lines);
        Script(L"OK");
        CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> read;
        EXPECT_FALSE(ReadZzzbbTableFile(path, read)) << row.label;
        EXPECT_EQ(read.GetSize(), row.rowsKept) << row.label;
        EXPECT_TRUE(Shown(std::wstring(L"出错: ") + row.message)) << row.label;
    }
}

TEST_F(TableFilesTest, SubgradeEarthAndRockFileReadsAsItsWriterLaysItOut) {
    // The title; a data row of 31 fields; the 19-field row closing the group
    // on a whole kilometre; the page and kilometre subtotals of 26 fields; a
    // short subtotal of 16; the allocation note; the table's note; a line of
    // another shape.
    std::wstring data = L"\"K1+980\"";
    // The stake is field 0, so "vN" is field N counted from 0, and an expected text tells which
    // field was read. 1 + 29 + the closing flag makes 31.
    for (int v = 1; v <= 29; ++v)
        data += L" \"v" + std::to_wstring(v) + L"\"";
    data += L" \"0\"";
    std::wstring closing = L"\"K2+000\" \"a\" \"b\"";
    // 3 named fields, 15 empty ones and the flag make 19.
    for (int e = 0; e < 15; ++e)
        closing += L" \"\"";
    closing += L" \"1\"";
    std::wstring pageTotal = L"\"本页小计\"";
    // The label takes field 0, so the values start at s1, which lands in m_text[0].
    for (int v = 1; v <= 25; ++v)
        pageTotal += L" \"s" + std::to_wstring(v) + L"\"";
    std::wstring shortTotal = L"\"本公里小计\"";
    for (int v = 1; v <= 15; ++v)
        shortTotal += L" \"k" + std::to_wstring(v) + L"\"";
    // The table's note and the last line both have three fields, so the count alone cannot tell
    // them apart.
    const CString path =
        Written(L"\"土石方表 主路 一段\"\r\n" + data + L"\r\n" + closing + L"\r\n" + pageTotal + L"\r\n" +
                shortTotal +
                L"\r\n\"纵向调配示意\" \"甲|乙\"\r\n\"表注\" "
                L"\"土石方分类比例缺少K0+000～K0+040：其挖方全部计为挖余，填方全部计为填缺。\" \"\""
                L"\r\n\"x\" \"y\" \"z\"\r\n");
    CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> rows;
    CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> subtotals;
    CString title;
    CStringArray notes;
    ASSERT_TRUE(ReadLjtsfjsbTableFile(path, rows, title, subtotals, notes));
    EXPECT_EQ(title, L"土石方表 主路 一段"); // a quoted field keeps its blanks
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[0].m_text[0], L"K1+980");
    EXPECT_EQ(rows[0].m_text[17], L"v17");
    EXPECT_EQ(rows[0].m_text[18], L"v20"); // fields 19 and 20 are not kept
    EXPECT_EQ(rows[0].m_text[23], L"v25");
    EXPECT_EQ(rows[0].m_text[27], L"v29");
    // The flag is the last field of a row whatever its length: "0" in the 31-field row, "1" in the
    // 19-field one.
    EXPECT_EQ(rows[0].m_nKmFlag, 0);
    EXPECT_EQ(rows[1].m_text[0], L"K2+000");
    EXPECT_EQ(rows[1].m_text[2], L"b");
    EXPECT_EQ(rows[1].m_text[3], L"");
    EXPECT_EQ(rows[1].m_nKmFlag, 1);
    ASSERT_EQ(subtotals.GetSize(), 2);
    EXPECT_EQ(subtotals[0].m_text[0], L"s1");
    EXPECT_EQ(subtotals[0].m_text[24], L"s25");
    EXPECT_EQ(subtotals[1].m_text[14], L"k15");
    // The short subtotal has 15 values for members 0 to 14; the next member must stay empty.
    EXPECT_EQ(subtotals[1].m_text[15], L"");
    ASSERT_EQ(notes.GetSize(), 1);
    EXPECT_EQ(notes[0], L"甲\n乙");
    // The table's note, for a reader that asks for it; the rest as read.
    CString tableNote, error;
    // These two are emptied here, so their counts hold whether or not the reader clears them. The
    // rows go in still full, and a size of 2 afterwards shows that the reader does clear those.
    notes.RemoveAll();
    subtotals.RemoveAll();
    ASSERT_TRUE(ReadLjtsfjsbTableFile(path, rows, title, subtotals, notes, &error, &tableNote));
    EXPECT_EQ(tableNote, L"土石方分类比例缺少K0+000～K0+040：其挖方全部计为挖余，填方全部计为填缺。");
    EXPECT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(subtotals.GetSize(), 2);
    EXPECT_EQ(notes.GetSize(), 1);
}

TEST_F(TableFilesTest, AnUnreadableSubgradeFileIsReported) {
    Script(L"OK");
    CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> rows;
    CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> subtotals;
    CString title;
    CStringArray notes;
    EXPECT_FALSE(ReadLjtsfjsbTableFile(L"T:\\Prj\\none.dat", rows, title, subtotals, notes));
    EXPECT_TRUE(Shown(L"出错: 不能读取T:\\Prj\\none.dat文件!"));
}

} // namespace

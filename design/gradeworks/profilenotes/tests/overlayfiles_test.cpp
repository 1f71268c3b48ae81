// The overlay's .bqo and .bqn files: the lines a file gives as rows, the
// rows written unchanged in the ANSI code page with CR LF, and a write that
// fails.
#include "gradetest.h"

#include "gradeworks/profilenotes/overlayfiles.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using OverlayCells = std::vector<std::pair<std::wstring, std::wstring>>;

// Turns the rows into pairs of standard strings, which can be compared as a whole with the
// expected cells. Row order and empty cells are kept.
OverlayCells OverlayCellsOf(const std::vector<OverlayFileRow>& rows) {
    OverlayCells cells;
    for (const OverlayFileRow& row : rows) cells.emplace_back(row.stake.GetString(), row.value.GetString());
    return cells;
}

class OverlayFilesTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        // Starts the record of files given to the project, which the tests read through
        // ProjectFilesGiven.
        RecordProjectFiles(7102);
    }
};

TEST_F(OverlayFilesTest, EveryLineButCommentsIsARowOfTwoCells) {
    // The same content is read with both line endings, and neither may leave a stray character in
    // a cell.
    for (const char* ending : {"\r\n", "\n"}) {
        SCOPED_TRACE(ending);
        // The byte order mark stands right before the first comment, so it must be skipped for
        // that line to be seen as one. The two comment lines give no rows. A lone 5 gets an empty
        // value, the blank line becomes a row of two empty cells, and brackets, quotes and
        // trailing blanks are dropped.
        std::string bytes = std::string("\xEF\xBB\xBF") + "// a" + ending + "  ; b" + ending + "0,12.5" + ending +
                            "100 12.8" + ending + "5" + ending + "(1,2)" + ending + ending + "\"7\",\"8.5\"  " +
                            ending;
        suitetest::WriteBytes(L"T:\\Prj\\R1.bqo", bytes);
        std::vector<OverlayFileRow> rows;
        ASSERT_TRUE(ReadOverlayFile(L"T:\\Prj\\R1.bqo", rows));
        EXPECT_EQ(OverlayCellsOf(rows), (OverlayCells{{L"0", L"12.5"}, {L"100", L"12.8"}, {L"5", L""}, {L"1", L"2"}, {L"", L""},
                                        {L"7", L"8.5"}}));
    }
    CStringArray lines;
    suitetest::WriteText(L"T:\\Prj\\R1.bqn", L"// a\r\n0,5\r\n");
    // With false as the last argument the comment line is kept. The line ending at the end of the
    // file does not add a third line.
    ASSERT_TRUE(ReadOverlayLines(L"T:\\Prj\\R1.bqn", lines, false));
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(std::wstring(lines[0].GetString()), L"// a");

    // A missing file leaves the rows.
    std::vector<OverlayFileRow> kept{{L"1", L"2"}};
    // A failed read must leave the caller's rows as they were, so a list already filled is not
    // lost.
    EXPECT_FALSE(ReadOverlayFile(L"T:\\Prj\\none.bqo", kept));
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(OverlayFilesTest, CellsAreSavedAsTypedWithCrLfAndTheFileJoinsTheProject) {
    // Cells go out as text, so 0.0 and 12.50 keep their zeros. A row of two empty cells is still
    // written, as a lone comma.
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {{L"0.0", L"12.50"}, {L"100", L"路 "}, {L"", L""}}, nullptr));
    // "路" in GBK; a text cell in quotes, which the reader takes back with
    // its blank.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqn"), std::string("0.0,12.50\r\n100,\"\xC2\xB7 \"\r\n,\r\n"));
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\R1.bqn"});
    // The record is shared and returned by reference; it is emptied here so that the entry checked
    // above does not linger.
    gradetest::ProjectFilesGiven().clear();
    std::vector<OverlayFileRow> rows;
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {{L"0.0", L"12.50"}, {L"100", L"-3"}}, nullptr));
    ASSERT_TRUE(ReadOverlayFile(L"T:\\Prj\\R1.bqn", rows));
    EXPECT_EQ(OverlayCellsOf(rows), (OverlayCells{{L"0.0", L"12.50"}, {L"100", L"-3"}}));
    // An empty list writes an empty file.
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {}, nullptr));
    // No rows means no bytes at all, not even a line ending.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqn"), "");
}

TEST_F(OverlayFilesTest, DamagedLinesKeepTheirCellsThroughASaveAndARead) {
    struct DamagedRow {
        const char* label;
        std::string bytes; // the file
        OverlayCells cells;
    };
    // Each entry pairs the bytes of a file with the cells they must give. In "1,,2" the empty
    // middle field is the value and the third field is dropped. Quotes keep text such as // or ;
    // from being read as a comment.
    const DamagedRow rows[] = {
        {"overlay-empty-stake.bqo", "\"\",5\r\n", {{L"", L"5"}}},
        {"overlay-blank-in-cell.bqo", "\"1 2\",3\r\n", {{L"1 2", L"3"}}},
        {"an empty stake unquoted", ",5\r\n  ,  7\r\n(,8)\r\n", {{L"", L"5"}, {L"", L"7"}, {L"", L"8"}}},
        {"an empty value between", "1,,2\r\n", {{L"1", L""}}},
        {"text and signs in quotes", "\"\xC2\xB7\",\"+5\"\r\n\"//\",\";\"\r\n\" 4\",\"(1)\"\r\n",
         {{L"路", L"+5"}, {L"//", L";"}, {L" 4", L"(1)"}}},
        // The rows of the reading table above.
        {"the plain rows", "0,12.5\r\n100 12.8\r\n5\r\n(1,2)\r\n\r\n\"7\",\"8.5\"\r\n",
         {{L"0", L"12.5"}, {L"100", L"12.8"}, {L"5", L""}, {L"1", L"2"}, {L"", L""}, {L"7", L"8.5"}}},
    };
    // Each entry is read, saved, read and saved again. The cells must survive, and the second save
    // must repeat the bytes of the first.
    for (const DamagedRow& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteBytes(L"T:\\Prj\\R1.bqo", row.bytes);
        std::vector<OverlayFileRow> read;
        ASSERT_TRUE(ReadOverlayFile(L"T:\\Prj\\R1.bqo", read));
        EXPECT_EQ(OverlayCellsOf(read), row.cells);
        ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqo", read, nullptr));
        // The first save may differ from the original bytes: an empty stake given as \"\",5 is
        // written as ,5 while its cells stay the same. Hence the last check compares with this
        // text and not with the entry's bytes.
        const std::string saved = suitetest::ReadBytes(L"T:\\Prj\\R1.bqo");
        std::vector<OverlayFileRow> back;
        ASSERT_TRUE(ReadOverlayFile(L"T:\\Prj\\R1.bqo", back));
        EXPECT_EQ(OverlayCellsOf(back), row.cells);
        ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqo", back, nullptr));
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqo"), saved);
    }
    // Cells are written as typed where they read back so.
    CString line;
    ASSERT_TRUE(OverlayLineOfRow({L"0.0", L"12.50"}, line));
    EXPECT_EQ(line, CString(L"0.0,12.50"));
    ASSERT_TRUE(OverlayLineOfRow({L"", L"5"}, line));
    EXPECT_EQ(line, CString(L",5"));
    // Without the quotes the blank would separate 1 and 2 into two cells, so this cell cannot be
    // written as typed.
    ASSERT_TRUE(OverlayLineOfRow({L"1 2", L"3"}, line));
    EXPECT_EQ(line, CString(L"\"1 2\",3"));
}

TEST_F(OverlayFilesTest, ACellNoLineReadsBackAsIsRefusedAndTheOldFileKept) {
    suitetest::WriteBytes(L"T:\\Prj\\R1.bqo", "0,10\r\n");
    m_checkMessageBoxes = false;
    // Three cells that would not come back unchanged: one with a quote inside, one whose own outer
    // quotes the reader would strip, and one with a line break, which would split the row.
    for (const OverlayFileRow& row : {OverlayFileRow{L"1", L"a\"b"}, OverlayFileRow{L"\"2\"", L"5"},
                                      OverlayFileRow{L"3", L"4\n5"}}) {
        SCOPED_TRACE(row.value.GetString());
        // Starts with text, so the check below shows that a refusal empties the line.
        CString line = L"old";
        EXPECT_FALSE(OverlayLineOfRow(row, line));
        EXPECT_TRUE(line.IsEmpty());
        const size_t from = TranscriptSize();
        Script(L"OK\n");
        // The bad row comes second, after a good one. The message must count from 1 and name row
        // 2, and the whole save is refused, not just that row.
        EXPECT_FALSE(SaveOverlayFile(L"T:\\Prj\\R1.bqo", {{L"0", L"10"}, row}, nullptr));
        EXPECT_TRUE(Shown(L"第2行", from));
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqo"), "0,10\r\n");
    }
    // None of the three refused saves may have added the file to the project.
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

TEST_F(OverlayFilesTest, AFailedWriteIsReportedAndAddsNothing) {
    // A folder in the file's place.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\R1.bqo"));
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    // A folder of that name exists, so the file cannot be opened for writing. The save must return
    // false and show the path along with the failure.
    EXPECT_FALSE(SaveOverlayFile(L"T:\\Prj\\R1.bqo", {{L"0", L"10"}}, nullptr));
    EXPECT_TRUE(Shown(L"T:\\Prj\\R1.bqo"));
    EXPECT_TRUE(Shown(L"保存失败"));
    // A file is added to the project only after it has been written, so the record stays empty.
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

} // namespace

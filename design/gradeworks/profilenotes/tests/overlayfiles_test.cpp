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

OverlayCells OverlayCellsOf(const std::vector<OverlayFileRow>& rows) {
    OverlayCells cells;
    for (const OverlayFileRow& row : rows) cells.emplace_back(row.stake.GetString(), row.value.GetString());
    return cells;
}

class OverlayFilesTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        RecordProjectFiles(7102);
    }
};

TEST_F(OverlayFilesTest, EveryLineButCommentsIsARowOfTwoCells) {
    for (const char* ending : {"\r\n", "\n"}) {
        SCOPED_TRACE(ending);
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
    ASSERT_TRUE(ReadOverlayLines(L"T:\\Prj\\R1.bqn", lines, false));
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(std::wstring(lines[0].GetString()), L"// a");

    // A missing file leaves the rows.
    std::vector<OverlayFileRow> kept{{L"1", L"2"}};
    EXPECT_FALSE(ReadOverlayFile(L"T:\\Prj\\none.bqo", kept));
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(OverlayFilesTest, CellsAreSavedAsTypedWithCrLfAndTheFileJoinsTheProject) {
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {{L"0.0", L"12.50"}, {L"100", L"路 "}, {L"", L""}}, nullptr));
    // "路" in GBK.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqn"), std::string("0.0,12.50\r\n100,\xC2\xB7\r\n,\r\n"));
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\R1.bqn"});
    gradetest::ProjectFilesGiven().clear();
    std::vector<OverlayFileRow> rows;
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {{L"0.0", L"12.50"}, {L"100", L"-3"}}, nullptr));
    ASSERT_TRUE(ReadOverlayFile(L"T:\\Prj\\R1.bqn", rows));
    EXPECT_EQ(OverlayCellsOf(rows), (OverlayCells{{L"0.0", L"12.50"}, {L"100", L"-3"}}));
    // An empty list writes an empty file.
    ASSERT_TRUE(SaveOverlayFile(L"T:\\Prj\\R1.bqn", {}, nullptr));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bqn"), "");
}

TEST_F(OverlayFilesTest, AFailedWriteIsReportedAndAddsNothing) {
    // A folder in the file's place.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\R1.bqo"));
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    EXPECT_FALSE(SaveOverlayFile(L"T:\\Prj\\R1.bqo", {{L"0", L"10"}}, nullptr));
    EXPECT_TRUE(Shown(L"T:\\Prj\\R1.bqo"));
    EXPECT_TRUE(Shown(L"保存失败"));
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

} // namespace

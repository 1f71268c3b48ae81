// "MergeCells" and "UnmergeCells" on a drawn road table: corners in either
// order, the same cell twice, a pick inside a merged range, points outside
// the table, Esc ending the run and one undo taking the run back.
#include "scheduleuitest.h"

#include "testkit/sandbox.h"

#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace scheduleuitest {
namespace {

// Draws one road table through its creation command, then runs the merge and unmerge commands on
// it with scripted picks. SetUp keeps the id of the table in m_table; PickTable and CellPoint turn
// it into script lines, and Merged reads the resulting range back from the database. Each test
// works on a freshly drawn table, so row and column numbers mean the same cells throughout.
class CellCommandsTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.jk", L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n");
        Script(L"ok\n500000,3000000\n");
        Eval(L"(command \"CreateWidenTable\")");
        const auto tables = suitetest::EntitiesOf<CTableEntity>(Db());
        // Stops before tables[0] is read; a fatal failure in SetUp also keeps the test body from
        // running with an unset m_table.
        ASSERT_EQ(tables.size(), 1u);
        m_table = tables[0];
        // Discards what the drawing command printed, so that a test finds only the messages of its
        // own run.
        Printed();
        m_expectDry = true; // Esc at the last prompt ends each run
    }
    // The middle of the cell, as a scripted point.
    std::wstring CellPoint(int row, int column) {
        const AcGePoint3d at = CellPointOf(m_table, row, column, true);
        wchar_t text[96];
        std::swprintf(text, 96, L"%.6f,%.6f", at.x, at.y);
        return text;
    }
    std::wstring PickTable() { return Pick(m_table, CellPointOf(m_table, 1, 0, false)); }
    // The merged range of the cell as "r1-r2,c1-c2", "" when not merged.
    std::wstring Merged(int row, int column) {
        // Opened for read and closed before returning, since an object left open would block the
        // next command from changing the table.
        CTableEntity* table = nullptr;
        EXPECT_EQ(acdbOpenObject(table, m_table, AcDb::kForRead), Acad::eOk);
        int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        const bool merged = table->isMergedCell(row, column, &r1, &r2, &c1, &c2);
        table->close();
        // A range of a single cell counts as not merged: 2-2,1-1 gives "", while 2-2,0-1 is
        // returned.
        if (!merged || (r1 == r2 && c1 == c2)) return L"";
        return std::to_wstring(r1) + L"-" + std::to_wstring(r2) + L"," + std::to_wstring(c1) + L"-" + std::to_wstring(c2);
    }

    AcDbObjectId m_table;
};

TEST_F(CellCommandsTest, CornersInEitherOrderMergeTheSameRectangleAndOneUndoTakesItBack) {
    const struct {
        const char* what;
        int firstRow, firstColumn, secondRow, secondColumn;
    } cases[] = {{"upper left first", 2, 0, 3, 1}, {"lower right first", 3, 1, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Script(PickTable() + L"\n" + CellPoint(c.firstRow, c.firstColumn) + L"\n" +
               CellPoint(c.secondRow, c.secondColumn) + L"\n");
        Eval(L"(command \"MergeCells\")");
        // (3,0) and (2,1) are the two corners neither case picks, so the whole rectangle must be
        // merged and not just the picked cells.
        EXPECT_EQ(Merged(3, 0), L"2-3,0-1");
        EXPECT_EQ(Merged(2, 1), L"2-3,0-1");
        // Besides being checked, the undo gives the second case the same unmerged table to start
        // from.
        Eval(L"(command \"_.UNDO\" \"1\")");
        EXPECT_EQ(Merged(2, 0), L"");
    }
}

TEST_F(CellCommandsTest, TheSameCellTwiceMergesNothingAndSaysNothing) {
    Script(PickTable() + L"\n" + CellPoint(2, 1) + L"\n" + CellPoint(2, 1) + L"\n");
    Eval(L"(command \"MergeCells\")");
    EXPECT_EQ(Merged(2, 1), L"");
    EXPECT_EQ(Printed().find(L"失败"), std::wstring::npos);
}

TEST_F(CellCommandsTest, APointOutsideTheTableIsNamedAndTheNextCellAsked) {
    Script(PickTable() + L"\n400000,2000000\n" + CellPoint(2, 0) + L"\n" + CellPoint(2, 0) + L"\n" +
           CellPoint(2, 1) + L"\n");
    Eval(L"(command \"MergeCells\")");
    EXPECT_NE(Printed().find(L"400000.000,2000000.000 位置不正确，请查看是否在表格实体内部."), std::wstring::npos);
    // The run goes on after the refused point: the later picks still merge (2,0) with (2,1).
    EXPECT_EQ(Merged(2, 0), L"2-2,0-1");
}

TEST_F(CellCommandsTest, APickInsideAMergedRangeSplitsAllOfItAndAPlainCellCannotBeSplit) {
    Script(PickTable() + L"\n" + CellPoint(2, 0) + L"\n" + CellPoint(3, 2) + L"\n");
    Eval(L"(command \"MergeCells\")");
    ASSERT_EQ(Merged(2, 0), L"2-3,0-2");
    SetEcho(1);
    // (2,3) lies just right of the range, which ends at column 2, and brings the message; (3,2) is
    // the last cell of the range, not its first, and still splits all six cells.
    Script(PickTable() + L"\n" + CellPoint(2, 3) + L"\n" + CellPoint(3, 2) + L"\n");
    Eval(L"(command \"UnmergeCells\")");
    EXPECT_EQ(Echo(), 1);
    EXPECT_NE(Printed().find(L"无法拆分."), std::wstring::npos);
    for (int row : {2, 3})
        for (int column : {0, 1, 2})
            EXPECT_EQ(Merged(row, column), L"") << row << "," << column;
}

TEST_F(CellCommandsTest, EveryMergeOfARunIsTakenBackByOneUndo) {
    // Four picks in one run form two pairs, one merged range in row 2 and one in row 3.
    Script(PickTable() + L"\n" + CellPoint(2, 0) + L"\n" + CellPoint(2, 1) + L"\n" + CellPoint(3, 0) + L"\n" +
           CellPoint(3, 1) + L"\n");
    Eval(L"(command \"MergeCells\")");
    ASSERT_EQ(Merged(2, 0), L"2-2,0-1");
    ASSERT_EQ(Merged(3, 0), L"3-3,0-1");
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_EQ(Merged(2, 0), L"");
    EXPECT_EQ(Merged(3, 0), L"");
    // The undo takes back the merges but not the earlier command that drew the table.
    EXPECT_EQ(TableEntities(), 1);
}

} // namespace
} // namespace scheduleuitest

// The intersection range rows' checks and the board default values kept in
// the project's kvvrcfg.ini.
#include "routeplan/sectionforms/boarddefaults.h"
#include "routeplan/sectionforms/crossrangerows.h"

#include "roadcore/sectiondata/boardtypes.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two independent subjects share this fixture. The range rows go as text cells through
// CheckCrossRangeRows, which answers true or gives the message for the first fault. The board
// defaults go from board to row cells, back to a board, and then through the project's ini file,
// where RoadPub::GetDefaultBlkValue must read what BoardDefaults::Save wrote. The project has to
// be made current before that saving and reading.
class RangesDefaultsTest : public suitetest::DrawingTest {};

TEST_F(RangesDefaultsTest, RowsAreRefusedWithTheFirstFault) {
    // The cells are centre, front, back, left, right and interval. This row covers 100 - 10 to 100
    // + 20, that is 90 to 120.
    const CrossRangeRow a{L"100", L"10", L"20", L"50", L"50", L"4"};
    struct Case {
        const char* name;
        std::vector<CrossRangeRow> rows;
        int mode;
        const wchar_t* message; // null: taken
    };
    // Sharing an end counts as overlap: 130 with 10 in front starts at 120, where row a ends. Rows
    // are compared with all others, not just neighbours, and need not be sorted. A cell holding
    // only a blank counts as missing, and the left distance and interval are demanded in mode 2.
    const std::vector<Case> cases = {
        {"apart", {a, {L"200", L"10", L"10"}}, 0, nullptr},
        {"touching", {a, {L"130", L"10", L"10"}}, 0, L"第1行和第2行桩号范围有重叠，请重新输入。"},
        {"rows 1 and 3 overlap",
         {a, {L"500", L"1", L"1"}, {L"110", L"1", L"1"}},
         0,
         L"第1行和第3行桩号范围有重叠，请重新输入。"},
        {"out of order, apart", {{L"500", L"1", L"1"}, a}, 0, nullptr},
        {"no front", {{L"100", L" ", L"1"}}, 0, L"第1行没有输入前点距离，请重新输入。"},
        {"no back on row 2", {a, {L"300", L"1", L""}}, 0, L"第2行没有输入后点距离，请重新输入。"},
        {"both 0", {{L"100", L"0", L"0.000"}}, 0, L"第1行前、后点距离都为0，请重新输入。"},
        {"no centre", {{L"", L"1", L"1"}}, 0, L"第1行没有输入桩号，请重新输入。"},
        {"sampling without interval",
         {{L"100", L"1", L"1", L"50", L"50", L""}},
         2,
         L"第1行没有输入采样间距，请重新输入。"},
        {"sampling without left",
         {{L"100", L"1", L"1", L"", L"50", L"4"}},
         2,
         L"第1行没有输入左侧距离，请重新输入。"},
        {"interval not needed", {{L"100", L"1", L"1"}}, 1, nullptr},
    };
    const CBrokenChain chains;
    for (const Case& c : cases) {
        CString message;
        // A null message in the table means the rows must be accepted, so the text is compared for
        // refused rows only.
        EXPECT_EQ(CheckCrossRangeRows(c.rows, c.mode, chains, message), c.message == nullptr) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(message, c.message) << c.name;
        }
    }
}

TEST_F(RangesDefaultsTest, DefaultBoardsShowAndStoreTheirValues) {
    HDM::CBlkDataArray boards;
    BoardDefaults::FillWhenEmpty(boards);
    ASSERT_EQ(boards.GetSize(), 5);
    const wchar_t* names[] = {L"快车道", L"慢车道", L"绿化带", L"人行道", L"路肩"};
    for (INT_PTR i = 0; i < 5; ++i) {
        CStringArray cells;
        BoardDefaults::BoardToRow(boards[i], cells);
        ASSERT_EQ(cells.GetSize(), 7);
        const wchar_t* expected[] = {names[i], L"-1.500", L"单坡", L"0.500", L"0.000", L"0.180", L"否"};
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(cells[j], expected[j]) << i << " " << j;
    }
    BoardDefaults::FillWhenEmpty(boards); // a filled array stays
    EXPECT_EQ(boards.GetSize(), 5);

    CStringArray row;
    for (const wchar_t* cell : {L"慢车道", L"-2.25", L"双坡", L"0.42", L"0.1", L"0.2", L"是"})
        row.Add(cell);
    const HDM::CBlkData slow = BoardDefaults::RowToBoard(row);
    // The value text swaps the row's fifth and sixth cells: 0.1 and 0.2 come out as 0.200 and
    // 0.100. Double slope and "是" both become 1.
    EXPECT_EQ(BoardDefaults::ValueText(slow), L"-2.250 1 0.420 0.200 0.100 1");
    row[0] = L"other";
    row[1] = L"abc";
    // An unknown name falls back to the shoulder kind, and text that is no number gives a slope of
    // 0; neither is refused.
    EXPECT_EQ(BoardDefaults::RowToBoard(row).m_nType, HDM::kShoulder);
    EXPECT_EQ(BoardDefaults::RowToBoard(row).m_dCrossSlope, 0);

    suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", L"[其它]\r\nx=1\r\n");
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
    // One board differs from the defaults, so reading back plain defaults instead of the saved
    // values would fail.
    boards[1] = slow;
    ASSERT_TRUE(BoardDefaults::Save(boards));
    HDM::CBlkDataArray back;
    RoadPub::GetDefaultBlkValue(back);
    ASSERT_EQ(back.GetSize(), 5);
    for (INT_PTR i = 0; i < 5; ++i)
        EXPECT_EQ(BoardDefaults::ValueText(back[i]), BoardDefaults::ValueText(boards[i])) << i;
}

} // namespace

// Board lines by hand: offsets of a picked base line on either side with
// the distance changed and marks undone, lines square to a board line over
// a half width, and the trimming question.
#include "junctionwork/division/boardlines.h"

#include "divisiontest.h"

#include <algorithm>

namespace {

using divisiontest::Board;
using divisiontest::Pick;

class BoardLinesTest : public divisiontest::DivisionTest {
protected:
    // The base set-up runs first because it creates the layers, among them the boundary's.
    void SetUp() override {
        DivisionTest::SetUp();
        m_boundary = Add(Square(0, 0, 40, 40), L"PP-DL-JCKBJ");
    }
    // Sorted, so the order of drawing does not matter, but duplicates are kept: a line drawn twice
    // at one level makes the count wrong.
    std::vector<double> Levels(bool horizontal) {
        std::vector<double> levels;
        for (const Board& b : Boards())
            if (horizontal ? b.Horizontal() : b.Vertical()) levels.push_back(horizontal ? b.a.y : b.a.x);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    static void ExpectLevels(const std::vector<double>& got, const std::vector<double>& want) {
        // The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    }
};

TEST_F(BoardLinesTest, DistancesShowWithoutTrailingZeros) {
    const struct {
        double value;
        const wchar_t* shown;
    } rows[] = {{4.0, L"4"}, {2.5, L"2.5"}, {10, L"10"}, {0.125, L"0.125"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(junctionwork::FormatBoardDistance(row.value)), row.shown);
}

TEST_F(BoardLinesTest, OffsetsUpToThePicksWithTheDistanceChanged) {
    // The base sticks out 10 beyond the square at both ends, so that trimming can be seen on the
    // copies.
    Line(-10, 20, 50, 20, L"OTHER");
    // The base point 0.05 off the base: a copy of it is the base line.
    Script(Pick(10, 20) + L"\n\n" + Pick(20, 20.05) + L"\n" + Pick(20, 29) + L"\nG\n2.5\n" + Pick(20, 26) + L"\n" +
           Pick(20, 11) + L"\n\n\n");
    EXPECT_TRUE(junctionwork::CreateBoardsByOffset(m_boundary));
    // The pick at 29 with distance 4 would give 24 and 28, but the later pick on that side
    // replaces them: 26 with 2.5 gives 22.5 and 25, as 27.5 is past it. Below, 11 gives 17.5, 15
    // and 12.5.
    ExpectLevels(Levels(true), {12.5, 15, 17.5, 20, 22.5, 25});
    for (const Board& b : Boards()) { // trimmed to the square
        EXPECT_NEAR(std::min(b.a.x, b.b.x), 0, 1e-6);
        EXPECT_NEAR(std::max(b.a.x, b.b.x), 40, 1e-6);
    }
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"当前偏移距离为4m, 修改 G / 点示偏移方向和范围:"), std::wstring::npos);
    EXPECT_NE(shown.find(L"当前偏移距离为2.5m"), std::wstring::npos);
    EXPECT_NE(shown.find(L"\n输入新的偏移距离<4>:"), std::wstring::npos);
}

TEST_F(BoardLinesTest, AnUndoneMarkGivesItsLinesBackToTheirSide) {
    // The first U comes before any mark and brings the message that all marks are undone; the
    // second takes back the pick at 33.
    Line(0, 20, 40, 20, L"OTHER");
    // Two picks on the left, U, a third on the left: one set of lines there.
    Script(Pick(10, 20) + L"\n\n" + Pick(20, 20) + L"\nU\n" + Pick(20, 29) + L"\n" + Pick(20, 33) + L"\nU\n" +
           Pick(20, 27) + L"\n\nN\n");
    EXPECT_TRUE(junctionwork::CreateBoardsByOffset(m_boundary));
    // The last pick, 27, allows one step of 4 to 24, since 28 is past it; the pick at 29 would
    // have kept 28 as well.
    ExpectLevels(Levels(true), {20, 24});
    EXPECT_NE(suitetest::CommandLineText().find(L"\n本次所有标注已被Undo!"), std::wstring::npos);
}

TEST_F(BoardLinesTest, TheTrimmingQuestion) {
    // An empty answer trims just as Y does, and a small n is taken as no.
    const struct {
        const wchar_t* answer;
        double from, to;
    } rows[] = {{L"", 0, 40}, {L"Y", 0, 40}, {L"n", -10, 50}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        const AcDbObjectId base = Line(-10, 20, 50, 20, L"OTHER");
        // This base point is 5 off the picked line, so the first board line goes through it at 25;
        // the next is 29, and 33 would pass the pick at 30.
        Script(Pick(10, 20) + L"\n\n" + Pick(20, 25) + L"\n" + Pick(20, 30) + L"\n\n" + row.answer + L"\n");
        EXPECT_TRUE(junctionwork::CreateBoardsByOffset(m_boundary));
        const std::vector<Board> boards = Boards();
        ASSERT_EQ(boards.size(), 2u); // the base line through the point and 29
        for (const Board& b : boards) {
            EXPECT_NEAR(std::min(b.a.x, b.b.x), row.from, 1e-6);
            EXPECT_NEAR(std::max(b.a.x, b.b.x), row.to, 1e-6);
        }
        // Both the boards and the base go before the next row, which counts boards afresh and
        // picks at the same place.
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
        KV::Erase(base);
    }
}

TEST_F(BoardLinesTest, EndingBeforeTheBasePointDrawsNothingMore) {
    Line(0, 20, 40, 20, L"OTHER");
    Script(L"");
    EXPECT_FALSE(junctionwork::CreateBoardsByOffset(m_boundary));
    Script(Pick(10, 20) + L"\n\n\n");
    EXPECT_FALSE(junctionwork::CreateBoardsByOffset(m_boundary));
    // A false result does not mean an untouched drawing: the base line is copied before the base
    // point is asked for.
    EXPECT_EQ(Boards().size(), 1u); // the base copy stays
}

TEST_F(BoardLinesTest, PerpendicularLinesOverTheHalfWidth) {
    // An empty spacing means 4. The range pick at x = 29.5 ends the rows at 28 and 29. The half
    // width is picked 2 from the line in the first row but comes out as 4; in the second it is 6
    // and stays 6.
    const struct {
        double halfY;
        const wchar_t* spacing;
        double half;
        std::vector<double> xs;
    } rows[] = {{22, L"", 4, {20, 24, 28}}, {26, L"3", 6, {20, 23, 26, 29}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.half);
        // The base is itself on the board layer, so Boards() returns it too and the loop below has
        // to skip it as not vertical.
        Line(0, 20, 40, 20, L"PP-DL-JCKBK");
        // A base point 0.5 off the line is on it; 1.5 off is refused.
        Script(Pick(10, 20) + L"\n" + Pick(20, 21.5) + L"\n" + Pick(20, 20.5) + L"\n" + row.spacing + L"\n" +
               Pick(20, row.halfY) + L"\n" + Pick(29.5, 31) + L"\n\n\n");
        EXPECT_TRUE(junctionwork::CreateBoardsByPerpendicular(m_boundary));
        std::vector<double> xs;
        for (const Board& b : Boards()) {
            if (!b.Vertical()) continue;
            xs.push_back(b.a.x);
            // The lines reach the half width to both sides of the base, hence twice the value.
            EXPECT_NEAR(std::fabs(b.a.y - b.b.y), 2 * row.half, 1e-6);
        }
        std::sort(xs.begin(), xs.end());
        ExpectLevels(xs, row.xs);
        EXPECT_NE(suitetest::CommandLineText().find(L"\n基点不在所选基线上,请重新点取!"), std::wstring::npos);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
    }
    // Nothing picked ends it.
    Script(divisiontest::Pick(100, 100));
    EXPECT_FALSE(junctionwork::CreateBoardsByPerpendicular(m_boundary));
}

} // namespace

// One board and one slope profile drawn at survey coordinates: a "双坡"
// board's crown and its two arrows away from it, the outline of a board
// without thickness, the kerbs of a structure drawing by board and edge,
// and a slope profile's segments and "1:n" labels.
#include "layoutdrawtest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kBoardX = 500000, kBoardY = 3000000;
constexpr double kBoardTol = 1e-6;

class BoardDrawTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
    }
    static CHDMBKData Board(const wchar_t* name, double width, double slope, int kind) {
        CHDMBKData board;
        board.m_strName = name;
        board.m_dWidth = width;
        board.m_dCrossSlope = slope;
        board.m_dHeightDiff = 0;
        board.m_dThickness = 0;
        board.SetDrawType(kind);
        return board;
    }
    // Draws the board from the survey point; its span back.
    static DimStruct Draw(CHDMBKData& board, bool left) {
        AcGePoint3d current(kBoardX, kBoardY, 0), lowest;
        DimStruct span;
        board.Draw(current, lowest, 1, 2.5, left, span);
        return span;
    }
    // The vertices of the polylines of the colour, in drawing order.
    std::vector<std::vector<AcGePoint3d>> Polylines(int color) {
        std::vector<std::vector<AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            if (line.colorIndex() != color) return;
            std::vector<AcGePoint3d> points;
            for (unsigned int k = 0; k < line.numVerts(); ++k) {
                AcGePoint3d point;
                line.getPointAt(k, point);
                points.push_back(point - AcGeVector3d(kBoardX, kBoardY, 0));
            }
            lines.push_back(points);
        });
        return lines;
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
        return texts;
    }
};

TEST_F(BoardDrawTest, ADoubleSlopeBoardRisesToItsMiddleAndPointsBothArrowsAwayFromTheCrown) {
    for (double slope : {-0.02, 0.02}) {
        SCOPED_TRACE(slope);
        layouttest::EraseAll(Db());
        CHDMBKData board = Board(L"快车道", 10, slope, 1);
        board.m_strSlopeType = L"双坡";
        board.m_dThickness = 0.5;
        const DimStruct span = Draw(board, false);
        EXPECT_NEAR(span.ptRight.x - kBoardX, 10, kBoardTol);
        EXPECT_NEAR(span.ptRight.y - kBoardY, 0, kBoardTol);
        const auto outlines = Polylines(board.m_nLineColor);
        ASSERT_EQ(outlines.size(), 1u);
        // P0, P1, P3, P2, then the bottom back and P1.
        ASSERT_EQ(outlines[0].size(), 8u);
        EXPECT_NEAR(outlines[0][2].x, 5, kBoardTol);
        EXPECT_NEAR(outlines[0][2].y, 0.1, kBoardTol);
        EXPECT_NEAR(outlines[0][5].y, 0.1 - 0.5, kBoardTol);
        const auto arrows = Polylines(board.m_nArrowColor);
        ASSERT_EQ(arrows.size(), 2u);
        // Each arrow's tip (its second vertex) lies beyond its tail away from the crown.
        EXPECT_LT(arrows[0][1].x, arrows[0][0].x);
        EXPECT_GT(arrows[1][1].x, arrows[1][0].x);
        EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"2%", L"2%"}));
    }
}

TEST_F(BoardDrawTest, ABoardWithoutThicknessIsItsTopLineOnly) {
    CHDMBKData board = Board(L"人行道", 4, 0.02, 1);
    Draw(board, true);
    const auto outlines = Polylines(board.m_nLineColor);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    EXPECT_NEAR(outlines[0][2].x, -4, kBoardTol);
    EXPECT_NEAR(outlines[0][2].y, 0.08, kBoardTol);
    EXPECT_TRUE(outlines[0][3].isEqualTo(outlines[0][1]));
}

TEST_F(BoardDrawTest, KerbsAreDrawnOnlyOnTheEdgesTheBoardAllows) {
    const struct {
        const wchar_t* name;
        bool first;
        bool left;
        std::vector<std::wstring> kerbs; // the kerb texts drawn
    } rows[] = {
        // A left board's inner edge is its right edge.
        {L"人行道", false, true, {L"I型边石", L"II型边石"}},
        {L"人行道", true, true, {L"II型边石"}},
        {L"人行道", true, false, {L"I型边石"}},
        {L"快车道", false, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first ? "first " : "") + (row.left ? "left" : "right"));
        layouttest::EraseAll(Db());
        CHDMBKData board = Board(row.name, 3, 0, 2);
        board.SetFirst(row.first);
        board.m_strRightKerb = L"I型边石";
        board.m_strLeftKerb = L"II型边石";
        Draw(board, row.left);
        EXPECT_EQ(Texts(), row.kerbs);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db()).size(), row.kerbs.size());
    }
}

TEST_F(BoardDrawTest, ASlopeProfileRunsOutwardWithItsLabelsAlongTheSegments) {
    CBPView profile;
    profile.rows.Add(BPData{0.6667, -8, 12, L"1.5"});
    profile.rows.Add(BPData{0, 0, 2, L""});
    const AcGePoint3d start(kBoardX, kBoardY, 0);
    DrawBPView(profile, start, 1, true, true);
    const auto lines = Polylines(static_cast<int>(profile.params[CBPView::kLineColor]));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_TRUE(lines[0][1].isEqualTo(AcGePoint3d(-12, -8, 0)));
    EXPECT_TRUE(lines[0][2].isEqualTo(AcGePoint3d(-14, -8, 0)));
    std::vector<double> rotations;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        EXPECT_EQ(std::wstring(text.textStringConst()), L"1:1.5");
        EXPECT_NEAR(text.height(), 2.5, kBoardTol);
        rotations.push_back(text.rotation());
    });
    ASSERT_EQ(rotations.size(), 1u);
    // Read from left to right: the segment rises toward the road.
    EXPECT_NEAR(rotations[0], std::atan2(8.0, 12.0), kBoardTol);

    // Without labels, and without rows nothing.
    DrawBPView(CBPView(), start, 1, false, true);
    EXPECT_EQ(Polylines(static_cast<int>(profile.params[CBPView::kLineColor])).size(), 1u);
}

} // namespace

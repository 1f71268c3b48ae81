// The board annotations: slope labels by board kind (crowned boards twice,
// boards without a label still moving the walk, level boards 0%, arrows
// downhill, no label for a board of no width) and the overall width over the
// board dimensions.
#include "drawtest.h"

#include "db/dbdim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class BoardLabelsTest : public drawtest::SectionDrawTest {
protected:
    static HDM::CBlkData Board(int type, double width, double slope, bool crowned = false) {
        HDM::CBlkData board;
        board.m_nType = type;
        board.m_dWidth = width;
        board.m_dCrossSlope = slope;
        board.m_bTwoWay = crowned;
        return board;
    }
    // The arrows' first and second vertices (tail, head) in drawing order.
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> Arrows() const {
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> arrows;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbPolyline>(Db(), hdmlayer::kCentre)) {
            const std::vector<AcGePoint2d> pts = Vertices(id);
            if (pts.size() == 4) arrows.emplace_back(pts[0], pts[1]);
        }
        return arrows;
    }
};

TEST_F(BoardLabelsTest, LanesAndSidewalksLabelledCrownedTwiceArrowsDownhill) {
    HDM::CSesData section;
    section.m_dStake = 20;
    // Left: a green belt (no label), then a falling lane; right: a crowned
    // lane, a level sidewalk and a board of no width.
    section.m_LeftBlkArr.Add(Board(HDM::kGreenBelt, 2, 2));
    section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7, -1.5));
    section.m_RightBlkArr.Add(Board(HDM::kFastLane, 8, 2, true));
    section.m_RightBlkArr.Add(Board(HDM::kSidewalk, 3, 0));
    section.m_RightBlkArr.Add(Board(HDM::kSidewalk, 0, 2));
    auto draw = Road({});
    draw->DrawBoardSlopeLabels(kSurveyBase, section);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"1.5%", L"2%", L"2%", L"0%"}));
    const auto arrows = Arrows();
    ASSERT_EQ(arrows.size(), 4u);
    // The left lane starts 4 drawing units out (past the belt) and falls
    // outward: its arrow points left.
    EXPECT_LT(arrows[0].second.x, arrows[0].first.x);
    EXPECT_LT(arrows[0].first.x, kSurveyBase.x - 4);
    // The crowned lane's arrows point away from its crown, 8 units out.
    EXPECT_LT(arrows[1].second.x, arrows[1].first.x);
    EXPECT_GT(arrows[2].second.x, arrows[2].first.x);
    EXPECT_LT(arrows[1].first.x, kSurveyBase.x + 8);
    EXPECT_GT(arrows[2].first.x, kSurveyBase.x + 8);
}

TEST_F(BoardLabelsTest, OverallWidthOverTheBoardDimensionsAndNoneWithoutBoards) {
    auto draw = Road({});
    draw->DrawBoardDims(drawtest::LaneSection(20), AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    std::vector<std::wstring> overall;
    suitetest::ForEachEntity<AcDbAlignedDimension>(
        Db(), [&](const AcDbAlignedDimension& dim) { overall.push_back(dim.dimensionText().kwszPtr()); });
    ASSERT_FALSE(overall.empty());
    EXPECT_EQ(overall.back(), L"20");
    EraseAll();
    draw->DrawBoardDims(HDM::CSesData(), AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    EXPECT_TRUE(All().empty());
}

} // namespace

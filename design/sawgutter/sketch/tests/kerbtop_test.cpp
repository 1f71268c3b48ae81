// The kerb top at a stake from the cross-section's boards.
#include "guttertest.h"

#include "sawgutter/sketch/kerbtop.h"

namespace {

using guttertest::GutterTest;

// The slope is in percent and negative where the board falls away from the centre line. Left at
// their defaults, the last two arguments make a board that carries one position number only.
HDM::CBlkData Board(int type, double width, double slope, double kerb, int mark1, int mark2 = 0,
                    bool twoWay = false) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_dCurbHeight = kerb;
    board.m_nMark1 = mark1;
    board.m_nMark2 = mark2;
    board.m_bTwoWay = twoWay;
    return board;
}

// A section at the stake: on each side a fast lane 7.5 wide of the slope
// with a kerb of 0.18 and the position numbers, then a sidewalk.
HDM::CSesData Section(double stake, double slope, int leftMark, int rightMark) {
    // Boards are added from the centre line outwards, and distances add up in that order: the lane
    // comes first, so its outer edge is 7.5 from the centre. Behind the 3 wide sidewalk it would
    // be at 10.5.
    HDM::CSesData section;
    section.m_dStake = stake;
    section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7.5, slope, 0.18, leftMark));
    section.m_LeftBlkArr.Add(Board(HDM::kSidewalk, 3, 1.5, 0, 0));
    section.m_RightBlkArr.Add(Board(HDM::kFastLane, 7.5, slope, 0.18, rightMark));
    section.m_RightBlkArr.Add(Board(HDM::kSidewalk, 3, 1.5, 0, 0));
    return section;
}

class KerbTopTest : public GutterTest {};

TEST_F(KerbTopTest, AFallingBoardHasItsKerbAtTheOuterEdgeAndARisingOneAtTheInnerEdge) {
    // The elevation at the centre line, from which the fall across the board is taken: the first
    // row gives 20 - 0.1125 + 0.18 = 20.0675, the last 20 - 0.15 + 0.18 = 20.03.
    constexpr double e = 20.0;
    const struct {
        double designed;
        double superelevated;
        double distance;
        double elevation;
    } rows[] = {
        // Falling as designed and after superelevation: the outer edge,
        // 7.5 × 1.5 % below the centre, 0.18 above the pavement edge.
        {-1.5, -1.5, -7.5, e - 0.1125 + 0.18},
        // Level as designed, rising 2 % after superelevation: the inner
        // edge at the centre line.
        {0, 2, 0, e + 0.18},
        // Designed rising, superelevated falling: the outer edge.
        {1, -2, -7.5, e - 0.15 + 0.18},
    };
    // Where the two slopes differ, the superelevated one decides both the edge and the height: the
    // last row is designed rising, yet its kerb stands at the outer edge.
    for (const auto& row : rows) {
        const HDM::CSesData designed = Section(100, row.designed, 1, 2);
        const HDM::CSesData superelevated = Section(100, row.superelevated, 1, 2);
        double elevation = 0, distance = 0;
        // The superelevated section goes before the designed one. Both have the same type, so
        // swapping them compiles and shows only in the rows whose slopes differ.
        ASSERT_TRUE(sawgutter::KerbPositionOnSide(e, 1, superelevated, designed, true, elevation, distance))
            << row.superelevated;
        EXPECT_NEAR(distance, row.distance, 1e-9) << row.superelevated;
        EXPECT_NEAR(elevation, row.elevation, 1e-9) << row.superelevated;
    }
    double elevation = 0, distance = 0;
    const HDM::CSesData section = Section(100, -1.5, 1, 2);
    ASSERT_TRUE(sawgutter::KerbPositionOnSide(e, 2, section, section, false, elevation, distance));
    EXPECT_NEAR(distance, 7.5, 1e-9) << "the right side is positive";
    // Number 3 is on no board of the left side, so there is no kerb position to give.
    EXPECT_FALSE(sawgutter::KerbPositionOnSide(e, 3, section, section, true, elevation, distance));
}

TEST_F(KerbTopTest, ACrownedBoardCarriesBothItsNumbers) {
    HDM::CSesData section;
    section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 10, -2, 0.15, 1, 2, true));
    EXPECT_TRUE(sawgutter::SideHasDesignPosition(section.m_LeftBlkArr, 2));
    double elevation = 0, distance = 0;
    // The 5 is the elevation at the centre line, as e is above; that half the board's width is
    // also 5 is a coincidence.
    ASSERT_TRUE(sawgutter::KerbPositionOnSide(5, 1, section, section, true, elevation, distance));
    EXPECT_NEAR(distance, -(5.0 - 10.0), 1e-9) << "the first number: the middle less the width";
    ASSERT_TRUE(sawgutter::KerbPositionOnSide(5, 2, section, section, true, elevation, distance));
    // The second number stands at the middle of the 10 wide board, 5 out on the left. The height
    // there is the centre elevation plus the kerb, 5.15, with no fall taken off for the slope.
    EXPECT_NEAR(distance, -5.0, 1e-9);
    EXPECT_NEAR(elevation, 5 + 0.15, 1e-9);
    HDM::CBlkDataArray flat;
    flat.Add(Board(HDM::kFastLane, 10, -2, 0.15, 1, 2, false));
    EXPECT_FALSE(sawgutter::SideHasDesignPosition(flat, 2)) << "without the flag only the first number";
    flat.Add(Board(HDM::kSidewalk, 3, 1, 0, 3));
    EXPECT_FALSE(sawgutter::SideHasDesignPosition(flat, 3)) << "a sidewalk carries none";
}

TEST_F(KerbTopTest, TwoSectionsAtOneStakeGiveTheSecondPair) {
    HDM::CSesDataArray sections;
    sections.Add(Section(0, -1.5, 1, 2));
    sections.Add(Section(100, -1.5, 1, 2));
    HDM::CSesData wider = Section(100, -1.5, 1, 2);
    // Only the left lane of the copy is widened, so the two sections at 100 differ on the side
    // that carries number 1.
    wider.m_LeftBlkArr[0].m_dWidth = 10.5;
    sections.Add(wider);
    sections.Add(Section(200, -1.5, 1, 2));
    double e1 = 0, d1 = 0, e2 = 0, d2 = 0;
    bool two = false;
    // The first pair comes from the first section at the stake and the second pair from the one
    // after it. For the wider one the fall is 10.5 × 1.5 % = 0.1575, which gives 20.0225.
    ASSERT_TRUE(sawgutter::CalcKerbTopAtStake(100, 20, 1, sections, {}, {}, e1, d1, two, e2, d2));
    EXPECT_TRUE(two);
    EXPECT_NEAR(d1, -7.5, 1e-9);
    EXPECT_NEAR(d2, -10.5, 1e-9);
    EXPECT_NEAR(e2, 20 - 10.5 * 0.015 + 0.18, 1e-9);
    // Between stations the section is interpolated; no second pair.
    two = false;
    // Stake 50 lies between the section at 0 and the first one at 100, both 7.5 wide.
    // Interpolating towards the second one instead would give 9.
    ASSERT_TRUE(sawgutter::CalcKerbTopAtStake(50, 20, 1, sections, {}, {}, e1, d1, two, e2, d2));
    EXPECT_FALSE(two);
    EXPECT_NEAR(d1, -7.5, 1e-9);
    EXPECT_FALSE(sawgutter::CalcKerbTopAtStake(50, 20, 9, sections, {}, {}, e1, d1, two, e2, d2))
        << "no board of that number";
}

} // namespace

// The earthwork of one side: board spans and slope steps against the ground
// (fill above, cut below, a crossing piece split where the lines meet), the
// soil-replacement layer's parts above and below the design line, a wall
// that cuts into the subgrade, and the side's failures.
#include "sectionwork/calc/hdmcal.h"

#include "roadstore/hdmboards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using AreaPairs = std::vector<std::pair<double, double>>;

// Absolute tolerance in square metres or metres. The board span rows add a relative 1e-6 to it, so
// an expected 10 is checked to about 1e-5, while the nearly parallel row's 2.5e-9 still has to be
// told apart from zero.
constexpr double kAreaTestTol = 1e-9;

// Keeps the order of the pairs and puts the points at z = 0. The area routines therefore get
// ground lines running from the centre outwards, on the left side with falling x.
AcGePoint3dArray AreaPoints(const AreaPairs& pairs) {
    AcGePoint3dArray points;
    for (const auto& [x, y] : pairs)
        points.append(AcGePoint3d(x, y, 0));
    return points;
}

// A ground section with a centre elevation and the right side's points (the
// left side their mirror).
Bghn::CBghData AreaGround(double centre, const AreaPairs& right) {
    // The stake 100 matches the one in AreaSection, and the failure cases look for that number in
    // the engine's notes. Change both together.
    Bghn::CBghData ground(100);
    ground.m_dMidElev1 = centre;
    ground.m_bHasMidElev = true;
    // Both sides are appended from the centre outwards. The left one only has its distances
    // negated, so a mirrored calculation must give the same areas as the right one.
    for (const auto& [x, y] : right) {
        ground.m_RightArr.Add(Bghn::CDhhData(x, y));
        ground.m_LeftArr.Add(Bghn::CDhhData(-x, y));
    }
    return ground;
}

// One board a side of the kind, width and pavement thickness, level.
HDM::CSesData AreaSection(int kind, double width, double thick) {
    // With no cross slope the surface stays at the design elevation over the whole width, and the
    // pavement's underside lies `thick` below it. That keeps the expected areas plain rectangles:
    // 10 m wide at 9.5 over ground at 5 gives 45.
    HDM::CSesData section;
    section.m_dStake = 100;
    HDM::CBlkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    board.m_dCrossSlope = 0;
    board.m_dThick = thick;
    section.m_LeftBlkArr.Add(board);
    section.m_RightBlkArr.Add(board);
    return section;
}

// The steps are copied with their signs as given. A left-side unit therefore needs negative
// distances from the caller, since nothing here mirrors them.
HDM::CHdrUnit AreaUnit(HDM::CSlpData::ComType kind, const AreaPairs& steps) {
    HDM::CHdrUnit unit;
    unit.m_slpData.m_nComType = kind;
    for (const auto& [d, h] : steps)
        unit.m_outline.Add(HDM::CDist_High(d, h));
    return unit;
}

// `design` holds exactly the two ends of the span, and only its first two entries are read. `fill`
// and `cut` are both positive magnitudes.
struct BoardSpanRow {
    std::string name;
    AreaPairs design; // from, to
    AreaPairs ground;
    double fill;
    double cut;
};

// Worked rows: ground at 11, 12, 11 over a board at 10 gives two trapezoids of 5 × (1 + 2) / 2, so
// 15 of cut. Ground rising from 9 to 11 meets the board halfway and leaves a triangle of 5 × 1 / 2
// = 2.5 on either side of the crossing.
TEST(EarthworkAreas, BoardSpanBooksFillAndCutOfItsKind) {
    const std::vector<BoardSpanRow> rows = {
        {"wholly above the ground", {{0, 10}, {10, 10}}, {{0, 9}, {10, 9}}, 10, 0},
        {"wholly below the ground", {{0, 10}, {10, 10}}, {{0, 11}, {5, 12}, {10, 11}}, 0, 15},
        {"ground crossing at (5, 10)", {{0, 10}, {10, 10}}, {{0, 9}, {10, 11}}, 2.5, 2.5},
        {"left side, crossing at (-5, 10)", {{0, 10}, {-10, 10}}, {{0, 9}, {-10, 11}}, 2.5, 2.5},
        // Nearly parallel: a bounded intersection of the two lines is lost in
        // rounding; the split point lies inside the piece all the same.
        {"nearly parallel crossing", {{0, 10}, {10, 10}}, {{0, 10 - 1e-9}, {10, 10 + 1e-9}}, 2.5e-9, 2.5e-9},
    };
    for (const auto& row : rows) {
        HDM::CEwkData ewk;
        const AcGePoint3d from(row.design[0].first, row.design[0].second, 0);
        const AcGePoint3d to(row.design[1].first, row.design[1].second, 0);
        CHdmCal::CalcBoardSpanArea(HDM::kFastLane, from, to, AreaPoints(row.ground), ewk, 1);
        EXPECT_NEAR(ewk.m_dFillArea[0], row.fill, row.fill * 1e-6 + kAreaTestTol) << row.name;
        EXPECT_NEAR(ewk.m_dCutArea[0], row.cut, row.cut * 1e-6 + kAreaTestTol) << row.name;
        // The tolerance alone would let a residue below 1e-9 pass in a column that should be
        // empty. Comparing the signs demands that a span wholly above or below the ground books
        // nothing at all in the other column.
        EXPECT_EQ(ewk.m_dFillArea[0] > 0, row.fill > 0) << row.name;
        EXPECT_EQ(ewk.m_dCutArea[0] > 0, row.cut > 0) << row.name;
        // A fast lane books into the first slot, so the other five must stay exactly zero. The
        // slot is the kind less one, which is why the message prints k + 1.
        for (int k = 1; k < 6; ++k)
            EXPECT_EQ(ewk.m_dFillArea[k] + ewk.m_dCutArea[k], 0) << row.name << " kind " << k + 1;
    }
}

// A positive area goes to fill and a negative one to cut, stored there as a positive amount. The
// last argument decides whether it is added or taken back: fill is 4 - 1 = 3 and cut is 3. The
// slope kind has the sixth slot.
TEST(EarthworkAreas, AreaByBoardKindTakesBackWithMinusSignAndIgnoresOtherKinds) {
    HDM::CEwkData ewk;
    EXPECT_TRUE(CHdmCal::AddAreaByBoardKind(HDM::kSlope, 4, ewk, 1));
    EXPECT_TRUE(CHdmCal::AddAreaByBoardKind(HDM::kSlope, -3, ewk, 1));
    EXPECT_TRUE(CHdmCal::AddAreaByBoardKind(HDM::kSlope, 1, ewk, -1));
    EXPECT_DOUBLE_EQ(ewk.m_dFillArea[5], 3);
    EXPECT_DOUBLE_EQ(ewk.m_dCutArea[5], 3);
    // 0 and 7 lie just outside the six kinds that have a slot. The false result is the caller's
    // only sign that the area was not booked.
    EXPECT_FALSE(CHdmCal::AddAreaByBoardKind(0, 5, ewk, 1));
    EXPECT_FALSE(CHdmCal::AddAreaByBoardKind(7, 5, ewk, 1));
}

// `unreplaced` is the top of the layer and `replaced` its bottom. `above` and `below` are the
// parts of the layer on either side of the design line, not earthwork against the ground.
struct ReplacementRow {
    std::string name;
    AreaPairs design;
    AreaPairs unreplaced;
    AreaPairs replaced;
    double above;
    double below;
};

// In the row where the top falls from 11 to 9 over a bottom at 8, the layer measures 10 × (3 + 1)
// / 2 = 20. The triangle over the design line at 10 is 5 × 1 / 2 = 2.5, which leaves 17.5 below.
// The left-side row gives its design line from the outer end inwards while the grounds run
// outwards, and the amounts must still come out positive.
TEST(EarthworkAreas, ReplacementLayerSplitsAboveAndBelowTheDesignLine) {
    const std::vector<ReplacementRow> rows = {
        {"no crossing, design above the layer", {{0, 10}, {10, 10}}, {{0, 9}, {10, 9}}, {{0, 8}, {10, 8}}, 0, 10},
        {"no crossing, design below the layer", {{0, 5}, {10, 5}}, {{0, 9}, {10, 9}}, {{0, 8}, {10, 8}}, 10, 0},
        {"no crossing, design inside the layer", {{0, 8.5}, {10, 8.5}}, {{0, 9}, {10, 9}}, {{0, 8}, {10, 8}}, 5, 5},
        {"the unreplaced ground crosses", {{0, 10}, {10, 10}}, {{0, 11}, {10, 9}}, {{0, 8}, {10, 8}}, 2.5, 17.5},
        {"the replaced ground crosses", {{0, 10}, {10, 10}}, {{0, 12}, {10, 12}}, {{0, 9}, {10, 11}}, 17.5, 2.5},
        {"both grounds cross", {{0, 7}, {10, 13}}, {{0, 11}, {10, 11}}, {{0, 9}, {10, 9}}, 10, 10},
        {"left side, design above", {{-10, 10}, {0, 10}}, {{0, 9}, {-10, 9}}, {{0, 8}, {-10, 8}}, 0, 10},
    };
    for (const auto& row : rows) {
        HDM::CEwkData ewk;
        const AcGePoint3d from(row.design[0].first, row.design[0].second, 0);
        const AcGePoint3d to(row.design[1].first, row.design[1].second, 0);
        CHdmCal::CalcReplacementArea(from, to, AreaPoints(row.unreplaced), AreaPoints(row.replaced), ewk, false);
        // The part above the design line is booked as clearing cut and the part below it as
        // clearing fill.
        EXPECT_NEAR(ewk.m_dClearCut, row.above, kAreaTestTol) << row.name;
        EXPECT_NEAR(ewk.m_dClearFill, row.below, kAreaTestTol) << row.name;
        // The expected 10 is the span's width and not the layer's area: it holds equally for the
        // rows whose two parts add up to 10 and for those that add up to 20.
        EXPECT_NEAR(ewk.m_dSpare, 10, kAreaTestTol) << row.name;
        // The same call with the last flag set subtracts what the first one booked, so it has to
        // run on the same record. All three amounts must return to zero, or taking back a board's
        // area would leave soil replacement behind.
        CHdmCal::CalcReplacementArea(from, to, AreaPoints(row.unreplaced), AreaPoints(row.replaced), ewk, true);
        EXPECT_NEAR(ewk.m_dClearCut, 0, kAreaTestTol) << row.name << " taken back";
        EXPECT_NEAR(ewk.m_dClearFill, 0, kAreaTestTol) << row.name << " taken back";
        EXPECT_NEAR(ewk.m_dSpare, 0, kAreaTestTol) << row.name << " taken back";
    }
}

// The refused ranges are one without width, one that straddles the centre line, and one that lies
// between two listed points. The range 2 to 5 then succeeds with just the two points at its ends,
// so both ends count as inside.
TEST(EarthworkAreas, CollectPointsInRangeWantsOneSideAndTwoPoints) {
    const AcGePoint3dArray points = AreaPoints({{0, 1}, {2, 2}, {5, 3}, {7, 4}});
    AcGePoint3dArray out;
    EXPECT_FALSE(CHdmCal::CollectPointsInRange(0, 0, points, out));
    EXPECT_FALSE(CHdmCal::CollectPointsInRange(-2, 3, points, out));
    EXPECT_FALSE(CHdmCal::CollectPointsInRange(5.5, 6.5, points, out));
    ASSERT_TRUE(CHdmCal::CollectPointsInRange(2, 5, points, out));
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[0].x, 2);
    EXPECT_EQ(out[1].x, 5);
    const AcGePoint3dArray left = AreaPoints({{0, 1}, {-2, 2}, {-5, 3}});
    // `out` still holds the two points of the call before. A length of 3 shows that the result
    // replaces them and is not appended. The range on the left runs from 0 down to -5.
    ASSERT_TRUE(CHdmCal::CollectPointsInRange(0, -5, left, out));
    EXPECT_EQ(out.length(), 3);
}

// The lengths and widths add up over the steps whichever way they run, while the area and the rise
// take a step's direction into account.
struct UnitRow {
    std::string name;
    AreaPairs steps; // right-side form
    double fill;
    double fillLength;
    double fillWidth;
    double rise;
};

// In the last row the first step covers 10 × (5 + 3) / 2 = 40 and the step back 4 × (3 + 4) / 2 =
// 14, so 26 remain. Its width is still 10 + 4 = 14. The rise of the step back is subtracted like
// its area, giving -2 - 1 = -3. A vertical step adds neither length nor rise: the second row has
// length 10 and rise 0.
TEST(EarthworkAreas, SlopeUnitStepsOnBothSides) {
    // From offset 10 at elevation 10 over level ground at 5.
    const std::vector<UnitRow> rows = {
        {"outward step", {{10, -2}}, 40, std::sqrt(104.0), 10, -2},
        {"a zero-distance step moves only the elevation", {{0, -2}, {10, 0}}, 30, 10, 10, 0},
        {"a step running back takes its area back", {{10, -2}, {-4, 1}}, 26, std::sqrt(104.0) + std::sqrt(17.0), 14,
         -3},
    };
    const Bghn::CBghData ground = AreaGround(5, {{50, 5}});
    for (const bool isLeft : {false, true}) {
        for (const auto& row : rows) {
            HDM::CDistHighArray steps;
            // The rows are written for the right side, and only the distances change sign on the
            // left. Heights keep theirs.
            for (const auto& [d, h] : row.steps)
                steps.Add(HDM::CDist_High(isLeft ? -d : d, h));
            HDM::CEwkData ewk;
            // The start offset is a positive distance from the centre on both sides, unlike the
            // step distances, which are negative on the left.
            double offset = 10, elev = 10;
            ASSERT_TRUE(CHdmCal::CalcUnitSlopeAreas(steps, ground, ground, HDM::CSlpData::kFree, offset, elev, ewk,
                                                    false, isLeft))
                << row.name;
            const std::string name = row.name + (isLeft ? " left" : " right");
            EXPECT_NEAR(ewk.m_dFillArea[5], row.fill, kAreaTestTol) << name;
            EXPECT_NEAR(ewk.m_dCutArea[5], 0, kAreaTestTol) << name;
            // A unit leaves one detail record on its own side however many steps it has, and the
            // other side's list stays empty.
            const HDM::CEwkDMDataArray& details = isLeft ? ewk.m_leftDM : ewk.m_rightDM;
            ASSERT_EQ(details.GetSize(), 1) << name;
            EXPECT_TRUE((isLeft ? ewk.m_rightDM : ewk.m_leftDM).IsEmpty()) << name;
            EXPECT_EQ(details[0].m_nType, HDM::CSlpData::kFree) << name;
            EXPECT_NEAR(details[0].m_dFillLength, row.fillLength, kAreaTestTol) << name;
            EXPECT_NEAR(details[0].m_dFillWidth, row.fillWidth, kAreaTestTol) << name;
            EXPECT_NEAR(details[0].m_dRise, row.rise, kAreaTestTol) << name;
            EXPECT_EQ(details[0].m_dCutLength + details[0].m_dCutWidth, 0) << name;
        }
    }
}

TEST(EarthworkAreas, SideBoardsThenUnitsOverTheGround) {
    // A 10 m lane with 0.5 m pavement at design elevation 10 over level
    // ground at 5; then a slope of 10 m down 4.
    const HDM::CSesData section = AreaSection(HDM::kFastLane, 10, 0.5);
    const Bghn::CBghData ground = AreaGround(5, {{50, 5}});
    HDM::CHdrUnitArray units;
    units.Add(AreaUnit(HDM::CSlpData::kFree, {{10, -4}}));
    // The right side must be run first. The left pass turns the shared unit's distance to -10 and
    // nothing turns it back, so in the other order the right side would be measured with a
    // left-side outline.
    for (const bool isLeft : {false, true}) {
        CHdmCal engine;
        HDM::CEwkData ewk;
        if (isLeft) units[0].m_outline[0].m_dDist = -10;
        ASSERT_TRUE(engine.CalcSideBoardAreas(10, section, ground, ground, ewk, units, false, isLeft));
        EXPECT_NEAR(ewk.m_dFillArea[0], 45, kAreaTestTol);            // under the pavement at 9.5
        EXPECT_NEAR(ewk.m_dFillArea[5], 10 * (5 + 1) / 2.0, kAreaTestTol); // from the surface at 10
        // The same section is passed as both grounds, so there is no replacement layer and its
        // three amounts must stay zero.
        EXPECT_EQ(ewk.m_dClearCut + ewk.m_dClearFill + ewk.m_dSpare, 0);
        EXPECT_EQ((isLeft ? ewk.m_leftDM : ewk.m_rightDM).GetSize(), 1);
        EXPECT_TRUE(engine.notes.IsEmpty());
    }
}

TEST(EarthworkAreas, WallCuttingIntoTheSubgradeTakesBackTheLastBoardsArea) {
    // The subgrade ends at (10, 9.5); the wall's outline starts on the
    // pavement at (10, 10). Meeting it at (9.5, 9.5), the lane's area from
    // 9.5 to 10 (0.5 × 4.5) is taken back and the outline from there is
    // measured (back 0.5 down 0.5, then out 4 down 3); without a meeting the
    // wall's own steps are.
    const HDM::CSesData section = AreaSection(HDM::kFastLane, 10, 0.5);
    const Bghn::CBghData ground = AreaGround(5, {{50, 5}});
    struct WallRow {
        std::string name;
        AreaPairs steps;
        double lane;
        double slope;
    };
    // First row traced: the run back from 9.5 to 9 covers 0.5 × (4.5 + 4) / 2 = 2.125 and counts
    // negative, and the run out from 9 to 13 gives 10, so 7.875 in all. The lane loses 0.5 × 4.5 =
    // 2.25. In the second row the wall never enters the subgrade and the lane keeps its 45.
    const std::vector<WallRow> rows = {
        {"meets the subgrade", {{-1, -1}, {4, -3}}, 45 - 2.25, -0.5 * (4 + 4.5) / 2 + 4 * (4 + 1) / 2.0},
        {"stays outside it", {{1, -1}, {3, -3}}, 45, (5 + 4) / 2.0 + 3 * (4 + 1) / 2.0},
    };
    for (const auto& row : rows) {
        HDM::CHdrUnitArray units;
        units.Add(AreaUnit(HDM::CSlpData::kWall, row.steps));
        CHdmCal engine;
        // Areas accumulate in the record, so each row needs its own.
        HDM::CEwkData ewk;
        ASSERT_TRUE(engine.CalcSideBoardAreas(10, section, ground, ground, ewk, units, false, false)) << row.name;
        EXPECT_NEAR(ewk.m_dFillArea[0], row.lane, kAreaTestTol) << row.name;
        EXPECT_NEAR(ewk.m_dFillArea[5], row.slope, kAreaTestTol) << row.name;
        ASSERT_EQ(ewk.m_rightDM.GetSize(), 1) << row.name;
        EXPECT_EQ(ewk.m_rightDM[0].m_nType, HDM::CSlpData::kWall) << row.name;
    }
}

// Three causes of failure follow, each with an engine of its own so that the notes can be counted:
// no boards, no ground under the boards, and no ground under the slopes.
TEST(EarthworkAreas, SideWithoutBoardsOrGroundFailsAndTheStakeIsNoted) {
    const Bghn::CBghData ground = AreaGround(5, {{50, 5}});
    HDM::CHdrUnitArray units;
    units.Add(AreaUnit(HDM::CSlpData::kFree, {{10, -4}}));
    {
        CHdmCal engine;
        HDM::CEwkData ewk;
        HDM::CSesData bare;
        EXPECT_FALSE(engine.CalcSideBoardAreas(10, bare, ground, ground, ewk, units, false, false));
    }
    {
        // No ground at all: the board's span is not reached.
        CHdmCal engine;
        HDM::CEwkData ewk;
        const Bghn::CBghData none(100);
        EXPECT_FALSE(engine.CalcSideBoardAreas(10, AreaSection(HDM::kFastLane, 10, 0.5), none, none, ewk, units,
                                               false, false));
        ASSERT_EQ(engine.notes.GetSize(), 1);
        EXPECT_EQ(engine.notes[0].stake, 100);
    }
    {
        // The units stop at the first one the ground does not reach: no
        // detail of it, and the later ones are not measured.
        CHdmCal engine;
        HDM::CEwkData ewk;
        const Bghn::CBghData none(100);
        // A second unit is what makes the single note below meaningful: had the run gone on after
        // the first failure, the second unit would have failed as well.
        units.Add(AreaUnit(HDM::CSlpData::kFree, {{5, -1}}));
        double offset = 10, elev = 10;
        // The slope routine is called directly, starting at the lane's edge, because over the same
        // empty ground the boards would already have failed and the units would never be reached.
        EXPECT_FALSE(engine.CalcSideSlopeAreas(10, AreaSection(HDM::kFastLane, 10, 0.5), offset, elev, none, none, ewk,
                                               units, false, false));
        EXPECT_TRUE(ewk.m_rightDM.IsEmpty());
        EXPECT_EQ(engine.notes.GetSize(), 1);
    }
}

// A wall whose earth its outline cannot bound (here a designer's wall of no
// steps, which has no outline) is not measured by any other rule: the side's
// units stop there, the stake and side named.
TEST(EarthworkAreas, AWallWhoseEarthItsOutlineCannotBoundIsNamedByStakeAndSide) {
    const HDM::CSesData section = AreaSection(HDM::kFastLane, 10, 0.5);
    const Bghn::CBghData ground = AreaGround(5, {{50, 5}});
    for (const bool isLeft : {false, true}) {
        HDM::CHdrUnitArray units;
        // This unit has usable steps of its own. Area in the slope slot would show that they were
        // measured in place of the missing wall outline.
        units.Add(AreaUnit(HDM::CSlpData::kWall, {{isLeft ? -1.0 : 1.0, -5}}));
        units[0].m_nDtqFlag = 1;
        units[0].m_dtq.m_nType = Dtq::kCustom;
        units[0].m_dtq.m_bFill = true;
        units[0].m_dtq.m_size.h = 5000;
        units.Add(AreaUnit(HDM::CSlpData::kFree, {{isLeft ? -5.0 : 5.0, -1}}));
        CHdmCal engine;
        HDM::CEwkData ewk;
        // The side still succeeds although its units were abandoned, in contrast to a side without
        // ground. A caller that looks only at the return value misses the incomplete slope area,
        // which only the note reveals.
        ASSERT_TRUE(engine.CalcSideBoardAreas(10, section, ground, ground, ewk, units, false, isLeft));
        EXPECT_NEAR(ewk.m_dFillArea[0], 45, kAreaTestTol) << "the boards are measured";
        EXPECT_EQ(ewk.m_dFillArea[5], 0) << "nothing beside the wall";
        ASSERT_EQ(engine.notes.GetSize(), 1);
        EXPECT_EQ(engine.notes[0].stake, 100);
        EXPECT_EQ(engine.notes[0].reason, CString(isLeft ? L"左侧挡土墙旁的土方不能按墙身轮廓计算,土方计算中止"
                                                         : L"右侧挡土墙旁的土方不能按墙身轮廓计算,土方计算中止"));
    }
}

} // namespace

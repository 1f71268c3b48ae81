// The wall position lines on sections and slopes the cases build: where the
// wall begins across a section for each kind of slope list, and which
// stakes give no point.
#include "sectionwork/wallelev/walllines.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/calc/slopefields.h"

#include "calctest.h"

#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/cgjkdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kLinesDesign = 100;

HDM::CSlpData LinesComponent(HDM::CSlpData::ComType kind) {
    HDM::CSlpData c;
    c.m_nComType = kind;
    if (kind == HDM::CSlpData::kBerm) slp::BermWidth(c) = 2;
    if (kind == HDM::CSlpData::kFree) {
        slp::FreeFillGrade(c) = 1.5;
        slp::FreeDigGrade(c) = 1;
    }
    return c;
}

HDM::CNewSpdData LinesRecord(std::initializer_list<HDM::CSlpData::ComType> kinds, double start = 0,
                             double end = 1000) {
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = 0;
    band.m_dHighHeight = 100;
    for (auto kind : kinds)
        band.m_fillSlopes.Add(LinesComponent(kind));
    band.m_cutSlopes.Copy(band.m_fillSlopes);
    HDM::CNewSpdData record;
    record.m_dStartStake = start;
    record.m_dEndStake = end;
    record.m_bands.Add(band);
    return record;
}

// Level ground at the elevation on both sides; none at all unless `withPoints`.
Bghn::CBghData LinesGround(double stake, double elev, bool withPoints = true) {
    Bghn::CBghData ground(stake);
    if (!withPoints) return ground;
    ground.m_dMidElev1 = elev;
    ground.m_bHasMidElev = true;
    ground.m_LeftArr.Add(Bghn::CDhhData(-60, elev));
    ground.m_RightArr.Add(Bghn::CDhhData(60, elev));
    return ground;
}

using WallLinesTest = calctest::CalcProjectTest;

TEST_F(WallLinesTest, TheWallBeginsWhereTheComponentsBeforeItReachOrElseAtTheEdge) {
    using K = HDM::CSlpData;
    const HDM::CSesData section = calctest::LaneSection(100);
    const struct {
        const char* name;
        std::initializer_list<K::ComType> kinds;
        bool left;
        double offset, elevation;
    } rows[] = {
        {"no wall component: the edge", {K::kRectDitch, K::kFree}, true, -10, 100},
        {"a wall after a berm", {K::kBerm, K::kWall}, true, -12, 100},
        {"on the right offsets are positive", {K::kBerm, K::kWall}, false, 12, 100},
        {"a wall first", {K::kWall, K::kFree}, false, 10, 100},
        {"a wall after a slope that met the ground: the edge", {K::kFree, K::kWall}, true, -10, 100},
    };
    for (const auto& row : rows) {
        double offset = 0, elevation = 0;
        ASSERT_TRUE(FindWallFootPoint(kLinesDesign, section, LinesGround(100, 95), LinesRecord(row.kinds), row.left,
                                      offset, elevation))
            << row.name;
        EXPECT_NEAR(offset, row.offset, 1e-9) << row.name;
        EXPECT_NEAR(elevation, row.elevation, 1e-9) << row.name;
    }
    double offset = 0, elevation = 0;
    EXPECT_FALSE(FindWallFootPoint(kLinesDesign, calctest::LaneSection(100, false), LinesGround(100, 95),
                                   LinesRecord({K::kWall}), false, offset, elevation))
        << "a side without boards";
    EXPECT_FALSE(FindWallFootPoint(kLinesDesign, section, LinesGround(100, 95, false), LinesRecord({K::kWall}), true,
                                   offset, elevation))
        << "no ground at the edge";
}

TEST_F(WallLinesTest, StakesWithoutAGradeElevationASectionOrGroundGiveNoPointInAnyList) {
    CRoadElevTotal road;
    road.m_nDesignLinePos = 0;
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(40, 100, 0));
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(45, kNoElev, 0));
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(80, kNoElev, 0));
    road.m_designSections.Add(calctest::LaneSection(0));
    road.m_designSections.Add(calctest::LaneSection(100));
    road.m_groundSections.Add(LinesGround(10, 95));
    road.m_groundSections.Add(LinesGround(20, 95, false)); // no ground
    road.m_groundSections.Add(LinesGround(30, 95));
    road.m_groundSections.Add(LinesGround(60, 95)); // no grade elevation
    HDM::CNewRoadSpd slopes;
    slopes.m_left.Add(LinesRecord({HDM::CSlpData::kBerm, HDM::CSlpData::kWall}));
    slopes.m_right.Add(LinesRecord({HDM::CSlpData::kFree}));
    const CArray<HDM::CHthnData, const HDM::CHthnData&> noSoil;

    WallLines lines;
    lines.zhDist.append(AcGePoint2d(1, 1)); // emptied first
    ASSERT_TRUE(BuildWallLines(road, slopes, noSoil, true, lines));
    ASSERT_EQ(lines.zhDist.length(), 2);
    ASSERT_EQ(lines.design.length(), 2);
    ASSERT_EQ(lines.ground.length(), 2);
    const double stakes[] = {10, 30};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines.zhDist[i], AcGePoint2d(stakes[i], -12));
        EXPECT_EQ(lines.design[i], AcGePoint3d(stakes[i], 100, 0));
        EXPECT_EQ(lines.ground[i], AcGePoint3d(stakes[i], 95, 0));
    }

    ASSERT_TRUE(BuildWallLines(road, slopes, noSoil, false, lines));
    ASSERT_EQ(lines.zhDist.length(), 2);
    EXPECT_EQ(lines.zhDist[0], AcGePoint2d(10, 10)) << "no wall on the right: the edge";
}


// A board of 10 m falling 2 % a side; the one side's widened to 12 m from
// stake 0 to 100.
HDM::CSesData LinesFallingSection(double stake) {
    HDM::CSesData section = calctest::LaneSection(stake);
    section.m_LeftBlkArr[0].m_dCrossSlope = -2;
    section.m_RightBlkArr[0].m_dCrossSlope = -2;
    return section;
}

CgJk::RoadWiden LinesWidening(bool left) {
    CgJk::RoadWiden widen;
    widen.m_startStake = 0;
    widen.m_endStake = 100;
    for (const auto& [stake, width] : {std::pair{0.0, 10.0}, {100.0, 12.0}}) {
        CgJk::HdmWiden row;
        row.m_stake = stake;
        row.m_leftWidths.Add(left ? width : 10);
        row.m_rightWidths.Add(left ? 10 : width);
        widen.m_rows.Add(row);
    }
    return widen;
}

TEST_F(WallLinesTest, ADesignLineOnAWidenedEdgeRisesWithTheWidening) {
    // With the design line at an edge the grade holds that edge, and where
    // that side's board is widened the edge moves by the slope over the
    // added width (1 m at stake 50: -0.02 m) while the other edge stays: the
    // widening of the line's side (11 the left edge, 12 the right one, by a
    // superelevation turning about the right edge) is added to the grade.
    const struct {
        const char* what;
        bool left;
        int rotation; // -1: no superelevation
    } rows[] = {{"the left edge (11)", true, -1}, {"the right edge (12)", false, 2}};
    for (const auto& row : rows) {
        CRoadElevTotal road;
        road.m_nDesignLinePos = 1;
        road.m_nWidenKind = HDM::kWidenLinear;
        road.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
        road.m_designElev.gradePoints.Add(ZDM::CBgsData(100, 100, 0));
        road.m_designSections.Add(LinesFallingSection(0));
        road.m_designSections.Add(LinesFallingSection(100));
        road.m_widening.Add(LinesWidening(row.left));
        if (row.rotation >= 0) {
            CgJk::RoadSuper super;
            super.m_startStake = 0;
            super.m_endStake = 100;
            super.m_axisPos = row.rotation;
            for (double stake : {0.0, 100.0}) {
                CgJk::Superelevation slope;
                slope.m_stake = stake;
                slope.m_leftSlopes.Add(-2);
                slope.m_rightSlopes.Add(-2);
                super.m_rows.Add(slope);
            }
            road.m_superelevation.Add(super);
        }
        road.m_groundSections.Add(LinesGround(0, 90));
        road.m_groundSections.Add(LinesGround(50, 90));
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(LinesRecord({HDM::CSlpData::kFree}));
        slopes.m_right.Add(LinesRecord({HDM::CSlpData::kFree}));
        const CArray<HDM::CHthnData, const HDM::CHthnData&> noSoil;
        for (const bool side : {row.left, !row.left}) {
            WallLines lines;
            ASSERT_TRUE(BuildWallLines(road, slopes, noSoil, side, lines)) << row.what;
            ASSERT_EQ(lines.design.length(), 2) << row.what;
            const bool widened = side == row.left;
            EXPECT_NEAR(std::abs(lines.zhDist[1].y), widened ? 11 : 10, 1e-9) << row.what;
            const double rise = lines.design[1].y - lines.design[0].y;
            EXPECT_NEAR(rise, widened ? -0.02 : 0, 1e-9) << row.what << (side ? " left" : " right");
        }
    }
}

TEST_F(WallLinesTest, TheSectionsStakesBetweenTheGroundStakesGetTheirOwnPoints) {
    // Ground at 0 and 50 only; the superelevation turns the 10 m board from
    // −2 % at 0 to +4 % at 25 and back to −2 % at 50, about the centre: the
    // left edge at the section stake 25 stands 10 × (4 + 2) % = 0.6 m above
    // where it stands at 0, where the ground stakes alone would put it level.
    CRoadElevTotal road;
    road.m_nDesignLinePos = 0;
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(100, 100, 0));
    road.m_designSections.Add(LinesFallingSection(0));
    road.m_designSections.Add(LinesFallingSection(100));
    CgJk::RoadSuper super;
    super.m_startStake = 0;
    super.m_endStake = 50;
    for (const auto& [stake, slope] : {std::pair{0.0, -2.0}, {25.0, 4.0}, {50.0, -2.0}}) {
        CgJk::Superelevation row;
        row.m_stake = stake;
        row.m_leftSlopes.Add(slope);
        row.m_rightSlopes.Add(-2);
        super.m_rows.Add(row);
    }
    road.m_superelevation.Add(super);
    road.m_groundSections.Add(LinesGround(0, 90));
    road.m_groundSections.Add(LinesGround(50, 90));
    HDM::CNewRoadSpd slopes;
    slopes.m_left.Add(LinesRecord({HDM::CSlpData::kFree}));
    slopes.m_right.Add(LinesRecord({HDM::CSlpData::kFree}));
    const CArray<HDM::CHthnData, const HDM::CHthnData&> noSoil;
    CArray<double, double> sections;
    for (double stake : {0.0, 25.0, 50.0, 70.0}) // 70: beyond the ground
        sections.Add(stake);
    WallLines lines;
    ASSERT_TRUE(BuildWallLines(road, slopes, noSoil, true, lines, &sections));
    ASSERT_EQ(lines.design.length(), 3);
    EXPECT_EQ(lines.design[1].x, 25);
    EXPECT_NEAR(lines.design[1].y - lines.design[0].y, 0.6, 1e-9);
    EXPECT_NEAR(lines.design[2].y - lines.design[0].y, 0, 1e-9);
    EXPECT_EQ(lines.ground[1], AcGePoint3d(25, 90, 0));
    EXPECT_EQ(lines.zhDist[1], AcGePoint2d(25, -10));
}

} // namespace

// A plan board layout made into a cross-section from default boards.
#include "roadcore/sectiondata/defaultblock.h"

#include <gtest/gtest.h>

namespace {

// Boards are added in the order of the lists. The layout type 3 is a marker that the first test
// expects back as the section's m_nRoadType.
CRdSesData Layout(std::initializer_list<std::pair<CBkData::BkType, double>> left,
                  std::initializer_list<std::pair<CBkData::BkType, double>> right) {
    CRdSesData layout(100, 200);
    layout.m_nLayoutType = 3;
    for (const auto& [type, width] : left) {
        CBkData b;
        b.m_nType = type;
        b.m_dWidth = width;
        layout.m_leftBks.Add(b);
    }
    for (const auto& [type, width] : right) {
        CBkData b;
        b.m_nType = type;
        b.m_dWidth = width;
        layout.m_rightBks.Add(b);
    }
    return layout;
}

// Type, slope and thickness vary per call. The curb sizes are fixed but not zero, so that a value
// cleared on the way to a board differs from one that was kept.
HDM::CBlkData Default(int type, double slope, double thick) {
    HDM::CBlkData b;
    b.m_nType = type;
    b.m_dCrossSlope = slope;
    b.m_dThick = thick;
    b.m_dCurbWidth = 0.2;
    b.m_dCurbHeight = 0.15;
    return b;
}

TEST(DefaultBlocks, BoardsTakeTheRoadsWidthsAndTheDefaultsOfTheirType) {
    CDefaultBlockSet set;
    HDM::CBlkDataArray defaults;
    defaults.Add(Default(1, -1.5, 0.6));
    defaults.Add(Default(4, 2, 0.3));
    defaults.Add(Default(1, -2, 0.7)); // the later one of a type wins
    set.SetDefaultBlockData(defaults);
    HDM::CSesData section;
    // A stale board of type 5 is put in first. The expected count of three below holds only if the
    // call replaces the side instead of appending to it.
    section.m_LeftBlkArr.Add(Default(5, 0, 0));
    ASSERT_TRUE(
        set.TransByDefaultValue(Layout({{CBkData::kFast, 3.5}, {CBkData::kGreen, 2}, {CBkData::kWalk, 3}},
                                       {{CBkData::kFast, 3.5}, {CBkData::kWalk, 3}}),
                                section));
    ASSERT_EQ(section.m_LeftBlkArr.GetSize(), 3);
    ASSERT_EQ(section.m_RightBlkArr.GetSize(), 2);
    EXPECT_EQ(section.m_nRoadType, 3);
    // The plan's kinds turn into section types: kFast gives 1, kGreen 3 and kWalk 4, in the order
    // of the layout.
    const int types[] = {1, 3, 4};
    const double widths[] = {3.5, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(section.m_LeftBlkArr[i].m_nType, types[i]) << i;
        EXPECT_EQ(section.m_LeftBlkArr[i].m_dWidth, widths[i]) << i;
    }
    // -2 and 0.7 come from the second default of type 1; the first would have given -1.5 and 0.6.
    EXPECT_EQ(section.m_LeftBlkArr[0].m_dCrossSlope, -2);
    EXPECT_EQ(section.m_LeftBlkArr[0].m_dThick, 0.7);
    EXPECT_EQ(section.m_RightBlkArr[1].m_dCrossSlope, 2);
    // The green belt has no default: the built-in one of its type.
    HDM::CBlkData builtIn;
    // The type is set before SetAsDefault, which fills in values by type. The width follows last,
    // because it belongs to the road and not to the default.
    builtIn.m_nType = 3;
    builtIn.SetAsDefault();
    builtIn.m_dWidth = 2;
    EXPECT_TRUE(section.m_LeftBlkArr[1] == builtIn);
    EXPECT_EQ(section.m_nSymmetric, 0);
}

TEST(DefaultBlocks, AnEmptyTableGivesTheBuiltInDefaultsAndAnUnknownTypeInheritsNothing) {
    CDefaultBlockSet set;
    HDM::CSesData section;
    ASSERT_TRUE(set.TransByDefaultValue(
        Layout({{CBkData::kWalk, 3}, {static_cast<CBkData::BkType>(7), 1.5}}, {{CBkData::kWalk, 3}}),
        section));
    HDM::CBlkData walk;
    walk.m_nType = 4;
    walk.SetAsDefault();
    walk.m_dWidth = 3;
    EXPECT_TRUE(section.m_LeftBlkArr[0] == walk);
    HDM::CBlkData fresh;
    fresh.SetAsDefault();
    fresh.m_dWidth = 1.5;
    // Plan type 7 has no section type of its own, so the board ends up as a fresh type 1 board
    // that keeps just its width of 1.5.
    EXPECT_EQ(section.m_LeftBlkArr[1].m_nType, 1);
    EXPECT_TRUE(section.m_LeftBlkArr[1] == fresh);
    EXPECT_EQ(section.m_nSymmetric, 0);
    HDM::CBlkData cleared = Default(1, -2, 0.7);
    set.SetDefaultBlockData(HDM::CBlkDataArray());
    // The entry goes straight into the map, past SetDefaultBlockData. With the last argument true,
    // its thickness 0.7 and curb width 0.2 arrive as 0, while the curb height 0.15 is kept.
    set.m_mapDefault.SetAt(1, cleared);
    HDM::CBlkData board;
    set.SetDeafultBlkValue(CBkData::kFast, board, true);
    EXPECT_EQ(board.m_dThick, 0);
    EXPECT_EQ(board.m_dCurbWidth, 0);
    EXPECT_EQ(board.m_dCurbHeight, 0.15);
}

} // namespace

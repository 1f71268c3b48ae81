// The check of sections by stake: stakes against the road's range, abrupt
// changes, the transition kinds it repairs and the belt rules.
#include "plantest.h"

#include "planworks/linetoroad/sectioncheck.h"

#include "roadcore/model/roadstake.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Boards = std::vector<std::pair<int, double>>; // (road-library kind, width)

// Gives both sides the same boards; a test that wants them to differ passes the result through
// WithLeft.
HDM::CSesData At(double stake, const Boards& left, int leftKind = 3, int rightKind = 3) {
    return plantest::SectionOf(stake, left, leftKind, rightKind);
}

// Takes the section by value and returns the changed copy. The right side keeps its boards, so
// only the left kerb width can change between two sections.
HDM::CSesData WithLeft(HDM::CSesData section, const Boards& left) {
    section.m_LeftBlkArr.RemoveAll();
    for (const auto& [kind, width] : left) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dWidth = width;
        section.m_LeftBlkArr.Add(board);
    }
    return section;
}

// Kind 4 is the sidewalk, where the kerb width ends: 7.5 and 10.5 for the first two layouts, and
// 9.5 for the third, whose belt of 2 lies inside the kerb.
const Boards kLane = {{1, 7.5}, {4, 3}};
const Boards kWideLane = {{1, 10.5}, {4, 3}};
const Boards kBeltOutside = {{1, 7.5}, {3, 2}, {4, 3}};

class SectionCheckTest : public plantest::PlanTest {};

// The check both judges and repairs. A kind of 1 or 2 with no change of kerb width after it
// becomes 3, and a left side going from 7.5 to 10.5 with kind 3 becomes 1. A section pair at one
// stake is allowed only if the boards differ.
TEST_F(SectionCheckTest, SectionsPassFailOrHaveTheirTransitionKindsRepaired) {
    const struct {
        const char* what;
        std::vector<HDM::CSesData> sections;
        bool passes;
        int faulty;
        // Empty for the rows that fail, so the loop at the end compares no kinds for them.
        std::vector<std::pair<int, int>> kinds; // (left, right) of each section afterwards
    } rows[] = {
        {"one section inside the range", {At(50, kLane)}, true, -1, {{3, 3}}},
        {"one section's kinds made none", {At(50, kLane, 1, 2)}, true, -1, {{3, 3}}},
        {"within one step of precision beyond the end", {At(200.0005, kLane)}, true, -1, {{3, 3}}},
        {"two steps beyond the end", {At(0, kLane), At(200.002, kLane)}, false, 1, {}},
        {"before the start", {At(-0.002, kLane), At(100, kLane)}, false, 0, {}},
        {"two same sections at one stake", {At(100, kLane), At(100.0005, kLane)}, false, 0, {}},
        {"a kerb width that changes starts a linear transition",
         {At(0, kLane), WithLeft(At(100, kLane), kWideLane)},
         true,
         -1,
         {{1, 3}, {3, 3}}},
        {"boards that differ beyond the sidewalk only change no width",
         {At(0, kLane, 1, 3), WithLeft(At(100, kLane), {{1, 7.5}, {4, 3}, {3, 1}})},
         true,
         -1,
         {{3, 3}, {3, 3}}},
        {"a changing width beside a belt needs an abrupt change before it",
         {At(0, kBeltOutside), At(100, {{1, 10.5}, {3, 2}, {4, 3}})},
         false,
         0,
         {}},
        {"an abrupt change is left as it is",
         {At(0, kLane), At(100, kLane), WithLeft(At(100, kLane), kWideLane),
          WithLeft(At(200, kLane), kWideLane)},
         true,
         -1,
         {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        HDM::CSesDataArray sections;
        for (const HDM::CSesData& section : row.sections)
            sections.Add(section);
        int faulty = -1;
        // The range is 0 to 200 with a small tolerance: 200.0005 passes, 200.002 and -0.002 do
        // not. The index reported is that of the offending section, or -1 on a pass.
        EXPECT_EQ(CheckSections(sections, 0, 200, faulty), row.passes);
        EXPECT_EQ(faulty, row.faulty);
        for (size_t i = 0; i < row.kinds.size(); ++i) {
            EXPECT_EQ(sections[i].m_nLeftBroadenType, row.kinds[i].first) << i;
            EXPECT_EQ(sections[i].m_nRightBroadenType, row.kinds[i].second) << i;
        }
    }
}

TEST_F(SectionCheckTest, TheRoadsStakeRangeComesFromItsCentreLine) {
    // The axis must be drawn before the road is looked up. Its length of 200 carries stakes 1000
    // to 1200, so the limits tested come from stakes and not from lengths along the line.
    StakedAxis(plantest::P(0, 0), plantest::P(200, 0), 1000, 1200);
    const CRoadStake road(CString(L"K"), false);
    ASSERT_TRUE(road.InitStatus());
    HDM::CSesDataArray sections;
    sections.Add(At(1000, kLane));
    sections.Add(At(1200.0005, kLane));
    int faulty = -1;
    EXPECT_TRUE(CheckSections(sections, road, faulty));
    sections[1].m_dStake = 1200.002;
    EXPECT_FALSE(CheckSections(sections, road, faulty));
    EXPECT_EQ(faulty, 1);
    // The index goes from 1 to 0: without a range the first section is already reported, though
    // its stake of 1000 passed before.
    EXPECT_FALSE(CheckSections(sections, CRoadStake(), faulty)) << "a road without stakes";
    EXPECT_EQ(faulty, 0);
}

TEST(KerbWidthOfASide, BoardsUpToTheFirstSidewalkAndTheLeftForASymmetricSection) {
    // The left sum is 1 + 7.5 = 8.5; it stops at the sidewalk, so the last belt of 1 does not
    // count.
    HDM::CSesData section = WithLeft(At(0, {{1, 3}}), {{3, 1}, {1, 7.5}, {4, 3}, {3, 1}});
    EXPECT_DOUBLE_EQ(KerbWidth(section, true), 8.5);
    EXPECT_DOUBLE_EQ(KerbWidth(section, false), 3.0);
    // Once the section is marked symmetric, the right side's own width of 3 is ignored and the
    // left's 8.5 is returned.
    section.m_nSymmetric = 1;
    EXPECT_DOUBLE_EQ(KerbWidth(section, false), 8.5);
}

} // namespace

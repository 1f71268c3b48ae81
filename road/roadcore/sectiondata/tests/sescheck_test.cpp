// Checks and simplification of standard cross-sections.
#include "frame_test.h"

#include "roadcore/sectiondata/sescheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HDM::CBlkData;
using HDM::CSesData;

// A section from letters per side (K fast, M slow, L green belt, R sidewalk)
// with every board `width` wide.
CSesData SesCheckSection(double stake, const std::string& left, const std::string& right, double width = 3) {
    // Boards are added from the axis outward, and all of them get slope -2, so sections differ
    // only in types, widths and stake.
    CSesData s;
    s.m_dStake = stake;
    for (const std::string* side : {&left, &right})
        for (char c : *side) {
            CBlkData b;
            // The position in the string plus one is the type: K is 1, M is 2, L is 3 and R is 4.
            // A letter that is not in the string would end up as type 0.
            b.m_nType = static_cast<int>(std::string("KMLR").find(c)) + 1;
            b.m_dWidth = width;
            b.m_dCrossSlope = -2;
            (side == &left ? s.m_LeftBlkArr : s.m_RightBlkArr).Add(b);
        }
    return s;
}

HDM::CSesDataArray SesCheckArray(const std::vector<CSesData>& sections) {
    HDM::CSesDataArray a;
    for (const CSesData& s : sections)
        a.Add(s);
    return a;
}

// Writes each section as its stake, a colon and the count from GetBlkNum(true), followed by a
// space: two-board sections at 0 and 100 become "0:2 100:2 ". Stakes are cut to whole numbers, and
// the trailing space belongs to the expected texts.
std::string SesCheckStakes(const HDM::CSesDataArray& a) {
    std::string text;
    for (int i = 0; i < a.GetSize(); ++i) {
        text += std::to_string(static_cast<int>(a[i].m_dStake)) + ":" + std::to_string(a[i].GetBlkNum(true)) +
                " ";
    }
    return text;
}

class SesCheckTest : public frametest::BlankDrawingTest {};

// With a tolerance of 0.1, a width of 3.05 against 3 is the same and 3.2 is a change. The last row
// differs in both width and board count, and the layout change takes precedence over the width
// change.
TEST_F(SesCheckTest, ChangeKinds) {
    struct Row {
        const char* name;
        CSesData b;
        bool changed;
        HDM::SesChangeType kind;
    };
    const CSesData a = SesCheckSection(0, "KR", "KR", 3);
    const Row rows[] = {
        {"width within the tolerance", SesCheckSection(10, "KR", "KR", 3.05), false, HDM::kSesSame},
        {"width beyond it", SesCheckSection(10, "KR", "KR", 3.2), true, HDM::kSesWidthOnly},
        {"a type on the right", SesCheckSection(10, "KR", "KL", 3), true, HDM::kSesLayout},
        {"a count on the left", SesCheckSection(10, "KLR", "KR", 3.2), true, HDM::kSesLayout},
    };
    for (const Row& r : rows) {
        // Set to the layout kind beforehand, so the first row passes only if the call also writes
        // the kind when nothing changed.
        HDM::SesChangeType kind = HDM::kSesLayout;
        EXPECT_EQ(HDM::CheckIfSesChanged(a, r.b, kind, 0.1), r.changed) << r.name;
        EXPECT_EQ(kind, r.kind) << r.name;
    }
}

// In the first list 100 equals 0 but not 200, so it has to stay: without it the widening from 3 to
// 4 would start at 0 instead of 100. In the second list 100 matches both sides and goes.
TEST_F(SesCheckTest, SimplifyDropsSectionsEqualToBothNeighboursButNeverTheEnds) {
    HDM::CSesDataArray a = SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "KR", "KR"),
                                  SesCheckSection(200, "KR", "KR", 4), SesCheckSection(300, "KR", "KR", 4)});
    HDM::SimplifyData(a, 0.1);
    EXPECT_EQ(SesCheckStakes(a), "0:2 100:2 200:2 300:2 ");
    HDM::CSesDataArray b =
        SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "KR", "KR"), SesCheckSection(200, "KR", "KR")});
    HDM::SimplifyData(b, 0.1);
    EXPECT_EQ(SesCheckStakes(b), "0:2 200:2 ");
}

// A virtual section gives two neighbours a common layout by merging boards of the side that has
// more of them.
TEST_F(SesCheckTest, VirtualSectionsMergeTheLargerLayout) {
    CSesData out1, out2;
    // Starts as true so that the false expected from the first call must have been written.
    bool two = true;
    ASSERT_TRUE(
        HDM::VirtualTransect(SesCheckSection(0, "KLMR", "KLMR"), SesCheckSection(100, "KR", "KLMR"), out1, two, out2));
    EXPECT_FALSE(two);
    EXPECT_EQ(out1.m_dStake, 0);
    EXPECT_EQ(out1.GetBlkNum(true), 2);
    // The left K, L and M of 3 m each become one board of 9 m, leaving two boards to match the K
    // and R at stake 100. The second section is already in that form, so one virtual section is
    // enough.
    EXPECT_EQ(out1.m_LeftBlkArr[0].m_dWidth, 9);
    // Both must be reduced: the smaller's central belt becomes a lane.
    ASSERT_TRUE(HDM::VirtualTransect(SesCheckSection(0, "KLMR", "KR"), SesCheckSection(100, "LKR", "KLMR"), out1, two, out2));
    // The first section has more boards on the left and the second has more on the right, so
    // neither layout contains the other. Both outputs must end up with the same types.
    EXPECT_TRUE(two);
    EXPECT_TRUE(out1.IsTypeSameWith(out2, false));
    // Equal counts in reversed order leave no boards to merge, so no common layout exists.
    EXPECT_FALSE(HDM::VirtualTransect(SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "RK", "RK"), out1, two, out2));
}

// The return value and the edited array are separate results: a false return does not mean that
// the array was left alone.
TEST_F(SesCheckTest, AdjustKeepsFirstAndLastAtOneStakeAndSwapsPairs) {
    // Four at one stake: the first and the last stay.
    HDM::CSesDataArray a =
        SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "KR", "KR"), SesCheckSection(100, "KR", "KR", 4),
               SesCheckSection(100, "KR", "KR", 5), SesCheckSection(100, "KR", "KR", 6), SesCheckSection(200, "KR", "KR", 6)});
    EXPECT_TRUE(HDM::AdjustData(a));
    ASSERT_EQ(a.GetSize(), 4);
    // The four sections at 100 are 3, 4, 5 and 6 m wide. Those with 3 and 6 remain, being the ones
    // that meet the stretches before and after the stake.
    EXPECT_EQ(a[1].m_LeftBlkArr[0].m_dWidth, 3);
    EXPECT_EQ(a[2].m_LeftBlkArr[0].m_dWidth, 6);
    // A transition already built between two equal layouts goes, and the
    // sections equal to both neighbours with it.
    HDM::CSesDataArray b =
        SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "KR", "KR"), SesCheckSection(100, "KLR", "KR"),
               SesCheckSection(200, "KR", "KR"), SesCheckSection(200, "KR", "KR"), SesCheckSection(300, "KR", "KR")});
    EXPECT_TRUE(HDM::AdjustData(b));
    EXPECT_EQ(SesCheckStakes(b), "0:2 300:2 ");
    // A pair whose second member continues the layout before it is swapped;
    // the failed virtual section before it is reported.
    HDM::CSesDataArray c = SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "RK", "RK"), SesCheckSection(100, "KR", "KR"),
                                  SesCheckSection(200, "KR", "KR")});
    // The swap is kept despite the false return: at 100 the K and R layout now comes first,
    // joining the one at 0, and the R and K layout second. From there to 200 the layouts cannot be
    // merged.
    EXPECT_FALSE(HDM::AdjustData(c));
    ASSERT_EQ(c.GetSize(), 4);
    EXPECT_EQ(c[1].m_LeftBlkArr[0].m_nType, 1);
    EXPECT_EQ(c[2].m_LeftBlkArr[0].m_nType, 4);
    // A failed virtual section is reported although two sections remain.
    HDM::CSesDataArray d = SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "RK", "RK")});
    EXPECT_FALSE(HDM::AdjustData(d));
}

// The layout changes between 0 and 100 without a pair of sections at one stake, and 200 carries
// three sections where two are enough for a jump.
TEST_F(SesCheckTest, LogicFindsLayoutJumpsCrowdedStakesAndStrayPairs) {
    HDM::CSesDataArray a =
        SesCheckArray({SesCheckSection(0, "KR", "KR"), SesCheckSection(100, "KLR", "KR"), SesCheckSection(200, "KLR", "KR"),
               SesCheckSection(200, "KLR", "KR"), SesCheckSection(200, "KLR", "KR"), SesCheckSection(300, "KLR", "KR")});
    CArray<double, double> wrong;
    // A value put in beforehand shows that the call appends to the list and does not clear it.
    wrong.Add(-1);
    EXPECT_FALSE(HDM::IsDataLogical(a, wrong));
    // One entry for each fault: the jump is listed under the stake it starts from, 0, and the
    // three sections at 200 give a single entry.
    ASSERT_EQ(wrong.GetSize(), 3);
    EXPECT_EQ(wrong[1], 0);
    EXPECT_EQ(wrong[2], 200);
    CArray<double, double> none;
    // A single section spans no stretch of road and is refused.
    EXPECT_FALSE(HDM::IsDataLogical(SesCheckArray({SesCheckSection(0, "KR", "KR")}), none));
}

// The junction reaches from 1500 - 50 = 1450 to 1500 + 60 = 1560, so the front distance lies
// towards smaller stakes.
TEST_F(SesCheckTest, JunctionRangeEndsAreOutside) {
    ZDM::JckData j;
    j.m_centerStake = 1500;
    j.m_frontDist = 50;
    j.m_backDist = 60;
    j.m_mode = 0;
    struct Row {
        double stake;
        int mode;
        bool treatedOnly;
        bool inside;
    };
    // Both ends are outside while 1451 and 1559.5 are inside. With mode 2 even the centre stake
    // counts as outside if only treated junctions are asked for, and as inside otherwise.
    const Row rows[] = {{1450, 0, true, false},  {1451, 0, true, true},  {1559.5, 1, true, true},
                        {1560, 1, false, false}, {1500, 2, true, false}, {1500, 2, false, true}};
    for (const Row& r : rows) {
        j.m_mode = r.mode;
        EXPECT_EQ(HDM::IsInCross(r.stake, j, r.treatedOnly), r.inside) << r.stake << " " << r.mode;
    }
    CArray<ZDM::JckData, const ZDM::JckData&> list;
    // The loop left mode 2 behind, which would hide the junction from the treatedOnly queries
    // below.
    j.m_mode = 1;
    list.Add(j);
    EXPECT_TRUE(HDM::IsInCrossRange(1520, list, true));
    EXPECT_FALSE(HDM::IsInCrossRange(1600, list, true));
}

// Stakes are deducted for junctions and for structures; the last argument decides whether a stake
// exactly on a range end belongs to the range.
TEST_F(SesCheckTest, DeductionCountsRangeEndsOnlyWhenAsked) {
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    ZDM::JckData j;
    j.m_centerStake = 1500;
    j.m_frontDist = 50;
    j.m_backDist = 60;
    // Three junctions over the same range of 1450 to 1560, one per mode, so removing one of them
    // later shows which mode causes the deduction.
    for (int mode : {0, 1, 2}) {
        j.m_mode = mode;
        junctions.Add(j);
    }
    CArray<ZDM::FormationData, const ZDM::FormationData&> structures;
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_startStake = 2000;
    bridge.m_endStake = 2100;
    structures.Add(bridge);
    ZDM::FormationData culvert;
    culvert.m_type = ZDM::FormationData::kBoxCulvert;
    culvert.m_startStake = 2500;
    culvert.m_endStake = 2510;
    structures.Add(culvert);
    struct Row {
        double stake;
        bool endsInside;
        bool deducted;
    };
    // The ends 1450, 1560 and 2100 count only when the flag is set, while 1500 and 2050 are
    // deducted without it. 2505 lies within the box culvert and is still not deducted, so a
    // culvert does not count the way a bridge does.
    const Row rows[] = {{1450, true, true},   {1450, false, false}, {1500, false, true}, {1560, true, true},
                        {2100, false, false}, {2100, true, true},   {2050, false, true}, {2505, true, false}};
    for (const Row& r : rows)
        EXPECT_EQ(HDM::IsStakeDeducted(r.stake, junctions, structures, r.endsInside), r.deducted)
            << r.stake << " " << r.endsInside;
    // Only the sampled and road-section junctions: nothing deducted.
    junctions.RemoveAt(1);
    EXPECT_FALSE(HDM::IsStakeDeducted(1500, junctions, structures, true));
}

} // namespace

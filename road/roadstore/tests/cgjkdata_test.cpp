/*
 * Checks the curve records by themselves, with no file involved. One test covers the range check,
 * one the two sorts by stake, and one copying and self-assignment. Each builds its own records, so
 * they can run in any order.
 */
#include "roadstore/cgjkdata.h"

#include <gtest/gtest.h>

namespace {

// The ranges may share both ends, yet a first range of no length is refused even inside the
// second: 5 to 5 within 0 to 10 gives false.
TEST(CgJkRecords, IsIncludeTakesProperRangesInsideTheOther) {
    struct Case {
        double s1, e1, s2, e2;
        bool inside;
    } cases[] = {
        {0, 10, 0, 10, true},  // the same range
        {2, 3, 0, 10, true},   //
        {5, 5, 0, 10, false},  // empty first range
        {-1, 5, 0, 10, false}, // starts before
        {0, 11, 0, 10, false}, // ends after
        {2, 3, 5, 1, false},   // second range reversed
        {3, 2, 0, 10, false},  // first range reversed
    };
    for (const Case& c : cases)
        EXPECT_EQ(CgJk::IsInclude(c.s1, c.e1, c.s2, c.e2), c.inside) << c.s1 << " " << c.e1 << " " << c.s2;
}

TEST(CgJkRecords, SortsKeepEqualStakesInTheirOrder) {
    CgJk::SuperelevationArray sup;
    CgJk::HdmWidenArray wide;
    int tag = 0;
    // The tag numbers the rows as they are added, so stakes 30, 10, 10, 20 carry 0, 1, 2, 3. A
    // stable sort must give 1, 2, 3, 0; swapping the equal stakes would give 2, 1, 3, 0.
    for (double stake : {30.0, 10.0, 10.0, 20.0}) {
        CgJk::Superelevation s;
        s.m_stake = stake;
        s.m_leftSlopes.Add(tag);
        sup.Add(s);
        CgJk::HdmWiden w;
        w.m_stake = stake;
        w.m_leftWidths.Add(tag);
        wide.Add(w);
        ++tag;
    }
    ASSERT_TRUE(CgJk::SortJdSupData(sup));
    ASSERT_TRUE(CgJk::SortJdWideData(wide));
    const double stakes[] = {10, 10, 20, 30}, tags[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sup[i].m_stake, stakes[i]);
        EXPECT_EQ(sup[i].m_leftSlopes[0], tags[i]);
        EXPECT_EQ(wide[i].m_stake, stakes[i]);
        EXPECT_EQ(wide[i].m_leftWidths[0], tags[i]);
    }
    CgJk::SuperelevationArray none;
    EXPECT_TRUE(CgJk::SortJdSupData(none));
}

TEST(CgJkRecords, CopiesAreDeepAndTakeTheSourceSize) {
    CgJk::Superelevation three;
    for (double v : {1.0, 2.0, 3.0})
        three.m_leftSlopes.Add(v);
    three.m_drawing.m_centerHeight = 0.25;
    CgJk::Superelevation five;
    for (int i = 0; i < 5; ++i)
        five.m_leftSlopes.Add(9);
    five = three;
    ASSERT_EQ(five.m_leftSlopes.GetSize(), 3);
    EXPECT_EQ(five.m_drawing.m_centerHeight, 0.25);
    five.m_leftSlopes[0] = 7; // the copy owns its values
    EXPECT_EQ(three.m_leftSlopes[0], 1);

    CgJk::RoadSuper curve;
    curve.m_rows.Add(three);
    // The second name makes the next line a self-assignment. A copy that emptied its target before
    // reading the source would lose the row here.
    const CgJk::RoadSuper& same = curve;
    curve = same;
    ASSERT_EQ(curve.m_rows.GetSize(), 1);
    EXPECT_EQ(curve.m_rows[0].m_leftSlopes.GetSize(), 3);
}

} // namespace

// The calculation point list: its two orders, points that are the same
// within the step refused wherever they would go, the offset added once per
// distinct stake, and removals by index.
#include "sectionwork/pointelev/calpntlist.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using StakeOffsets = std::vector<std::pair<double, double>>;

StakeOffsets Listed(const CalPntArray& points) {
    StakeOffsets out;
    for (const CalPnt& p : points)
        out.emplace_back(p.m_dStake, p.m_dOffset);
    return out;
}

// Rows go in through Add, in the order given and without the refusal InsertCalPnt applies, so a
// test can start from rows that lie within the step of each other.
CalPntArray PointsOf(const StakeOffsets& rows) {
    CalPntArray points;
    for (const auto& [stake, offset] : rows)
        points.Add(CalPnt(stake, offset));
    return points;
}

TEST(CalPntList, BothOrdersTakeValuesWithinTheStepAsEqual) {
    CalPntArray points = PointsOf({{20, 5}, {10.0004, 3}, {10, -2}, {20, -5}});
    // Order 0 sorts by stake and then by offset, so the two points at 20 come out as -5, 5. Order
    // 1 puts the offset first, which moves (20, -5) ahead of both points near 10.
    SortCalPnts(points, 0);
    EXPECT_EQ(Listed(points), (StakeOffsets{{10, -2}, {10.0004, 3}, {20, -5}, {20, 5}}));
    SortCalPnts(points, 1);
    EXPECT_EQ(Listed(points), (StakeOffsets{{20, -5}, {10, -2}, {10.0004, 3}, {20, 5}}));
}

TEST(CalPntList, TheSamePointIsRefusedWhereverItWouldGo) {
    const struct {
        const char* name;
        double stake, offset;
        int result;
    } rows[] = {
        {"the same as a middle point", 20, 0, -1},
        {"within the step of the first", 9.9996, 0.0004, -1},
        {"the same as the last point (appended at the end)", 30.0004, 1, -1},
        {"a new point at the end", 40, 0, 4},
        {"a new point between", 25, 0, 4},
    };
    for (const auto& row : rows) {
        CalPntArray points = PointsOf({{10, 0}, {20, 0}, {30, 1}});
        // A kept point returns the list's new size, not its position: 25 lands between 20 and 30
        // and still gives 4. A refused one gives -1 and the size stays 3.
        EXPECT_EQ(InsertCalPnt(points, row.stake, row.offset, 0), row.result) << row.name;
        SortCalPnts(points, 0);
        EXPECT_EQ(Listed(points).size(), row.result < 0 ? 3u : 4u) << row.name;
        if (row.result > 0) {
            EXPECT_FALSE(CalPntHasElev(points[0].m_dNaturalElev1)) << row.name;
        }
    }
}

TEST(CalPntList, AnOffsetIsAddedOncePerDistinctStakeWhereItIsMissing) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // 10 and 10.0003 count as one stake, and 20 already has an offset of 5, so one point is
        // added and the size goes from 4 to 5. Under order 1 the list runs 10, 20, 10.0003, 20, so
        // equal stakes are not neighbours and must still be found as one.
        CalPntArray points = PointsOf({{10, 0}, {10.0003, 2}, {20, 0}, {20, 5}});
        SortCalPnts(points, mode);
        CArray<double, double> stakes;
        EXPECT_EQ(AddOffsetToStakes(points, mode, 5, stakes), 1) << "20 has one at 5 already";
        // The array receives the distinct stakes, including 20, which gained no point.
        EXPECT_EQ(stakes.GetSize(), 2);
        EXPECT_EQ(points.GetSize(), 5);
        EXPECT_EQ(AddOffsetToStakes(points, mode, 5, stakes), 0);
    }
    CalPntArray none;
    CArray<double, double> stakes;
    EXPECT_EQ(AddOffsetToStakes(none, 0, 5, stakes), 0);
}

TEST(CalPntList, RemovalsByIndexSkipIndicesOutsideTheList) {
    CalPntArray points = PointsOf({{10, 0}, {20, 0}, {30, 0}, {40, 0}});
    CArray<int, int> indices;
    // Indices refer to the list as it was before the call: 0 and 2 remove stakes 10 and 30. If
    // positions shifted after the first removal, index 2 would take 40 instead.
    for (int i : {0, 2, -1, 9})
        indices.Add(i);
    EXPECT_EQ(EraseCalPnts(points, indices), 2);
    EXPECT_EQ(Listed(points), (StakeOffsets{{20, 0}, {40, 0}}));
}

} // namespace

// Cutting the drawing range into sheets: the sheet length in whole 10 m,
// the first sheet's own end, the breaks floored to 10 m, negative stakes.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include <vector>

namespace {

// The breaks include both ends of the range, so n sheets give n + 1 values.
struct CutRow {
    const char* label;
    double start;
    double end;
    int split;
    int firstFlag;
    double first;
    std::vector<double> breaks;
};

class CutSheetsTest : public gradetest::GradeTest {};

TEST_F(CutSheetsTest, BreaksOfTheRange) {
    // A length of 25 is cut to 20, and 0, 5 and 7 all become 10. From 13.7 with 300, 313.7 is
    // floored to 310. Flooring goes downwards below zero too: -3.7 gives -10, not 0. In that last
    // row 38.7 m holds three lengths of 10, which fits the three inner breaks, and the final sheet
    // runs from 10 to 25.
    const CutRow rows[] = {
        {"whole sheets and the rest", 0, 1234.5, 500, 0, 0, {0, 500, 1000, 1234.5}},
        {"breaks floored to 10 m", 13.7, 1234.5, 300, 0, 0, {13.7, 310, 610, 910, 1210, 1234.5}},
        {"25 cuts every 20", 0, 50, 25, 0, 0, {0, 20, 40, 50}},
        {"0 cuts every 10", 0, 25, 0, 0, 0, {0, 10, 20, 25}},
        {"5 cuts every 10", 0, 25, 5, 0, 0, {0, 10, 20, 25}},
        {"7 cuts every 10", 0, 25, 7, 0, 0, {0, 10, 20, 25}},
        {"the first sheet's end exact, the next floored", 100, 1200, 500, 1, 223.4, {100, 223.4, 720, 1200}},
        {"a first stake on the start: the second break unrounded", 13.7, 1234.5, 500, 1, 13.7,
         {13.7, 513.7, 1010, 1234.5}},
        {"a first stake outside: the second break unrounded", 13.7, 1234.5, 500, 1, 2000, {13.7, 513.7, 1010, 1234.5}},
        {"a short range is one sheet", 10, 200, 500, 0, 0, {10, 200}},
        {"negative stakes keep their order", -13.7, 25, 10, 0, 0, {-13.7, -10, 0, 10, 25}},
    };
    for (const CutRow& row : rows) {
        gradeworks::ZdmDrawSet set;
        set.m_nSplitLength = row.split;
        set.m_bFirstStake = row.firstFlag;
        set.m_dFirstStake = row.first;
        const std::vector<double> breaks = gradeworks::CutSheets(row.start, row.end, set);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(breaks.size(), row.breaks.size()) << row.label;
        for (size_t i = 0; i < breaks.size(); ++i)
            EXPECT_DOUBLE_EQ(breaks[i], row.breaks[i]) << row.label << " break " << i;
    }
}

// An empty table stays empty, having no elevation to carry outwards.
TEST(ExtendGradePoints, LevelEndsOnlyWhereTheRangeGoesBeyond) {
    ZDM::CBgsDataArray points;
    gradeworks::ExtendGradePoints(points, 0, 100);
    EXPECT_EQ(points.GetSize(), 0);
    points.Add(ZDM::CBgsData(500010, 12, 0));
    points.Add(ZDM::CBgsData(500200, 15, 800));
    // The start lies 10 m before the first point, so a point at its elevation of 12 goes in front.
    // The end is only 0.00005 beyond the last point, which is within the tolerance and adds
    // nothing.
    gradeworks::ExtendGradePoints(points, 500000, 500200.00005);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_DOUBLE_EQ(points[0].stake, 500000);
    EXPECT_DOUBLE_EQ(points[0].elevation, 12);
    EXPECT_DOUBLE_EQ(points[2].stake, 500200);
    // The start now matches a point, so only the end is added. It takes the elevation 15 of its
    // neighbour but not its radius of 800.
    gradeworks::ExtendGradePoints(points, 500000, 500300);
    ASSERT_EQ(points.GetSize(), 4);
    EXPECT_DOUBLE_EQ(points[3].stake, 500300);
    EXPECT_DOUBLE_EQ(points[3].elevation, 15);
    EXPECT_DOUBLE_EQ(points[3].radius, 0);
}

} // namespace

// The fill and cut areas between a design line and a ground line in
// drawing points, and the design line's points with its vertical curves,
// at survey coordinates.
#include "sketchtest.h"

#include "gradeworks/sketch/fillcut.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using gradeworks::sketch::CalcFillCutTotals;
using gradeworks::sketch::FillCutTotals;

using FillCutLine = std::initializer_list<std::pair<double, double>>;

// Drawing points of a line given as offsets from a survey origin.
AcGePoint3dArray FillCutPoints(FillCutLine offsets) {
    // The offsets are moved to coordinates in the hundred thousands and millions before any area
    // is taken. The tables below can then state small numbers while the code under test works at
    // survey size.
    AcGePoint3dArray points;
    for (auto [x, y] : offsets)
        points.append(AcGePoint3d(500000 + x, 3000000 + y, 0));
    return points;
}

// The expected areas follow from the shapes. In the first row the design is joined to the ground's
// ends, which gives a trapezoid of (100 + 80) / 2 * 10 = 900. In the third, the triangle of 100 *
// 2 / 2 = 100 is divided by both scales, 1 * 10, and gives 10. In the row with the rising and
// falling ground the lines cross at 30, 50 and 70, so the cut is 60 + 40 and the fill 40 + 60.
TEST(FillCutTotalsTest, RegionsCountAsFillAboveTheGroundAndCutBelowOverBothScales) {
    const FillCutLine flat{{0, 0}, {100, 0}};
    const struct {
        const char* label;
        FillCutLine ground;
        FillCutLine design;
        double hScale;
        double vScale;
        double fill;
        double cut;
    } rows[] = {
        {"above everywhere: joined to the ground's ends, all fill", flat, {{10, 10}, {90, 10}}, 1, 1, 900, 0},
        {"below everywhere: all cut", flat, {{0, 0}, {50, -4}, {100, 0}}, 1, 1, 0, 200},
        {"100 units squared at scales 1 and 10: 10 square metres", flat, {{0, 0}, {50, 2}, {100, 0}}, 1, 10, 10, 0},
        {"the same at scales 10 and 1", flat, {{0, 0}, {50, 2}, {100, 0}}, 10, 1, 10, 0},
        {"crossing in the middle: a region each", flat, {{0, 0}, {25, 2}, {75, -2}, {100, 0}}, 1, 1, 50, 50},
        {"a ground that rises and falls under a straight design",
         {{0, 0}, {20, 4}, {40, -4}, {60, 4}, {80, -4}, {100, 0}}, {{0, 0}, {100, 0}}, 1, 1, 100, 100},
        {"a single ground point: fewer than two crossings, zeros", {{50, 0}}, {{0, 5}, {100, 5}}, 1, 1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // No area is negative, so the zeros expected for the single ground point can't be left
        // over from here.
        FillCutTotals totals{-1, -1};
        ASSERT_TRUE(CalcFillCutTotals(FillCutPoints(row.ground), FillCutPoints(row.design), row.hScale, row.vScale,
                                      totals));
        // Products of the raw coordinates are about 1.5e12, where neighbouring doubles lie about
        // 0.0002 apart. Areas summed from such products could miss this tolerance.
        EXPECT_NEAR(totals.fill, row.fill, 1e-6);
        EXPECT_NEAR(totals.cut, row.cut, 1e-6);
    }
}

// An empty line on either side gives false, unlike the single ground point above, which succeeds
// with zeros.
TEST(FillCutTotalsTest, AnEmptyLineHasNothingToReport) {
    FillCutTotals totals{-1, -1};
    EXPECT_FALSE(CalcFillCutTotals(AcGePoint3dArray(), FillCutPoints({{0, 0}, {100, 0}}), 1, 10, totals));
    EXPECT_FALSE(CalcFillCutTotals(FillCutPoints({{0, 0}, {100, 0}}), AcGePoint3dArray(), 1, 10, totals));
}

TEST(FillCutTotalsTest, TheTextHasThreeDecimalsOfEach) {
    EXPECT_EQ(gradeworks::sketch::FillCutTotalsText({0, 0}), L"总填方面积0.000,总挖方面积0.000");
    EXPECT_EQ(gradeworks::sketch::FillCutTotalsText({12.3456, 0.5}), L"总填方面积12.346,总挖方面积0.500");
}

TEST(DesignProfilePointsTest, CurvesAreSampledAndStraightPointsKept) {
    ZDM::CZdmSjgFile design;
    const AcGePoint3d origin(500010, 3000000, 0);
    AcGePoint3dArray points;
    points.append(origin);
    // Without grade points the call fails and leaves the caller's list as it was, with its one
    // point.
    EXPECT_FALSE(gradeworks::sketch::BuildDesignProfilePoints(design, origin, 1, 10, 1000, 100, points));
    EXPECT_EQ(points.length(), 1);
    design.gradePoints.Add(ZDM::CBgsData(1000, 101, 0));
    design.gradePoints.Add(ZDM::CBgsData(1240, 104, 0));
    design.gradePoints.Add(ZDM::CBgsData(1480, 101, 0));
    ASSERT_TRUE(gradeworks::sketch::BuildDesignProfilePoints(design, origin, 1, 10, 1000, 100, points));
    // Three points and not four: a successful call replaces what the list held.
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(500010, 3000010, 0)));
    // Stake 1240 lies 240 right of the origin, and elevation 104 lies (104 - 100) * 10 = 40 above
    // it.
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(500250, 3000040, 0)));
    EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(500490, 3000010, 0)));
    // The grades are +1.25 and -1.25 percent, so a radius of 2000 has a tangent of 2000 * 0.025 /
    // 2 = 25. The curve runs from 1215 to 1265 and the ends of the line stay where they were.
    design.gradePoints[1].radius = 2000;
    ASSERT_TRUE(gradeworks::sketch::BuildDesignProfilePoints(design, origin, 1, 10, 1000, 100, points));
    EXPECT_GT(points.length(), 5);
    EXPECT_TRUE(points.first().isEqualTo(AcGePoint3d(500010, 3000010, 0)));
    EXPECT_TRUE(points.last().isEqualTo(AcGePoint3d(500490, 3000010, 0)));
    // The curve's points lie below the grade change point.
    for (int i = 1; i + 1 < points.length(); ++i)
        EXPECT_LT(points[i].y, 3000040);
}

} // namespace

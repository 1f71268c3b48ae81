// Road crowns: the drop below the crown by form, the names of the forms and
// the points of a calculation line laid on a crown.
#include "junctionwork/model/roadcove.h"

#include "testkit/tracelines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using junctionwork::CRoadCove;

// Rows at x = L expect the whole height H whatever the form, so the two rows at half width are the
// ones that tell forms apart. Form 0 falls evenly, 0.2 × 5/10 = 0.1, while form 1 falls with the
// square of the distance, 0.2 × (5/10)² = 0.05.
TEST(RoadCoveTest, DropsAtTheCrownEdgeAndBetween) {
    const struct {
        int form;
        double L, H, n, r, x, drop;
    } cases[] = {
        {0, 10.0, 0.2, 1.4, 1.0 / 3, 5.0, 0.1},
        {7, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {1, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {2, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {3, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {4, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {5, 10.0, 0.2, 1.4, 1.0 / 3, 10.0, 0.2},
        {8, 7.5, 0.15, 1.6, 1.0 / 3, 7.5, 0.15},
        {1, 10.0, 0.2, 1.4, 1.0 / 3, 5.0, 0.05},
        {7, 10.0, 0.2, 1.4, 1.0 / 3, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        CRoadCove cove;
        cove.Setup(c.form, c.L, c.H, c.n, c.r);
        // Starts below any drop in the table, so an output left unwritten cannot pass for the 0.0
        // expected at the crown.
        double drop = -1.0;
        ASSERT_TRUE(cove.HeightDiffer(c.x, drop)) << c.form;
        EXPECT_NEAR(drop, c.drop, 1e-12) << "form " << c.form << " at " << c.x;
    }
}

TEST(RoadCoveTest, ParabolaAndStraightMeetWithoutAStepOrAKink) {
    // The forms that change from a curve to a straight at a critical distance, which must fall
    // strictly between the crown and the edge.
    for (int form : {4, 5, 8}) {
        CRoadCove cove;
        cove.Setup(form, 10.0, 0.2, 1.4, 1.0 / 3);
        const double x0 = cove.CriticalDist();
        ASSERT_GT(x0, 0.0);
        ASSERT_LT(x0, 10.0);
        // A step of 1e-7 is short enough for the curve to look straight and long enough for
        // rounding in drops near 0.2 to stay far below the 1e-5 allowed on the slopes.
        const double h = 1e-7;
        double before = 0, at = 0, after = 0;
        ASSERT_TRUE(cove.HeightDiffer(x0 - h, before));
        ASSERT_TRUE(cove.HeightDiffer(x0, at));
        ASSERT_TRUE(cove.HeightDiffer(x0 + h, after));
        EXPECT_NEAR(at, cove.CriticalHeight(), 1e-12) << form;
        EXPECT_NEAR(before, at, 1e-6) << form;
        // The quotients on either side of the joint must agree, which rules out a kink; the one
        // past it must also equal the slope given for the straight.
        EXPECT_NEAR((at - before) / h, (after - at) / h, 1e-5) << form;
        EXPECT_NEAR((after - at) / h, cove.slopeOnLine(), 1e-5) << form;
    }
}

TEST(RoadCoveTest, ADistancePastTheEdgeIsRefusedWithItsTrace) {
    suitetest::TraceLines traces;
    CRoadCove cove;
    cove.Setup(0, 10.0, 0.2, 1.4, 1.0 / 3);
    // A marker value: a refused distance must leave the caller's variable as it was. The slack
    // past the edge lies between 0.00005, which is accepted, and 0.0002, which is refused.
    double drop = 7.0;
    EXPECT_FALSE(cove.HeightDiffer(10.0002, drop));
    EXPECT_EQ(drop, 7.0);
    EXPECT_TRUE(traces.Has(L"\nUnexpect dist out of range..."));
    EXPECT_TRUE(cove.HeightDiffer(10.00005, drop)); // within the slack
}

TEST(RoadCoveTest, TheArcIsLevelAtTheCrownAndPassesThroughTheEdge) {
    const double L = 10.0, H = 0.2;
    // Radius of the arc that is level at the crown and H lower at L: (100 + 0.04) / 0.4 = 250.1.
    // At x = 10 the drop is 250.1 - 249.9 = 0.2, the full height.
    const double R = (L * L + H * H) / (2 * H);
    CRoadCove cove;
    cove.Setup(6, L, H, 1.4, 1.0 / 3);
    for (double x : {0.0, 2.5, 5.0, 10.0}) {
        double drop = -1.0;
        ASSERT_TRUE(cove.HeightDiffer(x, drop)) << x;
        EXPECT_NEAR(drop, R - std::sqrt(R * R - x * x), 1e-12) << x;
    }
    double drop = -1.0;
    ASSERT_TRUE(cove.HeightDiffer(L, drop));
    EXPECT_NEAR(drop, H, 1e-12);
    CRoadCove flat;
    // With H = 0 the radius formula would divide by zero, so a flat crown must still answer, with
    // a drop of exactly 0.
    flat.Setup(6, L, 0.0, 1.4, 1.0 / 3);
    ASSERT_TRUE(flat.HeightDiffer(5.0, drop));
    EXPECT_EQ(drop, 0.0);
}

TEST(RoadCoveTest, NamesAndValues) {
    suitetest::TraceLines traces;
    EXPECT_EQ(junctionwork::GetRoadCoveType(L"圆弧"), 6);
    EXPECT_EQ(junctionwork::GetRoadCoveType(L"变次抛物线 + 直线"), 8);
    EXPECT_EQ(junctionwork::GetRoadCoveType(L"直线"), 0);
    EXPECT_FALSE(traces.Has(L"not find RoadCove"));
    // An unknown name yields 1, which is a real form too, so the trace is what tells the fallback
    // from a match. The check that nothing was traced has to come before this call.
    EXPECT_EQ(junctionwork::GetRoadCoveType(L"椭圆"), 1);
    EXPECT_TRUE(traces.Has(L"\nUnexpect not find RoadCove type:椭圆"));
    for (int type = 0; type <= 8; ++type)
        EXPECT_EQ(junctionwork::GetRoadCoveType(junctionwork::GetRoadCoveTypeName(type)), type);
    EXPECT_TRUE(junctionwork::GetRoadCoveTypeName(9).IsEmpty());
    EXPECT_TRUE(traces.Has(L"\nUnexpect default coveType:9"));
}

TEST(RoadCoveTest, ACalcLineIsCutFromItsLowerEndByTheCrown) {
    // A 3-D length of 10.5: 10 steps at spacing 1.
    const double x0 = 500000.0, y0 = 3000000.0;
    // Plan length from the 3-D length and the fall of 0.2, about 10.498, so each of the 10 steps
    // covers about 1.05 in plan.
    const double planL = std::sqrt(10.5 * 10.5 - 0.2 * 0.2);
    const AcGePoint3d high(x0, y0, 12.2), low(x0 + planL, y0, 12.0);
    std::vector<AcGePoint3d> points;
    ASSERT_TRUE(junctionwork::InterpolateCalcLineByCrown(low, high, 1.0, 0, 1.4, 1.0 / 3, points));
    ASSERT_EQ(points.size(), 11u);
    for (size_t i = 0; i < points.size(); ++i) {
        // Index 0 is the lower end at x0 + planL, and the points walk back towards x0 as they
        // rise.
        const double along = i * planL / 10;
        EXPECT_NEAR(points[i].x, x0 + planL - along, 1e-6) << i;
        EXPECT_NEAR(points[i].y, y0, 1e-6) << i;
        // Straight crown: the elevation falls evenly from the higher end.
        EXPECT_NEAR(points[i].z, 12.0 + 0.2 * i / 10, 1e-9) << i;
    }
    // No count: the two ends, lower first.
    std::vector<AcGePoint3d> ends;
    // The ends are passed the other way round here, yet the lower still comes first. A false
    // result does not mean an empty output.
    EXPECT_FALSE(junctionwork::InterpolateCalcLineByCrown(high, low, 0.0, 0, 1.4, 1.0 / 3, ends));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].z, 12.0);
    EXPECT_EQ(ends[1].z, 12.2);
}

} // namespace

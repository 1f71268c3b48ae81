// Intersection stakes: crossings through a piece, continuations at its ends,
// side roads, touching and nearly parallel pieces, shared crossing points.
#include "modelfixture.h"

#include "roadcore/model/intstakes.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace modeltest;

// The stakes are laid so that a point at x on either piece has the stake 1000 + x. Expected values
// can be read straight from the drawn coordinates: a crossing at x = 70 is 1070.
class IntersectionStakeTest : public ModelTest {
protected:
    // The road K: two staked pieces from (0, 0) to (100, 0) to (200, 0).
    void SetUp() override {
        ModelTest::SetUp();
        first = AxisLine(P(0, 0), P(100, 0));
        second = AxisLine(P(100, 0), P(200, 0));
        Stake(first, 1000, 1100);
        Stake(second, 1100, 1200);
    }
    static std::vector<double> Values(const CArray<double, double>& list) {
        return std::vector<double>(list.GetData(), list.GetData() + list.GetSize());
    }
    AcDbObjectId first, second;
};

TEST_F(IntersectionStakeTest, ARoadCrossingThroughGivesOneStakeAndTheContinuationNone) {
    AxisLine(P(40.1234, -20), P(40.1234, 20));
    CArray<double, double> stakes;
    CRoadStake::GetCrossZhArr(first, stakes);
    ASSERT_EQ(stakes.GetSize(), 1) << "the second piece continues the first at its end";
    // The crossing lies at 1040.1234, so the list for a piece is rounded to three decimals. This
    // is why an exact comparison works here.
    EXPECT_DOUBLE_EQ(stakes[0], 1040.123);
}

TEST_F(IntersectionStakeTest, SideRoadsTouchingAndParallelPieces) {
    struct Row {
        const char* name;
        AcGePoint3d a, b;
        int points;
    } rows[] = {
        {"a side road ending on the piece at a right angle", P(60, 0), P(60, 30), 1},
        {"a piece running along the piece", P(20, 0), P(30, 0), 0},
        {"nearly parallel across the wrap (0.02 against π)",
         P(50 - 10 * std::cos(0.02), -10 * std::sin(0.02)), P(50 + 10 * std::cos(0.02), 10 * std::sin(0.02)),
         0},
        {"crossing at 0.2 rad", P(50 - 10 * std::cos(0.2), -10 * std::sin(0.2)),
         P(50 + 10 * std::cos(0.2), 10 * std::sin(0.2)), 1},
    };
    for (const Row& r : rows) {
        const AcDbObjectId other = AxisLine(r.a, r.b);
        AcGePoint3dArray points;
        CArray<IntEnt, IntEnt&> crossings;
        CRoadStake::GetCrossZhArr(first, P(0, 0), points, crossings);
        EXPECT_EQ(points.length(), r.points) << r.name;
        EXPECT_EQ(crossings.GetSize(), r.points) << r.name;
        // Each row's piece has to go before the next one is drawn, or its crossing would be added
        // to the following counts.
        AcDbObjectPointer<AcDbEntity> erase(other, AcDb::kForWrite);
        erase->erase();
    }
}

TEST_F(IntersectionStakeTest, AnArcTouchingThePieceIsLeftOut) {
    // The lower half of a circle about (50, 10). At (50, 0) it runs parallel to the piece, so
    // there is a common point but no crossing.
    Arc(P(50, 10), 10, 180, 360, L"Axis"); // its lowest point touches at (50, 0)
    AcGePoint3dArray points;
    CArray<IntEnt, IntEnt&> crossings;
    CRoadStake::GetCrossZhArr(first, P(0, 0), points, crossings);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(IntersectionStakeTest, TwoCandidatesAtOnePointGiveOneStakeAndAJointComesOnceAPiece) {
    AxisLine(P(70, -10), P(70, 10));
    // The diagonal passes through (70, 0) as well, so two roads share one point and only one stake
    // of 1070 may come out.
    AxisLine(P(60, -10), P(80, 10));
    AxisLine(P(100, -10), P(100, 10)); // through the joint of the two pieces
    CArray<double, double> stakes;
    CRoadStake::GetCrossZhArr(first, stakes);
    // Three candidates at the joint: none is a continuation there, the
    // second piece runs along the first and the crossing road counts.
    ASSERT_EQ(stakes.GetSize(), 2);
    EXPECT_DOUBLE_EQ(stakes[0], 1070);
    EXPECT_DOUBLE_EQ(stakes[1], 1100);

    CRoadStake road(CString(L"K"), false);
    ASSERT_TRUE(road.InitStatus());
    CArray<double, double> all;
    // The whole road joins the lists of its pieces without merging them. The first piece gives
    // 1070 and 1100 and the second gives 1100 again, so the joint appears twice.
    road.GetCrossZhArr(all);
    std::vector<double> got = Values(all);
    // Sorting frees the checks from the order in which the pieces are visited.
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0], 1070, kPointTol);
    EXPECT_NEAR(got[1], 1100, kPointTol);
    EXPECT_NEAR(got[2], 1100, kPointTol);
}

TEST_F(IntersectionStakeTest, JointTestAtEitherEnd) {
    // Starts where the first piece starts, so two starts meeting count as a joint just as an end
    // meeting a start does. It is not put on the centre-line layer either, so the test goes by
    // geometry.
    const AcDbObjectId back = Line(P(0, 0), P(-10, 5));
    // The gap of 0.01 is already wider than the joint tolerance.
    const AcDbObjectId apart = Line(P(100.01, 0), P(110, 0));
    EXPECT_TRUE(RoadStakes::IsCurveConnected(first, second, RoadStakes::kJointTol));
    EXPECT_TRUE(RoadStakes::IsCurveConnected(first, back, RoadStakes::kJointTol));
    EXPECT_FALSE(RoadStakes::IsCurveConnected(first, apart, RoadStakes::kJointTol));
    EXPECT_FALSE(RoadStakes::IsCurveConnected(first, AcDbObjectId(), RoadStakes::kJointTol));
}

} // namespace

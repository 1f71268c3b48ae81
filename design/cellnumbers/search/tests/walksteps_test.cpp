// The steps of a walk: shape points of lines, bends and arcs, their reversed
// form, the turns at a junction, the step along the start curve and the side
// bookkeeping.
#include "searchtest.h"

#include "cellnumbers/search/bordersearch.h"

#include "ed/arxdbg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using celltest::At;

constexpr double kRegionTol = 0.005; // the region search's tolerance by default

class WalkStepsTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        CBorderSearch::ClearShapePointCache();
    }
    void TearDown() override {
        CBorderSearch::ClearShapePointCache();
        SearchTest::TearDown();
    }
};

TEST_F(WalkStepsTest, ShapePointsOfALineABendAndAnArc) {
    CBorderSearch::ShapePointMap points;
    ASSERT_TRUE(CBorderSearch::GetCurveShapePoints(Line(At(0, 0), At(10, 0)), 0, points, kRegionTol));
    EXPECT_TRUE(points.empty()) << "a straight line has none";

    ASSERT_TRUE(CBorderSearch::GetCurveShapePoints(Polyline({At(0, 0), At(10, 0), At(10, 10)}), 0, points,
                                                   kRegionTol));
    ASSERT_EQ(points.size(), 1u);
    const CBorderSearch::CURVEPOINT& bend = points.begin()->second;
    EXPECT_LE(celltest::kX0 + 10 - bend.pt.x, 3 * kRegionTol) << "just before the corner";
    EXPECT_GT(celltest::kX0 + 10 - bend.pt.x, 0.0);
    EXPECT_NEAR(bend.pt.y, celltest::kY0, 1e-9);

    ASSERT_TRUE(CBorderSearch::GetCurveShapePoints(Arc(At(20, 0), 1.0, 0.0, M_PI), 0, points, kRegionTol));
    EXPECT_NEAR(static_cast<double>(points.size()), 200.0, 12.0) << "about π / 0.015";
    const CBorderSearch::CURVEPOINT* previous = nullptr;
    for (const auto& [key, point] : points) {
        if (previous != nullptr) {
            EXPECT_NEAR(point.pt.distanceTo(previous->pt), 3 * kRegionTol, 1e-4);
        }
        EXPECT_EQ(key, point.param);
        previous = &point;
    }
    EXPECT_FALSE(CBorderSearch::GetCurveShapePoints(AcDbObjectId::kNull, 0, points, kRegionTol));
}

TEST_F(WalkStepsTest, TheReversedMapRunsFromTheCurvesEnd) {
    // Legs of 1.5: the last sample before the bend lies 99 steps of 0.015
    // along, at parameter 0.99 of a curve ending at 2.
    const AcDbObjectId bent = Polyline({At(0, 0), At(1.5, 0), At(1.5, 1.5)});
    CBorderSearch::ShapePointMap forward, reversed;
    ASSERT_TRUE(CBorderSearch::GetCurveShapePoints(bent, 0, forward, kRegionTol));
    ASSERT_TRUE(CBorderSearch::GetCurveShapePoints(bent, 1, reversed, kRegionTol));
    ASSERT_EQ(forward.size(), 1u);
    ASSERT_EQ(reversed.size(), 1u);
    EXPECT_NEAR(forward.begin()->first, 0.99, 1e-9);
    const auto& [key, point] = *reversed.begin();
    EXPECT_NEAR(key, 1.01, 1e-9);
    EXPECT_EQ(point.param, key);
    EXPECT_EQ(point.nReverse, 1);
    EXPECT_LT(point.dir.x, 0.0) << "back towards the start";
    EXPECT_EQ(point.pt, forward.begin()->second.pt);
}

TEST_F(WalkStepsTest, TheTurnsAtAJunctionByTurnFlag) {
    const AcDbObjectId west = Line(At(-1, 0), At(0, 0));
    const AcDbObjectId east = Line(At(0, 0), At(1, 0));
    const AcDbObjectId stem = Line(At(0, 0), At(0, -1));
    Polyline({At(0, 0), At(0, 1), At(-1, 1), At(0, 0)}); // closed at the junction: never a way on
    Line(At(-1, 0), At(0, 0));                           // a copy of the way in: no way on either
    ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"GRID", -1));
    CBorderSearch::CURVEPOINT arriving(At(-1, 0));
    arriving.curveId = west;
    const struct {
        int turn;
        AcDbObjectId first, second;
        double firstAngle, secondAngle;
    } rows[] = {{1, stem, east, M_PI / 2, M_PI}, {0, east, stem, M_PI, 3 * M_PI / 2}};
    for (const auto& row : rows) {
        std::vector<CBorderSearch::CURVEPOINT> candidates;
        ASSERT_TRUE(CBorderSearch::GetTurnCandidates(arriving, filter.data(), row.turn, candidates,
                                                     AcDbObjectIdArray(), kRegionTol));
        ASSERT_EQ(candidates.size(), 2u) << row.turn;
        EXPECT_EQ(candidates[0].curveId, row.first) << row.turn;
        EXPECT_EQ(candidates[1].curveId, row.second) << row.turn;
        EXPECT_NEAR(candidates[0].angle, row.firstAngle, 1e-9) << row.turn;
        EXPECT_NEAR(candidates[1].angle, row.secondAngle, 1e-9) << row.turn;
        EXPECT_EQ(candidates[0].pt, At(0, 0));
        // Only the allowed curves.
        AcDbObjectIdArray allowed;
        allowed.append(east);
        ASSERT_TRUE(CBorderSearch::GetTurnCandidates(arriving, filter.data(), row.turn, candidates, allowed,
                                                     kRegionTol));
        ASSERT_EQ(candidates.size(), 1u);
        EXPECT_EQ(candidates[0].curveId, east);
    }
    // Arriving at (0,0) backwards along the east piece: the west piece
    // leaves it reversed, from its end, pointing west.
    CBorderSearch::CURVEPOINT back(At(1, 0));
    back.curveId = east;
    back.nReverse = 1;
    std::vector<CBorderSearch::CURVEPOINT> candidates;
    ASSERT_TRUE(CBorderSearch::GetTurnCandidates(back, filter.data(), 1, candidates, AcDbObjectIdArray(),
                                                 kRegionTol));
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].curveId, west) << "west is the right turn going west";
    EXPECT_EQ(candidates[0].nReverse, 1);
    EXPECT_EQ(candidates[0].param, 0.0);
    EXPECT_LT(candidates[0].dir.x, 0.0);
}

TEST_F(WalkStepsTest, AStepGoesToTheNextShapePointOrBackToTheStart) {
    const AcDbObjectId bent = Polyline({At(0, 0), At(10, 0), At(10, 10)});
    ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"GRID", -1));
    CBorderSearch::CURVEPOINT current(At(1, 0));
    current.curveId = bent;
    current.param = 0.1;
    CBorderSearch::CURVEPOINT start(At(5, 0));
    start.curveId = bent;
    start.param = 0.5;
    std::vector<CBorderSearch::CURVEPOINT> path;
    AcGePoint3d next;
    ASSERT_TRUE(CBorderSearch::StepAlongBoundary(start, current, 1, filter.data(), path, next,
                                                 AcDbObjectIdArray(), kRegionTol));
    EXPECT_EQ(next, At(5, 0)) << "the start lies ahead, before the next shape point";
    start.param = 0.0;
    path.clear();
    ASSERT_TRUE(CBorderSearch::StepAlongBoundary(start, current, 1, filter.data(), path, next,
                                                 AcDbObjectIdArray(), kRegionTol));
    EXPECT_NEAR(next.x, celltest::kX0 + 10, 3 * kRegionTol) << "the shape point before the bend";
    // At the curve's end with nothing joining it: no step.
    current.param = 1.5;
    path.clear();
    EXPECT_FALSE(CBorderSearch::StepAlongBoundary(start, current, 1, filter.data(), path, next,
                                                  AcDbObjectIdArray(), kRegionTol));
}

TEST_F(WalkStepsTest, MarkingSidesQueuesOpenSidesButNeverTheCurrentCurve) {
    const AcDbObjectId current = Line(At(0, 0), At(1, 0));
    const AcDbObjectId a = Line(At(1, 0), At(1, 1));
    const AcDbObjectId b = Line(At(1, 1), At(0, 0));
    const AcDbObjectId done = Line(At(0, 0), At(0, 5));
    CBorderSearch::SideMap pending, covered;
    covered[b] = {0, 1};
    covered[done] = {1, 0};
    const CBorderSearch::SideMap region{{current, {1, 0}}, {a, {1, 0}}, {b, {1, 0}}, {done, {0, 1}}};
    CBorderSearch::MarkRegionSides(pending, covered, current, region);
    EXPECT_EQ(covered[current], std::make_pair(1, 0));
    EXPECT_EQ(covered[b], std::make_pair(1, 1)) << "flags are merged";
    EXPECT_EQ(covered[done], std::make_pair(1, 1));
    EXPECT_EQ(pending.count(current), 0u) << "its other side is open, yet it is not queued";
    ASSERT_EQ(pending.count(a), 1u);
    EXPECT_EQ(pending[a], std::make_pair(1, 0));
    EXPECT_EQ(pending.count(b), 0u) << "both sides covered";
    EXPECT_EQ(pending.count(done), 0u);
    // Covered on both sides now: the queue is left as it is (the search
    // skips it by the covered map).
    CBorderSearch::MarkRegionSides(pending, covered, current, {{a, {0, 1}}});
    EXPECT_EQ(covered[a], std::make_pair(1, 1));
    EXPECT_EQ(pending[a], std::make_pair(1, 0));
    // A queued curve not covered yet gets the new flags set, none cleared.
    const AcDbObjectId queued = Line(At(5, 5), At(6, 6));
    pending[queued] = {1, 0};
    CBorderSearch::MarkRegionSides(pending, covered, current, {{queued, {0, 1}}});
    EXPECT_EQ(covered[queued], std::make_pair(0, 1));
    EXPECT_EQ(pending[queued], std::make_pair(1, 1));
}

} // namespace

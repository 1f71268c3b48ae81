// Dragging sheet cut lines: the limits that hold the moved cuts, the cursor
// that did not move, the merged neighbours and a cancelled drag.
#include "planworks/sheets/cutdrag.h"

#include "plantest.h"
#include "sheettest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

// Keeps the list's order and does not sort, so the expected lists below also check which cut
// stands at which index.
std::vector<double> Stakes(const std::vector<planworks::CutStk>& cuts) {
    std::vector<double> out;
    for (const planworks::CutStk& c : cuts)
        out.push_back(c.m_dStake);
    return out;
}

std::vector<std::pair<double, double>> Ranges(const std::vector<StakeSeg>& segments) {
    std::vector<std::pair<double, double>> out;
    for (const StakeSeg& s : segments)
        out.emplace_back(s.start, s.end);
    return out;
}

// A road staked 0 to 1000 along x with three overlapping sheet segments and
// their six cuts in road order.
class CutDragTest : public plantest::PlanTest {
protected:
    // The axis runs along x from stake 0 to 1000, so a point's x is also its stake and P(stake, 0)
    // is the cut's place on the road.
    void SetUp() override {
        PlanTest::SetUp();
        m_pieces.append(StakedAxis(P(0, 0), P(1000, 0), 0, 1000));
        // Neighbours overlap by 20, so the cuts in road order read 100, 400, 380, 700, 680, 900.
        // The list does not ascend by stake, and a limit cannot be taken simply from the cut
        // before or after.
        m_segments = {{100, 400}, {380, 700}, {680, 900}};
    }
    // Segment i gives cut 2i for its start and cut 2i + 1 for its end. Index 3 is thus the end of
    // the second segment at 700, and the selections in the tests count this way.
    std::vector<planworks::CutStk> CutsOf(const std::vector<StakeSeg>& segments) const {
        std::vector<planworks::CutStk> cuts;
        for (size_t i = 0; i < segments.size(); ++i)
            for (const bool start : {true, false}) {
                planworks::CutStk c;
                c.m_dStake = start ? segments[i].start : segments[i].end;
                c.m_ptPos = P(c.m_dStake, 0);
                c.m_nSeg = static_cast<int>(i);
                c.m_bStart = start;
                cuts.push_back(c);
            }
        return cuts;
    }
    // Brings a jig to the state from which a drag can start: mark length, stake limits, road, cuts
    // and then the selection. The selection comes last because its indices are checked against the
    // cuts already given.
    void Prepare(planworks::CCTXJig& jig, const std::vector<int>& selection) {
        ASSERT_TRUE(jig.SetMarkLength(100));
        jig.SetStartStake(0);
        jig.SetEndStake(1000);
        ASSERT_TRUE(jig.SetRoad(m_pieces));
        // The jig gets the address of m_segments and writes moved stakes into it. The tests read
        // the result from there, so the vector must outlive the jig's use and hold the wanted
        // ranges before this call.
        ASSERT_TRUE(jig.SetCutStakes(CutsOf(m_segments), &m_segments));
        ASSERT_TRUE(jig.SetSelection(selection));
    }
    AcDbObjectIdArray m_pieces;
    std::vector<StakeSeg> m_segments;
};

TEST_F(CutDragTest, MovedCutsStopAtTheRoadEndsAndAtTheSegmentsTheyWouldTurnInsideOut) {
    // The move is a difference, not a target stake: the last cut at 900 moved by 500 would reach
    // 1400 and is held at 1000. With cuts 1 and 2 selected, the end at 400 may go 300 forward to
    // 700 and the start at 380 may go 320 forward to 700. The smaller room holds for both, giving
    // 700 and 680, so their difference of 20 stays.
    const struct {
        const char* name;
        std::vector<int> selection;
        double move;
        std::vector<double> stakes;
        std::vector<std::pair<double, double>> segments;
    } rows[] = {
        {"the last cut stops exactly at the upper limit", {5}, 500, {100, 400, 380, 700, 680, 1000},
         {{100, 400}, {380, 700}, {680, 1000}}},
        {"the first cut stops exactly at the lower limit", {0}, -500, {0, 400, 380, 700, 680, 900},
         {{0, 400}, {380, 700}, {680, 900}}},
        {"a start cut stops at its own segment's end", {2}, 1000, {100, 400, 700, 700, 680, 900},
         {{100, 400}, {700, 700}, {680, 900}}},
        {"an end cut stops at the next segment's end", {1}, 1000, {100, 700, 380, 700, 680, 900},
         {{100, 700}, {380, 700}, {680, 900}}},
        {"an end cut backward stops at its own segment's start", {1}, -1000, {100, 100, 380, 700, 680, 900},
         {{100, 100}, {380, 700}, {680, 900}}},
        {"a start cut backward stops at the previous segment's start", {2}, -1000, {100, 400, 100, 700, 680, 900},
         {{100, 400}, {100, 700}, {680, 900}}},
        {"several cuts keep their differences", {2, 1}, 1000, {100, 700, 680, 700, 680, 900},
         {{100, 700}, {680, 700}, {680, 900}}},
        {"a move within the limits is whole", {3}, 50, {100, 400, 380, 750, 680, 900},
         {{100, 400}, {380, 750}, {680, 900}}},
    };
    for (const auto& row : rows) {
        // The row before has moved these ranges through the jig's pointer, so they are set anew
        // before the next jig takes them.
        m_segments = {{100, 400}, {380, 700}, {680, 900}};
        planworks::CCTXJig jig;
        Prepare(jig, row.selection);
        // The drag is ended at once without a point, which leaves every cut in place for
        // MoveSelected.
        Script(L"<esc>");
        jig.DragCuts(); // sorts the selection and takes the first cut as reference
        jig.MoveSelected(row.move);
        EXPECT_EQ(Stakes(jig.Cuts()), row.stakes) << row.name;
        EXPECT_EQ(Ranges(m_segments), row.segments) << row.name;
        // Picks the smaller index of a selection of one or two cuts. For {2, 1} that is cut 1, the
        // reference after sorting, although 2 was named first.
        const planworks::CutStk& first = jig.Cuts()[static_cast<size_t>(row.selection.front() < row.selection.back()
                                                                             ? row.selection.front()
                                                                             : row.selection.back())];
        // The reference stake and the base point must follow the limited move, not the requested
        // one: in the first row both belong to stake 1000, not 1400.
        EXPECT_DOUBLE_EQ(jig.ReferenceStake(), first.m_dStake) << row.name;
        EXPECT_TRUE(jig.BasePoint().isEqualTo(P(first.m_dStake, 0))) << row.name;
    }
}

TEST_F(CutDragTest, TheCutsFollowTheCursorAndACursorThatDidNotMoveChangesNothing) {
    planworks::CCTXJig jig;
    Prepare(jig, {3});
    // The end cut at 700 goes to 750 with the first cursor position, stays there for the step of
    // 0.0005 and goes to 800 with the final point. The cursor runs 20 beside the axis, so the cut
    // takes the stake of the cursor and not its position.
    Script(L"drag " + At(750, 20) + L"\ndrag " + At(750.0005, 20) + L"\n" + At(800, 0));
    EXPECT_TRUE(jig.DragCuts());
    std::vector<planworks::CutStk> out;
    ASSERT_TRUE(jig.GetCutStakes(out));
    EXPECT_EQ(Stakes(out), (std::vector<double>{100, 400, 380, 800, 680, 900}));
    EXPECT_TRUE(out[3].m_ptPos.isEqualTo(P(800, 0)));
    EXPECT_EQ(m_segments[1].end, 800);

    planworks::CCTXJig still;
    // The first drag left the second segment ending at 800, so the ranges are restored before they
    // are given to the next jig.
    m_segments = {{100, 400}, {380, 700}, {680, 900}};
    Prepare(still, {3});
    Script(L"drag " + At(750, 0) + L"\n" + At(750.0005, 0));
    EXPECT_TRUE(still.DragCuts());
    // The exact comparison matters: had the last 0.0005 been applied, the stake would be 750.0005.
    EXPECT_EQ(still.Cuts()[3].m_dStake, 750) << "the final point within 0.001 of the last one";
}

// A false result from DragCuts does not mean that nothing changed. The cut and its segment both
// stay at 150, and GetCutStakes still hands the cuts out, so a caller who wants the old state must
// keep it.
TEST_F(CutDragTest, ACancelledDragKeepsTheMovesSoFar) {
    planworks::CCTXJig jig;
    Prepare(jig, {0});
    Script(L"drag " + At(150, 0) + L"\n<esc>");
    EXPECT_FALSE(jig.DragCuts());
    std::vector<planworks::CutStk> out;
    ASSERT_TRUE(jig.GetCutStakes(out));
    EXPECT_EQ(out[0].m_dStake, 150);
    EXPECT_EQ(m_segments[0].start, 150);
}

TEST_F(CutDragTest, NeighboursCloserThanOneLoseTheFirstOfEachPair) {
    // The gap from 400 to 400.5 drops 400, and the one from 700 to 700.3 drops 700. The next gap,
    // 700.3 to 700.8, is also below one, but 700.3 has already served as the second of a pair and
    // stays. Five of the seven cuts remain.
    std::vector<StakeSeg> segments = {{100, 400}, {400.5, 700}, {700.3, 700.8}, {700.8, 900}};
    std::vector<planworks::CutStk> cuts;
    for (const double stake : {100.0, 400.0, 400.5, 700.0, 700.3, 700.8, 900.0}) {
        planworks::CutStk c;
        c.m_dStake = stake;
        c.m_ptPos = P(stake, 0);
        cuts.push_back(c);
    }
    planworks::CCTXJig jig;
    ASSERT_TRUE(jig.SetRoad(m_pieces));
    ASSERT_TRUE(jig.SetCutStakes(cuts, &segments));
    ASSERT_TRUE(jig.SetSelection({6}));
    // The selected last cut already stands at 900, so the drag moves nothing and the shorter list
    // comes from the merging alone.
    Script(At(900, 0));
    EXPECT_TRUE(jig.DragCuts());
    std::vector<planworks::CutStk> out;
    ASSERT_TRUE(jig.GetCutStakes(out));
    EXPECT_EQ(Stakes(out), (std::vector<double>{100, 400.5, 700.3, 700.8, 900}))
        << "of three in a row only the first goes";
}

TEST_F(CutDragTest, EmptyListsAreRefusedAndNothingIsDraggedWithoutASelection) {
    planworks::CCTXJig jig;
    EXPECT_FALSE(jig.SetMarkLength(0));
    // An empty list is refused on a new jig and again after a good one. The second refusal must
    // leave the six cuts held before.
    EXPECT_FALSE(jig.SetCutStakes({}, &m_segments));
    ASSERT_TRUE(jig.SetCutStakes(CutsOf(m_segments), &m_segments));
    EXPECT_FALSE(jig.SetCutStakes({}, &m_segments));
    EXPECT_EQ(jig.Cuts().size(), 6U) << "kept";
    EXPECT_FALSE(jig.SetSelection({}));
    // Six cuts have the indices 0 to 5, so 6 is the first one outside.
    EXPECT_FALSE(jig.SetSelection({6})) << "outside the cuts";
    // No answer is scripted because the drag must end before it asks for a point. No entity exists
    // afterwards, and GetCutStakes gives nothing although six cuts are held, unlike after a
    // cancelled drag.
    EXPECT_FALSE(jig.DragCuts());
    EXPECT_EQ(jig.entity(), nullptr);
    std::vector<planworks::CutStk> out;
    EXPECT_FALSE(jig.GetCutStakes(out));
}

} // namespace

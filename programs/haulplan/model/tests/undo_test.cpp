// Undo: one allocation at a time, exactly its own haul records.
#include "haultest.h"

using haultest::ModelTest;
using haultest::OnCut;
using haultest::OnFill;
using haultest::Segment;

namespace {

class UndoTest : public ModelTest {
protected:
    // The cut left and the fill needed of every segment.
    std::vector<std::pair<double, double>> State() {
        std::vector<std::pair<double, double>> state;
        for (auto* item : model.GetOneStakeItems())
            state.emplace_back(item->GetCutItem()->GetRecord().availableCut,
                               item->GetFillItem()->GetRecord().fillNeeded);
        return state;
    }
};

TEST_F(UndoTest, EachUndoTakesBackOneWholeAllocation) {
    for (int principle : {0, 1}) {
        SCOPED_TRACE(principle);
        model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 100, 0), Segment(40, 60, 100, 0),
                          Segment(60, 80, 0, 1000), Segment(80, 100, 50, 0), Segment(100, 120, 0, 20)});
        model.SetPrinciple(principle);
        const auto fresh = State();
        ASSERT_TRUE(AllocateTo({{80, 100}}, 100, 120)); // a single source
        const auto afterFirst = State();
        const std::size_t firstHauls = model.GetHaulRecords().size();
        ASSERT_TRUE(AllocateTo({{0, 20}, {20, 40}, {40, 60}}, 60, 80));
        EXPECT_EQ(model.GetHaulRecords().size(), firstHauls + 3);
        EXPECT_NE(State(), afterFirst);

        model.UndoAllocation();
        EXPECT_EQ(State(), afterFirst);
        EXPECT_EQ(model.GetHaulRecords().size(), firstHauls);
        // The cut bands follow: the three sources are full columns again.
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(model.GetCutItems()[std::size_t(i)]->GetExtents().m_maxY, 100) << i;

        model.UndoAllocation();
        EXPECT_EQ(State(), fresh);
        EXPECT_TRUE(model.GetHaulRecords().empty());
        EXPECT_EQ(model.UndoStepCount(), 0u);
        model.UndoAllocation(); // nothing left: nothing changes
        EXPECT_EQ(State(), fresh);
    }
}

TEST_F(UndoTest, ARebuildLeavesNothingToUndo) {
    model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 0, 50)});
    ASSERT_TRUE(AllocateTo({{0, 20}}, 20, 40));
    model.BuildScene(model.GetStakeRecords());
    EXPECT_EQ(model.UndoStepCount(), 0u);
    const auto rebuilt = State();
    model.UndoAllocation();
    EXPECT_EQ(State(), rebuilt);
}

TEST_F(UndoTest, UndoRemovesExactlyTheRecordsOfItsAllocation) {
    // Fill material first pushes a step for each source of the class-I pass
    // but records only the sources that gave: the second allocation has two
    // steps and one record. Its undo must keep the first allocation's record.
    model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 0, 30), Segment(40, 60, 100, 0),
                      Segment(60, 80, 0, 0), Segment(80, 100, 0, 5)});
    model.SetPrinciple(1);
    ASSERT_TRUE(AllocateTo({{0, 20}}, 20, 40));
    const auto first = model.GetHaulRecords();
    ASSERT_EQ(first.size(), 1u);

    // (40, 60) and an emptied (60, 80) selected, then the fill of (80, 100):
    // (60, 80) is nearer and gives nothing.
    model.ToggleSelectionAt(OnCut(40, 60));
    CDbAllocationOneStake* empty = model.GetOneStakeItems()[3];
    StakeAllocationRecord record = empty->GetCutItem()->GetRecord();
    record.availableCut = 1;
    record.utilisation[0] = 0;
    record.classVolume[0] = 1;
    empty->GetCutItem()->SetRecord(record);
    empty->GetFillItem()->SetRecord(record);
    const auto afterFirst = State();
    model.ToggleSelectionAt(CGePoint3d(70, 0.5, 0));
    ASSERT_EQ(model.GetSelection().size(), 2u);
    model.SetCursorPoint(OnFill(80, 100));
    ASSERT_TRUE(model.ClickAt(OnFill(80, 100)));
    ASSERT_EQ(model.GetHaulRecords().size(), 2u);
    EXPECT_EQ(model.GetHaulRecords()[1].source, L"(40.000~60.000)");
    EXPECT_EQ(model.UndoStepCount(), 3u);

    model.UndoAllocation();
    const auto left = model.GetHaulRecords();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].source, first[0].source);
    EXPECT_DOUBLE_EQ(left[0].soil, first[0].soil);
    EXPECT_EQ(State(), afterFirst);
}

} // namespace

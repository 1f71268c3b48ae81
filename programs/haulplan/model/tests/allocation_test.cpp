// The allocation of selected cuts to a fill: volumes, distances, kinds,
// structures, the visiting order, both principles, replay and undo.
#include "haultest.h"

#include <cmath>

using haultest::ModelTest;
using haultest::OnCut;
using haultest::OnFill;
using haultest::Segment;

namespace {

// What 100 m3 of fill takes from 300 m3 of cut of the default composition:
// classes I to III whole (30 + 30 + 45 natural, 91.53 of fill) and the rest
// of the fill from class IV at 0.92.
const double kSoil = 105;
const double kRock = (100 - 30 / 1.23 - 30 / 1.16 - 45 / 1.09) * 0.92; // 7.79

class AllocationTest : public ModelTest {
protected:
    // The bands of a cut column as the frame draws them, class VI first:
    // the lowest and highest y of each band.
    std::vector<std::pair<double, double>> Bands(CDbAllocationDig* cut) {
        window.Swap();
        cut->Draw();
        const auto frame = window.Frame();
        std::vector<std::pair<double, double>> bands;
        const ClassColours colours = cut->GetClassColours();
        for (int j = 0; j < 6; ++j) {
            const haultest::Box box = haultest::DrawnIn(frame, colours[std::size_t(5 - j)], GL_POLYGON);
            bands.push_back(box.count ? std::pair{box.minY, box.maxY} : std::pair{0.0, 0.0});
        }
        return bands;
    }
};

TEST_F(AllocationTest, ACutFillsAnotherSegmentClassByClassUnderEitherPrinciple) {
    for (int principle : {0, 1}) {
        SCOPED_TRACE(principle);
        model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 0, 100)});
        model.SetPrinciple(principle);
        std::vector<std::vector<HaulRecord>> published;
        model.SetHaulListSink([&](const std::vector<HaulRecord>& list) { published.push_back(list); });
        const std::size_t before = model.GetHaulRecords().size();
        ASSERT_TRUE(AllocateTo({{0, 20}}, 20, 50));
        const auto hauls = model.GetHaulRecords();
        ASSERT_EQ(hauls.size(), before + 1);
        const HaulRecord& h = hauls.back();
        EXPECT_EQ(h.source, L"(0.000~20.000)");
        EXPECT_EQ(h.target, L"(20.000~50.000)");
        EXPECT_NEAR(h.soil, kSoil, 1e-9);
        EXPECT_NEAR(h.rock, kRock, 1e-9);
        EXPECT_NEAR(h.rock, 7.79, 0.005);
        EXPECT_DOUBLE_EQ(h.distance, 25);
        EXPECT_EQ(h.principle, principle);
        EXPECT_EQ(h.kind, kHaulCarried);
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].size(), hauls.size());

        const auto items = model.GetOneStakeItems();
        EXPECT_EQ(items[1]->GetFillItem()->GetRecord().fillNeeded, 0.0);
        const StakeAllocationRecord cut = items[0]->GetCutItem()->GetRecord();
        EXPECT_NEAR(cut.availableCut, 300 - kSoil - kRock, 1e-9);
        // The fill component of the source and the cut of the target agree.
        EXPECT_NEAR(items[0]->GetFillItem()->GetRecord().availableCut, cut.availableCut, 1e-9);
        const auto bands = Bands(items[0]->GetCutItem());
        // Classes VI, V and IV are left; the bands of I to III have no height.
        const double expected[3][2] = {{0, 90}, {90, 150}, {150, 300 - kSoil - kRock}};
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(bands[std::size_t(j)].first, expected[j][0], 1e-3) << "band " << j;
            EXPECT_NEAR(bands[std::size_t(j)].second, expected[j][1], 1e-3) << "band " << j;
        }
        for (int j = 3; j < 6; ++j)
            EXPECT_NEAR(bands[std::size_t(j)].second - bands[std::size_t(j)].first, 0, 1e-3) << "band " << j;
        // A successful allocation empties the selection.
        EXPECT_TRUE(model.GetSelection().empty());
        EXPECT_EQ(items[0]->GetCutItem()->GetHighlightState(), 0);
    }
}

TEST_F(AllocationTest, TheKindFollowsSourceAndTarget) {
    model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 100, 50)});
    model.DefineBorrowPit(1000, 500);
    model.DefineSpoilPit(2000, 40);
    // The segment's cut into its own fill.
    ASSERT_TRUE(AllocateTo({{20, 50}}, 20, 50));
    EXPECT_EQ(model.GetHaulRecords().back().kind, kHaulOwnSegment);
    EXPECT_DOUBLE_EQ(model.GetHaulRecords().back().distance, 0);
    // Both components of the segment hold the same record afterwards.
    const auto items = model.GetOneStakeItems();
    const StakeAllocationRecord cut = items[1]->GetCutItem()->GetRecord();
    const StakeAllocationRecord fill = items[1]->GetFillItem()->GetRecord();
    EXPECT_EQ(fill.fillNeeded, 0.0);
    EXPECT_EQ(cut.fillNeeded, 0.0);
    EXPECT_DOUBLE_EQ(fill.availableCut, cut.availableCut);
    EXPECT_LT(cut.availableCut, 100);

    // The rest of that cut carried away leaves its fill satisfied.
    model.ToggleSelectionAt(OnCut(20, 50));
    model.SetCursorPoint(CGePoint3d(2000, 200, 0)); // on the spoil pit's picture
    ASSERT_TRUE(model.ClickAt(CGePoint3d(2000, 200, 0)));
    EXPECT_EQ(model.GetHaulRecords().back().kind, kHaulWasted);
    EXPECT_EQ(items[1]->GetFillItem()->GetRecord().fillNeeded, 0.0);
    EXPECT_EQ(model.GetSpoilPitItems().front()->GetRecord().fillNeeded, 0.0);

    // A borrow pit into a segment's fill: the pit is clicked on its picture.
    model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 0, 50)});
    model.DefineBorrowPit(1000, 500);
    model.ToggleSelectionAt(CGePoint3d(1000, 200, 0));
    model.SetCursorPoint(OnFill(20, 50));
    ASSERT_TRUE(model.ClickAt(OnFill(20, 50)));
    const HaulRecord borrowed = model.GetHaulRecords().back();
    EXPECT_EQ(borrowed.kind, kHaulBorrowed);
    EXPECT_EQ(borrowed.source, L"(970.000~1030.000)");
    EXPECT_DOUBLE_EQ(borrowed.distance, 965);
    const StakeAllocationRecord pit = model.GetBorrowPitItems().front()->GetRecord();
    EXPECT_NEAR(pit.availableCut, 500 - borrowed.soil - borrowed.rock, 1e-9);
    // The pit's classes are what was taken from them, not a new split.
    EXPECT_DOUBLE_EQ(pit.GetClassVolume(1), 0);
    EXPECT_EQ(model.GetOneStakeItems()[1]->GetFillItem()->GetRecord().fillNeeded, 0.0);
}

TEST_F(AllocationTest, StructuresThatMayNotBeCrossedRefuseTheHaul) {
    struct Case {
        const char* name;
        BuildingRecord building;
        const wchar_t* refusal; // null: allocated
    };
    const Case cases[] = {
        {"bridge between", {30, 40, false, 0, false}, L"不能跨越桩号35.00处的桥梁调配"},
        {"culvert between", {30, 40, false, 1, false}, L"不能跨越桩号35.00处的涵洞调配"},
        {"crossable bridge", {30, 40, true, 0, false}, nullptr},
        {"at the source's middle", {5, 15, false, 0, false}, nullptr},
        {"beyond the target", {70, 80, false, 0, false}, nullptr},
        {"unknown type", {100, 110, false, 2, false}, L"构造物类型出错"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.BuildScene({Segment(0, 20, 300, 0), Segment(50, 70, 0, 100)});
        model.SetBuildings({c.building});
        if (c.refusal) AnswerOk();
        const bool made = AllocateTo({{0, 20}}, 50, 70);
        const auto boxes = Boxes();
        if (c.refusal) {
            EXPECT_FALSE(made);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], std::wstring(L"Tarvel提示: ") + c.refusal);
            EXPECT_EQ(model.GetSelection().size(), 1u);
            EXPECT_EQ(model.UndoStepCount(), 0u);
        } else {
            EXPECT_TRUE(made);
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(AllocationTest, NothingToGiveOrToTakeIsRefusedWithItsMessage) {
    model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 100, 50), Segment(40, 60, 0, 50)});
    // The first selected source has given all it had.
    model.ToggleSelectionAt(OnCut(0, 20));
    CDbAllocationDig* first = model.GetOneStakeItems()[0]->GetCutItem();
    StakeAllocationRecord drained = first->GetRecord();
    drained.availableCut = 0;
    first->SetRecord(drained);
    model.SetCursorPoint(OnFill(40, 60));
    AnswerOk();
    EXPECT_FALSE(model.ClickAt(OnFill(40, 60)));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 借土坑可用挖方为0,\n请调配其它地方的土或修改借土坑容量"});
    EXPECT_EQ(model.GetSelection().size(), 1u);
    model.ClearSelection();

    // A segment's fill that needs nothing more gets the spoil pit's message.
    ASSERT_TRUE(model.ReplayAllocation(20, 40, 20, 40, 0));
    AnswerOk();
    EXPECT_FALSE(model.ReplayAllocation(20, 40, 20, 40, 0));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 弃土坑可用填方为0,\n请调配其它地方的土或修改弃土坑容量"});
    // Ranges that match no drawable: refused without a message.
    EXPECT_FALSE(model.ReplayAllocation(20, 40, 500, 520, 0));
    EXPECT_TRUE(Boxes().empty());
    // A cut under the cursor is no target.
    model.ToggleSelectionAt(OnCut(20, 40));
    EXPECT_FALSE(model.ClickAt(OnCut(0, 20)));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AllocationTest, TwoSourcesAtOneDistanceAreVisitedInSelectionOrder) {
    // The fill of (10, 30) lies 10 from the middles of (0, 20) and (20, 40).
    for (int principle : {0, 1}) {
        SCOPED_TRACE(principle);
        model.BuildScene({Segment(20, 40, 300, 0), Segment(0, 20, 300, 0), Segment(10, 30, 0, 100)});
        model.SetPrinciple(principle);
        const std::size_t before = model.GetHaulRecords().size();
        ASSERT_TRUE(AllocateTo({{20, 40}, {0, 20}}, 10, 30));
        // Haul distance first fills the target from the first alone; fill
        // material first takes class I of both, the first first.
        const auto hauls = model.GetHaulRecords();
        ASSERT_EQ(hauls.size(), before + (principle == 0 ? 1 : 2));
        EXPECT_EQ(hauls[before].source, L"(0.000~20.000)");
        EXPECT_DOUBLE_EQ(hauls[before].distance, 10);
        if (principle == 0) EXPECT_NEAR(hauls[before].rock, kRock, 1e-9);
        else EXPECT_EQ(hauls[before + 1].source, L"(20.000~40.000)");
    }
}

TEST_F(AllocationTest, SourcesAreVisitedNearestFirst) {
    // Target (40, 60) at 50: (20, 40) is 20 away, (0, 20) 40; neither can
    // fill it alone, so both give everything they have.
    model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 100, 0), Segment(40, 60, 0, 500)});
    ASSERT_TRUE(AllocateTo({{0, 20}, {20, 40}}, 40, 60));
    const auto hauls = model.GetHaulRecords();
    ASSERT_EQ(hauls.size(), 2u);
    EXPECT_EQ(hauls[0].source, L"(20.000~40.000)");
    EXPECT_EQ(hauls[1].source, L"(0.000~20.000)");
    EXPECT_DOUBLE_EQ(hauls[0].distance, 20);
    EXPECT_DOUBLE_EQ(hauls[1].distance, 40);
    for (const HaulRecord& h : hauls) EXPECT_NEAR(h.soil + h.rock, 100, 1e-9);
    // 200 of cut of the default composition gives this much fill.
    const StakeAllocationRecord both = Segment(0, 20, 200, 0);
    EXPECT_NEAR(model.GetOneStakeItems()[2]->GetFillItem()->GetRecord().fillNeeded,
                500 - both.TotalUsableFill(model.GetFactors()), 1e-9);
}

TEST_F(AllocationTest, AnEmptySourceMidwayGivesAZeroRecordOrEndsEachClassPass) {
    // Target (0, 20) needs 1000; sources (20, 40) nearest, (40, 60) emptied
    // after it was selected, (60, 80) farthest.
    struct Case {
        int principle;
        std::vector<std::wstring> sources; // the haul records made, in order
        bool farthestUsed;
    };
    const Case cases[] = {
        {0, {L"(20.000~40.000)", L"(40.000~60.000)", L"(60.000~80.000)"}, true},
        {1, {L"(20.000~40.000)"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.principle);
        model.BuildScene({Segment(0, 20, 0, 1000), Segment(20, 40, 100, 0), Segment(40, 60, 100, 0),
                          Segment(60, 80, 100, 0)});
        model.SetPrinciple(c.principle);
        for (double s : {20, 40, 60}) model.ToggleSelectionAt(OnCut(s, s + 20));
        ASSERT_EQ(model.GetSelection().size(), 3u);
        CDbAllocationOneStake* middle = model.GetOneStakeItems()[2];
        StakeAllocationRecord empty = middle->GetCutItem()->GetRecord();
        empty.availableCut = 0;
        for (double& v : empty.classVolume) v = 0;
        middle->GetCutItem()->SetRecord(empty);
        middle->GetFillItem()->SetRecord(empty);

        model.SetCursorPoint(OnFill(0, 20));
        ASSERT_TRUE(model.ClickAt(OnFill(0, 20)));
        const auto hauls = model.GetHaulRecords();
        ASSERT_EQ(hauls.size(), c.sources.size());
        for (std::size_t i = 0; i < hauls.size(); ++i) EXPECT_EQ(hauls[i].source, c.sources[i]) << i;
        if (c.principle == 0) {
            EXPECT_EQ(hauls[1].soil, 0.0);
            EXPECT_EQ(hauls[1].rock, 0.0);
        }
        const double farthestLeft = model.GetOneStakeItems()[3]->GetCutItem()->GetRecord().availableCut;
        if (c.farthestUsed)
            EXPECT_LT(farthestLeft, 100);
        else
            EXPECT_DOUBLE_EQ(farthestLeft, 100);
        // The nearest gave everything it could in both cases.
        EXPECT_NEAR(hauls[0].soil + hauls[0].rock, 100, 1e-9);
        // Taken back, so that the next case starts from an empty haul list.
        model.UndoAllocation();
    }
}

TEST_F(AllocationTest, AReplayMatchesTheClickAndReadsLikeTheTableSide) {
    // The segments of the table side's allocation file cases ("土方数据"
    // rows: start, end, cut, fill) and their operation: one haul each.
    struct Case {
        const char* name;
        std::vector<StakeAllocationRecord> road;
        double source[2], target[2];
    };
    const Case cases[] = {
        {"a haul", {Segment(0, 20, 100, 0), Segment(20, 40, 0, 50)}, {0, 20}, {20, 40}},
        {"near station 40 000",
         {Segment(40000.003, 40020.004, 100, 0), Segment(40020.004, 40040, 0, 50)},
         {40000.003, 40020.004},
         {40020.004, 40040}},
    };
    for (const Case& c : cases) {
        for (int principle : {0, 1}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(principle);
            CDbDatabase clickedScene;
            CAllocationManager clicked(&clickedScene);
            clicked.BuildScene(c.road);
            clicked.SetPrinciple(principle);
            clicked.ToggleSelectionAt(OnCut(c.source[0], c.source[1]));
            clicked.SetCursorPoint(OnFill(c.target[0], c.target[1]));
            ASSERT_TRUE(clicked.ClickAt(OnFill(c.target[0], c.target[1])));

            CDbDatabase replayedScene;
            CAllocationManager replayed(&replayedScene);
            replayed.BuildScene(c.road);
            ASSERT_TRUE(replayed.ReplayAllocation(c.source[0], c.source[1], c.target[0], c.target[1], principle));
            EXPECT_EQ(replayed.GetPrinciple(), principle);
            EXPECT_EQ(replayed.GetTarget(), nullptr);
            const auto a = clicked.GetHaulRecords();
            const auto b = replayed.GetHaulRecords();
            ASSERT_EQ(a.size(), 1u);
            ASSERT_EQ(b.size(), 1u);
            EXPECT_EQ(b[0].source, a[0].source);
            EXPECT_EQ(b[0].target, a[0].target);
            EXPECT_DOUBLE_EQ(b[0].soil, a[0].soil);
            EXPECT_DOUBLE_EQ(b[0].rock, a[0].rock);
            EXPECT_DOUBLE_EQ(b[0].distance, a[0].distance);
            EXPECT_EQ(b[0].kind, kHaulCarried);
            EXPECT_NEAR(b[0].distance, (c.target[0] + c.target[1]) / 2 - (c.source[0] + c.source[1]) / 2, 1e-9);
            for (std::size_t i = 0; i < c.road.size(); ++i) {
                const auto x = clicked.GetOneStakeItems()[i];
                const auto y = replayed.GetOneStakeItems()[i];
                EXPECT_DOUBLE_EQ(y->GetCutItem()->GetRecord().availableCut, x->GetCutItem()->GetRecord().availableCut);
                EXPECT_DOUBLE_EQ(y->GetFillItem()->GetRecord().fillNeeded, x->GetFillItem()->GetRecord().fillNeeded);
            }
            // 100 of cut gives 50 of fill: classes I to III whole (35), the
            // rest from IV (15 whole) and V.
            EXPECT_DOUBLE_EQ(b[0].soil, 35);
            EXPECT_NEAR(b[0].rock, 15 + (50 - 10 / 1.23 - 10 / 1.16 - 15 / 1.09 - 15 / 0.92) * 0.92, 1e-9);
        }
    }
}

} // namespace

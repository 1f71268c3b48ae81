// Borrow and spoil pits: where they stand, duplicates, capacity changes.
#include "haultest.h"

#include <cmath>

using haultest::ModelTest;

namespace {

class PitsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        model.BuildScene({haultest::Segment(0, 20, 300, 0), haultest::Segment(20, 50, 0, 400)});
    }
};

// The pit's range is its stake less and plus 30. Its capacity serves as a cut with the default
// composition, so class 6 holds 30 % of 500, which is 150.
TEST_F(PitsTest, APitIsSixtyMetresCentredOnItsStakeAndDuplicatesAreRefused) {
    model.DefineBorrowPit(1000, 500);
    std::vector<StakeAllocationRecord> records;
    std::vector<double> capacities;
    model.GetBorrowPits(records, capacities);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0].start, 970);
    EXPECT_DOUBLE_EQ(records[0].end, 1030);
    EXPECT_DOUBLE_EQ(records[0].availableCut, 500);
    EXPECT_DOUBLE_EQ(records[0].totalCut, 500);
    EXPECT_DOUBLE_EQ(records[0].GetClassVolume(6), 150);
    EXPECT_DOUBLE_EQ(capacities[0], 500);

    struct Case {
        const char* name;
        bool borrow;
        double stake;
        const wchar_t* refusal; // null: accepted
    };
    // The order matters: the third case places the spoil pit that the last two run into. Stakes
    // 0.0005 and 0.0008 apart count as the same place, 0.002 apart do not. The first half of a
    // message names the pit already there, the second the kind that was asked for.
    const Case cases[] = {
        {"spoil on the borrow pit", false, 1000.0005, L"此处已经定义了一个借土坑,\n请另选地点或修改弃土坑容量"},
        {"borrow on the borrow pit", true, 999.9995, L"此处已经定义了一个借土坑,\n请另选地点或修改借土坑容量"},
        {"spoil beside it", false, 1000.002, nullptr},
        {"spoil on that spoil pit", false, 1000.0025, L"此处已经定义了一个弃土坑,\n请另选地点或修改弃土坑容量"},
        {"borrow on that spoil pit", true, 1000.0028, L"此处已经定义了一个弃土坑,\n请另选地点或修改借土坑容量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds are counted before the call, so a refusal can be shown to have added neither.
        std::vector<StakeAllocationRecord> before, after;
        model.GetSpoilPits(before, capacities);
        const std::size_t borrowBefore = model.GetBorrowPitItems().size();
        // The answer is queued first because the box comes up inside the call that defines the
        // pit.
        if (c.refusal) AnswerOk();
        if (c.borrow)
            model.DefineBorrowPit(c.stake, 100);
        else
            model.DefineSpoilPit(c.stake, 100);
        model.GetSpoilPits(after, capacities);
        // Read once in each round, which also moves past these boxes, so the next case counts only
        // its own.
        const auto boxes = Boxes();
        if (c.refusal) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], std::wstring(L"Tarvel提示: ") + c.refusal);
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(model.GetBorrowPitItems().size(), borrowBefore);
        } else {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(after.size(), before.size() + 1);
            // A spoil pit holds its capacity as fill needed and has no cut, the reverse of a
            // borrow pit. New pits go to the end of the list.
            EXPECT_DOUBLE_EQ(after.back().fillNeeded, 100);
            EXPECT_DOUBLE_EQ(after.back().availableCut, 0);
        }
    }
}

// What was taken is the capacity less the cut left, 500 - 300 = 200, and a new capacity must cover
// it. 150 is refused and changes nothing; 350 leaves 350 - 200 = 150.
TEST_F(PitsTest, ACapacityChangeKeepsWhatWasTaken) {
    model.DefineBorrowPit(1000, 500);
    // 200 taken: the pit as an allocation leaves it.
    CDbAllocationPitBorrow* pit = model.GetBorrowPitItems().front();
    StakeAllocationRecord taken = pit->GetRecord();
    taken.availableCut = 300;
    // Setting the record leaves the capacity at 500, and the difference between the two is what
    // counts as taken.
    pit->SetRecord(taken);

    AnswerOk();
    EXPECT_FALSE(model.ChangeBorrowPitCapacity(1000, 150));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 借土坑挖方不够,\n请输入一个大点的值"});
    EXPECT_DOUBLE_EQ(pit->GetRecord().availableCut, 300);
    EXPECT_DOUBLE_EQ(pit->GetCapacity(), 500);

    EXPECT_TRUE(model.ChangeBorrowPitCapacity(1000, 350));
    EXPECT_DOUBLE_EQ(pit->GetRecord().availableCut, 150);
    EXPECT_DOUBLE_EQ(pit->GetCapacity(), 350);
    EXPECT_TRUE(Boxes().empty());

    AnswerOk();
    EXPECT_FALSE(model.ChangeBorrowPitCapacity(1234, 10));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 没有发现桩号为1234.000的借土坑."});
    AnswerOk();
    // The search goes by kind: the borrow pit at 1000 does not answer for a spoil pit there.
    EXPECT_FALSE(model.ChangeSpoilPitCapacity(1000, 10));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 没有发现桩号为1000.000的弃土坑."});

    model.DefineSpoilPit(2000, 80);
    AnswerOk();
    // Nothing has been put in this pit, so the least it accepts is bounded by 0 and -1 falls below
    // it.
    EXPECT_FALSE(model.ChangeSpoilPitCapacity(2000, -1));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 弃土坑填方不够,\n请输入一个大点的值"});
    EXPECT_TRUE(model.ChangeSpoilPitCapacity(2000, 120));
    EXPECT_DOUBLE_EQ(model.GetSpoilPitItems().front()->GetRecord().fillNeeded, 120);
}

TEST_F(PitsTest, APitFarAlongTheRoadIsFoundAgainAtItsOwnStake) {
    // Stakes of 200 km are kept whole: a single-precision stake would lose
    // the last millimetre and the pit would not be found.
    model.DefineBorrowPit(200000.001, 500);
    // Floats near 200000 are 1/64 apart, so 200000.001 would become 200000, a whole 0.001 off.
    EXPECT_TRUE(model.ChangeBorrowPitCapacity(200000.001, 600));
    EXPECT_TRUE(Boxes().empty());
    const StakeAllocationRecord r = model.GetBorrowPitItems().front()->GetRecord();
    EXPECT_DOUBLE_EQ(r.availableCut, 600);
    // The middle is worked out from the two ends, 199970.001 and 200030.001, so both must have
    // kept the millimetre.
    EXPECT_NEAR(r.Middle(), 200000.001, 1e-9);
}

TEST_F(PitsTest, ARebuildRemovesPitsAndStructures) {
    model.DefineBorrowPit(1000, 500);
    model.DefineSpoilPit(2000, 500);
    model.SetBuildings({{30, 40, false, 0, false}});
    // Rebuilding from the model's own records keeps the segments, yet drops whatever was added
    // beside them.
    model.BuildScene(model.GetStakeRecords());
    EXPECT_TRUE(model.GetBorrowPitItems().empty());
    EXPECT_TRUE(model.GetSpoilPitItems().empty());
    int pictures = 0;
    // The scene is walked as well as the lists, since a pit gone from its list could still be left
    // in the scene. The conditional takes in all three kind checks, so an entity adds at most 1.
    for (CDbEntity* e = scene.Begin(); e; e = scene.Next())
        pictures += e->IsKindOf(L"Borrow") || e->IsKindOf(L"Abandon") || e->IsKindOf(L"Building") ? 1 : 0;
    EXPECT_EQ(pictures, 0);
}

} // namespace

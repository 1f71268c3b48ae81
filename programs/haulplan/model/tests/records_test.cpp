// Sections into segment records, and the class conversions of a record.
#include "haultest.h"

using haultest::ModelTest;

namespace {

class RecordsTest : public ModelTest {};

// A row is stake, cut area, fill area, and a volume is the mean of two areas times the distance.
// The first pair gives (10 + 20) / 2 * 20 = 300 of cut and (0 + 5) / 2 * 20 = 50 of fill; the
// second gives 300 of each over 30.
TEST_F(RecordsTest, SectionsGiveOneRecordPerPairByAverageEndAreas) {
    model.LoadSections({{0, 10, 0}, {20, 20, 5}, {50, 0, 15}});
    const auto records = model.GetStakeRecords();
    ASSERT_EQ(records.size(), 2u);
    struct Expected {
        double start, end, cut, fill;
    };
    const Expected expected[] = {{0, 20, 300, 50}, {20, 50, 300, 300}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const StakeAllocationRecord& r = records[i];
        EXPECT_DOUBLE_EQ(r.start, expected[i].start);
        EXPECT_DOUBLE_EQ(r.end, expected[i].end);
        EXPECT_DOUBLE_EQ(r.availableCut, expected[i].cut);
        EXPECT_DOUBLE_EQ(r.totalCut, expected[i].cut);
        EXPECT_DOUBLE_EQ(r.fillNeeded, expected[i].fill);
        EXPECT_DOUBLE_EQ(r.totalFill, expected[i].fill);
        // The default composition splits a cut into 10, 10, 15, 15, 20 and 30 %. Both cuts are
        // 300, so one table serves both records.
        const double classes[6] = {30, 30, 45, 45, 60, 90};
        for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(r.GetClassVolume(k), classes[k - 1]) << k;
    }
    // Each segment is drawn: a cut and a fill in the scene, one item each.
    EXPECT_EQ(model.GetOneStakeItems().size(), 2u);
    EXPECT_EQ(model.GetCutItems().size(), 2u);
    const auto ranges = model.GetCompositionRanges();
    // One composition range spans all the sections until others are set.
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_DOUBLE_EQ(ranges[0].start, 0);
    EXPECT_DOUBLE_EQ(ranges[0].end, 50);
}

// A record needs two rows. The single row is kept, but the composition range falls back to 0 to 0
// rather than to its stake of 500000.
TEST_F(RecordsTest, OneRowGivesNoRecordAndAnEmptyDiagram) {
    model.LoadSections({{500000, 10, 10}});
    EXPECT_TRUE(model.GetStakeRecords().empty());
    EXPECT_EQ(model.GetSectionRows().size(), 1u);
    EXPECT_TRUE(model.GetOneStakeItems().empty());
    int drawables = 0;
    for (CDbEntity* e = scene.Begin(); e; e = scene.Next()) drawables += e->IsKindOf(L"Base") ? 1 : 0;
    EXPECT_EQ(drawables, 0);
    const auto ranges = model.GetCompositionRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].start, 0.0);
    EXPECT_EQ(ranges[0].end, 0.0);
}

// Fill is the natural volume divided by the class factor, less the loss: 100 / 1.23 = 81.30 for
// class I, and with 10 % lost 81.30 * 0.9 = 73.17. Plain records suffice, so no window or model is
// set up.
TEST(RecordConversions, UsableFillAndItsInverseByClass) {
    const ConversionFactors defaults;
    ConversionFactors zero = defaults;
    zero.m_value[0] = 0;
    ConversionFactors lossy = defaults;
    lossy.m_value[6] = 10; // soil loss
    lossy.m_value[7] = 20; // rock loss
    struct Case {
        const char* name;
        const ConversionFactors* factors;
        int cls;
        double fill; // from 100 m3 of the class
    };
    // A factor of 0 and classes outside 1 to 6 give 0 both ways, with no division by zero and no
    // read past the six volumes.
    const Case cases[] = {
        {"class I", &defaults, 1, 81.30},
        {"class IV", &defaults, 4, 108.70},
        {"class I, soil loss 10 %", &lossy, 1, 73.17},
        {"class VI, rock loss 20 %", &lossy, 6, 86.96},
        {"a factor of 0", &zero, 1, 0},
        {"class 0", &defaults, 0, 0},
        {"class 7", &defaults, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StakeAllocationRecord r;
        for (int k = 0; k < 6; ++k) r.classVolume[k] = 100;
        // The table is rounded to two decimals, hence 0.005; the way back starts from the
        // unrounded fill and must return 100 almost exactly.
        EXPECT_NEAR(r.UsableFill(c.cls, *c.factors), c.fill, 0.005);
        if (c.fill > 0) EXPECT_NEAR(r.NaturalVolumeFor(r.UsableFill(c.cls, *c.factors), c.cls, *c.factors), 100, 1e-9);
        else EXPECT_EQ(r.NaturalVolumeFor(50, c.cls, *c.factors), 0.0);
    }
    // Half the class allowed as fill gives half of it.
    StakeAllocationRecord half;
    // Index 1 is class 2, as the arrays count from 0 and the methods from 1. 116 / 1.16 = 100, and
    // half of that is 50.
    half.classVolume[1] = 116;
    half.utilisation[1] = 50;
    EXPECT_NEAR(half.UsableFill(2, defaults), 50, 1e-9);
}

} // namespace

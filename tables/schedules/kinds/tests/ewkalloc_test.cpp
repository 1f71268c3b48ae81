// The earthwork allocation record: the class split, the fill each class
// yields, a receiver covered whole or in part, classes that yield nothing,
// and stakes a millimetre apart on a long road.
#include "schedules/kinds/ewkalloc.h"

#include <gtest/gtest.h>

namespace {

// A stretch with cut 1000 (all of it remaining) split by the default
// proportions.
EwkAllocData ThousandCut() {
    EwkAllocData record;
    record.SetCutVolume(1000);
    record.SetRemainCut(1000);
    record.CalcClassVolumes();
    return record;
}

constexpr double kAllocHundredth = 0.005; // the cases give two decimals

TEST(EwkAllocData, TheDefaultProportionsSplitTheCutAndYieldTheirFill) {
    const EwkAllocData record = ThousandCut();
    const SoilFactor factors;
    const double volumes[] = {100, 100, 150, 150, 200, 300};
    const double uses[] = {81.30, 86.21, 137.61, 163.04, 217.39, 326.09};
    for (int cls = 1; cls <= 6; ++cls) {
        SCOPED_TRACE(cls);
        EXPECT_DOUBLE_EQ(record.GetClassVolume(cls), volumes[cls - 1]);
        EXPECT_NEAR(record.GetClassUse(factors, cls), uses[cls - 1], kAllocHundredth);
    }
    EXPECT_NEAR(record.GetTotalUse(factors), 1011.64, kAllocHundredth);
    EXPECT_DOUBLE_EQ(record.GetRemainCut(), 1000);
    // Outside the six classes nothing reads and nothing is written.
    EwkAllocData other = record;
    other.SetClassVolume(0, 5);
    other.SetClassVolume(7, 5);
    EXPECT_EQ(other.GetClassVolume(0), 0.0);
    EXPECT_EQ(other.GetClassVolume(7), 0.0);
    EXPECT_EQ(other.GetClassUse(factors, 7), 0.0);
    EXPECT_EQ(other.VolumeForUse(10, 0, factors), 0.0);
    EXPECT_DOUBLE_EQ(other.GetClassVolume(6), 300);
}

TEST(EwkAllocData, SupplyingAReceiverTakesWholeClassesThenPartOfTheNext) {
    struct Case {
        double lacking;
        double soil, rock, remainCut, receiverLeft;
        double classTwoLeft;
    };
    const Case cases[] = {
        {150, 179.69, 0, 820.31, 0, 20.31},
        {1200, 350, 650, 0, 188.36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lacking);
        EwkAllocData giver = ThousandCut();
        EwkAllocData receiver;
        receiver.SetRemainFill(c.lacking);
        double soil = 0, rock = 0;
        giver.SupplyFill(receiver, SoilFactor(), soil, rock);
        EXPECT_NEAR(soil, c.soil, kAllocHundredth);
        EXPECT_NEAR(rock, c.rock, kAllocHundredth);
        EXPECT_NEAR(giver.GetRemainCut(), c.remainCut, kAllocHundredth);
        EXPECT_NEAR(receiver.GetRemainFill(), c.receiverLeft, kAllocHundredth);
        EXPECT_NEAR(giver.GetClassVolume(2), c.classTwoLeft, kAllocHundredth);
        EXPECT_EQ(giver.GetClassVolume(1), 0.0);
    }
}

TEST(EwkAllocData, ATakenPartLeavesTheVolumeThatYieldsTheRest) {
    EwkAllocData record;
    for (int cls = 1; cls <= 6; ++cls) record.SetClassVolume(cls, 0);
    record.SetClassVolume(1, 100);
    record.utilisation[0] = 40;
    record.SetRemainCut(100);
    SoilFactor factors;
    factors.m_value[0] = 1;
    EXPECT_DOUBLE_EQ(record.GetClassUse(factors, 1), 40);
    double soil = 0, rock = 0;
    // 10 of fill is 10 of the fit 40 %: the class keeps its unfit 60 and
    // the fit 30, which still yield 30.
    record.TakeUse(10, factors, soil, rock);
    EXPECT_DOUBLE_EQ(record.GetClassVolume(1), 90);
    EXPECT_DOUBLE_EQ(soil, 10);
    EXPECT_DOUBLE_EQ(record.GetRemainCut(), 90);
    EXPECT_DOUBLE_EQ(record.GetClassUse(factors, 1), 30);

    // A rock class under its own loss keeps what yields the surplus.
    EwkAllocData rocky = ThousandCut();
    SoilFactor lossy;
    lossy.m_value[6] = 5;
    lossy.m_value[7] = 20;
    const double before = rocky.GetClassUse(lossy, 4);
    double s = 0, r = 0;
    rocky.SetClassVolume(1, 0);
    rocky.SetClassVolume(2, 0);
    rocky.SetClassVolume(3, 0);
    rocky.TakeUse(50, lossy, s, r);
    EXPECT_NEAR(rocky.GetClassUse(lossy, 4), before - 50, kAllocHundredth);
    EXPECT_NEAR(r, 150 - rocky.GetClassVolume(4), kAllocHundredth);
}

TEST(EwkAllocData, AClassThatYieldsNothingKeepsItsVolumeInTheRemainingCut) {
    SoilFactor factors;
    factors.m_value[0] = 0; // class Ⅰ converts to nothing
    // The stretch cannot cover the receiver: the other classes go whole;
    // class Ⅰ keeps its 100 as the remaining cut (only a spoil pit takes
    // it), as the allocation program's diagram shows it.
    EwkAllocData giver = ThousandCut();
    EwkAllocData receiver;
    receiver.SetRemainFill(2000);
    double soil = 0, rock = 0;
    giver.SupplyFill(receiver, factors, soil, rock);
    EXPECT_DOUBLE_EQ(giver.GetClassVolume(1), 100);
    EXPECT_DOUBLE_EQ(giver.GetRemainCut(), 100);
    EXPECT_DOUBLE_EQ(soil, 250);
    EXPECT_DOUBLE_EQ(rock, 650);
    // Covering a small receiver passes class Ⅰ by and starts with class Ⅱ.
    EwkAllocData second = ThousandCut();
    EwkAllocData small;
    small.SetRemainFill(10);
    double s = 0, r = 0;
    second.SupplyFill(small, factors, s, r);
    EXPECT_DOUBLE_EQ(second.GetClassVolume(1), 100);
    EXPECT_NEAR(s, 11.6, kAllocHundredth);
    EXPECT_NEAR(second.GetRemainCut(), 988.4, kAllocHundredth);
}

TEST(EwkAllocData, StakesAMillimetreApartOnALongRoadStayApart) {
    EwkAllocData a, b;
    a.start = 100000.004;
    b.start = 100000.003;
    EXPECT_NE(a.start, b.start);
    EXPECT_DOUBLE_EQ(a.start, 100000.004);
    EXPECT_DOUBLE_EQ(b.start, 100000.003);
}

} // namespace

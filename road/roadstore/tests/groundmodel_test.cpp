/*
 * Exercises the ground cross-section types: a form with signed point lists per side, and an
 * editing form made of offset and elevation pairs. Small sections are built in memory, run through
 * centre derivation, conversion, elevation refresh, sorting and comparison, and checked against
 * values worked out by hand. Two helpers carry most tests: one builds a section from literal
 * points, the other flattens pairs so that a whole side compares in one expectation. No state is
 * shared between tests.
 */
#include "roadstore/groundmodel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Bghn::CBghData;
using Bghn::CDhhData;
using Bghn::OneHDMData;
using Bghn::PingJu_GaoChen;

// Points go in exactly as listed, without sorting, and the centre fields stay as the constructor
// left them. Callers that need a given centre elevation set it on the result.
CBghData Section(double stake, std::initializer_list<CDhhData> left, std::initializer_list<CDhhData> right) {
    CBghData s(stake);
    for (const CDhhData& p : left)
        s.m_LeftArr.Add(p);
    for (const CDhhData& p : right)
        s.m_RightArr.Add(p);
    return s;
}

// The flattened values are compared with exact equality, so this suits elevations that are copied
// or split, not ones that are computed.
std::vector<std::pair<double, double>> Pairs(const Bghn::PingJuArray& pairs) {
    std::vector<std::pair<double, double>> out;
    for (const PingJu_GaoChen& p : pairs)
        out.emplace_back(p.PingJu, p.GaoCheng);
    return out;
}

using PairList = std::vector<std::pair<double, double>>;

TEST(GroundModel, CentreElevationGivenOrDerived) {
    struct Case {
        const char* name;
        CBghData section;
        bool ok;
        double first, second;
    };
    CBghData given(100);
    given.m_bHasMidElev = given.m_bHasMidElev2 = true;
    given.m_dMidElev1 = 105.3;
    given.m_dMidElev2 = 105.9;
    // The copy still holds 105.9 as its second elevation with only the flag cleared. Expecting
    // 105.3 twice shows that the flag decides, not the stored number.
    CBghData givenOne = given;
    givenOne.m_bHasMidElev2 = false;
    // With points on both sides, the nearest ones at -2 and 2 lie equally far from the centre, so
    // 10.0 and 11.0 give 10.5. The farther points do not count. In the step case the second
    // elevation 14.0 is ignored too; using it would give 12.5.
    const Case cases[] = {
        {"nothing", CBghData(100), false, 0, 0},
        {"right points only", Section(100, {}, {{2, 11.0}, {5, 9.0}}), true, 11.0, 11.0},
        {"left points only", Section(100, {{-2, 10.0}}, {}), true, 10.0, 10.0},
        {"between the nearest points", Section(100, {{-2, 10.0}, {-6, 12.0}}, {{2, 11.0}, {5, 9.0}}), true,
         10.5, 10.5},
        {"a step at the nearest left point", Section(100, {{-2, 10.0, 14.0}, {-6, 12.0}}, {{2, 11.0}}), true,
         10.5, 10.5},
        {"given with a second", given, true, 105.3, 105.9},
        {"given without a second", givenOne, true, 105.3, 105.3},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a value that was not written shows up, and the failing case can
        // prove that the output was left alone.
        double e = -7, e1 = -7, e2 = -7;
        EXPECT_EQ(c.section.GetMidElev(e, true), c.ok) << c.name;
        EXPECT_EQ(c.section.GetMidElev(e1, e2), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(e1, -7) << c.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(e, c.first) << c.name;
        EXPECT_DOUBLE_EQ(e1, c.first) << c.name;
        EXPECT_DOUBLE_EQ(e2, c.second) << c.name;
    }
}

TEST(GroundModel, ConversionsBetweenTheTwoForms) {
    OneHDMData fresh;
    fresh.Init(1200, 105.3);
    CBghData bgh;
    fresh.ToBgh(bgh);
    // A section fresh from Init converts to empty sides, although Init leaves one starting pair in
    // the side list, as the index used in the refresh test shows.
    EXPECT_EQ(bgh.m_LeftArr.GetSize(), 0);
    EXPECT_EQ(bgh.m_RightArr.GetSize(), 0);
    EXPECT_TRUE(bgh.m_bHasMidElev);
    EXPECT_EQ(bgh.m_dMidElev1, 105.3);

    // Left pairs become negative offsets whatever sign they were held with.
    OneHDMData edit;
    edit.Init(1200, 105.3, 105.9);
    edit.LeftArr.Add(PingJu_GaoChen(5, 104.8));
    edit.RightArr.Add(PingJu_GaoChen(4, 105.7));
    CBghData out;
    edit.ToBgh(out);
    ASSERT_EQ(out.m_LeftArr.GetSize(), 1);
    EXPECT_EQ(out.m_LeftArr[0].m_dPingJu, -5);
    EXPECT_TRUE(out.m_bHasMidElev2);
    EXPECT_EQ(out.m_dMidElev2, 105.9);

    // A flagged point gives two pairs at its offset; an empty side (0, 0).
    CBghData stepped = Section(50, {{-2, 10.0}, {-4, 11.0, 12.5}}, {});
    stepped.m_bHasMidElev = true;
    stepped.m_dMidElev1 = 9.5;
    stepped.m_dMidElev2 = 77; // no second: not copied
    OneHDMData back;
    back.CopyFromBgh(stepped);
    // Two points become three pairs, and a side that has points gets no leading (0, 0) pair.
    EXPECT_EQ(Pairs(back.LeftArr), (PairList{{-2, 10.0}, {-4, 11.0}, {-4, 12.5}}));
    EXPECT_EQ(Pairs(back.RightArr), (PairList{{0, 0}}));
    EXPECT_EQ(back.MidElev2, 0);

    Bghn::HDMDataArray arr;
    // Set to a relative mode first, so that the switch to JueDuiGaoCheng made by the copy can be
    // seen.
    arr.SetElevMode(Bghn::XiangDuiMidZh);
    Bghn::BghArray sections;
    sections.Add(stepped);
    sections.Add(Section(60, {}, {{3, 1}}));
    arr.CopyFromBghArr(sections);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr.GetElevMode(), Bghn::JueDuiGaoCheng);
    EXPECT_EQ(arr[1].Zh, 60);
}

TEST(GroundModel, RefreshElevKeepsRelativeHeightsInModesOneAndTwo) {
    // The centre moves from 105.3 to 105.8. In the two relative modes the left point follows by
    // the same 0.5, from 104.8 to 105.3; in the first mode, and for a value outside the
    // enumeration, it stays at 104.8.
    struct Case {
        Bghn::ElevMode mode;
        double left;
    } cases[] = {{Bghn::JueDuiGaoCheng, 104.8},
                 {Bghn::XiangDuiMidZh, 105.3},
                 {Bghn::XiangDuiQianDian, 105.3},
                 {static_cast<Bghn::ElevMode>(7), 104.8}};
    for (const Case& c : cases) {
        OneHDMData s;
        s.Init(100, 105.3);
        s.LeftArr.Add(PingJu_GaoChen(-5, 104.8));
        s.RefreshElev(c.mode, 105.8, false, 0);
        EXPECT_EQ(s.MidElev1, 105.8) << c.mode;
        // Index 1 is the added point, because Init already placed a pair at index 0.
        EXPECT_DOUBLE_EQ(s.LeftArr[1].GaoCheng, c.left) << c.mode;
        EXPECT_FALSE(s.bHasMidElev2);
    }
    OneHDMData s;
    s.Init(100);
    s.RefreshElev(Bghn::JueDuiGaoCheng, 10, true, 11);
    EXPECT_TRUE(s.bHasMidElev && s.bHasMidElev2);
    EXPECT_EQ(s.MidElev2, 11);
}

TEST(GroundModel, MissingCentreDerivedFromThePoints) {
    OneHDMData s;
    s.Init(100);
    s.LeftArr.Add(PingJu_GaoChen(-2, 10.0));
    s.RightArr.Add(PingJu_GaoChen(2, 11.0));
    s.FanShuanFirstZhongGao();
    EXPECT_TRUE(s.bHasMidElev);
    EXPECT_DOUBLE_EQ(s.MidElev1, 10.5);

    OneHDMData kept;
    // A centre that is already present wins: 9 stays, although the only added point is at 11.0.
    kept.Init(100, 9);
    kept.RightArr.Add(PingJu_GaoChen(2, 11.0));
    OneHDMData::FanShuanFirstZhongGao(&kept);
    EXPECT_EQ(kept.MidElev1, 9);
    // A null section must be accepted quietly; the check is simply that the call returns.
    OneHDMData::FanShuanFirstZhongGao(nullptr);
}

TEST(GroundModel, SortsKeepTheOrderOfEqualKeys) {
    Bghn::PingJuArray pairs;
    // Each elevation is the negated offset, so a sort that moved offsets without their elevations
    // would fail.
    for (double o : {-5.0, -20.0, -10.0})
        pairs.Add(PingJu_GaoChen(o, -o));
    OneHDMData::SortP_GArr(pairs, false);
    EXPECT_EQ(Pairs(pairs), (PairList{{-20, 20}, {-10, 10}, {-5, 5}}));

    Bghn::DhhArray points;
    // The elevations 1 to 4 record insertion order. Sorting goes by distance regardless of sign;
    // an exact comparison would put -3.0 before 3.0000004 and give 4, 3, 2, 1.
    for (const CDhhData& p : {CDhhData(-6, 1), CDhhData(3.0000004, 2), CDhhData(-3.0, 3), CDhhData(1, 4)})
        points.Add(p);
    Bghn::DhhArrSort(points);
    const double order[] = {4, 2, 3, 1}; // 3.0000004 and 3.0 are one distance: kept in order
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i].m_dGaoCheng1, order[i]) << i;

    Bghn::BghArray sections;
    // The tag marks insertion order among equal stakes: 10 holds tags 2 and 5, 20 holds 4, and 30
    // holds 1 and 3, in that order after a stable sort.
    for (auto [stake, tag] : {std::pair{30.0, 1.0}, {10.0, 2.0}, {30.0, 3.0}, {20.0, 4.0}, {10.0, 5.0}}) {
        CBghData s(stake);
        s.m_dMidElev1 = tag;
        sections.Add(s);
    }
    Bghn::BghArrSort(sections);
    const double tags[] = {2, 5, 4, 1, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sections[i].m_dMidElev1, tags[i]) << i;

    Bghn::HDMDataArray arr;
    for (auto [stake, tag] : {std::pair{30.0, 1.0}, {10.0, 2.0}, {30.0, 3.0}}) {
        OneHDMData s;
        s.Init(stake, tag);
        arr.Add(s);
    }
    arr.SortByZh();
    EXPECT_EQ(arr[0].MidElev1, 2);
    EXPECT_EQ(arr[1].MidElev1, 1);
    EXPECT_EQ(arr[2].MidElev1, 3);
}

TEST(GroundModel, PurgeAndRangeOfAnEmptyArray) {
    Bghn::HDMDataArray arr;
    arr.SetElevMode(Bghn::XiangDuiQianDian);
    arr.Purge();
    EXPECT_EQ(arr.GetElevMode(), Bghn::JueDuiGaoCheng);
    // Deliberately not a valid range, so any write by the call on an empty array would be noticed.
    double lo = -1, hi = -2;
    arr.GetMinZh_MaxZh(lo, hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, -2);
    // Added out of order and not sorted, so the range has to come from looking at the stakes, not
    // from the first and last entries.
    for (double s : {50.0, 10.0, 30.0}) {
        OneHDMData d;
        d.Init(s);
        arr.Add(d);
    }
    arr.GetMinZh_MaxZh(lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 50);
}

TEST(GroundModel, PointEquality) {
    EXPECT_TRUE(CDhhData(-2, 10) == CDhhData(-2, 10.0000001));
    // A point with a second elevation differs from one without, even when both of its elevations
    // are 10.
    EXPECT_FALSE(CDhhData(-2, 10) == CDhhData(-2, 10, 10));
    EXPECT_FALSE(CDhhData(-2, 10, 11) == CDhhData(-2, 10));
    EXPECT_FALSE(CDhhData(-2, 10, 11) == CDhhData(-2, 10, 12));
    EXPECT_TRUE(Section(1, {{-2, 10, 11}}, {}) == Section(1, {{-2, 10, 11}}, {}));
    EXPECT_TRUE(Section(1, {{-2, 10}}, {}) != Section(1, {}, {{2, 10}}));
}

} // namespace

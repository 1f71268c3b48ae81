// Stake lists of a road: whole-interval stakes with and without broken
// chains, curve main points, the superelevation, widening and grade point
// stakes of the project files, plan label stakes and the two clean-ups.
#include "frame_test.h"
#include "modelfixture.h"

#include "stakelists.h"

#include "roadstore/brokenchain.h"

#include "commonkit/strtools.h"

#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace modeltest;

// Copies the half-open range from GetData() over GetSize() elements, so an empty list gives an
// empty vector. The copy allows comparing with ==, sorting and back() without touching the list
// under test.
std::vector<double> StakeListsValues(const CArray<double, double>& list) {
    return std::vector<double>(list.GetData(), list.GetData() + list.GetSize());
}

CArray<double, double> List(std::initializer_list<double> values) {
    CArray<double, double> list;
    for (double v : values)
        list.Add(v);
    return list;
}

// Compares count first, then values in order. The ASSERT leaves only this helper, not the calling
// test, and keeps the loop from indexing past the shorter vector.
void ExpectStakes(const CArray<double, double>& list, const std::vector<double>& expected, const char* name) {
    const std::vector<double> got = StakeListsValues(list);
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], RoadStakes::kIntervalEndTol) << name << " at " << i;
}

TEST(WholeIntervalStakes, RangesWithoutBreaks) {
    // The start and the end join the whole multiples only when the range holds at least one: 120
    // to 240 by 50 gives 150 and 200 plus both ends, while 10 to 40 stays empty. An end of
    // 200.000004 counts as the multiple 200 and is not listed a second time.
    struct Row {
        const char* name;
        double from, to, interval;
        std::vector<double> expected;
    } rows[] = {
        {"ends between multiples", 120, 240, 50, {120, 150, 200, 240}},
        {"ends on multiples", 100, 200, 50, {100, 150, 200}},
        {"no multiple in the range", 10, 40, 50, {}},
        {"end a hair above a multiple", 100, 200.000004, 50, {100, 150, 200}},
        {"negative stakes", -70, 20, 50, {-70, -50, 0, 20}},
        {"interval 0", 0, 1000, 0, {}},
        {"negative interval", 0, 1000, -5, {}},
    };
    for (const Row& r : rows) {
        CArray<double, double> list;
        CRoadStake::GetIntZhArr(r.from, r.to, list, r.interval, nullptr);
        ExpectStakes(list, r.expected, r.name);
    }
}

TEST(WholeIntervalStakes, AreAppendedAfterWhatTheListHeld) {
    CArray<double, double> list = List({7});
    CRoadStake::GetIntZhArr(120, 240, list, 50, nullptr);
    ExpectStakes(list, {7, 120, 150, 200, 240}, "appended");
    // No multiple of 50 lies between 10 and 40, so neither end is added and the list keeps its
    // five values.
    CRoadStake::GetIntZhArr(10, 40, list, 50, nullptr);
    ExpectStakes(list, {7, 120, 150, 200, 240}, "nothing added without a whole stake");
}

TEST(WholeIntervalStakes, AShortChainGivesTheBreakTwiceAndTheEndOnce) {
    CBrokenChain chain;
    // At continuous 500 the chain jumps from 500 to 520, so continuous 1000 is chain stake 1020.
    // The list holds continuous stakes, while the multiples of 20 are taken on the chain.
    chain.AddOneBC(500, 520);
    CArray<double, double> list;
    CRoadStake::GetIntZhArr(0, 1000, list, 20, &chain);
    const std::vector<double> got = StakeListsValues(list);
    // Chain stakes 0 to 500 give 26 values and 520 to 1020 another 26, hence 52: one more than the
    // 51 of an unbroken road.
    ASSERT_EQ(got.size(), 51u + 1u);
    EXPECT_DOUBLE_EQ(got[25], 500);
    EXPECT_DOUBLE_EQ(got[26], 500); // chain stakes 500 and 520 stand at one place
    // Chain stake 540 is the next whole one and lies at continuous 520.
    EXPECT_DOUBLE_EQ(got[27], 520);
    EXPECT_DOUBLE_EQ(got.back(), 1000);
    EXPECT_DOUBLE_EQ(got[got.size() - 2], 980) << "the end, a whole chain stake, is not added again";
}

TEST(WholeIntervalStakes, ALongChainRepeatsTheOverlapInChainOrder) {
    CBrokenChain chain;
    // At continuous 520 the chain falls back from 520 to 480, so behind the break continuous =
    // chain + 40. Chain stakes 480 to 520 therefore exist twice.
    chain.AddOneBC(520, 480);
    CArray<double, double> list;
    CRoadStake::GetIntZhArr(0, 1000, list, 20, &chain);
    const std::vector<double> got = StakeListsValues(list);
    // Ordered by chain stake, not by place: 480 gives continuous 480 and 520, 500 gives 500 and
    // 540, 520 gives 520 and 560, and then 540 gives only 580. Code that reads this list cannot
    // count on rising values.
    const std::vector<double> middle = {440, 460, 480, 520, 500, 540, 520, 560, 580};
    // Chain stake 440 is at index 22 (440 / 20), and nine values from there need 31 entries. The
    // check must come before the indexing below.
    ASSERT_GE(got.size(), 31u);
    for (std::size_t i = 0; i < middle.size(); ++i)
        EXPECT_DOUBLE_EQ(got[22 + i], middle[i]) << i;
    EXPECT_DOUBLE_EQ(got.back(), 1000); // chain stake 960, a whole one
    EXPECT_DOUBLE_EQ(got[got.size() - 2], 980);
}

TEST(WholeIntervalStakes, ALongChainGivesNoStakeBeforeTheStart) {
    // Continuous 530 is chain stake 490 after the break: the chain stakes 500
    // and 520 also stand at continuous 500 and 520, before the range.
    CBrokenChain chain;
    chain.AddOneBC(520, 480);
    CArray<double, double> list;
    CRoadStake::GetIntZhArr(530, 600, list, 20, &chain);
    // 530 is the start itself, chain stake 490. Chain stakes 500, 520, 540 and 560 follow at 540,
    // 560, 580 and 600, and the last is also the end.
    ExpectStakes(list, {530, 540, 560, 580, 600}, "the overlap after the start only");
}

TEST(WholeIntervalStakes, WithBreaksAnEndAHairAboveAMultipleIsNotAddedTwice) {
    CBrokenChain chain;
    chain.AddOneBC(500, 520);
    CArray<double, double> list;
    // The end is chain stake 1020.000004, a hair above the whole stake 1020 at continuous 1000.
    CRoadStake::GetIntZhArr(0, 1000.000004, list, 20, &chain);
    const std::vector<double> got = StakeListsValues(list);
    ASSERT_GE(got.size(), 2u);
    // EXPECT_DOUBLE_EQ allows only a few rounding steps, so 1000.000004 as last value would fail
    // here. The 980 before it shows that 1000 stands once.
    EXPECT_DOUBLE_EQ(got.back(), 1000);
    EXPECT_DOUBLE_EQ(got[got.size() - 2], 980);
}

TEST(StakeCleanUps, RepeatedAndNearStakes) {
    // 10.0004 and 10.0001 lie within 0.0005 of 10.0 and go, the latter although 20 stands between
    // them. 10.0008 is compared with the surviving 10.0, not with the removed 10.0004, and stays.
    CArray<double, double> same = List({10.0, 10.0004, 10.0008, 20, 10.0001});
    CRoadStake::DelSameZh(same, 0.0005);
    ExpectStakes(same, {10.0, 10.0008, 20}, "the first of a group survives");

    // 9.6 and 10.4 are 0.4 from 10, and 20.2 is 0.2 from 20, so they go. 10.5 is exactly the
    // tolerance away and stays.
    CArray<double, double> near = List({9.6, 10.4, 10.5, 30, 20.2});
    const CArray<double, double> reference = List({10, 20});
    CRoadStake::DelNearZh(near, reference, 0.5);
    ExpectStakes(near, {10.5, 30}, "strictly nearer than the tolerance");
    ASSERT_EQ(reference.GetSize(), 2);
}

// The rule of the clean-up as written: for each stake from the front, every
// later stake nearer than the tolerance to it is removed.
std::vector<double> PlainDelSameZh(std::vector<double> stakes, double tolerance) {
    // The inner loop runs from the back, so an erase shifts only elements already visited. Because
    // j stays above i it never passes below zero, and an empty list does not enter the outer loop,
    // so size() - 1 is not evaluated for it.
    for (std::size_t i = 0; i < stakes.size(); ++i)
        for (std::size_t j = stakes.size() - 1; j > i; --j)
            if (KV::IsDoubleEQ(stakes[j], stakes[i], tolerance)) stakes.erase(stakes.begin() + static_cast<long>(j));
    return stakes;
}

TEST(StakeCleanUps, RepeatedStakesGoAsThePlainRuleSaysOnRandomLists) {
    // Stakes at `base` plus whole steps of `grid` up to `spread` (ties and
    // runs of neighbours), each moved by up to `jitter`, in random order or
    // sorted rising (1) or falling (-1).
    struct Row {
        const char* name;
        // Handed unchanged to both the clean-up and the plain rule, so the row with -1 compares
        // them under the same reading of that value.
        double tolerance, base, spread, grid, jitter;
        int count, order;
    } rows[] = {
        {"exact ties", 0.001, 12000, 40, 0.5, 0, 300, 0},
        {"groups where a later stake lies nearer the rest", 0.25, 500, 30, 0.1, 0.02, 300, 0},
        {"neighbours exactly a tolerance apart", 0.5, 0, 60, 0.5, 0, 300, 0},
        {"tolerance 0 keeps ties", 0, 3000, 10, 0.25, 0, 200, 0},
        {"survey stakes a hair apart", 0.001, 86000, 0.02, 0.0004, 0.0001, 300, 0},
        {"the configured tolerance", -1, 100, 0.05, 0.0005, 0.0002, 200, 0},
        {"negative stakes", 0.3, -250, 500, 0.2, 0.15, 400, 0},
        {"rising, with ties and groups", 0.25, 500, 30, 0.1, 0.02, 300, 1},
        {"falling, with ties and groups", 0.25, 500, 30, 0.1, 0.02, 300, -1},
        {"rising, tolerance 0", 0, 3000, 10, 0.25, 0, 200, 1},
    };
    // The fixed seed repeats the same engine sequence on each run. One generator serves the whole
    // table, so adding or moving a row changes the lists of the rows after it.
    std::mt19937 random(255);
    for (const Row& r : rows)
        for (int round = 0; round < 10; ++round) {
            // The bounds are inclusive. In the first row 40 / 0.5 gives steps 0 to 80, 81 places
            // for 300 stakes, so ties are certain.
            std::uniform_int_distribution<int> step(0, static_cast<int>(r.spread / r.grid));
            std::uniform_real_distribution<double> jitter(-r.jitter, r.jitter);
            std::vector<double> stakes;
            // Without jitter nothing is added, so stakes on the same step are bit for bit equal.
            // That is what the rows about ties rest on.
            for (int i = 0; i < r.count; ++i)
                stakes.push_back(r.base + r.grid * step(random) + (r.jitter > 0 ? jitter(random) : 0.0));
            if (r.order > 0) std::sort(stakes.begin(), stakes.end());
            // Sorting through reverse iterators leaves the vector falling from front to back.
            if (r.order < 0) std::sort(stakes.rbegin(), stakes.rend());
            CArray<double, double> list;
            for (double stake : stakes)
                list.Add(stake);
            CRoadStake::DelSameZh(list, r.tolerance);
            // Compared exactly, without a tolerance: the survivors have to be the unaltered input
            // values in their input order, not merely close ones.
            EXPECT_EQ(StakeListsValues(list), PlainDelSameZh(stakes, r.tolerance)) << r.name << ", round " << round;
        }
}

class StakeListDrawingTest : public ModelTest {};

TEST_F(StakeListDrawingTest, CurveMainPointsOnceAtSharedEnds) {
    const AcDbObjectId line = AxisLine(P(0, 0), P(100, 0));
    // A quarter circle from (100, 0) to (200, 100), so it joins the end of the line to the start
    // of the polyline.
    const AcDbObjectId arc = Arc(P(100, 100), 100, 270, 360, L"Axis"); // 157.08 long
    const AcDbObjectId pline = Polyline({{P(200, 100), 0}, {P(200, 150), 0}}, false, L"Axis");
    Stake(line, 0, 100);
    Stake(arc, 100, 257.0796327);
    Stake(pline, 257.0796327, 307.0796327);
    // Lies on the axis layer but gets no stakes, so it must add nothing to the list.
    const AcDbObjectId unstaked = Line(P(0, 50), P(10, 50), L"Axis");

    CArray<double, double> byPieces;
    CRoadStake::GetPQXZhArr(Ids({arc, unstaked, pline}), byPieces);
    // The arc gives start, middle and end: 100, 100 + 157.08 / 2 = 178.54, and 257.08. The
    // polyline gives its two vertices, the first of which is the arc's end.
    ExpectStakes(byPieces, {100, 178.54, 257.08, 307.08}, "arc 3, polyline 2, shared end once");

    CArray<double, double> byApp;
    CRoadStake::GetPQXZhArr(CString(L"DOZI_K"), byApp); // the arc and the polyline, lines not selected
    std::vector<double> got = StakeListsValues(byApp);
    // Sorted first, so the check does not depend on the order in which the drawing's pieces are
    // selected.
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), 4u);
    // The unrounded middle is 178.5398, so this near-exact comparison passes only if stakes are
    // rounded to two decimals.
    EXPECT_DOUBLE_EQ(got[1], 178.54);

    CArray<double, double> none;
    // An empty name and a name no road carries both leave the list empty.
    CRoadStake::GetPQXZhArr(CString(), none);
    CRoadStake::GetPQXZhArr(CString(L"DOZI_Other"), none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(StakeListDrawingTest, PlanLabelStakesByTheirValueOrTheirPlace) {
    const AcDbObjectId axis = AxisLine(P(0, 0), P(200, 0));
    // Stakes run from 1000 at x = 0, so a place at x = 30 is stake 1030.
    Stake(axis, 1000, 1200, 1); // a road of one piece carries its direction
    CStringArray texts;
    EXPECT_TRUE(CRoadStake::GetPMDimZH(CString(L"K"), texts));
    EXPECT_EQ(texts.GetSize(), 0) << "no labels: true, nothing";
    // The overload for one application reports false when it finds no label, unlike the one for
    // both kinds above.
    EXPECT_FALSE(CRoadStake::GetPMDimZH(CString(L"K"), CString(L"AUTO_STK_K"), texts));

    AddLayer(L"VR-ZH-DIM");
    // Draws one label entity. With a stake the extended data hold it as a real; with null they
    // hold only a string, and the stake has to come from the line's middle.
    const auto label = [&](const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* app,
                           const double* stake) {
        const AcDbObjectId id = Line(a, b, L"VR-ZH-DIM");
        // The application name must be registered before setXData, which refuses data of an
        // unknown application.
        acdbRegApp(app);
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        resbuf* data = stake != nullptr ? acutBuildList(1001, app, 1040, *stake, 0)
                                        : acutBuildList(1001, app, 1000, L"label", 0);
        ent->setXData(data);
        // setXData copies the list, so the caller still has to free it.
        acutRelRb(data);
        return id;
    };
    const double at150 = 1150.0;
    label(P(150, 0), P(150, 10), L"AUTO_STK_K", &at150);
    label(P(150, 0), P(150, -10), L"AUTO_STK_K", &at150); // the same label's second entity
    label(P(30, -5), P(30, 5), L"AUTO_STK_K", nullptr);   // its middle on the road at 1030
    label(P(100, -5), P(100, 5), L"MANU_STK_K", nullptr);
    label(P(30, -5), P(30, 5), L"MANU_STK_K", nullptr); // found by both kinds: stands twice
    // Another road's label, which must not show up for K.
    label(P(60, -5), P(60, 5), L"AUTO_STK_Other", nullptr);

    CStringArray automatic;
    ASSERT_TRUE(CRoadStake::GetPMDimZH(CString(L"K"), CString(L"AUTO_STK_K"), automatic));
    // 1150 counts once although two entities carry it, and 1030 is the other.
    EXPECT_EQ(automatic.GetSize(), 2);
    CStringArray sorted;
    ASSERT_TRUE(CRoadStake::GetPMDimZH(CString(L"K"), sorted));
    // Repeats are merged within one kind only: 1030 comes once from the automatic labels and once
    // from the manual ones. The stakes are texts with three decimals.
    const wchar_t* expected[] = {L"1030.000", L"1030.000", L"1100.000", L"1150.000"};
    ASSERT_EQ(sorted.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sorted[i], CString(expected[i])) << i;
}

class StakeListFileTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so it must be called explicitly, and first.
        RoadTest::SetUp();
        Install();
        OpenProject();
    }
};

TEST_F(StakeListFileTest, SuperelevationAndWideningStakesFromTheRoadsFiles) {
    suitetest::WriteText(L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n100 -2 = -2\r\n120 -2 = 2\r\n150 2 = 2\r\n"
                                           L"JD2 0\r\n300 2 = 2\r\n330 -2 = -2\r\n");
    // The value 1 shows that stakes are appended to what the list held.
    CArray<double, double> sup = List({1});
    CRoadStake::GetCGZhArr(CString(L"DOZI_K"), sup);
    // The first number of each table row is the stake, taken across both curves. The JD lines add
    // nothing, or a 0 would appear.
    ExpectStakes(sup, {1, 100, 120, 150, 300, 330}, "superelevation");

    suitetest::WriteText(L"T:\\Prj\\K.jk", L"VORL40&K\r\nJD1 125 200 0.8 50 20 20\r\n100 3.5 = 3.5\r\n"
                                           L"150 4.3 = 3.5\r\n");
    CArray<double, double> wid;
    CRoadStake::GetJKZhArr(CString(L"DOZI_K"), wid, false);
    ExpectStakes(wid, {100, 150}, "widening");
    CRoadStake::GetJKZhArr(CString(L"DOZI_K"), wid, true);
    // The second call appends without removing repeats: 100 and 150 come again, followed by 125,
    // the first number on the JD1 line.
    ExpectStakes(wid, {100, 150, 100, 150, 125}, "widening with the curve's stake");

    // One list serves the three calls below, so a stake added by any of them shows in the final
    // size.
    CArray<double, double> none;
    CRoadStake::GetCGZhArr(CString(L"DOZI_R2"), none);
    CRoadStake::GetJKZhArr(CString(L"DOZI_R2"), none, true);
    // A first line that is no tag line: the file is named and refused.
    suitetest::WriteText(L"T:\\Prj\\R3.cg", L"not a superelevation file\r\n");
    Script(L"ok");
    CRoadStake::GetCGZhArr(CString(L"DOZI_R3"), none);
    EXPECT_EQ(none.GetSize(), 0) << "no file or a file that does not read";
}

TEST_F(StakeListFileTest, GradePointsAndVerticalCurveEnds) {
    CArray<double, double> points, ends;
    EXPECT_FALSE(CRoadStake::GetSqxZhArr(CString(L"DOZI_K"), points, ends)) << "no grade point file";
    // A directory under the file's name exists but cannot be read as a file, which gives the
    // failed read without relying on access rights.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\K.bgs"));
    EXPECT_FALSE(CRoadStake::GetSqxZhArr(CString(L"DOZI_K"), points, ends))
        << "a grade point file that does not read";
    // Must go before the real file is written, since a file cannot be created at a path that is a
    // directory.
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\K.bgs"));

    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 100 0\r\n500 110 10000\r\n1000 100 0\r\n");
    ASSERT_TRUE(CRoadStake::GetSqxZhArr(CString(L"DOZI_K"), points, ends));
    ExpectStakes(points, {0, 500, 1000}, "grade points");
    // Only the middle point has a radius, so the first and last points give no curve ends.
    ASSERT_EQ(ends.GetSize(), 2);
    EXPECT_NEAR((ends[0] + ends[1]) / 2, 500, 1e-9);   // a symmetric curve about its point
    // The grades are +0.02 and -0.02, so the length is about 400 and the ends lie near 300 and
    // 700. The angle 2·atan(0.02) is slightly below 0.04, which shortens the curve by about 0.05
    // and explains the wide tolerance.
    EXPECT_NEAR(ends[1] - ends[0], 10000 * 0.04, 0.1); // R times the change of grade angle
}

} // namespace

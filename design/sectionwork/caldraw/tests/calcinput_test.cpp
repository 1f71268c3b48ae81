// The calculate-and-draw dialog's window-free rules: the calculation's
// stakes, the ground outside the standard sections and its message, typed
// drawing stakes against broken chains, the result paths before drawing,
// the ground file names and the thinned gutter grade points.
#include "sectionwork/caldraw/calcinput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the dialog's rules on plain stakes, texts and paths, mostly as tables with one case a row.
// The small helpers build stake lists and ground arrays from braced values and turn lists back
// into vectors for comparison. This step is the tolerance handed to the stake checks, and many
// rows lie just within or just beyond it.
constexpr double kCalcDrawStep = 0.001;

StakeList CalcDrawStakes(std::initializer_list<double> values) {
    StakeList list;
    for (double v : values) list.Add(v);
    return list;
}

// The two pointers select the vector's range constructor; for an empty list they are equal and the
// vector is empty.
std::vector<double> CalcDrawVector(const StakeList& list) {
    return {list.GetData(), list.GetData() + list.GetSize()};
}

TEST(CalcStakeListTest, EqualStakesKeepTheLastAndOutOfRangeOnesAreLeftOut) {
    struct Row {
        std::initializer_list<double> list;
        double min, max;
        std::vector<double> expected;
        bool outOfRange;
    };
    // In the first row the stakes differ by 0.0004, less than one step, so the later one replaces
    // the earlier. The initializer_list members do not own their values: these live as long as
    // this array because it is initialised in place, and rows moved into a longer-lived container
    // would dangle.
    const Row rows[] = {
        {{100.0, 100.0004}, 0, 800, {100.0004}, false},
        {{0, 400, 800, 810}, 0, 800, {0, 400, 800}, true},
        {{800.0009}, 0, 800, {800.0009}, false}, // within one step of the end
        {{800.002, 801}, 0, 800, {}, true},      // beyond one step is out
        {{-0.001, 5}, 0, 800, {5}, true},
        {{}, 0, 800, {}, false},
    };
    for (const Row& row : rows) {
        StakeList out;
        out.Add(-1); // emptied first
        // Starting from the opposite value fails the row unless the function sets the flag itself,
        // to false as well as to true.
        bool outOfRange = !row.outOfRange;
        BuildCalcStakeList(CalcDrawStakes(row.list), row.min, row.max, kCalcDrawStep, out, outOfRange);
        EXPECT_EQ(CalcDrawVector(out), row.expected);
        EXPECT_EQ(outOfRange, row.outOfRange);
    }
}

Bghn::BghArray CalcDrawGround(std::initializer_list<double> stakes) {
    Bghn::BghArray ground;
    for (double s : stakes) ground.Add(Bghn::CBghData(s));
    return ground;
}

TEST(CalcGroundRangeTest, GroundOutsideTheSectionsIsRemovedAndListedALine) {
    Bghn::BghArray ground = CalcDrawGround({90, 100, 500, 950});
    StakeList removed;
    // The result tells whether anything was removed; the kept stakes stay in the same array in
    // their order.
    ASSERT_TRUE(RemoveGroundOutsideSections(ground, 100, 900, kCalcDrawStep, removed));
    EXPECT_EQ(CalcDrawVector(removed), (std::vector<double>{90, 950}));
    ASSERT_EQ(ground.GetSize(), 2);
    EXPECT_EQ(ground[0].m_dZh, 100);
    EXPECT_EQ(ground[1].m_dZh, 500);
    const CBrokenChain chain;
    // Two stakes get a line each, unlike the twelve in the next test, which share lines.
    EXPECT_EQ(FormatOutOfRangeMessage(removed, chain),
              CString(L"提示：下列横断自然标高文件中的桩号，超出了横断面形式中定义的桩号范围。"
                      L"\n90\n950\n计算将会继续，但是这些桩号将被忽略。"));
    StakeList none;
    // Both stakes lie half a step outside 100 to 900, so they stay and the result is false.
    Bghn::BghArray inside = CalcDrawGround({99.9995, 900.0005});
    EXPECT_FALSE(RemoveGroundOutsideSections(inside, 100, 900, kCalcDrawStep, none));
    EXPECT_EQ(inside.GetSize(), 2);
}

TEST(CalcGroundRangeTest, TwelveStakesAreListedTenALineWithoutATrailingComma) {
    StakeList stakes;
    for (int i = 1; i <= 12; ++i) stakes.Add(1000 + i);
    const CBrokenChain chain;
    // The full first line keeps its comma and blank before the line break; only the last stake has
    // none after it.
    EXPECT_EQ(FormatOutOfRangeMessage(stakes, chain),
              CString(L"提示：下列横断自然标高文件中的桩号，超出了横断面形式中定义的桩号范围。"
                      L"\n1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, "
                      L"\n1011, 1012\n计算将会继续，但是这些桩号将被忽略。"));
}

TEST(CalcDrawStakeTest, ATypedStakeIsCheckedAgainstTheChainsAndTheGroundRange) {
    CBrokenChain chain;
    chain.AddOneBC(500, 600); // the written stakes 500 to 600 do not exist
    struct Row {
        const wchar_t* text;
        DrawStakeCheck expected;
    };
    // Unreadable text has no outcome of its own and is reported like a stake in the gap. A stake
    // exactly one step before the start is accepted here, whereas BuildCalcStakeList leaves -0.001
    // out.
    const Row rows[] = {
        {L"550", DrawStakeCheck::kNotInChain},
        {L"300", DrawStakeCheck::kAccepted},
        {L"-0.001", DrawStakeCheck::kAccepted},  // one step before the first
        {L"-0.002", DrawStakeCheck::kOutOfRange}, // two steps
        {L"abc", DrawStakeCheck::kNotInChain},
    };
    for (const Row& row : rows) {
        // 77 is a marker: a refused text must leave the caller's stake untouched.
        double stake = 77;
        EXPECT_EQ(CheckDrawStakeText(row.text, chain, 0, 800, kCalcDrawStep, stake), row.expected) << row.text;
        if (row.expected != DrawStakeCheck::kAccepted) {
            EXPECT_EQ(stake, 77) << row.text;
        }
    }
    // The upper end is tried on a chain without breaks, where the typed number comes back
    // unchanged: 800.001 is one step past the end and passes, 800.002 is two and fails.
    const CBrokenChain straight;
    double stake = 0;
    EXPECT_EQ(CheckDrawStakeText(L"800.001", straight, 0, 800, kCalcDrawStep, stake), DrawStakeCheck::kAccepted);
    EXPECT_DOUBLE_EQ(stake, 800.001);
    EXPECT_EQ(CheckDrawStakeText(L"800.002", straight, 0, 800, kCalcDrawStep, stake), DrawStakeCheck::kOutOfRange);
}

TEST(CalcDrawPathsTest, TheFirstFaultOfTheResultPathsIsTold) {
    const DrawPaths good{L"K.bghn", L"K.bgs", L"K.hdm", L"K.hdr", L"K.ewk"};
    struct Row {
        DrawPaths paths;
        const wchar_t* message;
    };
    // Each row changes a copy of the good paths, so a message can be traced to that change alone.
    auto with = [&good](auto change) {
        DrawPaths p = good;
        change(p);
        return p;
    };
    // The row with both ground and design elevation empty fixes the order: the ground is reported
    // first. Extensions are compared without regard to case, and xls passes for the design
    // elevation and the earthwork but not for the slope results.
    const Row rows[] = {
        {good, L""},
        {with([](DrawPaths& p) { p.slopeResults = L"K.HDR"; }), L""},
        {with([](DrawPaths& p) { p.earthwork = L"K.xls"; }), L""},
        {with([](DrawPaths& p) { p.designElev = L"K.XLS"; }), L""},
        {with([](DrawPaths& p) { p.ground = L""; p.designElev = L""; }), L"没有横断面自然标高文件,不能绘图!"},
        {with([](DrawPaths& p) { p.designElev = L""; }), L"没有设计标高文件,不能绘图!"},
        {with([](DrawPaths& p) { p.designElev = L"K.txt"; }), L"设计标高文件扩展名有错,不能绘图!"},
        {with([](DrawPaths& p) { p.sections = L""; }), L"没有横断面定义文件,不能绘图!"},
        {with([](DrawPaths& p) { p.slopeResults = L""; }), L"没有放坡结果文件,不能绘图!"},
        {with([](DrawPaths& p) { p.slopeResults = L"K.xls"; }), L"放坡结果文件扩展名有错,不能绘图!"},
        {with([](DrawPaths& p) { p.earthwork = L""; }), L"没有土方结果文件,不能绘图!"},
        {with([](DrawPaths& p) { p.earthwork = L"K.hdr"; }), L"土方结果文件扩展名有错,不能绘图!"},
    };
    for (const Row& row : rows) EXPECT_EQ(CheckDrawPaths(row.paths), CString(row.message)) << row.message;
}

TEST(CalcGroundFileTest, TheGroundFileTypesTableDecidesWhichNamesAreRead) {
    for (const wchar_t* known : {L"road.bghn", L"road.bgh", L"road.XLS", L"road.xlsx", L"road.BGZ"})
        EXPECT_TRUE(IsKnownGroundFile(known)) << known;
    // A name without an extension and an empty name are refused like an unknown extension.
    for (const wchar_t* unknown : {L"road.txt", L"road", L"road.bgs", L""})
        EXPECT_FALSE(IsKnownGroundFile(unknown)) << unknown;
    EXPECT_NE(UnknownGroundFileMessage(L"D:\\P\\road.txt").Find(L"D:\\P\\road.txt"), -1);
}

TEST(CalcGutterGradeTest, NoTwoNeighbouringSegmentsOfEqualGradeAreLeft) {
    ZDM::CZdmSjgFile grade;
    // The grades are 0.01 twice, then -0.01 twice, then almost 0. Stakes 100 and 300 lie between
    // equal grades and go; 200 and 400 mark a change and stay, as do both ends.
    for (const auto& [stake, elev] : std::vector<std::pair<double, double>>{
             {0, 10}, {100, 11}, {200, 12}, {300, 11}, {400, 10}, {500, 10.00001}})
        grade.gradePoints.Add(ZDM::CBgsData(stake, elev, 0));
    RemoveCollinearPoints(grade);
    std::vector<double> kept;
    for (INT_PTR i = 0; i < grade.gradePoints.GetSize(); ++i) kept.push_back(grade.gradePoints[i].stake);
    EXPECT_EQ(kept, (std::vector<double>{0, 200, 400, 500}));
    // Two points form a single segment with no neighbour to compare, so both stay even though it
    // is level.
    ZDM::CZdmSjgFile two;
    two.gradePoints.Add(ZDM::CBgsData(0, 1, 0));
    two.gradePoints.Add(ZDM::CBgsData(10, 1, 0));
    RemoveCollinearPoints(two);
    EXPECT_EQ(two.gradePoints.GetSize(), 2);
}

} // namespace

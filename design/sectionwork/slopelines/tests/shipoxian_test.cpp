// The slope indication lines of road K1: the stations along the centre
// line, the units interpolated between slope-result sections, the ticks and
// edges of a pair of stations, the retaining walls, and whole runs with
// their tags, layers and failures.
#include "spxtest.h"

#include "roadcore/frame/layers.h"

#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "modulekit/rbchain.h"

#include "db/dbdict.h"

#include <algorithm>
#include <map>

namespace {

using spxtest::kCode;
using spxtest::kRoadWidth;
using spxtest::kSpxTol;
using spxtest::kX0;
using spxtest::kY0;
using spxtest::SpxComponent;
using spxtest::SpxLine;
using spxtest::SpxSection;
using spxtest::Station;
using spxtest::Unit;
using spxtest::WallMark;

constexpr int kFree = HDM::CSlpData::kFree;

// A positive height makes the slope a cut, a negative one a fill: Slope(6, 2) goes 6 m out and 2 m
// up, Slope(4, -2) goes 4 m out and 2 m down. The component has this one segment only.
SpxComponent Slope(double width, double height, int kind = kFree) {
    return SpxComponent{kind, {{width, height}}, true};
}

// The distances from the centre line of the lines' ends on the left side,
// sorted (a line along the road gives one value).
std::vector<double> LeftOffsets(const std::vector<SpxLine>& lines) {
    // The road runs along x, so lines with equal y at both ends are edges. Ticks run across the
    // road and drop out, as do the slanting edges of a triangle and everything on the right side.
    std::vector<double> offsets;
    for (const SpxLine& line : lines)
        if (line.from.y > kY0 && std::fabs(line.from.y - line.to.y) < kSpxTol) offsets.push_back(line.from.y - kY0);
    // Sorting makes the result independent of the order in which lines were drawn. The tests
    // compare the vectors exactly, not within kSpxTol, so expected offsets need values that
    // survive adding and subtracting kY0.
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// Apart from Stakes, which reads the job, the helpers look at the drawing itself through the
// entities tagged with the road code. That lets a test compare what is left after one run with
// what is left after another.
class ShiPoXianTest : public spxtest::SpxProjectTest {
protected:
    std::vector<double> Stakes(CDrawShiPoXian& job) {
        std::vector<double> stakes;
        for (const CShiPoXianData& d : job.Stations())
            stakes.push_back(d.m_dStake);
        return stakes;
    }
    // Tests that draw once per table row call this first, since their counts come from the drawing
    // and would otherwise include the lines of the row before. A failed assertion here leaves only
    // this helper, not the test that called it.
    void EraseDrawn() const {
        for (const AcDbObjectId id : Tagged())
            ASSERT_TRUE(KV::Erase(id));
    }
    // The run of the LISP function, without progress meters.
    bool Run() {
        // A fresh job for each run, so nothing carries over from an earlier one except what stands
        // in the drawing and the files.
        CDrawShiPoXian job;
        return job.Draw(kCode, Files(), false, false, nullptr);
    }
    // The counts of the road's lines by (layer, colour), and of its
    // polylines.
    std::map<std::pair<std::wstring, int>, int> Counts() const {
        // Two maps are equal when each layer and colour has the same number of lines. Positions
        // are not compared.
        std::map<std::pair<std::wstring, int>, int> counts;
        for (const SpxLine& line : Lines())
            ++counts[{line.layer, line.colour}];
        // The polylines share the map under a made-up layer name. The entry is written even when
        // the count is zero, so two maps can be compared whole.
        counts[{L"polylines", 0}] = static_cast<int>(suitetest::EntitiesOf<AcDbPolyline>(Db(), {}, kCode).size());
        return counts;
    }
};

// With 10 m of road, 2 m remain after station 8 and the last station is 10 - 0.001 = 9.999. With
// 8.5 m only 0.5 m remain and the last station is the road end itself.
TEST_F(ShiPoXianTest, StationsRunEveryHMetresAndALongLastIntervalEndsJustBeforeTheRoadEnd) {
    const struct {
        double length;
        std::vector<double> stakes;
    } rows[] = {
        {10, {0, 4, 8, 9.999}},
        {8.5, {0, 4, 8, 8.5}},
    };
    // The sections at 0 and 20 enclose both road lengths, so one set of results serves all rows
    // and only the centre line changes.
    Results({0, 20}, {Slope(6, 2)});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        CentreLine(row.length);
        CDrawShiPoXian job;
        Init(job);
        const std::vector<double> stakes = Stakes(job);
        // The sizes must agree before the loop indexes the row's list by the job's count.
        ASSERT_EQ(stakes.size(), row.stakes.size());
        for (size_t i = 0; i < stakes.size(); ++i)
            EXPECT_NEAR(stakes[i], row.stakes[i], kSpxTol);
        // Station 1 is 4 m along the road, so its point has moved 4 m in x from the start of the
        // centre line.
        EXPECT_NEAR(job.Stations()[1].m_pt.x, kX0 + 4, kSpxTol);
        EXPECT_NEAR(job.Stations()[1].m_dLeftWidth, kRoadWidth, kSpxTol);
    }
}

// A fraction is cut off, so 4.5 is accepted as 4. Zero, a negative number and text that is no
// number are all refused with one message.
TEST_F(ShiPoXianTest, TheSpacingMustBeAPositiveWholeNumber) {
    Results({0, 20}, {Slope(6, 2)});
    const struct {
        const wchar_t* value;
        bool accepted;
        int spacing;
    } rows[] = {{L"4", true, 4}, {L"4.5", true, 4}, {L"5", true, 5}, {L"0", false, 0}, {L"-4", false, 0},
                {L"abc", false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        Spacing(row.value);
        // The count of messages runs on over the rows, so each row checks the difference and not
        // the total.
        const int before = Shown(L"长短齿之间的距离");
        // Only a refused value is expected to show a message, so only then is an answer supplied.
        if (!row.accepted) Script(L"OK");
        CDrawShiPoXian job;
        job.SetStakeCode(kCode);
        job.SetFiles(Files());
        EXPECT_EQ(job.InitData(), row.accepted);
        EXPECT_EQ(Shown(L"长短齿之间的距离") - before, row.accepted ? 0 : 1);
        // The spacing of a refused row is a filler in the table and is not compared.
        if (row.accepted) {
            EXPECT_EQ(job.Spacing(), row.spacing);
        }
    }
    // The same refusal must stop a whole run as well, before anything is drawn.
    Spacing(L"0");
    Script(L"OK");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Tagged().empty());
}

// Widths and starts are interpolated, heights are not. In the first row station 4 lies halfway
// between the sections at 0 and 8, so its width is (4 + 8) / 2 = 6, while its height stays at the
// first section's -2 instead of the mean -3.
TEST_F(ShiPoXianTest, UnitsAreInterpolatedBetweenTheSectionsAroundTheStation) {
    const SpxComponent berm{HDM::CSlpData::kBerm, {{1, 0}}, true};
    const struct {
        const char* name;
        std::vector<SpxSection> sections;
        // Station 2 is at stake 8. In the row with sections at 0 and 8 it would take the section
        // at 8 as the first of its pair, and no second follows, so it gets no units. With the
        // second section at 12 the same station does get them.
        size_t station; // of 0, 4, 8, 9.999
        // In the berm row the start is halfway between the berm's 1 m and no berm at all, hence
        // 0.5. In the row with fewer components nothing is interpolated: the widths 4 and 2 come
        // straight from the first section, and the 8 m of the second is ignored.
        std::vector<std::vector<double>> units; // start, width, height of the left units
    } rows[] = {
        {"width between 4 and 8", {{0, {Slope(4, -2)}, {}}, {8, {Slope(8, -4)}, {}}}, 1, {{0, 6, -2}}},
        {"a station at a section takes it as the first", {{0, {Slope(4, -2)}, {}}, {8, {Slope(8, -4)}, {}}},
         0, {{0, 4, -2}}},
        {"a station after the last section has none", {{0, {Slope(4, -2)}, {}}, {8, {Slope(8, -4)}, {}}}, 2, {}},
        {"a berm on one side is passed over and still counts for the start",
         {{0, {berm, Slope(4, -2)}, {}}, {8, {Slope(4, -2)}, {}}}, 1, {{0.5, 4, -2}}},
        {"before the change-over the first section's height",
         {{0, {Slope(4, 2)}, {}}, {12, {Slope(4, -2)}, {}}}, 1, {{0, 4, 2}}},
        {"after the change-over the second section's height",
         {{0, {Slope(4, 2)}, {}}, {12, {Slope(4, -2)}, {}}}, 2, {{0, 4, -2}}},
        {"fewer components after the station: the first section's at both ends",
         {{0, {Slope(4, -2), Slope(2, -1)}, {}}, {12, {Slope(8, -4)}, {}}}, 1, {{0, 4, -2}, {4, 2, -1}}},
        {"a level segment takes the other section's height",
         {{0, {Slope(4, 0)}, {}}, {8, {Slope(4, -2)}, {}}}, 1, {{0, 4, -2}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Results(row.sections);
        CDrawShiPoXian job;
        Init(job);
        // The rows pick a station by index, which is only meaningful when the centre line gives
        // the four stations 0, 4, 8 and 9.999.
        ASSERT_EQ(job.Stations().size(), 4u);
        // The station is made the current one before it is calculated, with the same index in both
        // calls.
        job.SetCurStation(static_cast<int>(row.station));
        job.CalcStation(static_cast<int>(row.station));
        const std::vector<CShiPoXianUnit>& units = job.Stations()[row.station].m_leftUnits;
        ASSERT_EQ(units.size(), row.units.size());
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_NEAR(units[i].m_dStart, row.units[i][0], kSpxTol);
            EXPECT_NEAR(units[i].m_dWidth, row.units[i][1], kSpxTol);
            EXPECT_NEAR(units[i].m_dHeight, row.units[i][2], kSpxTol);
            EXPECT_EQ(units[i].m_nWallMark, CShiPoXianUnit::kNoWall);
        }
        // The sections have components on the left only, so nothing may appear on the right.
        EXPECT_TRUE(job.Stations()[row.station].m_rightUnits.empty());
    }
}

TEST_F(ShiPoXianTest, APlacedWallGivesAWallMarkAtItsPosition) {
    // The wall has no segments of its own. Its position follows from the slope inside it, which is
    // 2 m wide at stake 0 and 4 m at stake 8, so the wall stands at 3 m at stake 4.
    SpxComponent wall{HDM::CSlpData::kWall, {}, false};
    Results({{0, {Slope(2, -1), wall}, {}}, {8, {Slope(4, -2), wall}, {}}});
    CDrawShiPoXian job;
    Init(job);
    job.SetCurStation(1);
    job.CalcStation(1);
    const std::vector<CShiPoXianUnit>& units = job.Stations()[1].m_leftUnits;
    // The slope and the wall each give a unit, in the order of the components.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_NEAR(units[1].m_dStart, 3, kSpxTol);
    EXPECT_EQ(units[1].m_nWallMark, CShiPoXianUnit::kCutWall);
    EXPECT_EQ(units[1].m_nKind, HDM::CSlpData::kWall);
}

// A station is skipped when the sections it lies between are both deducted. With 4 and 6 deducted,
// station 4 uses that pair and is skipped; with 8 and 10 deducted, both station 8 and station
// 9.999 fall between them. With 4 alone, station 4 keeps its units.
TEST_F(ShiPoXianTest, TwoOrMoreDeductedSectionsInARowSkipTheirStationsASingleOneDoesNot) {
    const struct {
        std::set<double> deducted;
        std::vector<bool> withUnits; // stations 0, 4, 8, 9.999
    } rows[] = {
        {{}, {true, true, true, true}},
        {{4}, {true, true, true, true}},
        {{4, 6}, {true, false, true, true}},
        {{2, 4}, {true, false, true, true}},
        {{8, 10}, {true, true, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::vector<double>(row.deducted.begin(), row.deducted.end())));
        std::vector<SpxSection> sections;
        // Sections every 2 m put one between neighbouring stations, so a run of two deducted
        // sections can also start or end between stations, as 2 and 4 do.
        for (double stake : {0.0, 2.0, 4.0, 6.0, 8.0, 10.0})
            sections.push_back(SpxSection{stake, {Slope(6, 2)}, {Slope(6, 2)}, row.deducted.count(stake) == 0});
        Results(sections);
        CDrawShiPoXian job;
        // Skipped stations are no failure: the run still succeeds and the stations stay in the
        // list, with no units.
        ASSERT_TRUE(job.Draw(kCode, Files(), false, false, nullptr));
        ASSERT_EQ(job.Stations().size(), row.withUnits.size());
        for (size_t k = 0; k < row.withUnits.size(); ++k)
            EXPECT_EQ(!job.Stations()[k].m_leftUnits.empty(), row.withUnits[k]) << "station " << k;
    }
}

// The top of a cut slope is its outer edge and the top of a fill is the road's edge, so the short
// tick starts 6 m further out in cut than in fill.
TEST_F(ShiPoXianTest, ASlopeGetsLongTicksAtTheStationsAndAShortTickFromItsTop) {
    const struct {
        const char* name;
        double height;
        bool first;
        // The first pair draws the ticks of both its stations, 2 x 2 sides = 4. A later pair draws
        // only those of its second station, because the pair before has already drawn the first
        // one.
        int longTicks;     // both sides
        double shortStart; // left offset of the short tick's start
    } rows[] = {
        {"cut, first pair", 2, true, 4, kRoadWidth + 6},
        {"cut, later pair", 2, false, 2, kRoadWidth + 6},
        {"fill, first pair", -2, true, 4, kRoadWidth},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseDrawn();
        CDrawShiPoXian job;
        job.SetStakeCode(kCode);
        // The pair is drawn from stations built by hand, so neither section files nor
        // interpolation affect the result.
        job.DrawPair(Station(0, {Unit(0, 6, row.height)}), Station(4, {Unit(0, 6, row.height)}), row.first);
        const std::vector<SpxLine> longTicks = Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour);
        ASSERT_EQ(static_cast<int>(longTicks.size()), row.longTicks);
        for (const SpxLine& tick : longTicks) {
            EXPECT_NEAR(tick.Length(), 6, kSpxTol);
            EXPECT_NEAR(tick.from.x, tick.to.x, kSpxTol);
        }
        const std::vector<SpxLine> shortTicks =
            Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kShortTickColour);
        ASSERT_EQ(shortTicks.size(), 2u);
        for (const SpxLine& tick : shortTicks) {
            // A short tick is half the 6 m width and stands midway between the stations, 2 m from
            // each.
            EXPECT_NEAR(tick.Length(), 3, kSpxTol);
            EXPECT_NEAR(tick.from.x, kX0 + 2, kSpxTol);
        }
        const auto left = std::find_if(shortTicks.begin(), shortTicks.end(),
                                       [](const SpxLine& tick) { return tick.from.y > kY0; });
        ASSERT_NE(left, shortTicks.end());
        EXPECT_NEAR(left->from.y - kY0, row.shortStart, kSpxTol);
        EXPECT_EQ(LeftOffsets(Lines(CDrawShiPoXian::kLineLayer, CDrawShiPoXian::kInnerColour)),
                  std::vector<double>{kRoadWidth});
        EXPECT_EQ(LeftOffsets(Lines(CDrawShiPoXian::kToeLayer, CDrawShiPoXian::kOuterColour)),
                  std::vector<double>{kRoadWidth + 6});
    }
}

// In the middle row the level segment from 3 to 7 adds no edge of its own; the line at 7 is the
// inner edge of the slope beyond it. In the last row no slope follows, so the line at 7 is the
// level segment's outer edge.
TEST_F(ShiPoXianTest, LevelSegmentsDrawOnlyTheSidesOuterEdges) {
    const struct {
        const char* name;
        std::vector<CShiPoXianUnit> units;
        std::vector<double> edges; // left offsets of the colour-3 lines on the slope line layer
    } rows[] = {
        {"level first and only: its inner edge", {Unit(0, 3, 0)}, {kRoadWidth}},
        {"level in the middle: nothing", {Unit(0, 3, 2), Unit(3, 4, 0), Unit(7, 3, 2)}, {kRoadWidth, kRoadWidth + 7}},
        {"level last: its outer edge", {Unit(0, 3, 2), Unit(3, 4, 0)}, {kRoadWidth, kRoadWidth + 7}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseDrawn();
        CDrawShiPoXian job;
        job.SetStakeCode(kCode);
        job.DrawPair(Station(0, row.units), Station(4, row.units), true);
        // Outer edges of slopes are on the toe layer in another colour and so are missing from
        // these offsets.
        EXPECT_EQ(LeftOffsets(Lines(CDrawShiPoXian::kLineLayer, CDrawShiPoXian::kInnerColour)), row.edges);
        // No tick stands on a level segment.
        for (const SpxLine& tick : Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour))
            EXPECT_FALSE(tick.from.y > kY0 + kRoadWidth + 3 + kSpxTol && tick.from.y < kY0 + kRoadWidth + 7 - kSpxTol);
    }
}

// The height goes from 2 to -2 over 4 m, so the cut narrows to a point at x = 2 and the fill
// widens from that point to the second station.
TEST_F(ShiPoXianTest, CutTurningToFillDrawsTwoTrianglesMeetingMidway) {
    Results({0, 20}, {Slope(6, 2)});
    CDrawShiPoXian job;
    Init(job);
    job.DrawPair(Station(0, {Unit(0, 4, 2)}), Station(4, {Unit(0, 4, -2)}), true);
    // The point is on the left road edge, so the matching lines on the right side are not counted.
    const AcGePoint3d change(kX0 + 2, kY0 + kRoadWidth, 0);
    int atChange = 0;
    for (const SpxLine& line : Lines())
        if (line.from.isEqualTo(change) || line.to.isEqualTo(change)) ++atChange;
    EXPECT_EQ(atChange, 4); // both edges of both triangles
    // Each triangle has a long tick only at its station end, one on each side of the road; the
    // shared point gets none.
    EXPECT_EQ(Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour).size(), 4u);
    const std::vector<SpxLine> shortTicks = Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kShortTickColour);
    ASSERT_EQ(shortTicks.size(), 4u);
    // The cut triangle's short tick hangs from its outer edge, the fill
    // triangle's from its road-side edge.
    std::vector<SpxLine> left;
    std::copy_if(shortTicks.begin(), shortTicks.end(), std::back_inserter(left),
                 [](const SpxLine& tick) { return tick.from.y > kY0; });
    ASSERT_EQ(left.size(), 2u);
    // Sorted along the road, the cut triangle's tick comes first and the fill triangle's second.
    std::sort(left.begin(), left.end(), [](const SpxLine& a, const SpxLine& b) { return a.from.x < b.from.x; });
    // Midway along the cut triangle, at x = 1, its 4 m width has shrunk to 2, so the tick starts 2
    // m outside the road edge and runs towards the road. The fill's tick starts on the road edge
    // and runs outwards.
    EXPECT_NEAR(left[0].from.x, kX0 + 1, kSpxTol);
    EXPECT_NEAR(left[0].from.y - kY0, kRoadWidth + 2, kSpxTol);
    EXPECT_GT(left[0].from.y, left[0].to.y);
    EXPECT_NEAR(left[1].from.x, kX0 + 3, kSpxTol);
    EXPECT_NEAR(left[1].from.y - kY0, kRoadWidth, kSpxTol);
    EXPECT_LT(left[1].from.y, left[1].to.y);
}

// Each unbroken run of stations with a wall gives one line with a vertex per station. Stations 5
// and 6, then 8 and 9, give two lines of two vertices; a single station gives no line.
TEST_F(ShiPoXianTest, RetainingWallsAreThickLinesWithDashesGroupedPerChain) {
    const struct {
        const char* name;
        std::vector<int> stations; // the stations 0..9 with a wall 1 m out at unit 0
        std::vector<int> vertices; // of each wall line
        bool left = true;
        int mark = CShiPoXianUnit::kFillWall;
        // The 0.4 is half the dash width of 4.0 / 5, so a dash lies beside the wall line with one
        // side along it: outwards in fill, towards the road in cut.
        double dashes = kRoadWidth + 1 + 0.4; // the dashes' offset north of the centre line
    } rows[] = {
        {"stations 5 to 9", {5, 6, 7, 8, 9}, {5}},
        {"interrupted at 7", {5, 6, 8, 9}, {2, 2}},
        {"one station only", {5}, {}},
        {"left in cut: dashes towards the road", {5, 6, 7}, {3}, true, CShiPoXianUnit::kCutWall, kRoadWidth + 1 - 0.4},
        {"right in fill: dashes away from the road", {5, 6, 7}, {3}, false, CShiPoXianUnit::kFillWall,
         -(kRoadWidth + 1 + 0.4)},
        {"right in cut: dashes towards the road", {5, 6, 7}, {3}, false, CShiPoXianUnit::kCutWall,
         -(kRoadWidth + 1 - 0.4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseDrawn();
        CDrawShiPoXian job;
        job.SetStakeCode(kCode);
        for (int k = 0; k < 10; ++k) {
            // The stations start without units and only the tested side receives a wall, so
            // nothing on the other side can add to the counts.
            CShiPoXianData d = Station(4.0 * k, {});
            if (std::count(row.stations.begin(), row.stations.end(), k) != 0)
                d.Units(row.left).push_back(WallMark(1, row.mark));
            job.Stations().push_back(d);
        }
        // Walls are drawn in one call over the whole list of stations, since a chain can run over
        // many pairs.
        job.DrawWalls();
        std::vector<int> vertices;
        int dashes = 0;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& polyline) {
                EXPECT_EQ(std::wstring(polyline.layer()), CDrawShiPoXian::kLineLayer);
                EXPECT_EQ(polyline.colorIndex(), 0);
                double width = 0;
                polyline.getConstantWidth(width);
                // The vertex count alone does not tell a dash from a wall line over two stations,
                // so the width decides: 4.0 / 5 for a dash, 4.0 / 15 for the wall.
                if (polyline.numVerts() == 2 && std::fabs(width - 4.0 / 5) < kSpxTol) {
                    ++dashes;
                    AcGePoint3d p;
                    polyline.getPointAt(0, p);
                    EXPECT_NEAR(p.y - kY0, row.dashes, kSpxTol);
                    return;
                }
                EXPECT_NEAR(width, 4.0 / 15, kSpxTol);
                vertices.push_back(static_cast<int>(polyline.numVerts()));
                AcDbObjectIdArray groups;
                EXPECT_TRUE(DL::GroupBelongTo(const_cast<AcDbPolyline*>(&polyline), groups));
                // An assertion that fails here leaves only the lambda, and the walk goes on to the
                // next polyline.
                ASSERT_EQ(groups.length(), 1);
                AcDbGroup* group = nullptr;
                ASSERT_EQ(acdbOpenObject(group, groups[0], AcDb::kForRead), Acad::eOk);
                // The wall line with a dash every 4 m of its length (each 2 m long).
                EXPECT_EQ(group->numEntities(), 1u + static_cast<unsigned>(polyline.numVerts() - 1));
                // The group was opened for reading and has to be closed again. The check before it
                // does not return on failure, so this line is always reached once the group is
                // open.
                group->close();
            },
            suitetest::EntityFilter().Tag(kCode));
        EXPECT_EQ(vertices, row.vertices);
        // One dash stands in each interval between wall stations, so 5 vertices need 4 dashes and
        // two lines of 2 vertices need 2.
        int expectedDashes = 0;
        for (int n : row.vertices)
            expectedDashes += n - 1;
        EXPECT_EQ(dashes, expectedDashes);
    }
}

// The four stations form three pairs, so over two sides there are 8 long ticks and 6 each of short
// ticks, inner edges and outer edges.
TEST_F(ShiPoXianTest, ARunTagsEveryEntityAndASecondRunReplacesTheFirst) {
    Results({0, 20}, {Slope(6, 2)});
    ASSERT_TRUE(Run());
    const auto first = Counts();
    EXPECT_EQ((first.at({CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour})), 8); // 4 stations, 2 sides
    EXPECT_EQ((first.at({CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kShortTickColour})), 6);
    EXPECT_EQ((first.at({CDrawShiPoXian::kLineLayer, CDrawShiPoXian::kInnerColour})), 6);
    EXPECT_EQ((first.at({CDrawShiPoXian::kToeLayer, CDrawShiPoXian::kOuterColour})), 6);
    for (const AcDbObjectId id : Tagged()) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        modulekit::RbChain data(entity->xData(kCode));
        // The entity is closed before the assertions, so a failing one does not leave it open.
        entity->close();
        ASSERT_NE(data.get(), nullptr);
        // The chain begins with the application name; after it comes exactly one string, and
        // nothing more.
        ASSERT_NE(data.get()->rbnext, nullptr);
        EXPECT_EQ(data.get()->rbnext->restype, 1000);
        EXPECT_EQ(std::wstring(data.get()->rbnext->resval.rstring), L"@");
        EXPECT_EQ(data.get()->rbnext->rbnext, nullptr);
    }
    // Lines of another road and other lines on the layer stay.
    auto* other = new AcDbLine(AcGePoint3d(kX0, kY0 + 50, 0), AcGePoint3d(kX0 + 5, kY0 + 50, 0));
    // This line shares the layer but carries no tag, so it shows that a run removes old lines by
    // their tag and not by their layer.
    other->setLayer(CDrawShiPoXian::kLineLayer);
    AcDbObjectId otherId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(other, otherId), Acad::eOk);
    ASSERT_TRUE(Run());
    // Had the first run's lines stayed, the counts would have doubled, with 16 long ticks in place
    // of 8.
    EXPECT_EQ(Counts(), first);
    AcDbEntity* kept = nullptr;
    // Opening an erased entity this way fails, so eOk shows that the line is still there.
    ASSERT_EQ(acdbOpenObject(kept, otherId, AcDb::kForRead), Acad::eOk);
    kept->close();
}

// The data must be read before the old lines are erased. A run that cannot read the sections shows
// one message, fails and leaves the drawing as it was.
TEST_F(ShiPoXianTest, DataThatDoNotReadKeepTheOldLines) {
    Results({0, 20}, {Slope(6, 2)});
    ASSERT_TRUE(Run());
    const size_t drawn = Tagged().size();
    const struct {
        const char* name;
        const wchar_t* hdm;
        const wchar_t* message;
    } rows[] = {
        {"unreadable sections", L"not a section file\r\n", L"打开标准断面文件T:\\Prj\\K1.hdm错误！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::WriteText(spxtest::kHdm, row.hdm);
        const int before = Shown(row.message);
        Script(L"OK");
        EXPECT_FALSE(Run());
        EXPECT_EQ(Shown(row.message) - before, 1);
        EXPECT_EQ(Tagged().size(), drawn);
    }
}

// The old lines are erased between the calculation and the drawing. A break before that point
// costs nothing, while a later one leaves only the new lines drawn so far.
TEST_F(ShiPoXianTest, ABreakIsNoSuccessAndInTheCalculationKeepsTheOldLines) {
    Results({0, 20}, {Slope(6, 2)});
    ASSERT_TRUE(Run());
    const auto before = Counts();
    // Four stations: the calculation asks four times, the drawing once a
    // pair.
    const struct {
        const wchar_t* step;
        // The first pair alone draws ticks at two stations on two sides, which gives 4; a full set
        // has 8.
        int longTicks; // after the run
    } rows[] = {
        {L"<break:1>", 8}, // in the calculation: the old lines
        {L"<break:5>", 4}, // at the second pair: the first pair's lines
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.step));
        // Each row starts from a complete set of lines, because a row broken off during the
        // drawing leaves only part of them. The break is pushed after this run, so it is there for
        // the run under test.
        ASSERT_TRUE(Run());
        platform::Interaction::Instance().Push(row.step);
        CDrawShiPoXian job;
        EXPECT_FALSE(job.Draw(kCode, Files(), true, false, nullptr));
        EXPECT_EQ(Lines(CDrawShiPoXian::kToothLayer, CDrawShiPoXian::kLongTickColour).size(),
                  static_cast<size_t>(row.longTicks));
        // The long ticks alone could also match a freshly drawn set of another make-up, so where
        // the old lines must stay all counts are compared.
        if (row.longTicks == 8) {
            EXPECT_EQ(Counts(), before);
        }
        // Clears whatever step is left over, so it cannot act on the next row's run.
        platform::Interaction::Instance().Reset();
    }
}

TEST_F(ShiPoXianTest, ARoadNotInTheDrawingIsReported) {
    Results({0, 20}, {Slope(6, 2)});
    CDrawShiPoXian job;
    Script(L"OK");
    EXPECT_FALSE(job.Draw(L"K9", Files(), false, false, nullptr));
    // Counted before the second call, so the one message belongs to K9. For an empty road code
    // only the failure is checked.
    EXPECT_EQ(Shown(L"请检查主道路是否存在!!!"), 1);
    EXPECT_FALSE(job.Draw(L"", Files(), false, false, nullptr));
}

} // namespace

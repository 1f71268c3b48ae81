// The sketch's grids: the main grid's lines, colours and labels over a
// kilometre, a start off the 10 m lines, the two densifications, a chain's
// kilometre line, the draw order, and the sketch's grid switches with their
// records.
#include "sketchtest.h"

#include "gradeworks/sketch/gridding.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/stakedimtext.h"

#include "db/dbents.h"
#include "db/dbsort.h"
#include "testkit/entities.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::CVSDrawGridding;
using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

// The tests find the grid's entities by these layer names. They have to match those the drawing
// code uses, or the checks for an empty layer would pass without testing anything.
constexpr const wchar_t* kGridTestMain = L"纵草图-网格线";
constexpr const wchar_t* kGridTestH = L"纵草图-横向加密";
constexpr const wchar_t* kGridTestV = L"纵草图-竖向加密";

struct GridText {
    std::wstring text;
    double x;
    double height;
};

struct GridLineSeen {
    AcGePoint3d from, to;
    int colour;
};

class GriddingTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(50);
    }
    // The grid's origin: right of the ruler at the sketch's base.
    const AcGePoint3d m_origin{kBaseX + 10, kBaseY, 0};

    // One metre of stake is one drawing unit, counted from the grid's start: X(1240, 1234.5) is
    // 5.5 right of the origin.
    double X(double stake, double start) const { return m_origin.x + (stake - start); }
    std::vector<GridLineSeen> Lines(const wchar_t* layer) {
        std::vector<GridLineSeen> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& line) { lines.push_back({line.startPoint(), line.endPoint(), line.colorIndex()}); },
            suitetest::EntityFilter().Layer(layer));
        return lines;
    }
    // Sorted from left to right, because the tests index the lines by position and the database
    // promises no such order.
    std::vector<GridLineSeen> Vertical(const wchar_t* layer) {
        std::vector<GridLineSeen> lines;
        for (const GridLineSeen& line : Lines(layer))
            if (std::fabs(line.from.x - line.to.x) < 1e-9) lines.push_back(line);
        std::sort(lines.begin(), lines.end(), [](const GridLineSeen& a, const GridLineSeen& b) { return a.from.x < b.from.x; });
        return lines;
    }
    std::vector<GridText> Texts() {
        std::vector<GridText> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.push_back({text.textStringConst(), text.position().x, text.height()}); },
            suitetest::EntityFilter().Layer(kGridTestMain));
        return texts;
    }
    static int Count(const std::vector<GridText>& texts, const std::wstring& text, double x) {
        // The height in the drawing is not compared, so copies of a label above one another at the
        // same stake count together.
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const GridText& t) {
            return t.text == text && std::fabs(t.x - x) < 1e-6;
        }));
    }
    CVSDrawGridding Grid(double start, double end, int lowest, int highest) {
        CVSDrawGridding grid;
        grid.SetOrigin(m_origin);
        grid.SetStakeRange(start, end);
        grid.SetElevRange(lowest, highest);
        return grid;
    }
    static CString StakeText(double stake) {
        // The expected text is built with the class for stake texts and follows the current
        // settings; a literal would tie the tests to one format.
        CStakeDimBaseSet dims;
        dims.GetSet();
        dims.SetAlwaysWithK(true);
        return dims.StakeToDimStr(stake, nullptr, nullptr, nullptr);
    }
};

TEST_F(GriddingTest, AKilometreOfMainGridWithItsColoursAndLabels) {
    // Something drawn before: the grid goes below it.
    AcDbObjectId earlier = AddLine(AcGePoint3d(kBaseX, kBaseY, 0), AcGePoint3d(kBaseX + 5, kBaseY + 5, 0));
    // Elevations 95 to 130 give 130 - 95 + 1 = 36 horizontal lines, one a metre. Stakes 0 to 1000
    // give 1000 / 10 + 1 = 101 vertical positions.
    CVSDrawGridding grid = Grid(0, 1000, 95, 130);
    AcArray<AcDbObjectId> ids;
    grid.DrawMainGrid(ids);

    const std::vector<GridLineSeen> lines = Lines(kGridTestMain);
    const auto horizontal = std::count_if(lines.begin(), lines.end(), [](const GridLineSeen& l) {
        return std::fabs(l.from.y - l.to.y) < 1e-9;
    });
    EXPECT_EQ(horizontal, 36);
    std::map<long, int> colourAt; // the colour of each vertical line by its stake
    int count1000 = 0;
    for (const GridLineSeen& line : Vertical(kGridTestMain)) {
        const long stake = std::lround(line.from.x - m_origin.x);
        // Two lines at one stake share an entry in the map, so the lines at 1000 are counted
        // apart.
        if (stake == 1000) ++count1000;
        colourAt[stake] = line.colour;
    }
    EXPECT_EQ(colourAt.size(), 101u); // every 10 m
    EXPECT_EQ(count1000, 2);          // the kilometre line and the end line
    // Kilometres have colour 30, the other hundreds 150 and the fifties between them 154. The
    // remaining 10 m lines leave the colour to their layer.
    EXPECT_EQ(colourAt[0], 30);
    EXPECT_EQ(colourAt[50], 154);
    EXPECT_EQ(colourAt[100], 150);
    EXPECT_EQ(colourAt[1000], 30);
    EXPECT_EQ(colourAt[10], 256); // by layer

    const std::vector<GridText> texts = Texts();
    EXPECT_EQ(Count(texts, L"K0", X(0, 0)), 3);
    EXPECT_EQ(Count(texts, L"50", X(50, 0)), 2);
    for (int stake = 100; stake <= 900; stake += 100)
        EXPECT_EQ(Count(texts, std::to_wstring(stake), X(stake, 0)), 2) << stake;
    // The elevations are written at every second hundred, in steps of 2 from the lowest. The last
    // is 129, as 131 would lie above the grid; stake 300 has none.
    for (int stake : {200, 400, 600, 800, 1000})
        for (int elevation = 95; elevation <= 129; elevation += 2)
            EXPECT_EQ(Count(texts, std::to_wstring(elevation), X(stake, 0)), 1) << stake << " " << elevation;
    EXPECT_EQ(Count(texts, L"95", X(300, 0)), 0);
    EXPECT_EQ(Count(texts, L"131", X(200, 0)), 0);
    EXPECT_EQ(Count(texts, L"K1", X(1000, 0)), 3);
    EXPECT_EQ(Count(texts, StakeText(1000).GetString(), X(1000, 0)), 3);

    // The returned ids have to cover all entities on the layer, texts as well as lines, because
    // the caller knows the grid by this list.
    EXPECT_EQ(static_cast<std::size_t>(ids.length()), suitetest::Entities(Db(), suitetest::EntityFilter().Layer(kGridTestMain)).size());
    // The whole grid lies below what was drawn before.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, earlier, AcDb::kForRead), Acad::eOk);
    AcDbSortentsTable* table = DL::get_sortents_table_of(entity);
    entity->close();
    ASSERT_NE(table, nullptr);
    AcDbObjectIdArray order;
    table->getFullDrawOrder(order);
    table->close();
    // The order holds the grid and the earlier line, so it is longer than the list of ids. This
    // also keeps the index below in range.
    ASSERT_GT(order.length(), ids.length());
    // The full draw order starts at the bottom. If its first entries are all the grid's, the
    // earlier line lies above every one of them.
    for (int i = 0; i < ids.length(); ++i) EXPECT_TRUE(ids.contains(order[i])) << i;
}

TEST_F(GriddingTest, AStartOffTheTenMetreLinesIsLabelledWithItsStakeText) {
    CVSDrawGridding grid = Grid(1234.5, 1300, 100, 104);
    AcArray<AcDbObjectId> ids;
    grid.DrawMainGrid(ids);
    const std::vector<GridLineSeen> vertical = Vertical(kGridTestMain);
    ASSERT_GE(vertical.size(), 2u);
    EXPECT_NEAR(vertical[0].from.x, X(1234.5, 1234.5), 1e-6);
    // The first line stands at the start itself and the next at the following multiple of 10,
    // which is 1240 and not 1244.5.
    EXPECT_NEAR(vertical[1].from.x, X(1240, 1234.5), 1e-6);
    EXPECT_EQ(Count(Texts(), StakeText(1234.5).GetString(), X(1234.5, 1234.5)), 3);
}

TEST_F(GriddingTest, DensificationsDivideEveryCellAndFillThePartialOnes) {
    CVSDrawGridding vertical = Grid(1234.5, 1260, 95, 130);
    // Two parts put one line in the middle of a 10 m cell. Cells count from multiples of 10, so
    // the partial one from 1234.5 to 1240 still gets its line at 1235.
    vertical.SetVDivisions(2);
    AcArray<AcDbObjectId> ids;
    vertical.DrawVRefinement(ids);
    std::vector<double> stakes;
    for (const GridLineSeen& line : Vertical(kGridTestV)) stakes.push_back(line.from.x - m_origin.x + 1234.5);
    ASSERT_EQ(stakes.size(), 3u);
    EXPECT_NEAR(stakes[0], 1235, 1e-6);
    EXPECT_NEAR(stakes[1], 1245, 1e-6);
    EXPECT_NEAR(stakes[2], 1255, 1e-6);
    EXPECT_EQ(ids.length(), 3);

    CVSDrawGridding horizontal = Grid(0, 1000, 95, 130);
    horizontal.SetHDivisions(4);
    AcArray<AcDbObjectId> rows;
    horizontal.DrawHRefinement(rows);
    const std::vector<GridLineSeen> lines = Lines(kGridTestH);
    // Four parts give three lines in each of the 35 rows of a metre: 3 * 35 = 105.
    ASSERT_EQ(lines.size(), 105u);
    std::vector<double> lowest;
    for (const GridLineSeen& line : lines)
        if (line.from.y < m_origin.y + 10) lowest.push_back(line.from.y - m_origin.y);
    std::sort(lowest.begin(), lowest.end());
    // A metre of elevation is 10 drawing units high, so the quarters of the lowest row lie at 2.5,
    // 5 and 7.5. The row's own edges belong to the main grid.
    EXPECT_EQ(lowest, (std::vector<double>{2.5, 5, 7.5}));
    EXPECT_NEAR(lines[0].to.x - lines[0].from.x, 1000, 1e-9);
}

TEST_F(GriddingTest, AChainsKilometreLineStandsAtItsContinuousStake) {
    // A long chain: continuous 1100 is written 900 again, so written 1000
    // comes twice, at 1000 and at 1200.
    CVSDrawGridding grid = Grid(0, 2000, 100, 102);
    // After the chain, written stake w stands at continuous 1100 + (w - 900). Written 1000 is at
    // 1200, and the end at 2000 reads 1800. The chain has to be set before the grid is drawn.
    grid.m_brokenChain.AddOneBC(1100, 900);
    AcArray<AcDbObjectId> ids;
    grid.DrawMainGrid(ids);
    const std::vector<GridText> texts = Texts();
    EXPECT_EQ(Count(texts, L"K1", X(1000, 0)), 3);
    EXPECT_EQ(Count(texts, L"K1", X(1200, 0)), 3);
    // The line at continuous 2000 reads 1800: a number, not a kilometre.
    EXPECT_EQ(Count(texts, L"1800", X(2000, 0)), 2);
    // Written 2000 would stand at continuous 2200, beyond the end of the range.
    EXPECT_EQ(Count(texts, L"K2", X(2000, 0)), 0);
    // An ordinary 10 m line can stand at the same place, so the count goes by the kilometre
    // colour.
    int at1200 = 0;
    for (const GridLineSeen& line : Vertical(kGridTestMain))
        if (std::fabs(line.from.x - X(1200, 0)) < 1e-6 && line.colour == 30) ++at1200;
    EXPECT_EQ(at1200, 1);
}

// The switches run here on a sketch that is just a ruler's frame with its parameters set by hand.
// The records of the grids are read back through the id of that frame.
class GridSwitchTest : public GriddingTest {
protected:
    void SetUp() override {
        GriddingTest::SetUp();
        // The ruler's frame on the head table's layer, which the case has.
        auto* ruler = new AcDbPolyline();
        ruler->addVertexAt(0, AcGePoint2d(kBaseX, kBaseY));
        // The frame is 30 units high, which makes three rows of 10.
        ruler->addVertexAt(1, AcGePoint2d(kBaseX, kBaseY + 30));
        ruler->addVertexAt(2, AcGePoint2d(kBaseX - 1, kBaseY + 30));
        ruler->setClosed(true);
        ruler->setLayer(L"纵草图-表头");
        m_ruler = AddEntity(ruler);
        m_sketch.SetSketchId(m_ruler);
        m_sketch.m_param.m_nMaxElev = 103;
        // Set directly, because this sketch never goes through Prepare and the switches draw
        // nothing on one that isn't prepared.
        m_sketch.m_bPrepared = true;
    }
    using CVSectionSketchMapReader = gradeworks::sketch::CVSectionSketchMap;
    // The stored list of a record, read into a fresh sketch.
    int Stored(void (CVSectionSketchMapReader::*read)(), AcArray<AcDbObjectId> SketchProbe::*list) {
        // The two member pointers choose which record is read and which list it fills. The fresh
        // sketch knows nothing but the ruler's id, so what it finds comes from the drawing and not
        // from the lists of m_sketch.
        SketchProbe fresh;
        fresh.SetSketchId(m_ruler);
        (fresh.*read)();
        return (fresh.*list).length();
    }
    static bool Visible(const AcDbObjectId& id) {
        AcDbEntity* entity = nullptr;
        // An entity that can't be opened, such as an erased one, also counts as not visible. A
        // test that means hidden has to show the same id visible again later.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool visible = entity->visibility() == AcDb::kVisible;
        entity->close();
        return visible;
    }
    AcDbObjectId m_ruler;
};

TEST_F(GridSwitchTest, TheMainGridIsHiddenAndShownAgainAsTheSameLines) {
    m_sketch.SwitchMainGrid(true);
    const AcArray<AcDbObjectId> drawn = m_sketch.m_arrMainGridId;
    ASSERT_GT(drawn.length(), 0);
    EXPECT_EQ(Stored(&CVSectionSketchMapReader::ReadMainGridRecord, &SketchProbe::m_arrMainGridId), drawn.length());
    m_sketch.SwitchHGrid(true);
    ASSERT_GT(m_sketch.m_arrHGridId.length(), 0);
    // The id is kept because switching off the main grid empties the list.
    const AcDbObjectId dense = m_sketch.m_arrHGridId[0];

    // The main grid is hidden and keeps its entities. The densification that goes with it is
    // erased, together with the entries of its record.
    m_sketch.SwitchMainGrid(false);
    EXPECT_FALSE(Visible(drawn[0]));
    EXPECT_TRUE(m_sketch.m_arrHGridId.isEmpty());
    EXPECT_EQ(Stored(&CVSectionSketchMapReader::ReadHGridRecord, &SketchProbe::m_arrHGridId), 0);
    // Opening an erased entity fails, which tells it from one that is merely hidden.
    AcDbEntity* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, dense, AcDb::kForRead), Acad::eOk);

    m_sketch.SwitchMainGrid(true);
    EXPECT_EQ(m_sketch.m_arrMainGridId.length(), drawn.length());
    for (int i = 0; i < drawn.length(); ++i) {
        // The same ids in the same order show that the lines were made visible again and not drawn
        // a second time.
        EXPECT_EQ(m_sketch.m_arrMainGridId[i], drawn[i]);
        EXPECT_TRUE(Visible(drawn[i])) << i;
    }
    // Every grid entity is the sketch's.
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(kGridTestMain).Tag(kSketchTagApp)).size(),
              static_cast<std::size_t>(drawn.length()));
}

TEST_F(GridSwitchTest, ADensificationToggledTwiceKeepsNoStaleEntries) {
    // Two parts put one line in a cell, which makes the count below the number of cells.
    m_sketch.m_dlgData.m_nGridSJM = 2;
    m_sketch.SwitchVGrid(true);
    const int once = m_sketch.m_arrVGridId.length();
    ASSERT_GT(once, 0);
    m_sketch.SwitchVGrid(false);
    EXPECT_TRUE(m_sketch.m_arrVGridId.isEmpty());
    EXPECT_TRUE(Lines(kGridTestV).empty());
    m_sketch.SwitchVGrid(true);
    EXPECT_EQ(m_sketch.m_arrVGridId.length(), once);
    // The record has the lines of the second drawing alone. Entries left from the first would make
    // it twice as long.
    EXPECT_EQ(Stored(&CVSectionSketchMapReader::ReadVGridRecord, &SketchProbe::m_arrVGridId), once);
    // The count of the moment: 4 parts give three lines a cell.
    m_sketch.SwitchVGrid(false);
    // The count is read when the switch goes on, so it has to change while the densification is
    // off. Four parts give three lines a cell, three times the number from before.
    m_sketch.m_dlgData.m_nGridSJM = 4;
    m_sketch.SwitchVGrid(true);
    EXPECT_EQ(m_sketch.m_arrVGridId.length(), 3 * once);
}

TEST_F(GridSwitchTest, ASwitchAfterAFailedPrepareDrawsNothing) {
    SketchProbe broken;
    // The id is that of a plain line and not of a ruler, which makes Prepare fail. The parameters
    // are copied from the good sketch, so they can't be the reason that nothing is drawn.
    broken.SetSketchId(AddLine(AcGePoint3d(kBaseX, kBaseY, 0), AcGePoint3d(kBaseX + 1, kBaseY, 0)));
    broken.m_param = m_sketch.m_param;
    ASSERT_FALSE(broken.Prepare());
    broken.SwitchMainGrid(true);
    broken.SwitchHGrid(true);
    broken.SwitchVGrid(true);
    EXPECT_TRUE(Lines(kGridTestMain).empty());
    EXPECT_TRUE(Lines(kGridTestH).empty());
    EXPECT_TRUE(Lines(kGridTestV).empty());
}

TEST_F(GridSwitchTest, ANewSketchsGridsFollowItsDialogSettings) {
    // The main grid and the horizontal densification are asked for, the vertical one is not and
    // has to stay empty.
    m_sketch.m_dlgData.m_bDrawGrid = true;
    m_sketch.m_dlgData.m_bGridHJM = true;
    m_sketch.m_dlgData.m_nGridHJM = 2;
    m_sketch.DrawGrids();
    EXPECT_GT(m_sketch.m_arrMainGridId.length(), 0);
    EXPECT_EQ(m_sketch.m_arrHGridId.length(), 3); // three rows of one line
    EXPECT_TRUE(m_sketch.m_arrVGridId.isEmpty());
    EXPECT_EQ(Stored(&CVSectionSketchMapReader::ReadHGridRecord, &SketchProbe::m_arrHGridId), 3);
    const auto all = suitetest::Entities(Db());
    const auto tagged = suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp));
    // Everything DrawGrids made has the sketch's tag; the ruler was added by the fixture without
    // one.
    EXPECT_EQ(all.size() - tagged.size(), 1u); // the ruler
}

} // namespace

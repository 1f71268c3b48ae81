// The grid cells in the host: "cellnumbers_sbwg" on regions drawn as the
// region definition leaves them (a boundary on "PP-TF-BJ", its number
// marker, grid lines on "PP-TF-WG" carrying the region's name), and
// "testsearch" on a picked boundary.
#include "cellnumbers/cells/gridsearch.h"
#include "cellnumbers/regions/regionnumbers.h"

#include "searchtest.h"

#include "roadcore/frame/cadview.h"
#include "roadstore/roadtol.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using celltest::At;

// A corner point as found: where it stands and its two values.
struct Corner {
    AcGePoint3d at;
    // Neither 0 nor 1, so a corner whose data could not be read fails the checks for both kinds.
    int kind = -1;
    double weight = 0.0;
};

class CellsTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // The cell marker is an inserted system block, so the blocks are put in place before any
        // command runs.
        InstallSystemBlocks();
        ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the module may not be loaded. The module
        // goes before the base fixture is taken down.
        if (acrxDynamicLinker->isModuleLoaded(L"cellnumbers")) acedArxUnload(L"cellnumbers");
        SearchTest::TearDown();
    }
    // Region `number` on the boundary: its marker and the grid lines tagged.
    void DefineRegion(int number, AcDbObjectId boundary, const std::vector<AcDbObjectId>& grid) {
        const CString name = cellnumbers::RegionName(number);
        AcDbEntity* entity = nullptr;
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(acdbOpenObject(entity, boundary, AcDb::kForWrite), Acad::eOk);
        // setLayer by name needs the layer to be in the drawing already.
        EnsureTestLayer(L"PP-TF-BJ");
        entity->setLayer(L"PP-TF-BJ");
        entity->close();
        AddXData(boundary, acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@",
                                         1002, L"}", RTNONE));
        // Each region's marker stands at (1, 1), even that of a region drawn further right: the
        // handle below ties it to its boundary, not its position.
        const AcDbObjectId marker = MarkAt(At(1, 1), L"PP-TF-BH");
        AddXData(marker, acutBuildList(1001, L"WGBH", 1002, L"{", 1005, HandleOf(boundary).c_str(), 1070,
                                       static_cast<short>(number), 1002, L"}", RTNONE));
        // The marker carries two applications, its own with handle and number, and the region's
        // name like the boundary and the grid lines.
        AddXData(marker, acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@", 1002,
                                       L"}", RTNONE));
        for (AcDbObjectId line : grid)
            AddXData(line, acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@",
                                         1002, L"}", RTNONE));
    }
    // The lines of a grid of 10 × 10 squares over x0..x1, y0..y1.
    std::vector<AcDbObjectId> Grid(double x0, double x1, double y0, double y1, double step = 10.0) {
        std::vector<AcDbObjectId> lines;
        // The small allowance keeps the last line when the added steps end a hair beyond x1. Over
        // 30 × 20 this gives four upright and three level lines.
        for (double x = x0; x <= x1 + road::kSamePoint; x += step)
            lines.push_back(Line(At(x, y0), At(x, y1), L"PP-TF-WG"));
        for (double y = y0; y <= y1 + road::kSamePoint; y += step)
            lines.push_back(Line(At(x0, y), At(x1, y), L"PP-TF-WG"));
        return lines;
    }
    // The 30 × 20 region 1 whose boundary runs along the grid's outer edge.
    AcDbObjectId FirstRegion() {
        const AcDbObjectId boundary =
            Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-BJ");
        DefineRegion(1, boundary, Grid(0, 30, 0, 20));
        return boundary;
    }
    void Identify(int number) {
        // The answer is queued first, because the command asks for the region number while it
        // runs.
        platform::Interaction::Instance().Push(std::to_wstring(number));
        EXPECT_EQ(Eval(L"(cellnumbers_sbwg)"), L"nil");
    }
    std::vector<AcDbObjectId> Points(const wchar_t* region) {
        return suitetest::EntitiesOf<AcDbPoint>(Db(), L"PP-TF-PT", region);
    }
    std::vector<AcDbObjectId> Markers(const wchar_t* region) {
        return suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-TF-PT", region);
    }
    // Reads one corner point and checks its colour on the way. A point that cannot be opened comes
    // back with kind -1.
    Corner CornerOf(AcDbObjectId id, const wchar_t* region = L"A1") {
        Corner corner;
        AcDbPoint* point = nullptr;
        if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) return corner;
        corner.at = point->position();
        EXPECT_EQ(point->colorIndex(), 1);
        point->close();
        const std::vector<std::wstring> items = XData(id, region);
        // Exactly two values are expected, the kind and then the weight; anything else leaves the
        // defaults, which the callers' checks reject.
        if (items.size() == 2) {
            corner.kind = std::stoi(items[0]);
            corner.weight = std::stod(items[1]);
        }
        return corner;
    }
    // The corners a marker lists, through the handles of its "JSCK" text;
    // the count it gives first in count.
    std::vector<AcDbObjectId> ListedCorners(AcDbObjectId marker, int& count) {
        std::vector<AcDbObjectId> corners;
        const std::vector<std::wstring> items = XData(marker, L"JSCK");
        EXPECT_EQ(items.size(), 1u);
        // Without exactly one text count is left as the caller set it, so callers start it at 0.
        if (items.size() != 1) return corners;
        const std::wstring& text = items[0];
        EXPECT_TRUE(text.size() > 2 && text.front() == L'(' && text.back() == L')');
        // stoi stops at the blank after the number. The count is thus the one written in the text,
        // independent of the handles read below, and the tests can compare the two.
        count = std::stoi(text.substr(1));
        // Each pass takes one quoted handle. In (1 "2F1") the quotes are at 3 and 7, so the handle
        // is the three characters from 4.
        for (size_t at = text.find(L'"'); at != std::wstring::npos; at = text.find(L'"', at + 1)) {
            const size_t end = text.find(L'"', at + 1);
            if (end == std::wstring::npos) break;
            ads_name name;
            AcDbObjectId id;
            // The lookup succeeds only for a handle the drawing knows, so a list with a made-up
            // handle fails here.
            EXPECT_EQ(acdbHandEnt(text.substr(at + 1, end - at - 1).c_str(), name), RTNORM);
            acdbGetObjectId(id, name);
            corners.push_back(id);
            // Moves on to the closing quote, so that the next search starts behind it and finds an
            // opening one.
            at = end;
        }
        return corners;
    }
    static AcGePoint3d PositionOf(AcDbObjectId marker) {
        AcDbBlockReference* reference = nullptr;
        AcGePoint3d at;
        if (acdbOpenObject(reference, marker, AcDb::kForRead) != Acad::eOk) return at;
        at = reference->position();
        reference->close();
        return at;
    }
    static std::wstring BlockNameOf(AcDbObjectId marker) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, marker, AcDb::kForRead) != Acad::eOk) return L"";
        // Only the id is needed from the reference, which is closed before its block is opened.
        const AcDbObjectId block = reference->blockTableRecord();
        reference->close();
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return L"";
        const wchar_t* name = nullptr;
        record->getName(name);
        // The name is copied while the record is still open, as the pointer belongs to the record.
        std::wstring text = name != nullptr ? name : L"";
        record->close();
        return text;
    }
    // Whether the point lies inside the polygon (even-odd).
    static bool Inside(const AcGePoint3d& p, const std::vector<AcGePoint3d>& polygon) {
        bool in = false;
        // j trails i by one and starts at the last point, so the closing edge is tested as well.
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const AcGePoint3d& a = polygon[i];
            const AcGePoint3d& b = polygon[j];
            // The first test holds only when the ends lie on different sides of the height, so the
            // division never meets a level edge.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }
};

TEST_F(CellsTest, AThreeByTwoGridGetsSixCellsAndTwelveCorners) {
    FirstRegion();
    Identify(1);
    const std::vector<AcDbObjectId> points = Points(L"A1");
    // Four upright and three level lines cross at 4 * 3 = 12 places; the six cells name 24
    // corners, and the shared ones must fold together.
    ASSERT_EQ(points.size(), 12u);
    int inner = 0;
    int onBoundary = 0;
    for (AcDbObjectId id : points) {
        const Corner corner = CornerOf(id);
        // Only (10, 10) and (20, 10) are inner: on the middle line and strictly between the two
        // sides. The other ten stand on the boundary.
        const bool isInner = std::fabs(corner.at.y - (celltest::kY0 + 10.0)) < road::kSamePoint &&
                             corner.at.x > celltest::kX0 + road::kSamePoint &&
                             corner.at.x < celltest::kX0 + 30.0 - road::kSamePoint;
        if (isInner) {
            ++inner;
            EXPECT_EQ(corner.kind, 1);
            EXPECT_DOUBLE_EQ(corner.weight, 1.0);
        } else {
            ++onBoundary;
            EXPECT_EQ(corner.kind, 0);
            EXPECT_DOUBLE_EQ(corner.weight, 0.25);
        }
    }
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(onBoundary, 10);

    const std::vector<AcDbObjectId> markers = Markers(L"A1");
    ASSERT_EQ(markers.size(), 6u);
    std::set<std::pair<long, long>> centres;
    for (AcDbObjectId marker : markers) {
        EXPECT_EQ(BlockNameOf(marker), L"jsckd");
        EXPECT_EQ(XData(marker, L"A1"), (std::vector<std::wstring>{L"{", L"@", L"}"}));
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, marker, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(entity->colorIndex(), 256);
        entity->close();
        // Starts at 0 so that a marker without a readable list fails the comparison with 4.
        int count = 0;
        const std::vector<AcDbObjectId> corners = ListedCorners(marker, count);
        EXPECT_EQ(count, 4);
        ASSERT_EQ(corners.size(), 4u);
        AcGePoint3d sum(0, 0, 0);
        for (size_t i = 0; i < corners.size(); ++i) {
            // The handles must lead to the region's own corner points, not just to some entity.
            EXPECT_NE(std::find(points.begin(), points.end(), corners[i]), points.end());
            const AcGePoint3d a = CornerOf(corners[i]).at;
            const AcGePoint3d b = CornerOf(corners[(i + 1) % corners.size()]).at;
            // Neighbours in the list are one side apart, 10; a list that jumped across the cell
            // would show a diagonal of about 14.14.
            EXPECT_NEAR(a.distanceTo(b), 10.0, road::kSamePoint) << "corners in walking order round the cell";
            // A quarter of each of the four corners adds up to the middle of the square, where the
            // marker must stand.
            sum += a.asVector() / 4.0;
        }
        const AcGePoint3d at = PositionOf(marker);
        EXPECT_NEAR(at.x, sum.x, road::kSamePoint);
        EXPECT_NEAR(at.y, sum.y, road::kSamePoint);
        // Rounded to whole numbers, so the set can be compared exactly with the expected centres.
        centres.insert({std::lround(at.x - celltest::kX0), std::lround(at.y - celltest::kY0)});
    }
    EXPECT_EQ(centres,
              (std::set<std::pair<long, long>>{{5, 5}, {15, 5}, {25, 5}, {5, 15}, {15, 15}, {25, 15}}));
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(kGridNetworkLayer)).empty())
        << "the network lines are gone";
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-BJ")).size(), 1u)
        << "the boundary pieces are gone";
}

TEST_F(CellsTest, WhatTheGridLinesLookLikeDecidesTheCells) {
    struct Row {
        const char* what;
        double overhang; // the grid lines run this far past the boundary
        // With 0.0002 the two halves end at (10, 10) and (10.0002, 10); they must still count as
        // one corner, or there would be more than 12.
        double shift;    // the upper half of the middle line x = 10 stands off by this
        size_t cells, corners;
    };
    const Row rows[] = {
        {"grid lines running past the boundary", 10.0, 0.0, 6, 12},
        {"corners closer than a tenth of the tolerance", 0.0, 0.0002, 6, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one drawing, so everything the row before left is erased first.
        for (AcDbObjectId id : suitetest::Entities(Db()))
            Erase(id);
        const AcDbObjectId boundary =
            Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-BJ");
        const double o = row.overhang;
        std::vector<AcDbObjectId> grid;
        for (double x : {0.0, 20.0, 30.0})
            grid.push_back(Line(At(x, -o), At(x, 20 + o), L"PP-TF-WG"));
        // The line at x = 10 is drawn in two halves meeting at height 10, so the upper one can be
        // shifted alone.
        grid.push_back(Line(At(10, -o), At(10, 10), L"PP-TF-WG"));
        grid.push_back(Line(At(10 + row.shift, 10), At(10 + row.shift, 20 + o), L"PP-TF-WG"));
        for (double y : {0.0, 10.0, 20.0})
            grid.push_back(Line(At(-o, y), At(30 + o, y), L"PP-TF-WG"));
        // The line at y = -10 closes three cells below the boundary. Their upper corners lie on it
        // and their lower ones outside, so counting them would give nine cells instead of six.
        if (o > 0.0) {
            // Closed cells outside the boundary, all of whose other corners lie outside it.
            grid.push_back(Line(At(-o, -o), At(30 + o, -o), L"PP-TF-WG"));
        }
        DefineRegion(1, boundary, grid);
        Identify(1);
        EXPECT_EQ(Markers(L"A1").size(), row.cells);
        EXPECT_EQ(Points(L"A1").size(), row.corners);
        for (AcDbObjectId marker : Markers(L"A1")) {
            int count = 0;
            // Four corners for each cell, in the shifted row too: a gap of 0.0002 must not add a
            // fifth.
            EXPECT_EQ(ListedCorners(marker, count).size(), 4u);
        }
    }
}

TEST_F(CellsTest, IdentifyingARegionReplacesOnlyItsOwnPoints) {
    FirstRegion();
    const AcDbObjectId second = Polyline({At(40, 0), At(70, 0), At(70, 20), At(40, 20)}, true, L"PP-TF-BJ");
    // One line at x = 55 halves the region: two cells, with the four boundary corners and the
    // line's two ends making six points.
    DefineRegion(2, second, {Line(At(55, 0), At(55, 20), L"PP-TF-WG")});
    Identify(1);
    const std::vector<AcDbObjectId> first = Points(L"A1");
    ASSERT_EQ(first.size(), 12u);
    Identify(2);
    // The ids are compared, not the number, so points erased and made again in the same places
    // would fail.
    EXPECT_EQ(Points(L"A1"), first) << "region 1's points stay";
    EXPECT_EQ(Points(L"A2").size(), 6u);
    EXPECT_EQ(Markers(L"A2").size(), 2u);
    Identify(1);
    const std::vector<AcDbObjectId> again = Points(L"A1");
    EXPECT_EQ(again.size(), 12u);
    EXPECT_EQ(Markers(L"A1").size(), 6u);
    // The grid has not changed, yet none of the old ids may come back: each run makes its points
    // afresh.
    for (AcDbObjectId id : first)
        EXPECT_EQ(std::find(again.begin(), again.end(), id), again.end()) << "the old points are replaced";
    // Region 2 is counted once more, since this second run of region 1 erased points on the layer
    // they share.
    EXPECT_EQ(Points(L"A2").size(), 6u);
}

TEST_F(CellsTest, AReidentificationThatFailsKeepsThePointsAndTheirEarthwork) {
    FirstRegion();
    Identify(1);
    const std::vector<AcDbObjectId> markers = Markers(L"A1");
    ASSERT_EQ(markers.size(), 6u);
    // Stands in for earthwork results on the markers: the data would be lost if a marker were
    // erased and made again.
    for (AcDbObjectId marker : markers)
        AddXData(marker, acutBuildList(1001, L"TF", 1002, L"{", 1040, 12.5, 1002, L"}", RTNONE));
    const std::vector<AcDbObjectId> points = Points(L"A1");
    // The grid lines are made polylines: the region has no line the search
    // takes.
    for (AcDbObjectId line : suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-WG")) {
        AcDbLine* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
        // Both ends are read before the line is erased, as the polyline is drawn from them.
        const AcGePoint3d a = entity->startPoint();
        const AcGePoint3d b = entity->endPoint();
        entity->close();
        Erase(line);
        const AcDbObjectId pline = Polyline({a, b}, false, L"PP-TF-WG");
        // The same tag DefineRegion puts on a line, so the entity's type is the only thing that
        // changes for the search.
        AddXData(pline, acutBuildList(1001, L"A1", 1002, L"{", 1000, L"@", 1002, L"}", RTNONE));
    }
    // Cleared so that the message found below must come from the second run.
    acedClearCommandLineText();
    Identify(1);
    EXPECT_NE(Printed().find(L"\n 分析网格失败！"), std::wstring::npos);
    // SearchCells is what erases the old entities, so unchanged ids show that the failed build
    // stopped before it.
    EXPECT_EQ(Markers(L"A1"), markers);
    EXPECT_EQ(Points(L"A1"), points);
    for (AcDbObjectId marker : markers)
        EXPECT_EQ(XData(marker, L"TF"), (std::vector<std::wstring>{L"{", L"12.5", L"}"}));
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(kGridNetworkLayer)).empty());
    // One entity is left on the layer, the boundary itself: its exploded pieces are erased even
    // when there is no curve to search.
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-BJ")).size(), 1u);
}

TEST_F(CellsTest, ACellAgainstAnArcCornerListsItsChordCorners) {
    // The corner at the origin rounded with radius 5 (a quarter circle about
    // (5, 5) from (0, 5) to (5, 0)).
    auto* outline = new AcDbPolyline;
    const AcGePoint3d corners[] = {At(5, 0), At(30, 0), At(30, 20), At(0, 20), At(0, 5)};
    // A bulge is the tangent of a quarter of the arc's angle: for 90 degrees tan 22.5° = √2 - 1,
    // about 0.414. It is set on the last vertex, (0, 5), so it bends the closing segment to (5,
    // 0).
    for (unsigned int i = 0; i < 5; ++i)
        outline->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y), i == 4 ? std::sqrt(2.0) - 1.0 : 0.0);
    outline->setClosed(true);
    const AcDbObjectId boundary = Post(outline, L"PP-TF-BJ");
    DefineRegion(1, boundary, Grid(0, 30, 0, 20));
    Identify(1);
    const std::vector<AcDbObjectId> markers = Markers(L"A1");
    // The grid still runs through the origin, which makes a small closed piece between it and the
    // arc. The origin lies outside the boundary, so that piece is no seventh cell.
    ASSERT_EQ(markers.size(), 6u);
    // Twelve corners of the plain grid, less the origin, plus (5, 0) and (0, 5).
    EXPECT_EQ(Points(L"A1").size(), 13u) << "the origin's corner gives way to the arc's two ends";
    size_t longest = 0;
    for (AcDbObjectId marker : markers) {
        int count = 0;
        const std::vector<AcDbObjectId> listed = ListedCorners(marker, count);
        // The written count must match the handles for each cell, whatever its number of corners.
        EXPECT_EQ(static_cast<size_t>(count), listed.size());
        longest = std::max(longest, listed.size());
    }
    // Round the cell these are (5, 0), (10, 0), (10, 10), (0, 10) and (0, 5); the points along the
    // arc are not listed.
    EXPECT_EQ(longest, 5u) << "the arc's cell: its two ends and three square corners";
    EXPECT_LE(longest, 6u);
}

TEST_F(CellsTest, AnLShapedCellHasItsMarkerInsideIt) {
    // A strip 2 wide along the bottom and the left of the boundary: the
    // middle of its box, and its centroid, lie in the other cell.
    const AcDbObjectId boundary = Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-BJ");
    // The two lines meet at (2, 2) and split the region into a strip with six corners and a
    // rectangle of 28 × 18. The strip's centroid is (9.75, 4.75), inside the rectangle, so the
    // marker has to move.
    DefineRegion(1, boundary,
                 {Line(At(2, 2), At(2, 20), L"PP-TF-WG"), Line(At(2, 2), At(30, 2), L"PP-TF-WG")});
    Identify(1);
    const std::vector<AcDbObjectId> markers = Markers(L"A1");
    ASSERT_EQ(markers.size(), 2u);
    for (AcDbObjectId marker : markers) {
        int count = 0;
        std::vector<AcGePoint3d> polygon;
        // The list is in walking order and both cells have straight sides only, so the corners can
        // serve as the polygon.
        for (AcDbObjectId corner : ListedCorners(marker, count))
            polygon.push_back(CornerOf(corner).at);
        // Four for the rectangle, six for the strip; with fewer, the inside test would say little.
        ASSERT_GE(polygon.size(), 4u);
        EXPECT_TRUE(Inside(PositionOf(marker), polygon)) << polygon.size() << " corners";
    }
}

TEST_F(CellsTest, TestSearchRunsOnAPickedBoundary) {
    struct Row {
        const char* what;
        bool pickBoundary;
        bool pickCurves;
        const wchar_t* message;
        size_t cells;
    };
    // The rows run in this order on one drawing that is not cleared in between: the first two must
    // leave no marker, so the six of the last are all its own.
    const Row rows[] = {
        {"no boundary", false, false, L"没有选择边界实体！", 0},
        {"no curve", true, false, L"\n Nothing selected!", 0},
        {"the grid", true, true, nullptr, 6},
    };
    // The boundary is on a layer of its own and nothing carries a region's name, so the command
    // has only the picks to go by.
    const AcDbObjectId boundary = Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"EDGE");
    const std::vector<AcDbObjectId> grid = Grid(0, 30, 0, 20);
    // The user picks in a view that shows the grid.
    CadView::CCadView::SetCurrentView(At(-10, -10), At(40, 30), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops answers an earlier row queued but the command did not ask for; they would be taken
        // as this row's picks.
        platform::Interaction::Instance().Reset();
        if (row.pickBoundary) {
            platform::Interaction::Instance().Push(L"handle " + HandleOf(boundary));
        } else {
            // An empty answer is a bare Enter, which picks no boundary.
            platform::Interaction::Instance().Push(L"");
        }
        if (row.pickBoundary) {
            if (row.pickCurves) {
                for (AcDbObjectId line : grid)
                    platform::Interaction::Instance().Push(L"handle " + HandleOf(line));
            }
            // The empty answer ends the selection of curves. With no line queued before it,
            // nothing is selected.
            platform::Interaction::Instance().Push(L"");
        }
        acedClearCommandLineText();
        EXPECT_EQ(Eval(L"(testsearch)"), L"nil");
        // The row that succeeds names no message and is judged by its cells alone.
        if (row.message != nullptr) {
            EXPECT_NE(Printed().find(row.message), std::wstring::npos);
        }
        EXPECT_EQ(Markers(L"A1").size(), row.cells);
    }
    // Checked after the loop, when the drawing holds the result of the last row.
    EXPECT_EQ(Points(L"A1").size(), 12u);
}

TEST(CellMarkers, TheCornerListCountsTheHandlesItGives) {
    // A cell none of whose corners has a point still gets a well-formed list.
    EXPECT_EQ(std::wstring(CornerListText({})), L"(0)");
    EXPECT_EQ(std::wstring(CornerListText({L"\"2F1\""})), L"(1 \"2F1\")");
    // The handles keep the order they were given in, which need not be that of their values.
    EXPECT_EQ(std::wstring(CornerListText({L"\"2F1\"", L"\"2F2\"", L"\"2F6\"", L"\"2F5\""})),
              L"(4 \"2F1\" \"2F2\" \"2F6\" \"2F5\")");
}

TEST(CellMarkers, TheMarkerPointLiesInsideTheCell) {
    struct Row {
        const char* what;
        std::vector<AcGePoint3d> outline;
        AcGePoint3d expected;
    };
    const Row rows[] = {
        {"a square: its centre", {At(0, 0), At(10, 0), At(10, 10), At(0, 10)}, At(5, 5)},
        {"a thin L: across it at the centroid's height",
         {At(0, 0), At(30, 0), At(30, 2), At(2, 2), At(2, 20), At(0, 20)},
         At(1, 4.75)},
        {"fewer than three points: the origin", {At(0, 0), At(10, 0)}, AcGePoint3d::kOrigin},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcGePoint3dArray outline;
        for (const AcGePoint3d& p : row.outline)
            outline.append(p);
        // The outline is given at the tests' drawing coordinates, so the result must come back
        // with the first point's position added again.
        const AcGePoint3d at = CellMarkerPoint(outline);
        EXPECT_NEAR(at.x, row.expected.x, road::kSamePoint);
        EXPECT_NEAR(at.y, row.expected.y, road::kSamePoint);
    }
}

} // namespace

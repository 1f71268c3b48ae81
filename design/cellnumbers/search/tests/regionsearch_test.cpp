// The walk round a region and the search of a network's closed regions:
// closed curves, squares, open chains, touching squares, grids of cells
// large and small, a square inside another, other layers.
#include "searchtest.h"

#include "cellnumbers/search/bordersearch.h"

#include "ed/arxdbg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using celltest::At;

constexpr double kWalkTol = 0.005; // the region search's tolerance by default

class RegionSearchTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        CBorderSearch::ClearShapePointCache();
    }
    void TearDown() override {
        CBorderSearch::ClearShapePointCache();
        SearchTest::TearDown();
    }
    // The pieces of an n × n grid of cells of the size from (x, y): each
    // cell side one line, meeting the others at its ends.
    AcDbObjectIdArray Grid(int n, double cell, double x = 0, double y = 0, const wchar_t* layer = L"NET") {
        AcDbObjectIdArray ids;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j < n; ++j) {
                ids.append(Line(At(x + j * cell, y + i * cell), At(x + (j + 1) * cell, y + i * cell), layer));
                ids.append(Line(At(x + i * cell, y + j * cell), At(x + i * cell, y + (j + 1) * cell), layer));
            }
        return ids;
    }
    static CBorderSearch::CURVEPOINT StartOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        CBorderSearch::CURVEPOINT start;
        curve->getStartPoint(start.pt);
        curve->getStartParam(start.param);
        curve->getFirstDeriv(start.param, start.dir);
        start.curveId = id;
        return start;
    }
    struct Walk {
        bool closed = false;
        AcGePoint3dArray polygon;
        CBorderSearch::SideMap path;
        std::vector<AcDbObjectId> walked;
        CString message;
    };
    static Walk TraceFrom(AcDbObjectId id, int turn, const AcDbObjectIdArray& allowed = AcDbObjectIdArray()) {
        ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"NET", -1));
        Walk walk;
        walk.closed =
            CBorderSearch::TraceRegionPath(StartOf(id), turn, filter.data(), walk.path, walk.message,
                                           walk.polygon, allowed, walk.walked, kWalkTol);
        return walk;
    }
    // The polygon's area and the middle of its bounding box.
    static std::pair<double, AcGePoint3d> Shape(const AcGePoint3dArray& polygon) {
        AcGePoint3d centre;
        CBorderSearch::GetPointsCentre(polygon, centre);
        return {CBorderSearch::GetPolygonArea(polygon), centre};
    }
};

bool HasCorner(const AcGePoint3dArray& polygon, const AcGePoint3d& p) {
    return std::any_of(polygon.begin(), polygon.end(),
                       [&](const AcGePoint3d& q) { return q.distanceTo(p) < 1e-6; });
}

TEST_F(RegionSearchTest, AClosedPolylineIsItsOwnPolygon) {
    const AcDbObjectId ring = Polyline({At(0, 0), At(4, 0), At(4, 3), At(0, 3), At(0, 0)}, false, L"NET");
    const Walk walk = TraceFrom(ring, 1);
    ASSERT_TRUE(walk.closed);
    ASSERT_EQ(walk.polygon.length(), 5) << "start, three bends, end";
    EXPECT_EQ(walk.polygon[0], At(0, 0));
    EXPECT_EQ(walk.polygon[4], At(0, 0));
    EXPECT_EQ(walk.path.at(ring), std::make_pair(1, 1));
    EXPECT_TRUE(walk.walked.empty());
}

TEST_F(RegionSearchTest, ASquareOfFourLinesGivesItsCornersEitherWay) {
    const AcDbObjectId sides[] = {Line(At(0, 0), At(1, 0), L"NET"), Line(At(1, 0), At(1, 1), L"NET"),
                                  Line(At(1, 1), At(0, 1), L"NET"), Line(At(0, 1), At(0, 0), L"NET")};
    for (int turn : {1, 0}) {
        const Walk walk = TraceFrom(sides[0], turn);
        ASSERT_TRUE(walk.closed) << turn;
        ASSERT_EQ(walk.polygon.length(), 4) << turn;
        for (const AcGePoint3d& corner : {At(0, 0), At(1, 0), At(1, 1), At(0, 1)})
            EXPECT_TRUE(HasCorner(walk.polygon, corner)) << turn;
        EXPECT_EQ(walk.walked.size(), 4u);
        // Forward on the first side: right with turn 1, left with turn 0.
        EXPECT_EQ(walk.path.at(sides[0]), turn == 1 ? std::make_pair(1, 0) : std::make_pair(0, 1));
    }
}

TEST_F(RegionSearchTest, AnOpenChainDoesNotClose) {
    const AcDbObjectId first = Line(At(0, 0), At(1, 0), L"NET");
    Line(At(1, 0), At(1, 1), L"NET");
    Line(At(1, 1), At(0, 1), L"NET");
    Line(At(0, 1), At(0, 0.1), L"NET"); // 0.1 short of the start
    const Walk walk = TraceFrom(first, 1);
    EXPECT_FALSE(walk.closed);
    EXPECT_EQ(std::wstring(walk.message.GetString()), L"路径不闭合,自动计算面积出错");
    EXPECT_TRUE(walk.polygon.isEmpty());
}

TEST_F(RegionSearchTest, TwoSquaresSharingAnEdgeWalkedFromItGiveOneEachSide) {
    const AcDbObjectId shared = Line(At(1, 0), At(1, 1), L"NET");
    for (const auto& [a, b] : {std::pair{At(0, 0), At(1, 0)},
                               {At(1, 1), At(0, 1)},
                               {At(0, 1), At(0, 0)},
                               {At(1, 0), At(2, 0)},
                               {At(2, 0), At(2, 1)},
                               {At(2, 1), At(1, 1)}})
        Line(a, b, L"NET");
    const Walk right = TraceFrom(shared, 1);
    const Walk left = TraceFrom(shared, 0);
    ASSERT_TRUE(right.closed);
    ASSERT_TRUE(left.closed);
    // Going north along x = 1: the right square lies east, the left west.
    EXPECT_NEAR(Shape(right.polygon).second.x, celltest::kX0 + 1.5, 1e-9);
    EXPECT_NEAR(Shape(left.polygon).second.x, celltest::kX0 + 0.5, 1e-9);
    EXPECT_NEAR(Shape(right.polygon).first, 1.0, 1e-9);
    EXPECT_NEAR(Shape(left.polygon).first, 1.0, 1e-9);
}

TEST_F(RegionSearchTest, GridsGiveTheirCellsAndNeverTheOutside) {
    const struct {
        const char* what;
        double cell;
    } rows[] = {{"cells of 10", 10.0}, {"cells of 1", 1.0}, {"cells of 0.5", 0.5}};
    for (const auto& row : rows) {
        const AcDbObjectIdArray grid = Grid(2, row.cell, 100, 100);
        std::vector<AcDbObjectIdArray> regions;
        std::vector<AcGePoint3dArray> polygons;
        ASSERT_TRUE(CBorderSearch::SearchClosedRegions(grid, regions, polygons)) << row.what;
        ASSERT_EQ(regions.size(), 4u) << row.what;
        ASSERT_EQ(polygons.size(), 4u) << row.what;
        for (size_t i = 0; i < regions.size(); ++i) {
            EXPECT_EQ(regions[i].length(), 4) << row.what;
            EXPECT_NEAR(CBorderSearch::GetPolygonArea(polygons[i]), row.cell * row.cell, 1e-6) << row.what;
        }
        KV::Erase(grid);
    }
}

TEST_F(RegionSearchTest, ASquareInsideAnotherWithTheSameCentreGivesBoth) {
    AcDbObjectIdArray curves;
    for (double half : {2.0, 1.0})
        for (const auto& [a, b] : {std::pair{At(-half, -half), At(half, -half)},
                                   {At(half, -half), At(half, half)},
                                   {At(half, half), At(-half, half)},
                                   {At(-half, half), At(-half, -half)}})
            curves.append(Line(a, b, L"NET"));
    std::vector<AcDbObjectIdArray> regions;
    std::vector<AcGePoint3dArray> polygons;
    ASSERT_TRUE(CBorderSearch::SearchClosedRegions(curves, regions, polygons));
    ASSERT_EQ(polygons.size(), 2u);
    std::vector<double> areas{CBorderSearch::GetPolygonArea(polygons[0]),
                              CBorderSearch::GetPolygonArea(polygons[1])};
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 4.0, 1e-9) << "the island";
    EXPECT_NEAR(areas[1], 16.0, 1e-9) << "the ring, by its outer boundary";
}

TEST_F(RegionSearchTest, FewCurvesOtherLayersAndClosedCurvesGiveNoRegion) {
    std::vector<AcDbObjectIdArray> regions{AcDbObjectIdArray()};
    std::vector<AcGePoint3dArray> polygons;
    const AcDbObjectId ring = Polyline({At(0, 0), At(4, 0), At(4, 3), At(0, 3)}, true, L"NET");
    AcDbObjectIdArray one;
    one.append(ring);
    EXPECT_FALSE(CBorderSearch::SearchClosedRegions(one, regions, polygons));
    EXPECT_TRUE(regions.empty());
    // SearchRegions leaves the caller's regions when it finds none.
    regions.assign(1, AcDbObjectIdArray());
    one.append(ring);
    EXPECT_FALSE(CBorderSearch::SearchRegions(one, regions, polygons));
    EXPECT_EQ(regions.size(), 1u);

    // A grid whose middle lines lie on another layer: only the outer
    // square's four sides, split at the middle lines' ends, are walked.
    AcDbObjectIdArray curves;
    for (const auto& [a, b] : {std::pair{At(10, 0), At(11, 0)},
                               {At(11, 0), At(12, 0)},
                               {At(12, 0), At(12, 1)},
                               {At(12, 1), At(12, 2)},
                               {At(12, 2), At(11, 2)},
                               {At(11, 2), At(10, 2)},
                               {At(10, 2), At(10, 1)},
                               {At(10, 1), At(10, 0)}})
        curves.append(Line(a, b, L"NET"));
    for (const auto& [a, b] : {std::pair{At(11, 0), At(11, 1)},
                               {At(11, 1), At(11, 2)},
                               {At(10, 1), At(11, 1)},
                               {At(11, 1), At(12, 1)}})
        curves.append(Line(a, b, L"OTHER"));
    // And a closed ring inside the network, walked but no region.
    curves.append(Polyline({At(10.2, 0.2), At(10.4, 0.2), At(10.4, 0.4), At(10.2, 0.2)}, false, L"NET"));
    ASSERT_TRUE(CBorderSearch::SearchRegions(curves, regions, polygons));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].length(), 8);
    EXPECT_NEAR(CBorderSearch::GetPolygonArea(polygons[0]), 4.0, 1e-9);
}

} // namespace

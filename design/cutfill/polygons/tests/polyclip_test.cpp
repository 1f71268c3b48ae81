// Polygon intersection for sub-areas: a table of polygon pairs at survey
// coordinates, the point test, and a clockwise polyline read back.
#include "cutfill/polygons/polyclip.h"

#include "earthworktest.h"

#include <algorithm>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

AcGePoint3dArray Polygon(std::vector<std::pair<double, double>> at) {
    AcGePoint3dArray points;
    for (const auto& [x, y] : at)
        points.append(AcGePoint3d(kX0 + x, kY0 + y, 0));
    return points;
}

AcGePoint3dArray Square(double x0, double y0, double x1, double y1) {
    return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

class PolyclipTest : public earthworktest::EarthworkTest {};

TEST_F(PolyclipTest, TheCommonPartOfTwoPolygonsInATable) {
    const AcGePoint3dArray ell = Polygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    const struct {
        const char* label;
        AcGePoint3dArray a, b;
        std::vector<double> areas; // of the pieces, ascending
    } rows[] = {
        {"overlapping squares", Square(0, 0, 10, 10), Square(5, 5, 15, 15), {25}},
        {"nested: the inner one", Square(2, 2, 4, 4), Square(0, 0, 10, 10), {4}},
        {"nested the other way", Square(0, 0, 10, 10), Square(2, 2, 4, 4), {4}},
        {"disjoint", Square(0, 0, 10, 10), Square(20, 20, 30, 30), {}},
        {"a square over the notch of an L", Polygon({{15, 7}, {23, 15}, {15, 23}, {7, 15}}), ell, {9, 9}},
        {"a square sharing an edge with the boundary", Square(0, 0, 5, 5), ell, {25}},
        {"a clockwise square", Polygon({{5, 5}, {5, 15}, {15, 15}, {15, 5}}), Square(0, 0, 10, 10), {25}},
    };
    for (const auto& row : rows) {
        std::vector<cutfill::_IntersMPoly> pieces;
        const double total = cutfill::intersect_polygons(row.a, row.b, pieces);
        std::vector<double> areas;
        double sum = 0;
        for (const auto& piece : pieces) {
            areas.push_back(piece.area);
            sum += piece.area;
            EXPECT_NEAR(piece.area, cutfill::polygon_area(piece.points), 1e-6) << row.label;
        }
        std::sort(areas.begin(), areas.end());
        ASSERT_EQ(areas.size(), row.areas.size()) << row.label;
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(areas[i], row.areas[i], 1e-6) << row.label;
        EXPECT_NEAR(total, sum, 1e-6) << row.label;
    }
    // The overlapping squares' piece is the square (5,5)–(10,10).
    std::vector<cutfill::_IntersMPoly> pieces;
    cutfill::intersect_polygons(Square(0, 0, 10, 10), Square(5, 5, 15, 15), pieces);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].points.length(), 4);
    for (const AcGePoint3d& p : pieces[0].points) {
        EXPECT_TRUE(std::fabs(p.x - kX0 - 5) < 1e-9 || std::fabs(p.x - kX0 - 10) < 1e-9);
        EXPECT_TRUE(std::fabs(p.y - kY0 - 5) < 1e-9 || std::fabs(p.y - kY0 - 10) < 1e-9);
    }
}

TEST_F(PolyclipTest, ThePointTestAnswersOutsideInsideAndOnTheBoundary) {
    const AcGePoint3dArray ell = Polygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    const struct {
        double x, y;
        int code;
    } rows[] = {
        {5, 5, -1}, {15, 15, 1}, {15, 5, -1},      {10, 15, 0},
        {20, 5, 0}, {0, 0, 0},   {10.0005, 15, 0}, {-1, 5, 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cutfill::point_in_polygon(ell, AcGePoint3d(kX0 + row.x, kY0 + row.y, 0)), row.code)
            << row.x << "," << row.y;
    EXPECT_EQ(cutfill::polygon_area(ell), 300);
    EXPECT_EQ(cutfill::polygon_area(Polygon({{0, 0}, {1, 1}})), 0);
}

TEST_F(PolyclipTest, AClockwisePolylineWithAClosingVertexReadsCounterClockwiseWithoutIt) {
    auto* line = new AcDbPolyline();
    const double at[5][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (unsigned i = 0; i < 5; ++i)
        line->addVertexAt(i, AcGePoint2d(kX0 + at[i][0], kY0 + at[i][1]));
    const AcDbObjectId id = Append(line);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    AcGePoint3dArray points;
    ASSERT_EQ(cutfill::read_lwpolyline_points(name, points), 1);
    ASSERT_EQ(points.length(), 4);
    double signed2 = 0;
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3d& p = points[i];
        const AcGePoint3d& q = points[(i + 1) % 4];
        signed2 += (p.x - kX0) * (q.y - kY0) - (q.x - kX0) * (p.y - kY0);
    }
    EXPECT_GT(signed2, 0);
    // A line is no lightweight polyline.
    const AcDbObjectId other = Append(new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 1, kY0, 0)));
    ASSERT_EQ(acdbGetAdsName(name, other), Acad::eOk);
    EXPECT_EQ(cutfill::read_lwpolyline_points(name, points), 0);
}

} // namespace

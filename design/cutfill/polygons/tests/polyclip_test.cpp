// Polygon intersection for sub-areas: a table of polygon pairs at survey
// coordinates, the point test, and a clockwise polyline read back.
#include "cutfill/polygons/polyclip.h"

#include "earthworktest.h"

#include "base/codepage.h"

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

// The tracing's limits: at most 204 attempts, so a comb of 205 teeth across
// a strip gives the first 204 pieces only; a path of more than 2048 steps
// fails, so a common part bounded by 2046 + 3 pieces is not found while one
// of 2045 + 3 is. A polygon crossing itself leaves paths that stop at a
// crossing: each prints the message with the crossing's number and the
// tracing goes on.
TEST_F(PolyclipTest, TheTracingStopsAtItsLimitsAndNamesABadCrossing) {
    // Teeth 1 wide and 10 high, 1 apart, on a base 1 high; the strip crosses
    // every tooth between 5 and 6.
    const auto comb = [](int teeth) {
        std::vector<std::pair<double, double>> at = {{0, 0}, {2.0 * teeth - 1, 0}};
        for (int i = teeth - 1; i >= 0; --i) {
            at.push_back({2.0 * i + 1, 11});
            at.push_back({2.0 * i, 11});
            if (i > 0) {
                at.push_back({2.0 * i, 1});
                at.push_back({2.0 * i - 1, 1});
            }
        }
        return Polygon(at);
    };
    // A 100 x 10 rectangle whose top runs back in `pieces` collinear pieces;
    // the other polygon covers its upper half.
    const auto longTop = [](int pieces) {
        std::vector<std::pair<double, double>> at = {{0, 0}, {100, 0}, {100, 10}};
        for (int k = 1; k < pieces; ++k)
            at.push_back({100.0 - 100.0 * k / pieces, 10});
        at.push_back({0, 10});
        return Polygon(at);
    };
    const struct {
        const char* label;
        AcGePoint3dArray a, b;
        size_t pieces;
        double total;
        int messages;
    } rows[] = {
        {"204 teeth", comb(204), Square(-1, 5, 409, 6), 204, 204, 0},
        {"205 teeth: the 205th is not traced", comb(205), Square(-1, 5, 411, 6), 204, 204, 0},
        {"a path of 2048 steps", longTop(2045), Square(-1, 5, 101, 20), 1, 500, 0},
        {"a path of 2049 steps fails", longTop(2046), Square(-1, 5, 101, 20), 0, 0, 0},
        {"a polygon crossing itself", Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), Square(2, -1, 8, 11), 0,
         0, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Printed();
        std::vector<cutfill::_IntersMPoly> pieces;
        const double total = cutfill::intersect_polygons(row.a, row.b, pieces);
        EXPECT_EQ(pieces.size(), row.pieces);
        EXPECT_NEAR(total, row.total, 1e-6);
        for (const auto& piece : pieces)
            EXPECT_EQ(piece.points.length(), 4) << "collinear points dropped";
        const std::wstring printed = Printed();
        int messages = 0;
        for (size_t at = printed.find(L"\n程序发生错误，交点"); at != std::wstring::npos;
             at = printed.find(L"\n程序发生错误，交点", at + 1)) {
            ++messages;
            const size_t end = printed.find(L"存储数据有误!", at);
            ASSERT_NE(end, std::wstring::npos);
            const std::wstring number = printed.substr(at + 10, end - at - 10);
            EXPECT_FALSE(number.empty());
            EXPECT_EQ(number.find_first_not_of(L"0123456789"), std::wstring::npos)
                << platform::WideToUtf8(number);
        }
        EXPECT_EQ(messages, row.messages) << platform::WideToUtf8(printed);
    }
}

} // namespace

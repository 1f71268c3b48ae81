// The benching line's geometry: the end point projected onto the ground, the
// ground points between start and end, the step cuts of both modes and the
// stair built from them, at survey coordinates.
#include "sectionwork/benching/wtjdlg.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kGeoX = 500000.0;
constexpr double kGeoY = 3000000.0;
constexpr double kGeoTol = 1e-6;

using GeoPoints = std::vector<std::pair<double, double>>; // relative to (kGeoX, kGeoY)

AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kGeoX + x, kGeoY + y, 0);
}

AcGePoint3dArray Array(const GeoPoints& points) {
    AcGePoint3dArray out;
    for (const auto& [x, y] : points) out.append(At(x, y));
    return out;
}

void ExpectPoints(const AcGePoint3dArray& actual, const GeoPoints& expected) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[static_cast<int>(i)].x - kGeoX, expected[i].first, kGeoTol);
        EXPECT_NEAR(actual[static_cast<int>(i)].y - kGeoY, expected[i].second, kGeoTol);
    }
}

class WtjGeometryTest : public suitetest::DrawingTest {
protected:
    // A ground of 20 m: level, rising 1 in 2 from 5 to 11, level again.
    static void Ground(AcDbPolyline& ground) {
        for (const auto& [x, y] : GeoPoints{{0, 0}, {5, 0}, {11, 3}, {20, 3}})
            ground.addVertexAt(ground.numVerts(), AcGePoint2d(kGeoX + x, kGeoY + y), 0, -1, -1);
    }
    // The whole line of one end position, as the drag builds it.
    static AcGePoint3dArray StairLine(const AcDbPolyline& ground, AcGePoint3d start, AcGePoint3d cursor,
                                      bool vertical, double step) {
        AcGePoint3d end;
        EXPECT_EQ(CWTJDlg::ProjectToGround(cursor, &ground, end), 0);
        AcGePoint3dArray candidates;
        candidates.append(start);
        CWTJDlg::AddGroundPointsBetween(&ground, start, end, candidates);
        candidates.append(end);
        CWTJDlg::SortByOffsetFromStart(start, candidates);
        AcGePoint3dArray steps, stair;
        EXPECT_TRUE(vertical ? CWTJDlg::GetVerticalStepPoints(steps, step, candidates)
                             : CWTJDlg::GetHorizontalStepPoints(steps, step, candidates));
        CWTJDlg::BuildStairPoints(stair, steps);
        return stair;
    }
};

TEST_F(WtjGeometryTest, CursorProjectsOntoTheGroundOrItsNearerEnd) {
    AcDbPolyline ground;
    Ground(ground);
    struct Row {
        const char* name;
        AcGePoint3d cursor;
        int result;
        GeoPoints end; // empty: untouched
        const wchar_t* message;
    };
    const Row rows[] = {
        {"above the rise", At(7, 40), 0, {{7, 1}}, L""},
        {"below the ground", At(15, -8), 0, {{15, 3}}, L""},
        {"left of the ground", At(-4, 1), 0, {{0, 0}}, L""},
        {"right of the ground", At(26, 1), 0, {{20, 3}}, L""},
        {"equally far from both ends", At(-2, 81.5), 1, {}, L"\n 转换失败！"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::CommandLineText(); // cleared
        AcGePoint3d out = At(99, 99);
        EXPECT_EQ(CWTJDlg::ProjectToGround(row.cursor, &ground, out), row.result);
        if (row.end.empty())
            EXPECT_TRUE(out.isEqualTo(At(99, 99)));
        else {
            AcGePoint3dArray end;
            end.append(out);
            ExpectPoints(end, row.end);
        }
        EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos);
    }
}

TEST_F(WtjGeometryTest, StepLinesOfBothModesAndBothDirections) {
    AcDbPolyline ground;
    Ground(ground);
    struct Row {
        const char* name;
        GeoPoints start, cursor;
        bool vertical;
        double step;
        GeoPoints stair;
    };
    const Row rows[] = {
        // Treads of 2 m on the rise, the level run without steps; the
        // rise's 6 m is a multiple: its end twice, one kept on the vertical.
        {"horizontal", {{5, 0}}, {{14, 9}}, false, 2,
         {{5, 0}, {7, 0}, {7, 1}, {9, 1}, {9, 2}, {11, 2}, {11, 3}, {14, 3}, {14, 3}}},
        // A step longer than the rise: a single step.
        {"step longer than the run", {{5, 0}}, {{14, 9}}, false, 10, {{5, 0}, {11, 0}, {11, 3}, {14, 3}, {14, 3}}},
        // Risers of 1 m meet the rise where the treads of 2 m did.
        {"vertical", {{5, 0}}, {{14, 9}}, true, 1,
         {{5, 0}, {7, 0}, {7, 1}, {9, 1}, {9, 2}, {11, 2}, {11, 3}, {14, 3}, {14, 3}}},
        // Dragged to the left, beyond the rise's foot: from the start to the
        // end by decreasing x, each step down then across.
        {"leftward", {{14, 3}}, {{4, 9}}, false, 2,
         {{14, 3}, {12, 3}, {12, 2.5}, {10, 2.5}, {10, 1.5}, {8, 1.5}, {8, 0.5}, {6, 0.5}, {6, 0}, {5, 0}, {4, 0}, {4, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AcGePoint3dArray stair = StairLine(ground, At(row.start[0].first, row.start[0].second),
                                                 At(row.cursor[0].first, row.cursor[0].second), row.vertical, row.step);
        ExpectPoints(stair, row.stair);
    }
}

TEST_F(WtjGeometryTest, ExactMultiplesRepeatTheRunsEndPoint) {
    // One rise of 4 m over 8 m, treads of 2 m: the last cut is the end.
    const AcGePoint3dArray points = Array({{0, 0}, {8, 4}});
    AcGePoint3dArray steps;
    ASSERT_TRUE(CWTJDlg::GetHorizontalStepPoints(steps, 2, points));
    ExpectPoints(steps, {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {8, 4}});
    ASSERT_TRUE(CWTJDlg::GetVerticalStepPoints(steps, 1, points));
    ExpectPoints(steps, {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {8, 4}});
    // Level runs get no cuts; a level run at the end puts its end in twice.
    ASSERT_TRUE(CWTJDlg::GetHorizontalStepPoints(steps, 2, Array({{0, 0}, {3, 0}, {6, 0}})));
    ExpectPoints(steps, {{0, 0}, {3, 0}, {6, 0}, {6, 0}});
}

TEST_F(WtjGeometryTest, StepOfNoSizeIsRefused) {
    const AcGePoint3dArray points = Array({{0, 0}, {8, 4}});
    for (double step : {0.0, 0.0009, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(step);
        AcGePoint3dArray steps = Array({{1, 1}});
        EXPECT_FALSE(CWTJDlg::GetHorizontalStepPoints(steps, step, points));
        EXPECT_TRUE(steps.isEmpty());
        EXPECT_FALSE(CWTJDlg::GetVerticalStepPoints(steps, step, points));
        EXPECT_TRUE(steps.isEmpty());
    }
}

TEST_F(WtjGeometryTest, PointsBetweenAndTheirOrderFromTheStart) {
    AcDbPolyline ground;
    Ground(ground);
    AcGePoint3dArray between;
    between.append(At(5, 0));
    // Strictly between 5 and 20: the vertex at 5 equals the last point.
    CWTJDlg::AddGroundPointsBetween(&ground, At(20, 3), At(5, 0), between);
    ExpectPoints(between, {{5, 0}, {11, 3}});
    // By distance from the start; within a millimetre the order stays.
    AcGePoint3dArray points = Array({{1, 0}, {9, 0}, {5.0005, 1}, {5, 2}, {3, 0}});
    CWTJDlg::SortByOffsetFromStart(At(6, 0), points);
    ExpectPoints(points, {{5.0005, 1}, {5, 2}, {9, 0}, {3, 0}, {1, 0}});
}

TEST_F(WtjGeometryTest, ThreeStairPointsOnOneVerticalKeepTheOuterTwo) {
    AcGePoint3dArray points = Array({{0, 0}, {2, 0}, {2, 1}, {2, 1.5}, {2, 3}, {4, 3}});
    CWTJDlg::RemoveMidPointsOnVerticals(points);
    ExpectPoints(points, {{0, 0}, {2, 0}, {2, 3}, {4, 3}});
    // The stair of a falling and a rising pair: down then across, across
    // then up.
    AcGePoint3dArray stair;
    CWTJDlg::BuildStairPoints(stair, Array({{0, 2}, {2, 1}, {4, 3}}));
    ExpectPoints(stair, {{0, 2}, {0, 1}, {2, 1}, {4, 1}, {4, 3}});
}

} // namespace

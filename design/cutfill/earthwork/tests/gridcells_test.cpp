// The cells' volumes against hand-computed values: uniform cells, every
// kind of split and the cells of five, six and seven corners, at survey
// coordinates.
#include "cutfill/earthwork/gridcells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kX0 = 500000.0;
constexpr double kY0 = 3000000.0;

AcGePoint3d At(double dx, double dy) {
    return AcGePoint3d(kX0 + dx, kY0 + dy, 0.0);
}

// The 10 × 10 square, anticlockwise from its lower left corner.
const std::vector<AcGePoint3d> kSquare{At(0, 0), At(10, 0), At(10, 10), At(0, 10)};
// Its lower right half.
const std::vector<AcGePoint3d> kHalf{At(0, 0), At(10, 0), At(10, 10)};
// A 2 × 5 cell: area 10.
const std::vector<AcGePoint3d> kSmall{At(0, 0), At(2, 0), At(2, 5), At(0, 5)};

// The plan area of a triangle by the cross product of two of its sides.
double Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return std::fabs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
}

// The parts of the cells below, their zero points at |h1| / (|h1| + |h2|) of
// an edge: the heights (-2, 0, 3) on the half square put Z13 at (4, 4); the
// heights (-2, -2, 0, 3) and (3, -2, -2, -2) on the square put Z14 at (0, 4)
// and at (0, 6), Z12 at (6, 0); (-1, 1, 1, 1) puts Z14 at (0, 5), Z12 at (5, 0).
const double kHalfArea = Triangle(0, 0, 10, 0, 10, 10);
const double kZ13CutPart = Triangle(0, 0, 4, 4, 10, 0), kZ13FillPart = kHalfArea - kZ13CutPart;
const double kAdjacentFillPart = Triangle(0, 4, 0, 10, 10, 10), kAdjacentCutPart = 100 - kAdjacentFillPart;
const double kFillCornerPart = Triangle(0, 0, 0, 6, 6, 0), kCutCornerPart = Triangle(0, 0, 0, 5, 5, 0);

TEST(CellEarthwork, VolumesAndAreasOfEveryKindOfCell) {
    const struct {
        const char* label;
        std::vector<AcGePoint3d> corners;
        std::vector<double> heights;
        double ks;
        double fill, cut, fillArea, cutArea;
        size_t zeroLines;
    } rows[] = {
        {"plane fill of 1", kSquare, {1, 1, 1, 1}, 1.0, 100, 0, 100, 0, 0},
        // The uniform triangle: the sum of its heights times a third of its area.
        {"half triangle, the uniform third", kHalf, {1, 1, 1}, 1.0, 3 * cutfill::kGridThird * kHalfArea, 0,
         kHalfArea, 0, 0},
        {"all zero: fill area", kSquare, {0, 0, 0, 0}, 1.0, 0, 0, 100, 0, 0},
        {"heights below the zero band", kSquare, {0.0004, -0.0004, 0, 0}, 1.0, 0, 0, 100, 0, 0},
        {"plane cut with Ks 1.3", kSmall, {-2, -2, -2, -2}, 1.3, 0, 26, 0, 10, 0},
        // The lone cut corner's third over its triangle, the rest by 0.2.
        {"one cut corner", kSquare, {-1, 1, 1, 1}, 1.0, 3 * 0.2 * (100 - kCutCornerPart),
         1 * cutfill::kGridCornerThird * kCutCornerPart, 100 - kCutCornerPart, kCutCornerPart, 1},
        // Z12 is corner 2 itself: the fill part is a triangle, by the corner third.
        {"triangle, zero point at a corner", kHalf, {-2, 0, 3}, 1.0, 3 * cutfill::kGridCornerThird * kZ13FillPart,
         2 * cutfill::kGridCornerThird * kZ13CutPart, kZ13FillPart, kZ13CutPart, 1},
        // Z23 is corner 3 itself: the fill part is a triangle, by the uniform third.
        {"two adjacent cut corners", kSquare, {-2, -2, 0, 3}, 1.0, 3 * cutfill::kGridThird * kAdjacentFillPart,
         4 * 0.25 * kAdjacentCutPart, kAdjacentFillPart, kAdjacentCutPart, 1},
        // Corner 1 lone fill by the corner third, the cut pentagon by 0.2.
        {"one fill corner 't'", kSquare, {3, -2, -2, -2}, 1.0, 3 * cutfill::kGridCornerThird * kFillCornerPart,
         6 * 0.2 * (100 - kFillCornerPart), kFillCornerPart, 100 - kFillCornerPart, 1},
        {"one fill corner 't' with Ks", kSquare, {3, -2, -2, -2}, 2.0, 3 * cutfill::kGridCornerThird * kFillCornerPart,
         2 * 6 * 0.2 * (100 - kFillCornerPart), kFillCornerPart, 100 - kFillCornerPart, 1},
        // Mean 0: the middle hexagon (75) is fill, the corners 1 and 3 cut.
        {"saddle, middle fill", kSquare, {-1, 1, -1, 1}, 1.0, 25, 25.0 / 3, 75, 25, 2},
        // Mean below 0: the middle hexagon (75) is cut, the corners 2 and 4 fill.
        {"saddle, middle cut", kSquare, {-2, 1, -2, 1}, 1.0, 2 * (1 * (0.5 * 10 / 3 * 10 / 3) / 3),
         4 * (100 - 2 * 0.5 * 10 / 3 * 10 / 3) / 6, 2 * 0.5 * 10 / 3 * 10 / 3, 100 - 2 * 0.5 * 10 / 3 * 10 / 3, 2},
        // Diagonal 2-4 negative: the saddle starts at corner 2.
        {"saddle from corner 2", kSquare, {1, -1, 1, -1}, 1.0, 25, 25.0 / 3, 75, 25, 2},
    };
    for (const auto& row : rows) {
        const cutfill::CellVolumes v = cutfill::CellEarthwork(row.corners, row.heights, row.ks);
        EXPECT_NEAR(v.fill, row.fill, 1e-9) << row.label;
        EXPECT_NEAR(v.cut, row.cut, 1e-9) << row.label;
        EXPECT_NEAR(v.fillArea, row.fillArea, 1e-9) << row.label;
        EXPECT_NEAR(v.cutArea, row.cutArea, 1e-9) << row.label;
        EXPECT_EQ(v.zeroLines.size(), row.zeroLines) << row.label;
    }
}

TEST(CellEarthwork, ZeroLinesRunBetweenTheEdgesZeroPoints) {
    const struct {
        const char* label;
        std::vector<double> heights;
        std::vector<cutfill::ZeroLine> lines;
    } rows[] = {
        {"one cut corner", {-1, 1, 1, 1}, {{At(0, 5), At(5, 0)}}},
        {"two adjacent", {-2, -2, 0, 3}, {{At(0, 4), At(10, 10)}}},
        {"saddle, middle fill", {-1, 1, -1, 1}, {{At(0, 5), At(5, 0)}, {At(10, 5), At(5, 10)}}},
    };
    for (const auto& row : rows) {
        const cutfill::CellVolumes v = cutfill::CellEarthwork(kSquare, row.heights, 1.0);
        ASSERT_EQ(v.zeroLines.size(), row.lines.size()) << row.label;
        for (size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_NEAR(v.zeroLines[i].from.distanceTo(row.lines[i].from), 0, 1e-9) << row.label << " " << i;
            EXPECT_NEAR(v.zeroLines[i].to.distanceTo(row.lines[i].to), 0, 1e-9) << row.label << " " << i;
        }
    }
}

TEST(CellEarthwork, CellsOfFiveSixAndSevenCornersSumTheirParts) {
    // The square with a roof (area 124, the pentagon's 125), the heptagon
    // with a corner more on the right edge.
    const std::vector<AcGePoint3d> pentagon{At(0, 0), At(10, 0), At(10, 10), At(5, 15), At(0, 10)};
    const std::vector<AcGePoint3d> hexagon{At(0, 0), At(10, 0), At(10, 10), At(6, 14), At(4, 14), At(0, 10)};
    const std::vector<AcGePoint3d> heptagon{At(0, 0), At(10, 0), At(10, 5), At(10, 10),
                                            At(6, 14), At(4, 14), At(0, 10)};
    // Uniform: the coefficient of the corner count over the whole area.
    EXPECT_NEAR(cutfill::CellEarthwork(pentagon, {1, 1, 1, 1, 1}, 1.0).fill, 5 * 0.2 * 125, 1e-9);
    EXPECT_NEAR(cutfill::CellEarthwork(hexagon, {2, 2, 2, 2, 2, 2}, 1.0).fill, 12 * 124.0 / 6, 1e-9);
    // Mixed pentagon: the triangle (1, 2, 3) and the square (1, 5, 4, 3).
    const std::vector<double> h5{-1, 1, 1, 1, 1};
    cutfill::CellVolumes parts = cutfill::CellEarthwork({pentagon[0], pentagon[1], pentagon[2]}, {-1, 1, 1}, 1.0);
    parts += cutfill::CellEarthwork({pentagon[0], pentagon[4], pentagon[3], pentagon[2]}, {-1, 1, 1, 1}, 1.0);
    const cutfill::CellVolumes five = cutfill::CellEarthwork(pentagon, h5, 1.0);
    EXPECT_NEAR(five.fill, parts.fill, 1e-9);
    EXPECT_NEAR(five.cut, parts.cut, 1e-9);
    EXPECT_NEAR(five.fillArea + five.cutArea, 125, 1e-9);
    // Six and seven corners mixed: the fan (1, k, k + 1); the areas add up.
    for (const auto* cell : {&hexagon, &heptagon}) {
        std::vector<double> h(cell->size(), 1.0);
        h[0] = -1;
        cutfill::CellVolumes fan;
        for (size_t k = 1; k + 1 < cell->size(); ++k)
            fan += cutfill::CellEarthwork({(*cell)[0], (*cell)[k], (*cell)[k + 1]}, {h[0], h[k], h[k + 1]}, 1.0);
        const cutfill::CellVolumes v = cutfill::CellEarthwork(*cell, h, 1.0);
        EXPECT_GT(v.cut, 0) << cell->size();
        EXPECT_NEAR(v.fill, fan.fill, 1e-9) << cell->size();
        EXPECT_NEAR(v.cut, fan.cut, 1e-9) << cell->size();
        EXPECT_NEAR(v.fillArea + v.cutArea, 124, 1e-9) << cell->size();
    }
    // Fewer than three corners: nothing.
    const cutfill::CellVolumes none = cutfill::CellEarthwork({At(0, 0), At(1, 0)}, {1, 1}, 1.0);
    EXPECT_EQ(none.fill + none.cut + none.fillArea + none.cutArea, 0);
}

} // namespace

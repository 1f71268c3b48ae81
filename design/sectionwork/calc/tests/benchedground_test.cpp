// The benched ground line: steps laid into a ground curve (at survey
// coordinates, as a section is drawn), and a ground curve turned back into a
// ground section; nothing enters the drawing.
#include "sectionwork/calc/benchedground.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using BenchPairs = std::vector<std::pair<double, double>>;

// The section's base point in the drawing.
constexpr double kBenchX = 500000.0;
constexpr double kBenchY = 3000000.0;
constexpr double kBenchTestTol = 1e-6;

// A polyline through points given relative to the base point.
std::unique_ptr<AcDbPolyline> BenchLine(const BenchPairs& points) {
    auto line = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y] : points)
        line->addVertexAt(line->numVerts(), AcGePoint2d(kBenchX + x, kBenchY + y));
    return line;
}

// The vertices of a curve relative to the base point, from the smaller x.
BenchPairs BenchVertices(const AcDbCurve* curve) {
    BenchPairs points;
    const auto* line = AcDbPolyline::cast(curve);
    if (line == nullptr) return points;
    for (unsigned i = 0; i < line->numVerts(); ++i) {
        AcGePoint2d p;
        line->getPointAt(i, p);
        points.emplace_back(p.x - kBenchX, p.y - kBenchY);
    }
    if (points.size() > 1 && points.front().first > points.back().first) std::reverse(points.begin(), points.end());
    return points;
}

void ExpectBenchPairs(const BenchPairs& got, const BenchPairs& want, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, kBenchTestTol) << name << " " << i;
        EXPECT_NEAR(got[i].second, want[i].second, kBenchTestTol) << name << " " << i;
    }
}

BenchPairs PairsOf(const Bghn::PingJuArray& pairs) {
    BenchPairs out;
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i)
        out.emplace_back(pairs[i].PingJu, pairs[i].GaoCheng);
    return out;
}

// A ground rising 1 in 2 from (0, 10) to (20, 20).
const BenchPairs kBenchGround = {{0, 10}, {10, 15}, {20, 20}};

struct NewZrxRow {
    std::string name;
    std::vector<BenchPairs> steps;
    bool ok;
    BenchPairs result;
};

TEST(BenchedGround, StepsLaidIntoTheGround) {
    const std::vector<NewZrxRow> rows = {
        {"one step longer than the ground both ways", {{{-5, 8}, {25, 8}}}, true, {{-5, 8}, {25, 8}}},
        {"a step from outside ending on the ground",
         {{{-5, 9}, {2, 9}, {2, 11}}},
         true,
         {{-5, 9}, {2, 9}, {2, 11}, {10, 15}, {20, 20}}},
        // Drawn toward decreasing x: the ground under it goes all the same.
        {"the same step drawn right to left",
         {{{2, 11}, {2, 9}, {-5, 9}}},
         true,
         {{-5, 9}, {2, 9}, {2, 11}, {10, 15}, {20, 20}}},
        {"a step inside from ground to ground",
         {{{4, 12}, {4, 11}, {8, 11}, {8, 14}}},
         true,
         {{0, 10}, {4, 12}, {4, 11}, {8, 11}, {8, 14}, {10, 15}, {20, 20}}},
        {"a step off the ground does not join", {{{5, 5}, {8, 5}}}, false, {}},
        {"no steps", {}, false, {}},
    };
    const auto ground = BenchLine(kBenchGround);
    for (const auto& row : rows) {
        std::vector<std::unique_ptr<AcDbPolyline>> owned;
        AcArray<AcDbCurve*> steps;
        for (const auto& step : row.steps) {
            owned.push_back(BenchLine(step));
            steps.append(owned.back().get());
        }
        AcDbCurve* result = nullptr;
        ASSERT_EQ(GetNewZrx(result, ground.get(), steps), row.ok) << row.name;
        std::unique_ptr<AcDbCurve> owner(result);
        if (!row.ok) {
            EXPECT_EQ(result, nullptr) << row.name;
            continue;
        }
        ASSERT_NE(result, nullptr) << row.name;
        ExpectBenchPairs(BenchVertices(result), row.result, row.name);
        // The inputs stay as they were.
        ExpectBenchPairs(BenchVertices(ground.get()), kBenchGround, row.name + " ground");
    }
}

TEST(BenchedGround, GroundCurveBecomesTheSectionsPairs) {
    struct Row {
        std::string name;
        BenchPairs curve;
        double xScale;
        double yScale;
        BenchPairs left;
        BenchPairs right;
    };
    const std::vector<Row> rows = {
        {"plain", {{-10, 12}, {-4, 11}, {0, 10}, {6, 9}, {10, 9}}, 1, 1, {{-4, 101}, {-10, 102}}, {{6, 99}, {10, 99}}},
        {"drawn right to left at scale", {{20, 8}, {12, 9}, {0, 10}, {-8, 20}}, 2, 10, {{-4, 101}}, {{6, 99.9}, {10, 99.8}}},
    };
    for (const auto& row : rows) {
        const auto curve = BenchLine(row.curve);
        Bghn::OneHDMData section;
        ASSERT_TRUE(SplitCurveByVerticalLine(curve.get(), section, 100, AcGePoint3d(kBenchX, kBenchY + 10, 0),
                                             row.xScale, row.yScale))
            << row.name;
        EXPECT_TRUE(section.bHasMidElev) << row.name;
        EXPECT_EQ(section.MidElev1, 100) << row.name;
        EXPECT_FALSE(section.bHasMidElev2) << row.name;
        ExpectBenchPairs(PairsOf(section.LeftArr), row.left, row.name + " left");
        ExpectBenchPairs(PairsOf(section.RightArr), row.right, row.name + " right");
    }
}

TEST(BenchedGround, VerticalStepsAndRepeatedPoints) {
    const AcGePoint3d centre(kBenchX, kBenchY + 10, 0);
    {
        // A vertical step right at the centre: a second centre elevation.
        Bghn::OneHDMData section;
        section.MidElev1 = 100;
        const auto curve = BenchLine({{0, 10}, {0, 12}, {5, 12}});
        ASSERT_TRUE(CurveToOffsetElevations(curve.get(), section, false, centre, 1, 1));
        EXPECT_TRUE(section.bHasMidElev2);
        EXPECT_NEAR(section.MidElev2, 102, kBenchTestTol);
        ExpectBenchPairs(PairsOf(section.RightArr), {{5, 102}}, "centre step");
    }
    {
        // Identical points give one pair; a later vertical step two pairs,
        // the first of them already listed.
        Bghn::OneHDMData section;
        section.MidElev1 = 100;
        const auto curve = BenchLine({{0, 10}, {-5, 11}, {-5, 11}, {-5, 13}, {-10, 13}});
        ASSERT_TRUE(CurveToOffsetElevations(curve.get(), section, true, centre, 1, 1));
        EXPECT_FALSE(section.bHasMidElev2);
        ExpectBenchPairs(PairsOf(section.LeftArr), {{-5, 101}, {-5, 103}, {-10, 103}}, "repeated and stepped");
    }
    {
        Bghn::OneHDMData section;
        AcDbPolyline empty;
        EXPECT_FALSE(CurveToOffsetElevations(&empty, section, true, centre, 1, 1));
    }
    Bghn::PingJuArray pairs;
    pairs.Add(Bghn::PingJu_GaoChen(5, 101));
    pairs.Add(Bghn::PingJu_GaoChen(10, 103));
    EXPECT_EQ(FindOffsetElevation(Bghn::PingJu_GaoChen(10.0005, 102.9995), pairs), 1);
    EXPECT_EQ(FindOffsetElevation(Bghn::PingJu_GaoChen(10, 103.002), pairs), -1);
}

class BenchedGroundDrawingTest : public suitetest::DrawingTest {};

TEST_F(BenchedGroundDrawingTest, TheCalculationLeavesTheDrawingAlone) {
    const std::size_t before = suitetest::Entities(Db()).size();
    const auto ground = BenchLine(kBenchGround);
    const auto step = BenchLine({{-5, 9}, {2, 9}, {2, 11}});
    AcArray<AcDbCurve*> steps;
    steps.append(step.get());
    AcDbCurve* benched = nullptr;
    ASSERT_TRUE(GetNewZrx(benched, ground.get(), steps));
    std::unique_ptr<AcDbCurve> owner(benched);
    Bghn::OneHDMData section;
    EXPECT_TRUE(SplitCurveByVerticalLine(benched, section, 100, AcGePoint3d(kBenchX + 5, kBenchY + 12.5, 0), 1, 1));
    ExpectBenchPairs(PairsOf(section.LeftArr), {{-3, 98.5}, {-3, 96.5}, {-10, 96.5}}, "benched left");
    ExpectBenchPairs(PairsOf(section.RightArr), {{5, 102.5}, {15, 107.5}}, "benched right");
    // A ground line the centre's vertical misses.
    Bghn::OneHDMData missed;
    EXPECT_FALSE(SplitCurveByVerticalLine(ground.get(), missed, 100, AcGePoint3d(kBenchX - 50, kBenchY, 0), 1, 1));
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

} // namespace

// The benching processor on drawn sections: the steps of a run of ground
// under the fill, the gradient bounds, sections with nothing to bench, the
// failures of the drawn lines, two runs on one stake, and the earthwork
// corrected on the stepped ground.
#include "sectionwork/benching/steppross.h"

#include "benchroad.h"

#include "roadtest/projecttest.h"

#include "dbframe/dbutil.h"
#include "testkit/tracelines.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using benchtest::BenchPoints;
using benchtest::kBenchCentreElev;
using benchtest::kBenchOrigin;
using benchtest::kBenchTol;
using benchtest::kBenchX;
using benchtest::kBenchY;

// One side's lines of a drawn section: ground, slope and roadbed.
struct BenchSide {
    BenchPoints ground;
    BenchPoints slope;
    BenchPoints roadbed;
};

class StepProssTest : public roadtest::ProjectTest {
protected:
    // A polyline of the drawing through the points given in metres.
    static AcDbObjectId Drawn(const BenchPoints& points) {
        auto* polyline = new AcDbPolyline();
        for (const auto& [offset, height] : points)
            polyline->addVertexAt(polyline->numVerts(),
                                  AcGePoint2d(kBenchOrigin.x + offset * kBenchX, kBenchOrigin.y + height * kBenchY),
                                  0, -1, -1);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(polyline, id), Acad::eOk);
        return id;
    }
    // A fill of 10 m of lane a side: roadbed 4.5 m and the pavement's top
    // 5 m above the centre ground, the slope from the pavement's edge down
    // to its catch point on the side's ground.
    static BenchSide Side(bool left, BenchPoints ground, double catchOffset, double catchHeight) {
        const double sign = left ? -1 : 1;
        return BenchSide{std::move(ground), {{10 * sign, 5}, {catchOffset, catchHeight}}, {{0, 4.5}, {10 * sign, 4.5}}};
    }
    static BenchSide LevelLeft() { return Side(true, {{0, 0}, {-30, 0}}, -17.5, 0); }
    // Rising 1 in 4 from offset 3 to 10 on the right.
    static BenchSide RisingRight() {
        return Side(false, {{0, 0}, {3, 0}, {10, 1.75}, {30, 1.75}}, 14.875, 1.75);
    }
    int Process(const BenchSide& left, const BenchSide& right, HDM::StakeStep& out, HDM::CEwkData& ewk) {
        return pross.Process(0, kBenchCentreElev, Drawn(left.ground), Drawn(right.ground), Drawn(left.slope),
                             Drawn(right.slope), Drawn(left.roadbed), Drawn(right.roadbed), out, ewk);
    }
    // The road the earthwork is measured on: level grade 100, 10 m lanes
    // with 0.5 m pavement, a fill slope unit a side as the sections draw it.
    void RoadData(double rightRun, double rightFall) {
        CRoadElevTotal road;
        HDM::CHdrDataArray results;
        benchtest::LaneRoad(road, results, rightRun, rightFall);
        pross.SetRoadData(road, results);
    }
    static Bghn::CBghData GroundRecord(const BenchPoints& left, const BenchPoints& right) {
        Bghn::CBghData ground(0);
        ground.m_dMidElev1 = kBenchCentreElev;
        ground.m_bHasMidElev = true;
        for (const auto& [offset, height] : left)
            if (offset != 0) ground.m_LeftArr.Add(Bghn::CDhhData(offset, kBenchCentreElev + height));
        for (const auto& [offset, height] : right)
            if (offset != 0) ground.m_RightArr.Add(Bghn::CDhhData(offset, kBenchCentreElev + height));
        return ground;
    }
    static void ExpectRecords(const HDM::StepUnit& unit, const std::vector<HDM::Distance_Elev>& expected) {
        ASSERT_EQ(unit.m_points.GetSize(), static_cast<INT_PTR>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(unit.m_points[i].m_dDist, expected[i].m_dDist, kBenchTol);
            EXPECT_NEAR(unit.m_points[i].m_dElev, expected[i].m_dElev, kBenchTol);
            EXPECT_NEAR(unit.m_points[i].m_dElev2, expected[i].m_dElev2, kBenchTol);
        }
    }

    CStepPross pross;
};

TEST_F(StepProssTest, DefaultsAreTwoMetreStepsBetweenOneInFiveAndOneInTwoAndAHalf) {
    EXPECT_TRUE(pross.byWidth);
    EXPECT_EQ(pross.stepSize, 2.0);
    EXPECT_EQ(pross.minSlope, 0.2);
    EXPECT_EQ(pross.maxSlope, 0.4);
    EXPECT_EQ(pross.xScale, 2.0);
    EXPECT_EQ(pross.yScale, 10.0);
    HDM::StakeStep step;
    HDM::CEwkData ewk;
    EXPECT_FALSE(pross.GetStakeStep(step));
    EXPECT_FALSE(pross.GetEwkData(ewk));
}

TEST_F(StepProssTest, RisingRunSteppedEveryTwoMetresWithAClosingStepAndTheCutGrowingByTheFill) {
    RoadData(4.875, 3.25);
    const BenchSide left = LevelLeft(), right = RisingRight();
    // The earthwork of the unbenched ground, as the calculation gave it.
    HDM::CEwkData before;
    before.m_dStake = 0;
    ASSERT_TRUE(pross.cal.CalcStake(before, GroundRecord(left.ground, right.ground)));

    HDM::StakeStep out;
    HDM::CEwkData ewk = before;
    ASSERT_EQ(Process(left, right, out, ewk), CStepPross::kProcessed);
    EXPECT_EQ(out.m_dStake, 0);
    ASSERT_EQ(out.m_units.GetSize(), 1);
    // Cuts at 5, 7 and 9, the closing step at 10: a riser a record.
    ExpectRecords(out.m_units[0], {{3, 95, 95}, {5, 95, 95.5}, {7, 95.5, 96}, {9, 96, 96.5}, {10, 96.5, 96.75}});

    double fillGrowth = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(ewk.m_dCutArea[k] - before.m_dCutArea[k], ewk.m_dFillArea[k] - before.m_dFillArea[k],
                    kBenchTol);
        fillGrowth += ewk.m_dFillArea[k] - before.m_dFillArea[k];
    }
    // The steps lie below the ground: the triangles under each tread.
    EXPECT_NEAR(fillGrowth, 3 * (2 * 0.5 / 2) + 1 * 0.25 / 2, kBenchTol);

    HDM::StakeStep held;
    HDM::CEwkData heldEwk;
    ASSERT_TRUE(pross.GetStakeStep(held));
    EXPECT_TRUE(held == out);
    ASSERT_TRUE(pross.GetEwkData(heldEwk));
    EXPECT_EQ(heldEwk.m_dCutArea[0], ewk.m_dCutArea[0]);
    pross.Clear();
    EXPECT_FALSE(pross.GetStakeStep(held));
    EXPECT_FALSE(pross.GetEwkData(heldEwk));
}

TEST_F(StepProssTest, StepsByHeightClimbRisingGroundFromItsLowerEnd) {
    RoadData(4.875, 3.25);
    pross.SetStepParam(false, 0.5, 0.2, 0.4);
    HDM::StakeStep out;
    HDM::CEwkData ewk;
    ASSERT_EQ(Process(LevelLeft(), RisingRight(), out, ewk), CStepPross::kProcessed);
    ASSERT_EQ(out.m_units.GetSize(), 1);
    // Risers of 0.5 m reach the ground 2 m further on; the last one closes
    // at the run's end, 0.25 m higher.
    ExpectRecords(out.m_units[0], {{3, 95, 95}, {5, 95, 95.5}, {7, 95.5, 96}, {9, 96, 96.5}, {10, 96.5, 96.75}});
}

TEST_F(StepProssTest, GradientBoundsAreInclusiveLevelAndVerticalPiecesNeverBenched) {
    struct Row {
        double dx, dy;
        bool inRange;
    };
    const Row rows[] = {
        {5, 1, true},       // exactly 0.2
        {5, 2, true},       // exactly 0.4
        {-5, 1, true},      // falling to the left alike
        {5, -2, true},      // falling to the right
        {5, 0.99, false},   // below 1:5
        {5, 2.01, false},   // above 1:2.5
        {5, 0.0005, false}, // level
        {0.0005, 2, false}, // vertical
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << "," << row.dy);
        const AcDbLine piece(kBenchOrigin, AcGePoint3d(kBenchOrigin.x + row.dx, kBenchOrigin.y + row.dy, 0));
        EXPECT_EQ(pross.IsSlopeInRange(&piece), row.inRange);
    }
    // Level and vertical stay out with bounds that take every gradient.
    pross.SetStepParam(true, 2, 0, 1e9);
    const AcDbLine level(kBenchOrigin, AcGePoint3d(kBenchOrigin.x + 5, kBenchOrigin.y, 0));
    const AcDbLine vertical(kBenchOrigin, AcGePoint3d(kBenchOrigin.x, kBenchOrigin.y + 5, 0));
    EXPECT_FALSE(pross.IsSlopeInRange(&level));
    EXPECT_FALSE(pross.IsSlopeInRange(&vertical));
}

TEST_F(StepProssTest, NothingToBenchWhenNoGroundInRangeLiesUnderTheBody) {
    RoadData(4.875, 3.25);
    struct Row {
        const char* name;
        BenchSide right;
    };
    const Row rows[] = {
        {"level", Side(false, {{0, 0}, {30, 0}}, 17.5, 0)},
        {"rising beyond the catch point", Side(false, {{0, 0}, {20, 0}, {27, 1.75}}, 17.5, 0)},
        {"steeper than 1:2.5", Side(false, {{0, 0}, {3, 0}, {5, 1.75}, {30, 1.75}}, 14.875, 1.75)},
        {"flatter than 1:5", Side(false, {{0, 0}, {3, 0}, {13, 1}, {30, 1}}, 16, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HDM::StakeStep out;
        HDM::CEwkData ewk;
        ewk.m_dFillArea[0] = 7;
        EXPECT_EQ(Process(LevelLeft(), row.right, out, ewk), CStepPross::kNothingToBench);
        EXPECT_TRUE(out.m_units.IsEmpty());
        EXPECT_EQ(ewk.m_dFillArea[0], 7);
        HDM::StakeStep held;
        EXPECT_FALSE(pross.GetStakeStep(held));
    }
}

TEST_F(StepProssTest, TwoRunsGiveTwoStepUnitsTheLeftOneFirst) {
    RoadData(4.875, 3.25);
    const BenchSide left = Side(true, {{0, 0}, {-3, 0}, {-10, 1.75}, {-30, 1.75}}, -14.875, 1.75);
    HDM::StakeStep out;
    HDM::CEwkData ewk;
    const int result = Process(left, RisingRight(), out, ewk);
    ASSERT_NE(result, CStepPross::kFailed);
    ASSERT_NE(result, CStepPross::kNothingToBench);
    ASSERT_EQ(out.m_units.GetSize(), 2);
    // Stepped from its left end, the far end of the left run.
    ExpectRecords(out.m_units[0],
                  {{-10, 96.75, 96.25}, {-8, 96.25, 95.75}, {-6, 95.75, 95.25}, {-4, 95.25, 95}, {-3, 95, 95}});
    EXPECT_NEAR(out.m_units[1].m_points[0].m_dDist, 3, kBenchTol);
}

TEST_F(StepProssTest, StepsWithoutAnEarthworkResultAnswerThree) {
    // No road data: the stepped ground cannot be measured.
    HDM::StakeStep out;
    HDM::CEwkData ewk;
    ewk.m_dFillArea[0] = 7;
    ASSERT_EQ(Process(LevelLeft(), RisingRight(), out, ewk), CStepPross::kNoEarthwork);
    EXPECT_EQ(out.m_units.GetSize(), 1);
    EXPECT_EQ(ewk.m_dFillArea[0], 7);
    HDM::StakeStep held;
    HDM::CEwkData heldEwk;
    EXPECT_TRUE(pross.GetStakeStep(held));
    EXPECT_FALSE(pross.GetEwkData(heldEwk));
}

TEST_F(StepProssTest, SlopeLineStartingAtTheRoadbedEdgeFailsTheStake) {
    RoadData(4.875, 3.25);
    BenchSide right = RisingRight();
    right.slope = {{10, 4.5}, {14.875, 1.75}};
    suitetest::TraceLines trace;
    HDM::StakeStep out;
    HDM::CEwkData ewk;
    EXPECT_EQ(Process(LevelLeft(), right, out, ewk), CStepPross::kFailed);
    EXPECT_TRUE(trace.Has(L"\n Get Error slope line..."));
    EXPECT_TRUE(trace.Has(L"\nUnexpect virtual line failed..."));
    EXPECT_TRUE(out.m_units.IsEmpty());
}

TEST_F(StepProssTest, GroundHalvesWithoutACommonPointFail) {
    BenchSide right = RisingRight();
    right.ground = {{0.5, 0}, {3, 0}, {10, 1.75}, {30, 1.75}};
    suitetest::TraceLines trace;
    HDM::StakeStep out;
    HDM::CEwkData ewk;
    EXPECT_EQ(Process(LevelLeft(), right, out, ewk), CStepPross::kFailed);
    EXPECT_TRUE(trace.Has(L"\n return false"));
}

TEST_F(StepProssTest, RunWithCoincidingEndsOrAStepTooSmallIsNotStepped) {
    const AcDbLine point(kBenchOrigin, kBenchOrigin);
    const AcDbLine run(kBenchOrigin, AcGePoint3d(kBenchOrigin.x + 7, kBenchOrigin.y + 1.75, 0));
    struct Row {
        const char* name;
        const AcDbLine* run;
        double stepSize;
        const wchar_t* trace;
    };
    const Row rows[] = {
        {"one point", &point, 2, L"\nUnexpect data.len:1"},
        {"step of 0", &run, 0, L"\nUnexpect step size"},
        {"step below a millimetre", &run, 0.0009, L"\nUnexpect step size"},
        {"step not a number", &run, std::numeric_limits<double>::quiet_NaN(), L"\nUnexpect step size"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pross.SetStepParam(true, row.stepSize, 0.2, 0.4);
        suitetest::TraceLines trace;
        HDM::StakeStep out;
        AcDbPolyline* stepped = nullptr;
        EXPECT_FALSE(pross.DoStep(kBenchOrigin, kBenchCentreElev, row.run, out, stepped));
        EXPECT_EQ(stepped, nullptr);
        EXPECT_TRUE(out.m_units.IsEmpty());
        EXPECT_TRUE(trace.Has(row.trace));
    }
}

TEST_F(StepProssTest, RunShorterThanAStepGetsOneStepAndAnExactMultipleNoClosingStep) {
    struct Row {
        double length, step;
        std::vector<HDM::Distance_Elev> records;
    };
    const Row rows[] = {
        {1, 2, {{0, 95, 95}, {1, 95, 95.25}}},
        {4, 2, {{0, 95, 95}, {2, 95, 95.5}, {4, 95.5, 96}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        pross.SetStepParam(true, row.step, 0.2, 0.4);
        const AcDbLine run(kBenchOrigin,
                           AcGePoint3d(kBenchOrigin.x + row.length, kBenchOrigin.y + row.length / 4, 0));
        HDM::StakeStep out;
        AcDbPolyline* stepped = nullptr;
        ASSERT_TRUE(pross.DoStep(kBenchOrigin, kBenchCentreElev, &run, out, stepped));
        const std::unique_ptr<AcDbPolyline> owned(stepped);
        ASSERT_EQ(out.m_units.GetSize(), 1);
        ExpectRecords(out.m_units[0], row.records);
        AcGePoint3d end;
        stepped->getEndPoint(end);
        EXPECT_TRUE(end.isEqualTo(run.endPoint()));
    }
}

} // namespace

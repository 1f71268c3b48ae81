// Number texts, number lists, elevations between points and point arrays.
#include "frame_test.h"

#include "roadcore/frame/numlists.h"

#include "ge/acarray.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"
#include "roadstore/dlpoint.h"

#include <cmath>

namespace {

// Survey coordinates of the rows below.
constexpr double kNumListsE = 500000.0, kNumListsN = 3000000.0;

AcGePoint3d At(double dx, double dy, double z = 0) {
    return AcGePoint3d(kNumListsE + dx, kNumListsN + dy, z);
}

TEST(NumListsTest, NumberTextsLoseTrailingZerosOnlyAfterAPoint) {
    struct Case {
        double value;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {1.5, 3, L"1.5"}, {2.0, 2, L"2"}, {10.0, 0, L"10"}, {100.0, 1, L"100"}, {-0.25, 4, L"-0.25"}};
    for (const Case& c : cases)
        EXPECT_EQ(DL::ConvertDoubleToString(c.value, c.decimals), CString(c.text)) << c.value;
}

TEST(NumListsTest, SortingKeepsOneOfNearValues) {
    CArray<double, double> values;
    for (double v : {3.0, 1.0, 1.0005, 2.0})
        values.Add(v);
    DL::SortDoubleArray(values, 0.001);
    ASSERT_EQ(values.GetSize(), 3);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(values[2], 3.0);

    AcArray<double> params;
    for (double v : {1.0, 1.0005, 2.0})
        params.append(v);
    DL::RemoveSameParam(params, 0.001);
    ASSERT_EQ(params.length(), 2);
    EXPECT_EQ(params[0], 1.0005) << "the earlier of near neighbours goes";
    EXPECT_EQ(params[1], 2.0);
}

TEST(NumListsTest, ElevationBetweenTwoPointsByPlanPosition) {
    const AcGePoint3d p1 = At(0, 0, 10), p2 = At(10, 0, 20);
    struct Case {
        int kind;
        AcGePoint3d at;
        double z;
    } cases[] = {
        {0, At(4, 0), 14.0},
        {7, At(4, 0), 14.0},          // another kind is kind 0
        {0, At(10, 0.0000001), 20.0}, // within 1e-6 of P2 in plan
        {1, At(0, 0), 10.0},          // every kind gives P1's z at P1
        // With s = L / r (r the plan distance to P2): 2 dz / (s + s^2) and 2 dz / (s + s^3).
        {1, At(5, 0), 20.0 - 2 * 10.0 / (2 + 4)},
        {2, At(5, 0), 20.0 - 2 * 10.0 / (2 + 8)},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = c.at;
        DL::CalcPoint(p1, p2, c.kind, p);
        EXPECT_NEAR(p.z, c.z, ge::kZeroLength * 1e3) << c.kind << " at " << c.at.x - kNumListsE;
    }
    // P1 and P2 at one plan position: P1's z, never a division by zero.
    AcGePoint3d p = At(3, 4);
    DL::CalcPoint(At(0, 0, 7), At(0, 0, 9), 0, p);
    EXPECT_EQ(p.z, 7.0);

    // The new form takes kind 3 as 0 and traces a bad kind, z kept.
    p = At(4, 0, -1);
    DL::CalcPoint_New(p1, p2, 3, p);
    EXPECT_NEAR(p.z, 14.0, ge::kZeroLength * 1e3);
    frametest::TraceLines trace;
    p = At(4, 0, -1);
    DL::CalcPoint_New(p1, p2, 4, p);
    EXPECT_EQ(p.z, -1.0);
    EXPECT_TRUE(trace.Has(L"Unexpect CalcPoint_New kind:4"));
}

TEST(NumListsTest, ThinningPointArrays) {
    AcGePoint3dArray same;
    for (int i = 0; i < 4; ++i)
        same.append(At(0, 0));
    PointPub::ReducePointArrayAtEnd(same, 0.001);
    EXPECT_EQ(same.length(), 2) << "never fewer than two";

    AcGePoint3dArray ends;
    for (double dx : {0.0, 0.0005, 5.0, 10.0, 10.0002})
        ends.append(At(dx, 0));
    PointPub::ReducePointArrayAtEnd(ends, 0.001);
    ASSERT_EQ(ends.length(), 3);
    EXPECT_EQ(ends[0], At(0.0005, 0));
    EXPECT_EQ(ends[2], At(10.0, 0));

    AcGePoint3dArray run;
    for (double dx : {0.0, 0.0004, 0.0008, 3.0})
        run.append(At(dx, 0));
    PointPub::ReducePointArray(run, 0.001);
    ASSERT_EQ(run.length(), 2);
    EXPECT_EQ(run[0], At(0.0008, 0)) << "of a run of close points the last stays";

    AcGePoint3dArray points, others;
    for (double dx : {0.0, 1.0, 2.0})
        points.append(At(dx, 0));
    others.append(At(2.0, 0.0));
    others.append(At(0.0, 0.0));
    PointPub::ReducePointArray(points, others, 0.001);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], At(1.0, 0));
    EXPECT_EQ(points[1], At(2.0, 0)) << "the last point stays";

    AcGePoint3dArray repeat;
    for (double dx : {0.0, 0.0005, 1.0})
        repeat.append(At(dx, 0, dx));
    PointPub::RemoveRepeatPoint(repeat, 0.001);
    ASSERT_EQ(repeat.length(), 2);
    EXPECT_EQ(repeat[0], At(0, 0, 0));
    EXPECT_EQ(repeat[1], At(1, 0, 1));
    PointPub::RemovaSamePoint(repeat, 100.0);
    EXPECT_EQ(repeat.length(), 2);
}

TEST(NumListsTest, SearchingConvertingAndPlanMeasures) {
    AcGePoint3dArray points;
    points.append(At(0, 0, 5));
    points.append(At(3, 4, 9));
    // Exactly at the tolerance in plan: found (the bound is inclusive); z does not count.
    EXPECT_EQ(PointPub::FindPointAtPointArray(points, At(3, 4 + 0.5, 100), 0.5), 1);
    EXPECT_EQ(PointPub::FindPointAtPointArray(points, At(3, 5, 9), 0.5), -1);
    EXPECT_EQ(PointPub::PlaneDist(At(0, 0, 1), At(3, 4, 50)), 5.0);
    EXPECT_NEAR(PointPub::PlaneAngle(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), 5 * ge::kPi / 4,
                ge::kZeroLength);
    EXPECT_NEAR(PointPub::PlaneAngle(At(0, 1), At(0, 0)), ge::kPi / 2, ge::kZeroLength);
    // In a vertical plane the measures are the plane's own.
    const AcGePlane vertical(AcGePoint3d(kNumListsE, kNumListsN, 0), AcGeVector3d(0, 1, 0));
    EXPECT_NEAR(PointPub::PlaneDist(At(0, 0, 0), At(0, 7, 3), vertical), 3.0, ge::kZeroLength);

    AcGePoint2dArray flat;
    PointPub::AcGePoint3dArrayToAcGePoint2dArray(points, flat);
    ASSERT_EQ(flat.length(), 2);
    EXPECT_EQ(flat[1], AcGePoint2d(kNumListsE + 3, kNumListsN + 4));
    AcGePoint3dArray back;
    back.append(At(9, 9, 9));
    PointPub::AcGePoint2dArrayToAcGePoint3dArray(flat, back);
    ASSERT_EQ(back.length(), 3) << "appended";
    EXPECT_EQ(back[2], At(3, 4, 0));

    // The plan points of the road data files append the same way.
    CArray<DL::Point2d, DL::Point2d&> plan;
    DL::Point2d p(kNumListsE + 1, kNumListsN + 2);
    plan.Add(p);
    AcGePoint2dArray plan2d;
    plan2d.append(AcGePoint2d(0, 0));
    PointPub::Point2dArrayToAcGePoint2dArray(plan, plan2d);
    ASSERT_EQ(plan2d.length(), 2);
    EXPECT_EQ(plan2d[1], AcGePoint2d(kNumListsE + 1, kNumListsN + 2));
    AcGePoint3dArray plan3d;
    PointPub::Point2dArrayToAcGePoint3dArray(plan, plan3d);
    ASSERT_EQ(plan3d.length(), 1);
    EXPECT_EQ(plan3d[0], At(1, 2, 0));
}

} // namespace

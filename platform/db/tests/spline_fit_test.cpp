// Fit points removed from a spline: the curve runs through the rest.
#include "db/dbspline.h"

#include <gtest/gtest.h>

namespace {

// Offsets that put the curve far from the origin, where rounding in the coordinates is larger.
constexpr double kE = 500000.0, kN = 3000000.0;

// The point at x = 10 stands 5 above the others, which lie on one line. Once it is gone, the curve
// has to be straight.
TEST(SplineFitTest, RemovingAFitPointLeavesTheCurveThroughTheOthers) {
    AcGePoint3dArray fit;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        fit.append(AcGePoint3d(kE + x, kN + (x == 10.0 ? 5.0 : 0.0), 0));
    AcDbSpline spline(fit);
    ASSERT_EQ(spline.removeFitPointAt(1), Acad::eOk);
    ASSERT_EQ(spline.numFitPoints(), 3);
    AcGePoint3d p;
    // The later points move down by one: index 1 now holds the point at x = 20.
    ASSERT_EQ(spline.getFitPointAt(1, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint3d(kE + 20, kN, 0));
    AcGePoint3d on;
    ASSERT_EQ(spline.getClosestPointTo(AcGePoint3d(kE + 10, kN + 5, 0), on), Acad::eOk);
    EXPECT_NEAR(on.y, kN, 1e-6) << "the bump went with its point";

    // Three points are left, so the valid indices are 0 to 2.
    EXPECT_EQ(spline.removeFitPointAt(3), Acad::eInvalidIndex);
    EXPECT_EQ(spline.removeFitPointAt(-1), Acad::eInvalidIndex);
    ASSERT_EQ(spline.removeFitPointAt(0), Acad::eOk);
    // Index 0 exists here, so the refusal comes from the count.
    EXPECT_EQ(spline.removeFitPointAt(0), Acad::eDegenerateGeometry) << "two points stay";
    EXPECT_EQ(spline.numFitPoints(), 2);
}

TEST(SplineFitTest, ASplineOfControlPointsHasNoFitPointToRemove) {
    AcGePoint3dArray ctrl;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        ctrl.append(AcGePoint3d(kE + x, kN, 0));
    AcGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        knots.append(k);
    AcDbSpline spline(3, false, false, false, ctrl, knots, AcGeDoubleArray());
    // With no fit points even index 0 is out of range, and the control points stay untouched.
    EXPECT_EQ(spline.removeFitPointAt(0), Acad::eInvalidIndex);
    EXPECT_EQ(spline.numControlPoints(), 4);
}

} // namespace

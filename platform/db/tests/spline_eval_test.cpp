// The spline's evaluation at the ends of its range, clamped and unclamped,
// against the geometry library's B-spline.
#include "db/dbspline.h"
#include "ge/gegbl.h"
#include "ge/knotvector.h"
#include "ge/nurbcurve3d.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    double knots[11];
};

TEST(SplineEvalTest, EndsOfTheRangeLieOnTheCurveForClampedAndUnclampedKnots) {
    const Case cases[] = {
        {"clamped", {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}},
        {"unclamped", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    AcGePoint3dArray ctrl;
    const double xs[7][2] = {{0, 0}, {10, 8}, {20, -4}, {30, 6}, {40, 0}, {50, 9}, {60, 2}};
    for (const auto& xy : xs)
        ctrl.append(AcGePoint3d(500000 + xy[0], 3000000 + xy[1], 0));
    for (const Case& c : cases) {
        AcGeDoubleArray knots;
        for (double k : c.knots)
            knots.append(k);
        AcDbSpline spline(3, false, false, false, ctrl, knots, AcGeDoubleArray(), 0.0, 0.0);
        const AcGeNurbCurve3d reference(3, AcGeKnotVector(knots), ctrl, false);
        double start = 0, end = 0;
        ASSERT_EQ(spline.getStartParam(start), Acad::eOk);
        ASSERT_EQ(spline.getEndParam(end), Acad::eOk);
        for (double t : {start, (start + end) / 2, end}) {
            AcGePoint3d p;
            ASSERT_EQ(spline.getPointAtParam(t, p), Acad::eOk);
            EXPECT_TRUE(p.isEqualTo(reference.evalPoint(t), ge::kCurveTol)) << c.name << " t=" << t;
            AcGeVector3d d;
            ASSERT_EQ(spline.getFirstDeriv(t, d), Acad::eOk);
            // The control polygon's legs are about 10 to 20 long: the tangent is of that size.
            EXPECT_LT(d.length(), 100.0) << c.name << " t=" << t;
        }
    }
}

} // namespace

// Degenerate input: zero-length vectors and segments, coincident points,
// empty chains. Each has a defined, documented answer and never a crash.
#include "ge/circarc2d.h"
#include "ge/compositecurve2d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/nurbcurve3d.h"
#include "ge/plane.h"
#include "ge/polyline2d.h"

#include <gtest/gtest.h>

namespace {

TEST(GeDegenerate, ZeroLengthSegment) {
    const AcGeLineSeg2d dot(AcGePoint2d(1, 1), AcGePoint2d(1, 1));
    EXPECT_TRUE(dot.closestPointTo({5, 5}).isEqualTo({1, 1}));
    EXPECT_DOUBLE_EQ(dot.paramOf({5, 5}), 0.0);
    EXPECT_DOUBLE_EQ(dot.length(), 0.0);
    EXPECT_DOUBLE_EQ(dot.paramAtLength(0, 3), 0.0);
    EXPECT_TRUE(dot.direction().isZeroLength());
    EXPECT_TRUE(dot.isOn({1, 1}));
    AcGe::EntityId kind;
    EXPECT_TRUE(dot.isDegenerate(kind));
    EXPECT_EQ(kind, AcGe::kPointEnt2d);
    AcGeCurve2dPtrArray out;
    dot.getTrimmedOffset(1, out);
    EXPECT_TRUE(out.isEmpty());
    AcGePoint2d p;
    EXPECT_FALSE(dot.intersectWith(AcGeLineSeg2d(AcGePoint2d(0, 1), AcGePoint2d(2, 1)), p));
}

TEST(GeDegenerate, ZeroAxesAndNormals) {
    // A rotation about a zero axis is the identity; a plane with a zero
    // normal is the XY plane through its origin.
    EXPECT_TRUE(AcGeMatrix3d::rotation(1.0, AcGeVector3d()).isEqualTo(AcGeMatrix3d::kIdentity));
    const AcGePlane p({0, 0, 3}, AcGeVector3d());
    EXPECT_TRUE(p.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(p.isOn({5, 5, 3}));
    EXPECT_DOUBLE_EQ(AcGeVector3d().angleOnPlane(AcGePlane::kXYPlane), 0.0);
    // Mirroring in a point twice is the identity.
    const AcGeMatrix3d m = AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3));
    EXPECT_TRUE((m * m).isEqualTo(AcGeMatrix3d::kIdentity));
}

// A vector whose squared length passes the largest double keeps its
// direction when made a unit vector (a drawing file's axis of huge
// components), in 2-D and 3-D.
TEST(GeDegenerate, HugeComponentsNormaliseToTheirDirection) {
    const double big = 1.6832434884954795e212;
    const AcGeVector3d v = AcGeVector3d(0, 1, big).normal();
    EXPECT_DOUBLE_EQ(v.x, 0.0);
    EXPECT_DOUBLE_EQ(v.y, 1 / big);
    EXPECT_DOUBLE_EQ(v.z, 1.0);
    const AcGeVector3d w = AcGeVector3d(-3e200, 4e200, 0).normal();
    EXPECT_DOUBLE_EQ(w.x, -0.6);
    EXPECT_DOUBLE_EQ(w.y, 0.8);
    const AcGeVector2d u = AcGeVector2d(3e300, -4e300).normal();
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, -0.8);
}

TEST(GeDegenerate, ArcsWithoutSize) {
    const AcGeCircArc2d point(AcGePoint2d(2, 2), 0.0);
    EXPECT_TRUE(point.closestPointTo({5, 5}).isEqualTo({2, 2}));
    AcGeLine2d tangentLine;
    EXPECT_FALSE(point.tangent({2, 2}, tangentLine));
    EXPECT_DOUBLE_EQ(point.paramAtLength(0, 1), 0.0);
    // A negative radius is taken by its size.
    EXPECT_DOUBLE_EQ(AcGeCircArc2d(AcGePoint2d(0, 0), -2.0).radius(), 2.0);
    // A zero sweep stays a zero sweep (no silent full circle).
    const AcGeCircArc2d none(AcGePoint2d(0, 0), 1, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(none.length(), 0.0);
    EXPECT_FALSE(none.isClosed());
}

TEST(GeDegenerate, EmptyAndSinglePointChains) {
    const AcGePolyline2d empty;
    EXPECT_DOUBLE_EQ(empty.length(), 0.0);
    EXPECT_TRUE(empty.evalPoint(3).isEqualTo(AcGePoint2d::kOrigin));
    AcGePoint2dArray one;
    one.append({4, 4});
    const AcGePolyline2d single(one);
    EXPECT_TRUE(single.closestPointTo({0, 0}).isEqualTo({4, 4}));
    const AcGeCompositeCurve2d nothing;
    EXPECT_DOUBLE_EQ(nothing.length(), 0.0);
    EXPECT_TRUE(nothing.evalPoint(1).isEqualTo(AcGePoint2d::kOrigin));
    AcGePoint3dArray same;
    same.append({1, 1, 1});
    same.append({1, 1, 1});
    const AcGeNurbCurve3d spline(same); // coincident fit points: a point
    EXPECT_TRUE(spline.evalPoint(0.5).isEqualTo({1, 1, 1}));
}

TEST(GeDegenerate, OverlongSweepIsCut) {
    // A sweep above a full turn is cut to one turn.
    const AcGeCircArc2d wide(AcGePoint2d(0, 0), 1, 0, 10);
    EXPECT_NEAR(wide.endAng() - wide.startAng(), 2 * 3.141592653589793, 1e-15);
    EXPECT_TRUE(wide.isClosed());
}

} // namespace

// The curve protocol on old-style polylines through their vertices, and
// colour values.
#include "db/dbents.h"
#include "db/dbents2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectPoint(const AcGePoint3d& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// (0,0,0) → (3,4,0) → (3,4,12): segments of length 5 and 12.
AcDb3dPolyline* rising(bool closed = false) {
    // The mesh of points is built in no database, so whoever calls this owns the polyline and must
    // delete it.
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(3, 4, 0));
    pts.append(AcGePoint3d(3, 4, 12));
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, closed);
}

// The parameter is the index of a vertex plus the fraction of the way to the next one, so three
// vertices in an open chain run from 0 to 2. Distance is the real length along the segments.
TEST(Polyline3d, ParamsAndDistancesAlongTheVertices) {
    std::unique_ptr<AcDb3dPolyline> pl(rising());
    EXPECT_FALSE(pl->isPlanar());
    double t = -1;
    ASSERT_EQ(pl->getStartParam(t), Acad::eOk);
    EXPECT_EQ(t, 0);
    ASSERT_EQ(pl->getEndParam(t), Acad::eOk);
    EXPECT_EQ(t, 2);
    struct Case {
        double param, dist, x, y, z;
    };
    // At parameter 1.25 the first segment is done and a quarter of the second is covered: 5 + 0.25
    // * 12 = 8, at height 3. Each row is then checked in both directions, from parameter, distance
    // and point.
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {0.5, 2.5, 1.5, 2, 0}, {1, 5, 3, 4, 0}, {1.25, 8, 3, 4, 3}, {2, 17, 3, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        AcGePoint3d p;
        ASSERT_EQ(pl->getPointAtParam(c.param, p), Acad::eOk);
        expectPoint(p, c.x, c.y, c.z);
        double d = -1;
        ASSERT_EQ(pl->getDistAtParam(c.param, d), Acad::eOk);
        EXPECT_NEAR(d, c.dist, 1e-9);
        ASSERT_EQ(pl->getParamAtDist(c.dist, t), Acad::eOk);
        EXPECT_NEAR(t, c.param, 1e-9);
        ASSERT_EQ(pl->getParamAtPoint(AcGePoint3d(c.x, c.y, c.z), t), Acad::eOk);
        EXPECT_NEAR(t, c.param, 1e-9);
        ASSERT_EQ(pl->getPointAtDist(c.dist, p), Acad::eOk);
        expectPoint(p, c.x, c.y, c.z);
    }
    AcGePoint3d p;
    // Values past the end, 2 for the parameter and 17 for the distance, are refused and not
    // clamped. A point off the curve is likewise refused, not moved to the nearest place on it.
    EXPECT_EQ(pl->getPointAtParam(2.5, p), Acad::eInvalidInput);
    EXPECT_EQ(pl->getParamAtDist(17.5, t), Acad::eInvalidInput);
    EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(1, 1, 1), t), Acad::eInvalidInput);
}

TEST(Polyline3d, DerivativesClosestPointsAndSplits) {
    std::unique_ptr<AcDb3dPolyline> pl(rising());
    AcGeVector3d v;
    ASSERT_EQ(pl->getFirstDeriv(0.5, v), Acad::eOk);
    // One unit of parameter covers a whole segment, so the derivative is the full segment vector
    // and not a unit one. It is constant along the segment, which makes the second derivative
    // zero.
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(3, 4, 0)));
    ASSERT_EQ(pl->getFirstDeriv(1.5, v), Acad::eOk);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 0, 12)));
    ASSERT_EQ(pl->getSecondDeriv(1.5, v), Acad::eOk);
    EXPECT_TRUE(v.isZeroLength());

    AcGePoint3d on;
    // The point lies beside the upright segment, so the nearest place keeps its height: (3, 4, 6).
    ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(5, 4, 6), on), Acad::eOk);
    expectPoint(on, 3, 4, 6);
    // This point lies behind the start, so the start vertex is nearest. With the curve extended,
    // the first segment's line runs back through the point itself.
    ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(-3, -4, 0), on), Acad::eOk);
    expectPoint(on, 0, 0, 0);
    ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(-3, -4, 0), on, true), Acad::eOk); // extended back
    expectPoint(on, -3, -4, 0);

    AcGeDoubleArray params;
    // The parameters are given out of order on purpose. The pieces still come back from start to
    // end: 0 to 0.5 has length 2.5, 0.5 to 1.5 has 2.5 + 6, and 1.5 to 2 has 6.
    params.append(1.5);
    params.append(0.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(pl->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    const double lengths[] = {2.5, 2.5 + 6, 6};
    for (int i = 0; i < 3; ++i) {
        auto* c = AcDb3dPolyline::cast(static_cast<AcDbEntity*>(pieces[i]));
        ASSERT_NE(c, nullptr);
        double end = 0, len = 0;
        c->getEndParam(end);
        c->getDistAtParam(end, len);
        EXPECT_NEAR(len, lengths[i], 1e-9);
        // The pieces are new curves that belong to the caller.
        delete c;
    }
}

TEST(Polyline3d, ClosedChainAndArea) {
    // A closed square tilted about X by 45°: side 2, area 4.
    const double s = std::sqrt(2.0);
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(2, 0, 0));
    pts.append(AcGePoint3d(2, s, s));
    pts.append(AcGePoint3d(0, s, s));
    pts.append(AcGePoint3d(1, 0.5, 7)); // out of plane, removed below
    AcDb3dPolyline flatSquare(AcDb::k3dSimplePoly, AcGePoint3dArray(), true);
    // The loop stops after four points, so the one off the plane is left out and the square stays
    // flat enough to have an area.
    for (int i = 0; i < 4; ++i)
        flatSquare.appendVertex(new AcDb3dPolylineVertex(pts[i]));
    double end = 0, len = 0, area = 0;
    ASSERT_EQ(flatSquare.getEndParam(end), Acad::eOk);
    // Being closed adds a fourth segment from the last vertex to the first, so the end is 4, not
    // 3, and the length is 4 * 2 = 8.
    EXPECT_EQ(end, 4);
    ASSERT_EQ(flatSquare.getDistAtParam(end, len), Acad::eOk);
    EXPECT_NEAR(len, 8, 1e-9);
    ASSERT_EQ(flatSquare.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4, 1e-9);
    AcGePoint3d p;
    ASSERT_EQ(flatSquare.getPointAtParam(3.5, p), Acad::eOk); // back towards the start
    expectPoint(p, 0, s / 2, s / 2);
}

TEST(Polyline3d, FlatOnesRunAsLightweightPolylines) {
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 5));
    pts.append(AcGePoint3d(4, 0, 5));
    pts.append(AcGePoint3d(4, 3, 5));
    AcDb3dPolyline pl(AcDb::k3dSimplePoly, pts);
    EXPECT_TRUE(pl.isPlanar());
    AcDbPolyline lw;
    // The three points share the height 5, so the chain is flat and can be turned into a
    // lightweight polyline with the same vertices.
    ASSERT_EQ(pl.toPolyline(lw), Acad::eOk);
    EXPECT_EQ(lw.numVerts(), 3u);
    AcGePoint3d p;
    // The first segment uses up 4 of the 5.5, leaving 1.5 along the second. The point keeps the
    // height 5.
    ASSERT_EQ(pl.getPointAtDist(5.5, p), Acad::eOk);
    expectPoint(p, 4, 1.5, 5);
}

// Without vertices both kinds name the error for the conversion. For the curve calls the test asks
// just that they fail, not with which status.
TEST(Polyline3d, NoVerticesIsDegenerate) {
    AcDb3dPolyline p3;
    AcDb2dPolyline p2;
    AcDbPolyline out;
    EXPECT_EQ(p3.toPolyline(out), Acad::eDegenerateGeometry);
    EXPECT_EQ(p2.toPolyline(out), Acad::eDegenerateGeometry);
    double t = 0;
    AcGePoint3d p;
    EXPECT_NE(p3.getEndParam(t), Acad::eOk);
    EXPECT_NE(p2.getPointAtParam(0, p), Acad::eOk);
}

TEST(Polyline2d, CurveProtocolWithBulges) {
    // (0,0) → (4,0) with bulge 1 (a half circle of radius 2 below) → (4,4)... as
    // a 2d polyline: (0,0) –bulge 1→ (4,0) → (4,3).
    AcDb2dPolyline pl;
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. Over a
    // chord of 4 its radius is 2 and its length 2 * pi, which is the distance expected at
    // parameter 1.
    pl.appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 1.0));
    pl.appendVertex(new AcDb2dVertex(AcGePoint3d(4, 0, 0)));
    pl.appendVertex(new AcDb2dVertex(AcGePoint3d(4, 3, 0)));
    const double pi = 3.14159265358979323846;
    double d = 0;
    ASSERT_EQ(pl.getDistAtParam(1, d), Acad::eOk);
    EXPECT_NEAR(d, 2 * pi, 1e-9);
    AcGePoint3d p;
    ASSERT_EQ(pl.getPointAtParam(0.5, p), Acad::eOk);
    expectPoint(p, 2, -2, 0); // counter-clockwise from (0,0): below the chord
    // The arc takes 2 * pi of the distance, and the other 1.5 runs up the straight segment from
    // (4, 0).
    ASSERT_EQ(pl.getPointAtDist(2 * pi + 1.5, p), Acad::eOk);
    expectPoint(p, 4, 1.5, 0);
}

TEST(EntityColor, ValueAndMethods) {
    AcCmEntityColor c;
    EXPECT_TRUE(c.isByLayer());
    EXPECT_EQ(c.colorIndex(), 256);
    ASSERT_EQ(c.setColorIndex(1), Acad::eOk);
    EXPECT_TRUE(c.isByACI());
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 0);
    // An index out of range is refused and the earlier index 1 stays.
    EXPECT_EQ(c.setColorIndex(300), Acad::eInvalidInput);
    EXPECT_EQ(c.colorIndex(), 1);
    c.setColorIndex(0);
    EXPECT_TRUE(c.isByBlock());
    // Setting red, green and blue also switches the method from by-block to by-colour.
    c.setRGB(0, 0, 255);
    EXPECT_EQ(c.colorMethod(), AcCmEntityColor::kByColor);
    EXPECT_EQ(c.colorIndex(), 5); // nearest index: blue
    EXPECT_EQ(c.blue(), 255);
    AcCmEntityColor fg(AcCmEntityColor::kForeground);
    EXPECT_TRUE(fg.isForeground());
    // The same value through AcCmColor and back.
    AcCmColor cm;
    cm.setEntityColor(c);
    EXPECT_TRUE(cm.isByColor());
    EXPECT_EQ(cm.color(), c.color());
    EXPECT_EQ(cm.entityColor(), c);
    AcCmEntityColor other;
    EXPECT_EQ(other.setColor(0x12000000), Acad::eInvalidInput);
    // The refused value leaves the colour as it was constructed, by layer.
    EXPECT_TRUE(other.isByLayer());
}

} // namespace

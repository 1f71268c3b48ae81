#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/scale3d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const AcGeTol kTight(1e-9, 1e-9);

TEST(GeMatrix3d, TransformsTable) {
    struct Case {
        const char* name;
        AcGeMatrix3d m;
        AcGePoint3d in, out;
    } cases[] = {
        {"identity", AcGeMatrix3d::kIdentity, {1, 2, 3}, {1, 2, 3}},
        {"translation", AcGeMatrix3d::translation({1, -1, 2}), {1, 2, 3}, {2, 1, 5}},
        {"rotation about z", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis), {1, 0, 7}, {0, 1, 7}},
        {"rotation about centre",
         AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, {1, 1, 0}),
         {2, 1, 0},
         {0, 1, 0}},
        {"rotation about x", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis), {0, 1, 0}, {0, 0, 1}},
        {"scaling about centre", AcGeMatrix3d::scaling(2, {1, 1, 1}), {2, 3, 1}, {3, 5, 1}},
        {"mirror in plane",
         AcGeMatrix3d::mirroring(AcGePlane({0, 0, 1}, AcGeVector3d::kZAxis)),
         {3, 4, 5},
         {3, 4, -3}},
        {"mirror in point", AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)), {2, 3, 4}, {0, -1, -2}},
        {"mirror in line",
         AcGeMatrix3d::mirroring(AcGeLine3d({0, 1, 0}, AcGeVector3d::kXAxis)),
         {5, 3, 2},
         {5, -1, -2}},
        {"projection along z",
         AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis),
         {3, 4, 5},
         {3, 4, 0}},
        {"oblique projection",
         AcGeMatrix3d::projection(AcGePlane::kXYPlane, {1, 0, 1}),
         {3, 4, 5},
         {-2, 4, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE((c.m * c.in).isEqualTo(c.out, kTight)) << c.name;
        // Every one of these but the projections is invertible and undoes itself.
        if (!c.m.isSingular()) {
            EXPECT_TRUE((c.m.inverse() * c.out).isEqualTo(c.in, kTight)) << c.name;
        }
    }
}

TEST(GeMatrix3d, CompositionOrderAndInverse) {
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    const AcGeMatrix3d t = AcGeMatrix3d::translation({10, 0, 0});
    // t * r rotates first, then translates.
    EXPECT_TRUE(((t * r) * AcGePoint3d(1, 0, 0)).isEqualTo({10, 1, 0}, kTight));
    EXPECT_TRUE(((r * t) * AcGePoint3d(1, 0, 0)).isEqualTo({0, 11, 0}, kTight));
    AcGeMatrix3d m = t;
    m.postMultBy(r);
    EXPECT_TRUE(m.isEqualTo(t * r));
    m = t;
    m.preMultBy(r);
    EXPECT_TRUE(m.isEqualTo(r * t));
    const AcGeMatrix3d a = t * r * AcGeMatrix3d::scaling(3, {1, 2, 3});
    EXPECT_TRUE((a * a.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, kTight));
    EXPECT_NEAR(a.det(), 27, 1e-9);
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).det(), -1, 1e-12);
    EXPECT_TRUE(a.transpose().transpose().isEqualTo(a));
    EXPECT_TRUE(r.isUniScaledOrtho());
    EXPECT_TRUE(a.isUniScaledOrtho());
    EXPECT_DOUBLE_EQ(a.scale(), 3);
}

TEST(GeMatrix3d, SingularMatrixReportsFailure) {
    const AcGeMatrix3d flat = AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis);
    EXPECT_TRUE(flat.isSingular());
    AcGeMatrix3d out;
    EXPECT_FALSE(flat.inverse(out, 1e-12));
    EXPECT_TRUE(out.isEqualTo(AcGeMatrix3d::kIdentity)); // untouched
    AcGeMatrix3d same = flat;
    same.invert();
    EXPECT_TRUE(same.isEqualTo(flat));
    // Axes that span no space have no coordinates to align: the matrix is
    // left as it was (the aligning of its own inverse would be a made-up
    // transform).
    const AcGePoint3d o(500000, 3000000, 0);
    const AcGeVector3d x(1, 0, 0), y(0, 1, 0), inPlane(1, 1, 0);
    EXPECT_TRUE(AcGeMatrix3d::alignCoordSys(o, x, y, inPlane, AcGePoint3d::kOrigin, x, y, AcGeVector3d::kZAxis)
                    .isEqualTo(AcGeMatrix3d::kIdentity));
    AcGeMatrix3d kept = AcGeMatrix3d::translation({5, 0, 0});
    kept.setToAlignCoordSys(o, x, AcGeVector3d(0, 0, 0), AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, x, y,
                            AcGeVector3d::kZAxis);
    EXPECT_TRUE(kept.isEqualTo(AcGeMatrix3d::translation({5, 0, 0})));
    EXPECT_TRUE(AcGeMatrix2d::alignCoordSys({500000, 3000000}, {1, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 1})
                    .isEqualTo(AcGeMatrix2d::kIdentity));
}

TEST(GeMatrix3d, CoordinateSystems) {
    const AcGePoint3d o(10, 20, 0);
    const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
    AcGeMatrix3d ucs;
    ucs.setCoordSystem(o, x, y, z);
    // A UCS matrix maps UCS coordinates to world coordinates.
    EXPECT_TRUE((ucs * AcGePoint3d(1, 2, 3)).isEqualTo({8, 21, 3}, kTight));
    AcGePoint3d o2;
    AcGeVector3d x2, y2, z2;
    ucs.getCoordSystem(o2, x2, y2, z2);
    EXPECT_TRUE(o2.isEqualTo(o) && x2.isEqualTo(x) && y2.isEqualTo(y) && z2.isEqualTo(z));

    const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, o, x, y, z);
    EXPECT_TRUE(align.isEqualTo(ucs, kTight));
    AcGeMatrix3d back;
    back.setToAlignCoordSys(o, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                            AcGeVector3d::kZAxis);
    EXPECT_TRUE((back * ucs).isEqualTo(AcGeMatrix3d::kIdentity, kTight));

    const AcGePlane tilted({1, 2, 3}, AcGeVector3d(0, -1, 1));
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(tilted);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(tilted);
    EXPECT_TRUE((toWorld * AcGePoint3d::kOrigin).isEqualTo({1, 2, 3}, kTight));
    EXPECT_TRUE((toWorld * AcGeVector3d::kZAxis).isEqualTo(tilted.normal(), kTight));
    EXPECT_TRUE((toPlane * toWorld).isEqualTo(AcGeMatrix3d::kIdentity, kTight));
    const AcGePoint3d onPlane = tilted.evalPoint({2, 5});
    EXPECT_NEAR((toPlane * onPlane).z, 0, 1e-12);
}

TEST(GeMatrix3d, VectorsIgnoreTranslation) {
    const AcGeMatrix3d m =
        AcGeMatrix3d::translation({5, 5, 5}) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    AcGeVector3d v(1, 0, 0);
    v.transformBy(m);
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}, kTight));
    AcGePoint3d p(1, 0, 0);
    p.transformBy(m);
    EXPECT_TRUE(p.isEqualTo({5, 6, 5}, kTight));
}

TEST(GeMatrix2d, TransformsAndMirroring) {
    struct Case {
        const char* name;
        AcGeMatrix2d m;
        AcGePoint2d in, out;
    } cases[] = {
        {"rotation", AcGeMatrix2d::rotation(kPi / 2, {1, 0}), {2, 0}, {1, 1}},
        {"scaling", AcGeMatrix2d::scaling(0.5, {2, 2}), {4, 0}, {3, 1}},
        {"mirror point", AcGeMatrix2d::mirroring(AcGePoint2d(1, 1)), {3, 0}, {-1, 2}},
        {"mirror x axis", AcGeMatrix2d::mirroring(AcGeLine2d::kXAxis), {3, 2}, {3, -2}},
        {"mirror diagonal", AcGeMatrix2d::mirroring(AcGeLine2d({0, 1}, AcGeVector2d(1, 1))), {2, 0}, {-1, 3}},
        {"translation", AcGeMatrix2d::translation({1, 2}), {0, 0}, {1, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE((c.m * c.in).isEqualTo(c.out, kTight)) << c.name;
        EXPECT_TRUE((c.m.inverse() * c.out).isEqualTo(c.in, kTight)) << c.name;
    }
    const AcGeMatrix2d m = AcGeMatrix2d::mirroring(AcGeLine2d::kYAxis);
    EXPECT_NEAR(m.det(), -1, 1e-15);
    EXPECT_TRUE((m * m).isEqualTo(AcGeMatrix2d::kIdentity));
    const AcGeMatrix2d a = AcGeMatrix2d::alignCoordSys({0, 0}, {1, 0}, {0, 1}, {5, 5}, {0, 1}, {-1, 0});
    EXPECT_TRUE((a * AcGePoint2d(1, 0)).isEqualTo({5, 6}, kTight));
    AcGePoint2d p(3, 2);
    p.mirror(AcGeLine2d::kXAxis);
    EXPECT_TRUE(p.isEqualTo({3, -2}));
}

TEST(GeScale3d, MatrixAndExtraction) {
    const AcGeScale3d s(2, 3, -1);
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis) * AcGeMatrix3d(s);
    AcGeScale3d got;
    got.extractScale(m);
    EXPECT_TRUE(got.isEqualTo({2, 3, 1}, kTight));
    EXPECT_TRUE((s * s.inverse()).isEqualTo(AcGeScale3d::kIdentity));
    EXPECT_FALSE(s.isProportional());
    EXPECT_TRUE(AcGeScale3d(2).isProportional());
    EXPECT_TRUE(AcGeScale3d(0, 1, 2).inverse().isEqualTo({0, 1, 0.5})); // zero factor stays zero
}

TEST(GePlane, BasicsAndAxes) {
    double a, b, c, d;
    AcGePlane::kXYPlane.getCoefficients(a, b, c, d);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 0);
    const AcGePlane p({0, 0, 5}, AcGeVector3d(0, 0, 2));
    AcGePoint3d o;
    AcGeVector3d u, v;
    p.getCoordSystem(o, u, v);
    EXPECT_TRUE(u.isEqualTo(AcGeVector3d::kXAxis) && v.isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(p.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NEAR(p.distanceTo({1, 1, 8}), 3, 1e-15);
    EXPECT_NEAR(p.signedDistanceTo({1, 1, 2}), -3, 1e-15);
    EXPECT_TRUE(p.closestPointTo({1, 1, 8}).isEqualTo({1, 1, 5}));
    EXPECT_TRUE(p.isOn({7, -3, 5}));
    EXPECT_FALSE(p.isOn({7, -3, 5.001}));
    const AcGePlane three(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
    EXPECT_TRUE(three.isCoplanarTo(AcGePlane::kXYPlane));
    EXPECT_TRUE(AcGePlane(0, 0, 2, -4).isOn({3, 3, 2}));
    EXPECT_TRUE(AcGePoint3d(AcGePlane::kXYPlane, AcGePoint2d(3, 4)).isEqualTo({3, 4, 0}));
    EXPECT_TRUE(AcGePoint3d(3, 4, 9).convert2d(AcGePlane::kXYPlane).isEqualTo({3, 4}));
    EXPECT_TRUE(AcGePoint3d(3, 4, 9).project(AcGePlane::kXYPlane, {1, 0, 1}).isEqualTo({-6, 4, 0}));
}

TEST(GePlane, AngleOnPlaneGivesPlanAngle) {
    struct Case {
        AcGeVector3d v;
        double angle;
    } cases[] = {
        {{1, 0, 0}, 0}, {{0, 1, 5}, kPi / 2}, {{-1, 0, -3}, kPi}, {{1, -1, 0}, 7 * kPi / 4},
        {{0, 0, 1}, 0}, // no plan component
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.v.angleOnPlane(AcGePlane::kXYPlane), c.angle, 1e-15);
}

TEST(GePlane, IntersectionsWithLinesAndPlanes) {
    AcGePoint3d hit;
    EXPECT_TRUE(AcGePlane::kXYPlane.intersectWith(AcGeLine3d({1, 1, 5}, AcGeVector3d(0, 0, -1)), hit));
    EXPECT_TRUE(hit.isEqualTo({1, 1, 0}));
    EXPECT_FALSE(
        AcGePlane::kXYPlane.intersectWith(AcGeLine3d({1, 1, 5}, AcGeVector3d(1, 0, 0)), hit)); // parallel
    EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 5), AcGePoint3d(1, 1, 1)),
                                                   hit)); // short
    EXPECT_TRUE(AcGePlane::kXYPlane.intersectWith(
        AcGeLineSeg3d(AcGePoint3d(1, 1, 5), AcGePoint3d(1, 1, 1e-11)), hit)); // within tol
    EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(AcGeRay3d({1, 1, 5}, AcGeVector3d(0, 0, 1)), hit));

    AcGeLine3d line;
    EXPECT_TRUE(AcGePlane::kXYPlane.intersectWith(AcGePlane({0, 0, 0}, AcGeVector3d(1, 0, 0)), line));
    EXPECT_TRUE(line.direction().isParallelTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(line.isOn({0, 42, 0}));
    EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(AcGePlane({0, 0, 1}, AcGeVector3d::kZAxis), line));

    const AcGeBoundedPlane square({0, 0, 0}, AcGeVector3d(2, 0, 0), AcGeVector3d(0, 2, 0));
    EXPECT_TRUE(square.intersectWith(AcGeLine3d({1, 1, 5}, AcGeVector3d(0, 0, 1)), hit));
    EXPECT_FALSE(square.intersectWith(AcGeLine3d({3, 1, 5}, AcGeVector3d(0, 0, 1)), hit));
    EXPECT_TRUE(square.isOn({2, 2, 0}));
    EXPECT_FALSE(square.isOn({2.1, 2, 0}));
    EXPECT_TRUE(square.closestPointTo({3, 1, 4}).isEqualTo({2, 1, 0}));
    AcGeLineSeg3d cut;
    EXPECT_TRUE(square.intersectWith(AcGePlane({1, 0, 0}, AcGeVector3d::kXAxis), cut));
    EXPECT_NEAR(cut.length(), 2, 1e-12);
    EXPECT_FALSE(square.intersectWith(AcGePlane({3, 0, 0}, AcGeVector3d::kXAxis), cut));
    const AcGeBoundedPlane wall({1, -1, -1}, AcGeVector3d(0, 2, 0), AcGeVector3d(0, 0, 2));
    EXPECT_TRUE(square.intersectWith(wall, cut));
    EXPECT_NEAR(cut.length(), 1, 1e-12);
}

} // namespace

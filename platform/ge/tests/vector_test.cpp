#include "ge/gearrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(GeTolerance, DefaultIsDocumentedValue) {
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalVector(), 1e-10);
}

TEST(GeTolerance, PointEqualityHonoursGivenTolerance) {
    const AcGePoint3d a(1, 2, 3);
    struct Case {
        AcGePoint3d b;
        double tol;
        bool equal;
    } cases[] = {
        {{1, 2, 3}, 1e-10, true},           {{1 + 5e-11, 2, 3}, 1e-10, true},
        {{1 + 1e-9, 2, 3}, 1e-10, false},   {{1.0005, 2, 3}, 1e-3, true},
        {{1.0006, 2.0008, 3}, 1e-3, true}, // distance exactly 1e-3 (3-4-5)
        {{1.0006, 2.0009, 3}, 1e-3, false},
    };
    for (const auto& c : cases) {
        AcGeTol tol;
        tol.setEqualPoint(c.tol);
        EXPECT_EQ(a.isEqualTo(c.b, tol), c.equal) << c.b.x << "," << c.b.y << " tol " << c.tol;
        EXPECT_EQ(a.convert2d().isEqualTo(c.b.convert2d(), tol), c.equal);
    }
}

TEST(GeTolerance, GlobalToleranceIsUsedByDefaultAndCanBeChanged) {
    const AcGeTol saved = AcGeContext::gTol;
    const AcGePoint2d a(0, 0), b(1e-7, 0);
    EXPECT_FALSE(a.isEqualTo(b));
    AcGeContext::gTol.setEqualPoint(1e-6);
    EXPECT_TRUE(a.isEqualTo(b));
    EXPECT_TRUE(a == b);
    AcGeContext::gTol = saved;
}

TEST(GeVector3d, Arithmetic) {
    const AcGeVector3d u(1, 2, 3), v(-2, 0.5, 4);
    EXPECT_TRUE((u + v).isEqualTo({-1, 2.5, 7}));
    EXPECT_TRUE((u - v).isEqualTo({3, 1.5, -1}));
    EXPECT_TRUE((u * 2).isEqualTo({2, 4, 6}));
    EXPECT_TRUE((2 * u).isEqualTo({2, 4, 6}));
    EXPECT_TRUE((u / 2).isEqualTo({0.5, 1, 1.5}));
    EXPECT_TRUE((-u).isEqualTo({-1, -2, -3}));
    EXPECT_DOUBLE_EQ(u.dotProduct(v), -2 + 1 + 12);
    EXPECT_TRUE(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis).isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(u.crossProduct(v).isPerpendicularTo(u));
    EXPECT_DOUBLE_EQ(AcGeVector3d(3, 4, 12).length(), 13);
    EXPECT_DOUBLE_EQ(AcGeVector3d(3, 4, 12).lengthSqrd(), 169);
    AcGePoint3d p(1, 1, 1);
    EXPECT_TRUE((p + u).isEqualTo({2, 3, 4}));
    EXPECT_TRUE(((p + u) - p).isEqualTo(u));
    EXPECT_TRUE(p.asVector().asPoint().isEqualTo(p));
    EXPECT_DOUBLE_EQ(AcGePoint3d(1, 2, 3).distanceTo({4, 6, 3}), 5);
    EXPECT_TRUE(AcGePoint3d(1, 2, 3).convert2d().isEqualTo({1, 2}));
    EXPECT_DOUBLE_EQ(p[2], 1);
}

TEST(GeVector3d, NormalOfZeroVectorIsZeroAndFlagged) {
    AcGeVector3d zero;
    AcGe::ErrorCondition flag = AcGe::kOk;
    zero.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_TRUE(zero.isZeroLength());
    EXPECT_TRUE(AcGeVector3d(0, 0, 1e-12).normal().isZeroLength());
    AcGeVector3d v(0, 3, 4);
    v.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    EXPECT_TRUE(v.isEqualTo({0, 0.6, 0.8}));
    EXPECT_TRUE(v.isUnitLength());
    EXPECT_DOUBLE_EQ(zero.angleTo(AcGeVector3d::kXAxis), 0.0);
    EXPECT_FALSE(zero.isParallelTo(AcGeVector3d::kXAxis));
    EXPECT_FALSE(zero.isPerpendicularTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(zero.perpVector().isZeroLength());
}

TEST(GeVector2d, AngleQuadrants) {
    struct Case {
        AcGeVector2d v;
        double angle;
    } cases[] = {
        {{1, 0}, 0},         {{1, 1}, kPi / 4},       {{0, 2}, kPi / 2},      {{-1, 1}, 3 * kPi / 4},
        {{-1, 0}, kPi},      {{-1, -1}, 5 * kPi / 4}, {{0, -1}, 3 * kPi / 2}, {{1, -1}, 7 * kPi / 4},
        {{1, -1e-300}, 0.0}, // rounds to 2π, must read 0
        {{0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.v.angle(), c.angle, 1e-14) << c.v.x << "," << c.v.y;
        EXPECT_LT(c.v.angle(), 2 * kPi);
        EXPECT_NEAR(AcGeVector2d::kXAxis.angleTo(c.v), c.angle, 1e-14);
    }
}

TEST(GeVector2d, AngleToIsCounterClockwiseFromThis) {
    struct Case {
        AcGeVector2d from, to;
        double angle;
    } cases[] = {
        {{0, 1}, {1, 0}, 3 * kPi / 2}, {{1, 0}, {0, 1}, kPi / 2}, {{0, 1}, {-1, 0}, kPi / 2},
        {{-1, -1}, {1, 1}, kPi},       {{2, 2}, {1, 1}, 0},       {{1, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.from.angleTo(c.to), c.angle, 1e-14);
}

TEST(GeVector3d, AngleToUnsignedAndWithReference) {
    struct Case {
        AcGeVector3d from, to;
        double unsignedAngle, aboutZ;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, kPi / 2, kPi / 2},
        {{1, 0, 0}, {0, -1, 0}, kPi / 2, 3 * kPi / 2},
        {{1, 0, 0}, {-1, 0, 0}, kPi, kPi},
        {{1, 0, 0}, {1, 0, 0}, 0, 0},
        {{1, 0, 0}, {1, -1, 0}, kPi / 4, 7 * kPi / 4},
        {{1, 0, 0}, {1, 1e-9, 0}, 1e-9, 1e-9}, // precise near 0 where acos is not
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.from.angleTo(c.to), c.unsignedAngle, 1e-15);
        EXPECT_NEAR(c.from.angleTo(c.to, AcGeVector3d::kZAxis), c.aboutZ, 1e-15);
    }
}

TEST(GeVector3d, PerpVectorFollowsArbitraryAxisRule) {
    struct Case {
        AcGeVector3d v, perp;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},   {{0, 1, 0}, {-1, 0, 0}},
        {{3, 4, 5}, {-4, 3, 0}},  {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -2}, {-2, 0, 0}}, {{0.01, 0, 1}, {1, 0, -0.01}}, // plan part below 1/64
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.v.perpVector().isEqualTo(c.perp)) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_TRUE(c.v.perpVector().isPerpendicularTo(c.v));
    }
}

TEST(GeVector3d, ParallelPerpendicularCodirectional) {
    AcGeTol loose;
    loose.setEqualVector(0.001);
    const AcGeVector3d x(2, 0, 0);
    EXPECT_TRUE(x.isParallelTo({-5, 0, 0}));
    EXPECT_FALSE(x.isCodirectionalTo({-5, 0, 0}));
    EXPECT_TRUE(x.isCodirectionalTo({5, 0, 0}));
    EXPECT_FALSE(x.isParallelTo({1, 1e-6, 0}));
    EXPECT_TRUE(x.isParallelTo({1, 1e-6, 0}, loose));
    EXPECT_TRUE(x.isPerpendicularTo({0, 0, 3}));
    EXPECT_FALSE(x.isPerpendicularTo({1e-3, 1, 0}));
    EXPECT_TRUE(x.isPerpendicularTo({1e-4, 1, 0}, loose));
    EXPECT_TRUE(AcGeVector2d(1, 1).isParallelTo({-2, -2}));
    EXPECT_TRUE(AcGeVector2d(1, 1).isPerpendicularTo({-2, 2}));
}

TEST(GeVector3d, RotateAndMirror) {
    AcGeVector3d v(1, 0, 0);
    v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}));
    v.rotateBy(kPi / 2, AcGeVector3d(1, 0, 0) * 5);
    EXPECT_TRUE(v.isEqualTo({0, 0, 1}));
    v.rotateBy(1.0, AcGeVector3d()); // zero axis: unchanged
    EXPECT_TRUE(v.isEqualTo({0, 0, 1}));
    AcGeVector3d w(1, 2, 3);
    w.mirror(AcGeVector3d(0, 0, 2));
    EXPECT_TRUE(w.isEqualTo({1, 2, -3}));
    AcGePoint3d p(2, 0, 5);
    p.rotateBy(kPi, AcGeVector3d::kZAxis, {1, 0, 0});
    EXPECT_TRUE(p.isEqualTo({0, 0, 5}));
    AcGePoint2d q(2, 1);
    q.rotateBy(kPi / 2, {1, 1});
    EXPECT_TRUE(q.isEqualTo({1, 2}));
    AcGeVector2d m(1, 2);
    m.mirror({1, 0});
    EXPECT_TRUE(m.isEqualTo({1, -2}));
}

TEST(GeVector3d, OrthoProjectAndLargestElement) {
    const AcGeVector3d v(1, 2, 3);
    EXPECT_TRUE(v.orthoProject({0, 0, 5}).isEqualTo({1, 2, 0}));
    EXPECT_EQ(v.largestElement(), 2u);
    EXPECT_EQ(AcGeVector3d(-7, 2, 3).largestElement(), 0u);
}

} // namespace

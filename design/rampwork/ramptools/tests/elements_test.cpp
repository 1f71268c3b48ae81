// The element builders against geometry worked out by hand at survey
// coordinates: a line's end, an arc's centre, end and tangency, a spiral's
// length and parameter (A² = R·L), its end by the clothoid series and its
// turning; and every refusal, which leaves the curve as it was.
#include "rampwork/ramptools/elements.h"

#include "roadcore/curves/curveformulas.h"

#include "base/codepage.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using rampwork::ramptools::BuildArcElement;
using rampwork::ramptools::BuildLineElement;
using rampwork::ramptools::BuildSpiralElement;
using rampwork::ramptools::SpiralEndRadius;

const AcGePoint3d kStart(500000.0, 3000000.0, 0);

std::string Utf8(const CString& text) {
    return platform::WideToUtf8(text.GetString());
}

// A curve that a refused build must leave as it was.
HhQx::CQxData Marked() {
    HhQx::CQxData curve;
    curve.nQxType = 3;
    curve.m_spt = AcGePoint3d(1, 2, 0);
    return curve;
}

void ExpectUntouched(const HhQx::CQxData& curve) {
    EXPECT_EQ(curve.nQxType, 3);
    EXPECT_EQ(curve.m_spt, AcGePoint3d(1, 2, 0));
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
}

TEST(ElementBuilders, LineRunsItsLengthAlongTheAzimuth) {
    HhQx::CQxData curve;
    CString error;
    ASSERT_TRUE(BuildLineElement(kStart, 100, ge::kPi / 6, curve, error));
    EXPECT_EQ(curve.nQxType, 10);
    EXPECT_EQ(curve.nJdType, 0);
    EXPECT_DOUBLE_EQ(curve.dAng0, ge::kPi / 6);
    EXPECT_NEAR(curve.m_ept.x, 500000.0 + 100 * std::sqrt(3.0) / 2, 1e-8);
    EXPECT_NEAR(curve.m_ept.y, 3000050.0, 1e-8);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    const HhQx::CQxdy& line = curve.m_qxdyArr[0];
    EXPECT_EQ(line.nIndex, -1);
    EXPECT_EQ(line.nType, 0);
    EXPECT_DOUBLE_EQ(line.R1, 1e8);
    EXPECT_DOUBLE_EQ(line.R2, 1e8);
    EXPECT_DOUBLE_EQ(line.L, 100);
}

TEST(ElementBuilders, LineOfNoLengthIsRefused) {
    for (double length : {0.0, -5.0}) {
        HhQx::CQxData curve = Marked();
        CString error;
        EXPECT_FALSE(BuildLineElement(kStart, length, 0, curve, error));
        EXPECT_EQ(Utf8(error), "直线长度小于或等于0，不能设计。");
        ExpectUntouched(curve);
    }
}

TEST(ElementBuilders, ArcIsTangentAtBothEndsAndTurnsByItsSign) {
    struct Row {
        int turn;
        double azimuth;
    };
    const Row rows[] = {{1, 0}, {-1, 0}, {1, 2.5}, {-1, 4}};
    const double R = 100, L = 50, phi = L / R;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.turn);
        SCOPED_TRACE(row.azimuth);
        HhQx::CQxData curve;
        CString error;
        ASSERT_TRUE(BuildArcElement(kStart, R, L, row.azimuth, row.turn, curve, error)) << Utf8(error);
        EXPECT_EQ(curve.nQxType, 10);
        EXPECT_EQ(curve.nJdType, 1);
        EXPECT_EQ(curve.k, row.turn);
        // The centre lies R to the turning side of the start tangent.
        const double side = row.azimuth - row.turn * ge::kPi / 2;
        const AcGePoint3d centre(kStart.x + R * std::cos(side), kStart.y + R * std::sin(side), 0);
        EXPECT_NEAR(curve.m_ept.distanceTo(centre), R, 1e-7);
        EXPECT_NEAR(curve.m_ept.distanceTo(kStart), 2 * R * std::sin(phi / 2), 1e-7);
        // The end tangent, azimuth − turn·φ, is square to the radius there.
        const double endDirection = row.azimuth - row.turn * phi;
        const AcGeVector3d radial = curve.m_ept - centre;
        EXPECT_NEAR(radial.x * std::cos(endDirection) + radial.y * std::sin(endDirection), 0, 1e-7);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(curve.m_qxdyArr[0].nType, 1);
        EXPECT_DOUBLE_EQ(curve.m_qxdyArr[0].R1, R);
        EXPECT_DOUBLE_EQ(curve.m_qxdyArr[0].R2, R);
        EXPECT_DOUBLE_EQ(curve.m_qxdyArr[0].L, L);
        // Grip points: the ends and a point 0.01 inside each on its tangent.
        ASSERT_EQ(curve.m_traversePts.length(), 4);
        EXPECT_NEAR(curve.m_traversePts[1].distanceTo(kStart), 0.01, 1e-9);
        EXPECT_NEAR(curve.m_traversePts[2].x, curve.m_ept.x - 0.01 * std::cos(endDirection), 1e-8);
        EXPECT_NEAR(curve.m_traversePts[2].y, curve.m_ept.y - 0.01 * std::sin(endDirection), 1e-8);
        EXPECT_EQ(curve.m_traversePts[3], curve.m_ept);
    }
}

TEST(ElementBuilders, ArcRefusals) {
    struct Row {
        double R, L;
        int turn;
        const char* error;
    };
    const Row rows[] = {
        {10, 100, 1,
         "圆弧长度太大或者半径太小，不能生成曲线。\n\n1、如果按照长度=100.000,则半径必须大于：15.915。\n2、"
         "如果按照半径=10.000,则长度必须小于：62.832。"},
        {100, 700, -1,
         "圆弧长度太大或者半径太小，不能生成曲线。\n\n1、如果按照长度=700.000,则半径必须大于：111.408。\n2、"
         "如果按照半径=100.000,则长度必须小于：628.319。"},
        {1e8, 1, 1, "圆弧半径太大或者长度太小，不能生成曲线。"},
        {0, 10, 1, "参数非法，不能计算。"},
        {100, -1, 1, "参数非法，不能计算。"},
        {100, 10, 0, "参数非法，不能计算。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        HhQx::CQxData curve = Marked();
        CString error;
        EXPECT_FALSE(BuildArcElement(kStart, row.R, row.L, 0, row.turn, curve, error));
        EXPECT_EQ(Utf8(error), row.error);
        ExpectUntouched(curve);
    }
}

TEST(ElementBuilders, SpiralHoldsTheClothoidLaw) {
    struct Row {
        double Rs, Re, value;
        int kind;
        double A, L; // by hand: A² = Re·L from a straight start, A² = L·Rs·Re/|Rs − Re| between radii
    };
    const Row rows[] = {
        {1e8, 300, 150, HhQx::Parameter, 150, 75},
        {1e8, 200, 50, HhQx::Length, 100, 50},
        {300, 120, 50, HhQx::Length, 100, 50}, // tightening: equivalent radius 200
        {200, 1e8, 100, HhQx::Parameter, 100, 50}, // opening to straight
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Rs);
        SCOPED_TRACE(row.Re);
        HhQx::CQxData curve;
        CString error;
        ASSERT_TRUE(BuildSpiralElement(kStart, 0, 1, row.Rs, row.Re, row.value, row.kind, curve, error))
            << Utf8(error);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& spiral = curve.m_qxdyArr[0];
        EXPECT_EQ(curve.nQxType, 10);
        EXPECT_EQ(spiral.nIndex, -1);
        EXPECT_EQ(spiral.nType, 2);
        EXPECT_DOUBLE_EQ(spiral.R1, row.Rs);
        EXPECT_DOUBLE_EQ(spiral.R2, row.Re);
        EXPECT_NEAR(spiral.A, row.A, 1e-6);
        EXPECT_NEAR(spiral.L, row.L, 1e-6);
        EXPECT_EQ(curve.m_ept, spiral.ept);
        ASSERT_EQ(curve.m_traversePts.length(), 4);
        EXPECT_NEAR(curve.m_traversePts[1].distanceTo(kStart), 0.001, 1e-9);
    }
}

TEST(ElementBuilders, SpiralFromStraightEndsWhereTheSeriesPutsIt) {
    // A 150, L 75: x = L − L⁵/(40A⁴) + L⁹/(3456A⁸), y = L³/(6A²) − L⁷/(336A⁶),
    // turning L²/(2A²) = 0.125; to the right (turn 1) y goes down.
    HhQx::CQxData curve;
    CString error;
    ASSERT_TRUE(BuildSpiralElement(kStart, 0, 1, 1e8, 300, 150, HhQx::Parameter, curve, error));
    EXPECT_NEAR(curve.m_ept.x - kStart.x, 74.882897, 1e-5);
    EXPECT_NEAR(curve.m_ept.y - kStart.y, -3.121512, 1e-5);
    const AcGeVector3d inward = curve.m_ept - curve.m_traversePts[2];
    EXPECT_NEAR(std::atan2(inward.y, inward.x), -0.125, 1e-6);
    EXPECT_NEAR(HhQx::GetSpiralTurnAng(150, 1e8, 300), 0.125, 1e-9);
}

TEST(ElementBuilders, SpiralRefusals) {
    struct Row {
        double Rs, Re, value;
        int kind, turn;
        const char* error;
    };
    const Row rows[] = {
        {300, 300, 50, HhQx::Length, 1, "起始终止半径相等，不能计算。"},
        {300, 300.0005, 50, HhQx::Length, 1, "起始终止半径相等，不能计算。"},
        {1e8, 10, 100, HhQx::Parameter, 1, "参数不合适，计算得到的曲线转角大于360度。"},
        {0, 300, 50, HhQx::Length, 1, "参数非法，不能计算。"},
        {1e8, 300, 0, HhQx::Parameter, 1, "参数非法，不能计算。"},
        {1e8, 300, 50, HhQx::Length, 2, "参数非法，不能计算。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        HhQx::CQxData curve = Marked();
        CString error;
        EXPECT_FALSE(BuildSpiralElement(kStart, 0, row.turn, row.Rs, row.Re, row.value, row.kind, curve, error));
        EXPECT_EQ(Utf8(error), row.error);
        ExpectUntouched(curve);
    }
}

TEST(ElementBuilders, EndRadiusFollowsALockedLengthOrParameter) {
    struct Row {
        double A, Rs, L, currentRe, Re;
    };
    const Row rows[] = {
        {100, 1e8, 50, 200, 200.0004},   // from straight, Rs used as stored: 1e4/49.9999
        {100, 1e8, 80, 200, 125.00016},  // 1e4/79.9999
        {100, 300, 50, 120, 120},        // tightening: 1/300 + 50/1e4 = 1/120
        {100, 200, 20, 400, 333.333333}, // opening: 1e4/|50 − 20|
        {100, 200, 50, 1e8, 1e8},        // opening exactly to straight
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Re);
        EXPECT_NEAR(SpiralEndRadius(row.A, row.Rs, row.L, row.currentRe), row.Re, 1e-5);
    }
    // The tightening radius rebuilds a spiral of the locked length: A² = L·Rs·Re/|Rs − Re|.
    HhQx::CQxData curve;
    CString error;
    ASSERT_TRUE(BuildSpiralElement(kStart, 0, 1, 300, SpiralEndRadius(100, 300, 50, 120), 100, HhQx::Parameter,
                                   curve, error));
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 50, 1e-6);
}

} // namespace

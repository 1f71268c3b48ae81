// Spiral parameters, p and q, clothoid coordinates, the fixed-point solver
// and its functions, the egg search, local frames and line intersections.
#include "curvetest.h"

#include "roadcore/curves/curveelement.h"
#include "roadcore/curves/curveformulas.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

using namespace curvetest;
using namespace HhqxGlobe;

TEST(CurveFormulas, InfiniteRadius) {
    const struct {
        double radius;
        bool infinite;
    } rows[] = {
        {1e8 - 0.00005, true}, {2e8, true},    {1e10, true}, // the interactive constructions' mark
        {1e8, true},           {9.9e7, false}, {1e8 - 0.0002, false}, {300, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HhQx::IsInfinite(row.radius), row.infinite) << row.radius;
}

TEST(CurveFormulas, SpiralParametersAndTheirGuards) {
    const struct {
        const char* what;
        double value, expected;
    } rows[] = {
        {"beta", HhQx::GetSpiralBeta(200, 500), 0.08},
        {"beta at an infinite radius", HhQx::GetSpiralBeta(200, 1e8), 0},
        {"beta without a parameter", HhQx::GetSpiralBeta(0, 500), 0},
        {"length", HhQx::GetSpiralLen(200, 500), 80},
        {"length at a negative radius", HhQx::GetSpiralLen(200, -500), 0},
        {"parameter", HhQx::GetSpiralA(80, 500), 200},
        {"parameter without a length", HhQx::GetSpiralA(0, 500), 0},
        {"turning from a straight", HhQx::GetSpiralTurnAng(200, 1e8, 500), 200.0 * 200 / (2 * 500 * 500)},
        {"turning between radii", HhQx::GetSpiralTurnAng(200, 500, 300), 0.08 * (25.0 / 9 - 1)},
        {"length from a straight", HhQx::GetSpiralPara(200, 1e8, 500, HhQx::Parameter), 80},
        {"parameter from a straight", HhQx::GetSpiralPara(80, 500, 1e8, HhQx::Length), 200},
        {"length between radii", HhQx::GetSpiralPara(200, 500, 300, HhQx::Parameter), 40000.0 / 750},
        {"parameter between radii", HhQx::GetSpiralPara(40000.0 / 750, 500, 300, HhQx::Length), 200},
        {"equal finite radii", HhQx::GetSpiralPara(200, 500, 500, HhQx::Parameter), 0},
        {"equal finite radii by length", HhQx::GetSpiralPara(80, 500, 500, HhQx::Length), 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.value, row.expected, 1e-12) << row.what;
}

TEST(CurveFormulas, ShiftAndTangentOffsetSeries) {
    const double L = 80, R = 300;
    const double p = L * L / (24 * R) - std::pow(L, 4) / (2688 * std::pow(R, 3)) +
                     std::pow(L, 6) / (506880 * std::pow(R, 5));
    const double q = L / 2 - std::pow(L, 3) / (240 * R * R) + std::pow(L, 5) / (34560 * std::pow(R, 4)) -
                     std::pow(L, 7) / (8386560 * std::pow(R, 6));
    EXPECT_DOUBLE_EQ(HhQx::Cal_HHQX_P(R, L), p);
    EXPECT_DOUBLE_EQ(HhQx::Cal_HHQX_Q(R, L), q);
    double p2 = -5, q2 = -5;
    CalHhqxPQ(L, R, p2, q2);
    EXPECT_DOUBLE_EQ(p2, p);
    EXPECT_DOUBLE_EQ(q2, q);

    // The guards differ between the two forms.
    EXPECT_EQ(HhQx::Cal_HHQX_P(0, L), -1);
    EXPECT_EQ(HhQx::Cal_HHQX_Q(-3, L), -1);
    EXPECT_EQ(HhQx::Cal_HHQX_P(R, 0), 0);
    EXPECT_EQ(HhQx::Cal_HHQX_Q(R, 0), 0);
    CalHhqxPQ(L, 0, p2, q2);
    EXPECT_EQ(p2, 0);
    EXPECT_EQ(q2, 0);
    CalHhqxPQ(0, R, p2, q2);
    EXPECT_EQ(p2, 0);
    EXPECT_EQ(q2, 0);
}

TEST(CurveFormulas, Factorial) {
    const struct {
        double x, expected;
    } rows[] = {{0, 0}, {-2, 0}, {0.5, 1}, {1, 1}, {1.5, 1.5}, {5, 120}, {10, 3628800}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(qjc(row.x), row.expected) << row.x;
    EXPECT_TRUE(std::isfinite(qjc(170)));
    EXPECT_TRUE(std::isinf(qjc(171)));
}

TEST(CurveFormulas, ClothoidPointByTerms) {
    const double l = 50, Ls = 80, R = 300, theta = l * l / (2 * Ls * R);
    double x = -1, y = -1;
    CalHhqxPt(l, Ls, R, 1, x, y);
    EXPECT_DOUBLE_EQ(x, l);
    EXPECT_DOUBLE_EQ(y, l * theta / 3);
    CalHhqxPt(l, Ls, R, 2, x, y);
    EXPECT_DOUBLE_EQ(x, l * (1 - theta * theta / 10));
    EXPECT_DOUBLE_EQ(y, l * (theta / 3 - std::pow(theta, 3) / 42));
    CalHhqxPt(l, 0, R, 20, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // 100 terms reach factorials past 170!, which add nothing.
    double x20 = 0, y20 = 0;
    CalHhqxPt(l, Ls, R, 20, x20, y20);
    CalHhqxPt(l, Ls, R, 100, x, y);
    EXPECT_EQ(x, x20);
    EXPECT_EQ(y, y20);
}

// φ(R) = √2·R − E: fun3 seeking R of an arc alone at a right angle (no
// spirals), linear, so one Aitken step lands on its fixed point E/(√2 − 1).
TEST(FixedPointSolver, OneStepWhenTheToleranceIsMetAtOnce) {
    const double E = 100 * (std::sqrt(2.0) - 1);
    double R = 0, L1 = 0, L2 = 0;
    const double root = aitjin(eFUN3, 1000, 50, R, L1, L2, E, kPi / 2, 1, 150);
    EXPECT_NEAR(root, 100, 1e-9);
    // Two evaluations: the second was made at φ(150), and R holds it.
    EXPECT_NEAR(R, 150 * std::sqrt(2.0) - E, 1e-9);
}

TEST(FixedPointSolver, AnEstimateNearZeroIsTheRoot) {
    // φ(R) = √2·R has its fixed point at 0; the Aitken estimate is returned
    // although it moved by more than the tolerance.
    double R = 0, L1 = 0, L2 = 0;
    const double root = aitjin(eFUN3, 1e-12, 50, R, L1, L2, 0, kPi / 2, 1, 100);
    EXPECT_LT(std::fabs(root), 1e-5);
    EXPECT_NEAR(R, 100 * std::sqrt(2.0), 1e-9);
}

TEST(FixedPointSolver, AnExactFixedPointIsReturned) {
    // Mode 0 seeks nothing: φ(x) = x, the Aitken denominator is 0.
    double R = 0, L1 = 0, L2 = 0;
    EXPECT_EQ(aitjin(eFUN1, 1e-6, 50, R, L1, L2, 100, kPi / 2, 0, 7), 7);
}

TEST(FixedPointSolver, FailuresGiveZero) {
    double R = 0, L1 = 0, L2 = 0;
    // Nothing is selected.
    EXPECT_EQ(aitjin(eFUN4, 1e-6, 50, R, L1, L2, 100, kPi / 2, 1, 7), 0);
    EXPECT_EQ(aitjin(static_cast<eFUN>(12), 1e-6, 50, R, L1, L2, 100, kPi / 2, 1, 7), 0);
    // A negative entry tangent has no radius: fun1 gives up after its
    // retries (−1) and the solver with it.
    EXPECT_EQ(fun1(R, L1, L2, -50, kPi / 2, 1, 100), -1);
    EXPECT_EQ(aitjin(eFUN1, 1e-6, 50, R, L1, L2, -50, kPi / 2, 1, 100), 0);
    // No iterations.
    EXPECT_EQ(aitjin(eFUN3, 1e-6, 0, R, L1, L2, 41.42, kPi / 2, 1, 150), 0);
}

// A basic curve R 300 with spirals of 80 at 40°: each of fun1, fun2 and fun3
// finds the radius, the entry or the exit spiral back from the tangent
// length or the external distance the truncated series give.
TEST(FixedPointSolver, BasicCurveFromTangentOrExternalDistance) {
    const double R = 300, L = 80, alpha = 40 * kPi / 180;
    double p = 0, q = 0;
    CalHhqxPQ(L, R, p, q);
    const double T = (R + p) * std::tan(alpha / 2) + q;
    const double E = (R + p) / std::cos(alpha / 2) - R;
    const struct {
        eFUN which;
        double given;
        int mode;
        double start, expected;
    } rows[] = {
        {eFUN1, T, 1, 250, R}, {eFUN1, T, 2, 60, L}, {eFUN1, T, 3, 60, L},
        {eFUN2, T, 1, 250, R}, {eFUN2, T, 2, 60, L}, {eFUN2, T, 3, 60, L},
        {eFUN3, E, 1, 250, R}, {eFUN3, E, 2, 60, L}, {eFUN3, E, 3, 60, L},
    };
    for (const auto& row : rows) {
        double r = R, l1 = L, l2 = L;
        const double root = aitjin(row.which, 1e-9, 200, r, l1, l2, row.given, alpha, row.mode, row.start);
        EXPECT_NEAR(root, row.expected, 1e-6) << "eFUN " << row.which << " mode " << row.mode;
    }
}

TEST(FixedPointSolver, SpiralFromALineToACircle) {
    // The circle R 300 lies d0 from the line: a spiral of 80 joins them.
    const double R = 300, L = 80;
    double x = 0, y = 0;
    CalHhqxPt(L, L, R, 20, x, y);
    const double d0 = y + R * std::cos(L / (2 * R));
    double sought = 0, unused1 = 0, unused2 = 0;
    EXPECT_NEAR(aitjin(eFUN5, 1e-10, 200, sought, unused1, unused2, R, d0, 0, 60), L, 1e-6);
}

// Two spirals leaving a common straight point in opposite directions reach
// the circles R1 and R2; their centres lie D apart.
double PairDistance(double L1, double L2, double R1, double R2, bool sShape) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CalHhqxPt(L1, L1, R1, 20, x1, y1);
    CalHhqxPt(L2, L2, R2, 20, x2, y2);
    const double t1 = L1 / (2 * R1), t2 = L2 / (2 * R2);
    const double along = (x1 - R1 * std::sin(t1)) + (x2 - R2 * std::sin(t2));
    const double c1 = y1 + R1 * std::cos(t1), c2 = y2 + R2 * std::cos(t2);
    const double across = sShape ? c1 + c2 : c1 - c2;
    return std::hypot(along, across);
}

TEST(FixedPointSolver, SpiralPairsBetweenTwoCircles) {
    const double R1 = 300, R2 = 400, L1 = 80, L2 = 100;
    const double dS = PairDistance(L1, L2, R1, R2, true), dC = PairDistance(L1, L2, R1, R2, false);
    const struct {
        eFUN which;
        double second, D, start, expected;
    } rows[] = {
        {eFUN7, L1 / L2, dS, 90, L2}, {eFUN7_1, L1, dS, 90, L2}, {eFUN7_2, L2, dS, 70, L1},
        {eFUN8, L1 / L2, dC, 90, L2}, {eFUN8_1, L1, dC, 90, L2}, {eFUN8_2, L2, dC, 70, L1},
    };
    for (const auto& row : rows) {
        double sought = 0, second = row.second, D = row.D;
        EXPECT_NEAR(aitjin(row.which, 1e-10, 500, sought, second, D, R1, R2, 0, row.start), row.expected,
                    1e-5)
            << "eFUN " << row.which;
    }
}

TEST(EggSpiral, CentreDistanceOfOneRadiusIsZero) {
    EXPECT_NEAR(CalCC(300, 300, 150), 0, 1e-12);
    // Without a spiral the circles touch inside: R1 − R2 apart.
    EXPECT_NEAR(CalCC(500, 300, 1e-6), 200, 1e-9);
}

TEST(EggSpiral, SearchFindsTheParameterOfADistance) {
    const double R1 = 500, R2 = 300, A = 200;
    const double D = CalCC(R1, R2, A);
    double start = 180;
    const double found = Ddf(start, D, R1, R2, false);
    EXPECT_NEAR(found, A, 1e-3);
    EXPECT_EQ(start, found);
    EXPECT_NEAR(CalCC(R1, R2, found), D, 1e-6);
    // Already there: returned unchanged.
    start = A;
    EXPECT_EQ(Ddf(start, D, R1, R2, true), A);
}

TEST(EggSpiral, FastSearchGivesUpAfterTwentySteps) {
    // The distance lies far below the start's and is never passed.
    const double R1 = 500, R2 = 300;
    double A = 200;
    const double D = CalCC(R1, R2, A) / 2;
    EXPECT_EQ(Ddf(A, D, R1, R2, true), -1);
    EXPECT_NEAR(A, 240, 1e-9); // twenty steps of 1% of the start value stay
}

TEST(LocalFrames, OriginAndAxesInTheWorld) {
    // The local frame is turned by 90° and sits at the survey point.
    const double o[2] = {kEast, kNorth};
    const double world1[3] = {o[0] - 4, o[1] + 3, 0}, world2[3] = {o[0] - 4, o[1] + 13, 0};
    double origin[3] = {1, 1, 1}, d1 = 0, d2 = 0;
    CalZbGx(3, 13, 4, 4, world1, world2, true, origin, d1, d2);
    EXPECT_NEAR(origin[0], o[0], 1e-9);
    EXPECT_NEAR(origin[1], o[1], 1e-9);
    EXPECT_EQ(origin[2], 0);
    EXPECT_NEAR(d1, kPi / 2, 1e-12);
    EXPECT_NEAR(d2, kPi, 1e-12);
    // The mirrored frame: coordinates given swapped, axes exchanged.
    CalZbGx(4, 4, 3, 13, world1, world2, false, origin, d1, d2);
    EXPECT_NEAR(origin[0], o[0], 1e-9);
    EXPECT_NEAR(origin[1], o[1], 1e-9);
    EXPECT_NEAR(d2, kPi / 2, 1e-12);
    EXPECT_NEAR(d1, kPi, 1e-12);
}

TEST(LineIntersection, ExtendedLinesMeetInPlan) {
    for (const Offset& o : kOffsets) {
        AcGePoint3d x(1, 1, 1);
        // Both segments stop short of the meeting point.
        ASSERT_TRUE(HhQx::GetJd(At(o, 0, 0), At(o, 10, 0), At(o, 100, 50), At(o, 100, 40), x)) << o.name;
        EXPECT_NEAR(x.x, o.x + 100, 1e-6) << o.name;
        EXPECT_NEAR(x.y, o.y, 1e-6) << o.name;
        EXPECT_EQ(x.z, 0);
        x.set(7, 7, 7);
        EXPECT_FALSE(HhQx::GetJd(At(o, 0, 0), At(o, 10, 0), At(o, 0, 5), At(o, 10, 5), x)) << o.name;
        EXPECT_FALSE(HhQx::GetJd(At(o, 0, 0), At(o, 0, 0), At(o, 0, 5), At(o, 10, 5), x)) << o.name;
        EXPECT_EQ(x, AcGePoint3d(7, 7, 7));
    }
}

} // namespace

namespace {

using namespace curvetest;

AcGePoint3d Toward(const AcGePoint3d& p, double degrees, double distance) {
    const double a = degrees * kPi / 180;
    return {p.x + distance * std::cos(a), p.y + distance * std::sin(a), 0};
}

TEST(CornerDirections, TwoLines) {
    const struct {
        double from, to; // degrees
        double deflection;
        bool left;
    } rows[] = {{10, 350, 20, false}, {350, 10, 20, true}, {0, 90, 90, true}, {90, 300, 150, false}};
    for (const Offset& o : kOffsets) {
        for (const auto& row : rows) {
            const AcGePoint3d corner = At(o, 100, 50);
            const AcGePoint3d P1 = Toward(corner, row.from + 180, 100),
                              P2 = Toward(corner, row.from + 180, 40);
            const AcGePoint3d P3 = Toward(corner, row.to, 30), P4 = Toward(corner, row.to, 90);
            AcGePoint3d found;
            double directions[4] = {}, deflection = 0;
            EXPECT_EQ(HhqxGlobe::CalJd(P1, P2, P3, P4, found, directions, deflection), row.left) << row.from;
            EXPECT_NEAR(deflection, row.deflection, 1e-9) << row.from;
            EXPECT_LT(found.distanceTo(corner), 1e-7) << row.from << " " << o.name;
            const double a = row.from * kPi / 180, b = row.to * kPi / 180, s = row.left ? -1 : 1;
            // Directions from points at survey coordinates carry their rounding.
            EXPECT_NEAR(directions[0], a, 1e-10);
            EXPECT_NEAR(directions[1], std::fmod(a - s * kPi / 2, 2 * kPi), 1e-10);
            EXPECT_NEAR(directions[2], std::fmod(b + kPi, 2 * kPi), 1e-10);
            EXPECT_NEAR(directions[3], std::fmod(b - s * kPi / 2, 2 * kPi), 1e-10);
        }
    }
}

TEST(CornerDirections, ThreeLines) {
    for (const Offset& o : kOffsets) {
        // East, then north-east, then north (left, left); then south-east
        // (left, right).
        const AcGePoint3d c1 = At(o, 100, 0), c2 = At(o, 200, 100);
        for (const auto& [last, sameSide] : {std::pair{90.0, 1}, {-45.0, 0}}) {
            AcGePoint3d corner1(0, 0, 7), corner2(0, 0, 7);
            double directions[8] = {}, d1 = 0, d2 = 0;
            int same = -1;
            EXPECT_TRUE(HhqxGlobe::CalJd(At(o, 0, 0), At(o, 50, 0), Toward(c2, last, 10),
                                         Toward(c2, last, 60), At(o, 110, 10), At(o, 150, 50), corner1,
                                         corner2, directions, d1, d2, same));
            EXPECT_LT(corner1.distanceTo(AcGePoint3d(c1.x, c1.y, 7)), 1e-7) << o.name;
            EXPECT_LT(corner2.distanceTo(AcGePoint3d(c2.x, c2.y, 7)), 1e-7) << o.name; // z untouched
            EXPECT_NEAR(d1, 45, 1e-9);
            EXPECT_NEAR(d2, last == 90.0 ? 45 : 90, 1e-9);
            EXPECT_EQ(same, sameSide);
            EXPECT_NEAR(directions[4], kPi / 4, 1e-10);
        }
    }
}

} // namespace

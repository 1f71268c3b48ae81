// Curve parameter solvers: candidates from the polynomial roots, checked with
// the full formulas, refined, and tested for a curve that fits.
#include "routeplan/curves/solvers.h"

#include "ge/planegeom.h"
#include "routeplan/tables/curvecalc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ge::kPi;
const double kAlpha40 = 40 * kPi / 180;

TEST(CurveSolvers, FullFormulasOfTheReferenceCurve) {
    // The argument orders differ: the tangent takes the radius first, the external distance takes
    // the two spiral lengths and then the radius. By hand, the shift 80²/(24·300) = 0.889 gives E
    // ≈ 300.889/cos 20° − 300 = 20.199.
    EXPECT_NEAR(CalUnsymHhqxT(300, 80, 80, kAlpha40), 149.490702, 1e-6);
    EXPECT_NEAR(CalUnsymHhqxE(80, 80, 300, kAlpha40), 20.198667, 1e-6);
    // Without spirals the external distance is R·(1/cos(α/2) − 1).
    EXPECT_NEAR(CalUnsymHhqxE(0, 0, 300, kAlpha40), 300 * (1 / std::cos(kAlpha40 / 2) - 1), 1e-9);
    // The first two arguments here are shifts added to the radius, not spiral lengths: 2 and 2
    // turn 300 into 302.
    EXPECT_NEAR(CalcExternalDistance(2, 2, 300, kAlpha40), 302 / std::cos(kAlpha40 / 2) - 300, 1e-9);
}

TEST(CurveSolvers, PositiveRealRoots) {
    const struct {
        const char* what;
        // Coefficients go in ascending powers and n is the degree: {-6, 2, 0} with n = 1 reads −6
        // + 2x, root 3, and the last entry is padding. A root of 1e-7 is expected to count as
        // zero, not as positive.
        double c[3];
        int n;
        int count;
        double root;
    } rows[] = {
        {"x^2 - 1", {-1, 0, 1}, 2, 1, 1},
        {"x^2 + 1", {1, 0, 1}, 2, 0, 0},
        {"(x - 1e-7)(x + 1)", {-1e-7, 1 - 1e-7, 1}, 2, 0, 0},
        {"(x - 2)(x - 1e-7)", {2e-7, -2 - 1e-7, 1}, 2, 1, 2},
        {"2x - 6", {-6, 2, 0}, 1, 1, 3},
        {"leading zero", {-1, 0, 0}, 2, 0, 0},
    };
    for (const auto& row : rows) {
        double roots[2] = {-5, -5};
        ASSERT_EQ(PolyPositiveRealRoots(row.c, row.n, roots), row.count) << row.what;
        if (row.count > 0) {
            EXPECT_NEAR(roots[0], row.root, 1e-9) << row.what;
        }
    }
}

TEST(CurveSolvers, SolvesBackTheReferenceCurve) {
    const double T = CalUnsymHhqxT(300, 80, 80, kAlpha40);
    const double E = CalUnsymHhqxE(80, 80, 300, kAlpha40);
    {
        // The integer after the angle picks the unknown: 0 the radius, 1 the first or common
        // spiral, 2 the second spiral. The unknown enters as 1 to show that it gets overwritten;
        // the other values are inputs.
        double R = 1, Ls = 80;
        EXPECT_GE(SolveSymCurveByT(T, kAlpha40, 0, R, Ls, 1e30), 1);
        EXPECT_NEAR(R, 300, 1e-4);
    }
    {
        double R = 1, Ls1 = 80, Ls2 = 80;
        EXPECT_GE(SolveUnsymCurveByT(T, kAlpha40, 0, R, Ls1, Ls2), 1);
        EXPECT_NEAR(R, 300, 1e-4);
    }
    {
        double R = 300, Ls = 1;
        EXPECT_GE(SolveSymCurveByT(T, kAlpha40, 1, R, Ls, 1e30), 1);
        EXPECT_NEAR(Ls, 80, 1e-4);
    }
    {
        double R = 300, Ls1 = 1, Ls2 = 80;
        EXPECT_GE(SolveUnsymCurveByT(T, kAlpha40, 1, R, Ls1, Ls2), 1);
        EXPECT_NEAR(Ls1, 80, 1e-3);
    }
    {
        double R = 1, Ls = 80;
        EXPECT_GE(SolveSymCurveByE(E, kAlpha40, 0, R, Ls), 1);
        EXPECT_NEAR(R, 300, 1e-4);
    }
    {
        double R = 300, Ls = 1;
        EXPECT_GE(SolveSymCurveByE(E, kAlpha40, 1, R, Ls), 1);
        // The length is checked more loosely than in the tangent cases because E hardly reacts to
        // it: near Ls = 80 it grows by about 80/(12·300)/cos 20° = 0.024 per unit, so an error of
        // 0.01 in Ls moves E by only 0.00024.
        EXPECT_NEAR(Ls, 80, 1e-2);
        EXPECT_NEAR(CalUnsymHhqxE(Ls, Ls, 300, kAlpha40), E, 1e-3);
    }
}

TEST(CurveSolvers, UnequalSpirals) {
    // The exit spiral from the entry tangent, and either spiral from E.
    const double T1 = CalUnsymHhqxT(250, 60, 90, 0.6);
    const double E = CalUnsymHhqxE(60, 90, 250, 0.6);
    {
        double R = 250, Ls1 = 60, Ls2 = 1;
        EXPECT_GE(SolveUnsymCurveByT(T1, 0.6, 2, R, Ls1, Ls2), 1);
        // The tangent is compared instead of the length 90, since the exit spiral affects the
        // entry tangent only through the small difference of the shifts, here about 1.35 − 0.6.
        EXPECT_NEAR(CalUnsymHhqxT(250, 60, Ls2, 0.6), T1, 1e-3);
    }
    {
        double Ls1 = 60, Ls2 = 1;
        // Unlike the tangent solver, this one takes the radius before the angle and as plain
        // input, so only the spirals can be solved for.
        EXPECT_GE(SolveUnsymCurveByE(E, 250, 0.6, 2, Ls1, Ls2), 1);
        EXPECT_NEAR(CalUnsymHhqxE(60, Ls2, 250, 0.6), E, 1e-2);
    }
    {
        double Ls1 = 1, Ls2 = 90;
        EXPECT_GE(SolveUnsymCurveByE(E, 250, 0.6, 1, Ls1, Ls2), 1);
        EXPECT_NEAR(CalUnsymHhqxE(Ls1, 90, 250, 0.6), E, 1e-2);
    }
}

TEST(CurveSolvers, NoSolutionKeepsTheInput) {
    const struct {
        const char* what;
        int (*solve)(double&, double&);
    } rows[] = {
        // The radius alone already needs a longer tangent than given.
        {"Ls from a tangent below R·tan(α/2)",
         [](double& R, double& Ls) {
             return SolveSymCurveByT(300 * std::tan(kAlpha40 / 2) - 5, kAlpha40, 1, R, Ls, 1e30);
         }},
        {"Ls1 from a tangent below R·tan(α/2)",
         [](double& R, double& Ls) {
             double Ls2 = 0;
             return SolveUnsymCurveByT(300 * std::tan(kAlpha40 / 2) - 5, kAlpha40, 1, R, Ls, Ls2);
         }},
        // The spirals would turn more than the deflection: their tangent may
        // match, the curve does not fit.
        {"Ls beyond the deflection",
         [](double& R, double& Ls) {
             // Each spiral of 260 at radius 300 turns 260/(2·300) = 0.433, together 0.867, which
             // is more than the deflection of 0.5.
             return SolveSymCurveByT(CalUnsymHhqxT(300, 260, 260, 0.5), 0.5, 1, R, Ls, 1e30);
         }},
        // The tangent before refinement is above the bound.
        {"Ls above maxT",
         [](double& R, double& Ls) { return SolveSymCurveByT(149.490702, kAlpha40, 1, R, Ls, 100); }},
        {"unknown type by T",
         [](double& R, double& Ls) { return SolveSymCurveByT(150, kAlpha40, 4, R, Ls, 1e30); }},
        {"unknown type by E",
         [](double& R, double& Ls) { return SolveSymCurveByE(20, kAlpha40, -1, R, Ls); }},
    };
    for (const auto& row : rows) {
        // The comparisons below are exact, so a solver that returns 0 must not have written a
        // trial value into either argument.
        double R = 300, Ls = 7;
        EXPECT_EQ(row.solve(R, Ls), 0) << row.what;
        EXPECT_EQ(R, 300) << row.what;
        EXPECT_EQ(Ls, 7) << row.what;
    }
    // Spirals that cannot fit the deflection at all: refused for either side.
    double Ls1 = 7, Ls2 = 7;
    EXPECT_EQ(SolveUnsymCurveByE(-400, 300, kAlpha40, 1, Ls1, Ls2), 0);
    EXPECT_EQ(Ls1, 7);
}

} // namespace

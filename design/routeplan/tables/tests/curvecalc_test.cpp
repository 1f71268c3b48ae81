// Curve calculation and entity test functions: tangent lengths, the spiral
// fit test, the fitting of two adjacent curves, polynomial roots through the
// companion matrix, balancing and QR, and the entity tests.
#include "routeplan/tables/curvecalc.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

TEST(CurveCalc, FormatDoubleTrimZero) {
    const struct {
        double value;
        const wchar_t* text;
    } rows[] = {{2.5, L"2.5"},    {100, L"100"},       {0, L"0"},
                {-0.0004, L"-0"}, {1.23456, L"1.235"}, {-12.05, L"-12.05"}};
    for (const auto& row : rows)
        EXPECT_EQ(FormatDoubleTrimZero(row.value), CString(row.text)) << row.value;
}

TEST(CurveCalc, UnsymmetricTangentLengths) {
    EXPECT_NEAR(CalUnsymHhqxT(100, 20, 30, 0.5), 36.0074, 1e-4);
    EXPECT_NEAR(CalUnsymHhqxT(100, 20, 30, 0.5, true), 40.1846, 1e-4);
    // Equal spirals give equal tangents, without spirals R·tan(α/2).
    EXPECT_DOUBLE_EQ(CalUnsymHhqxT(300, 50, 50, 0.7), CalUnsymHhqxT(300, 50, 50, 0.7, true));
    EXPECT_NEAR(CalUnsymHhqxT(300, 0, 0, 0.7), 300 * std::tan(0.35), 1e-9);
}

TEST(CurveCalc, SpiralFitTest) {
    const struct {
        double R, Ls1, Ls2, alpha;
        bool fit;
    } rows[] = {
        {100, 20, 30, 0.25, true},   // the spiral angles use up the deflection exactly
        {100, 20, 30, 0.2, false},   // they exceed it by 0.05
        {100, 20, 30, -0.25, true},  // the turn side does not matter
        {100, 20, 30, 0.2495, true}, // within the slack of 0.001
        {0, 20, 30, 0.25, false},    {-100, 20, 30, 0.25, false},
        {100, -1, 30, 0.5, false},   {100, 20, -1, 0.5, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsHhqxFit(row.R, row.Ls1, row.Ls2, row.alpha), row.fit)
            << row.R << " " << row.Ls1 << " " << row.Ls2 << " " << row.alpha;
}

TEST(CurveCalc, TangentFitParameterByKind) {
    const struct {
        int kind;
        double value;
    } rows[] = {{1, 728.093}, {2, 739.853}, {3, 1756.664}, {4, 1808.034}, {0, -1}, {5, -1}};
    for (const auto& row : rows)
        EXPECT_NEAR(CalTangentFitPara(300, 400, 60, 80, 0.4, 0.5, 250, row.kind), row.value, 1e-3)
            << row.kind;
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(CalTangentFitPara(0, 400, 60, 80, 0.4, 0.5, 250, kind), -1) << kind;
        EXPECT_EQ(CalTangentFitPara(300, -5, 60, 80, 0.4, 0.5, 250, kind), -1) << kind;
    }
    // The other curve takes more than the distance: no radius, no root.
    EXPECT_EQ(CalTangentFitPara(300, 4000, 60, 80, 0.4, 0.5, 250, 1), -1);
    EXPECT_EQ(CalTangentFitPara(300, 4000, 60, 80, 0.4, 0.5, 250, 3), -1);
    // A straight first curve (no deflection) has no radius to fit.
    EXPECT_EQ(CalTangentFitPara(300, 400, 60, 80, 0, 0.5, 250, 1), -1);
}

TEST(CurveCalc, FitCurveParameter) {
    double R1 = 300, R2 = 400, Ls1 = 60, Ls2 = 80;
    const double r1 = CalFitCurvePara(0.001, 1000, &R1, &R2, &Ls1, &Ls2, 0.4, 0.5, 250, 1, 350);
    EXPECT_NEAR(r1, 728.387, 1e-3);
    EXPECT_EQ(R1, r1);
    EXPECT_EQ(R2, 400);
    EXPECT_EQ(Ls1, 60);
    // The fitted curves share the distance.
    EXPECT_NEAR(CalTangentFitPara(R1, R2, Ls1, Ls2, 0.4, 0.5, 250, 1), R1, 1e-3);

    R1 = 300, R2 = 400, Ls1 = 60, Ls2 = 80;
    const double r5 = CalFitCurvePara(0.001, 1000, &R1, &R2, &Ls1, &Ls2, 0.4, 0.5, 250, 5, 350);
    EXPECT_NEAR(r5, 612.966, 1e-3);
    EXPECT_EQ(R1, r5);
    EXPECT_NEAR(R2, 490.373, 1e-3);
    EXPECT_NEAR(Ls1, 122.593, 1e-3);
    EXPECT_EQ(Ls1, Ls2);

    // No rounds: the start value is set and returned.
    R1 = 300, R2 = 400, Ls1 = 60, Ls2 = 80;
    EXPECT_EQ(CalFitCurvePara(0.001, 0, &R1, &R2, &Ls1, &Ls2, 0.4, 0.5, 250, 1, 350), 350);
    EXPECT_EQ(R1, 350);
}

TEST(CurveCalc, FitCurveParameterWithoutAValueFails) {
    // The second curve alone is longer than the distance: no R1 fits, and
    // the parameters keep their last values (no -1 is stored).
    double R1 = 300, R2 = 4000, Ls1 = 60, Ls2 = 80;
    EXPECT_EQ(CalFitCurvePara(0.001, 1000, &R1, &R2, &Ls1, &Ls2, 0.4, 0.5, 250, 1, 350), -1);
    EXPECT_EQ(R1, 350);
    EXPECT_EQ(R2, 4000);
    // An unknown kind has no value either.
    R1 = 300, R2 = 400;
    EXPECT_EQ(CalFitCurvePara(0.001, 1000, &R1, &R2, &Ls1, &Ls2, 0.4, 0.5, 250, 7, 350), -1);
}

// The roots of a[0] + a[1]·x + … + a[n]·x^n the way the alignment module
// finds them, sorted by real then imaginary part.
std::vector<std::complex<double>> Roots(const std::vector<double>& a) {
    const int n = static_cast<int>(a.size()) - 1;
    SquareMatrix* matrix = NewSquareMatrix(n + 1);
    EXPECT_NE(matrix, nullptr);
    if (matrix == nullptr) return {};
    EXPECT_EQ(matrix->order, n);
    BuildCompanionMatrix(a.data(), n, matrix->data);
    BalanceMatrix(matrix->data, n);
    std::vector<double> pairs(2 * n);
    EXPECT_EQ(CalcHessenbergEigen(matrix->data, n, pairs.data()), 0);
    FreeSquareMatrix(matrix);
    std::vector<std::complex<double>> roots;
    for (int i = 0; i < n; ++i)
        roots.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
    std::sort(roots.begin(), roots.end(), [](auto l, auto r) {
        return l.real() != r.real() ? l.real() < r.real() : l.imag() < r.imag();
    });
    return roots;
}

// The coefficients of (x - r1)(x - r2)…, lowest first.
std::vector<double> FromRoots(const std::vector<double>& roots) {
    std::vector<double> a{1};
    for (double root : roots) {
        std::vector<double> next(a.size() + 1, 0);
        for (std::size_t i = 0; i < a.size(); ++i) {
            next[i + 1] += a[i];
            next[i] -= root * a[i];
        }
        a = next;
    }
    return a;
}

TEST(PolynomialRoots, RealRootsHaveNoImaginaryPart) {
    const struct {
        std::vector<double> roots;
        double tol;
    } rows[] = {
        {{1, 2}, 1e-9},
        {{1, 2, 3}, 1e-9},
        {{-4, 0.5, 7}, 1e-9},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1e-6},
    };
    for (const auto& row : rows) {
        const auto found = Roots(FromRoots(row.roots));
        ASSERT_EQ(found.size(), row.roots.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].real(), row.roots[i], row.tol) << row.roots.size() << " roots, " << i;
            EXPECT_EQ(found[i].imag(), 0) << row.roots.size() << " roots, " << i;
        }
    }
    // The coefficients as given: x² − 3x + 2 and x³ − 6x² + 11x − 6.
    EXPECT_EQ(FromRoots({1, 2}), (std::vector<double>{2, -3, 1}));
    EXPECT_EQ(FromRoots({1, 2, 3}), (std::vector<double>{-6, 11, -6, 1}));
}

TEST(PolynomialRoots, ComplexPairs) {
    auto found = Roots({1, 0, 1}); // x² + 1
    ASSERT_EQ(found.size(), 2U);
    EXPECT_NEAR(found[0].real(), 0, 1e-12);
    EXPECT_NEAR(found[0].imag(), -1, 1e-12);
    EXPECT_NEAR(found[1].real(), 0, 1e-12);
    EXPECT_NEAR(found[1].imag(), 1, 1e-12);
    // x³ − 1: 1 and −1/2 ± i·√3/2 (a cyclic matrix, where plain shifts stall).
    found = Roots({-1, 0, 0, 1});
    ASSERT_EQ(found.size(), 3U);
    EXPECT_NEAR(found[0].real(), -0.5, 1e-9);
    EXPECT_NEAR(found[0].imag(), -std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(found[1].imag(), std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(found[2].real(), 1, 1e-9);
    EXPECT_EQ(found[2].imag(), 0);
    // A linear polynomial: 2x − 3.
    found = Roots({-3, 2});
    ASSERT_EQ(found.size(), 1U);
    EXPECT_DOUBLE_EQ(found[0].real(), 1.5);
    EXPECT_EQ(found[0].imag(), 0);
}

TEST(PolynomialRoots, CompanionMatrixLayout) {
    const double a[] = {2, -3, 4, 2}; // 2 − 3x + 4x² + 2x³
    double m[9];
    std::fill(std::begin(m), std::end(m), 7.0);
    BuildCompanionMatrix(a, 3, m);
    const double expected[9] = {0, 0, -1, 1, 0, 1.5, 0, 1, -2};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(PolynomialRoots, BalancingScalesByPowersOfTwoOnly) {
    // Coefficients of very different size make an unbalanced companion matrix.
    const std::vector<double> a = FromRoots({1, 2, 3, 4, 5, 6, 7, 8});
    const int n = 8;
    std::vector<double> before(n * n), m(n * n);
    BuildCompanionMatrix(a.data(), n, before.data());
    m = before;
    BalanceMatrix(m.data(), n);
    bool changed = false;
    for (int i = 0; i < n * n; ++i) {
        if (before[i] == 0) {
            EXPECT_EQ(m[i], 0) << i;
            continue;
        }
        int exponent = 0;
        EXPECT_EQ(std::frexp(m[i] / before[i], &exponent), 0.5) << i; // a power of two
        changed = changed || m[i] != before[i];
    }
    EXPECT_TRUE(changed);
    // A balanced matrix stays as it is.
    std::vector<double> again = m;
    BalanceMatrix(again.data(), n);
    EXPECT_EQ(again, m);
}

TEST(PolynomialRoots, MatrixWithoutNumbersGivesUpAndLeavesNoRoots) {
    const double nan = std::nan("");
    double m[9] = {nan, nan, nan, nan, nan, nan, 0, nan, nan};
    double roots[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CalcHessenbergEigen(m, 3, roots), -1);
    for (double value : roots)
        EXPECT_TRUE(std::isnan(value));
}

TEST(PolynomialRoots, NewSquareMatrix) {
    SquareMatrix* matrix = NewSquareMatrix(4);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->order, 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(matrix->data[i], 0);
    FreeSquareMatrix(matrix);
    EXPECT_EQ(NewSquareMatrix(1), nullptr); // order 0
    EXPECT_EQ(NewSquareMatrix(0), nullptr);
    EXPECT_EQ(NewSquareMatrix(INT_MAX), nullptr); // no buffer that large
    FreeSquareMatrix(nullptr);
}

class CurveEntities : public suitetest::DrawingTest {};

TEST_F(CurveEntities, KindsAndCurveData) {
    AcDbObjectId line, pline, circle, arc, erased;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0), line));
    ASSERT_TRUE(KV::CreatePline(AcGePoint2d(kEast, kNorth), AcGePoint2d(kEast, kNorth + 100), pline));
    ASSERT_TRUE(KV::CreateCircle(AcGePoint3d(kEast, kNorth, 0), AcGeVector3d::kZAxis, 50, circle));
    auto* entity = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 50, 0, 1.5);
    ASSERT_EQ(KV::Append(entity, arc), Acad::eOk);
    entity->close();
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast, kNorth - 10, 0), erased));
    for (AcDbObjectId id : {pline, circle, arc, erased})
        ASSERT_TRUE(OxData(id).SetxData(L"KVVRHHQX-3", 1000, L"curve"));
    ASSERT_TRUE(KV::Erase(erased));

    EXPECT_TRUE(IsLineEnt(line));
    EXPECT_FALSE(IsLineEnt(arc));
    EXPECT_FALSE(IsLineEnt(erased));
    EXPECT_TRUE(IsArcEnt(arc));
    EXPECT_FALSE(IsArcEnt(circle));
    EXPECT_FALSE(IsArcEnt(AcDbObjectId::kNull));

    EXPECT_TRUE(IsCurveDataEnt(arc));
    EXPECT_TRUE(IsCurveDataEnt(pline));
    EXPECT_FALSE(IsCurveDataEnt(circle)); // the data on a circle is no curve
    EXPECT_FALSE(IsCurveDataEnt(erased));
    EXPECT_FALSE(IsCurveDataEnt(AcDbObjectId::kNull));
    // An arc without the curve data, or with another application's.
    AcDbObjectId bare;
    entity = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 20, 0, 1);
    ASSERT_EQ(KV::Append(entity, bare), Acad::eOk);
    entity->close();
    EXPECT_FALSE(IsCurveDataEnt(bare));
    ASSERT_TRUE(OxData(bare).SetxData(L"KVVRHHQ", 1000, L"other"));
    EXPECT_FALSE(IsCurveDataEnt(bare));
}

TEST_F(CurveEntities, StakeApplicationName) {
    AcDbObjectId staked, bare;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0), staked));
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast, kNorth + 100, 0), bare));
    ASSERT_TRUE(OxData(staked).SetxData(L"KVVRHHQX-3", 1000, L"curve"));
    ASSERT_TRUE(OxData(staked).SetxData(L"DOZI_K1", 1000, L"K1"));
    EXPECT_EQ(GetEntStakeAppName(staked), CString(L"DOZI_K1"));
    EXPECT_EQ(GetEntStakeAppName(bare), CString());
    EXPECT_EQ(GetEntStakeAppName(AcDbObjectId::kNull), CString());
}

} // namespace

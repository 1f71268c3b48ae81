// The shared computations of the curve combinations on circles and lines at
// survey coordinates: the circles' position, the value a pair keeps by the
// lock mode, the kind of the circle–circle curve by position and type
// option, and the two curves replaced only when both can be computed.
#include "rampwork/curvemethod/combinationsolve.h"

#include "roadtest/projecttest.h"

#include "roadcore/curves/curveformulas.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using rampwork::curvemethod::CirclePair;

AcGePoint3d At(double x, double y) {
    return AcGePoint3d(500000.0 + x, 3000000.0 + y, 0);
}

TEST(CirclePositionTest, NestedCuttingTouchingAndApart) {
    const struct {
        double x, y, r;
        CirclePair pair;
    } kRows[] = {
        {1, 0, 2, CirclePair::kNested},   // inside circle a (R 10)
        {3, 4, 5, CirclePair::kCutting},  // d + Rmin = Rmax: touching inside
        {12, 0, 5, CirclePair::kCutting}, // cutting
        {15, 0, 5, CirclePair::kCutting}, // touching outside
        {30, 0, 5, CirclePair::kApart},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(rampwork::curvemethod::CirclePosition(At(0, 0), 10, At(row.x, row.y), row.r), row.pair)
            << row.x << "," << row.y << " R" << row.r;
}

TEST(KeptSpiralValueTest, TheLockModeChoosesTheKeptValue) {
    // Ra 100, Rb 50; lengths 40 and 30.
    const struct {
        int mode;
        double ratio, kept;
    } kRows[] = {
        {0, 1, 0.5},       // t = 1² × 50 / 100
        {0, 2, 2.0},       // t = 2² × 50 / 100
        {1, 1, 40},        // the first spiral's length
        {2, 1, 30},        // the second's
        {3, 1, 0},         // any other mode
        {-1, 1, 0},
    };
    for (const auto& row : kRows)
        EXPECT_DOUBLE_EQ(rampwork::curvemethod::KeptSpiralValue(row.mode, row.ratio, 100, 50, 40, 30), row.kept)
            << row.mode;
}

class CircleCurveTest : public roadtest::ProjectTest {};

TEST_F(CircleCurveTest, ThePositionAndTheTypeOptionChooseTheCurve) {
    // Circle a at the origin offset, R 100, turning right; circle b as the
    // row gives.
    const struct {
        const char* what;
        double x, r;
        int cFlag;
        int type;
    } kRows[] = {
        {"nested: egg-shaped", 30, 60, 1, 9},
        {"cutting: C whatever the option", 150, 100, 0, 8},
        {"apart with C flag 1: C", 300, 100, 1, 8},
        {"apart with C flag 0: S", 300, 100, 0, 7},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        HhQx::CQxData curve;
        CString error;
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(At(0, 0), At(row.x, 0), 100, row.r, 0, 1, 0, 0,
                                                                  row.cFlag, 1, curve, error))
            << platform::WideToUtf8(error.GetString());
        EXPECT_EQ(curve.nQxType, row.type);
        if (row.type == 9) continue;
        // Ratio 1 in mode 0: both spirals of one parameter (A² = R·Ls).
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
        const HhQx::CQxdy& first = curve.m_qxdyArr[0];
        const HhQx::CQxdy& second = curve.m_qxdyArr[1];
        EXPECT_NEAR(first.A, second.A, 1e-6 * first.A);
        EXPECT_NEAR(first.A * first.A, 100 * first.L, 1e-6 * first.A * first.A);
        EXPECT_NEAR(second.A * second.A, row.r * second.L, 1e-6 * second.A * second.A);
    }
}

TEST_F(CircleCurveTest, AKeptLengthHoldsItsSpiral) {
    const struct {
        int mode;
        int element;
    } kRows[] = {{1, 0}, {2, 1}};
    for (const auto& row : kRows) {
        HhQx::CQxData curve;
        CString error;
        ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(At(0, 0), At(300, 0), 100, 100, row.mode, 1, 40,
                                                                  30, 0, 1, curve, error))
            << platform::WideToUtf8(error.GetString());
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
        EXPECT_NEAR(curve.m_qxdyArr[row.element].L, row.mode == 1 ? 40 : 30, 1e-6) << row.mode;
    }
}

TEST_F(CircleCurveTest, TheLineCircleCurveFillsTheGap) {
    HhQx::CQxData curve;
    CString error;
    // A circle R 100 whose centre lies 100.5 off the line: the shift p is 0.5.
    ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(At(0, 100.5), At(-300, 0), At(300, 0), 100, 1, curve,
                                                            error))
        << platform::WideToUtf8(error.GetString());
    EXPECT_EQ(curve.nQxType, 6);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    const HhQx::CQxdy& spiral = curve.m_qxdyArr[0];
    // p ≈ Ls² / (24 R): Ls ≈ √(0.5 × 24 × 100) ≈ 34.64.
    EXPECT_NEAR(spiral.L, std::sqrt(0.5 * 24 * 100), 0.1);
    EXPECT_NEAR(spiral.A * spiral.A, 100 * spiral.L, 1e-6 * spiral.A * spiral.A);
    EXPECT_NEAR(curve.m_spt.y, At(0, 0).y, 1e-6) << "it starts on the line";
    EXPECT_NEAR(curve.m_ept.distanceTo(At(0, 100.5)), 100, 1e-6) << "it ends on the circle";
}

TEST_F(CircleCurveTest, BothCurvesChangeOnlyWhenBothCanBeComputed) {
    HhQx::CQxData first, second;
    first.nQxType = 6;
    second.nQxType = 7;
    auto solves = [](HhQx::CQxData& curve, CString&) {
        curve.nQxType = 99;
        return true;
    };
    auto fails = [](HhQx::CQxData& curve, CString& error) {
        curve.nQxType = -1;
        error = L"圆心距离不合适";
        return false;
    };
    const struct {
        bool firstOk, secondOk;
        const wchar_t* box;
    } kRows[] = {
        {false, true, L"Tarvel提示: 不能生成第一段曲线：圆心距离不合适"},
        {true, false, L"Tarvel提示: 不能生成第二段曲线：圆心距离不合适"},
    };
    for (const auto& row : kRows) {
        Script(L"OK");
        EXPECT_FALSE(rampwork::curvemethod::SolveCurvesOnCopies(
            first, second, row.firstOk ? rampwork::curvemethod::CurveSolver(solves) : fails,
            row.secondOk ? rampwork::curvemethod::CurveSolver(solves) : fails));
        const std::vector<std::wstring> transcript = platform::Interaction::Instance().Transcript();
        bool shown = false;
        for (const std::wstring& line : transcript)
            shown = shown || line.find(row.box) != std::wstring::npos;
        EXPECT_TRUE(shown) << platform::WideToUtf8(row.box);
        EXPECT_EQ(first.nQxType, 6) << "unchanged";
        EXPECT_EQ(second.nQxType, 7);
    }
    EXPECT_TRUE(rampwork::curvemethod::SolveCurvesOnCopies(first, second, solves, solves));
    EXPECT_EQ(first.nQxType, 99);
    EXPECT_EQ(second.nQxType, 99);
}

} // namespace

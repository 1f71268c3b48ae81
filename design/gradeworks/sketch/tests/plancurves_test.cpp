// The sketch's plan curves: the arcs and spirals of an IP file over the
// sketch's stakes, straights giving none, the length check within twice
// the stake precision, and the balloon when the drawing has no centre line
// of the road.
#include "sketchtest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/htmlview.h"

#include "testkit/sandbox.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using sketchtest::SketchProbe;

constexpr const wchar_t* kPlanCurvesFile = L"T:\\Prj\\R1.tjd";

class PlanCurvesTest : public sketchtest::SketchTest {
protected:
    SketchProbe Sketch(const wchar_t* ipFile) {
        SketchProbe sketch;
        sketch.m_strJdPath = ipFile;
        sketch.m_param.m_wcStakeCode = L"R1";
        sketch.m_param.m_dStartStake = 1000;
        sketch.m_param.m_dEndStake = 2000;
        return sketch;
    }
};

TEST_F(PlanCurvesTest, ASpiralArcSpiralGivesItsThreeElementsInStakeOrder) {
    // North 600 m, then a right turn of 90° with A 150 and R 300 east to
    // 501000: spirals of 75 m around an arc.
    suitetest::WriteText(kPlanCurvesFile, L"VORL71&R1\r\n-1 3000000 500000 0\r\n"
                                          L"1 3000600 500000 100000000 150 300 150 100000000\r\n"
                                          L"-2 3000600 501000\r\n");
    SketchProbe sketch = Sketch(kPlanCurvesFile);
    ASSERT_TRUE(sketch.HasIpFile());
    ASSERT_TRUE(sketch.LoadPlanCurves());
    const auto& elements = sketch.m_arrEntStake;
    ASSERT_EQ(elements.GetSize(), 3);
    const double arc = (std::numbers::pi / 2 - 2 * 150.0 * 150 / (2 * 300 * 300)) * 300;
    const double lengths[] = {75, arc, 75};
    const bool arcs[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(elements[i].m_bArc, arcs[i]) << i;
        EXPECT_NEAR(elements[i].m_dEndStake - elements[i].m_dStartStake, lengths[i], 1e-6) << i;
        if (i > 0) {
            EXPECT_NEAR(elements[i].m_dStartStake, elements[i - 1].m_dEndStake, 1e-9) << i;
        }
    }
    // The first element starts after the straight, counted from the sketch's start.
    EXPECT_GT(elements[0].m_dStartStake, 1200);
    EXPECT_LT(elements[0].m_dStartStake, 1300);

    // The length check: the curves' span against the range, within twice
    // the stake precision.
    const double span = sketch.m_arrQxData[sketch.m_arrQxData.GetSize() - 1].GetEndStake() -
                        sketch.m_arrQxData[0].dStartStk;
    const double precision = DL::GetDoublePrec(-1);
    const struct {
        double extra;
        bool same;
    } rows[] = {{0, true}, {1.9 * precision, true}, {-1.9 * precision, true}, {2.5 * precision, false}, {-10, false}};
    for (const auto& row : rows) {
        sketch.m_param.m_dEndStake = 1000 + span + row.extra;
        EXPECT_EQ(sketch.CheckPlanCurveLength(), row.same) << row.extra;
    }
    sketch.m_arrQxData.RemoveAll();
    EXPECT_TRUE(sketch.CheckPlanCurveLength());
}

TEST_F(PlanCurvesTest, OnlyStraightsGiveNoElements) {
    suitetest::WriteText(kPlanCurvesFile,
                         L"VORL71&R1\r\n-1 3000000 500000 0\r\n0 3000300 500400\r\n-2 3000300 500600\r\n");
    SketchProbe sketch = Sketch(kPlanCurvesFile);
    ASSERT_TRUE(sketch.LoadPlanCurves());
    EXPECT_GT(sketch.m_arrQxData.GetSize(), 0);
    EXPECT_EQ(sketch.m_arrEntStake.GetSize(), 0);
}

TEST_F(PlanCurvesTest, AnIpFileThatDoesNotReadLeavesNoCurves) {
    suitetest::WriteText(kPlanCurvesFile, L"VORL71&R1\r\n");
    SketchProbe sketch = Sketch(kPlanCurvesFile);
    EXPECT_FALSE(sketch.LoadPlanCurves());
    EXPECT_EQ(sketch.m_arrQxData.GetSize(), 0);
}

TEST_F(PlanCurvesTest, WithoutIpFileOrCentreLineABalloonNamesTheCodeAndTheCommand) {
    SketchProbe sketch = Sketch(L"T:\\Prj\\missing.tjd");
    EXPECT_FALSE(sketch.HasIpFile());
    EXPECT_FALSE(sketch.LoadPlanCurves());
    EXPECT_EQ(sketch.m_arrQxData.GetSize(), 0);
    ASSERT_TRUE(DL::BalloonToolTip().IsShown());
    const std::wstring tip = DL::BalloonToolTip().ShownText().GetString();
    EXPECT_NE(tip.find(L"\n原因:请确认当前图形中存在桩号代号为 R1 的道路."), std::wstring::npos);
    // The menu path: 平面->桩号->定义主桩号 (the balloon escapes its mark-up).
    EXPECT_NE(tip.find(L"使用菜单中的：平面"), std::wstring::npos);
    EXPECT_NE(tip.find(L"定义主桩号 命令。"), std::wstring::npos);
    DL::HideToolTip();
}

} // namespace

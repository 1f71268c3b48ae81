/*
 * Checks the scale, which maps data to pixels and draws axes, grid and labels. The drawing tests
 * set styles, ranges and formats, call Draw and search the calls that the CDC recorded. They read
 * pixel positions from the scale after Draw, which works out the plot rectangle. The test of label
 * steps calls FitLabelSteps directly and sets that rectangle by hand.
 */
#include "levelsheet/chart/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ChartScale, NiceNumbers) {
    // Mode 0 rounds up to one leading digit and mode 1 rounds down, so 23 gives 30 and 20. Exact
    // values are the edge cases: mode 1 takes 3 to 2 and 10 to 9 but keeps 1, while mode 0 keeps
    // 10 and 100 but takes 1 to 2. Up means towards larger values, so -23 gives -20.
    struct Case {
        double value;
        int mode;
        double nice;
    } cases[] = {
        {23, 0, 30},   {23, 1, 20},    {0.047, 0, 0.05}, {-23, 0, -20}, {100, 0, 100}, {0, 0, 0},
        {1e-17, 0, 2e-17}, {2, 1, 1},  {3, 1, 2},        {1, 1, 1},     {10, 1, 9},    {2.5, 0, 3},
        {2, 0, 2},     {1, 0, 2},      {10, 0, 10},
    };
    // The tolerance scales with the expected value, so 2e-17 is held as strictly as 100. For 0 it
    // is 0, and the result must be exact.
    for (const Case& c : cases)
        EXPECT_NEAR(NiceNumber(c.value, c.mode), c.nice, std::abs(c.nice) * 1e-12) << c.value << " " << c.mode;
}

// Texts of the DrawText calls, in order.
std::vector<std::wstring> Texts(const std::vector<std::wstring>& calls) {
    std::vector<std::wstring> texts;
    // The prefix is 10 characters long, so the text starts at index 10 and ends before the next
    // quote. For the label 50 that quote is at 12, and two characters are taken.
    for (const std::wstring& call : calls)
        if (call.rfind(L"DrawText(\"", 0) == 0) texts.push_back(call.substr(10, call.find(L'"', 10) - 10));
    return texts;
}

// Compares whole calls, so a coordinate that is off by one is not found.
bool Has(const std::vector<std::wstring>& calls, const std::wstring& text) {
    return std::find(calls.begin(), calls.end(), text) != calls.end();
}

class ScaleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
        scale.SetFont(&font, &font);
        scale.SetStyle(kChartStyle | kWithAxes);
        scale.SetFormat(kAxisX, L"%.0f");
        scale.SetFormat(kAxisY, L"%.0f");
    }
    std::vector<std::wstring> Draw(CRect rect) {
        dc.ClearCalls();
        scale.Draw(&dc, rect);
        return dc.Calls();
    }
    // Declared before scale and dc, so it is destroyed after them; scale is given its address.
    CFont font;
    C2DScale scale;
    CDC dc;
};

TEST_F(ScaleDrawTest, DefaultRangesLabelAndGridAtTheMajorStep) {
    const std::vector<std::wstring> calls = Draw(CRect(0, 0, 400, 300));
    EXPECT_DOUBLE_EQ(scale.m_dXLabelStep, 5.0);
    EXPECT_DOUBLE_EQ(scale.m_dYLabelStep, 5.0);
    EXPECT_EQ(Texts(calls), (std::vector<std::wstring>{L"0", L"5", L"10", L"0", L"5", L"10"}));
    // Vertical grid lines at 0, 5 and 10, each from the back wall down (the
    // depth 30 at 30 degrees: 14 pixels, truncated).
    const int dx = 14;
    // Only the upper end is shifted by the depth: each line starts on the back wall and comes down
    // to the unshifted pixel at the plot's bottom.
    for (double x : {0.0, 5.0, 10.0}) {
        const int px = scale.XToPixel(x);
        EXPECT_TRUE(Has(calls, L"MoveTo(" + std::to_wstring(px + dx) + L"," + std::to_wstring(scale.m_rcPlot.top) + L")"))
            << x;
        EXPECT_TRUE(Has(calls, L"LineTo(" + std::to_wstring(px) + L"," + std::to_wstring(scale.m_rcPlot.bottom) + L")"))
            << x;
    }
    for (double y : {0.0, 5.0, 10.0})
        EXPECT_TRUE(Has(calls, L"LineTo(" + std::to_wstring(scale.m_rcPlot.left) + L"," +
                                   std::to_wstring(scale.YToPixel(y)) + L")"))
            << y;
}

TEST_F(ScaleDrawTest, LabelStepsDoubleUntilTheLabelsFit) {
    scale.m_nDepth = 0;
    struct Case {
        int width;
        double step;
    } cases[] = {{600, 1}, {300, 2}, {200, 4}, {100, 8}};
    // The labels are 24 wide. On 300 pixels a range of 24 leaves 12.5 pixels per label at step 1
    // and 25 at step 2, so the doubling stops at 2.
    for (const Case& c : cases) {
        scale.SetRange(kAxisX, 0, 24);
        scale.SetSteps(kAxisX, 0.5, 0.5);
        scale.m_rcPlot = CRect(0, 0, c.width, 300);
        scale.FitLabelSteps(24, 12);
        EXPECT_DOUBLE_EQ(scale.m_dXLabelStep, c.step) << c.width;
    }
    // Y 0..100 by 20 on 100 pixels with labels 15 high: five steps need 112.5.
    scale.SetRange(kAxisY, 0, 100);
    // Doubling 20 to 40 halves the 112.5 to 56.25, which fits into the 100 pixels.
    scale.SetSteps(kAxisY, 10, 20);
    scale.m_rcPlot = CRect(0, 0, 600, 100);
    scale.FitLabelSteps(24, 15);
    EXPECT_DOUBLE_EQ(scale.m_dYLabelStep, 40.0);
}

TEST_F(ScaleDrawTest, ATimeAxisLabelsWholeMultiplesOfItsMark) {
    scale.SetStyle(kChartStyle | kWithAxes | 0x100);
    // Y labels are switched off so that Texts returns those of the X axis alone.
    scale.SetStyle(kAxisY | (185 & ~kTickLabels));
    scale.SetFormat(kAxisX, L"%S");
    scale.SetRange(kAxisX, 0, 60);
    const std::vector<std::wstring> calls = Draw(CRect(20, 0, 220, 200));
    EXPECT_DOUBLE_EQ(scale.m_dXLabelStep, 8.0);
    // The fitted step is 8, yet the labels stand at multiples of 10 seconds. The closing 00 is
    // second 60.
    EXPECT_EQ(Texts(calls), (std::vector<std::wstring>{L"00", L"10", L"20", L"30", L"40", L"50", L"00"}));
}

TEST_F(ScaleDrawTest, AnXAxisOffItsNormalSideStandsAtTheTopShiftedByTheDepth) {
    scale.SetStyle(kAxisX | (185 & ~kNormalSide));
    const std::vector<std::wstring> calls = Draw(CRect(0, 0, 400, 300));
    const int top = scale.m_rcPlot.top;
    for (double x : {0.0, 5.0, 10.0}) {
        const std::wstring px = std::to_wstring(scale.XToPixel(x) + 14);
        EXPECT_TRUE(Has(calls, L"MoveTo(" + px + L"," + std::to_wstring(top - 5) + L")")) << x;
        EXPECT_TRUE(Has(calls, L"LineTo(" + px + L"," + std::to_wstring(top) + L")")) << x;
    }
    // The labels' row is above the plot.
    const auto label = std::find_if(calls.begin(), calls.end(),
                                    [](const std::wstring& c) { return c.rfind(L"DrawText(\"0\",", 0) == 0; });
    ASSERT_NE(label, calls.end());
    // Cuts off the text with its closing quote and comma, then reads the second number, the
    // rectangle's top. stoi stops at the comma that follows.
    const std::wstring rect = label->substr(label->find(L"\",") + 2);
    EXPECT_LT(std::stoi(rect.substr(rect.find(L',') + 1)), top);
}

TEST_F(ScaleDrawTest, PiesAndZeroWidthRanges) {
    scale.SetStyle(kChartStyle | kWithoutAxes);
    std::vector<std::wstring> calls = Draw(CRect(0, 0, 400, 300));
    for (const std::wstring& call : calls)
        EXPECT_TRUE(call.rfind(L"Select", 0) == 0 || call.rfind(L"SetTextColor", 0) == 0) << CStringA(call.c_str()).GetString();
    // A zero-width range maps to the plot's edges: no overflowing pixel.
    scale.SetStyle(kChartStyle | kWithAxes);
    scale.SetRange(kAxisX, 501200, 501200);
    scale.SetRange(kAxisY, 105.3, 105.3);
    calls = Draw(CRect(0, 0, 400, 300));
    EXPECT_EQ(scale.XToPixel(501200), scale.m_rcPlot.left);
    EXPECT_EQ(scale.YToPixel(105.3), scale.m_rcPlot.bottom);
    // These digits begin both the largest and, after its sign, the smallest 32-bit integer,
    // typical results of casting an infinite quotient to a pixel.
    for (const std::wstring& call : calls)
        EXPECT_EQ(call.find(L"2147483"), std::wstring::npos) << CStringA(call.c_str()).GetString();
}

} // namespace

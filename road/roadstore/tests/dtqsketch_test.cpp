// The wall sketch: the outline drawn from the steps, read from the recorded drawing.
#include "roadstore/dtqsketch.h"

#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SketchTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        ASSERT_TRUE(sketch.Create(L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &host, 1001));
    }
    void TearDown() override {
        sketch.DestroyWindow();
        host.DestroyWindow();
    }
    // Steps as (height, width) pairs, as the wall manager fills them.
    void Steps(std::initializer_list<std::pair<double, double>> steps) {
        HDM::CDistHighArray arr;
        for (auto [h, w] : steps)
            arr.Add(HDM::CDist_High(h, w));
        sketch.SetDHArr(arr);
    }
    std::vector<std::wstring> Paint() {
        ui::ClearPaintLog(sketch.m_hWnd);
        sketch.SendMessage(WM_PAINT);
        return ui::PaintLog(sketch.m_hWnd);
    }
    // The drawing calls other than the pens selected.
    static std::vector<std::wstring> Lines(const std::vector<std::wstring>& log) {
        std::vector<std::wstring> out;
        for (const auto& c : log)
            if (c.rfind(L"MoveTo", 0) == 0 || c.rfind(L"LineTo", 0) == 0) out.push_back(c);
        return out;
    }
    CWnd host;
    CCustomDTQSketchCtrl sketch;
};

TEST_F(SketchTest, TheOutlineFillsNinetyPercentOfTheHeightCentredAndCloses) {
    Steps({{1000, 0}, {0, 500}, {-1000, 0}});
    auto log = Paint();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), L"FillSolidRect(0,0,200,100,#000000)");
    // 1000 units over 90 of the 100 pixels: 11.1 units a pixel; the outline
    // (500 wide, 1000 high) is centred at (100, 50).
    EXPECT_EQ(Lines(log), (std::vector<std::wstring>{L"MoveTo(77,95)", L"LineTo(77,5)", L"LineTo(122,5)",
                                                     L"LineTo(122,95)", L"LineTo(77,95)"}));
}

TEST_F(SketchTest, TheHighlightedStepIsDrawnWithItsOwnPen) {
    Steps({{1000, 0}, {0, 500}, {-1000, 0}});
    struct Case {
        int highlight;
        std::size_t pensSelected; // green at the start, red and green again around the step, the old pen
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 2}, {-1, 2}};
    for (const Case& c : cases) {
        sketch.SetHighLight(c.highlight);
        auto log = Paint();
        std::size_t pens = 0;
        int linesBeforeRed = -1, lines = 0;
        for (const auto& call : log) {
            if (call == L"SelectObject(pen)" && ++pens == 2) linesBeforeRed = lines;
            if (call.rfind(L"LineTo", 0) == 0) ++lines;
        }
        EXPECT_EQ(pens, c.pensSelected) << c.highlight;
        if (c.pensSelected == 4) {
            EXPECT_EQ(linesBeforeRed, c.highlight) << c.highlight;
        }
    }
}

TEST_F(SketchTest, ANewControlHighlightsTheFirstStep) {
    CCustomDTQSketchCtrl fresh;
    EXPECT_EQ(fresh.GetHighLight(), 0);
}

TEST_F(SketchTest, PointsOutsideTheClientAreaAreDrawnInside) {
    // A narrow window takes its scale from the width (100 units over 45
    // pixels); the tall outline runs off the bottom and the top.
    sketch.MoveWindow(10, 10, 50, 100);
    Steps({{1000, 0}, {0, 30}, {0, 70}});
    EXPECT_EQ(Lines(Paint()), (std::vector<std::wstring>{L"MoveTo(2,99)", L"LineTo(2,1)", L"LineTo(15,1)",
                                                         L"LineTo(46,1)", L"LineTo(2,99)"}));
}

TEST_F(SketchTest, SettingTheStepsAloneDoesNotRepaint) {
    int before = ui::RedrawCount(sketch.m_hWnd);
    Steps({{1000, 0}});
    EXPECT_EQ(ui::RedrawCount(sketch.m_hWnd), before);
    sketch.SetHighLight(0);
    EXPECT_EQ(ui::RedrawCount(sketch.m_hWnd), before + 1);
}

TEST_F(SketchTest, StepsWithoutExtentDrawTheBackgroundOnly) {
    struct Case {
        const wchar_t* name;
        std::initializer_list<std::pair<double, double>> steps;
        int width, height;
    } cases[] = {
        {L"no steps", {}, 200, 100},
        {L"no height in a wide window", {{0, 500}}, 200, 100},
        {L"no width in a narrow window", {{1000, 0}}, 50, 100},
    };
    for (const Case& c : cases) {
        Steps(c.steps);
        sketch.MoveWindow(10, 10, c.width, c.height);
        auto log = Paint();
        EXPECT_TRUE(Lines(log).empty()) << c.name;
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.front(), L"FillSolidRect(0,0," + std::to_wstring(c.width) + L"," +
                                   std::to_wstring(c.height) + L",#000000)")
            << c.name;
    }
}

} // namespace

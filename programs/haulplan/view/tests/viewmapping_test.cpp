// The view's world mapping: the half span, the wheel, the middle-button pan
// and each view's own last mouse position, checked against the frames the
// view draws.
#include "viewtest.h"

using viewtest::kHeight;
using viewtest::kWidth;
using viewtest::ViewTest;
using viewtest::ViewWindow;

namespace {

// Where the y axis (the grid's first line, black, at x = 0) lands in the
// window, in pixels from the left.
double AxisPixel(const platform::gl::Frame& frame) {
    const std::size_t grid = frame.primitives.size() - 4002;
    const auto& axis = frame.primitives.at(grid);
    EXPECT_EQ(axis.vertices.at(0).x, 0);
    return axis.vertices.at(0).winX;
}

TEST_F(ViewTest, EightHundredPixelsShowEightHundredUnitsAroundTheOrigin) {
    EXPECT_EQ(view->GetHalfSpan(), 400);
    const CGePoint3d left = view->ClientToWorld(CPoint(0, 0));
    const CGePoint3d right = view->ClientToWorld(CPoint(kWidth, kHeight));
    EXPECT_DOUBLE_EQ(left.x, -400);
    EXPECT_DOUBLE_EQ(right.x, 400);
    EXPECT_DOUBLE_EQ(left.y, 300);
    EXPECT_DOUBLE_EQ(right.y, -300);

    // The canvas is told the same rectangle, and the drawing agrees.
    window.Move(400, 300);
    const CGeRectangle& shown = view->GetCanvas()->GetViewRect();
    EXPECT_DOUBLE_EQ(shown.m_minX, -400);
    EXPECT_DOUBLE_EQ(shown.m_maxX, 400);
    EXPECT_DOUBLE_EQ(shown.m_maxY, 300);
    EXPECT_DOUBLE_EQ(shown.m_minY, -300);
    EXPECT_NEAR(AxisPixel(window.LastFrame()), 400, 1e-3);
    EXPECT_EQ(window.Model().GetViewBox().m_minY, -302) << "the model picks 2 units below the view";
}

TEST_F(ViewTest, TheWheelWidensAndNarrowsTheViewDownToAHundredUnits) {
    struct Case {
        const char* what;
        std::vector<short> steps;
        float halfSpan;
    } const cases[] = {
        {"one step towards the user", {-120}, 450},
        {"three towards", {-120, -120, -120}, 550},
        {"away", {120}, 350},
        {"away to the narrowest", {120, 120, 120, 120, 120, 120, 120}, 50},
        {"away at the narrowest", {120, 120, 120, 120, 120, 120, 120, 120, 120}, 50},
        {"back out from the narrowest", {120, 120, 120, 120, 120, 120, 120, 120, -120}, 100},
    };
    for (const Case& c : cases) {
        ViewWindow w;
        ASSERT_NE(w.view, nullptr);
        for (short step : c.steps) w.Wheel(step);
        EXPECT_EQ(w.view->GetHalfSpan(), c.halfSpan) << c.what;
        const double width = w.view->ClientToWorld(CPoint(kWidth, 0)).x - w.view->ClientToWorld(CPoint(0, 0)).x;
        EXPECT_DOUBLE_EQ(width, 2 * c.halfSpan) << c.what;
    }
}

TEST_F(ViewTest, AMiddleDragMovesTheDrawingWithTheMouseAtAnySize) {
    struct Case {
        CPoint from, to;
        float panX, panY; // H = 400, half the window is 400 pixels
    } const cases[] = {
        {{100, 300}, {500, 300}, 400, 0},   // w / 2 to the right: H
        {{500, 300}, {100, 300}, -400, 0},  // and back to the left
        {{100, 300}, {103, 300}, 3, 0},     // 3 pixels: 3 / (w / 2) x H
        {{100, 300}, {100, 301}, 0, -1},    // one pixel down: the world goes down
        {{100, 100}, {102, 98}, 2, 2},
    };
    for (const Case& c : cases) {
        ViewWindow w;
        ASSERT_NE(w.view, nullptr);
        w.MiddleDrag(c.from, c.to);
        EXPECT_FLOAT_EQ(w.view->GetPanX(), c.panX) << c.to.x << "," << c.to.y;
        EXPECT_FLOAT_EQ(w.view->GetPanY(), c.panY) << c.to.x << "," << c.to.y;
        // The y axis moved on the screen by as many pixels as the mouse.
        w.Move(c.to.x, c.to.y);
        EXPECT_NEAR(AxisPixel(w.LastFrame()), 400 + (c.to.x - c.from.x), 1e-3);
    }
}

TEST_F(ViewTest, WithoutTheMiddleButtonTheMouseDoesNotPan) {
    window.Move(100, 100);
    window.Move(600, 500);
    EXPECT_EQ(view->GetPanX(), 0);
    EXPECT_EQ(view->GetPanY(), 0);
    // After the button's release neither.
    window.MiddleDrag(CPoint(600, 500), CPoint(610, 500));
    window.Move(700, 500);
    EXPECT_FLOAT_EQ(view->GetPanX(), 10);
}

TEST_F(ViewTest, TwoViewsKeepTheirOwnLastMousePositions) {
    ViewWindow other;
    ASSERT_NE(other.view, nullptr);
    window.Move(700, 100);
    other.Move(10, 10);
    // Back in the first view: the drag starts from its own last position.
    window.Send(WM_MBUTTONDOWN, 700, 100, MK_MBUTTON);
    window.Send(WM_MOUSEMOVE, 703, 100, MK_MBUTTON);
    EXPECT_FLOAT_EQ(view->GetPanX(), 3);
    EXPECT_EQ(view->GetPanY(), 0);
    EXPECT_EQ(other.view->GetPanX(), 0);
}

TEST_F(ViewTest, ThePanEntersTheWorldPointOfAPixel) {
    window.MiddleDrag(CPoint(100, 300), CPoint(300, 200)); // pan (200, 100)
    const CGePoint3d centre = view->ClientToWorld(CPoint(400, 300));
    EXPECT_DOUBLE_EQ(centre.x, -200);
    EXPECT_DOUBLE_EQ(centre.y, -100);
    window.Wheel(-120); // H 450: one pixel is 450 / 400 units
    const CGePoint3d p = view->ClientToWorld(CPoint(500, 300));
    EXPECT_DOUBLE_EQ(p.x, -200 + 100 * 450.0 / 400);
}

} // namespace

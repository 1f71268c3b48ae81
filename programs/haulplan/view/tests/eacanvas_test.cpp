// The view's grid and rulers, read from the recording GL binding.
#include "haulplan/view/eacanvas.h"

#include "haultest.h"

#include <map>

using haultest::GlWindow;
using haultest::SameColour;

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ready); }
    std::vector<platform::gl::RecordedPrimitive> Drawn() const { return window.Frame().primitives; }

    suitetest::Sandbox sandbox;
    GlWindow window;
};

bool IsVertical(const platform::gl::RecordedPrimitive& p) {
    return p.vertices.size() == 2 && p.vertices[0].x == p.vertices[1].x;
}

TEST_F(CanvasTest, TheGridOverTwentyThousandUnitsHasTwoThousandLinesEachWayBesidesTheAxes) {
    CEaCanvas canvas(-10000, 10000);
    canvas.DrawGrid();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4002u);
    // The axes come first, in black, through the origin.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(SameColour(drawn[i].vertices[0], 0)) << i;
        EXPECT_EQ(drawn[i].mode, GLenum(GL_LINES));
    }
    EXPECT_EQ(drawn[0].vertices[0].x, 0);
    EXPECT_EQ(drawn[1].vertices[0].y, 0);

    // Every other line by its place: x of the vertical ones, y of the others.
    std::map<double, COLORREF> vertical, horizontal;
    for (std::size_t i = 2; i < drawn.size(); ++i) {
        const auto& line = drawn[i];
        ASSERT_EQ(line.vertices.size(), 2u);
        const auto& v = line.vertices[0];
        const COLORREF colour = RGB(int(v.red * 255 + 0.5f), int(v.green * 255 + 0.5f), int(v.blue * 255 + 0.5f));
        (IsVertical(line) ? vertical[v.x] : horizontal[v.y]) = colour;
    }
    EXPECT_EQ(vertical.size(), 2000u);
    EXPECT_EQ(horizontal.size(), 2000u);
    EXPECT_EQ(vertical.count(0), 0u);
    EXPECT_EQ(vertical.begin()->first, -10000);
    EXPECT_EQ(vertical.rbegin()->first, 10000);

    const std::pair<double, COLORREF> colours[] = {
        {1000, 0x87B8DE}, {1100, 0xC4E4FF}, {1110, 0xDCF5F5}, {-3000, 0x87B8DE}, {-200, 0xC4E4FF}, {-10, 0xDCF5F5}};
    for (auto [at, colour] : colours) {
        EXPECT_EQ(vertical[at], colour) << "x = " << at;
        EXPECT_EQ(horizontal[at], colour) << "y = " << at;
    }
}

TEST_F(CanvasTest, TheGridStartsAndEndsAtTheExtentCutToTens) {
    CEaCanvas canvas(-25.5f, 37.9f);
    canvas.DrawGrid();
    std::vector<double> xs;
    for (const auto& p : Drawn())
        if (IsVertical(p) && p.vertices[0].x != 0) xs.push_back(p.vertices[0].x);
    EXPECT_EQ(xs, (std::vector<double>{-20, -10, 10, 20, 30}));
}

TEST_F(CanvasTest, RulerTicksOnARectangleSevenHundredWide) {
    // At a stake of 500 km; q = 700 / 70 = 10.
    const double top = 400, bottom = -300;
    CEaCanvas canvas(-10000, 10000);
    canvas.SetViewRect(CGeRectangle(500000, 500700, top, bottom));
    canvas.SetCursorPoint(CGePoint3d(500321, 55, 0));
    canvas.DrawRulers();
    const auto drawn = Drawn();
    ASSERT_FALSE(drawn.empty());

    // The top ruler's cursor mark comes first, in red, across the band.
    const auto& mark = drawn.front();
    EXPECT_TRUE(SameColour(mark.vertices[0], kRed));
    EXPECT_EQ(mark.vertices[0].x, 500321);
    EXPECT_EQ(mark.vertices[0].y, top - 10);
    EXPECT_EQ(mark.vertices[1].y, top);

    // The grey ticks of the top ruler follow, reaching its upper edge; its
    // outline starts with a line down from that edge.
    std::map<double, double> tickLength;
    for (std::size_t i = 1; i < drawn.size() && drawn[i].vertices[1].y == top; ++i) {
        const auto& tick = drawn[i];
        ASSERT_TRUE(SameColour(tick.vertices[0], kGrey));
        ASSERT_TRUE(IsVertical(tick));
        tickLength[tick.vertices[0].x] = tick.vertices[1].y - tick.vertices[0].y;
    }
    EXPECT_EQ(tickLength.size(), 140u);
    const std::pair<double, double> ticks[] = {{500200, 9}, {500210, 7.5}, {500215, 5}, {500000, 9}, {500695, 5}};
    for (auto [x, length] : ticks) EXPECT_EQ(tickLength[x], length) << x;
    EXPECT_EQ(tickLength.count(500700), 0u) << "no tick at the right edge";

    // The left ruler's red mark at the cursor's height, across its band.
    bool leftMark = false;
    for (const auto& p : drawn)
        if (SameColour(p.vertices[0], kRed) && p.vertices[0].y == 55) {
            leftMark = true;
            EXPECT_EQ(p.vertices[0].x, 500000);
            EXPECT_EQ(p.vertices[1].x, 500010);
        }
    EXPECT_TRUE(leftMark);

    // Each band is outlined and filled after its marks and ticks: the last
    // primitive is the left band's white fill.
    EXPECT_EQ(drawn.back().mode, GLenum(GL_POLYGON));
    EXPECT_TRUE(SameColour(drawn.back().vertices[0], 0xFFFFFF));
}

} // namespace

/*
 * Drives a whole chart control inside a parent window and checks layout, recorded drawing calls,
 * axis ranges, the hover popup, Ctrl drags and double clicks. The fixture's parent procedure plays
 * the dialog: it answers text requests and counts messages in members that the tests read. Tests
 * that need points first call Ground, because pixels and hit tests depend on a laid-out, drawn
 * chart. Pixel then turns data into positions, and MoveTo or SendMessage feeds these back as mouse
 * input.
 */
#include "levelsheet/chart/chartctrl.h"

#include "win/input.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ChartCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so the counters change while a chart call is still running. In
        // a text request w carries the point and l the string to fill. Double clicks are counted
        // and still go on to the default procedure.
        parent = platform::CreateWindowHandle(L"Dlg", L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_CHART_POINT_TEXT) {
                ++textAsks;
                const auto* p = reinterpret_cast<const CDataPoint*>(w);
                reinterpret_cast<CString*>(l)->Format(L"平距:%g\n高程:%g", p->m_dX, p->m_dY);
                return 0;
            }
            if (m == WM_CHART_POINT_DBLCLK) ++pointDblClicks;
            if (m == WM_LBUTTONDBLCLK) ++plainDblClicks;
            return DefWindowProcW(h, m, w, l);
        }, WS_POPUP | WS_VISIBLE);
        CWnd::FromHandle(parent)->MoveWindow(0, 0, 400, 300);
        ASSERT_TRUE(chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, CWnd::FromHandle(parent), 2005));
    }
    void TearDown() override {
        // Ctrl is set outside the fixture, so a test that stopped while holding it could leave it
        // down for the next one.
        platform::SetKeyDown(VK_CONTROL, false);
        chart.DestroyWindow();
        DestroyWindow(parent);
    }
    // A ground line in type 1 or 3, ranges set as the editor sets them.
    void Ground(int type) {
        chart.SetChartType(type);
        chart.m_bShowHeader = chart.m_bShowFooter = false;
        chart.AddSeries(L"线2", RGB(255, 0, 0));
        // The y values run from 99 to 101, for example 100.5 at x 5. Tests look these values up
        // again through Pixel, so changing the formula moves their targets.
        for (double x : {-10.0, -5.0, 0.0, 5.0, 10.0})
            chart.AddPoint(CDataPoint(x, 100 + x / 10), 0);
        chart.SetAxisRange(kAxisX, -10, 10);
        chart.SetAxisRange(kAxisY, 98, 102);
        chart.RedrawAll(true);
        chart.Refresh();
    }
    // A point's pixel in the plot window.
    CPoint Pixel(double x, double y) const {
        return CPoint(chart.m_chart.m_scale.XToPixel(x), chart.m_chart.m_scale.YToPixel(y));
    }
    void MoveTo(CPoint client) {
        chart.m_chart.ClientToScreen(&client);
        ui::MoveMouse(client);
    }

    HWND parent = nullptr;
    CChartCtrl chart;
    int textAsks = 0, pointDblClicks = 0, plainDblClicks = 0;
};

TEST_F(ChartCtrlTest, AnEmptyRenderDrawsTheScaleOnlyAndPaintingCopiesTheSnapshot) {
    chart.SetChartType(1);
    chart.m_bShowLegend = false;
    chart.RecalcLayout();
    chart.Refresh();
    const auto& calls = chart.m_chart.LastRender();
    auto count = [&](const wchar_t* prefix) {
        return std::count_if(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(count(L"FillSolidRect("), 1);
    EXPECT_GE(count(L"DrawText("), 6);
    EXPECT_EQ(count(L"Polyline("), 2); // floor and wall
    EXPECT_EQ(count(L"Ellipse("), 0);
    // Clears the log so that the size check counts only the WM_PAINT sent next. A second entry
    // would mean that painting draws more than the one copy.
    ui::ClearPaintLog(chart.m_chart.GetSafeHwnd());
    chart.m_chart.SendMessage(WM_PAINT, 0, 0);
    const std::vector<std::wstring> painted = ui::PaintLog(chart.m_chart.GetSafeHwnd());
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rfind(L"BitBlt(0,0,", 0), 0u);
}

TEST_F(ChartCtrlTest, ALegendAtTheLeftStandsBetweenTheHeaderAndTheFooter) {
    chart.SetChartType(1);
    chart.m_nLegendPos = chart.m_legend.m_nPosition = 2;
    chart.AddSeries(L"线2", RGB(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        chart.AddPoint(CDataPoint(i, i), 0);
    chart.RecalcLayout();
    // The client is 300 high. Header and footer take 30 each, which leaves 30 to 270 for the
    // legend, and the plot area begins where the legend ends.
    EXPECT_EQ(chart.m_rcLegend.top, 30);
    EXPECT_EQ(chart.m_rcLegend.bottom, 270);
    EXPECT_EQ(chart.m_rcLegend.left, 0);
    EXPECT_EQ(chart.m_rcChart.left, chart.m_rcLegend.right);
    EXPECT_EQ(chart.m_rcHeader.bottom, 30);
    EXPECT_EQ(chart.m_rcFooter.top, 270);
}

TEST_F(ChartCtrlTest, ChartTypesAndThe3DSetters) {
    // The depth and angle are those SetChartType leaves behind; in this table only types 2 and 5
    // have any, 50 and 50. Code 61 shows that a code and its type can differ, as it gives type
    // 256.
    struct Case {
        int code, type;
        int depth;
        double angle;
        bool axes;
        bool xStyle1E3;
    } cases[] = {
        {1, 1, 0, 0, true, false},      {2, 2, 50, 50, true, true},    {3, 3, 0, 0, true, false},
        {4, 4, 0, 0, false, false},     {5, 5, 50, 50, false, true},   {256, 256, 0, 0, true, false},
        {512, 512, 0, 0, true, false},  {513, 513, 0, 0, true, false}, {61, 256, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from 185; otherwise the 0x1E3 set by type 2 could still be there when
        // type 3 is checked.
        chart.m_chart.m_scale.m_nXStyle = 185;
        chart.SetChartType(c.code);
        const C2DScale& scale = chart.m_chart.m_scale;
        EXPECT_EQ(chart.GetChartType(), c.type) << c.code;
        EXPECT_EQ(scale.m_nDepth, c.depth) << c.code;
        EXPECT_DOUBLE_EQ(scale.m_dXAngle, c.angle) << c.code;
        EXPECT_EQ((scale.m_nChartStyle & kWithAxes) != 0, c.axes) << c.code;
        EXPECT_EQ(scale.m_nXStyle == 0x1E3, c.xStyle1E3) << c.code;
        chart.Set3DDepth(20);
        chart.Set3DAngleX(10);
        // The other types must ignore the setters: type 3 stays at depth 0 after Set3DDepth(20),
        // while type 2 goes to 20.
        const bool taken = c.type == 2 || c.type == 5;
        EXPECT_EQ(scale.m_nDepth, taken ? 20 : c.depth) << c.code;
        EXPECT_DOUBLE_EQ(scale.m_dXAngle, taken ? 10 : c.angle) << c.code;
    }
    // The loop ended on code 61. The bare types 256 and 512 must give a window of 16, whatever was
    // set before.
    chart.SetChartType(256);
    EXPECT_EQ(chart.m_chart.m_series.GetWindow(), 16);
    chart.SetChartType(512);
    EXPECT_EQ(chart.m_chart.m_series.GetWindow(), 16);
}

TEST_F(ChartCtrlTest, AxisRangesAndTheAutoRange) {
    chart.SetChartType(1);
    chart.AddSeries(L"a", 0);
    for (double y : {3.0, 23.0, 7.0})
        chart.AddPoint(CDataPoint(0, y), 0);
    // The largest y is 23, which rounds up to 30, and the major step 6 is a fifth of that. All
    // three points share x 0, so the X maximum of 2 further down comes from their number and not
    // from their x values.
    chart.SetAxisStyle(kAxisY | 185 | kAutoRange);
    const C2DScale& scale = chart.m_chart.m_scale;
    EXPECT_DOUBLE_EQ(scale.m_dYMax, 30.0);
    EXPECT_DOUBLE_EQ(scale.m_dYMajor, 6.0);
    chart.SetAxisStyle(kAxisX | 185 | kAutoRange);
    EXPECT_DOUBLE_EQ(scale.m_dXMax, 2.0); // NiceNumber(3 - 1, up)
    chart.SetAxisRange(kAxisY, 0, 100);
    // Setting a range by hand also clears the automatic flag.
    EXPECT_EQ(scale.m_nYStyle & kAutoRange, 0);
    EXPECT_DOUBLE_EQ(scale.m_dYMax, 100.0);
    // A time chart without points ranges over the present second.
    chart.m_chart.m_series.RemoveAll();
    chart.SetChartType(16);
    const double now = static_cast<double>(std::time(nullptr));
    chart.SetAxisStyle(kAxisX | 185 | kAutoRange);
    EXPECT_NEAR(scale.m_dXMin, now, 5);
}

TEST_F(ChartCtrlTest, HoveringShowsThePopupAndAsksForItsTextOnce) {
    struct Case {
        int type;
        int reach; // the hit square reaches this far left of the point
    } cases[] = {{1, 5}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The chart lives through both cases. Without this clearing, Ground would add its points
        // to the old series 0 and leave the new series empty.
        chart.m_chart.m_series.RemoveAll();
        chart.m_legend.RemoveAllEntries();
        Ground(c.type);
        textAsks = 0;
        const CPoint at = Pixel(5, 100.5);
        // Point 3 is the one at x 5. The two checks pin the edge of its square: for type 1, 5
        // pixels to the left still hits and 6 does not.
        EXPECT_EQ(chart.m_chart.HitTest(CPoint(at.x - c.reach, at.y)), chart.m_chart.m_series.GetSeries(0)->GetPoint(3));
        EXPECT_EQ(chart.m_chart.HitTest(CPoint(at.x - c.reach - 1, at.y)), nullptr);
        MoveTo(at);
        EXPECT_TRUE(chart.m_chart.Popup().IsWindowVisible());
        EXPECT_EQ(textAsks, 1);
        CString text;
        chart.m_chart.Popup().GetWindowText(text);
        EXPECT_EQ(std::wstring(text.GetString()), L"平距:5\n高程:100.5");
        // One pixel further is still the same point, so the parent isn't asked again. The text is
        // fetched on entering a point, not on every move.
        MoveTo(CPoint(at.x + 1, at.y));
        EXPECT_EQ(textAsks, 1);
        MoveTo(CPoint(at.x + 30, at.y + 30));
        EXPECT_FALSE(chart.m_chart.Popup().IsWindowVisible());
    }
}

TEST_F(ChartCtrlTest, PopupPlacementsAndTheMargin) {
    Ground(1);
    const CPoint at = Pixel(0, 100);
    const CRect box(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
    // The styles share bit 16 and differ in one low bit: 1, 2, 4 or 8 picks the corner in which
    // the popup and the point's box coincide.
    struct Case {
        int style;
        const char* corner;
    } cases[] = {{17, "top-left"}, {18, "bottom-left"}, {20, "top-right"}, {24, "bottom-right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        chart.m_chart.m_nStyle = c.style | 16;
        MoveTo(CPoint(at.x + 60, at.y + 60)); // away first: the point is asked anew
        MoveTo(at);
        CRect popup;
        chart.m_chart.Popup().GetWindowRect(&popup);
        chart.m_chart.ScreenToClient(&popup);
        switch (c.style) {
        case 17: EXPECT_EQ(popup.TopLeft(), box.TopLeft()); break;
        case 18: EXPECT_EQ(CPoint(popup.left, popup.bottom), CPoint(box.left, box.bottom)); break;
        case 20: EXPECT_EQ(CPoint(popup.right, popup.top), CPoint(box.right, box.top)); break;
        default: EXPECT_EQ(popup.BottomRight(), box.BottomRight()); break;
        }
    }
    // At the right end the top-left placement would stand outside.
    chart.m_chart.m_nStyle = 17 | 16;
    // The last point lies at the right end of the range, where a popup opening to the right runs
    // out of room. It is moved back until 10 pixels remain to the client's edge.
    MoveTo(Pixel(10, 101));
    CRect popup, client;
    chart.m_chart.Popup().GetWindowRect(&popup);
    chart.m_chart.ScreenToClient(&popup);
    chart.m_chart.GetClientRect(&client);
    EXPECT_EQ(popup.right, client.right - 10);
}

TEST_F(ChartCtrlTest, CtrlDragTurnsOnlyBarsAndThe3DPie) {
    // Types 1 and 4 never start dragging; type 3 turns angles without a
    // depth to show them.
    struct Case {
        int type;
        bool turns;
        bool visible;
    } cases[] = {{1, false, false}, {3, true, false}, {4, false, false}, {2, true, true}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        chart.m_chart.m_series.RemoveAll();
        chart.m_legend.RemoveAllEntries();
        chart.SetChartType(c.type);
        chart.AddSeries(L"a", 0);
        chart.AddPoint(CDataPoint(0, 1), 0);
        chart.RecalcLayout();
        const double angle = chart.m_chart.m_scale.m_dXAngle;
        const double thickness = chart.m_chart.m_series.GetPieThickness();
        // Both the key state and the MK_CONTROL flag are set, so the drag counts as a Ctrl drag
        // whichever of them the handler reads.
        platform::SetKeyDown(VK_CONTROL, true);
        chart.m_chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 10));
        CRect client;
        chart.m_chart.GetClientRect(&client);
        // The target is a third of the way across and halfway down. For the 3D pie this gives
        // about 30 and 45, the same fractions of 90.
        chart.m_chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(client.Width() / 3, client.Height() / 2));
        chart.m_chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        platform::SetKeyDown(VK_CONTROL, false);
        if (c.type == 5) {
            EXPECT_NEAR(chart.m_chart.m_series.GetPieThickness(), 30, 1);
            EXPECT_NEAR(chart.m_chart.m_series.GetPieFlattening(), 45, 1);
        } else {
            EXPECT_EQ(chart.m_chart.m_scale.m_dXAngle != angle, c.turns);
            EXPECT_EQ(chart.m_chart.m_scale.m_nDepth > 0, c.visible);
            EXPECT_DOUBLE_EQ(chart.m_chart.m_series.GetPieThickness(), thickness);
        }
    }
}

TEST_F(ChartCtrlTest, DoubleClicksOnAPointAndOnEmptySpace) {
    Ground(1);
    const CPoint at = Pixel(5, 100.5);
    // On a point the parent gets only the point message, and 40 pixels away only the ordinary
    // double click. The counters add up, so the second pair of checks also shows that the point
    // count did not rise again.
    chart.m_chart.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(pointDblClicks, 1);
    EXPECT_EQ(plainDblClicks, 0);
    chart.m_chart.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x + 40, at.y + 40));
    EXPECT_EQ(pointDblClicks, 1);
    EXPECT_EQ(plainDblClicks, 1);
}

} // namespace

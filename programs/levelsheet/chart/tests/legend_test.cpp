/*
 * Checks the legend's building blocks and then the legend window that holds them: size
 * calculation, entry fonts, marker shapes and the text popup. Markers are drawn into a CDC whose
 * recorded calls are compared as text. The window tests hang their windows under a parent that
 * passes every message to the default procedure, and destroy them before TearDown removes it.
 */
#include "levelsheet/chart/legend.h"

#include "win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChartLegend, SizeForTheEntriesThatFit) {
    // A size of (0, 0) means that the entries don't fit. In the first row four entries of 60 take
    // 240 of the 330 pixels and the gaps take the rest. Its height of 48 is exactly 10 % of 480,
    // so 479 is already too low.
    struct Case {
        const char* name;
        int count, a, b, position;
        CRect available;
        CSize size;
    } cases[] = {
        {"ten at the bottom: four a row, three rows", 10, 60, 12, 1, CRect(0, 0, 400, 480), CSize(330, 48)},
        {"the same one pixel lower than 10 %", 10, 60, 12, 1, CRect(0, 0, 400, 479), CSize(0, 0)},
        {"one entry wider than the legend may be", 1, 500, 12, 1, CRect(0, 0, 400, 480), CSize(0, 0)},
        {"stacked at the left", 10, 60, 12, 2, CRect(0, 0, 400, 100), CSize(0, 0)},
        {"stacked at the left, room enough", 4, 60, 12, 2, CRect(0, 0, 400, 100), CSize(60, 66)},
        {"no entries", 0, 60, 12, 1, CRect(0, 0, 400, 480), CSize(0, 0)},
    };
    for (const Case& c : cases) {
        // The last two arguments limit the legend to a percentage of the available width and
        // height: all of the width and a tenth of the height at the bottom, 20 % and the full
        // height at the left. Ten stacked entries of 12 need at least 120 and can't fit in 100.
        const CSize size = LegendSize(c.count, c.a, c.b, c.position, c.available, c.position == 2 ? 20 : 100,
                                      c.position == 2 ? 100 : 10);
        EXPECT_EQ(size, c.size) << c.name;
    }
}

class LegendWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = platform::CreateWindowHandle(L"Dlg", L"", nullptr, [](HWND h, UINT m, WPARAM w, LPARAM l) {
            return DefWindowProcW(h, m, w, l);
        });
    }
    void TearDown() override { DestroyWindow(parent); }
    HWND parent = nullptr;
};

TEST_F(LegendWindowTest, EntryFontsAreAtLeastTenPointsAndUnderlinedOnlyWhenAsked) {
    // Style bits are 1 for bold, 2 for italic and 4 for underline. Size 8 is raised to 10, hence
    // the height of 100 tenths.
    struct Case {
        int size, style;
        LONG height; // tenths of a point
        bool bold, italic, underline;
    } cases[] = {
        {8, 0, 100, false, false, false}, {12, 1, 120, true, false, false},
        {10, 2, 100, false, true, false}, {10, 4, 100, false, false, true},
    };
    for (const Case& c : cases) {
        CLegendText entry;
        ASSERT_EQ(entry.SetFont(c.size, L"Arial", c.style), 0);
        LOGFONT font{};
        entry.GetEntryFont()->GetLogFont(&font);
        // The expected height comes from a second font made from tenths of a point. Both sides
        // then use device units, and the test doesn't depend on the screen's resolution.
        CFont expected;
        LOGFONT want{};
        want.lfHeight = c.height;
        expected.CreatePointFontIndirect(&want, nullptr);
        LOGFONT wanted{};
        expected.GetLogFont(&wanted);
        EXPECT_EQ(font.lfHeight, wanted.lfHeight) << c.size;
        EXPECT_EQ(font.lfWeight == FW_BOLD, c.bold) << c.style;
        EXPECT_EQ(font.lfItalic != 0, c.italic) << c.style;
        EXPECT_EQ(font.lfUnderline != 0, c.underline) << c.style;
    }
}

TEST_F(LegendWindowTest, MarkerShapesAndLineStyles) {
    // In a client of 20 by 10 the marker is a 10-pixel square starting at x 5. Polygon corners are
    // drawn points and end at 14 and 9, while Ellipse takes an excluded right and bottom edge, 15
    // and 10.
    struct Shape {
        unsigned char shape;
        const wchar_t* call;
    } shapes[] = {
        {0, L"Polygon(5,0;5,9;14,9;14,0)"},
        {1, L"Ellipse(5,0,15,10)"},
        {2, L"Polygon(9,0;5,9;13,9)"},
        {3, L"Polygon(9,1;5,5;9,9;13,5)"},
        {4, L"Polygon(8,0;8,3;5,3;5,6;8,6;8,9;11,9;11,6;14,6;14,3;11,3;11,0)"},
    };
    const CRect client(0, 0, 20, 10);
    for (const Shape& s : shapes) {
        CShape marker;
        marker.m_nShape = s.shape;
        CDC dc;
        marker.DrawShape(&dc, client);
        const auto& calls = dc.Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), s.call), calls.end()) << static_cast<int>(s.shape);
        // A marker with only its shape set must not get the horizontal line as well.
        EXPECT_EQ(std::find(calls.begin(), calls.end(), L"MoveTo(0,5)"), calls.end());
    }
    for (unsigned char style = 5; style <= 10; ++style) {
        CShape marker;
        marker.m_nLineStyle = style;
        CDC dc;
        marker.DrawShape(&dc, client);
        const auto& calls = dc.Calls();
        const bool line = std::find(calls.begin(), calls.end(), L"LineTo(19,5)") != calls.end();
        EXPECT_EQ(line, style != 5) << static_cast<int>(style);
    }
}

TEST_F(LegendWindowTest, APopupFitsItsText) {
    CPopupWindow popup;
    // The popup is created with no extent, so the size checked below has to come from its text.
    ASSERT_TRUE(popup.Create(nullptr, L"", WS_CHILD, RECT{30, 40, 30, 40}, CWnd::FromHandle(parent), 111));
    popup.SetFont(10, L"Arial", 0);
    popup.SetPopupText(L"平距:12.5\n高程:101.25");
    CDC dc;
    dc.SelectObject(popup.GetChartFont());
    // Measured in the popup's own font, since another one would give other widths. The second line
    // is the longer; it sets the width, and two line heights set the height, with 8 and 4 pixels
    // added.
    const CSize longer = dc.GetTextExtent(CString(L"高程:101.25"));
    CRect r;
    popup.GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, so the left edge compares with the 30 given to
    // Create only after this conversion.
    CWnd::FromHandle(parent)->ScreenToClient(&r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.Width(), longer.cx + 8);
    EXPECT_EQ(r.Height(), 2 * longer.cy + 4);
    CString text;
    popup.GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetString()), L"平距:12.5\n高程:101.25");
    popup.DestroyWindow();
}

TEST_F(LegendWindowTest, EntriesTakeTheLegendsColoursAndGoAway) {
    CLegendWnd legend;
    ASSERT_TRUE(legend.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 60}, CWnd::FromHandle(parent), 104));
    legend.SetFont(10, L"Arial", 0);
    legend.SetBkColor(RGB(0, 0, 0));
    legend.SetEntryTextColor(RGB(255, 255, 255));
    for (int i = 0; i < 3; ++i)
        legend.AddPointEntry(L"点", RGB(10 * i, 0, 0));
    legend.AddSeriesEntry(L"线2", RGB(255, 0, 0));
    EXPECT_EQ(legend.GetPointEntryColor(2), RGB(20, 0, 0));
    EXPECT_EQ(legend.GetSeriesEntryColor(0), RGB(255, 0, 0));
    EXPECT_EQ(legend.GetPointEntryColor(5), 0u);
    legend.SetPointEntryColor(RGB(1, 2, 3), 9); // past the end: ignored
    legend.RemovePointEntry(7);                 // likewise
    ASSERT_EQ(legend.GetPointEntryCount(), 3);
    // Removing an entry shifts the rest down: the colour with red 10 moves from index 1 to index
    // 0.
    legend.RemovePointEntry(0);
    EXPECT_EQ(legend.GetPointEntryCount(), 2);
    EXPECT_EQ(legend.GetPointEntryColor(0), RGB(10, 0, 0));
    // Three entries side by side, centred.
    legend.Arrange(CRect(0, 0, 400, 60));
    CRect first, second;
    legend.GetPointEntry(0)->GetWindowRect(&first);
    legend.GetPointEntry(1)->GetWindowRect(&second);
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(second.left, first.right);
    legend.RemoveAllEntries();
    EXPECT_EQ(legend.GetPointEntryCount(), 0);
    legend.DestroyWindow();
}

} // namespace

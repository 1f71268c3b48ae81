/*
 * Draws series lists into a recording CDC and checks both the calls and the hit and label regions
 * that drawing leaves on the points. The scale gets its plot rectangle by hand, so no window or
 * layout is involved. A test sets the type and any ranges it needs, adds points, draws, and then
 * reads calls and regions. Most expected pixels come from the same scale, so the checks concern
 * where points are placed and not how the scale rounds.
 */
#include "levelsheet/chart/dataseries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int Count(const std::vector<std::wstring>& calls, const wchar_t* prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0; }));
}

std::wstring Pt(const CPoint& p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }

class SeriesDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plot is 400 by 300 and starts away from the origin, so a calculation that forgets
        // the left or top offset shows up.
        scale.m_rcPlot = CRect(40, 20, 440, 320);
        scale.m_nDepth = 0;
    }
    int AddSeries(std::initializer_list<std::pair<double, double>> points, COLORREF colour = RGB(0, 0, 255)) {
        const int s = list.AddSeries(L"线2", colour);
        for (const auto& [x, y] : points) {
            CDataPoint p(x, y);
            // The count is read before the point is added, so the reds run 10, 20, 30 and tell the
            // points apart.
            p.m_color = RGB(10 * (list.GetPointCount(s) + 1), 0, 0);
            list.AddPoint(p, s);
        }
        return s;
    }
    std::vector<std::wstring> Draw() {
        dc.ClearCalls();
        list.Draw(&dc, &scale);
        return dc.Calls();
    }
    CDataSeriesArray list;
    C2DScale scale;
    CDC dc;
};

TEST_F(SeriesDrawTest, LinesAndDotsWithTheCentreMarkedYellow) {
    scale.SetRange(kAxisX, -10, 10);
    scale.SetRange(kAxisY, 100, 110);
    const int s = AddSeries({{-10, 101}, {-5, 102}, {0, 105}, {5, 103}, {10, 104}});
    struct Case {
        int type;
        int polylines;
        int hitHalf; // the hit square reaches this far left and up of the point
    } cases[] = {{kChartLine, 1, 5}, {kChartDots, 0, 2}};
    for (const Case& c : cases) {
        list.SetType(c.type);
        const std::vector<std::wstring> calls = Draw();
        EXPECT_EQ(Count(calls, L"Polyline("), c.polylines) << c.type;
        EXPECT_EQ(Count(calls, L"Ellipse("), 5) << c.type;
        const CDataPoint* centre = list.GetSeries(s)->GetPoint(2);
        const int x = scale.XToPixel(0), y = scale.YToPixel(105);
        // From x - 2 to x + 3 the dot is 5 pixels wide, because the right and bottom edges are
        // excluded.
        EXPECT_NE(std::find(calls.begin(), calls.end(), L"Ellipse(" + std::to_wstring(x - 2) + L"," +
                                                             std::to_wstring(y - 2) + L"," + std::to_wstring(x + 3) +
                                                             L"," + std::to_wstring(y + 3) + L")"),
                  calls.end());
        // The dots look the same in both types, but the hit square reaches 5 pixels out for lines
        // and only 2 for dots.
        EXPECT_TRUE(centre->m_hitRegion.PtInRegion(x - c.hitHalf, y - c.hitHalf)) << c.type;
        EXPECT_FALSE(centre->m_hitRegion.PtInRegion(x - c.hitHalf - 1, y)) << c.type;
    }
    // MarkerColor is given just the series colour and the point, so yellow depends on the point
    // itself and not on its neighbours.
    EXPECT_EQ(CDataSeriesArray::MarkerColor(RGB(0, 0, 255), *list.GetSeries(s)->GetPoint(2)), RGB(255, 255, 0));
    EXPECT_EQ(CDataSeriesArray::MarkerColor(RGB(0, 0, 255), *list.GetSeries(s)->GetPoint(1)), RGB(0, 0, 255));
}

TEST_F(SeriesDrawTest, BarsStandOnTheirCategoriesAndAFlatBarKeepsAOnePixelLabel) {
    list.SetType(kChartBars);
    scale.SetRange(kAxisX, 0, 4);
    scale.SetRange(kAxisY, 0, 10);
    // All x values are 0, because bars are placed by index: the three stand at 1, 2 and 3 within
    // the range 0 to 4.
    const int s = AddSeries({{0, 4}, {0, 0}, {0, 7}});
    const std::vector<std::wstring> calls = Draw();
    std::vector<std::wstring> fronts;
    for (const std::wstring& c : calls)
        if (c.rfind(L"Rectangle(", 0) == 0) fronts.push_back(c);
    // The bar of value 0 still gets its rectangle. A fatal check is needed because the loop below
    // indexes three entries.
    ASSERT_EQ(fronts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        int l = 0, t = 0, r = 0, b = 0;
        ASSERT_EQ(swscanf(fronts[static_cast<size_t>(i)].c_str(), L"Rectangle(%d,%d,%d,%d)", &l, &t, &r, &b), 4);
        EXPECT_LE(std::abs((l + r) / 2 - scale.XToPixel(i + 1)), 1) << i;
    }
    CRect box;
    list.GetSeries(s)->GetPoint(1)->m_labelRegion.GetRgnBox(&box);
    EXPECT_EQ(box.Height(), 1);
}

TEST_F(SeriesDrawTest, PieSlicesSmallestFirstWithTheirOverdraw) {
    list.SetType(kChartPie);
    AddSeries({{0, 2}, {0, 1}, {0, 1}});
    const std::vector<std::wstring> calls = Draw();
    const CRect pie(90, 20, 390, 320); // the plot made square
    // The values 2, 1, 1 make slices of 180, 90 and 90 degrees. The first, 0 to 90, is drawn 10
    // degrees too wide at both ends, and the second, 90 to 180, only at its far end. Later slices
    // cover this excess, so the last one, 180 to 360, keeps its exact angles.
    const std::pair<double, double> slices[] = {{350, 100}, {90, 190}, {180, 360}};
    std::vector<std::wstring> drawn;
    for (const std::wstring& c : calls)
        if (c.rfind(L"Pie(", 0) == 0) drawn.push_back(c);
    ASSERT_EQ(drawn.size(), 3u);
    // Both sides use PointAt, so the strings check the angles and the drawing order, not the
    // trigonometry.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(drawn[i], L"Pie(90,20;390,320;" + Pt(PointAt(pie, slices[i].first)) + L";" +
                                Pt(PointAt(pie, slices[i].second)) + L")")
            << i;
    // The largest value's slice is found on the left half.
    const CDataPoint* largest = list.GetSeries(0)->GetPoint(0);
    // Angles run clockwise from the top, so 180 to 360 degrees is the half to the left of the
    // centre at x 240.
    EXPECT_TRUE(largest->m_hitRegion.PtInRegion(150, 170));
    EXPECT_FALSE(largest->m_hitRegion.PtInRegion(330, 170));
}

TEST_F(SeriesDrawTest, ThreeDPieHasThreePassesAndItsWallInTheHitRegions) {
    list.SetType(kChartPie3D);
    list.SetPieThickness(100);
    AddSeries({{0, 1}, {0, 1}, {0, 2}});
    const std::vector<std::wstring> calls = Draw();
    EXPECT_EQ(Count(calls, L"Pie("), 6); // bottom and top
    EXPECT_GT(Count(calls, L"Polygon("), 0);
    // The slice from 90 to 180 degrees: its wall below the lower right arc.
    const CDataPoint* second = list.GetSeries(0)->GetPoint(1);
    CRect box;
    second->m_hitRegion.GetRgnBox(&box);
    CRect top;
    list.GetSeries(0)->GetPoint(0)->m_hitRegion.GetRgnBox(&top);
    EXPECT_GT(box.bottom, top.bottom - 5);
    // Just above the region's lower edge lies the wall, so pointing at the wall finds its slice
    // too.
    EXPECT_TRUE(second->m_hitRegion.PtInRegion(box.CenterPoint().x, box.bottom - 2));
}

TEST_F(SeriesDrawTest, PiesOfNothingDrawNothing) {
    for (int type : {kChartPie, kChartPie3D}) {
        CDataSeriesArray empty;
        empty.SetType(type);
        const int s = empty.AddSeries(L"a", 0);
        empty.AddPoint(CDataPoint(0, 0), s);
        empty.AddPoint(CDataPoint(0, 0), s);
        dc.ClearCalls();
        empty.Draw(&dc, &scale);
        EXPECT_EQ(Count(dc.Calls(), L"Pie("), 0) << type;
        // With a sum of 0 the region is not even created, which leaves nothing to hit.
        EXPECT_EQ(empty.GetSeries(s)->GetPoint(0)->m_hitRegion.GetSafeHandle(), nullptr) << type;
        // 3 and -1 add up to a positive 2, yet one negative value is enough for no slice to be
        // drawn.
        CDataSeriesArray negative;
        negative.SetType(type);
        negative.AddSeries(L"a", 0);
        negative.AddPoint(CDataPoint(0, 3), 0);
        negative.AddPoint(CDataPoint(0, -1), 0);
        dc.ClearCalls();
        negative.Draw(&dc, &scale);
        EXPECT_EQ(Count(dc.Calls(), L"Pie("), 0) << type;
    }
}

TEST_F(SeriesDrawTest, AreasAndTheTimeAreasScrolledSnapshot) {
    scale.SetRange(kAxisX, 0, 10);
    scale.SetRange(kAxisY, 0, 10);
    list.SetType(kChartArea);
    AddSeries({{3, 2}, {4, 5}, {5, 4}});
    std::vector<std::wstring> calls = Draw();
    EXPECT_EQ(Count(calls, L"Polygon("), 1);
    // The first point has x 3, yet its region is found at 1, as areas are placed by index like
    // bars. The y of 1 lies below its value of 2.
    EXPECT_TRUE(list.GetSeries(0)->GetPoint(0)->m_hitRegion.PtInRegion(scale.XToPixel(1), scale.YToPixel(1)));

    // The time area: a full draw first, then with the incremental flag the
    // snapshot moves left by one segment and only the newest one is drawn.
    CDataSeriesArray time;
    time.SetType(17);
    // The list is given the addresses of these variables. The test steers the drawing through them
    // and sees the full draw clear fullRedraw.
    bool incremental = false, fullRedraw = true;
    CDC snapshot;
    time.BindTimeArea(&incremental, &fullRedraw, &snapshot);
    time.AddSeries(L"t", RGB(0, 128, 0));
    for (double x : {0.0, 2.0, 4.0})
        time.AddPoint(CDataPoint(x, x + 1), 0);
    dc.ClearCalls();
    time.Draw(&dc, &scale);
    EXPECT_FALSE(fullRedraw);
    EXPECT_EQ(Count(dc.Calls(), L"BitBlt("), 0);
    time.AddPoint(CDataPoint(6, 3), 0);
    incremental = true;
    dc.ClearCalls();
    time.Draw(&dc, &scale);
    // The step from 4 to 6 is a fifth of the 400 pixels, so d is 80: the blit copies 319 columns
    // from snapshot column 81 to x 41.
    const int d = scale.XToPixel(6) - scale.XToPixel(4);
    const std::wstring blit = L"BitBlt(" + std::to_wstring(scale.m_rcPlot.left + 1) + L"," +
                              std::to_wstring(scale.m_rcPlot.top) + L"," +
                              std::to_wstring(scale.m_rcPlot.Width() - d - 1) + L"," +
                              std::to_wstring(scale.m_rcPlot.Height()) + L"," + std::to_wstring(d + 1) + L",0)";
    EXPECT_EQ(Count(dc.Calls(), blit.c_str()), 1);
    // The one polygon is the newest segment; the older ones come from the moved snapshot.
    EXPECT_EQ(Count(dc.Calls(), L"Polygon("), 1);
}

TEST_F(SeriesDrawTest, IconsStand32PixelsLeftOfTheirPoints) {
    scale.SetRange(kAxisX, 0, 10);
    scale.SetRange(kAxisY, 0, 10);
    list.SetType(kChartTimeLine);
    list.AddSeries(L"t", 0);
    CDataPoint p(5, 5);
    // Any non-null value serves as the handle here, since the expected call doesn't contain it.
    p.m_hIcon = reinterpret_cast<HICON>(1);
    list.AddPoint(p, 0);
    list.AddPoint(CDataPoint(6, 6), 0);
    dc.ClearCalls();
    list.DrawIcons(&dc, &scale);
    // Comparing the complete list also shows that the second point, which has no icon, adds no
    // call.
    EXPECT_EQ(dc.Calls(), (std::vector<std::wstring>{L"DrawIcon(" + std::to_wstring(scale.XToPixel(5) - 32) + L"," +
                                                     std::to_wstring(scale.YToPixel(5)) + L")"}));
}

} // namespace

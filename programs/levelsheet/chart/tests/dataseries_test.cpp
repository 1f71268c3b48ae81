/*
 * Checks the series list without a window or any drawing: how points enter a series, how a full
 * window sheds its oldest point, and what counts and bounds say afterwards. The order of SetType
 * and AddSeries matters, since series that exist already can get a different window from those
 * added later.
 */
#include "levelsheet/chart/dataseries.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ChartSeries, AWindowOfSixteenDropsTheOldestAndIdentifiersKeepCounting) {
    CDataSeriesArray list;
    EXPECT_EQ(list.SetType(16), kChartTimeLine);
    const int s = list.AddSeries(L"温度", RGB(255, 0, 0));
    // Sixteen points just fill the window. The seventeenth pushes one out, and AddPoint reports
    // that by returning true.
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(list.AddPoint(CDataPoint(i, 100 + i), s));
    EXPECT_EQ(list.GetPointCount(s), 16);
    EXPECT_TRUE(list.AddPoint(CDataPoint(16, 50), s));
    EXPECT_TRUE(list.LastAddScrolled());
    const CDataSeries* series = list.GetSeries(s);
    ASSERT_EQ(series->GetPointCount(), 16);
    // The point with x 0 and identifier 1 is gone, so index 0 holds x 1 and identifier 2.
    // Identifiers are not reused: the newest point gets 17 although 16 are stored.
    EXPECT_DOUBLE_EQ(series->GetPoint(0)->m_dX, 1.0);
    EXPECT_EQ(series->GetPoint(0)->m_nID, 2);
    EXPECT_EQ(series->GetPoint(15)->m_nID, 17);
    EXPECT_EQ(series->GetPoint(15)->m_nSeries, s);
    // The bounds follow the points left.
    EXPECT_DOUBLE_EQ(list.Bounds().minX, 1.0);
    EXPECT_DOUBLE_EQ(list.Bounds().minY, 50.0);
    EXPECT_DOUBLE_EQ(list.Bounds().maxY, 115.0);
}

TEST(ChartSeries, RemoveAllResetsCountsAndBounds) {
    CDataSeriesArray list;
    const int s = list.AddSeries(L"线", RGB(0, 0, 255));
    for (double y : {-7.5, -3.25, -12.0})
        list.AddPoint(CDataPoint(500000 + y, y), s);
    EXPECT_DOUBLE_EQ(list.Bounds().maxY, -3.25); // all negative: never 0
    EXPECT_EQ(list.GetMaxPointCount(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.GetMaxPointCount(), 0);
    EXPECT_EQ(list.GetSeriesCount(), 0);
    // The empty bounds are inside out, so the first point added can replace both ends. The maximum
    // needs lowest(), because min() of a double is a tiny positive number that would outlast
    // negative values.
    EXPECT_EQ(list.Bounds().minX, std::numeric_limits<double>::max());
    EXPECT_EQ(list.Bounds().maxY, std::numeric_limits<double>::lowest());
}

TEST(ChartSeries, SetTypeCodesAndWindows) {
    // Codes of type 512 give an existing series one place more than the list's window: code 17
    // sets 16 for the list and 17 for the series.
    struct Case {
        int code, type, listWindow, seriesWindow;
    } cases[] = {
        {16, 256, 16, 16},   {31, 256, 31, 31},   {61, 256, 61, 61},    {121, 256, 121, 121}, {301, 256, 301, 301},
        {601, 256, 601, 601}, {17, 512, 16, 17},  {32, 512, 31, 32},    {62, 512, 61, 62},    {122, 512, 121, 122},
        {302, 512, 301, 302}, {602, 512, 601, 602}, {1, 1, 0, 7},        {3, 3, 0, 7},         {513, 513, 0, 7},
        {15, 15, 0, 7},
    };
    for (const Case& c : cases) {
        CDataSeriesArray list;
        list.AddSeries(L"a", 0);
        // No code in the table sets 7, so finding it afterwards means that SetType left the series
        // alone, as with code 15.
        list.GetSeries(0)->m_nWindow = 7;
        EXPECT_EQ(list.SetType(c.code), c.type) << c.code;
        EXPECT_EQ(list.GetWindow(), c.listWindow) << c.code;
        EXPECT_EQ(list.GetSeries(0)->m_nWindow, c.seriesWindow) << c.code;
        // A series added later takes the list's window in the time charts.
        const int later = list.AddSeries(L"b", 0);
        EXPECT_EQ(list.GetSeries(later)->m_nWindow, c.type >= 256 && c.type <= 512 ? c.listWindow : 0) << c.code;
    }
}

TEST(ChartSeries, PieSettingsKeptInRangeAndBadIndicesRefused) {
    CDataSeriesArray list;
    EXPECT_DOUBLE_EQ(list.GetPieThickness(), 100.0);
    EXPECT_DOUBLE_EQ(list.GetPieFlattening(), 5.0);
    // Each value goes to both setters, which clamp differently: thickness to 0 to 100, flattening
    // to 5 to 49.5. So 150 becomes 100 and 49.5, while 2 stays 2 as a thickness but becomes 5 as a
    // flattening.
    struct Case {
        double value, thickness, flattening;
    } cases[] = {{150, 100, 49.5}, {-3, 0, 5}, {2, 2, 5}, {30, 30, 30}};
    for (const Case& c : cases) {
        list.SetPieThickness(c.value);
        list.SetPieFlattening(c.value);
        EXPECT_DOUBLE_EQ(list.GetPieThickness(), c.thickness) << c.value;
        EXPECT_DOUBLE_EQ(list.GetPieFlattening(), c.flattening) << c.value;
    }
    list.AddSeries(L"a", 0);
    EXPECT_FALSE(list.AddPoint(CDataPoint(1, 1), -1));
    EXPECT_FALSE(list.AddPoint(CDataPoint(1, 1), 1));
    EXPECT_EQ(list.GetPointCount(0), 0);
    EXPECT_EQ(list.GetPointCount(-1), 0);
    EXPECT_EQ(list.GetSeries(1), nullptr);
    // Points outside a series give an empty answer.
    EXPECT_EQ(list.GetSeries(0)->GetPoint(0), nullptr);
    // RemovePoint answers 1 for an index that holds no point, negative ones included.
    EXPECT_EQ(list.GetSeries(0)->RemovePoint(3), 1);
    EXPECT_EQ(list.GetSeries(0)->RemovePoint(-1), 1);
    // A point's colour is black until set.
    EXPECT_EQ(CDataPoint().m_color, RGB(0, 0, 0));
    EXPECT_EQ(CDataPoint().m_nID, -1);
}

} // namespace

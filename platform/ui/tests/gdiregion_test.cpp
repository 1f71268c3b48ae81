/*
 * Checks that filling a region records its points and the brush colour, and that a null region or
 * a null brush is refused without leaving a record.
 */
#include "ui/gdiregion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DC, FillRgnRecordsTheRegionsPointsAndTheBrushColour) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const POINT trapezoid[] = {{2, 0}, {9, 22}, {79, 22}, {86, 0}};
    CRgn polygon, rect;
    ASSERT_TRUE(polygon.CreatePolygonRgn(trapezoid, 4, ALTERNATE));
    // Recorded by its corners, clockwise from the top left: 1,2 then 3,2 then 3,4 then 1,4.
    ASSERT_TRUE(rect.CreateRectRgn(1, 2, 3, 4));
    CBrush green(RGB(0, 255, 0));
    EXPECT_TRUE(FillRgn(dc.GetSafeHdc(), polygon, green));
    EXPECT_TRUE(FillRgn(dc.GetSafeHdc(), rect, green));
    EXPECT_FALSE(FillRgn(dc.GetSafeHdc(), nullptr, green));
    EXPECT_FALSE(FillRgn(dc.GetSafeHdc(), polygon, nullptr));
    EXPECT_EQ(dc.Calls(), (std::vector<std::wstring>{L"FillRgn(2,0;9,22;79,22;86,0,#00FF00)",
                                                      L"FillRgn(1,2;3,2;3,4;1,4,#00FF00)"}));
    // The polygon's box still answers point tests.
    EXPECT_TRUE(polygon.PtInRegion(40, 10));
}

} // namespace

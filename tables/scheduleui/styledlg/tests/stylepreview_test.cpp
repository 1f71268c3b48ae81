// The style preview's layout: tables across a frame's draw area, the data
// rows a table shows, the places of the tables and titles of a frame, the
// underline under a title.
#include "scheduleui/styledlg/stylepreview.h"

#include "ge/point3d.h"

#include <gtest/gtest.h>

namespace scheduleuitest {
namespace {

namespace preview = scheduleui::stylepreview;

TEST(StylePreviewLayout, TablesAcrossADrawAreaAreAtLeastOne) {
    const struct {
        double area, width, spacing;
        int tables;
    } cases[] = {
        {100.0, 150.0, 20.0, 1}, // narrower than one table
        {150.0, 150.0, 20.0, 1}, // exactly one
        {319.9, 150.0, 20.0, 1}, // just short of two
        {320.0, 150.0, 20.0, 2}, // two with their gap
        {390.0, 100.0, 45.0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(preview::CountTablesAcross(c.area, c.width, c.spacing), c.tables);
    }
}

TEST(StylePreviewLayout, RowsInAFrameAreNoneWhenAtMostOneFits) {
    // Draw area 100 high, header 20, margins 20 and 20: 40 free.
    const struct {
        double rowHeight;
        int rows;
    } cases[] = {
        {50.0, 0}, // not one row
        {40.0, 0}, // exactly one free row: a table without rows
        {30.0, 0}, // one row and a bit
        {20.0, 2},
        {8.0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowHeight);
        EXPECT_EQ(preview::RowsInFrame(100.0, 20.0, 20.0, 20.0, c.rowHeight), c.rows);
    }
    EXPECT_EQ(preview::RowsInFrame(60.0, 20.0, 20.0, 20.0, 8.0), 0) << "no room below the header";
}

TEST(StylePreviewLayout, RowsByDataShowFiveRowsWhateverTheStyleCounts) {
    const struct {
        const char* what;
        preview::TableRowRule rule;
        int rows;
    } cases[] = {
        {"no frame, set rows", {.headerRows = 2, .numRows = 20}, 22},
        {"no frame, rows by data", {.headerRows = 2, .numRows = 20, .rowsByData = true}, 7},
        {"frame, set rows", {.headerRows = 1, .numRows = 20, .inFrame = true, .rowsInFrame = 12}, 13},
        {"frame, rows by data, not the last table",
         {.headerRows = 1, .numRows = 20, .rowsByData = true, .inFrame = true, .rowsInFrame = 12}, 13},
        {"frame, rows by data, the last table",
         {.headerRows = 1, .numRows = 20, .rowsByData = true, .inFrame = true, .last = true, .rowsInFrame = 12}, 6},
        {"frame with one free row", {.headerRows = 3, .inFrame = true, .rowsInFrame = 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(preview::PreviewTableRows(c.rule), c.rows);
    }
}

TEST(StylePreviewLayout, AFrameOfThreeTablesHasOneCentredTitleOrOneOverEachTable) {
    // Tables 100 wide, 20 apart, centred on x = 500000 with their top at
    // y = 3000000; titles 5 high, 8 above the tables.
    constexpr double kCentre = 500000.0, kTop = 3000000.0;
    const double titleY = kTop + 8.0 + 2.5;
    const preview::FrameRow one = preview::LayOutFrameRow(3, 100.0, 20.0, kCentre, kTop, 8.0, 5.0, true);
    ASSERT_EQ(one.tables.size(), 3u);
    ASSERT_EQ(one.titles.size(), 1u);
    EXPECT_TRUE(one.titles[0].isEqualTo(AcGePoint3d(kCentre, titleY, 0.0)));
    const double lefts[] = {kCentre - 170.0, kCentre - 50.0, kCentre + 70.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(one.tables[i].isEqualTo(AcGePoint3d(lefts[i], kTop, 0.0))) << i;

    const preview::FrameRow each = preview::LayOutFrameRow(3, 100.0, 20.0, kCentre, kTop, 8.0, 5.0, false);
    ASSERT_EQ(each.titles.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(each.titles[i].isEqualTo(AcGePoint3d(lefts[i] + 50.0, titleY, 0.0))) << i;

    const AcGePoint3d single = preview::TitlePoint(AcGePoint3d(kCentre, kTop, 0.0), 100.0, 8.0, 5.0);
    EXPECT_TRUE(single.isEqualTo(AcGePoint3d(kCentre + 50.0, titleY, 0.0)));
}

TEST(StylePreviewLayout, TheUnderlineOverhangsBothEndsAndLiesItsOffsetBelowTheText) {
    AcGePoint3d from, to;
    preview::UnderlineEnds(AcGePoint3d(500000.0, 3000000.0, 0.0), 5.0, 40.0, 3.0, 1.5, from, to);
    EXPECT_TRUE(from.isEqualTo(AcGePoint3d(500000.0 - 23.0, 3000000.0 - 4.0, 0.0)));
    EXPECT_TRUE(to.isEqualTo(AcGePoint3d(500000.0 + 23.0, 3000000.0 - 4.0, 0.0)));
}

} // namespace
} // namespace scheduleuitest

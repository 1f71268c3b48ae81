// The grid control's headless model: the table's size and fixed headings,
// texts kept when the table grows and dropped when it shrinks, and merged
// ranges refused when they overlap or reach past the table.
#include "ui/gridctrl.h"

#include "win/window.h"

#include <gtest/gtest.h>

namespace {

struct GridCtrlTest : ::testing::Test {
    HWND parent = nullptr;
    CGridCtrl grid;
    void SetUp() override {
        parent = platform::CreateWindowHandle(L"Dlg", L"", nullptr,
                                              [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); });
        ASSERT_TRUE(grid.Create(RECT{10, 20, 310, 120}, CWnd::FromHandle(parent), 303));
    }
    void TearDown() override {
        grid.DestroyWindow();
        DestroyWindow(parent);
    }
};

TEST_F(GridCtrlTest, TheGridIsAChildUnderItsIdWithItsRectangle) {
    EXPECT_EQ(CWnd::FromHandle(parent)->GetDlgItem(303)->GetSafeHwnd(), grid.GetSafeHwnd());
    CRect area;
    grid.GetWindowRect(&area);
    CWnd::FromHandle(parent)->ScreenToClient(&area);
    EXPECT_EQ(area, CRect(10, 20, 310, 120));
}

TEST_F(GridCtrlTest, TextsAndWidthsFollowTheTablesSize) {
    ASSERT_TRUE(grid.SetRowCount(3));
    ASSERT_TRUE(grid.SetColumnCount(4));
    EXPECT_TRUE(grid.SetFixedRowCount(1));
    EXPECT_TRUE(grid.SetFixedColumnCount(1));
    EXPECT_FALSE(grid.SetFixedRowCount(4)); // more than the rows
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_TRUE(grid.IsCellFixed(0, 2));
    EXPECT_TRUE(grid.IsCellFixed(2, 0));
    EXPECT_FALSE(grid.IsCellFixed(1, 1));

    EXPECT_TRUE(grid.SetItemText(2, 3, L"10.5"));
    EXPECT_FALSE(grid.SetItemText(3, 0, L"x"));
    EXPECT_FALSE(grid.SetItemText(0, -1, L"x"));
    EXPECT_EQ(grid.GetItemText(2, 3), L"10.5");
    EXPECT_EQ(grid.GetItemText(9, 9), L"");
    EXPECT_TRUE(grid.SetColumnWidth(3, 81));
    EXPECT_FALSE(grid.SetColumnWidth(4, 81));
    EXPECT_EQ(grid.GetColumnWidth(3), 81);
    EXPECT_EQ(grid.GetColumnWidth(0), CGridCtrl::kDefaultColumnWidth);

    // Growing keeps the texts; shrinking drops the cells outside and the
    // fixed rows beyond the rows.
    ASSERT_TRUE(grid.SetColumnCount(6));
    EXPECT_EQ(grid.GetItemText(2, 3), L"10.5");
    EXPECT_EQ(grid.GetItemText(2, 5), L"");
    ASSERT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    ASSERT_TRUE(grid.SetRowCount(3));
    EXPECT_EQ(grid.GetItemText(2, 3), L"");
}

TEST_F(GridCtrlTest, MergedRangesAreRefusedWhenTheyOverlapOrReachPastTheTable) {
    ASSERT_TRUE(grid.SetRowCount(4));
    ASSERT_TRUE(grid.SetColumnCount(15));
    const CCellRange heading(0, 1, 0, 8);
    EXPECT_TRUE(grid.MergeCells(heading));
    const struct {
        const char* label;
        CCellRange range;
    } refused[] = {
        {"overlaps the heading", CCellRange(0, 8, 1, 9)},
        {"past the last column", CCellRange(1, 14, 1, 15)},
        {"past the last row", CCellRange(3, 0, 4, 0)},
        {"corners swapped", CCellRange(1, 4, 1, 2)},
        {"the invalid range", CCellRange()},
    };
    for (const auto& row : refused)
        EXPECT_FALSE(grid.MergeCells(row.range)) << row.label;
    EXPECT_TRUE(grid.MergeCells(CCellRange(0, 0, 1, 0)));
    EXPECT_EQ(grid.GetMergedRange(0, 5), heading);
    EXPECT_EQ(grid.GetMergedRange(1, 0), CCellRange(0, 0, 1, 0));
    EXPECT_EQ(grid.GetMergedRange(2, 2), CCellRange(2, 2, 2, 2));
    EXPECT_EQ(grid.GetMergedRanges().size(), 2u);

    // A range the table no longer holds is dropped with it.
    ASSERT_TRUE(grid.SetColumnCount(5));
    EXPECT_EQ(grid.GetMergedRanges(), (std::vector<CCellRange>{CCellRange(0, 0, 1, 0)}));
}

} // namespace

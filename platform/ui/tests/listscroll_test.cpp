// Horizontal scrolling of a list view and its header's tool tips.
#include "ui/controls.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

namespace {

class ListScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr, 0);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 100}, &host, 1));
        for (int c = 0; c < 4; ++c)
            list.InsertColumn(c, L"列", LVCFMT_LEFT, 100); // 400 pixels in 200
        list.InsertItem(0, L"a");
    }
    void TearDown() override { host.DestroyWindow(); }
    CWnd host;
    CListCtrl list;
};

TEST_F(ListScrollTest, ScrollMovesTheOriginInsideTheContent) {
    struct Case {
        int cx;
        int origin;
    } cases[] = {{50, 50}, {100, 150}, {500, 200}, {-30, 170}, {-999, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(list.Scroll(CSize(c.cx, 0)));
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), c.origin) << c.cx;
        POINT origin{-1, -1};
        ASSERT_TRUE(list.GetOrigin(&origin));
        EXPECT_EQ(origin.x, c.origin);
    }
    EXPECT_EQ(list.GetScrollLimit(SB_HORZ), 200);
}

TEST_F(ListScrollTest, GeometryAndHitTestsFollowTheOrigin) {
    list.SetScrollPos(SB_HORZ, 120);
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 120);
    CRect bounds, cell;
    ASSERT_TRUE(list.GetItemRect(0, &bounds, LVIR_BOUNDS));
    EXPECT_EQ(bounds.left, -120);
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, 80);
    LVHITTESTINFO hit{};
    hit.pt = POINT{90, 25}; // x 210 of the content: column 2
    EXPECT_EQ(list.SubItemHitTest(&hit), 0);
    EXPECT_EQ(hit.iSubItem, 2);
    CRect headerItem;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(1, &headerItem));
    EXPECT_EQ(headerItem.left, -20);
}

TEST_F(ListScrollTest, ScrollMessagesAndColumnsInView) {
    struct Case {
        UINT code;
        int pos;
        int origin;
    } cases[] = {{SB_LINERIGHT, 0, 16},      {SB_PAGERIGHT, 0, 200}, {SB_LINELEFT, 0, 184},
                 {SB_THUMBPOSITION, 33, 33}, {SB_LEFT, 0, 0},        {SB_RIGHT, 0, 200}};
    for (const Case& c : cases) {
        list.SendMessage(WM_HSCROLL, MAKEWPARAM(c.code, c.pos), 0);
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), c.origin) << c.code;
    }
    struct Column {
        int column;
        int origin;
    } columns[] = {{0, 0}, {2, 100}, {1, 100}, {3, 200}, {0, 0}};
    for (const Column& c : columns) {
        EXPECT_TRUE(list.EnsureColumnVisible(c.column));
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), c.origin) << c.column;
    }
    EXPECT_FALSE(list.EnsureColumnVisible(4));
}

TEST_F(ListScrollTest, TheHeaderKeepsItsColumnsTips) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    EXPECT_FALSE(header->ItemToolTipsEnabled());
    EXPECT_TRUE(header->SetItemToolTip(1, L"路线长度"));
    EXPECT_FALSE(header->SetItemToolTip(7, L"x"));
    EXPECT_EQ(header->ToolTipAt(POINT{150, 5}), L""); // tips off
    header->EnableItemToolTips();
    EXPECT_EQ(header->ToolTipAt(POINT{150, 5}), L"路线长度");
    list.InsertColumn(0, L"新", LVCFMT_LEFT, 50); // tips move with their columns
    EXPECT_EQ(header->GetItemToolTip(2), L"路线长度");
    list.DeleteColumn(0);
    EXPECT_EQ(header->GetItemToolTip(1), L"路线长度");
    list.Scroll(CSize(100, 0));
    EXPECT_EQ(header->ToolTipAt(POINT{50, 5}), L"路线长度");
}

} // namespace

// The slide list panel and the pane stack as windows: the grid the client
// area holds, the vertical bar, hit tests, keys and scrolling, the messages
// to the parent, and the stack's one open pane and its layout.
#include "setupdesk/borders/slidelist.h"

#include "base/winconst.h"
#include "testkit/kittest.h"
#include "ui/gdi.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that records what its children send.
class Host : public CWnd {
public:
    // The window is made in the constructor, so a fixture's host can serve as parent as soon as
    // the fixture exists.
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    LRESULT OnDouble(WPARAM index, LPARAM) {
        doubles.push_back(static_cast<int>(index));
        return 0;
    }
    LRESULT OnRight(WPARAM index, LPARAM) {
        // The cast to int turns the index back into -1 when the press hit no item; the WPARAM
        // itself is unsigned.
        rights.push_back(static_cast<int>(index));
        return 0;
    }
    std::vector<int> doubles, rights;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(CSlideListPanel::kDoubleClickMessage, &Host::OnDouble)
ON_MESSAGE(CSlideListPanel::kRightClickMessage, &Host::OnRight)
END_MESSAGE_MAP()

class SlideListTest : public suitetest::KitTest {
protected:
    // A panel of `items` slides sized width × height.
    void Make(int width, int height, int items) {
        // A failed ASSERT leaves Make but not the test that called it.
        ASSERT_TRUE(m_panel.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &m_host, 1001));
        for (int i = 0; i < items; ++i) {
            CString name;
            name.Format(L"图框%d", i);
            m_panel.AddItem(L"T:\\none.sld", name);
        }
        // The size is sent last, so columns, rows and the bar are worked out with the items
        // already in the list.
        m_panel.SendMessage(WM_SIZE, 0, MAKELPARAM(width, height));
    }
    void Key(UINT key) { m_panel.SendMessage(WM_KEYDOWN, key, 0); }
    void Mouse(UINT message, int x, int y) { m_panel.SendMessage(message, 0, MAKELPARAM(x, y)); }

    // The host is declared before the panel, so it is constructed first and destroyed last, and
    // the parent outlives its child.
    Host m_host;
    CSlideListPanel m_panel;
};

TEST_F(SlideListTest, TheGridAndTheBarFollowTheClientArea) {
    // Cells are 96 + 3 pixels apart.
    const struct {
        int width, height, items;
        int columns, rows;
        bool bar;
        int limit;
    } rows[] = {
        {95, 300, 3, 0, 3, false, 0}, // narrower than a cell: nothing laid out
        {99, 99, 1, 1, 1, false, 0},   {297, 198, 6, 3, 2, false, 0}, {297, 198, 7, 3, 2, true, 1},
        {297, 198, 12, 3, 2, true, 2}, {300, 400, 13, 3, 4, true, 1},
    };
    for (const auto& row : rows) {
        CSlideListPanel panel;
        ASSERT_TRUE(panel.Create(WS_CHILD, RECT{0, 0, row.width, row.height}, &m_host, 1002));
        for (int i = 0; i < row.items; ++i)
            panel.AddItem(L"T:\\none.sld", L"x");
        panel.SendMessage(WM_SIZE, 0, MAKELPARAM(row.width, row.height));
        EXPECT_EQ(panel.GetColumns(), row.columns) << row.width << "x" << row.height;
        EXPECT_EQ(panel.GetRows(), row.rows) << row.width << "x" << row.height;
        // Without columns the bar and the limit are not compared; what counts there is that a
        // point hits nothing.
        if (row.columns > 0) {
            EXPECT_EQ(panel.IsVerticalBarShown(), row.bar) << row.items;
            EXPECT_EQ(panel.GetScrollLimit(), row.limit) << row.items;
        } else {
            EXPECT_EQ(panel.HitTest(CPoint(10, 10)), -1);
        }
        panel.DestroyWindow();
    }
}

TEST_F(SlideListTest, HitTestsCountTheScrolledRows) {
    Make(297, 198, 7);
    // A cell starts at 3 + 99 × its index and is 96 wide, so index 1 runs from 102 to 198 in both
    // directions.
    EXPECT_EQ(m_panel.CellRect(1, 1), CRect(102, 102, 198, 198));
    // The item is (row + scroll) × 3 + column. Scrolled by one, (3,102) lies in row 1, column 0
    // and gives 6, while (102,102) gives 7, past the last item, hence -1. The points (2,2) and
    // (99,50) fall into the gaps around cells.
    const struct {
        int scroll;
        CPoint point;
        int item;
    } rows[] = {
        {0, CPoint(3, 3), 0},   {0, CPoint(2, 2), -1},  {0, CPoint(99, 50), -1},
        {0, CPoint(102, 3), 1}, {0, CPoint(3, 102), 3}, {0, CPoint(210, 150), 5},
        {1, CPoint(3, 3), 3},   {1, CPoint(3, 102), 6}, {1, CPoint(102, 102), -1},
    };
    for (const auto& row : rows) {
        // SB_THUMBPOSITION carries the new position in the high word, which puts the list at an
        // exact row in one message.
        m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row.scroll), 0);
        EXPECT_EQ(m_panel.GetScrollRow(), row.scroll);
        EXPECT_EQ(m_panel.HitTest(row.point), row.item)
            << row.scroll << " " << row.point.x << "," << row.point.y;
    }
}

TEST_F(SlideListTest, ArrowKeysStopAtTheEndsAndScrollTheSelectionIntoView) {
    Make(297, 198, 7); // rows of 3: 0 1 2 / 3 4 5 / 6
    // Left and right run on across row ends (2 to 3). Down from 4 would reach 7, which does not
    // exist, so the selection stays instead of jumping to the last item. Up from 3 with row 1 on
    // top selects 0 and scrolls back to row 0.
    const struct {
        int from, scroll;
        UINT key;
        int to, scrolled;
    } rows[] = {
        {0, 0, VK_LEFT, 0, 0}, {6, 1, VK_RIGHT, 6, 1}, {6, 1, VK_DOWN, 6, 1},
        {4, 0, VK_DOWN, 4, 0}, {1, 0, VK_UP, 1, 0},    {2, 0, VK_RIGHT, 3, 0},
        {3, 0, VK_DOWN, 6, 1}, {3, 1, VK_UP, 0, 0},    {5, 1, VK_LEFT, 4, 1},
    };
    for (const auto& row : rows) {
        m_panel.SetSelection(row.from);
        // The scroll position is set after the selection, so the key meets exactly the position
        // given in the row.
        m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row.scroll), 0);
        Key(row.key);
        EXPECT_EQ(m_panel.GetSelection(), row.to) << row.from << " key " << row.key;
        EXPECT_EQ(m_panel.GetScrollRow(), row.scrolled) << row.from << " key " << row.key;
    }
}

TEST_F(SlideListTest, ScrollCommandsStayInsideTheRange) {
    Make(297, 198, 12); // four rows of items, two shown: positions 0 to 2
    // A page is the two visible rows: page up from 1 would give -1 and is held at 0, page down
    // from 1 would give 3 and is held at 2.
    const struct {
        int from;
        UINT message, code;
        int to;
    } rows[] = {
        {0, WM_VSCROLL, SB_LINEUP, 0}, {2, WM_VSCROLL, SB_LINEDOWN, 2}, {1, WM_VSCROLL, SB_PAGEUP, 0},
        {2, WM_VSCROLL, SB_PAGEUP, 0}, {1, WM_VSCROLL, SB_PAGEDOWN, 2}, {0, WM_VSCROLL, SB_BOTTOM, 2},
        {2, WM_VSCROLL, SB_TOP, 0},    {0, WM_KEYDOWN, VK_END, 2},      {2, WM_KEYDOWN, VK_HOME, 0},
        {0, WM_KEYDOWN, VK_NEXT, 2},   {2, WM_KEYDOWN, VK_PRIOR, 0},
    };
    for (const auto& row : rows) {
        m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row.from), 0);
        // A scroll message has its code in the low word of WPARAM, a key message has the key
        // there, so one table serves both.
        m_panel.SendMessage(row.message, row.message == WM_VSCROLL ? MAKEWPARAM(row.code, 0) : row.code, 0);
        EXPECT_EQ(m_panel.GetScrollRow(), row.to) << row.from << " " << row.code;
    }
    // The wheel: forward is a line up, backward a line down.
    m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    m_panel.OnMouseWheel(0, -120, CPoint());
    EXPECT_EQ(m_panel.GetScrollRow(), 2);
    m_panel.OnMouseWheel(0, 120, CPoint());
    EXPECT_EQ(m_panel.GetScrollRow(), 1);
}

TEST_F(SlideListTest, PressesSelectAndTheParentHearsDoubleAndRightClicks) {
    // Four items fill the first row and the first cell of the second; the other two cells of that
    // row are empty.
    Make(297, 198, 4);
    Mouse(WM_LBUTTONDOWN, 110, 10);
    Mouse(WM_LBUTTONUP, 110, 10);
    EXPECT_EQ(m_panel.GetSelection(), 1);
    Mouse(WM_LBUTTONDOWN, 150, 150); // an empty cell keeps the selection
    EXPECT_EQ(m_panel.GetSelection(), 1);
    Mouse(WM_LBUTTONDBLCLK, 10, 110);
    Mouse(WM_LBUTTONDBLCLK, 250, 110); // no item there
    Mouse(WM_RBUTTONDOWN, 210, 10);
    Mouse(WM_RBUTTONDOWN, 290, 190);
    // A double click on an empty cell is not passed on: (250,110) would be item 5 and leaves no
    // entry.
    EXPECT_EQ(m_host.doubles, std::vector<int>{3});
    // A right click is passed on even without an item, then with -1, so the parent must expect
    // that value.
    EXPECT_EQ(m_host.rights, (std::vector<int>{2, -1}));
    // The right press at (210,10) selected item 2, and the later one on an empty cell left the
    // selection alone.
    EXPECT_EQ(m_panel.GetSelection(), 2);
}

TEST_F(SlideListTest, ItemsTheirNamesAndTheCurrentMark) {
    Make(297, 198, 0);
    m_panel.AddItem(L"T:\\图框\\A3\\标准.sld", nullptr);
    m_panel.AddItem(L"T:\\图框\\A3\\b.sld", L"乙");
    m_panel.AddItem(L"T:\\图框\\A3\\c.sld", L"丙");
    // With a null name the item takes the file name without folder and extension.
    EXPECT_EQ(m_panel.GetItem(0).m_name, L"标准");
    EXPECT_EQ(m_panel.GetItem(1).m_name, L"乙");
    ASSERT_NE(m_panel.GetItem(0).m_image, nullptr);
    // The image is as wide as the cell but 15 pixels lower, 96 by 81.
    EXPECT_EQ(m_panel.GetItem(0).m_image->GetBitmapDimension(), CSize(96, 96 - 15));
    m_panel.SetSelection(2);
    // An index of -1 stands for the selected item, here 2.
    m_panel.SetCurrentItem(-1);
    EXPECT_EQ(m_panel.GetCurrentItem(), 2);
    m_panel.SetCurrentItem(0);
    EXPECT_EQ(m_panel.GetCurrentItem(), 0);
    EXPECT_FALSE(m_panel.GetItem(2).m_current);
    // ReplaceItem takes no name, so the caption becomes that of the new file and "乙" is lost; a
    // caller who wants another caption has to set it afterwards.
    m_panel.ReplaceItem(1, L"T:\\图框\\A3\\新.sld");
    EXPECT_EQ(m_panel.GetItem(1).m_name, L"新");
    // The selection of 2 made above has not survived these calls, so it is set again before the
    // removal.
    EXPECT_EQ(m_panel.GetSelection(), 0);
    m_panel.SetSelection(2);
    m_panel.RemoveItem(2);
    EXPECT_EQ(m_panel.GetItemCount(), 2);
    // Removing the selected last item moves the selection to the new last one instead of leaving
    // it past the end.
    EXPECT_EQ(m_panel.GetSelection(), 1);
}

TEST_F(SlideListTest, ARestingCursorShowsTheItemsNameForTwoTicks) {
    Make(297, 198, 4);
    // The timer message is sent by hand, so the test counts ticks and does not depend on real
    // time.
    auto tick = [&] { m_panel.SendMessage(WM_TIMER, CSlideListPanel::kTooltipTimer, 0); };
    auto rest = [&](int x, int y) {
        CPoint screen(x, y);
        // SetCursorPos expects screen coordinates, while the tests name points in the panel.
        m_panel.ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    };
    rest(110, 20);
    tick(); // the cursor just came
    EXPECT_FALSE(m_panel.IsTooltipShown());
    // The second tick finds the cursor where the first one saw it, which counts as resting. The
    // tip then lasts through the third tick and goes on the fourth.
    tick();
    ASSERT_TRUE(m_panel.IsTooltipShown());
    EXPECT_EQ(m_panel.GetTooltipText(), L"图框1");
    // The tip keeps the cursor's x and sits 24 pixels above it: 20 - 24 = -4, outside the client
    // area.
    EXPECT_EQ(m_panel.GetTooltipPoint(), CPoint(110, -4));
    tick();
    EXPECT_TRUE(m_panel.IsTooltipShown());
    tick();
    EXPECT_FALSE(m_panel.IsTooltipShown());
    // A moving cursor or an empty cell shows nothing.
    rest(10, 110);
    // One tick at a new place is not enough, although item 3 is under the cursor.
    tick();
    EXPECT_FALSE(m_panel.IsTooltipShown());
    rest(250, 150);
    tick();
    tick();
    EXPECT_FALSE(m_panel.IsTooltipShown());
}

class StackTest : public suitetest::KitTest {
protected:
    CRubricButton* Heading(const wchar_t* caption) {
        // The button becomes a child of the stack, so the stack's window must exist before Heading
        // is called. The small rectangle is a placeholder that the stack's layout replaces.
        auto* button = new CRubricButton;
        button->Create(caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 10, 10), &m_stack,
                       m_nextId++);
        return button;
    }
    CWnd* Content() {
        auto* content = new CStatic;
        // The content is created without WS_VISIBLE, so a pane seen as visible was shown by the
        // stack.
        content->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), &m_stack, m_nextId++);
        return content;
    }
    CRect InStack(CWnd* child) {
        CRect rect;
        // GetWindowRect answers in screen coordinates; they are converted so that the expected
        // values can be written relative to the stack.
        child->GetWindowRect(&rect);
        m_stack.ScreenToClient(&rect);
        return rect;
    }
    Host m_host;
    CStackedWndCtrl m_stack;
    UINT m_nextId = 2001;
};

TEST_F(StackTest, OnePaneIsOpenAndItsContentFillsTheRest) {
    ASSERT_TRUE(m_stack.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &m_host, 1003));
    EXPECT_EQ(m_stack.GetOpenPane(), -1);
    std::vector<CRubricButton*> headings;
    std::vector<CWnd*> contents;
    for (const wchar_t* caption : {L"A0", L"A1", L"A2"}) {
        headings.push_back(Heading(caption));
        contents.push_back(Content());
        const int index = m_stack.AddPane(headings.back(), contents.back());
        // Adding closes the open one and opens the new one.
        EXPECT_EQ(m_stack.GetOpenPane(), index);
    }
    // A click on the heading of a closed pane opens it.
    m_stack.SendMessage(CRubricButton::kClickedMessage, reinterpret_cast<WPARAM>(headings[1]->GetSafeHwnd()));
    EXPECT_EQ(m_stack.GetOpenPane(), 1);
    EXPECT_TRUE(headings[1]->IsOpen());
    EXPECT_FALSE(headings[2]->IsOpen());
    // Headings are 24 high. Those up to the open pane are stacked from the top, starting at 1: 1
    // to 25, then 25 to 49.
    EXPECT_EQ(InStack(headings[0]), CRect(0, 1, 200, 25));
    EXPECT_EQ(InStack(headings[1]), CRect(0, 25, 200, 49));
    // E = 300 - 2 × 24 = 252: the content from 25 + 24 + 30, E - 25 high.
    EXPECT_EQ(InStack(contents[1]), CRect(15, 79, 215, 79 + 227));
    // Headings after the open pane are stacked at the bottom: 300 - 24 = 276.
    EXPECT_EQ(InStack(headings[2]), CRect(0, 276, 200, 300));
    EXPECT_TRUE(contents[1]->IsWindowVisible());
    EXPECT_FALSE(contents[0]->IsWindowVisible());
    EXPECT_FALSE(contents[2]->IsWindowVisible());
    // The open pane's heading changes nothing.
    m_stack.SendMessage(CRubricButton::kClickedMessage, reinterpret_cast<WPARAM>(headings[1]->GetSafeHwnd()));
    EXPECT_EQ(m_stack.GetOpenPane(), 1);
    // The content is measured again, because a second layout must not shift it.
    EXPECT_EQ(InStack(contents[1]), CRect(15, 79, 215, 79 + 227));
}

} // namespace

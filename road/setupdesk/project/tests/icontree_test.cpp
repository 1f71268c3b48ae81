// The tree control with extra icons in front of item texts.
#include "setupdesk/project/icontree.h"

#include "hostui/hostwnd.h"
#include "ui/gdi.h"
#include "ui/wnd.h"
#include "win/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks how the tree control draws, scrolls and selects, and where the toolbar sends its
// notifications. The fixture builds a small tree with two rows, each 16 high, and Paint returns
// the drawing calls of a single repaint as text, so the tests compare exact coordinates. Extra
// icons are set per item and push that item's text to the right. The toolbar test stands apart
// from the fixture and uses recording windows as parent and owner.
class IconTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4));
        for (int i = 0; i < 2; ++i) {
            HICON icon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
            // The image list copies the picture, so the icon is destroyed right after. Two
            // pictures are added because one test refers to index 1.
            m_images.Add(icon);
            DestroyIcon(icon);
        }
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 160),
                                  acedGetAcadFrame(), 7714));
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
        m_plain = m_tree.InsertItem(L"甲", 0, 0);
        m_marked = m_tree.InsertItem(L"乙&", 0, 0);
    }
    std::vector<std::wstring> Paint() {
        // Clearing first and sending WM_PAINT directly means the log holds this one repaint only.
        ui::ClearPaintLog(m_tree.GetSafeHwnd());
        m_tree.SendMessage(WM_PAINT, 0, 0);
        return ui::PaintLog(m_tree.GetSafeHwnd());
    }
    static bool Has(const std::vector<std::wstring>& log, const std::wstring& call) {
        return std::find(log.begin(), log.end(), call) != log.end();
    }

    // Declared before the tree so that it is destroyed after it: the control uses the list but
    // does not own it.
    CImageList m_images;
    CAddedIconTreeCtrl m_tree;
    HTREEITEM m_plain = nullptr;
    HTREEITEM m_marked = nullptr;
};

TEST_F(IconTreeTest, ItemsWithoutIconsGetTheirTextThreePixelsIn) {
    m_tree.SelectItem(m_marked);
    const auto log = Paint();
    // The text rectangles: after the indent and the item's own image (19).
    EXPECT_TRUE(Has(log, L"FillSolidRect(19,0,39,16,#FFFFFF)"));
    // The text rectangle is the filled one moved 3 to the right with its width kept: 19 to 39
    // becomes 22 to 42.
    EXPECT_TRUE(Has(log, L"DrawText(\"甲\",22,0,42,16," +
                             std::to_wstring(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX) + L")"));
    // Selected: the selection colour, white text and a focus rectangle; the
    // ampersand is drawn as it is.
    EXPECT_TRUE(Has(log, L"FillSolidRect(19,16,45,32,#316AC5)"));
    EXPECT_TRUE(Has(log, L"DrawText(\"乙&\",22,16,48,32," +
                             std::to_wstring(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX) + L")"));
    EXPECT_TRUE(Has(log, L"DrawFocusRect(19,16,45,32)"));
    EXPECT_FALSE(Has(log, L"DrawFocusRect(19,0,39,16)"));
}

TEST_F(IconTreeTest, ExtraIconsComeBeforeTheTextInTheirOrder) {
    HICON handle = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION)); // 32 by 32
    CTreeItemImages icons;
    icons.Add(1, 1);                                 // the tree's own list
    icons.Add(reinterpret_cast<INT_PTR>(handle), 0); // a handle
    m_tree.SetItemImages(m_marked, icons);
    EXPECT_EQ(m_tree.GetItemImages(m_marked).images.GetSize(), 2);
    EXPECT_EQ(m_tree.GetItemImages(m_plain).images.GetSize(), 0);

    const auto log = Paint();
    std::vector<std::wstring> row;
    // Keeps the calls for the second row. DrawIcon needs its own test because the tall icon is
    // drawn at y 8 and has no ",16," in its text; the ",0," test drops the first row.
    for (const auto& call : log)
        if ((call.find(L",16,") != std::wstring::npos || call.rfind(L"DrawIcon(", 0) == 0) &&
            call.find(L",0,") == std::wstring::npos)
            row.push_back(call);
    // The first icon is 16 wide, so the next starts at 19 + 16 = 35; the handle is 32 wide, so the
    // text part starts at 35 + 32 = 67 and the text itself at 70. The 32 high icon is centred on
    // the row: its middle is 24, so its top is 24 - 16 = 8.
    const std::vector<std::wstring> expected = {
        L"FillSolidRect(19,16,41,32,#FFFFFF)",
        L"DrawIcon(19,16)",
        L"FillSolidRect(35,16,57,32,#FFFFFF)",
        L"DrawIcon(35,8)",
        L"FillSolidRect(67,16,93,32,#FFFFFF)",
        L"DrawText(\"乙&\",70,16,96,32," + std::to_wstring(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX) + L")",
    };
    EXPECT_EQ(row, expected);
    // The handle belongs to the caller.
    EXPECT_TRUE(DestroyIcon(handle));
}

TEST_F(IconTreeTest, ScrollingRedrawsTheWholeControlOnlyWhileIconsExist) {
    // Returns how many redraws one scroll message causes. The counts without icons serve as the
    // base, so the test asks only for one more, whatever the control does by itself.
    auto scrolled = [&](UINT message) {
        const int before = ui::RedrawCount(m_tree.GetSafeHwnd());
        m_tree.SendMessage(message, SB_LINEDOWN, 0);
        return ui::RedrawCount(m_tree.GetSafeHwnd()) - before;
    };
    const int plainV = scrolled(WM_VSCROLL);
    const int plainH = scrolled(WM_HSCROLL);
    CTreeItemImages icons;
    icons.Add(0, 1);
    m_tree.SetItemImages(m_plain, icons);
    EXPECT_EQ(scrolled(WM_VSCROLL), plainV + 1);
    EXPECT_EQ(scrolled(WM_HSCROLL), plainH + 1);
    m_tree.RemoveAllItemImages();
    // False shows that nothing was left to remove for this item.
    EXPECT_FALSE(m_tree.RemoveItemImages(m_plain));
    EXPECT_EQ(scrolled(WM_VSCROLL), plainV);
}

TEST_F(IconTreeTest, ALeftPressSelectsTheItemUnderIt) {
    MSG press{};
    press.hwnd = m_tree.GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    // Row two covers y 16 to 32, so y 20 falls in it, and x 25 lies on its text. The message is
    // never dispatched, so the selection must come from PreTranslateMessage itself.
    press.lParam = MAKELPARAM(25, 20); // the second row
    m_tree.PreTranslateMessage(&press);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_marked);
}

// A window that records the notifications it gets.
class NotifyRecorder : public CWnd {
public:
    NotifyRecorder() { CreateEx(0, L"TestHost", L"recorder", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0); }
    // Destroyed here, while the object is still a NotifyRecorder, and not later in the base class.
    ~NotifyRecorder() override { DestroyWindow(); }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
        codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word of wParam is the command number; the high word is dropped.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> codes;
    std::vector<UINT> commands;
};

TEST(AcToolBarTest, NotificationsGoToTheOwnerOrElseTheParent) {
    const UINT ids[] = {32778, 32779, 32782};
    for (const bool withOwner : {false, true}) {
        // Both windows are declared before the bar, so the bar, a child of parent, is destroyed
        // first.
        NotifyRecorder parent, owner;
        CAcToolBar bar;
        ASSERT_TRUE(
            bar.Create(&parent, withOwner ? &owner : nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800));
        bar.SetButtons(ids, 3);
        EXPECT_EQ(bar.Owner(), withOwner ? &owner : &parent);
        EXPECT_EQ(bar.GetToolBarStyle() & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT),
                  TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
        bar.Notify(NM_CLICK);
        // The index counts from 0, so 2 is the third button, 32782.
        bar.PressButton(2);
        NotifyRecorder& target = withOwner ? owner : parent;
        EXPECT_EQ(target.codes, std::vector<UINT>{NM_CLICK}) << withOwner;
        EXPECT_EQ(target.commands, std::vector<UINT>{32782}) << withOwner;
        if (withOwner) {
            // With an owner the parent must be passed over, not told as well.
            EXPECT_TRUE(parent.codes.empty());
        }
    }
}

} // namespace

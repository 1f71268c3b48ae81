// The property grid's headless model: items joining the grid and adding
// their children then, the user's edits and button presses, and the
// notification the grid's parent gets.
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/propgrid.h"

#include "win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds two children when it joins a grid; counts its button presses.
class PairItem : public CXTPPropertyGridItem {
public:
    // The expand-button flag is what makes PressButton return TRUE for this item; the children
    // below are made without it and refuse the press.
    PairItem() : CXTPPropertyGridItem(L"Pair") { SetFlags(xtpGridItemHasExpandButton); }
    int joined = 0, pressed = 0;

protected:
    // Runs when the item receives a grid, not when it is constructed. Children added earlier keep
    // their places, so after one such child, A and B land at indexes 1 and 2.
    void OnAddChildItem() override {
        ++joined;
        AddChildItem(new CXTPPropertyGridItem(L"A", L"1"));
        // AddChildItem returns the item it added, which lets the flag be set in the same
        // statement. A read-only item refuses Edit and keeps its "2".
        AddChildItem(new CXTPPropertyGridItem(L"B", L"2"))->SetReadOnly();
    }
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override {
        // Only a press that names this very item is counted, so a null button or another item's
        // button leaves the count at 0.
        if (button && button->GetItem() == this) ++pressed;
    }
};

struct PropGridTest : ::testing::Test {
    // The lParam of each value-changed notification in order of arrival. It holds the address of
    // the edited item, which the tests compare with the item pointer.
    std::vector<LPARAM> changed;
    HWND dialog = nullptr;
    void SetUp() override {
        // The window procedure captures the fixture, so the window must not outlive it; TearDown
        // destroys it in time. Messages are recorded and then still passed on to DefWindowProcW.
        dialog =
            platform::CreateWindowHandle(L"Dlg", L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == XTPWM_PROPERTYGRID_NOTIFY && w == XTP_PGN_ITEMVALUE_CHANGED) changed.push_back(l);
                return DefWindowProcW(h, m, w, l);
            });
    }
    // Grids are locals of the test bodies, so they are gone before their parent window is
    // destroyed here.
    void TearDown() override { DestroyWindow(dialog); }
};

TEST_F(PropGridTest, AnItemAddsItsChildrenWhenItJoinsTheGrid) {
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    // There are two window levels: the view that holds the items is a child of the grid, and the
    // grid is a child of the dialog. Items report the view, not the outer grid, from GetGrid.
    EXPECT_EQ(grid.GetGridView().GetParent()->GetSafeHwnd(), grid.GetSafeHwnd());
    EXPECT_EQ(grid.GetParent()->GetSafeHwnd(), dialog);

    auto* pair = new PairItem;
    auto* loose = new CXTPPropertyGridItem(L"Loose");
    pair->AddChildItem(loose); // before joining: no grid yet
    EXPECT_EQ(loose->GetGrid(), nullptr);
    EXPECT_EQ(pair->joined, 0);
    CXTPPropertyGridItem* category = grid.AddCategory(L"Position");
    // Joining passes down the tree: the pair gets its grid and adds A and B, and the child it
    // already had gets the same grid. That makes 1 + 2 = 3 children from a single OnAddChildItem
    // call.
    category->AddChildItem(pair);
    EXPECT_EQ(pair->joined, 1);
    ASSERT_EQ(pair->GetChildCount(), 3);
    EXPECT_EQ(loose->GetGrid(), &grid.GetGridView());
    EXPECT_EQ(pair->GetChild(2)->GetGrid(), &grid.GetGridView());
    EXPECT_EQ(pair->GetChild(1)->GetParentItem(), pair);
    // The valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(pair->GetChild(3), nullptr);
}

TEST_F(PropGridTest, EditsAndButtonPressesReachTheItemAndTheParent) {
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    auto* pair = new PairItem;
    grid.AddCategory(L"Position")->AddChildItem(pair);
    CXTPPropertyGridItem* a = pair->GetChild(0);
    CXTPPropertyGridItem* b = pair->GetChild(1);
    EXPECT_TRUE(a->Edit(L"7"));
    EXPECT_EQ(a->GetValue(), L"7");
    EXPECT_FALSE(b->Edit(L"9")); // read-only
    EXPECT_EQ(b->GetValue(), L"2");
    // One entry for two Edit calls: the accepted edit told the parent, the refused one sent
    // nothing.
    EXPECT_EQ(changed, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(a)}));

    EXPECT_TRUE(pair->PressButton());
    EXPECT_EQ(pair->pressed, 1);
    EXPECT_FALSE(a->PressButton()); // an edit without a button

    // An item outside a grid takes the text and tells nobody.
    CXTPPropertyGridItem alone(L"Alone");
    EXPECT_TRUE(alone.Edit(L"x"));
    EXPECT_EQ(alone.GetValue(), L"x");
    // Still the single entry from the edit of A.
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(PropGridTest, ScriptStepSetsAnItemByItsCaptionAsTheUserTypingIt) {
    ::ShowWindow(dialog, SW_SHOW);
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    grid.AddCategory(L"Size")->AddChildItem(new CXTPPropertyGridItem(L"Width", L"1"));
    auto* pair = new PairItem;
    grid.AddCategory(L"Position")->AddChildItem(pair);
    // The step is applied to the dialog, and its first number, 100, is the id the grid was created
    // with inside that dialog.
    CWnd& host = *CWnd::FromHandle(dialog);
    // Items of the second category and children of an item are found too;
    // the value may hold blanks and "=".
    EXPECT_TRUE(ui::ApplyStep(host, L"set 100 A=2 = x"));
    // The first "=" ends the caption and the rest is the value unchanged, so "A=2 = x" splits into
    // "A" and "2 = x".
    EXPECT_EQ(pair->GetChild(0)->GetValue(), L"2 = x");
    EXPECT_EQ(changed, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(pair->GetChild(0))}));
    EXPECT_TRUE(ui::ApplyStep(host, L"set 100 Width=0.6"));
    EXPECT_EQ(grid.GetCategory(0)->GetChild(0)->GetValue(), L"0.6");
    // Each refused step must return FALSE and fill in its own error text. "Width" does exist in
    // the grid, so the last row fails for its missing "=" and not for an unknown caption.
    struct Row {
        const wchar_t* step;
        const wchar_t* error;
    } refused[] = {
        {L"set 100 B=9", L"grid item \"B\" is read-only"},
        {L"set 100 Height=2", L"no grid item \"Height\""},
        {L"set 100 Width", L"a property grid takes CAPTION=VALUE"},
    };
    for (const Row& row : refused) {
        // A new string for each row keeps the text of an earlier refusal from satisfying a later
        // check.
        std::wstring error;
        EXPECT_FALSE(ui::ApplyStep(host, row.step, &error)) << row.step;
        EXPECT_EQ(error, row.error);
    }
    EXPECT_EQ(pair->GetChild(1)->GetValue(), L"2");
    // One notification for A and one for Width; the three refused steps added none.
    EXPECT_EQ(changed.size(), 2u);
}

// Makes its own parent window because it listens for the right-click code, which the fixture's
// window does not record.
TEST(PropGridRightClick, TheParentHearsTheClickedItemAndTheSelectionStays) {
    std::vector<LPARAM> clicked;
    HWND owner = platform::CreateWindowHandle(L"Dlg", L"", nullptr, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == XTPWM_PROPERTYGRID_NOTIFY && w == XTP_PGN_RCLICK) clicked.push_back(l);
        return DefWindowProcW(h, m, w, l);
    });
    {
        // The inner block ends the grid's life before its parent window is destroyed.
        CXTPPropertyGrid grid;
        ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(owner), 100));
        CXTPPropertyGridItem* category = grid.AddCategory(L"Position");
        CXTPPropertyGridItem* item = category->AddChildItem(new CXTPPropertyGridItem(L"X"));
        // The category is selected first so that a right click that moved the selection to the
        // item would fail the IsSelected check below.
        category->Select();
        EXPECT_TRUE(item->RightClick());
        EXPECT_EQ(clicked, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(item)}));
        EXPECT_TRUE(category->IsSelected());
        CXTPPropertyGridItem alone(L"Alone");
        // Without a grid there is no parent to tell, so the call returns FALSE and the count stays
        // at 1.
        EXPECT_FALSE(alone.RightClick());
        EXPECT_EQ(clicked.size(), 1u);
    }
    DestroyWindow(owner);
}

TEST_F(PropGridTest, ItemsAreFoundByIdRemovedAndTheGridEmptied) {
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    CXTPPropertyGridItem* first = grid.AddCategory(L"First");
    CXTPPropertyGridItem* second = grid.AddCategory(L"Second");
    auto* a = first->AddChildItem(new CXTPPropertyGridItem(L"A", L"1"));
    a->SetID(4);
    a->SetDescription(L"the first");
    auto* b = second->AddChildItem(new CXTPPropertyGridItem(L"B", L"2"));
    b->SetID(5);
    auto* deep = b->AddChildItem(new CXTPPropertyGridItem(L"C", L"3"));
    deep->SetID(6);
    auto* twin = second->AddChildItem(new CXTPPropertyGridItem(L"D", L"4"));
    // The same id as the item in the first category, to settle which one FindItem returns when ids
    // repeat.
    twin->SetID(4);
    EXPECT_EQ(grid.GetCategoryCount(), 2);
    EXPECT_EQ(grid.GetCategory(1), second);
    EXPECT_EQ(grid.GetCategory(2), nullptr);
    EXPECT_EQ(grid.FindItem(4), a) << "the first in category order";
    EXPECT_EQ(grid.FindItem(6), deep);
    EXPECT_EQ(grid.FindItem(9), nullptr);
    EXPECT_EQ(a->GetDescription(), L"the first");

    // The child with id 6 goes too, and the twin moves up from index 1 to 0. Neither removed
    // pointer is used after this.
    b->Remove(); // with its child
    EXPECT_EQ(second->GetChildCount(), 1);
    EXPECT_EQ(second->GetChild(0), twin);
    EXPECT_EQ(grid.FindItem(6), nullptr);
    first->Remove(); // a category has no parent item: it stays
    EXPECT_EQ(grid.FindItem(4), a);

    // Unlike Remove, this does drop the categories. The item pointers taken above must not be used
    // from here on.
    grid.ResetContent();
    EXPECT_EQ(grid.GetCategoryCount(), 0);
    EXPECT_EQ(grid.FindItem(4), nullptr);
}

} // namespace

namespace {

TEST_F(PropGridTest, RowsHaveTheFontsHeightAndTheSelectionGoesWithItsItem) {
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    CXTPPropertyGridItem loose(L"Loose");
    EXPECT_EQ(loose.GetHeight(), 0) << "outside a grid";
    loose.Select();
    EXPECT_EQ(grid.GetSelectedItem(), nullptr);

    CXTPPropertyGridItem* category = grid.AddCategory(L"C");
    // Both heights measured here are the font's pixel height plus 6: 12 gives 18, and the 20-pixel
    // font below gives 26.
    EXPECT_EQ(category->GetHeight(), 18) << "the default 12-pixel font";
    CFont font;
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"宋体"));
    grid.SetFont(&font);
    EXPECT_EQ(category->GetHeight(), 26);
    // The font is declared after the grid and is therefore destroyed first, so the grid is put
    // back to its default font while the other still exists.
    grid.SetFont(nullptr);

    EXPECT_FALSE(category->IsExpanded());
    category->Expand();
    EXPECT_TRUE(category->IsExpanded());
    CXTPPropertyGridItem* row = category->AddChildItem(new CXTPPropertyGridItem(L"R", L"1"));
    row->Select();
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(grid.GetSelectedItem(), row);
    row->Remove();
    EXPECT_EQ(grid.GetSelectedItem(), nullptr) << "a removed item is no longer selected";
    // Selects a new item first; otherwise the null check after ResetContent would already hold
    // because of the Remove above.
    category->AddChildItem(new CXTPPropertyGridItem(L"S"))->Select();
    grid.ResetContent();
    EXPECT_EQ(grid.GetSelectedItem(), nullptr);

    EXPECT_TRUE(grid.IsHelpVisible());
    grid.ShowHelp(FALSE);
    EXPECT_FALSE(grid.IsHelpVisible());
    EXPECT_DOUBLE_EQ(grid.GetViewDivider(), 0.5);
}

} // namespace

namespace {

// Choices work on an item that never joins a grid. The current choice follows the item's text,
// whether SetValue or Edit changed it, and -1 stands for none.
TEST(PropGridChoices, TheValueChoosesItsChoiceAndItemDataIsKept) {
    CXTPPropertyGridItem item(L"沟类型");
    CXTPPropertyGridItemConstraints* choices = item.GetConstraints();
    EXPECT_EQ(choices->GetCurrent(), -1);
    EXPECT_EQ(choices->AddConstraint(L"矩形边沟"), 0);
    EXPECT_EQ(choices->AddConstraint(L"梯形边沟"), 1);
    item.SetValue(L"梯形边沟");
    EXPECT_EQ(choices->GetCurrent(), 1);
    EXPECT_TRUE(item.Edit(L"矩形边沟"));
    EXPECT_EQ(choices->GetCurrent(), 0);
    item.SetValue(L"圆形边沟");
    EXPECT_EQ(choices->GetCurrent(), -1) << "a text of no choice";
    EXPECT_EQ(choices->GetAt(1), L"梯形边沟");
    // An index past the last choice gives an empty text.
    EXPECT_EQ(choices->GetAt(2), L"");
    choices->RemoveAll();
    EXPECT_EQ(choices->GetCount(), 0);
    item.SetItemData(7);
    EXPECT_EQ(item.GetItemData(), 7u);

    CXTPPropertyGridItem plain(L"宽度(m)");
    plain.SetValue(L"1.5");
    EXPECT_EQ(plain.GetConstraints()->GetCurrent(), -1) << "no choices, none current";
}

} // namespace

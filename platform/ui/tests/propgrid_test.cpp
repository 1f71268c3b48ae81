// The property grid's headless model: items joining the grid and adding
// their children then, the user's edits and button presses, and the
// notification the grid's parent gets.
#include "ui/propgrid.h"

#include "win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds two children when it joins a grid; counts its button presses.
class PairItem : public CXTPPropertyGridItem {
public:
    PairItem() : CXTPPropertyGridItem(L"Pair") { SetFlags(xtpGridItemHasExpandButton); }
    int joined = 0, pressed = 0;

protected:
    void OnAddChildItem() override {
        ++joined;
        AddChildItem(new CXTPPropertyGridItem(L"A", L"1"));
        AddChildItem(new CXTPPropertyGridItem(L"B", L"2"))->SetReadOnly();
    }
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override {
        if (button && button->GetItem() == this) ++pressed;
    }
};

struct PropGridTest : ::testing::Test {
    std::vector<LPARAM> changed;
    HWND dialog = nullptr;
    void SetUp() override {
        dialog =
            platform::CreateWindowHandle(L"Dlg", L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == XTPWM_PROPERTYGRID_NOTIFY && w == XTP_PGN_ITEMVALUE_CHANGED) changed.push_back(l);
                return DefWindowProcW(h, m, w, l);
            });
    }
    void TearDown() override { DestroyWindow(dialog); }
};

TEST_F(PropGridTest, AnItemAddsItsChildrenWhenItJoinsTheGrid) {
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(dialog), 100));
    EXPECT_EQ(grid.GetGridView().GetParent()->GetSafeHwnd(), grid.GetSafeHwnd());
    EXPECT_EQ(grid.GetParent()->GetSafeHwnd(), dialog);

    auto* pair = new PairItem;
    auto* loose = new CXTPPropertyGridItem(L"Loose");
    pair->AddChildItem(loose); // before joining: no grid yet
    EXPECT_EQ(loose->GetGrid(), nullptr);
    EXPECT_EQ(pair->joined, 0);
    CXTPPropertyGridItem* category = grid.AddCategory(L"Position");
    category->AddChildItem(pair);
    EXPECT_EQ(pair->joined, 1);
    ASSERT_EQ(pair->GetChildCount(), 3);
    EXPECT_EQ(loose->GetGrid(), &grid.GetGridView());
    EXPECT_EQ(pair->GetChild(2)->GetGrid(), &grid.GetGridView());
    EXPECT_EQ(pair->GetChild(1)->GetParentItem(), pair);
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
    EXPECT_EQ(changed, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(a)}));

    EXPECT_TRUE(pair->PressButton());
    EXPECT_EQ(pair->pressed, 1);
    EXPECT_FALSE(a->PressButton()); // an edit without a button

    // An item outside a grid takes the text and tells nobody.
    CXTPPropertyGridItem alone(L"Alone");
    EXPECT_TRUE(alone.Edit(L"x"));
    EXPECT_EQ(alone.GetValue(), L"x");
    EXPECT_EQ(changed.size(), 1u);
}

} // namespace

// The current-item window: its grid and items, and the values written.
#include "hauldialogtest.h"

#include "haulplan/dialogs/latestinfodlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;

// Opens a modeless dialog on a bare parent window and reads its property grid back as strings. The
// fixture owns both windows, and Values collects the first category's children in order, so it
// needs Create to have run. The setters are called on either side of Create to show what reaches
// the grid.
class View : public CWnd {
public:
    View() { CreateEx(0, L"HaulView", L"view", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0); }
    ~View() override { DestroyWindow(); }
};

class LatestInfoTest : public DialogTest {
protected:
    std::vector<std::wstring> Values() {
        std::vector<std::wstring> values;
        CXTPPropertyGridItem* category = info.m_grid.GetCategory(0);
        for (int i = 0; i < category->GetChildCount(); ++i)
            values.emplace_back(category->GetChild(i)->GetValue().GetString());
        return values;
    }
    // Stays ahead of info, which is given its address: members are destroyed in reverse, so the
    // parent outlives the dialog.
    View view;
    CLatestInfoDlg info{&view};
};

TEST_F(LatestInfoTest, TheGridHoldsTheFourItemsOfTheCategory) {
    info.SetFill(1); // before the window: nothing to write into
    ASSERT_TRUE(info.Create(CLatestInfoDlg::IDD, &view));
    EXPECT_TRUE(info.IsWindowVisible());
    ASSERT_EQ(info.m_grid.GetCategoryCount(), 1);
    CXTPPropertyGridItem* category = info.m_grid.GetCategory(0);
    EXPECT_EQ(category->GetCaption(), L"调配信息");
    EXPECT_TRUE(category->IsExpanded());
    std::vector<std::wstring> captions;
    for (int i = 0; i < category->GetChildCount(); ++i)
        captions.emplace_back(category->GetChild(i)->GetCaption().GetString());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"从", L"到", L"填方", L"挖方"}));
    // The 1 passed to SetFill before Create left no trace: the third value is empty, not 1.000.
    EXPECT_EQ(Values(), (std::vector<std::wstring>{L"", L"", L"", L""}));
    EXPECT_DOUBLE_EQ(info.m_grid.GetViewDivider(), 0.37);
    EXPECT_EQ(info.m_grid.GetDlgCtrlID(), CLatestInfoDlg::IDC_GRID);
    CRect client, grid;
    info.GetClientRect(&client);
    info.m_grid.GetWindowRect(&grid);
    // GetWindowRect answers in screen coordinates, which would not compare with a client
    // rectangle.
    info.ScreenToClient(&grid);
    EXPECT_EQ(grid, client);
}

TEST_F(LatestInfoTest, ValuesAreWrittenWithThreeDecimals) {
    ASSERT_TRUE(info.Create(CLatestInfoDlg::IDD, &view));
    info.SetRange(512000.5, 512020.25);
    info.SetFill(12.3456);
    info.SetCut(0.0004);
    // 12.3456 rounds up to 12.346, and 0.0004 is written as 0.000, not left blank.
    EXPECT_EQ(Values(), (std::vector<std::wstring>{L"512000.500", L"512020.250", L"12.346", L"0.000"}));
}

} // namespace

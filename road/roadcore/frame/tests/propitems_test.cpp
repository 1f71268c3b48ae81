// The number and point items of the property grid on a dialog: their texts,
// the coordinate children and the pick in the drawing.
#include "frame_test.h"

#include "roadcore/frame/propitems.h"

#include "win/window.h"

#include <vector>

namespace {

class PropItemsTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        m_frame = platform::CreateWindowHandle(L"Frame", L"", nullptr, nullptr);
        m_dialog =
            platform::CreateWindowHandle(L"Dlg", L"", m_frame, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == XTPWM_PROPERTYGRID_NOTIFY && w == XTP_PGN_ITEMVALUE_CHANGED) ++m_changes;
                if (m == WM_SHOWWINDOW) m_shown.push_back(w != 0);
                return DefWindowProcW(h, m, w, l);
            });
        ShowWindow(m_frame, SW_SHOW);
        ShowWindow(m_dialog, SW_SHOW);
        m_shown.clear();
        ASSERT_TRUE(m_grid.Create(RECT{0, 0, 200, 300}, CWnd::FromHandle(m_dialog), 100));
    }
    void TearDown() override {
        m_grid.DestroyWindow();
        DestroyWindow(m_frame);
        BlankDrawingTest::TearDown();
    }
    CCustomItemAcGePoint* Add(CCustomItemAcGePoint* item) {
        m_grid.AddCategory(L"位置")->AddChildItem(item);
        return item;
    }
    HWND m_frame = nullptr, m_dialog = nullptr;
    CXTPPropertyGrid m_grid;
    int m_changes = 0;
    std::vector<bool> m_shown;
};

TEST_F(PropItemsTest, ANumberShowsThreeDecimalsAndTextThatIsNoneIsNought) {
    const struct {
        const wchar_t* typed;
        double value;
        const wchar_t* shown;
    } cases[] = {{L"2.5", 2.5, L"2.500"},
                 {L"abc", 0, L"0.000"},
                 {L"-1.23456", -1.23456, L"-1.235"},
                 // The dialogs' rule: a number is the whole text.
                 {L"12x", 0, L"0.000"},
                 {L"1e2", 100, L"100.000"}};
    for (const auto& c : cases) {
        CCustomItemFloat item(L"宽度", 9);
        item.SetValue(c.typed);
        EXPECT_DOUBLE_EQ(item.GetFloat(), c.value) << c.typed;
        EXPECT_EQ(item.GetValue(), c.shown) << c.typed;
    }
    CCustomItemFloat item(L"宽度", 2.5);
    EXPECT_EQ(item.GetValue(), L"2.500");
}

TEST_F(PropItemsTest, APlanPointShowsTwoCoordinatesUntilAChildChangesIt) {
    CCustomItemAcGePoint* item = Add(new CCustomItemAcGePoint(L"交点", AcGePoint2d(1, 2)));
    EXPECT_EQ(item->GetValue(), L"1.000,2.000");
    EXPECT_EQ(item->GetAcGePoint(), AcGePoint3d(1, 2, 0));
    ASSERT_EQ(item->GetChildCount(), 3);
    EXPECT_EQ(item->GetChild(0)->GetCaption(), L"X 坐标");
    EXPECT_EQ(item->GetChild(1)->GetValue(), L"2.000");
    EXPECT_TRUE(item->GetChild(2)->GetReadOnly());
    item->SetAcGePoint(AcGePoint2d(4, 5));
    EXPECT_EQ(item->GetValue(), L"4.000,5.000");
    EXPECT_EQ(item->GetChild(0)->GetValue(), L"4.000");
}

TEST_F(PropItemsTest, EditingTheXChildMovesThePointAndTellsTheDialog) {
    CCustomItemAcGePoint* item = Add(new CCustomItemAcGePoint(L"交点", AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(item->GetValue(), L"1.000,2.000,3.000");
    ASSERT_TRUE(item->GetChild(0)->Edit(L"5"));
    EXPECT_EQ(item->GetChild(0)->GetValue(), L"5.000");
    EXPECT_EQ(item->GetAcGePoint(), AcGePoint3d(5, 2, 3));
    EXPECT_EQ(item->GetValue(), L"5.000,2.000,3.000");
    EXPECT_EQ(m_changes, 1);
    EXPECT_FALSE(item->GetChild(2)->Edit(L"9")); // z is read-only
}

TEST_F(PropItemsTest, APickTakesXAndYAndACancelKeepsThePoint) {
    CCustomItemAcGePoint* item = Add(new CCustomItemAcGePoint(L"交点", AcGePoint3d(1, 2, 3)));
    Script(L"7,8,9");
    ASSERT_TRUE(item->PressButton());
    EXPECT_EQ(item->GetAcGePoint(), AcGePoint3d(7, 8, 3));
    EXPECT_EQ(item->GetValue(), L"7.000,8.000,3.000");
    EXPECT_EQ(item->GetChild(1)->GetValue(), L"8.000");
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_shown, (std::vector<bool>{false, true})); // hidden for the pick, shown again
    EXPECT_TRUE(IsWindowVisible(m_dialog));

    m_shown.clear();
    Script(L"<esc>");
    ASSERT_TRUE(item->PressButton());
    EXPECT_EQ(item->GetAcGePoint(), AcGePoint3d(7, 8, 3));
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_shown, (std::vector<bool>{false, true}));
}

} // namespace

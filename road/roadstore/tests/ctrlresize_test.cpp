// Dialog controls laid out for a new size; window positions stored and restored.
#include "roadstore/ctrlresize.h"

#include "store_test.h"
#include "ui/controls.h"
#include "win/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

class Dialog : public CWnd {
public:
    Dialog() { CreateEx(0, L"TestHost", L"dialog", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~Dialog() override { DestroyWindow(); }
};

CRect Place(CWnd& parent, int id) {
    CRect r;
    parent.GetDlgItem(id)->GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

TEST(CtrlResizeTest, EachControlFollowsItsShareOfTheChange) {
    Dialog dlg;
    CListBox left, right;
    CButton button;
    ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, &dlg, 1));
    ASSERT_TRUE(right.Create(WS_CHILD | WS_VISIBLE, RECT{120, 10, 220, 110}, &dlg, 2));
    ASSERT_TRUE(button.Create(L"OK", WS_CHILD | WS_VISIBLE, RECT{230, 170, 290, 190}, &dlg, 3));
    CCtrlResize resize;
    resize.InitDlg(&dlg);
    resize.AddCtrl(1, 0, 0, 0.5, 1);
    resize.AddCtrl(2, 0.5, 0, 0.5, 1);
    resize.AddCtrl(3, 1, 1, 0, 0);
    resize.AddCtrl(99, 1, 1, 1, 1); // not in the dialog: nothing recorded

    resize.ResizeAllCtrl(400, 240);
    EXPECT_EQ(Place(dlg, 1), CRect(10, 10, 160, 150));
    EXPECT_EQ(Place(dlg, 2), CRect(170, 10, 320, 150));
    EXPECT_EQ(Place(dlg, 3), CRect(330, 210, 390, 230));

    // Back to the first size: the reference never changes, nothing accumulates.
    resize.ResizeAllCtrl(333, 201);
    resize.ResizeAllCtrl(300, 200);
    EXPECT_EQ(Place(dlg, 1), CRect(10, 10, 110, 110));
    EXPECT_EQ(Place(dlg, 2), CRect(120, 10, 220, 110));
    EXPECT_EQ(Place(dlg, 3), CRect(230, 170, 290, 190));

    // A shifted reference; a control gone is skipped.
    resize.ModiCtrl(3, -10, 0, 5, 0);
    resize.ModiCtrl(42, 1, 1, 1, 1);
    right.DestroyWindow();
    resize.ResizeAllCtrl(300, 200);
    EXPECT_EQ(Place(dlg, 3), CRect(220, 170, 285, 190));
}

// Without a dialog nothing is recorded or moved, also once a dialog is
// given later.
TEST(CtrlResizeTest, WithoutADialogNothingHappens) {
    Dialog dlg;
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, &dlg, 1));
    CCtrlResize resize;
    resize.InitDlg(nullptr);
    resize.AddCtrl(1, 1, 1, 1, 1);
    resize.ModiCtrl(1, 5, 5, 5, 5);
    resize.ResizeAllCtrl(10, 10);
    EXPECT_EQ(Place(dlg, 1), CRect(10, 10, 110, 110));
    resize.InitDlg(&dlg);
    resize.ResizeAllCtrl(400, 240);
    EXPECT_EQ(Place(dlg, 1), CRect(10, 10, 110, 110));
}

class WindowPosTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\Suite\\Using"));
        window.CreateEx(0, L"TestHost", L"w", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300}, nullptr, 0);
    }
    void TearDown() override {
        window.DestroyWindow();
        storetest::StoreTest::TearDown();
    }
    static void Store(const wchar_t* key, std::optional<int> value) {
        if (value) ::WritePrivateProfileString(L"Dlg", key, std::to_wstring(*value).c_str(), kFile);
    }
    CRect Rect() {
        CRect r;
        window.GetWindowRect(&r);
        return r;
    }
    static constexpr const wchar_t* kFile = L"T:\\Suite\\Using\\WindowPos.ini";
    CWnd window;
};

TEST_F(WindowPosTest, RestoreKeepsTheWindowOnTheScreen) {
    struct Case {
        const wchar_t* name;
        std::optional<int> x, y, w, h;
        int withSize;
        CRect want;
    } cases[] = {
        {L"moved only", 50, 60, 500, 400, 0, CRect(50, 60, 350, 260)},
        {L"moved and sized", 50, 60, 500, 400, 1, CRect(50, 60, 550, 460)},
        {L"left edge at the screen width less 10", 1910, 0, {}, {}, 0, CRect(1910, 0, 2210, 200)},
        {L"left edge at the screen width less 5", 1915, 0, {}, {}, 0, CRect(100, 100, 400, 300)},
        {L"top edge past the screen height less 20", 0, 1061, {}, {}, 0, CRect(100, 100, 400, 300)},
        {L"negative left edge", -1, 0, {}, {}, 0, CRect(100, 100, 400, 300)},
        {L"no position", {}, {}, {}, {}, 0, CRect(100, 100, 400, 300)},
        {L"wider than the screen", 0, 0, 5000, 2000, 1, CRect(0, 0, 1920, 1080)},
        {L"no stored size: moved only", 10, 20, {}, {}, 1, CRect(10, 20, 310, 220)},
        {L"a zero height: moved only", 10, 20, 500, 0, 1, CRect(10, 20, 310, 220)},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Native(kFile));
        window.MoveWindow(100, 100, 300, 200);
        Store(L"TopLX", c.x);
        Store(L"TopLY", c.y);
        Store(L"Width", c.w);
        Store(L"Height", c.h);
        CCtrlResize::RestoreWinPos(L"Dlg", window.m_hWnd, c.withSize);
        EXPECT_EQ(Rect(), c.want) << c.name;
    }
}

TEST_F(WindowPosTest, SavedPlacesComeBack) {
    window.MoveWindow(30, 40, 250, 150);
    CCtrlResize::SaveWinPos(L"Dlg", window.m_hWnd, 0);
    EXPECT_EQ(::GetPrivateProfileInt(L"Dlg", L"TopLX", -1, kFile), 30u);
    EXPECT_EQ(static_cast<int>(::GetPrivateProfileInt(L"Dlg", L"Width", -1, kFile)), -1);
    CCtrlResize::SaveWinPos(L"Dlg", window.m_hWnd, 1);
    window.MoveWindow(0, 0, 10, 10);
    CCtrlResize::RestoreWinPos(L"Dlg", window.m_hWnd, 1);
    EXPECT_EQ(Rect(), CRect(30, 40, 280, 190));
}

} // namespace

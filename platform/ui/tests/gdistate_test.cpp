// State drawing, icons on device contexts, and reading the screen.
#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/wnd.h"
#include "win/cursor.h"
#include "win/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawStateTest, RecordsThePictureAndItsState) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(20, 10, 1, 32, nullptr));
    HICON icon = LoadIcon(nullptr, IDI_INFORMATION);
    // A size of zero stands for the picture's own size, so the record shows 20 by 10. In the same
    // way the icon below gets 32 by 32 and the two-character text 24 by 12.
    EXPECT_TRUE(dc.DrawState(CPoint(3, 4), CSize(0, 0), &bitmap, DST_BITMAP | DSS_DISABLED));
    // No DST_ flag is given: the HBITMAP overload alone makes the record say "bitmap". The
    // explicit 8 by 8 replaces the bitmap's own size.
    EXPECT_TRUE(dc.DrawState(CPoint(3, 4), CSize(8, 8), static_cast<HBITMAP>(bitmap.m_hObject), DSS_NORMAL));
    EXPECT_TRUE(dc.DrawState(CPoint(0, 0), CSize(0, 0), icon, DST_ICON | DSS_DISABLED | DSS_MONO));
    EXPECT_TRUE(dc.DrawState(CPoint(1, 1), CSize(0, 0), L"确定", DST_TEXT | DSS_UNION));
    // A null bitmap is refused and not recorded, which is why five calls leave four entries.
    EXPECT_FALSE(dc.DrawState(CPoint(0, 0), CSize(0, 0), static_cast<HBITMAP>(nullptr), DSS_NORMAL));
    EXPECT_EQ(dc.Calls(), (std::vector<std::wstring>{L"DrawState(3,4,20,10,bitmap,disabled)",
                                                     L"DrawState(3,4,8,8,bitmap,normal)",
                                                     L"DrawState(0,0,32,32,icon,disabled|mono)",
                                                     L"DrawState(1,1,24,12,\"确定\",union)"}));
}

TEST(DrawStateTest, PlatformImagesAreBitmapsOfThisLayer) {
    HBITMAP made = platform::CreateBitmapHandle(7, 5, 24);
    EXPECT_EQ(ui::BitmapSize(made).cx, 7); // a GDI bitmap: it can be selected
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap other;
    ASSERT_TRUE(other.CreateBitmap(1, 1, 1, 32, nullptr));
    dc.SelectObject(static_cast<HGDIOBJ>(made));
    // SelectObject returns what was selected before, so getting the platform's handle back proves
    // that it really went into the context. It also takes the handle out again before it is
    // deleted.
    EXPECT_EQ(dc.SelectObject(static_cast<HGDIOBJ>(other.m_hObject)), static_cast<HGDIOBJ>(made));
    EXPECT_TRUE(platform::DeleteBitmapHandle(made));
    // Asking for the size of a deleted bitmap gives zero.
    EXPECT_EQ(ui::BitmapSize(made).cx, 0);

    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    // Zero width and height stand for the icon's 32 by 32 here. The final 3 in the record is
    // DI_NORMAL.
    EXPECT_TRUE(DrawIconEx(dc.m_hDC, 2, 3, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(DrawIconEx(dc.m_hDC, 2, 3, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DrawIconEx(dc.m_hDC, 2, 3, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    // The call with the null icon left no record, so the last entry is still the 16 by 16 one.
    EXPECT_EQ(dc.Calls().back(), L"DrawIconEx(2,3,16,16,3)");
    EXPECT_EQ(dc.Calls()[dc.Calls().size() - 2], L"DrawIconEx(2,3,32,32,3)");
}

TEST(ScreenDcTest, ScreenAndWindowDcsReadTheScreen) {
    platform::ClearScreen(RGB(9, 9, 9));
    // One pixel is read from three origins. The host starts at 100,50, so it is 10,10 there; the
    // child starts 5,5 further in, at 105,55, so it is 5,5 there.
    platform::SetScreenPixel(110, 60, RGB(200, 100, 50));
    CWnd host;
    host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{100, 50, 300, 250}, nullptr, 0);
    CStatic child;
    child.Create(L"", WS_CHILD | WS_VISIBLE, RECT{5, 5, 50, 50}, &host);

    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 110, 60), RGB(200, 100, 50));
    // The screen is 1920 pixels wide, so x = 5000 lies outside it.
    EXPECT_EQ(GetPixel(screen, 5000, 60), CLR_INVALID);
    ReleaseDC(nullptr, screen);
    CClientDC window(&host);
    EXPECT_EQ(window.GetPixel(10, 10), RGB(200, 100, 50));
    HDC childDc = GetDC(child.m_hWnd);
    EXPECT_EQ(GetPixel(childDc, 5, 5), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(childDc, 6, 5), RGB(9, 9, 9));
    ReleaseDC(child.m_hWnd, childDc);
    CDC memory; // a memory DC keeps its own last fill
    memory.CreateCompatibleDC(nullptr);
    memory.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(1, 2, 3));

    // The window under a point: the deepest child, else the desktop.
    EXPECT_EQ(WindowFromPoint(POINT{110, 60}), child.m_hWnd);
    // Inside the host, which reaches to 300,250, but past the child, which ends at 150,100.
    EXPECT_EQ(WindowFromPoint(POINT{250, 200}), host.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{1000, 900}), GetDesktopWindow());
    // A point off the screen belongs to no window, not even the desktop.
    EXPECT_EQ(WindowFromPoint(POINT{-1, 5}), nullptr);
    child.DestroyWindow();
    host.DestroyWindow();
    // The screen is shared by the whole process, so the painted pixel must not stay for later
    // tests.
    platform::ClearScreen();
}

} // namespace

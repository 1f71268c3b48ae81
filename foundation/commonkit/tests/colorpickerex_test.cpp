/*
 * Exercises the colour picker and its pop-up palette by sending messages to both windows. A press
 * on the picker opens the palette, and moves and releases sent to the palette's own handle then
 * choose a cell, a screen pixel or the colour dialog. Messages are pumped after each gesture
 * before its result is read, so that posted work is finished. Other tests cover the cell colours,
 * the notices to parent and buddy, the palette's place at the screen edge and the bits of the
 * eyedropper cursor.
 */
#include "commonkit/colorpickerex.h"

#include "base/winconst.h"
#include "testing/scriptguard.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent window that records the control ID of each BN_CLICKED notice, so tests can count the
// picker's notifications. The rectangle can be chosen, which lets one test place it near a corner
// of the screen.
class Host : public CWnd {
public:
    Host(const RECT& rect = RECT{0, 0, 400, 300}) {
        CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
    }
    ~Host() override { DestroyWindow(); }
    std::vector<UINT> clicks;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The high word holds the notification code and the low word the control ID. The filter
        // keeps an edit control's change notices, which arrive here as well, out of the list.
        if (HIWORD(wParam) == BN_CLICKED) clicks.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class ColorPickerTest : public ::testing::Test {
protected:
    void Make(Host& parent, const RECT& rect) {
        // A failed ASSERT returns from this helper alone, and the calling test carries on. The
        // same is true of Open.
        ASSERT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, &parent, 1201));
    }
    // Opens the palette with a press on the picker.
    void Open() {
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ui::PumpMessages();
        ASSERT_TRUE(picker.IsPaletteOpen());
    }
    // Drags over the palette to (x, y) of its window and releases there.
    void DragTo(int x, int y) {
        // Fetched before the release, because the release may close the palette.
        HWND palette = picker.GetPalette();
        ::SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        ui::PumpMessages();
    }
    // Declared before the picker so that it is destroyed after it.
    Host host;
    CColorPickerEx picker;
};

TEST(ColorPaletteTest, CellsHoldGreysAndTheWebColours) {
    struct Case {
        int column, row;
        COLORREF color;
    } cases[] = {{1, 0, RGB(0, 0, 0)},       {18, 11, RGB(255, 255, 255)}, {0, 10, RGB(23, 23, 23)},
                 {0, 0, RGB(255, 255, 255)}, {7, 6, RGB(204, 0, 0)},       {12, 3, RGB(51, 255, 153)}};
    // Column 0 holds greys, from white at row 0 to 23 at row 10. In the sampled cells of the other
    // columns each channel is a multiple of 51, such as (51, 255, 153) at column 12, row 3.
    for (const Case& c : cases)
        EXPECT_EQ(CColorPickerEx::PaletteColor(c.column, c.row), c.color) << c.column << "," << c.row;
}

TEST_F(ColorPickerTest, SetColorNotifiesTheParentAndTheBuddy) {
    Make(host, RECT{10, 10, 60, 30});
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, RECT{70, 10, 150, 30}, &host, 1202));
    picker.SetBuddy(buddy.m_hWnd);
    picker.SetColor(RGB(255, 0, 0));
    picker.SetColor(RGB(255, 0, 0)); // the same colour notifies again
    ui::PumpMessages();
    EXPECT_EQ(host.clicks, (std::vector<UINT>{1201, 1201}));
    CString text;
    picker.GetColor(text);
    EXPECT_EQ(text, L"#FF0000");
    buddy.GetWindowText(text);
    EXPECT_EQ(text, L"#FF0000");
}

TEST_F(ColorPickerTest, DraggingToACellPicksItsColour) {
    Make(host, RECT{10, 10, 60, 30});
    struct Case {
        int x, y;
        // Cells are 10 pixels square and each point is a cell's centre: (15, 5) is column 1, row
        // 0; (185, 115) is column 18, row 11; (5, 105) is column 0, row 10. The colours agree with
        // ColorPaletteTest.
        COLORREF color;
    } cases[] = {{15, 5, RGB(0, 0, 0)}, {185, 115, RGB(255, 255, 255)}, {5, 105, RGB(23, 23, 23)}};
    for (const Case& c : cases) {
        Open();
        DragTo(c.x, c.y);
        EXPECT_FALSE(picker.IsPaletteOpen());
        EXPECT_EQ(picker.GetColor(), c.color) << c.x << "," << c.y;
    }
    // Releasing in the lower strip gives the starting colour back: nothing changes.
    host.clicks.clear();
    Open();
    // The twelve rows of cells end at y = 120, so 135 lies below them. The starting colour is the
    // grey picked by the last case.
    DragTo(100, 135);
    EXPECT_EQ(picker.GetColor(), RGB(23, 23, 23));
    EXPECT_TRUE(host.clicks.empty());
}

TEST_F(ColorPickerTest, AClickLeavesThePaletteOpenUntilTheNextClick) {
    Make(host, RECT{10, 10, 60, 30});
    Open();
    HWND palette = picker.GetPalette();
    ::SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); // the release of the opening click
    ui::PumpMessages();
    EXPECT_TRUE(picker.IsPaletteOpen());
    ::SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 25));
    ::SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(25, 25));
    ui::PumpMessages();
    EXPECT_FALSE(picker.IsPaletteOpen());
}

TEST_F(ColorPickerTest, ThePaletteStaysOnTheScreen) {
    Host corner(RECT{1800, 1000, 1920, 1080});
    CColorPickerEx edgePicker;
    ASSERT_TRUE(
        edgePicker.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{60, 40, 110, 60}, &corner, 1));
    edgePicker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ui::PumpMessages();
    ASSERT_TRUE(edgePicker.IsPaletteOpen());
    CRect r;
    CWnd::FromHandle(edgePicker.GetPalette())->GetWindowRect(&r);
    // The picker's left edge is at screen x = 1800 + 60 = 1860. A palette 191 wide starting there
    // would reach 2051, so it is pushed left until it ends at the screen's 1920. Below the picker,
    // 1060 + 150 would likewise pass the screen's 1080.
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.Width(), 191);
    EXPECT_EQ(r.bottom, 1000 + 60 - 1); // opens upward, ending one pixel above the picker's bottom
    EXPECT_EQ(r.Height(), 150);
}

TEST_F(ColorPickerTest, TheDialogButtonOpensTheColourDialog) {
    Make(host, RECT{10, 10, 60, 30});
    // Supplies the colour dialog's answer, so it must exist before the command that opens the
    // dialog is sent.
    ui::ScriptGuard guard({L"color 10,20,30"});
    Open();
    ::SendMessageW(picker.GetPalette(), WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0);
    ui::PumpMessages();
    EXPECT_FALSE(picker.IsPaletteOpen());
    EXPECT_EQ(picker.GetColor(), RGB(10, 20, 30));
}

TEST_F(ColorPickerTest, TheEyedropperCursorCarriesItsPicture) {
    HCURSOR cursor = picker.GetEyedropperCursor();
    ASSERT_NE(cursor, nullptr);
    platform::CursorInfo info;
    ASSERT_TRUE(platform::GetCursorInfoOf(cursor, info));
    EXPECT_EQ(info.size.cx, ::GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(info.hotSpot.x, 0);
    EXPECT_EQ(info.hotSpot.y, 15);
    // Masks hold one bit per pixel, with rows padded to whole 16-bit words: for a width of 32, (32
    // + 15) / 16 * 2 = 4 bytes.
    const std::size_t row = static_cast<std::size_t>((info.size.cx + 15) / 16 * 2);
    ASSERT_EQ(info.andMask.size(), row * static_cast<std::size_t>(info.size.cy));
    // In a monochrome cursor a set AND bit with a clear XOR bit leaves the screen as it is; a
    // clear AND bit gives black or white according to the XOR bit.
    struct Case {
        int y;
        BYTE and0, and1, xor0, xor1;
    } cases[] = {{0, 0xFF, 0xF1, 0x00, 0x00},
                 {1, 0xFF, 0xE0, 0x00, 0x0C},
                 {7, 0xFC, 0x17, 0x01, 0xC0},
                 {15, 0x3F, 0xFF, 0x00, 0x00},
                 {16, 0xFF, 0xFF, 0x00, 0x00}}; // below the picture: transparent
    for (const Case& c : cases) {
        std::size_t at = row * static_cast<std::size_t>(c.y);
        EXPECT_EQ(info.andMask[at], c.and0) << c.y;
        EXPECT_EQ(info.andMask[at + 1], c.and1) << c.y;
        EXPECT_EQ(info.xorMask[at], c.xor0) << c.y;
        EXPECT_EQ(info.xorMask[at + 1], c.xor1) << c.y;
        EXPECT_EQ(info.andMask[at + 2], 0xFF) << c.y; // right of the picture: transparent
    }
}

TEST_F(ColorPickerTest, DraggingOutsideThePalettePicksTheScreenColour) {
    Make(host, RECT{10, 10, 60, 30});
    Open();
    HWND palette = picker.GetPalette();
    EXPECT_EQ(::GetCapture(), palette);
    CRect r;
    CWnd::FromHandle(palette)->GetWindowRect(&r);
    // A point of the host window below the palette's right: the screen shows a colour there.
    platform::SetScreenPixel(r.left + 300, r.top + 50, RGB(12, 34, 56));
    ::SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 50));
    ui::PumpMessages();
    EXPECT_EQ(::GetCursor(), picker.GetEyedropperCursor());
    ::SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(300, 50));
    ui::PumpMessages();
    // Cleared after the pump, once the release has been handled and the pixel read.
    platform::ClearScreen();
    EXPECT_FALSE(picker.IsPaletteOpen());
    EXPECT_EQ(picker.GetColor(), RGB(12, 34, 56));
    EXPECT_EQ(::GetCapture(), nullptr); // gone with the palette

    // Off the screen there is no window to read: the candidate stays.
    Open();
    // The palette was closed and opened again, so the old handle is no longer valid.
    palette = picker.GetPalette();
    ::SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-100, 50));
    ::SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(-100, 50));
    ui::PumpMessages();
    EXPECT_EQ(picker.GetColor(), RGB(12, 34, 56));
}

TEST_F(ColorPickerTest, TheStripShowsTheArrowAndItsButtonGetsTheMouseBack) {
    Make(host, RECT{10, 10, 60, 30});
    Open();
    HWND palette = picker.GetPalette();
    ::SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 135)); // the strip
    ui::PumpMessages();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(::GetCapture(), palette);
    ::SendMessageW(palette, WM_MOUSEMOVE, 0, MAKELPARAM(170, 130)); // over the dialog button
    ui::PumpMessages();
    // While the palette holds the capture, the button on it would get no mouse messages, so the
    // capture has to be released over it.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(::GetCursor(), picker.GetEyedropperCursor());
}

} // namespace

// The colour picker and its palette pop-up.
#include "commonkit/colorpickerex.h"

#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/resource.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Lets the user pick a colour from a pop-up grid or from any point on the screen. Pressing the
// picker opens the palette, which takes the mouse capture and tracks the pointer, keeping the
// colour under it as the candidate in g_palette. On release the palette posts WM_LBUTTONUP to the
// picker with the colour in wParam; the picker then destroys the palette and, if the colour
// differs, SetColor stores it and tells the parent and buddy. The two windows talk by posted
// messages, so the picker can destroy the palette without doing so inside one of the palette's own
// handlers.
constexpr UINT kSetColor = WM_USER + 1;    // picker -> palette: the current colour
constexpr UINT kColorDialog = WM_USER + 2; // palette -> picker: the dialog button was pressed
constexpr int kPaletteWidth = 191, kPaletteHeight = 150;
constexpr int kDialogButton = 100;

// The eyedropper's picture (16 by 16, most significant bit leftmost).
constexpr WORD kEyedropperAnd[16] = {0xFFF1, 0xFFE0, 0xFFC0, 0xFF00, 0xFF81, 0xFF03, 0xFE07, 0xFC17,
                                     0xF83F, 0xF07F, 0xE0FF, 0xC1FF, 0x83FF, 0x87FF, 0x0FFF, 0x3FFF};
// Together with the AND mask: AND 1 with XOR 0 leaves the screen as it is, AND 0 with XOR 0 gives
// black, and AND 0 with XOR 1 gives white.
constexpr WORD kEyedropperXor[16] = {0x0000, 0x000C, 0x0008, 0x0010, 0x0000, 0x0040, 0x00E0, 0x01C0,
                                     0x0380, 0x0700, 0x0E00, 0x1C00, 0x3800, 0x3000, 0x4000, 0x0000};

// The palette's state: one palette at a time in the process.
struct PaletteState {
    HWND owner = nullptr;
    // The colour Pick would report now; Paint shows it in the swatch and as text.
    COLORREF candidate = 0;
    // The picker's colour at opening, which the candidate returns to over the lower strip.
    COLORREF start = 0;
    // The position of the last press, packed as in lParam. The opening press is stored in screen
    // coordinates, a press on the palette itself in the palette's own.
    LPARAM pressed = 0;
    bool moved = false;
    // Column + 19 * row of the marked cell, or -1 for none.
    int highlighted = -1;
};
PaletteState g_palette;

CString ColorText(COLORREF c) {
    CString text;
    // Taken apart by channel because a COLORREF has red in its lowest byte: RGB(255, 128, 0) gives
    // #FF8000.
    text.Format(L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

class CColorPalette : public CWnd {
public:
    // The palette frees itself when its window goes, so it must come from new, and pointers to it
    // end with the window.
    void PostNcDestroy() override { delete this; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        PaletteState& s = g_palette;
        switch (message) {
        case kSetColor:
            // Posted before the opening press, so the colours are in place when tracking starts.
            s.candidate = s.start = static_cast<COLORREF>(wParam);
            return 0;
        case WM_LBUTTONDOWN:
            s.pressed = lParam;
            s.moved = false;
            Invalidate();
            return 0;
        case WM_MOUSEMOVE: {
            // The palette holds the capture: the pointer comes in its own
            // coordinates, wherever it is on the screen.
            int x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
            POINT screen{x, y};
            ClientToScreen(&screen);
            // A move still at the opening press is not counted, so merely opening the palette does
            // not set moved.
            if (MAKELPARAM(screen.x, screen.y) == s.pressed) {
                Cursor(true);
                return 0;
            }
            s.moved = true;
            COLORREF read = 0;
            if (!ReadScreen(screen, read)) {
                Cursor(true);
                return 0;
            }
            int cell = -1;
            // Outside the palette the screen's own colour is the candidate, and only the strip
            // with the swatch and text needs repainting.
            if (x < 0 || y < 0 || x >= kPaletteWidth || y >= kPaletteHeight) {
                s.candidate = read;
                CRect area(0, 120, 150, 145);
                InvalidateRect(&area);
                Cursor(true);
            } else if (y < 120) {
                // Cells are 9 pixels wide on a pitch of 10, and the tenth pixel is the line. The
                // point (25, 37) gives 2 + 19 * 3 = 59, column 2 of row 3. On a line the cell
                // stays -1: the mark goes, but the candidate remains.
                if (x % 10 != 9 && y % 10 != 9) cell = x / 10 + 19 * (y / 10);
            } else {
                s.candidate = s.start;
                // The same rectangle as the button made in CreatePaletteWindow; the two must be
                // changed together.
                bool overButton = x >= 167 && x < 183 && y >= 126 && y < 142;
                if (overButton && ::GetCapture() == m_hWnd) ::ReleaseCapture(); // the button can be clicked
                Cursor(overButton);
            }
            if (cell != s.highlighted) {
                if (cell >= 0 && cell / 19 < 12)
                    s.candidate = CColorPickerEx::PaletteColor(cell % 19, cell / 19);
                s.highlighted = cell;
                Invalidate();
            }
            return 0;
        }
        case WM_LBUTTONUP:
            // A plain click on the picker leaves the palette open: its release comes in palette
            // coordinates and does not match the stored screen position. Dragging and releasing
            // picks at once, as does a later click on the palette, whose press and release agree.
            Pick(lParam);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) Pick(lParam);
            return 0;
        case WM_COMMAND:
            // Posted, because the picker answers by destroying this window and the button whose
            // click is being handled.
            if (LOWORD(wParam) == kDialogButton) ::PostMessageW(s.owner, kColorDialog, 0, 0);
            return 0;
        case WM_PAINT:
        case WM_ERASEBKGND:
            Paint();
            return message == WM_ERASEBKGND ? TRUE : 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    // The colour on the screen at a point, read from the window under it.
    static bool ReadScreen(POINT screen, COLORREF& color) {
        // Each window is read through its own DC, so the point is first turned into that window's
        // client coordinates.
        HWND under = ::WindowFromPoint(screen);
        if (!under) return false;
        POINT local = screen;
        CWnd::FromHandle(under)->ScreenToClient(&local);
        HDC dc = ::GetDC(under);
        color = ::GetPixel(dc, local.x, local.y);
        ::ReleaseDC(under, dc);
        return color != CLR_INVALID;
    }
    void Pick(LPARAM at) {
        PaletteState& s = g_palette;
        if (s.moved || at == s.pressed) ::PostMessageW(s.owner, WM_LBUTTONUP, s.candidate, 0);
    }
    // Borrows the hit-test word of WM_SETCURSOR: 1 is HTCLIENT, for which OnSetCursor shows the
    // arrow, and 0 is another value, for which it shows the eyedropper while the palette is open.
    void Cursor(bool eyedropper) { ::PostMessageW(g_palette.owner, WM_SETCURSOR, 0, eyedropper ? 0 : 1); }

    void Paint() {
        CClientDC dc(this);
        dc.FillSolidRect(0, 0, kPaletteWidth, 120, RGB(255, 255, 255));
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 19; ++c)
                dc.FillSolidRect(10 * c, 10 * r, 9, 9, CColorPickerEx::PaletteColor(c, r));
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&black);
        for (int x = 9; x <= 179; x += 10) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, 120);
        }
        for (int y = 9; y <= 119; y += 10) {
            dc.MoveTo(0, y);
            dc.LineTo(190, y);
        }
        // The pen must be out of the DC before it is destroyed, so the old one goes back once the
        // grid is done.
        dc.SelectObject(old);
        if (g_palette.highlighted >= 0) {
            int c = g_palette.highlighted % 19, r = g_palette.highlighted / 19;
            // Ten pixels each way, so the mark also covers the cell's right and lower lines.
            CRect focus(10 * c, 10 * r, 10 * c + 10, 10 * r + 10);
            dc.DrawFocusRect(&focus);
        }
        dc.FillSolidRect(0, 120, kPaletteWidth, 30, RGB(192, 192, 192));
        CRect swatch(5, 125, 40, 143);
        dc.FillSolidRect(&swatch, g_palette.candidate);
        CBrush frame(RGB(0, 0, 0));
        dc.FrameRect(&swatch, &frame);
        dc.SetBkMode(TRANSPARENT);
        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, DRAFT_QUALITY, VARIABLE_PITCH,
                        L"宋体");
        CFont* oldFont = dc.SelectObject(&font);
        dc.TextOut(80, 127, ColorText(g_palette.candidate));
        dc.SelectObject(oldFont);
    }
};

} // namespace

IMPLEMENT_DYNAMIC(CColorPickerEx, CButton)

BEGIN_MESSAGE_MAP(CColorPickerEx, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_LBUTTONUP, &CColorPickerEx::OnPaletteUp)
END_MESSAGE_MAP()

CColorPickerEx::CColorPickerEx() : m_color(::GetSysColor(COLOR_3DFACE)) {
    int cx = ::GetSystemMetrics(SM_CXCURSOR), cy = ::GetSystemMetrics(SM_CYCURSOR);
    // Outside this range no cursor is built; the lower limit keeps the copying below inside the
    // mask, which needs 16 rows of at least two bytes.
    if (cx < 16 || cx > 99 || cy < 16 || cy > 99) return;
    // Transparent all over but for the 16 by 16 picture in the top-left corner.
    int rowBytes = (cx + 15) / 16 * 2;
    std::vector<BYTE> andMask(static_cast<std::size_t>(rowBytes * cy), 0xFF);
    std::vector<BYTE> xorMask(andMask.size(), 0x00);
    for (int row = 0; row < 16; ++row) {
        std::size_t at = static_cast<std::size_t>(row * rowBytes);
        // The high byte goes first because it holds the leftmost pixels: a word 0x1234 is stored
        // as 0x12, 0x34.
        andMask[at] = static_cast<BYTE>(kEyedropperAnd[row] >> 8);
        andMask[at + 1] = static_cast<BYTE>(kEyedropperAnd[row] & 0xFF);
        xorMask[at] = static_cast<BYTE>(kEyedropperXor[row] >> 8);
        xorMask[at + 1] = static_cast<BYTE>(kEyedropperXor[row] & 0xFF);
    }
    // The hot spot is at (0, 15), the picture's lower left corner.
    m_eyedropper = ::CreateCursor(AfxGetInstanceHandle(), 0, 15, cx, cy, andMask.data(), xorMask.data());
}

CColorPickerEx::~CColorPickerEx() {
    DestroyPaletteWindow();
    if (m_eyedropper) ::DestroyCursor(m_eyedropper);
}

COLORREF CColorPickerEx::PaletteColor(int column, int row) {
    static const int greys[12] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};
    // Outside the 19 by 12 grid the result is -1, which is no RGB colour.
    if (column < 0 || column > 18 || row < 0 || row > 11) return static_cast<COLORREF>(-1);
    if (column == 0) return RGB(greys[row], greys[row], greys[row]);
    // Columns 1 to 18 hold the 216 colours with channels in steps of 51. Red comes from the grid
    // half and the block of six columns, green from the column within the block, blue from the
    // row. Column 9, row 8: red 51 * (3 + 1) = 204, green 51 * 2 = 102, blue 51 * 2 = 102.
    int k = row < 6 ? 0 : 1;
    return RGB(51 * (3 * k + (column - 1) / 6), 51 * ((column - 1) % 6), 51 * (row % 6));
}

void CColorPickerEx::GetColor(CString& text) const {
    text = ColorText(m_color);
}

void CColorPickerEx::SetColor(COLORREF color) {
    // Stored before the parent is told, so its handler reads the new colour. Calls from the
    // program notify the parent just as a pick does.
    m_color = color;
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_hWnd));
    if (m_buddy) ::SetWindowTextW(m_buddy, ColorText(color));
    Invalidate();
}

BOOL CColorPickerEx::CreatePaletteWindow() {
    if (m_open) return TRUE;
    CRect picker;
    GetWindowRect(&picker);
    // Opens below the picker, overlapping it by one pixel. It moves left if it would pass the
    // right edge and goes above the picker if it would pass the bottom: on a screen 1024 wide, a
    // picker at 900 gives x = 1024 - 191 = 833.
    int x = picker.left, y = picker.bottom - 1;
    if (x + kPaletteWidth > ui::kScreenWidth) x = ui::kScreenWidth - kPaletteWidth;
    if (x < 0) x = 0;
    if (y + kPaletteHeight > ui::kScreenHeight) y = picker.bottom - 1 - kPaletteHeight;
    auto* palette = new CColorPalette;
    // Reset before the window is created, because creation already sends messages to WindowProc,
    // which uses this state.
    g_palette = PaletteState{};
    g_palette.owner = m_hWnd;
    g_palette.candidate = ::GetSysColor(COLOR_3DFACE);
    if (!palette->CreateEx(WS_EX_TOPMOST, L"ColorPalette", L"Palatte", WS_POPUP | WS_VISIBLE | WS_BORDER,
                           CRect(x, y, x + kPaletteWidth, y + kPaletteHeight), nullptr, 0)) {
        delete palette;
        return FALSE;
    }
    CButton* button = new CButton;
    button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(167, 126, 183, 142), palette,
                   kDialogButton);
    m_palette = palette->m_hWnd;
    ::PostMessageW(m_palette, kSetColor, m_color, 0);
    palette->ShowWindow(SW_SHOW);
    ::SetCapture(m_palette);
    m_open = TRUE;
    return TRUE;
}

void CColorPickerEx::DestroyPaletteWindow() {
    if (m_palette && ::IsWindow(m_palette)) {
        // The dialog button is a child: it goes with the palette.
        for (HWND child : ui::ChildWindows(m_palette))
            if (CWnd* button = CWnd::FromHandlePermanent(child)) {
                // A CButton does not delete itself as the palette does, so its window is destroyed
                // and then the object deleted. Children without a permanent CWnd are left to go
                // with their parent.
                button->DestroyWindow();
                delete button;
            }
        ::DestroyWindow(m_palette);
    }
    // Cleared even when no palette existed, so the method can be called at any time, as the
    // destructor does.
    m_palette = nullptr;
    m_open = FALSE;
}

void CColorPickerEx::OnLButtonDown(UINT flags, CPoint point) {
    // The base class runs first, since the button may take the capture on a press and the palette
    // has to hold it in the end.
    CButton::OnLButtonDown(flags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CreatePaletteWindow())
        ::PostMessageW(m_palette, WM_LBUTTONDOWN, m_color, MAKELPARAM(screen.x, screen.y));
    Invalidate();
}

LRESULT CColorPickerEx::OnPaletteUp(WPARAM color, LPARAM lParam) {
    // With no palette open this is an ordinary release, or one posted while the palette was
    // closing, and goes to the standard handling.
    if (!m_open) return Default();
    DestroyPaletteWindow();
    // Picking the colour already set only repaints; the parent and buddy hear nothing.
    if (static_cast<COLORREF>(color) == m_color)
        Invalidate();
    else
        SetColor(static_cast<COLORREF>(color));
    return 0;
}

BOOL CColorPickerEx::OnSetCursor(CWnd*, UINT hitTest, UINT) {
    if (m_open && m_eyedropper && hitTest != HTCLIENT)
        ::SetCursor(m_eyedropper);
    else
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CColorPickerEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kColorDialog) {
        // The palette is topmost and may hold the capture, so it goes before the modal dialog
        // opens.
        DestroyPaletteWindow();
        CColorDialog dialog(0, CC_FULLOPEN, this);
        if (dialog.DoModal() == IDOK) SetColor(dialog.GetColor());
        return 1;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

BOOL CColorPickerEx::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const COLORREF face = ::GetSysColor(COLOR_3DFACE), dark = ::GetSysColor(COLOR_3DDKSHADOW),
                   white = RGB(255, 255, 255);
    // The raised frame is left out while the palette is open.
    if (!m_open) {
        CRect edge = client;
        dc->Draw3dRect(&edge, white, dark);
        edge.DeflateRect(1, 1);
        dc->Draw3dRect(&edge, face, face);
    }
    CRect fill = client;
    fill.DeflateRect(3, 3);
    dc->FillSolidRect(&fill, m_color);
    CPen darkPen(PS_SOLID, 1, dark), whitePen(PS_SOLID, 1, white);
    CPen* old = dc->SelectObject(&darkPen);
    dc->MoveTo(fill.left - 1, fill.bottom);
    dc->LineTo(fill.left - 1, fill.top - 1);
    dc->LineTo(fill.right, fill.top - 1);
    dc->SelectObject(&whitePen);
    // The white line steps around a notch 6 wide and 4 high at the lower right, which holds the
    // arrow. LineTo leaves out its end point, so the ends lie one pixel further on.
    dc->MoveTo(fill.left - 1, fill.bottom);
    dc->LineTo(fill.right - 6, fill.bottom);
    dc->LineTo(fill.right - 6, fill.bottom - 4);
    dc->LineTo(fill.right, fill.bottom - 4);
    dc->MoveTo(fill.right, fill.top - 1);
    dc->LineTo(fill.right, fill.bottom - 3);
    CRect corner(fill.right - 6, fill.bottom - 4, fill.right, fill.bottom);
    dc->FillSolidRect(&corner, face);
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(&blackPen);
    // Three rows of 6, 4 and 2 pixels form an arrow pointing down.
    for (int i = 0; i < 3; ++i) {
        dc->MoveTo(corner.left + i, corner.top + 1 + i);
        dc->LineTo(corner.right - i, corner.top + 1 + i);
    }
    dc->SelectObject(old);
    return TRUE;
}

// CColorPickerEx: a colour-choice button that shows the chosen colour as a
// swatch with a drop-down mark. A press opens a small palette window below
// it with 228 fixed colours; while it is open the mouse is an eyedropper
// (the colour under the pointer is the candidate, releasing or clicking
// takes it) and a small button in the palette opens the full colour dialog.
// The chosen colour can also go to a buddy window as text ("#RRGGBB"); the
// parent learns of a change through the button's click notification.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CColorPickerEx : public CButton {
    DECLARE_DYNAMIC(CColorPickerEx)
public:
    CColorPickerEx();
    ~CColorPickerEx() override;

    COLORREF GetColor() const { return m_color; }
    // "#" and the colour as "%02X%02X%02X" of red, green and blue.
    void GetColor(CString& text) const;
    // Stores the colour, posts the click notification to the parent, writes
    // the buddy's text and repaints.
    void SetColor(COLORREF color);
    void SetBuddy(HWND buddy) { m_buddy = buddy; }

    BOOL IsPaletteOpen() const { return m_open; }
    HWND GetPalette() const { return m_palette; }

    // The colour of palette cell (column 0..18, row 0..11).
    static COLORREF PaletteColor(int column, int row);
    // The eyedropper cursor (null when the system cursor size is outside 16..99).
    HCURSOR GetEyedropperCursor() const { return m_eyedropper; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override {}

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    LRESULT OnPaletteUp(WPARAM color, LPARAM);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreatePaletteWindow();
    void DestroyPaletteWindow();

    HWND m_buddy = nullptr;
    COLORREF m_color;
    HWND m_palette = nullptr;
    BOOL m_open = FALSE;
    HCURSOR m_eyedropper = nullptr;
};

#pragma GCC visibility pop

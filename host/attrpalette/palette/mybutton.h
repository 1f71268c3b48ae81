// The palette's flat owner-drawn button: a face colour, a normal and a
// pressed icon (or a bitmap, or its text), a pressed state that stays until
// set again, and a raised edge while the mouse is over it.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/gdi.h"

class CMyButton : public CButton {
    DECLARE_DYNAMIC(CMyButton)
public:
    CMyButton();

    void SetFaceColor(COLORREF color, BOOL redraw = TRUE);
    COLORREF GetFaceColor() const { return m_faceColor; }
    // The normal icon and the one shown while pressed (none: the normal one).
    void SetIcons(HICON normal, HICON pressed = nullptr);
    void SetBitmap(HBITMAP bitmap) { m_bitmap = bitmap; }
    // Stores the state, redraws the button and sends BM_SETCHECK.
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_pressed; }
    bool IsHover() const { return m_hover; }
    // The icon drawn in the current state (null without icons).
    HICON ShownIcon() const;

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    // Leaves the hover look: the capture goes and the button is redrawn.
    void EndHover();

    COLORREF m_faceColor;
    HICON m_normalIcon = nullptr;
    HICON m_pressedIcon = nullptr;
    HBITMAP m_bitmap = nullptr;
    UINT m_imageStyle = 0; // BS_ICON / BS_BITMAP of the resource
    bool m_pressed = false;
    bool m_hover = false;
};

#pragma GCC visibility pop

// The image and colour button: a push button that shows an icon or a bitmap
// beside its text, in colours of its own (background and text, for the
// cursor inside, outside and with the focus), flat or raised, with a tool
// tip; made from a check box (BS_CHECKBOX, BS_AUTOCHECKBOX) it keeps a check
// state that each click flips (the parent still gets BN_CLICKED). It draws
// itself (owner-drawn) into the recorded GDI.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CButtonST : public CButton {
    DECLARE_DYNAMIC(CButtonST)
public:
    enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT, ST_ALIGN_HORIZ_RIGHT, ST_ALIGN_OVERLAP };
    enum {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN,
        BTNST_COLOR_BK_OUT,
        BTNST_COLOR_FG_OUT,
        BTNST_COLOR_BK_FOCUS,
        BTNST_COLOR_FG_FOCUS,
        BTNST_MAX_COLORS
    };
    enum {
        BTNST_OK = 0,
        BTNST_INVALIDRESOURCE,
        BTNST_FAILEDMASK,
        BTNST_INVALIDINDEX,
        BTNST_INVALIDALIGN,
        BTNST_BADPARAM,
        BTNST_INVALIDPRESSEDSTYLE
    };

    CButtonST();
    // Icons by resource id (looked up in the current resource module) or
    // handle; the second is shown while the cursor is outside.
    DWORD SetIcon(int iconIn, int iconOut = 0);
    DWORD SetIcon(HICON iconIn, HICON iconOut = nullptr);
    DWORD SetBitmaps(int bitmapIn, COLORREF transparentIn, int bitmapOut = 0, COLORREF transparentOut = 0);
    DWORD SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut = nullptr,
                     COLORREF transparentOut = 0);
    HICON GetIconIn() const { return m_iconIn; }
    HICON GetIconOut() const { return m_iconOut; }
    HBITMAP GetBitmapIn() const { return m_bitmapIn; }
    COLORREF GetTransparentColor() const { return m_transparent; }
    DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    BOOL GetFlat() const { return m_flat; }
    DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
    BYTE GetAlign() const { return m_align; }
    DWORD DrawBorder(BOOL drawBorder = TRUE, BOOL repaint = TRUE);
    DWORD DrawTransparent(BOOL repaint = FALSE);
    BOOL GetDrawTransparent() const { return m_transparentDraw; }
    DWORD SetColor(BYTE colorIndex, COLORREF color, BOOL repaint = TRUE);
    DWORD GetColor(BYTE colorIndex, COLORREF* color);
    DWORD SetDefaultColors(BOOL repaint = TRUE);
    DWORD OffsetColor(BYTE colorIndex, short offset, BOOL repaint = TRUE);
    DWORD SetCheck(int check, BOOL repaint = TRUE);
    int GetCheck();
    BOOL IsCheckBox();
    void SetTooltipText(int textId, BOOL activate = TRUE);
    void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
    void ActivateTooltip(BOOL enable = TRUE);
    // The tool tip's text; empty without one.
    CString GetTooltipText() const;
    DWORD SetBtnCursor(int cursorId = 0, BOOL repaint = TRUE);

    using CButton::CreateEx;
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnClicked();
    // Paints the face in the colours of its state (the cursor inside, the
    // focus, outside), pressed or checked sunken, raised when not flat, the
    // picture of its state and the text.
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newFocus) override;

protected:
    void PreSubclassWindow() override;
    // Takes the button over: a check box becomes a push button that keeps
    // its check state here.
    void Adopt();

    bool m_adopted = false;
    bool m_checkBox = false;
    bool m_over = false;
    int m_check = 0;
    HICON m_iconIn = nullptr;
    HICON m_iconOut = nullptr;
    HBITMAP m_bitmapIn = nullptr;
    HBITMAP m_bitmapOut = nullptr;
    COLORREF m_transparent = 0;
    BOOL m_flat = TRUE;
    BOOL m_border = TRUE;
    BOOL m_transparentDraw = FALSE;
    BYTE m_align = ST_ALIGN_HORIZ;
    COLORREF m_colors[BTNST_MAX_COLORS]{};
    HCURSOR m_cursor = nullptr;
    CToolTipCtrl m_toolTip;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop

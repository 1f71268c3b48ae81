/*
 * Turns a push button or check box into an owner-drawn button whose look comes entirely from the
 * members of the object. Adopt performs the change once, as soon as there is a window, and from
 * then on the check state lives in m_check. The setters store a value and, where asked, invalidate
 * the window; DrawItem later combines the stored pictures and colours with the hover, focus,
 * pressed and check states. A click on a former check box passes through OnClicked to SetCheck and
 * still reaches the parent.
 */
#include "ui/buttonst.h"

#include "hovertrack.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/resource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CButtonST, CButton)

BEGIN_MESSAGE_MAP(CButtonST, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CButtonST::OnClicked)
ON_WM_MOUSEMOVE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CButtonST::CButtonST() {
    // There is no window yet, so the colours are set without a repaint.
    SetDefaultColors(FALSE);
}

BOOL CButtonST::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id, LPVOID param) {
    if (!CButton::CreateEx(exStyle, className, windowName, style, rect, parent, id, param)) return FALSE;
    // Does nothing if PreSubclassWindow has already adopted the window.
    Adopt();
    return TRUE;
}

void CButtonST::PreSubclassWindow() {
    Adopt();
    CButton::PreSubclassWindow();
}

void CButtonST::Adopt() {
    // Without a window the flag stays false, so a later call can still do the work; this is why
    // the check functions and OnClicked call Adopt first.
    if (m_adopted || !m_hWnd) return;
    m_adopted = true;
    // The type has to be read before the style is replaced below, as BS_OWNERDRAW takes the place
    // of the check box type in the same bits.
    const UINT type = GetButtonStyle() & BS_TYPEMASK;
    m_checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    // Taken over while the window is still a check box, so a check set before adoption is kept.
    if (m_checkBox) m_check = static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0));
    // Drawn by the button itself: the window no longer flips a check of its own.
    SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW, FALSE);
}

DWORD CButtonST::SetIcon(int iconIn, int iconOut) {
    const HINSTANCE module = ::AfxGetResourceHandle();
    HICON in = iconIn ? ::LoadIcon(module, MAKEINTRESOURCE(iconIn)) : nullptr;
    HICON out = iconOut ? ::LoadIcon(module, MAKEINTRESOURCE(iconOut)) : nullptr;
    // Both icons are loaded before anything is stored, so a missing one leaves the present picture
    // in place.
    if ((iconIn && !in) || (iconOut && !out)) return BTNST_INVALIDRESOURCE;
    return SetIcon(in, out);
}

DWORD CButtonST::SetIcon(HICON iconIn, HICON iconOut) {
    m_iconIn = iconIn;
    // With a single icon the same one serves inside and outside. Only handles are stored, so they
    // must stay valid as long as the button shows them.
    m_iconOut = iconOut ? iconOut : iconIn;
    // A button has either icons or bitmaps. DrawItem looks for an icon first, and SetBitmaps
    // clears the icons in the same way.
    m_bitmapIn = m_bitmapOut = nullptr;
    if (m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetBitmaps(int bitmapIn, COLORREF transparentIn, int bitmapOut, COLORREF transparentOut) {
    auto load = [](int id) -> HBITMAP {
        if (!id) return nullptr;
        const LPCWSTR name = MAKEINTRESOURCE(id);
        const HINSTANCE module = ::AfxFindResourceHandle(name, RT_BITMAP);
        return module ? static_cast<HBITMAP>(::LoadImage(module, name, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    };
    HBITMAP in = load(bitmapIn);
    HBITMAP out = load(bitmapOut);
    // As with icons, a requested bitmap that fails to load changes nothing; an id of 0 just means
    // none was given.
    if ((bitmapIn && !in) || (bitmapOut && !out)) return BTNST_INVALIDRESOURCE;
    return SetBitmaps(in, transparentIn, out, transparentOut);
}

DWORD CButtonST::SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut, COLORREF) {
    m_bitmapIn = bitmapIn;
    m_bitmapOut = bitmapOut ? bitmapOut : bitmapIn;
    m_transparent = transparentIn;
    m_iconIn = m_iconOut = nullptr;
    if (m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint) {
    m_flat = flat;
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE align, BOOL repaint) {
    if (align > ST_ALIGN_OVERLAP) return BTNST_INVALIDALIGN;
    m_align = align;
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL drawBorder, BOOL repaint) {
    m_border = drawBorder;
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::DrawTransparent(BOOL repaint) {
    m_transparentDraw = TRUE;
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE colorIndex, COLORREF color, BOOL repaint) {
    if (colorIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
    m_colors[colorIndex] = color;
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE colorIndex, COLORREF* color) {
    if (colorIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
    if (!color) return BTNST_BADPARAM;
    *color = m_colors[colorIndex];
    return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL repaint) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    // Colours lie in pairs, background at the even index and its text at the next; DrawItem
    // depends on this order.
    for (int i = 0; i < BTNST_MAX_COLORS; i += 2) {
        m_colors[i] = face;
        m_colors[i + 1] = text;
    }
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::OffsetColor(BYTE colorIndex, short offset, BOOL repaint) {
    if (colorIndex >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
    if (offset < -255 || offset > 255) return BTNST_BADPARAM;
    const COLORREF c = m_colors[colorIndex];
    // Each channel is limited on its own: 250 moved by 20 gives 255, not a wrapped 14. Clamping
    // can lose the original, so the opposite offset need not restore it.
    auto shift = [offset](int v) { return static_cast<BYTE>(std::clamp(v + offset, 0, 255)); };
    m_colors[colorIndex] = RGB(shift(GetRValue(c)), shift(GetGValue(c)), shift(GetBValue(c)));
    if (repaint && m_hWnd) Invalidate();
    return BTNST_OK;
}

DWORD CButtonST::SetCheck(int check, BOOL repaint) {
    Adopt();
    // Other buttons ignore the call and report success. Passing this test also proves there is a
    // window, since only Adopt sets m_checkBox.
    if (!m_checkBox) return BTNST_OK;
    // Any nonzero value counts as checked, including BST_INDETERMINATE.
    m_check = check ? BST_CHECKED : BST_UNCHECKED;
    ::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(m_check), 0);
    if (repaint) Invalidate();
    return BTNST_OK;
}

int CButtonST::GetCheck() {
    Adopt();
    return m_checkBox ? m_check : BST_UNCHECKED;
}

BOOL CButtonST::IsCheckBox() {
    Adopt();
    return m_checkBox;
}

BOOL CButtonST::OnClicked() {
    Adopt();
    if (m_checkBox) SetCheck(m_check ? BST_UNCHECKED : BST_CHECKED);
    return FALSE; // the parent gets the click as well
}

void CButtonST::SetTooltipText(int textId, BOOL activate) {
    CString text;
    // A string that cannot be loaded leaves the present tip as it is.
    if (text.LoadString(static_cast<UINT>(textId))) SetTooltipText(text, activate);
}

void CButtonST::SetTooltipText(LPCTSTR text, BOOL activate) {
    if (!text || !m_hWnd) return;
    // The tip window is made on the first text; later calls only replace the text.
    if (!m_toolTip.m_hWnd) {
        m_toolTip.Create(this);
        m_toolTip.AddTool(this, text);
    }
    m_toolTip.UpdateTipText(text, this);
    m_toolTip.Activate(activate);
}

void CButtonST::ActivateTooltip(BOOL enable) {
    if (m_toolTip.m_hWnd) m_toolTip.Activate(enable);
}

CString CButtonST::GetTooltipText() const {
    CString text;
    if (m_toolTip.m_hWnd) m_toolTip.GetText(text, const_cast<CButtonST*>(this));
    return text;
}

DWORD CButtonST::SetBtnCursor(int cursorId, BOOL) {
    m_cursor = cursorId ? ::LoadCursor(::AfxGetResourceHandle(), MAKEINTRESOURCE(cursorId)) : nullptr;
    return cursorId && !m_cursor ? BTNST_INVALIDRESOURCE : BTNST_OK;
}

BOOL CButtonST::PreTranslateMessage(MSG* msg) {
    // The tip sees the message before the base class, which may consume it.
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    const CRect r(dis->rcItem);
    // A checked box is drawn like a held button, so its check shows as the sunken look.
    const bool pressed = (dis->itemState & ODS_SELECTED) != 0 || (m_checkBox && m_check);
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    // The index of the background colour; the cursor inside takes precedence over the focus.
    const int state = m_over ? BTNST_COLOR_BK_IN
                             : ((dis->itemState & ODS_FOCUS) ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT);
    if (!m_transparentDraw) dc->FillSolidRect(&r, m_colors[state]);
    // A flat button shows its edge only while pressed, checked or under the cursor. Swapping light
    // and shadow makes it look sunken.
    if (m_border && (pressed || !m_flat || m_over)) {
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        dc->Draw3dRect(&r, pressed ? shadow : light, pressed ? light : shadow);
    }
    const UINT look = disabled ? DSS_DISABLED : DSS_NORMAL;
    // The picture moves one pixel right and down when pressed: from (2, 2) to (3, 3) in a
    // rectangle at the origin.
    const CPoint at(r.left + 2 + (pressed ? 1 : 0), r.top + 2 + (pressed ? 1 : 0));
    if (HICON icon = m_over || pressed ? m_iconIn : m_iconOut)
        dc->DrawState(at, CSize(0, 0), icon, look);
    else if (HBITMAP bitmap = m_over || pressed ? m_bitmapIn : m_bitmapOut)
        dc->DrawState(at, CSize(0, 0), bitmap, look);
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        dc->SetBkMode(TRANSPARENT);
        // The text colour follows its background: index 2, outside, takes its text from index 3.
        dc->SetTextColor(disabled ? ::GetSysColor(COLOR_GRAYTEXT) : m_colors[state + 1]);
        CRect textRect = r;
        dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CButtonST::OnMouseMove(UINT flags, CPoint point) {
    ui::detail::TrackHover(*this, point, m_over);
    CButton::OnMouseMove(flags, point);
}

void CButtonST::OnKillFocus(CWnd* newFocus) {
    // Losing the focus also ends the hover state and the mouse capture; otherwise the button could
    // keep its cursor-inside look.
    if (m_over) {
        m_over = false;
        ::ReleaseCapture();
        Invalidate();
    }
    CButton::OnKillFocus(newFocus);
}

// The palette's owner-drawn button.
#include "attrpalette/palette/mybutton.h"

#include "win/input.h"

IMPLEMENT_DYNAMIC(CMyButton, CButton)

BEGIN_MESSAGE_MAP(CMyButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CMyButton::CMyButton() : m_faceColor(::GetSysColor(COLOR_BTNFACE)) {}

void CMyButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    const DWORD style = GetStyle();
    m_imageStyle = style & (BS_ICON | BS_BITMAP);
    ModifyStyle(0x0F, BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP | WS_CHILD);
}

void CMyButton::SetFaceColor(COLORREF color, BOOL redraw) {
    m_faceColor = color;
    if (redraw && m_hWnd) Invalidate();
}

void CMyButton::SetIcons(HICON normal, HICON pressed) {
    m_normalIcon = normal;
    m_pressedIcon = pressed;
    m_imageStyle |= BS_ICON;
    if (m_hWnd) Invalidate();
}

void CMyButton::SetPressed(bool pressed) {
    m_pressed = pressed;
    if (m_hWnd) {
        Invalidate();
        SendMessage(BM_SETCHECK, pressed ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

HICON CMyButton::ShownIcon() const {
    if (m_pressed && m_pressedIcon != nullptr) return m_pressedIcon;
    return m_normalIcon;
}

void CMyButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (dc == nullptr) return;
    UINT state = dis->itemState;
    if (m_pressed) state |= ODS_CHECKED;
    CRect rect(dis->rcItem);
    if (state & (ODS_SELECTED | ODS_CHECKED)) {
        CBrush face;
        face.CreateSolidBrush(m_faceColor);
        CBrush* old = dc->SelectObject(&face);
        dc->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
        dc->SelectObject(old);
        dc->Draw3dRect(&rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        dc->FillSolidRect(&rect, m_faceColor);
    }
    const UINT look = (state & ODS_DISABLED) ? DSS_DISABLED : DSS_NORMAL;
    const CPoint at(rect.left + 1, rect.top + 1);
    const CSize size(rect.Width(), rect.Height());
    if ((m_imageStyle & BS_BITMAP) && m_bitmap != nullptr) {
        dc->DrawState(at, size, m_bitmap, DST_BITMAP | look);
    } else if ((m_imageStyle & BS_ICON) && ShownIcon() != nullptr) {
        dc->DrawState(at, size, ShownIcon(), DST_ICON | look);
    } else {
        CString text;
        GetWindowText(text);
        dc->DrawState(at, size, text.GetString(), DST_PREFIXTEXT | look, TRUE, 0);
    }
}

void CMyButton::OnMouseMove(UINT flags, CPoint point) {
    CRect rect;
    GetClientRect(&rect);
    if (!rect.PtInRect(point)) {
        if (m_hover) EndHover();
    } else if (!m_hover) {
        m_hover = true;
        SetCapture();
        CClientDC dc(this);
        dc.DrawEdge(&rect, m_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    CButton::OnMouseMove(flags, point);
}

void CMyButton::EndHover() {
    m_hover = false;
    ::ReleaseCapture();
    Invalidate();
}

void CMyButton::OnKillFocus(CWnd* newWnd) {
    if (m_hover) EndHover();
    CButton::OnKillFocus(newWnd);
}

void CMyButton::OnLButtonDblClk(UINT flags, CPoint point) {
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

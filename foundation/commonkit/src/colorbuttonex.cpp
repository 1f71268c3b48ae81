// The owner-drawn colour button.
#include "commonkit/colorbuttonex.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/resource.h"

#include <algorithm>

// Draws a push button by hand. DrawItem fills the background, draws the frame for the border style
// and state, and hands the area inside it to OnDraw for the text and picture. The mouse handlers
// keep m_hot and m_pressed current and hold the mouse capture while the pointer hovers, because a
// window hears of moves outside itself only with the capture. The SetImage overloads go through
// CleanUp before storing new handles, so a button has either an icon or a bitmap, not both.
IMPLEMENT_DYNAMIC(CColorButtonEx, CButton)

BEGIN_MESSAGE_MAP(CColorButtonEx, CButton)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_CANCELMODE, &CColorButtonEx::OnCancelMode)
ON_MESSAGE(WM_ENABLE, &CColorButtonEx::OnEnable)
END_MESSAGE_MAP()

CColorButtonEx::CColorButtonEx()
    : m_background(::GetSysColor(COLOR_3DFACE)), m_text(::GetSysColor(COLOR_BTNTEXT)) {}

CColorButtonEx::~CColorButtonEx() {
    CleanUp();
    // The tip's window is destroyed while its CToolTipCtrl still exists; m_tip frees the object
    // afterwards.
    if (m_tip && m_tip->IsWindow()) m_tip->DestroyWindow();
}

void CColorButtonEx::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // A control attached by subclassing, such as one from a dialog template, does not pass through
    // PreCreateWindow. Without the style set here the system would draw it and DrawItem would not
    // be called.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
}

BOOL CColorButtonEx::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CColorButtonEx::CleanUp() {
    // m_own covers the normal and the hot picture together. When it is unset the caller keeps both
    // handles and must leave them valid while the button draws them.
    if (m_own) {
        if (m_bitmap) ::DeleteObject(m_bitmap);
        if (m_hotBitmap) ::DeleteObject(m_hotBitmap);
        if (m_icon) ::DestroyIcon(m_icon);
        if (m_hotIcon) ::DestroyIcon(m_hotIcon);
    }
    // The disabled copy comes from CreateDisabledImage, so it is freed whatever m_own says.
    if (m_disabled) ::DeleteObject(m_disabled);
    // Cleared so that the next CleanUp, from SetImage or the destructor, does not free the same
    // handles again.
    m_icon = m_hotIcon = nullptr;
    m_bitmap = m_hotBitmap = m_disabled = nullptr;
    m_pictureWidth = m_pictureHeight = 0;
    m_own = FALSE;
}

void CColorButtonEx::SetImage(HICON icon, BOOL own, HICON hotIcon) {
    CleanUp();
    if (!icon) return;
    m_icon = icon;
    m_hotIcon = hotIcon;
    m_own = own;
    // The picture's size is the icon's colour bitmap's; the bitmaps are ours to delete.
    ICONINFO info{};
    if (::GetIconInfo(icon, &info)) {
        SIZE size = ui::BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
        m_pictureWidth = size.cx;
        // An icon without a colour bitmap has a mask of double height, with the AND half above the
        // XOR half: a mask of 32 by 64 means a picture of 32 by 32.
        m_pictureHeight = info.hbmColor ? size.cy : size.cy / 2;
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        if (info.hbmMask) ::DeleteObject(info.hbmMask);
    }
}

void CColorButtonEx::SetImage(HBITMAP bitmap, BOOL own, HBITMAP hotBitmap) {
    CleanUp();
    if (!bitmap) return;
    m_bitmap = bitmap;
    m_hotBitmap = hotBitmap;
    m_own = own;
    SIZE size = ui::BitmapSize(bitmap);
    m_pictureWidth = size.cx;
    m_pictureHeight = size.cy;
    // Must come after m_bitmap and the picture size are set, since it reads them from the members.
    CreateDisabledImage();
}

void CColorButtonEx::SetImage(UINT bitmapId, UINT hotBitmapId) {
    CleanUp();
    if (!bitmapId) return;
    const UINT flags = LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS;
    HINSTANCE module = AfxGetResourceHandle();
    auto* normal =
        static_cast<HBITMAP>(::LoadImage(module, MAKEINTRESOURCE(bitmapId), IMAGE_BITMAP, 0, 0, flags));
    // CleanUp has already run, so a failed load leaves the button without a picture. If only the
    // hot bitmap fails, it is null and OnDraw stays with the normal one.
    if (!normal) return;
    HBITMAP hot = hotBitmapId ? static_cast<HBITMAP>(::LoadImage(module, MAKEINTRESOURCE(hotBitmapId),
                                                                 IMAGE_BITMAP, 0, 0, flags))
                              : nullptr;
    // TRUE hands both loaded bitmaps to the button, which deletes them in CleanUp.
    SetImage(normal, TRUE, hot);
}

BOOL CColorButtonEx::CreateDisabledImage() {
    if (m_disabled) ::DeleteObject(m_disabled);
    m_disabled = nullptr;
    if (!m_bitmap) return FALSE;
    // The copy in which the face colour turns white. Bitmaps here keep no
    // pixels, so the copy carries the picture's size and format.
    CBitmap copy;
    if (!copy.CreateBitmap(m_pictureWidth, m_pictureHeight, 1, 32, nullptr)) return FALSE;
    // Detached, or the CBitmap would delete the bitmap on return.
    m_disabled = static_cast<HBITMAP>(copy.Detach());
    return TRUE;
}

CSize CColorButtonEx::SizeToContent(BOOL measureOnly) {
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    // A new DC carries the system font, so the button's own font is selected to measure what will
    // be drawn.
    CFont* old = dc.SelectObject(GetFont());
    CSize extent = text.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(text);
    if (old) dc.SelectObject(old);
    CSize size;
    if (m_content == CONTENT_PICTURE) {
        size = CSize(m_pictureWidth + 10, m_pictureHeight + 10);
    } else if (m_content == CONTENT_TEXT) {
        size = CSize(extent.cx + 10, extent.cy + 10);
    } else {
        // Five pixels of margin on each side, and ten more between picture and text when there is
        // text. A 16 by 16 picture with text of 40 by 13 gives 16 + 40 + 10 + 10 = 76 wide and 16
        // + 10 = 26 high.
        size = CSize(m_pictureWidth + extent.cx + 10 + (text.IsEmpty() ? 0 : 10),
                     std::max<LONG>(m_pictureHeight, extent.cy) + 10);
    }
    if (!measureOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CColorButtonEx::SetTooltip(LPCTSTR text) {
    // Null switches the tip off but keeps it, so a later text only has to update and activate it.
    if (!text) {
        if (m_tip) m_tip->Activate(FALSE);
        return;
    }
    if (!m_tip) {
        m_tip = std::make_unique<CToolTipCtrl>();
        m_tip->Create(this, TTS_ALWAYSTIP);
    }
    // The tool is added once, under number 1; later texts must name the same number to reach it.
    if (m_tip->GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_tip->AddTool(this, text, &client, 1);
    } else {
        m_tip->UpdateTipText(text, this, 1);
    }
    m_tip->Activate(TRUE);
}

void CColorButtonEx::SetBkColor(COLORREF color) {
    m_background = color;
    RepaintNow();
}

void CColorButtonEx::SetTxtColor(COLORREF color) {
    m_text = color;
    RepaintNow();
}

void CColorButtonEx::RepaintNow() {
    // Colours may be set before the window exists; they then show at the first drawing.
    if (m_hWnd) RedrawWindow();
}

// Gives the capture back only if this window holds it, so another window's capture is not broken.
// The flag is updated in either case.
void CColorButtonEx::Capture(bool take) {
    if (take)
        ::SetCapture(m_hWnd);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_captured = take;
}

BOOL CColorButtonEx::HasCapture() const {
    // The flag alone is not enough: another window can take the capture without m_captured being
    // told.
    return m_captured && ::GetCapture() == m_hWnd;
}

void CColorButtonEx::OnDrawFocusRect(CDC* dc, const CRect& rect) {
    CRect focus = rect;
    int inset = m_borderStyle == BORDER_FLAT ? 2 : 3;
    focus.DeflateRect(inset, inset);
    dc->DrawFocusRect(&focus);
}

void CColorButtonEx::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc) return;
    CRect rect = dis->rcItem;
    UINT state = dis->itemState;
    dc->FillSolidRect(&rect, m_background);
    // Drawn before the content, so text and picture lie over the focus rectangle.
    if (state & ODS_FOCUS) OnDrawFocusRect(dc, rect);

    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_3DDKSHADOW),
                   light = ::GetSysColor(COLOR_3DLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    CRect content = rect;
    // Draws a one-pixel frame and shrinks the content by it, so two calls give nested frames. Each
    // branch below takes two pixels off every side in total, which keeps the content still when
    // the state changes, apart from the pressed offset.
    auto edge = [&](COLORREF topLeft, COLORREF bottomRight) {
        dc->Draw3dRect(&content, topLeft, bottomRight);
        content.DeflateRect(1, 1);
    };
    bool pressed = IsPressed() || (state & ODS_SELECTED);
    if (m_borderStyle == BORDER_NONE) {
        content.DeflateRect(2, 2);
    } else if (pressed) {
        edge(dark, highlight);
        if (m_borderStyle != BORDER_FLAT)
            edge(shadow, light);
        else
            content.DeflateRect(1, 1);
        // Only the left and top edges move, so centred content shifts by half the offset: an
        // offset of 2 moves it by 1.
        content.left += m_pressedOffset.x;
        content.top += m_pressedOffset.y;
    } else if (m_borderStyle == BORDER_3D) {
        edge(highlight, dark);
        edge(light, shadow);
    } else if (m_borderStyle == BORDER_SEMIFLAT) {
        edge(highlight, dark);
        if (m_hot)
            edge(light, shadow);
        else
            content.DeflateRect(1, 1);
    } else if (m_hot) { // flat
        edge(highlight, dark);
        content.DeflateRect(1, 1);
    } else {
        content.DeflateRect(2, 2);
    }
    OnDraw(dc, content, state);
}

void CColorButtonEx::OnDraw(CDC* dc, const CRect& rect, UINT state) {
    CString text;
    GetWindowText(text);
    CRect textRect = rect, pictureRect;
    bool picture = (m_icon || m_bitmap) && m_content != CONTENT_TEXT;
    bool showText = m_content != CONTENT_PICTURE;
    if (picture) {
        pictureRect = rect;
        // Picture and text share the width. With rect from 2 to 98 and a picture 16 wide on the
        // left, the picture takes 7 to 23 and the text is centred in 23 to 98. On the right the
        // picture takes 77 to 93 and the text 2 to 77.
        if (!text.IsEmpty() && showText) {
            if (m_pictureRight) {
                pictureRect.right = rect.right - 5;
                pictureRect.left = pictureRect.right - m_pictureWidth;
                textRect.right = rect.right - m_pictureWidth - 5;
            } else {
                pictureRect.left = rect.left + 5;
                pictureRect.right = pictureRect.left + m_pictureWidth;
                textRect.left = rect.left + m_pictureWidth + 5;
            }
        } else {
            pictureRect.left = rect.left + (rect.Width() - m_pictureWidth) / 2;
            pictureRect.right = pictureRect.left + m_pictureWidth;
        }
        // A picture taller than the area starts at its top instead of at a negative offset.
        if (m_pictureHeight <= rect.Height())
            pictureRect.top = rect.top + (rect.Height() - m_pictureHeight) / 2;
        pictureRect.bottom = pictureRect.top + m_pictureHeight;
    }
    dc->SetBkMode(TRANSPARENT);
    bool disabled = (state & ODS_DISABLED) != 0;
    if (showText && !text.IsEmpty()) {
        const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        // Disabled text is drawn twice, first in the highlight colour one pixel down and right,
        // then in grey over it, which makes it look engraved.
        if (disabled) {
            CRect shadow = textRect;
            shadow.OffsetRect(1, 1);
            dc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
            dc->DrawText(text, &shadow, format);
            dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        } else {
            // The value -1 means "not set". The hot colour wins over the override, and the
            // override over m_text.
            COLORREF color = m_textOverride != static_cast<COLORREF>(-1) ? m_textOverride : m_text;
            if (m_hot && m_hotText != static_cast<COLORREF>(-1)) color = m_hotText;
            dc->SetTextColor(color);
        }
        dc->DrawText(text, &textRect, format);
    }
    if (!picture) return;
    // The system's state drawing, embossed when disabled.
    const UINT style = disabled ? DSS_DISABLED : DSS_NORMAL;
    const CSize size(m_pictureWidth, m_pictureHeight);
    if (m_icon) {
        dc->DrawState(pictureRect.TopLeft(), size, m_hot && m_hotIcon ? m_hotIcon : m_icon, style);
        return;
    }
    // The disabled copy goes before the hot picture, so a disabled button does not show as hot.
    HBITMAP bitmap = disabled && m_disabled ? m_disabled : (m_hot && m_hotBitmap ? m_hotBitmap : m_bitmap);
    dc->DrawState(pictureRect.TopLeft(), size, bitmap, style);
}

BOOL CColorButtonEx::OnEraseBkgnd(CDC*) {
    // DrawItem fills the whole rectangle itself; erasing first would only add flicker.
    return TRUE;
}

void CColorButtonEx::OnMouseMove(UINT flags, CPoint point) {
    bool leftDown = (flags & MK_LBUTTON) != 0;
    // With the 3D border the frame does not depend on m_hot, so plain hovering is not tracked.
    if (leftDown || m_borderStyle != BORDER_3D) {
        BOOL pressed = m_pressed, hot = m_hot;
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point)) {
            m_hot = TRUE;
            if (leftDown) m_pressed = TRUE;
            // First move inside: the capture is taken so that the later move outside still arrives
            // here and can clear m_hot.
            if (!HasCapture()) {
                Capture(true);
                RepaintNow();
                CButton::OnMouseMove(flags, point);
                return;
            }
        } else {
            // Dragging out with the button down lifts the button but keeps m_hot, and dragging
            // back in presses it again.
            if (leftDown)
                m_pressed = FALSE;
            else
                m_hot = FALSE;
            // The capture is kept while a mouse button, Shift or Ctrl is down, so a drag in
            // progress is not cut off.
            if (HasCapture() && !(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL))) {
                Capture(false);
                RepaintNow();
                CButton::OnMouseMove(flags, point);
                return;
            }
        }
        // Repaints only on a change, not at each mouse move.
        if (pressed != m_pressed || hot != m_hot) RepaintNow();
    }
    CButton::OnMouseMove(flags, point);
}

void CColorButtonEx::OnLButtonDown(UINT flags, CPoint point) {
    m_pressed = m_hot = TRUE;
    if (!HasCapture()) Capture(true);
    RepaintNow();
    CButton::OnLButtonDown(flags, point);
}

void CColorButtonEx::OnLButtonUp(UINT flags, CPoint point) {
    m_pressed = m_hot = FALSE;
    // Repainted before the base class runs, because that may send the click to the parent, whose
    // handler can take long; the button already looks released by then.
    RepaintNow();
    CButton::OnLButtonUp(flags, point);
    // Asked after the base class, which finishes the click with the capture still held and may
    // release it itself.
    if (HasCapture()) Capture(false);
}

LRESULT CColorButtonEx::OnCancelMode(WPARAM, LPARAM) {
    LRESULT result = Default();
    if (HasCapture()) {
        Capture(false);
        RepaintNow();
    }
    return result;
}

LRESULT CColorButtonEx::OnEnable(WPARAM enable, LPARAM) {
    if (!enable) {
        // A disabled window gets no mouse input, so nothing later would clear these flags.
        m_pressed = m_hot = FALSE;
        Capture(false);
    }
    return Default();
}

BOOL CColorButtonEx::PreTranslateMessage(MSG* msg) {
    // The tip does not see messages meant for the button, so they are relayed to it before they
    // are dispatched.
    if (m_tip &&
        (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP))
        m_tip->RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

/*
 * Lays out, paints and hides a dockable pane whose border, gripper and caption are part of its own
 * window. The docked side and the gripper flag determine the client rectangle, computed in
 * GetClientArea through the virtual NcCalcClient; painting and the placing of the child both start
 * from that rectangle. The child is placed again when the bar is resized or its style changes.
 */
#include "ui/sizingbar.h"

#include "ui/gdi.h"

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)

namespace {
constexpr int kSizingCaption = 14;
} // namespace

BOOL CSizingControlBar::Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    // The CBRS_ bits go to the bar's style and are masked out of the window style below.
    SetBarStyle(style & CBRS_ALL);
    const CSize size = (style & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? m_szVert : m_szHorz;
    return CWnd::Create(nullptr, windowName ? windowName : L"", (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN,
                        RECT{0, 0, size.cx, size.cy}, parent, id);
}

BOOL CSizingControlBar::Create(LPCTSTR windowName, CWnd* parent, CSize sizeDefault, BOOL hasGripper, UINT id,
                               DWORD style) {
    // The sizes must be set before the inner Create, which takes the window's first size from
    // them.
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    m_hasGripper = hasGripper != FALSE;
    return Create(windowName, parent, id, style);
}

BOOL CSizingControlBar::IsHorzDocked() const {
    return GetDockedSide() == CBRS_ALIGN_TOP || GetDockedSide() == CBRS_ALIGN_BOTTOM;
}

BOOL CSizingControlBar::IsVertDocked() const {
    return GetDockedSide() == CBRS_ALIGN_LEFT || GetDockedSide() == CBRS_ALIGN_RIGHT;
}

BOOL CSizingControlBar::HasGripper() const {
    return m_hasGripper && !IsFloating();
}

void CSizingControlBar::SetSCBStyle(DWORD style) {
    m_dwSCBStyle = style;
    // Applies SCBS_SIZECHILD at once instead of at the next resize; without a window this does
    // nothing.
    SizeChild();
}

// The stretch argument is ignored: the size depends on the orientation alone.
CSize CSizingControlBar::CalcFixedLayout(BOOL, BOOL horizontal) {
    return horizontal ? m_szHorz : m_szVert;
}

UINT CSizingControlBar::DockBarId() const {
    switch (GetDockedSide()) {
    case CBRS_ALIGN_TOP:
        return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_BOTTOM:
        return AFX_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT:
        return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT:
        return AFX_IDW_DOCKBAR_RIGHT;
    default:
        return 0;
    }
}

// A bar of 200 by 100 docked at the top with a gripper gets left 2 + 14 = 16, top 2, right 198 and
// bottom 98.
void CSizingControlBar::NcCalcClient(LPRECT rect, UINT dockBarId) {
    rect->left += kBorder;
    rect->top += kBorder;
    rect->right -= kBorder;
    rect->bottom -= kBorder;
    if (!HasGripper()) return;
    if (dockBarId == AFX_IDW_DOCKBAR_TOP || dockBarId == AFX_IDW_DOCKBAR_BOTTOM)
        rect->left += kSizingCaption;
    else
        rect->top += kSizingCaption;
    // A bar too small for border and caption gets an empty rectangle instead of an inverted one.
    if (rect->right < rect->left) rect->right = rect->left;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
}

void CSizingControlBar::NcPaintGripper(CDC* dc, CRect client) {
    if (!dc || !HasGripper()) return;
    CString caption;
    GetWindowText(caption);
    // At the top or bottom the gripper is a raised strip of 14 - 2 = 12 pixels left of the client
    // area, and the caption is not drawn; otherwise the caption text is drawn above it.
    if (IsHorzDocked())
        dc->Draw3dRect(CRect(client.left - kSizingCaption, client.top, client.left - kBorder, client.bottom),
                       ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    else
        dc->TextOut(client.left, client.top - kSizingCaption, caption);
}

CRect CSizingControlBar::GetClientArea() {
    CRect r;
    if (!m_hWnd) return r;
    GetWindowRect(&r);
    // Moves the screen rectangle to the origin, giving the coordinates that the window DC draws
    // in.
    r = CRect(0, 0, r.Width(), r.Height());
    NcCalcClient(&r, DockBarId());
    return r;
}

void CSizingControlBar::SizeChild() {
    // Does nothing before the window exists or without SCBS_SIZECHILD.
    if (!m_hWnd || !(m_dwSCBStyle & SCBS_SIZECHILD)) return;
    const std::vector<HWND> children = ui::ChildWindows(m_hWnd);
    if (children.empty()) return;
    const CRect area = GetClientArea();
    if (CWnd* child = CWnd::FromHandle(children.front())) child->MoveWindow(&area);
}

LRESULT CSizingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCLBUTTONUP:
        // Hiding goes through the frame if the parent is one; other parents just have the window
        // hidden. Releases on other parts go on to the base class.
        if (wParam == static_cast<WPARAM>(HTCLOSE)) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
                frame->ShowControlBar(this, FALSE, FALSE);
            else
                ShowWindow(SW_HIDE);
            return 0;
        }
        break;
    case WM_NCHITTEST: {
        CRect r;
        GetWindowRect(&r);
        // The point arrives in screen coordinates, as does the window rectangle, so no conversion
        // is needed.
        return r.PtInRect(CPoint(AFX_POINT_OF(lParam))) ? HTCLIENT : HTNOWHERE;
    }
    case WM_NCPAINT: {
        CWindowDC dc(this);
        NcPaintGripper(&dc, GetClientArea());
        return 0;
    }
    default:
        break;
    }
    // The base class handles WM_SIZE first, and the child is fitted to the new size afterwards.
    const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) SizeChild();
    return result;
}

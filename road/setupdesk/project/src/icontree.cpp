// The tree control with extra icons in front of item texts.
#include "setupdesk/project/icontree.h"

#include "ui/gdi.h"
#include "win/cursor.h"

// Paints a tree control with extra icons between an item's own image and its text. The icons are
// kept in a map by item handle; painting lets the control draw itself first and then draws the
// labels of the visible items again, shifted right by their icons. Since the map does not follow
// the life of the items, whoever deletes an item must remove its entry. Scrolling and clicks are
// adapted to the shifted labels, and a small toolbar class sends its commands to a chosen owner.
BEGIN_MESSAGE_MAP(CAddedIconTreeCtrl, CTreeCtrl)
ON_WM_PAINT()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelection = RGB(49, 106, 197);
constexpr int kTextGap = 4;   // the text's background reaches this far right
constexpr int kTextShift = 3; // the text starts this far into its rectangle

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    // GetIconInfo creates new bitmaps, which must be deleted here or each paint would leak them.
    // An icon without a colour bitmap counts as 0 by 0.
    if (!GetIconInfo(icon, &info)) return SIZE{0, 0};
    const SIZE size = info.hbmColor ? platform::BitmapHandleSize(info.hbmColor) : SIZE{0, 0};
    if (info.hbmColor) platform::DeleteBitmapHandle(info.hbmColor);
    if (info.hbmMask) platform::DeleteBitmapHandle(info.hbmMask);
    return size;
}

} // namespace

void CAddedIconTreeCtrl::SetItemImages(HTREEITEM item, const CTreeItemImages& images) {
    m_itemImages[item] = images;
}

// Returns a copy, empty for an item without icons; a change takes effect only through
// SetItemImages.
CTreeItemImages CAddedIconTreeCtrl::GetItemImages(HTREEITEM item) const {
    auto found = m_itemImages.find(item);
    return found == m_itemImages.end() ? CTreeItemImages() : found->second;
}

bool CAddedIconTreeCtrl::RemoveItemImages(HTREEITEM item) {
    return m_itemImages.erase(item) > 0;
}

void CAddedIconTreeCtrl::RemoveAllItemImages() {
    m_itemImages.clear();
}

void CAddedIconTreeCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kWhite);
    // The control draws into the same device context, passed as wParam, so its lines, buttons and
    // images lie beneath what follows.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    CImageList* normal = GetImageList(TVSIL_NORMAL);
    const UINT count = GetVisibleCount();
    HTREEITEM item = GetFirstVisibleItem();
    for (UINT drawn = 0; item && drawn < count; ++drawn, item = GetNextVisibleItem(item)) {
        const bool selected = (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        const COLORREF background = selected ? kSelection : kWhite;
        const COLORREF textColor = selected ? kWhite : kBlack;
        CRect rect;
        // TRUE asks for the rectangle of the text alone, which leaves the item's own image
        // untouched.
        if (!GetItemRect(item, &rect, TRUE)) continue;
        auto found = m_itemImages.find(item);
        if (found != m_itemImages.end()) {
            const CTreeItemImages& icons = found->second;
            for (INT_PTR i = 0; i < icons.images.GetSize() && i < icons.kinds.GetSize(); ++i) {
                const int kind = icons.kinds[i];
                const INT_PTR value = icons.images[i];
                HICON icon = nullptr;
                // Kind 0 is an icon handle that stays the property of whoever set it; kind 2 is an
                // index into the added image list, any other kind an index into the normal one.
                if (kind == 0)
                    icon = reinterpret_cast<HICON>(value);
                else if (kind == 2)
                    icon =
                        m_addedImageList ? m_addedImageList->ExtractIcon(static_cast<int>(value)) : nullptr;
                else
                    icon = normal ? normal->ExtractIcon(static_cast<int>(value)) : nullptr;
                if (!icon) continue;
                const SIZE size = IconSize(icon);
                dc.FillSolidRect(&rect, kWhite);
                dc.DrawIcon(rect.left, rect.top + (rect.Height() - size.cy) / 2, icon);
                // The next icon or the text starts behind this one. With two icons 16 wide and a
                // label from x 40 to 100, the background runs from 72 to 136 and the text starts
                // at 75.
                rect.OffsetRect(size.cx, 0);
                // ExtractIcon makes a new icon at each call, so it is destroyed here; a kind 0
                // handle must survive for the next paint.
                if (kind != 0) DestroyIcon(icon);
            }
        }
        rect.right += kTextGap;
        dc.FillSolidRect(&rect, background);
        rect.OffsetRect(kTextShift, 0);
        CFont* oldFont = dc.SelectObject(GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(textColor);
        dc.DrawText(GetItemText(item), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (oldFont) dc.SelectObject(oldFont);
        if (selected) {
            // Undoes the text shift so that the focus frame matches the filled background.
            rect.OffsetRect(-kTextShift, 0);
            dc.DrawFocusRect(&rect);
        }
    }
}

void CAddedIconTreeCtrl::RedrawAfterScroll() {
    // The control scrolls by moving pixels already drawn, which would leave pieces of the shifted
    // labels, so everything is painted again. Without added icons this is not needed.
    if (!m_itemImages.empty()) Invalidate(TRUE);
}

void CAddedIconTreeCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CTreeCtrl::OnHScroll(code, pos, bar);
    RedrawAfterScroll();
}

void CAddedIconTreeCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CTreeCtrl::OnVScroll(code, pos, bar);
    RedrawAfterScroll();
}

BOOL CAddedIconTreeCtrl::OnMouseWheel(UINT flags, short delta, CPoint point) {
    const BOOL handled = CTreeCtrl::OnMouseWheel(flags, delta, point);
    RedrawAfterScroll();
    return handled;
}

BOOL CAddedIconTreeCtrl::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_LBUTTONDOWN && msg->hwnd == m_hWnd) {
        // The coordinates are signed: a low word of 0xFFFF is -1, not 65535.
        const CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        if (HTREEITEM item = HitTest(point)) SelectItem(item);
    }
    return CTreeCtrl::PreTranslateMessage(msg);
}

BOOL CAcToolBar::Create(CWnd* parent, CWnd* owner, DWORD style, UINT id) {
    if (!CToolBar::Create(parent, style, id)) return FALSE;
    // Without an owner the parent gets the commands. The window must exist before the calls below,
    // so they follow the base class's Create.
    m_ownerWnd = owner ? owner : parent;
    SetOwner(m_ownerWnd);
    SetNotifyWindow(m_ownerWnd);
    SetToolBarStyle(GetToolBarStyle() | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
    return TRUE;
}

/*
 * Implements the slide panel, its items, and the stack of headings that opens one pane at a time.
 * The panel lays its items out row by row; OnSize derives the columns and rows, and hit testing,
 * scrolling and painting all work from these. Clicks and keys change the selection, and right and
 * double clicks are passed to the parent window. A heading reports its click to the stack, which
 * opens that pane and lays the others out around it. The selection is the user's choice, while the
 * current mark is a separate flag on the item.
 */
#include "setupdesk/borders/slidelist.h"

#include "commonkit/slidedraw.h"

#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/input.h"

#include <algorithm>

namespace {

constexpr COLORREF kBackground = RGB(238, 237, 232);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The slide's own name: its file name without the folder and the extension.
CString SlideName(const wchar_t* file) {
    CString name = file != nullptr ? file : L"";
    // Without a separator both searches give -1, so Mid starts at 0 and keeps the whole name.
    // C:\a\std.sld gives std; a name whose only dot comes first, such as .sld, is kept as it is.
    const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

} // namespace

// --- Items ---------------------------------------------------------------------

CSlideListPanelItem::CSlideListPanelItem(const wchar_t* slideFile, const wchar_t* name, int width, int height,
                                         bool showName)
    : m_name(name != nullptr ? CString(name) : SlideName(slideFile)), m_slide(slideFile ? slideFile : L""),
      m_width(width), m_height(height) {
    // Renders the slide once, at the item's size, and keeps the bitmap in m_image. The brush is
    // passed by address, so it must live until SldBltEx returns.
    KV::slideExStruct slide;
    CBrush white;
    white.CreateSolidBrush(kWhite);
    slide.brush = &white;
    slide.width = width;
    // The name strip takes its height from the bottom of the cell, so the picture is shorter when
    // names are shown.
    slide.height = showName ? height - CSlideListPanel::kNameHeight : height;
    slide.file = m_slide;
    slide.background = kWhite;
    slide.flags = SLD_BKCOLOR;
    m_image.reset(KV::SldBltEx(&slide));
}

CSlideListPanelItem::~CSlideListPanelItem() = default;

// --- The panel -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSlideListPanel, CWnd)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// The ticks since a tip showed, shared by every panel of the module.
int g_tipTicks = 0;
} // namespace

CSlideListPanel::CSlideListPanel() = default;

CSlideListPanel::~CSlideListPanel() = default;

// The tip starts with an empty text, which OnTimer replaces with the name of the slide under the
// cursor. The timer starts here and also drives the hiding of the tip.
BOOL CSlideListPanel::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(L"SlideList", L"", style, rect, parent, id)) return FALSE;
    if (m_tip.Create(this)) m_tip.AddTool(this, L"");
    SetTimer(kTooltipTimer, kTooltipTicks);
    return TRUE;
}

void CSlideListPanel::HideTooltip() {
    if (m_tip.GetSafeHwnd()) m_tip.Activate(FALSE);
    m_tipShown = false;
}

// Shows a slide's name once the cursor has stayed on one spot between two ticks, and hides it two
// ticks later. If the cursor still rests there, the next tick shows it again.
void CSlideListPanel::OnTimer(UINT_PTR id) {
    if (id != kTooltipTimer) {
        CWnd::OnTimer(id);
        return;
    }
    if (m_tipShown) {
        // The counter is set to 0 on showing: the next tick makes it 1, the one after makes it 2
        // and hides the tip.
        if (++g_tipTicks >= 2) HideTooltip();
        return;
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const bool resting = cursor == m_lastCursor;
    // Stored before the early return, so the next tick compares with the newest position.
    m_lastCursor = cursor;
    if (!resting || !IsWindowVisible()) return;
    const int hit = HitTest(cursor);
    if (hit < 0) return;
    m_tipText = m_items[static_cast<size_t>(hit)]->m_name;
    m_tipPoint = CPoint(cursor.x, cursor.y - 24);
    if (m_tip.GetSafeHwnd()) {
        m_tip.UpdateTipText(m_tipText, this);
        m_tip.Activate(TRUE);
    }
    m_tipShown = true;
    g_tipTicks = 0;
}

// Uses the panel's present item size and name setting. Items hold a picture rendered at that size,
// so those made earlier don't follow a later change.
std::unique_ptr<CSlideListPanelItem> CSlideListPanel::MakeItem(const wchar_t* slideFile,
                                                               const wchar_t* name) const {
    return std::make_unique<CSlideListPanelItem>(slideFile, name, m_itemWidth, m_itemHeight, m_showNames);
}

void CSlideListPanel::AddItem(const wchar_t* slideFile, const wchar_t* name) {
    m_items.push_back(MakeItem(slideFile, name));
    RecalcScrollBar();
}

// The selection keeps its index and so moves on to the following item. Only when it falls off the
// end is it pulled back: removing item 3 of 0 to 3 while selected selects 2. An emptied panel has
// selection 0, which callers must check against the item count.
void CSlideListPanel::RemoveItem(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    m_items.erase(m_items.begin() + index);
    if (m_selection >= GetItemCount()) m_selection = std::max(0, GetItemCount() - 1);
    if (GetSafeHwnd()) Invalidate();
    RecalcScrollBar();
}

// The new item takes its name from the slide file and doesn't inherit the current mark. The
// selection goes to 0, so a caller that needs the old one must read it first.
void CSlideListPanel::ReplaceItem(int index, const wchar_t* slideFile) {
    if (index < 0 || index >= GetItemCount()) return;
    m_items[static_cast<size_t>(index)] = MakeItem(slideFile, nullptr);
    m_selection = 0;
    if (GetSafeHwnd()) Invalidate();
}

void CSlideListPanel::SetSelection(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    m_selection = index;
    if (GetSafeHwnd()) Invalidate();
}

// Marks one item as current and clears the mark on the others. -1 stands for the selected item;
// any other index outside the list leaves no item marked.
void CSlideListPanel::SetCurrentItem(int index) {
    if (index == -1) index = m_selection;
    for (int i = 0; i < GetItemCount(); ++i)
        m_items[static_cast<size_t>(i)]->m_current = i == index;
}

int CSlideListPanel::GetCurrentItem() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)]->m_current) return i;
    return -1;
}

// The highest first row that still fills the view. Ten items in 3 columns need 4 rows, so with 2
// visible the limit is 2. It is 0 while no column fits or before the first size message.
int CSlideListPanel::GetScrollLimit() const {
    if (m_columns <= 0) return 0;
    const int needed = GetItemCount() / m_columns + (GetItemCount() % m_columns != 0 ? 1 : 0);
    return std::max(0, needed - m_rows);
}

void CSlideListPanel::RecalcScrollBar() {
    if (m_columns <= 0) return;
    m_vbar = m_rows * m_columns < GetItemCount();
    // Removing items or enlarging the panel can leave the position past the new limit.
    m_pos = std::clamp(m_pos, 0, GetScrollLimit());
    // The bar's range is 0 to the needed rows - 1 with a page of m_rows
    // rows; the panel keeps it and hands the window the position.
    if (GetSafeHwnd()) SetScrollPos(SB_VERT, m_pos);
}

// Clamps the position itself, so callers may pass values such as m_pos - 1 at the top. It redraws
// even when the position stays the same.
void CSlideListPanel::ScrollTo(int pos) {
    m_pos = std::clamp(pos, 0, GetScrollLimit());
    if (!GetSafeHwnd()) return;
    SetScrollPos(SB_VERT, m_pos);
    Invalidate();
}

// Column and row count from the top left visible cell, not from the first item. A gap precedes
// each cell, so column 1 starts at m_itemWidth + 2 * kGap.
CRect CSlideListPanel::CellRect(int column, int row) const {
    const int left = column * (m_itemWidth + kGap) + kGap;
    const int top = row * (m_itemHeight + kGap) + kGap;
    return CRect(left, top, left + m_itemWidth, top + m_itemHeight);
}

// Gives the item under a point, or -1 for the gaps and for cells after the last item. Scrolled
// down by 2 rows with 3 columns, the cell in row 1, column 2 is item (2 + 1) * 3 + 2 = 11.
int CSlideListPanel::HitTest(CPoint point) const {
    if (m_columns <= 0) return -1;
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            if (!CellRect(column, row).PtInRect(point)) continue;
            const int index = (GetScrollRow() + row) * m_columns + column;
            return index < GetItemCount() ? index : -1;
        }
    return -1;
}

void CSlideListPanel::OnSize(UINT, int cx, int cy) {
    HideTooltip();
    // Only whole cells count. A panel narrower than one cell gets 0 columns, which is why the
    // other methods test m_columns before they divide by it.
    m_columns = cx / (m_itemWidth + kGap);
    m_rows = cy / (m_itemHeight + kGap);
    RecalcScrollBar();
}

// The common way to scroll: the wheel and the keyboard call it with the matching code. pos matters
// only for the two thumb codes.
void CSlideListPanel::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    switch (code) {
    case SB_LINEUP:
        ScrollTo(m_pos - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_pos + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(m_pos - m_rows);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_pos + m_rows);
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        ScrollTo(GetScrollLimit());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollTo(static_cast<int>(pos));
        break;
    default:
        break;
    }
}

BOOL CSlideListPanel::OnMouseWheel(UINT, short delta, CPoint) {
    // One row per message, whatever the size of delta.
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

// The paging keys and Home and End scroll without touching the selection; the arrows move the
// selection and scroll to follow it.
void CSlideListPanel::OnKeyDown(UINT key, UINT, UINT) {
    switch (key) {
    case VK_PRIOR:
        OnVScroll(SB_PAGEUP, 0, nullptr);
        return;
    case VK_NEXT:
        OnVScroll(SB_PAGEDOWN, 0, nullptr);
        return;
    case VK_HOME:
        OnVScroll(SB_TOP, 0, nullptr);
        return;
    case VK_END:
        OnVScroll(SB_BOTTOM, 0, nullptr);
        return;
    default:
        break;
    }
    if (m_columns <= 0 || GetItemCount() == 0) return;
    const int last = GetItemCount() - 1;
    int next = m_selection;
    switch (key) {
    case VK_LEFT:
        next = std::max(0, m_selection - 1);
        break;
    case VK_RIGHT:
        next = std::min(last, m_selection + 1);
        break;
    case VK_UP:
        if (m_selection - m_columns >= 0) next = m_selection - m_columns;
        break;
    case VK_DOWN:
        // A step to a row without an item below is ignored: with 8 items in 3 columns, down from 5
        // would reach 8, past the last index 7, so the selection stays.
        if (m_selection + m_columns <= last) next = m_selection + m_columns;
        break;
    default:
        return;
    }
    m_selection = next;
    const int row = m_selection / m_columns;
    // An arrow key moves by one row at most, so a single step brings the item into view if the old
    // selection was visible. The scroll calls redraw through ScrollTo, and only the last branch
    // has to do it itself.
    if (row < GetScrollRow())
        OnVScroll(SB_LINEUP, 0, nullptr);
    else if (row >= GetScrollRow() + m_rows)
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    else if (GetSafeHwnd())
        Invalidate();
}

BOOL CSlideListPanel::PreTranslateMessage(MSG* msg) {
    // Key presses reach the panel before the dialog manager takes them.
    if (msg != nullptr && msg->message == WM_KEYDOWN && msg->hwnd == GetSafeHwnd()) {
        // Handled here and ended with TRUE, so the key is neither dispatched a second time nor
        // used for dialog navigation.
        SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

// Selects the item under the cursor; a press on a gap leaves the selection alone. The focus is
// taken either way, so the arrow keys work after any click. The capture set here is released in
// the button-up handlers.
void CSlideListPanel::Press(CPoint point) {
    const int hit = HitTest(point);
    if (hit >= 0 && hit != m_selection) {
        SetCapture();
        m_selection = hit;
        Invalidate();
    }
    SetFocus();
}

void CSlideListPanel::OnLButtonDown(UINT, CPoint point) {
    m_leftClicked = true;
    Press(point);
}

void CSlideListPanel::OnRButtonDown(UINT, CPoint point) {
    m_leftClicked = false;
    // Must come before the message: SendMessage returns only after the parent has handled it, and
    // the parent's menu acts on the selection. Outside the items the index sent is -1, cast to
    // WPARAM.
    Press(point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(kRightClickMessage, static_cast<WPARAM>(HitTest(point)));
}

void CSlideListPanel::OnLButtonUp(UINT, CPoint) {
    ReleaseCapture();
}

void CSlideListPanel::OnRButtonUp(UINT, CPoint) {
    ReleaseCapture();
}

void CSlideListPanel::OnLButtonDblClk(UINT, CPoint point) {
    const int hit = HitTest(point);
    if (hit < 0) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(kDoubleClickMessage, static_cast<WPARAM>(hit));
}

BOOL CSlideListPanel::OnEraseBkgnd(CDC*) {
    // Nothing to erase, since OnPaint fills the whole client area; erasing first would only cause
    // flicker.
    return TRUE;
}

void CSlideListPanel::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    dc.SetBkMode(TRANSPARENT);
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            const int index = (GetScrollRow() + row) * m_columns + column;
            // Cells are visited in item order, so the first index past the end means that no later
            // cell has an item.
            if (index >= GetItemCount()) return;
            const CSlideListPanelItem& item = *m_items[static_cast<size_t>(index)];
            CRect cell = CellRect(column, row);
            dc.FillSolidRect(&cell, kWhite);
            const bool selected = index == m_selection;
            if (selected) {
                CRect frame = cell;
                // The frame lies one pixel outside the cell, in the gap between items, and so
                // covers none of the cell itself.
                frame.InflateRect(1, 1);
                dc.Draw3dRect(&frame, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
            }
            if (m_showNames) {
                CRect strip(cell.left, cell.bottom - kNameHeight, cell.right, cell.bottom);
                dc.SetTextColor(selected ? RGB(255, 0, 0) : RGB(0, 0, 0));
                dc.DrawText(item.m_name, &strip, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            }
        }
}

// --- Headings --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRubricButton, CButton)
ON_BN_CLICKED_REFLECT(&CRubricButton::OnClicked)
END_MESSAGE_MAP()

CRubricButton::CRubricButton() = default;

CRubricButton::~CRubricButton() = default;

// The new bitmap replaces the old one only after it has loaded, so a failed load keeps the old
// picture.
BOOL CRubricButton::SetBitmap(UINT resourceId) {
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(resourceId)) return FALSE;
    m_bitmap = std::move(bitmap);
    m_hasBitmap = true;
    return TRUE;
}

// The button gets its own click back by reflection and passes it to its parent with its window
// handle, by which the stack recognises the heading.
void CRubricButton::OnClicked() {
    if (CWnd* parent = GetParent())
        parent->SendMessage(kClickedMessage, reinterpret_cast<WPARAM>(GetSafeHwnd()));
}

// --- The stack ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStackedWndCtrl, CStatic)
ON_MESSAGE(CRubricButton::kClickedMessage, &CStackedWndCtrl::OnRubricClicked)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CStackedWndCtrl::CStackedWndCtrl() = default;

CStackedWndCtrl::~CStackedWndCtrl() {
    RemoveAll();
}

// Windows are destroyed before their objects are deleted. The stack can't leave this to its own
// window's destruction, because a content window may have another parent, as the slide panels do.
void CStackedWndCtrl::RemoveAll() {
    for (TDS_PANE& pane : m_panes) {
        for (CWnd* window : {static_cast<CWnd*>(pane.heading), pane.content})
            if (window != nullptr && window->GetSafeHwnd()) window->DestroyWindow();
        delete pane.heading;
        delete pane.content;
    }
    m_panes.clear();
}

// Takes ownership of both objects, either of which may be null. The new pane opens and the others
// close, so exactly one is open afterwards. Returns the new pane's index.
int CStackedWndCtrl::AddPane(CRubricButton* heading, CWnd* content) {
    for (TDS_PANE& pane : m_panes)
        pane.open = false;
    m_panes.push_back(TDS_PANE{heading, content, true});
    RecalcLayout();
    return GetPaneCount() - 1;
}

int CStackedWndCtrl::GetOpenPane() const {
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].open) return i;
    return -1;
}

// Does nothing for the pane that is already open, so a click on its heading doesn't close it.
void CStackedWndCtrl::OpenPane(int index) {
    if (index < 0 || index >= GetPaneCount() || m_panes[static_cast<size_t>(index)].open) return;
    for (int i = 0; i < GetPaneCount(); ++i)
        m_panes[static_cast<size_t>(i)].open = i == index;
    for (const TDS_PANE& pane : m_panes)
        if (pane.heading != nullptr && pane.heading->GetSafeHwnd()) pane.heading->Invalidate();
    RecalcLayout();
}

LRESULT CStackedWndCtrl::OnRubricClicked(WPARAM heading, LPARAM) {
    for (int i = 0; i < GetPaneCount(); ++i) {
        const CRubricButton* button = m_panes[static_cast<size_t>(i)].heading;
        if (button != nullptr && reinterpret_cast<WPARAM>(button->GetSafeHwnd()) == heading) {
            OpenPane(i);
            break;
        }
    }
    return 0;
}

// Stacks the headings from the top and gives the open pane the space between its heading and those
// below. With 5 panes, pane 1 open, headings of 20 and a bottom of 500, headings 0 and 1 start at
// 1 and 21. The open pane ends at 500 - 4 * 20 = 420, and the rest start at 440, 460 and 480.
void CStackedWndCtrl::RecalcLayout() {
    // Done before the window check, so the headings know their state even when the stack has no
    // window.
    for (TDS_PANE& pane : m_panes)
        if (pane.heading != nullptr) pane.heading->SetOpen(pane.open);
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    int top = client.top + 1;
    const int count = GetPaneCount();
    for (int i = 0; i < count; ++i) {
        TDS_PANE& pane = m_panes[static_cast<size_t>(i)];
        if (pane.heading != nullptr && pane.heading->GetSafeHwnd())
            pane.heading->MoveWindow(0, top, client.Width(), kHeadingHeight);
        if (pane.open) {
            const int end = client.bottom - (count - i) * kHeadingHeight;
            if (pane.content != nullptr && pane.content->GetSafeHwnd()) {
                // The slide panels are children of the dialog, not of the stack. 15 and 30 equal
                // kPaneLeft and kPaneTop in bordersetup.cpp, the stack's place in that dialog, and
                // must change together with them.
                pane.content->MoveWindow(15, top + kHeadingHeight + 30, client.Width(), end - top);
                pane.content->ShowWindow(SW_SHOW);
            }
            top = end;
        } else if (pane.content != nullptr && pane.content->GetSafeHwnd()) {
            pane.content->ShowWindow(SW_HIDE);
        }
        top += kHeadingHeight;
    }
}

void CStackedWndCtrl::OnSize(UINT, int, int) {
    RecalcLayout();
}

BOOL CStackedWndCtrl::OnEraseBkgnd(CDC*) {
    return TRUE;
}

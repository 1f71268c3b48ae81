/*
 * Draws a row of slanted tabs, finds the tab under the mouse and passes clicks and menu commands
 * to the tracker's static functions. The strip owns its TabItem objects, while the views they
 * point to belong to the host. Changes to the items only mark the layout stale; the next paint or
 * hit test measures the text, and the outlines, hit areas and tool tips all follow from those
 * widths. Host actions can remove tabs while a handler runs, so remembered pointers are checked
 * with IndexOf before use.
 */
#include "tabstrip/tabbar/wndtab.h"

#include "tabstrip/tabbar/cadmsgmag.h"
#include "tabstrip/title/frametitle.h"

#include "base/crt.h"
#include "base/wholenumber.h"
#include "ed/acdocman.h"
#include "ui/app.h"
#include "ui/gdiregion.h"
#include "ui/menu.h"
#include "win/profile.h"

#include <algorithm>

namespace {

constexpr wchar_t kSection[] = L"DocChange";

// A colour of the settings (decimal COLORREF), or the default.
COLORREF SettingColor(const wchar_t* key, COLORREF fallback) {
    wchar_t text[64] = {};
    ::GetPrivateProfileString(kSection, key, L"", text, 64, tabstrip::SettingsFile());
    long long color = 0;
    // Text that is not a whole decimal number, or lies outside 0 to 0xFFFFFF, gives the default.
    // Red is the low byte of a COLORREF, so 255 is pure red and 16711680 is blue; 16777216 is one
    // too many and falls back.
    if (!platform::ReadDecimalWhole(text, color) || color < 0 || color > 0xFFFFFF) return fallback;
    return static_cast<COLORREF>(color);
}

// The right and bottom edges are outside. An all-zero rectangle, kept for a tab without a tip,
// contains no point at all.
bool Inside(const RECT& r, POINT p) {
    return r.right > r.left && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CWndTab, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_COMMAND(CWndTab::kCloseCommand, &CWndTab::OnCloseTab)
ON_COMMAND(CWndTab::kSaveCommand, &CWndTab::OnSaveTab)
ON_COMMAND(CWndTab::kSaveAllCommand, &CWndTab::OnSaveAll)
ON_COMMAND(CWndTab::kSortUpCommand, &CWndTab::OnSortUp)
ON_COMMAND(CWndTab::kSortDownCommand, &CWndTab::OnSortDown)
END_MESSAGE_MAP()

CWndTab::CWndTab() = default;

CWndTab::~CWndTab() {
    RemoveAllItems();
    m_font.DeleteObject();
}

BOOL CWndTab::Create(CWnd* parent, const RECT& rect, UINT id) {
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// The strip owns the returned tab. The view's window handle is stored beside the pointer so that
// others can ask whether the view still lives without reading through it. Works before the strip
// has a window.
TabItem* CWndTab::AddItem(const wchar_t* name, CView* view, const wchar_t* tip) {
    auto* tab = new TabItem;
    tab->name = name ? name : L"";
    tab->view = view;
    tab->tip = tip ? tip : L"";
    tab->viewWindow = view ? view->GetSafeHwnd() : nullptr;
    m_items.Add(tab);
    m_stale = true;
    return tab;
}

bool CWndTab::RemoveItem(TabItem* tab) {
    // Cleared even when the tab turns out not to be listed, so that no menu command can reach a
    // tab that is going away.
    m_menuTarget = nullptr;
    const int index = IndexOf(tab);
    if (index < 0) return false;
    m_items.RemoveAt(index);
    m_stale = true;
    // No neighbour takes over; there is no current tab until SetCurItem is called again.
    if (m_current == tab) m_current = nullptr;
    delete tab;
    return true;
}

// Neither repaints nor checks that the tab is in the list; callers invalidate when they need it. A
// null tab clears the selection and leaves the window title alone.
void CWndTab::SetCurItem(TabItem* tab) {
    m_current = tab;
    if (tab) tabstrip::ApplyCadTitle();
}

// Must come before the first measuring, because MakeFont builds the font once from the height it
// finds then. The bar's OnCreate sets it before creating the strip.
void CWndTab::SetTabHeight(int height) {
    m_height = height;
    m_stale = true;
    if (GetSafeHwnd()) Invalidate();
}

// Only the order of the pointers changes, so m_current still names the same tab. Equal names keep
// their order in both directions. The comparison is by character code: ascending puts "Plan"
// before "c", as 'P' is 80 and 'c' is 99.
void CWndTab::SortItems(bool ascending) {
    std::vector<TabItem*> tabs;
    for (int i = 0; i < GetItemCount(); ++i)
        tabs.push_back(GetItem(i));
    std::stable_sort(tabs.begin(), tabs.end(), [ascending](const TabItem* a, const TabItem* b) {
        return ascending ? a->name.Compare(b->name) < 0 : b->name.Compare(a->name) < 0;
    });
    for (int i = 0; i < GetItemCount(); ++i)
        m_items[i] = tabs[static_cast<size_t>(i)];
    m_stale = true;
    if (GetSafeHwnd()) Invalidate();
    // Names the current document again with activation off, so sorting does not switch drawings.
    if (AcApDocument* doc = acDocManager->curDocument()) acDocManager->setCurDocument(doc, AcAp::kNone, false);
}

void CWndTab::RemoveAllItems() {
    for (int i = 0; i < GetItemCount(); ++i)
        delete GetItem(i);
    m_items.RemoveAll();
    m_widths.RemoveAll();
    m_current = nullptr;
    m_menuTarget = nullptr;
    m_stale = true;
}

TabItem* CWndTab::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? static_cast<TabItem*>(m_items[index]) : nullptr;
}

// Compares addresses without reading the tab, so it can be asked about a pointer whose tab may
// have been deleted. Null gives -1.
int CWndTab::IndexOf(const TabItem* tab) const {
    for (int i = 0; tab && i < GetItemCount(); ++i)
        if (m_items[i] == tab) return i;
    return -1;
}

// Each step is one slope plus one text width, so neighbours overlap by a slope. With a margin of
// 4, a slope of 8 and a first width of 60, tab 1 begins at 4 + 8 + 60 = 72 while tab 0 reaches to
// 4 + 16 + 60 = 80.
int CWndTab::TabLeft(int index) const {
    int left = kLeftMargin;
    for (int j = 0; j < index && j < m_widths.GetSize(); ++j)
        left += Slope() + static_cast<int>(m_widths[j]);
    return left;
}

int CWndTab::TabWidth(int index) const {
    return index >= 0 && index < m_widths.GetSize() ? static_cast<int>(m_widths[index]) : 0;
}

int CWndTab::ClientHeight() const {
    CRect client;
    GetClientRect(&client);
    return client.Height();
}

// Runs from top left down, along the bottom and up to top right, leaving the top open. For left
// 72, slope 8 and width 70 the x values are 72, 80, 150 and 158; in a client area 24 high the
// bottom is 22.
void CWndTab::TabOutline(int index, POINT points[4]) const {
    const int c = Slope(), left = TabLeft(index), w = TabWidth(index), bottom = ClientHeight() - 2;
    points[0] = {left, 0};
    points[1] = {left + c, bottom};
    points[2] = {left + c + w, bottom};
    points[3] = {left + 2 * c + w, 0};
}

TabItem* CWndTab::HitTest(int x) {
    if (m_stale) MeasureNow();
    const int c = Slope();
    for (int i = 0; i < GetItemCount() && i < m_widths.GetSize(); ++i) {
        const int left = TabLeft(i);
        // Covers the flat part and one pixel each side, so a click on a slope hits nothing. With
        // left 4, slope 8 and width 60 that is 11 to 73; the next tab, at 72, starts at 79. The
        // height is not looked at.
        if (x >= left + c - 1 && x <= left + c + TabWidth(i) + 1) return GetItem(i);
    }
    return nullptr;
}

// Made once and kept, so a changed font name in the settings has no effect on this strip. The
// positive height asks for a character cell that high.
void CWndTab::MakeFont() {
    if (m_font.GetSafeHandle()) return;
    wchar_t face[32] = {};
    ::GetPrivateProfileString(kSection, L"FontName", L"宋体", face, 32, tabstrip::SettingsFile());
    m_font.CreateFont(m_height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                      CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// A click before the first paint measures the tabs as the paint would.
void CWndTab::MeasureNow() {
    if (!GetSafeHwnd()) return;
    MakeFont();
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    RecalcLayout(&dc);
    dc.SelectObject(old);
}

// The caller must have m_font selected in dc, or the widths will not fit the text that is painted.
void CWndTab::RecalcLayout(CDC* dc) {
    const int count = GetItemCount();
    m_widths.SetSize(count);
    for (int i = 0; i < count; ++i) {
        SIZE size{};
        const CString& name = GetItem(i)->name;
        dc->GetTextExtentPoint32(name, name.GetLength(), &size);
        m_widths[i] = static_cast<DWORD>(size.cx + 2 * kTextInset);
    }
    m_stale = false;
    if (!m_toolTip.GetSafeHwnd()) return;
    // The tools of the earlier layout go, whatever their number.
    for (size_t i = 0; i < m_toolRects.size(); ++i)
        m_toolTip.DelTool(this, i);
    // One entry per tab, with the index as the tool's id; the entry stays zero where there is no
    // tip. Its size tells the next layout how many tools to delete.
    m_toolRects.assign(static_cast<size_t>(count), RECT{});
    const int c = Slope(), bottom = ClientHeight() - 2;
    for (int i = 0; i < count; ++i) {
        const TabItem* tab = GetItem(i);
        if (tab->tip.IsEmpty()) continue;
        // The tool area starts after the left slope, so it matches the flat part of the tab.
        const int left = TabLeft(i) + c;
        RECT r{left, 0, left + TabWidth(i), bottom};
        m_toolTip.AddTool(this, tab->tip, &r, static_cast<UINT_PTR>(i));
        m_toolRects[static_cast<size_t>(i)] = r;
    }
}

int CWndTab::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    // The automatic setting changes all the delays at once, so it must come before the separate
    // ones or it would overwrite them.
    m_toolTip.SetDelayTime(TTDT_AUTOMATIC, 1);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, 500);
    m_toolTip.SetDelayTime(TTDT_INITIAL, 500);
    m_toolTip.SetDelayTime(TTDT_RESHOW, 500);
    m_toolTip.Activate(TRUE);
    return 0;
}

BOOL CWndTab::PreTranslateMessage(MSG* msg) {
    if (msg && m_toolTip.GetSafeHwnd()) {
        bool relay = true;
        if (msg->message == WM_MOUSEMOVE) {
            // The coordinates are signed 16-bit values: 0xFFFB must read as -5, not 65531, when
            // the mouse is left of or above the window. Moves outside the tool areas are not
            // passed on, but other messages are.
            const POINT at{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
            relay = std::any_of(m_toolRects.begin(), m_toolRects.end(), [&](const RECT& r) { return Inside(r, at); });
        }
        if (relay) m_toolTip.RelayEvent(msg);
    }
    return CWnd::PreTranslateMessage(msg);
}

void CWndTab::OnPaint() {
    CPaintDC dc(this);
    MakeFont();
    CFont* oldFont = dc.SelectObject(&m_font);
    // Measures only after the font is selected, and before any position is computed from the
    // widths.
    if (m_stale) RecalcLayout(&dc);

    const COLORREF text = SettingColor(L"TabTextColor", RGB(0, 0, 255));
    SettingColor(L"TabBKColor", ::GetSysColor(COLOR_BTNFACE)); // read; the other tabs are not filled
    const COLORREF currentText = SettingColor(L"CurTabTextColor", RGB(255, 0, 0));
    const COLORREF currentFill = SettingColor(L"CurTabBKColor", ::GetSysColor(COLOR_WINDOW));

    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    const int c = Slope(), count = GetItemCount();
    // Puts five sixths of the spare height above the text: for a client height of 24 and a font of
    // 16, 8 * 5 / 6 gives 6.
    const int textTop = ((ClientHeight() - m_height) * 5) / 6;
    // The current tab is only noted in this pass and drawn again after it, so that its fill lies
    // over the slopes of its neighbours. It stays -1 when no tab is current.
    int current = -1;
    for (int i = 0; i < count; ++i) {
        const TabItem* tab = GetItem(i);
        if (tab == m_current) current = i;
        const int left = TabLeft(i), w = TabWidth(i);
        dc.TextOut(left + c + kTextInset, textTop, tab->name);
        POINT points[4];
        TabOutline(i, points);
        // Every tab but the last stops its right slope where the next begins.
        if (i + 1 < count) points[3] = {left + c + w + c / 2, c};
        dc.Polyline(points, 4);
    }
    dc.SelectObject(oldPen);

    if (current >= 0) {
        POINT points[4];
        TabOutline(current, points);
        CRgn region;
        // The region closes the open top side of the outline, and the fill covers the text from
        // the first pass, which is why the name is written again below.
        region.CreatePolygonRgn(points, 4, ALTERNATE);
        CBrush fill(currentFill);
        ::FillRgn(dc.GetSafeHdc(), static_cast<HRGN>(region), static_cast<HBRUSH>(fill));
        dc.Polyline(points, 4);
        dc.SetTextColor(currentText);
        dc.TextOut(points[1].x + kTextInset, textTop, m_current->name);
    }
    dc.SelectObject(oldFont);
}

void CWndTab::OnLButtonDown(UINT flags, CPoint point) {
    TabItem* tab = HitTest(point.x);
    if (tab && tab != m_current) {
        // Marked current before the activation, which comes back through the frame's hook and
        // selects the same tab again. Clicking the current tab does nothing here.
        SetCurItem(tab);
        CCadMsgMag::ActivateTab(tab);
        Invalidate();
    }
    CWnd::OnLButtonDown(flags, point);
}

void CWndTab::OnLButtonDblClk(UINT flags, CPoint point) {
    // The close can delete the tab, so the pointer is not used after it.
    if (TabItem* tab = HitTest(point.x)) CCadMsgMag::CloseTabDocument(tab);
    CWnd::OnLButtonDblClk(flags, point);
}

void CWndTab::OnRButtonDown(UINT flags, CPoint point) {
    if (TabItem* tab = HitTest(point.x)) {
        // The menu is in this module's resources. The push is matched by the pop below, which runs
        // even when the menu fails to load.
        acDocManager->pushResourceHandle(tabstrip::ModuleInstance());
        CMenu menu;
        if (menu.LoadMenu(kMenuId)) {
            CPoint at = point;
            ClientToScreen(&at);
            // The target is set before tracking: the chosen command may
            // arrive while the menu closes, before the tracking returns.
            m_menuTarget = tab;
            if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
            menu.DestroyMenu();
        }
        acDocManager->popResourceHandle();
    }
    CWnd::OnRButtonDown(flags, point);
}

void CWndTab::OnCloseTab() {
    // Taken and cleared first, so one menu choice acts once. IndexOf then refuses a tab that was
    // removed while the menu was open.
    TabItem* tab = m_menuTarget;
    m_menuTarget = nullptr;
    if (IndexOf(tab) >= 0) CCadMsgMag::CloseTabDocument(tab);
}

void CWndTab::OnSaveTab() {
    TabItem* tab = m_menuTarget;
    m_menuTarget = nullptr;
    if (IndexOf(tab) >= 0) CCadMsgMag::SaveTabDocument(tab);
}

void CWndTab::OnSaveAll() {
    AcApDocument* remembered = acDocManager->curDocument();
    // Works on a copy, because saving runs host code that may change the list; a tab that has gone
    // by its turn is skipped.
    std::vector<TabItem*> tabs;
    for (int i = 0; i < GetItemCount(); ++i)
        tabs.push_back(GetItem(i));
    for (TabItem* tab : tabs)
        if (IndexOf(tab) >= 0) CCadMsgMag::SaveTabDocument(tab);
    // Each save leaves its own drawing current, so the one from before is put back at the end.
    if (remembered) acDocManager->setCurDocument(remembered, AcAp::kNone, true);
}

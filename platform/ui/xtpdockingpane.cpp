/*
 * Keeps docked panes in rows at the sides of a frame and adds a tab view of MDI children, border
 * painting and two steps for the UI driver. A manager is given its site first, then creates panes;
 * each pane gets a window inside a row, and the row is a control bar that the frame lays out.
 * Showing an open pane without content sends the site a message, and the site answers by attaching
 * a window. Closing and reopening both go through Relayout, which resizes the frame and then the
 * row. The driver steps find the manager through a shared list of live managers, matched by the
 * site's window handle.
 */
#include "ui/xtpdockingpane.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/statusbar.h"
#include "ui/xtpcommandbars.h"
#include "ui/xtpstatusbar.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CXTPStatusBar, CStatusBar)

namespace {
// The managers alive, to find a frame's panes for the driver's steps.
std::vector<CXTPDockingPaneManager*>& LiveManagers() {
    // Being local to the function, the list is built on first use, so it is ready even for a
    // manager constructed during static initialisation, and it is destroyed after such a manager.
    static std::vector<CXTPDockingPaneManager*> managers;
    return managers;
}

// Compares window handles instead of object pointers, so a different CWnd object for the same
// window still matches. Managers without a site are skipped, and the earliest constructed match
// wins.
CXTPDockingPaneManager* ManagerOf(CWnd* frame) {
    if (!frame) return nullptr;
    for (CXTPDockingPaneManager* m : LiveManagers())
        if (m->GetSite() && m->GetSite()->GetSafeHwnd() == frame->GetSafeHwnd()) return m;
    return nullptr;
}

// A pane's own window: a captioned window that keeps its content over its
// whole client area.
class PaneWindow : public CWnd {
public:
    void OnSize(UINT type, int cx, int cy) override {
        CWnd::OnSize(type, cx, cy);
        // Only the first child is resized, which is enough for a pane holding one attached window.
        if (CWnd* child = GetWindow(GW_CHILD)) child->MoveWindow(0, 0, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaneWindow, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

// A row of panes docked to one side of the frame.
class DockRow : public CControlBar {
public:
    explicit DockRow(DWORD side) : m_side(side) {}
    DWORD GetFixedSide() const override { return m_side; }
    bool Horizontal() const { return m_side == CBRS_ALIGN_TOP || m_side == CBRS_ALIGN_BOTTOM; }
    // Gives just the thickness of the row, as the largest extent among its open panes; the other
    // dimension stays 0. A left row with open panes 200 and 150 wide returns (200, 0). Closed
    // panes count for nothing, so a row with none open has thickness 0.
    CSize CalcFixedLayout(BOOL, BOOL) override {
        int extent = 0;
        for (const CXTPDockingPane* p : panes)
            if (!p->IsClosed()) extent = std::max(extent, Horizontal() ? p->GetRect().Height() : p->GetRect().Width());
        return Horizontal() ? CSize(0, extent) : CSize(extent, 0);
    }
    bool AnyOpen() const {
        return std::any_of(panes.begin(), panes.end(), [](const CXTPDockingPane* p) { return !p->IsClosed(); });
    }
    // The first open pane takes what the others leave.
    void Arrange() {
        if (!m_hWnd) return;
        CRect client;
        GetClientRect(&client);
        const int length = Horizontal() ? client.Width() : client.Height();
        int fixed = 0;
        CXTPDockingPane* stretch = nullptr;
        // First pass: picks the first open pane to stretch and adds up the requested lengths of
        // the other open ones. With a row 600 high and panes of 200, 150 and 100, fixed is 250 and
        // the first pane gets 350 instead of its own 200.
        for (CXTPDockingPane* p : panes) {
            if (p->IsClosed()) continue;
            if (!stretch)
                stretch = p;
            else
                fixed += Horizontal() ? p->GetRect().Width() : p->GetRect().Height();
        }
        int at = 0;
        for (CXTPDockingPane* p : panes) {
            if (p->IsClosed() || !p->GetPaneWindow()) continue;
            int size = Horizontal() ? p->GetRect().Width() : p->GetRect().Height();
            if (p == stretch) size = std::max(0, length - fixed);
            // Keeps later panes inside the row when it is too short. For the same panes in a row
            // 200 high, the first gets 0, the second 150 and the third only the remaining 50. The
            // inner max keeps the upper bound from going below 0, which std::clamp requires.
            size = std::clamp(size, 0, std::max(0, length - at));
            if (Horizontal())
                p->GetPaneWindow()->MoveWindow(at, 0, size, client.Height());
            else
                p->GetPaneWindow()->MoveWindow(0, at, client.Width(), size);
            at += size;
        }
    }
    void OnSize(UINT type, int cx, int cy) override {
        CControlBar::OnSize(type, cx, cy);
        Arrange();
    }
    // Panes in screen order, left to right or top to bottom. The pointers are not owned here; the
    // manager's m_panes owns the panes.
    std::vector<CXTPDockingPane*> panes;
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_side;
};
BEGIN_MESSAGE_MAP(DockRow, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

DWORD SideOf(XTPDockingPaneDirection direction) {
    switch (direction) {
    case xtpPaneDockLeft: return CBRS_ALIGN_LEFT;
    case xtpPaneDockRight: return CBRS_ALIGN_RIGHT;
    case xtpPaneDockTop: return CBRS_ALIGN_TOP;
    // Bottom serves both its own direction and any value not listed above.
    default: return CBRS_ALIGN_BOTTOM;
    }
}

// Accepts the text only if the whole of it is a number: "12x" stops after 2 of 3 characters, so ok
// is false. Empty, non-numeric and out-of-range text makes std::stoi throw, which ends as ok false
// and id 0.
int ParseId(const std::wstring& text, bool& ok) {
    std::size_t used = 0;
    int id = 0;
    try {
        id = std::stoi(text, &used);
    } catch (...) {
        used = 0;
    }
    ok = used != 0 && used == text.size();
    return id;
}

// Strips blanks only, not tabs or line breaks; text made up of blanks gives an empty string.
std::wstring Trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void RecordLines(const std::vector<std::wstring>& lines) {
    for (const std::wstring& line : lines)
        platform::Interaction::Instance().Record(line);
}

CWnd* MainWindow(std::wstring& error) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) {
        error = L"no main window";
        return nullptr;
    }
    return main;
}

// "pane show ID" / "pane list ID".
bool PaneStep(const std::wstring& rest, std::wstring& error) {
    CWnd* main = MainWindow(error);
    if (!main) return false;
    const std::wstring args = Trimmed(rest);
    const std::size_t blank = args.find(L' ');
    const std::wstring verb = args.substr(0, blank);
    bool ok = false;
    // Without a blank there is no id, so ok stays false and the usage error below is reported,
    // even for a correct verb.
    const int id = blank == std::wstring::npos ? 0 : ParseId(Trimmed(args.substr(blank)), ok);
    if (!ok || (verb != L"show" && verb != L"list")) {
        error = L"pane needs show ID or list ID";
        return false;
    }
    if (verb == L"show") return ui::ShowDockingPane(main, static_cast<UINT>(id), &error);
    CXTPDockingPaneManager* manager = ManagerOf(main);
    CXTPDockingPane* pane = manager ? manager->FindPane(static_cast<UINT>(id)) : nullptr;
    if (!pane) {
        error = L"no pane " + std::to_wstring(id);
        return false;
    }
    // Checked separately because DescribeDockingPane returns an empty list for a pane without
    // content, which would otherwise look like a successful step with nothing to record.
    if (!pane->GetChild()) {
        error = L"pane " + std::to_wstring(id) + L" has no window";
        return false;
    }
    RecordLines(ui::DescribeDockingPane(main, static_cast<UINT>(id)));
    return true;
}

// "status": the status bar's boxes.
bool StatusStep(const std::wstring&, std::wstring& error) {
    CWnd* main = MainWindow(error);
    if (!main) return false;
    auto* frame = dynamic_cast<CFrameWnd*>(main);
    if (!frame || !frame->GetControlBar(AFX_IDW_STATUS_BAR)) {
        error = L"no status bar";
        return false;
    }
    RecordLines(ui::DescribeStatusBoxes(main));
    return true;
}

// The initialiser runs both registrations through the comma operator, so the steps are added
// during static initialisation without a call from the program.
const bool gStepsAdded = (ui::SetHostStep(L"pane", PaneStep), ui::SetHostStep(L"status", StatusStep), true);
} // namespace

// --- panes ------------------------------------------------------------------

CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneManager* manager, UINT id, const CRect& rect,
                                 XTPDockingPaneDirection direction, CXTPDockingPane* neighbour)
    : m_manager(manager), m_id(id), m_rect(rect), m_direction(direction), m_neighbour(neighbour) {}

CXTPDockingPane::~CXTPDockingPane() {
    // The handle is tested because the window may already have been destroyed along with its
    // parent.
    if (m_window && m_window->GetSafeHwnd()) m_window->DestroyWindow();
}

void CXTPDockingPane::SetTitle(LPCTSTR title) {
    m_title = title ? title : L"";
    if (m_window && m_window->GetSafeHwnd()) m_window->SetWindowText(m_title);
}

// The child is remembered even when it or the pane has no window yet; only the reparenting is
// skipped then. A non-null child also stops ShowPane from asking the site again, while attaching
// null makes the next show ask once more.
void CXTPDockingPane::Attach(CWnd* child) {
    m_child = child;
    if (!child || !child->GetSafeHwnd() || !m_window || !m_window->GetSafeHwnd()) return;
    ::SetParent(child->GetSafeHwnd(), m_window->GetSafeHwnd());
    CRect client;
    m_window->GetClientRect(&client);
    // Sized here because PaneWindow::OnSize fits the child only when the pane's own size changes
    // later.
    child->MoveWindow(0, 0, client.Width(), client.Height());
    child->ShowWindow(SW_SHOW);
}

void CXTPDockingPane::Close() {
    // Must be set before Relayout, since the row's visibility, thickness and arrangement all read
    // it. The rectangle and the child are kept, so ShowPane can bring the pane back at its
    // requested size with the same content.
    m_closed = true;
    if (m_window && m_window->GetSafeHwnd()) m_window->ShowWindow(SW_HIDE);
    m_manager->Relayout(this);
}

// --- the manager ------------------------------------------------------------

CXTPDockingPaneManager::CXTPDockingPaneManager() {
    LiveManagers().push_back(this);
}

CXTPDockingPaneManager::~CXTPDockingPaneManager() {
    std::erase(LiveManagers(), this);
}

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* site) {
    if (!site || !site->GetSafeHwnd()) return FALSE;
    // Only the pointer is stored. This has to succeed before CreatePane, which returns null
    // without a site that has a window.
    m_site = site;
    return TRUE;
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(UINT id, const CRect& rect, XTPDockingPaneDirection direction,
                                                    CXTPDockingPane* neighbour) {
    // Ids are unique within a manager, so a second pane with a used id is refused and the existing
    // one is left as it is.
    if (!m_site || !m_site->GetSafeHwnd() || FindPane(id)) return nullptr;
    auto pane = std::make_unique<CXTPDockingPane>(this, id, rect, direction, neighbour);
    pane->m_title = (L"Pane " + std::to_wstring(id)).c_str();
    // Beside a pane: in its row; else a new row at the frame's side.
    auto* row = neighbour ? static_cast<DockRow*>(neighbour->m_row) : nullptr;
    if (!row) {
        auto made = std::make_unique<DockRow>(SideOf(direction));
        if (!made->CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_site, 0))
            return nullptr;
        row = made.get();
        m_rows.push_back(std::move(made));
    }
    pane->m_window = std::make_unique<PaneWindow>();
    if (!pane->m_window->Create(nullptr, pane->m_title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, rect.Width(), rect.Height()), row, id))
        return nullptr;
    pane->m_row = row;
    // Left and top insert before the neighbour, right and bottom after it: with A in the row,
    // adding B at the bottom of A gives A, B, and at the top gives B, A. A null neighbour is not
    // found in the row, so the pane goes to the end.
    auto at = std::find(row->panes.begin(), row->panes.end(), neighbour);
    const bool before = direction == xtpPaneDockLeft || direction == xtpPaneDockTop;
    if (at == row->panes.end())
        row->panes.push_back(pane.get());
    else
        row->panes.insert(before ? at : at + 1, pane.get());
    m_panes.push_back(std::move(pane));
    // The local pointer is empty after the move, so the pane is reached through m_panes. Its
    // address stays valid as the vector grows because the vector holds unique_ptrs.
    Relayout(m_panes.back().get());
    return m_panes.back().get();
}

void CXTPDockingPaneManager::Relayout(CXTPDockingPane* pane) {
    auto* row = pane ? static_cast<DockRow*>(pane->m_row) : nullptr;
    if (!row || !row->GetSafeHwnd()) return;
    // Order matters: the row is shown or hidden first, then the frame recomputes its layout from
    // the row's thickness, and finally the panes are placed in the resulting area.
    row->ShowWindow(row->AnyOpen() ? SW_SHOW : SW_HIDE);
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_site); frame && frame->GetSafeHwnd()) frame->RecalcLayout();
    // Called explicitly because the row may keep its size and get no size message, for example
    // when one of two equally wide panes in a left row closes.
    row->Arrange();
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(UINT id) const {
    for (const auto& p : m_panes)
        if (p->GetID() == id) return p.get();
    return nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int index) const {
    return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<std::size_t>(index)].get() : nullptr;
}

// A missing bitmap changes nothing. Otherwise each listed pane that exists gets the same bitmap
// id, and ids without a pane are skipped, so panes must be created before this call. The array
// must hold at least count entries.
BOOL CXTPDockingPaneManager::SetIcons(UINT bitmapId, const int* ids, int count, COLORREF mask) {
    if (!platform::FindBinaryResource(nullptr, RT_BITMAP, bitmapId)) return FALSE;
    m_mask = mask;
    for (int i = 0; i < count; ++i)
        if (CXTPDockingPane* pane = FindPane(static_cast<UINT>(ids[i]))) pane->m_iconId = static_cast<int>(bitmapId);
    return TRUE;
}

void CXTPDockingPaneManager::ShowPane(UINT id) {
    ShowPane(FindPane(id));
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pane) {
    if (!pane || !m_site || !m_site->GetSafeHwnd()) return;
    // Read before the flag is cleared, so that the layout is recomputed only when a closed pane
    // reopens and not on each show.
    const bool wasClosed = pane->m_closed;
    pane->m_closed = false;
    if (pane->m_window && pane->m_window->GetSafeHwnd()) pane->m_window->ShowWindow(SW_SHOW);
    if (wasClosed) Relayout(pane);
    if (pane->m_child || m_asking) return;
    // The site answers by attaching its window; a re-entrant show waits.
    m_asking = true;
    // SendMessage returns after the site has handled the notification, so an answering Attach has
    // already run by then. If the site attaches nothing, m_child stays null and the next show asks
    // again.
    m_site->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW, reinterpret_cast<LPARAM>(pane));
    m_asking = false;
}

void CXTPDockingPaneManager::UpdatePanes() {
    // Fills open panes that still lack content and leaves closed ones closed. The site's handler
    // runs inside this loop, so it must not create panes: growing m_panes would invalidate the
    // iteration.
    for (const auto& p : m_panes)
        if (!p->m_closed && !p->m_child) ShowPane(p.get());
}

void CXTPDockingPaneManager::GetLayout(CXTPDockingPaneLayout* layout) const {
    if (!layout) return;
    // The layout is a snapshot that replaces its earlier contents; later changes to the panes do
    // not reach it. The explicit comparison turns the BOOL into the bool that the braced
    // initialiser needs.
    layout->m_panes.clear();
    for (const auto& p : m_panes)
        layout->m_panes.push_back({p->GetID(), static_cast<int>(p->GetDirection()), p->GetRect(), p->IsClosed() != FALSE});
}

void CXTPDockingPaneLayout::Save(LPCTSTR name) const {
    CWinApp* app = AfxGetApp();
    if (!app || !name) return;
    const std::wstring base = name;
    // For the name "Main" and two panes this writes Panes=2 in "Main-Summary", then the sections
    // "Main-Pane0" and "Main-Pane1". Sections are numbered by position, with the pane's id stored
    // inside, and the count tells how many of them belong to this save.
    app->WriteProfileInt((base + L"-Summary").c_str(), L"Panes", static_cast<int>(m_panes.size()));
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const PaneState& p = m_panes[i];
        const std::wstring section = base + L"-Pane" + std::to_wstring(i);
        app->WriteProfileInt(section.c_str(), L"ID", static_cast<int>(p.id));
        app->WriteProfileInt(section.c_str(), L"Direction", p.direction);
        // Stored as left, top, right, bottom, so a pane at the origin 200 wide and 300 high
        // becomes "0,0,200,300".
        const std::wstring rect = std::to_wstring(p.rect.left) + L"," + std::to_wstring(p.rect.top) + L"," +
                                  std::to_wstring(p.rect.right) + L"," + std::to_wstring(p.rect.bottom);
        app->WriteProfileString(section.c_str(), L"Rect", rect.c_str());
        app->WriteProfileInt(section.c_str(), L"Closed", p.closed ? 1 : 0);
    }
}

// --- the tabbed workspace ---------------------------------------------------

BOOL CXTPTabClientWnd::Attach(CMDIFrameWnd* frame, BOOL) {
    if (!frame) return FALSE;
    // The tab view keeps no list of its own: count, captions and selection are read from the
    // frame's children at each call, so an index is good only until the children change.
    m_frame = frame;
    return TRUE;
}

int CXTPTabClientWnd::GetItemCount() const {
    return m_frame ? static_cast<int>(m_frame->ChildFrames().size()) : 0;
}

CString CXTPTabClientWnd::GetItemText(int index) const {
    if (!m_frame) return CString();
    const std::vector<CMDIChildWnd*> children = m_frame->ChildFrames();
    if (index < 0 || index >= static_cast<int>(children.size())) return CString();
    CString text;
    children[static_cast<std::size_t>(index)]->GetWindowText(text);
    return text;
}

int CXTPTabClientWnd::GetSelectedItem() const {
    if (!m_frame) return -1;
    const std::vector<CMDIChildWnd*> children = m_frame->ChildFrames();
    // With no active child the search finds nothing and the result is -1, the same as without a
    // frame.
    const auto it = std::find(children.begin(), children.end(), m_frame->MDIGetActive());
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

// --- the thin border --------------------------------------------------------

namespace ui {

void RemoveBorderStyles(CWnd& wnd) {
    wnd.ModifyStyle(WS_BORDER, 0);
    wnd.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    // The styles may have been gone already: the frame is computed anyway.
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

COLORREF XtremeColor(int index) {
    // The blue theme of the ribbon frame: colour 5 is its frame's light blue.
    return index == XPCOLOR_FRAME ? RGB(0xC5, 0xD5, 0xEA) : ::GetSysColor(COLOR_3DFACE);
}

void OfficeBorderEdge(COLORREF& topLeft, COLORREF& bottomRight) {
    topLeft = RGB(0x8D, 0xB2, 0xE3);
    bottomRight = RGB(0x65, 0x93, 0xCF);
}

void PaintOfficeBorder(CWnd& wnd) {
    if (!wnd.GetSafeHwnd()) return;
    CRect window;
    wnd.GetWindowRect(&window);
    CPoint origin(0, 0);
    wnd.ClientToScreen(&origin);
    // The border width is the smaller distance from the window's corner to the client area's
    // corner, so a caption does not count as border. With the window at (100, 100) and the client
    // area at (102, 130), edge is 2.
    const int edge = std::min(origin.x - window.left, origin.y - window.top);
    // Starts at (0, 0) because a window DC has its origin at the window's top left corner, not at
    // the client area's.
    CRect outer(0, 0, window.Width(), window.Height());
    COLORREF topLeft = 0, bottomRight = 0;
    OfficeBorderEdge(topLeft, bottomRight);
    CWindowDC dc(&wnd);
    dc.Draw3dRect(&outer, topLeft, bottomRight);
    // The second ring is drawn only where the border is at least two pixels wide; on a one-pixel
    // border it would fall on the client area.
    if (edge > 1) {
        outer.DeflateRect(1, 1);
        const COLORREF inner = XtremeColor(XPCOLOR_FRAME);
        dc.Draw3dRect(&outer, inner, inner);
    }
}

// --- the driver's reading of panes and status boxes -------------------------

std::vector<std::wstring> DescribeStatusBoxes(CWnd* frame) {
    auto* asFrame = dynamic_cast<CFrameWnd*>(frame);
    CControlBar* bar = asFrame ? asFrame->GetControlBar(AFX_IDW_STATUS_BAR) : nullptr;
    return bar ? DescribeControls(bar->GetSafeHwnd()) : std::vector<std::wstring>{};
}

// True means the pane was found and told to show, not that the site supplied a window for it. The
// error pointer may be null.
bool ShowDockingPane(CWnd* frame, UINT id, std::wstring* error) {
    CXTPDockingPaneManager* manager = ManagerOf(frame);
    if (!manager || !manager->FindPane(id)) {
        if (error) *error = L"no pane " + std::to_wstring(id);
        return false;
    }
    manager->ShowPane(id);
    return true;
}

std::vector<std::wstring> DescribeDockingPane(CWnd* frame, UINT id) {
    CXTPDockingPaneManager* manager = ManagerOf(frame);
    CXTPDockingPane* pane = manager ? manager->FindPane(id) : nullptr;
    // An unknown pane and one without content both give an empty list. The description starts at
    // the pane's own window, which is the parent of the attached child.
    if (!pane || !pane->GetChild() || !pane->GetPaneWindow()) return {};
    return DescribeControls(pane->GetPaneWindow()->GetSafeHwnd());
}

} // namespace ui

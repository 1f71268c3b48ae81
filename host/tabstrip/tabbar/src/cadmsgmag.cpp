/*
 * Keeps a docked strip of tabs in step with the host's open drawings and carries out tab actions
 * on them. Application messages, subclassed drawing frames and a document reactor all lead to the
 * same few tracker calls, which compare the tabs with the views that CollectViews finds now. Since
 * one event can arrive by several of these routes, the calls are written so that a repeat finds
 * nothing left to do. The routes reach the tracker through one global pointer, and the frame hooks
 * live in a map keyed by window handle. The bar has to exist before a tab can be added, so calls
 * made without one return early.
 */
#include "tabstrip/tabbar/cadmsgmag.h"

#include "tabstrip/title/frametitle.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/docview.h"
#include "win/debugout.h"
#include "win/profile.h"
#include "win/window.h"
#include "win/windowprop.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Not owned here: SetTheCadMsgMag stores the pointer and nothing in this file deletes it. While it
// is null the frame hooks and the reactor leave the tabs alone.
CCadMsgMag* g_tracker = nullptr;
// The subclassed drawing frames.
std::map<HWND, CChildMDIWndHook*> g_hooks;

// Follows tab->view, so the caller first checks that tab->viewWindow is still a window; a closed
// drawing's tab can hold a dead view pointer.
CString TitleOf(const TabItem* tab) {
    CDocument* doc = tab->view ? tab->view->GetDocument() : nullptr;
    return doc ? doc->GetTitle() : CString();
}

CMDIChildWnd* ChildFrameOf(CView* view) {
    return view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
}

} // namespace

CCadMsgMag* TheCadMsgMag() {
    return g_tracker;
}

void SetTheCadMsgMag(CCadMsgMag* tracker) {
    g_tracker = tracker;
}

// "C:\Jobs\Plan.dwg" has its last backslash at 7, so Mid(8) leaves "Plan.dwg" and the tab reads
// "Plan". A bare ".dwg" is kept because its length is not above 4, and the comparison is
// case-sensitive, so "Plan2.DWG" keeps its ending. A null title gives an empty name.
CString TabNameFromTitle(const wchar_t* title) {
    CString name = title ? title : L"";
    const int slash = name.ReverseFind(L'\\');
    if (slash >= 0) name = name.Mid(slash + 1);
    if (name.GetLength() > 4 && name.Right(4) == L".dwg") name = name.Left(name.GetLength() - 4);
    return name;
}

// --- The bar ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCustomDialogBar, CDialogBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

CCustomDialogBar::CCustomDialogBar()
    : m_height(static_cast<int>(::GetPrivateProfileInt(L"DocChange", L"Height", 24, tabstrip::SettingsFile()))) {}

// A null parent is refused before the base class sees it. The message here comes in addition to
// the one CreateTabBar prints for the same failure.
BOOL CCustomDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    if (parent && CDialogBar::Create(parent, templateId, style, id)) return TRUE;
    acutPrintf(L"\n 创建对话框条失败!");
    return FALSE;
}

int CCustomDialogBar::OnCreate(LPCREATESTRUCT cs) {
    if (CDialogBar::OnCreate(cs) == -1) return -1;
    m_tabs.SetTabHeight(m_height - 8);
    CRect client;
    GetClientRect(&client);
    // With the default height of 24 the strip runs from -4 to 20, still 24 high but shifted up by
    // 4, and its tabs are 16 high. The width of 32767 lets the strip reach across the bar however
    // far the bar is stretched, so it needs no resizing.
    const RECT strip{client.left, client.top - 4, client.left + 32767, client.top + m_height - 4};
    m_tabs.Create(this, strip, kStripId);
    return 0;
}

// --- The tracker ----------------------------------------------------------

CCadMsgMag::~CCadMsgMag() {
    // The window goes before the C++ object, while the bar can still handle its closing messages.
    if (m_bar) {
        m_bar->DestroyWindow();
        delete m_bar;
        m_bar = nullptr;
    }
}

// Null means there is no bar; the other methods use this as their test before touching m_bar.
CWndTab* CCadMsgMag::Tabs() const {
    return m_bar ? &m_bar->Tabs() : nullptr;
}

// Looks at the first document template only and takes the first view of each document. The list is
// emptied at the start, so an early return hands back an empty list and not the caller's old
// contents.
void CCadMsgMag::CollectViews(std::vector<CView*>& list) {
    list.clear();
    if (!acedGetAcadFrame()) return;
    CWinApp* app = acedGetAcadWinApp();
    if (!app) return;
    POSITION pos = app->GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = pos ? app->GetNextDocTemplate(pos) : nullptr;
    if (!docTemplate) return;
    for (POSITION d = docTemplate->GetFirstDocPosition(); d;) {
        CDocument* doc = docTemplate->GetNextDoc(d);
        POSITION v = doc ? doc->GetFirstViewPosition() : nullptr;
        // A view whose window is already gone does not count as open, even if its document still
        // lists it. RemoveClosedTabs relies on this when a frame is destroyed before its drawing.
        if (CView* view = v ? doc->GetNextView(v) : nullptr)
            if (::IsWindow(view->GetSafeHwnd())) list.push_back(view);
    }
}

// Needs m_bar. The hook's result is ignored, because a frame that is already hooked simply returns
// false.
void CCadMsgMag::AddTab(CView* view) {
    CDocument* doc = view->GetDocument();
    const CString title = doc ? doc->GetTitle() : CString();
    m_bar->Tabs().AddItem(TabNameFromTitle(title), view, title);
    if (CMDIChildWnd* frame = ChildFrameOf(view)) HookChildFrame(frame->GetSafeHwnd());
}

void CCadMsgMag::CreateTabBar(const std::vector<CView*>& views, CView* active) {
    CreateTabBar(views, active, acedGetAcadFrame());
}

// Fills the strip before any window exists, which works because adding an item only stores it and
// marks the layout stale. A second call does nothing while a bar exists. A null frame is reported
// here and then makes the bar's Create fail, so the cleanup below also covers that case.
void CCadMsgMag::CreateTabBar(const std::vector<CView*>& views, CView* active, CMDIFrameWnd* frame) {
    if (m_bar) return;
    if (!frame) acutPrintf(L"\n 取CAD窗口失败!");
    m_bar = new CCustomDialogBar;
    for (CView* view : views) {
        AddTab(view);
        // AddTab appends, so the last item is the one just added for this view.
        if (view == active) m_bar->Tabs().SetCurItem(m_bar->Tabs().GetItem(m_bar->Tabs().GetItemCount() - 1));
    }
    BOOL made = FALSE;
    {
        // The dialog template is in this module, not in the host, so the lookup is redirected
        // while the bar is created. The block ends the redirection before the host's frame is
        // asked to dock.
        CAcModuleResourceOverride resources(tabstrip::ModuleInstance());
        made = m_bar->Create(frame, CCustomDialogBar::kTemplateId,
                             CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_DIALOGBAR);
    }
    if (!made) {
        acutPrintf(L"\n 创建对话框条失败!");
        // Deleting the bar also frees the tabs added above, and a null m_bar makes the later
        // messages return early. Frames hooked by AddTab stay hooked until they are destroyed or
        // ReleaseFrameHooks runs.
        delete m_bar;
        m_bar = nullptr;
        return;
    }
    m_bar->m_sizeDefault = CSize(32767, m_bar->BarHeight());
    // Both the bar and the frame must allow the bottom side before DockControlBar can place the
    // bar there.
    m_bar->EnableDocking(CBRS_ALIGN_BOTTOM);
    frame->EnableDocking(CBRS_ALIGN_BOTTOM);
    frame->DockControlBar(m_bar);
    frame->RecalcLayout();
}

// Start-up builds the bar, a load adds a tab, an unload sweeps the closed ones and a save rereads
// the titles. Other messages are ignored.
void CCadMsgMag::OnAppMessage(AcRx::AppMsgCode msg) {
    switch (msg) {
    case AcRx::kInitAppMsg: {
        std::vector<CView*> views;
        CollectViews(views);
        CView* active = acedGetAcadDwgView();
        // No bar is built in this case, and the load messages that follow find Tabs() null, so
        // drawings opened later get no tabs either.
        if (!active) {
            acutPrintf(L"\n %s", L"当前没有活动的视!");
            return;
        }
        CreateTabBar(views, active);
        return;
    }
    case AcRx::kLoadDwgMsg: {
        CWndTab* tabs = Tabs();
        if (!tabs) return;
        std::vector<CView*> views;
        CollectViews(views);
        // Adds the first view that has no tab and stops, so one load message brings at most one
        // new tab.
        for (CView* view : views) {
            bool known = false;
            for (int i = 0; i < tabs->GetItemCount() && !known; ++i)
                known = tabs->GetItem(i)->view == view;
            if (!known) {
                AddTab(view);
                break;
            }
        }
        // Comes after the adding, since a view without a tab cannot be selected.
        SelectViewTab(acedGetAcadDwgView());
        m_bar->Invalidate();
        return;
    }
    case AcRx::kUnloadDwgMsg:
        RemoveClosedTabs();
        return;
    case AcRx::kSaveMsg:
        RefreshTabNames();
        return;
    default:
        return;
    }
}

// Called from the unload message, the frame's WM_NCDESTROY and the reactor, in whatever order they
// come; the first to see the view gone removes the tab and the rest find nothing.
void CCadMsgMag::RemoveClosedTabs() {
    CWndTab* tabs = Tabs();
    if (!tabs) return;
    std::vector<CView*> views;
    CollectViews(views);
    // Gathered first and removed afterwards, because RemoveItem deletes the tab and shifts the
    // indexes behind it. With four tabs and the second closed, removing inside the loop would move
    // the third to index 1 and skip it.
    std::vector<TabItem*> closed;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
        TabItem* tab = tabs->GetItem(i);
        // Compares addresses only; the view behind a closed tab may already be destroyed and must
        // not be read.
        if (std::find(views.begin(), views.end(), tab->view) == views.end()) closed.push_back(tab);
    }
    for (TabItem* tab : closed)
        tabs->RemoveItem(tab);
    m_bar->Invalidate();
}

void CCadMsgMag::RefreshTabNames() {
    CWndTab* tabs = Tabs();
    if (!tabs) return;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
        TabItem* tab = tabs->GetItem(i);
        if (!::IsWindow(tab->viewWindow)) continue;
        const CString title = TitleOf(tab);
        tab->name = TabNameFromTitle(title);
        tab->tip = title;
    }
    // New names have new widths, so the next paint or hit test has to measure again.
    tabs->SetWidthsStale();
    tabs->Invalidate();
}

// A null view, or one without a tab, leaves the current tab as it was.
void CCadMsgMag::SelectViewTab(CView* view) {
    CWndTab* tabs = Tabs();
    if (!tabs || !view) return;
    for (int i = 0; i < tabs->GetItemCount(); ++i)
        if (tabs->GetItem(i)->view == view) {
            tabs->SetCurItem(tabs->GetItem(i));
            tabs->Invalidate();
            return;
        }
}

void CCadMsgMag::ShowTabBar(bool show) {
    if (!m_bar || !::IsWindow(m_bar->GetSafeHwnd())) return;
    m_bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // The frame has to lay out again to give the bar's space to the drawings or take it back.
    if (CMDIFrameWnd* frame = acedGetAcadFrame()) frame->RecalcLayout();
}

// Does not mark the tab current itself: the activated frame receives WM_MDIACTIVATE, and its hook
// selects the tab.
void CCadMsgMag::ActivateTab(TabItem* tab) {
    CWinThread* thread = AfxGetThread();
    auto* main = thread ? dynamic_cast<CMDIFrameWnd*>(thread->GetMainWnd()) : nullptr;
    CMDIChildWnd* child = tab && ::IsWindow(tab->viewWindow) ? ChildFrameOf(tab->view) : nullptr;
    if (main && child && main->m_hWndMDIClient)
        ::SendMessage(main->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
}

// The window handle is tested before the view is followed, since a tab can outlive its view for a
// moment. Returns null when no host document wraps the view's CDocument.
AcApDocument* CCadMsgMag::FindTabDocument(TabItem* tab) {
    if (!tab || !tab->view || !::IsWindow(tab->viewWindow)) return nullptr;
    CDocument* viewDoc = tab->view->GetDocument();
    AcApDocument* found = nullptr;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done() && !found; it->step())
        if (it->document()->cDoc() == viewDoc) found = it->document();
    // The iterator belongs to the caller and must be deleted.
    delete it;
    return found;
}

// Closing removes the tab through RemoveClosedTabs, so callers must not use the pointer
// afterwards.
void CCadMsgMag::CloseTabDocument(TabItem* tab) {
    AcApDocument* doc = FindTabDocument(tab);
    if (!doc) return;
    acDocManager->setCurDocument(doc, AcAp::kNone, true);
    acDocManager->appContextCloseDocument(doc);
}

// Leaves the saved drawing current; a caller that wants the earlier one back must restore it, as
// OnSaveAll does.
void CCadMsgMag::SaveTabDocument(TabItem* tab) {
    AcApDocument* doc = FindTabDocument(tab);
    if (!doc) return;
    acDocManager->setCurDocument(doc, AcAp::kNone, true);
    const CString path = doc->cDoc()->GetPathName();
    // A drawing that was never saved has no path to write to, so the host's own save command runs
    // and asks for a name.
    if (path.IsEmpty()) {
        if (CMDIFrameWnd* frame = acedGetAcadFrame()) frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        return;
    }
    acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true);
    // The status is held so that the document is unlocked on failure too, before anything is
    // printed.
    const Acad::ErrorStatus es = doc->database()->saveAs(path);
    acDocManager->unlockDocument(doc);
    // The host's save leaves the old file as it was when it fails.
    if (es != Acad::eOk) acutPrintf(L"\n 保存图形失败: %s (%s)", path.GetString(), acadErrorStatusText(es));
}

// --- The frame hooks ------------------------------------------------------

CChildMDIWndHook::~CChildMDIWndHook() {
    // The property holds the procedure that was there before the hook. Taking it out first means
    // that it is put back at most once, and a window already destroyed is not written to.
    if (HANDLE previous = ::RemoveProp(m_hwnd, kOldProcProperty))
        if (::IsWindow(m_hwnd)) ::SetWindowLongPtr(m_hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// Returns false for a null frame, one already hooked, or a failed step. Hooking twice would store
// ChildFrameWndProc as its own predecessor and make it call itself without end.
bool HookChildFrame(HWND frame) {
    if (!frame || g_hooks.count(frame)) return false;
    const LONG_PTR previous = ::GetWindowLongPtr(frame, GWL_WNDPROC);
    // Stored before the procedure is swapped, because ChildFrameWndProc looks it up from its very
    // first message.
    if (!previous || !::SetProp(frame, kOldProcProperty, reinterpret_cast<HANDLE>(previous))) return false;
    if (!::SetWindowLongPtr(frame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildFrameWndProc))) {
        ::RemoveProp(frame, kOldProcProperty);
        return false;
    }
    g_hooks[frame] = new CChildMDIWndHook(frame);
    return true;
}

bool IsFrameHooked(HWND frame) {
    return g_hooks.count(frame) != 0;
}

int HookedFrameCount() {
    return static_cast<int>(g_hooks.size());
}

void ReleaseFrameHooks() {
    // The records are moved out first, so that the map is already empty while the destructors
    // restore the procedures. The clear is needed because a moved-from map has no guaranteed
    // contents.
    auto hooks = std::move(g_hooks);
    g_hooks.clear();
    for (auto& [hwnd, hook] : hooks)
        delete hook;
}

LRESULT CALLBACK ChildFrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the branches, since deleting the record in the WM_NCDESTROY branch removes the
    // property.
    auto previous = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(::GetProp(hwnd, kOldProcProperty)));
    auto hook = g_hooks.find(hwnd);
    if (hook != g_hooks.end()) {
        CCadMsgMag* tracker = TheCadMsgMag();
        if (message == WM_SETTEXT && tracker) {
            // The frame's title is the document's, already renamed.
            tracker->RefreshTabNames();
        } else if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hwnd && tracker) {
            // In the message a child frame receives, lParam is the window being activated, so only
            // the frame gaining activation selects a tab. The message then goes on to the old
            // procedure below.
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hwnd)))
                tracker->SelectViewTab(child->GetActiveView());
        } else if (message == WM_NCDESTROY) {
            CChildMDIWndHook* record = hook->second;
            // The record leaves the map and restores the old procedure before that procedure
            // handles this last message. The sweep comes after it, when CollectViews no longer
            // finds the frame's view. The iterator is dead from here on, so the branch returns by
            // itself.
            g_hooks.erase(hook);
            delete record;
            const LRESULT result = previous ? ::CallWindowProc(previous, hwnd, message, wParam, lParam) : 0;
            if (tracker) tracker->RemoveClosedTabs();
            return result;
        }
    }
    return previous ? ::CallWindowProc(previous, hwnd, message, wParam, lParam)
                    : ::DefWindowProc(hwnd, message, wParam, lParam);
}

// --- The document reactor -------------------------------------------------

void TabDocReactor::documentBecameCurrent(AcApDocument*) {
    // Ignores the document passed in and asks for the active view, because tabs are matched by
    // view.
    CCadMsgMag* tracker = TheCadMsgMag();
    if (!tracker) return;
    if (CView* view = acedGetAcadDwgView()) tracker->SelectViewTab(view);
}

// A null name logs the dashes alone. The sweep usually finds the tab already removed by the
// frame's hook or the unload message.
void TabDocReactor::documentDestroyed(const wchar_t* fileName) {
    ::OutputDebugStringW((std::wstring(46, L'-') + (fileName ? fileName : L"")).c_str());
    if (CCadMsgMag* tracker = TheCadMsgMag()) tracker->RemoveClosedTabs();
}

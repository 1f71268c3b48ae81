#include "ui/app.h"

#include "docviewimpl.h"
#include "ui/docview.h"

#include "base/resources.h"
#include "ui/accel.h"
#include "ui/cmdui.h"
#include "native.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/profile.h"
#include "win/resource.h"
#include "base/comutil.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)

namespace {
CWinApp* theAppObject = nullptr;

std::wstring ProgramName() {
    char buf[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return std::wstring(name.begin(), name.end());
}
} // namespace

CWinApp::CWinApp(LPCTSTR appName) {
    m_appName = appName ? CString(appName) : CString(ProgramName());
    m_profileName = m_appName + L".ini";
    m_pszAppName = m_appName.GetString();
    m_pszProfileName = m_profileName.GetString();
    if (!theAppObject) theAppObject = this;
}

CWinApp::~CWinApp() {
    for (CDocTemplate* t : m_templates)
        if (t->m_ownedByApp) delete t;
    delete m_pRecentFileList;
    if (theAppObject == this) theAppObject = nullptr;
}

namespace {
struct ProgramChoices {
    bool ole = false;
    bool refuseOle = false;
    bool controlContainer = false;
    bool threeD = false;
};
ProgramChoices& Choices() {
    static ProgramChoices choices;
    return choices;
}
} // namespace

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    // The end of what AfxOleInit started.
    if (Choices().ole) {
        ::OleUninitialize();
        Choices().ole = false;
    }
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}
HICON CWinApp::LoadIcon(LPCTSTR name) const {
    return ::LoadIcon(AfxGetResourceHandle(), name);
}

BOOL CWinApp::Enable3dControls() {
    Choices().threeD = true;
    return TRUE;
}
BOOL CWinApp::Enable3dControlsStatic() {
    return Enable3dControls();
}

BOOL AfxOleInit() {
    ProgramChoices& c = Choices();
    if (c.ole) return TRUE;
    if (c.refuseOle) return FALSE;
    if (FAILED(::OleInitialize(nullptr))) return FALSE;
    c.ole = true;
    return TRUE;
}

void AfxEnableControlContainer() {
    Choices().controlContainer = true;
}

BOOL AfxRegisterClass(WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName) return FALSE;
    WNDCLASSW existing{};
    if (::GetClassInfoW(wc->hInstance, wc->lpszClassName, &existing)) return TRUE;
    return ::RegisterClassW(wc) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::vector<std::unique_ptr<CString>> names;
    CString name;
    name.Format(L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), classStyle,
                static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
    for (const auto& known : names)
        if (*known == name) return known->GetString();
    WNDCLASSW wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name.GetString();
    if (!AfxRegisterClass(&wc)) return nullptr;
    names.push_back(std::make_unique<CString>(name));
    return names.back()->GetString();
}

namespace ui {
bool OleInitialized() {
    return Choices().ole;
}
void RefuseOleInit(bool refuse) {
    Choices().refuseOle = refuse;
}
bool ControlContainerEnabled() {
    return Choices().controlContainer;
}
bool ThreeDControlsEnabled() {
    return Choices().threeD;
}
void ResetProgramChoices() {
    if (Choices().ole) ::OleUninitialize();
    Choices() = ProgramChoices{};
}
} // namespace ui

BOOL CWinThread::OnIdle(LONG count) {
    if (count <= 0)
        if (CWnd* main = GetMainWnd()) ui::IdleUpdate(main);
    return FALSE;
}

int CWinApp::Run() {
    MSG msg;
    while (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) {
        // Nothing queued: the idle update first.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            OnIdle(0);
            if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd)) break;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0)) break;
        if (ui::FilterQueuedMessage(&msg)) continue;
        if (msg.hwnd && CWnd::WalkPreTranslateTree(m_pMainWnd->m_hWnd, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    if (m_pszRegistryKey) return ui::detail::RegistryProfileString(*this, section, entry, defaultValue);
    wchar_t buf[4096];
    ::GetPrivateProfileString(section, entry, defaultValue ? defaultValue : L"", buf, 4096, m_pszProfileName);
    return CString(buf);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    if (m_pszRegistryKey) return ui::detail::WriteRegistryProfileString(*this, section, entry, value);
    return ::WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    if (m_pszRegistryKey) {
        const CString text = GetProfileString(section, entry, nullptr);
        return text.IsEmpty() ? static_cast<UINT>(defaultValue) : static_cast<UINT>(std::wcstol(text, nullptr, 10));
    }
    return ::GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return WriteProfileString(section, entry, std::to_wstring(value).c_str());
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    if (docTemplate && std::find(m_templates.begin(), m_templates.end(), docTemplate) == m_templates.end())
        m_templates.push_back(docTemplate);
}

namespace {
// Positions of the vector-backed lists: index + 1, null past the end.
POSITION PositionAt(std::size_t index, std::size_t size) {
    return index < size ? reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(index + 1)) : nullptr;
}
template <class T> T* NextAt(const std::vector<T*>& items, POSITION& pos) {
    auto i = static_cast<std::size_t>(reinterpret_cast<ULONG_PTR>(pos));
    if (i == 0 || i > items.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = PositionAt(i, items.size());
    return items[i - 1];
}
} // namespace

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return PositionAt(0, m_templates.size());
}
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    return NextAt(m_templates, pos);
}

CWinApp* AfxGetApp() {
    return theAppObject;
}
CWnd* AfxGetMainWnd() {
    return theAppObject ? theAppObject->m_pMainWnd : nullptr;
}
CWinThread* AfxGetThread() {
    return theAppObject;
}

// ---------------------------------------------------------------------------
// Bars.

void CControlBar::SetDockedSide(DWORD side) {
    m_docked = side;
    SetBarStyle((m_barStyle & ~CBRS_ALIGN_ANY) | (side & CBRS_ALIGN_ANY));
}

void CControlBar::SetBarStyle(DWORD style) {
    const DWORD old = m_barStyle;
    m_barStyle = style;
    if (old != style) OnBarStyleChange(old, style);
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    CRect r;
    GetWindowRect(&r);
    return CSize(r.Width(), r.Height());
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_IDLEUPDATECMDUI) {
        if (GetStyle() & WS_VISIBLE) {
            CWnd* target = MessageOwner();
            OnUpdateCmdUI(target && target->GetSafeHwnd() ? target : GetParent(), wParam != 0);
        }
        return 0;
    }
    if (message != WM_COMMAND && message != WM_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* owner = MessageOwner();
    if (!owner || owner == this || !owner->GetSafeHwnd()) return 0;
    return owner->SendMessage(message, wParam, lParam);
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    const platform::DialogTemplate* t = platform::FindDialogResource(nullptr, templateId);
    if (!t || !parent || !parent->GetSafeHwnd()) return FALSE;
    const int points = t->fontSize ? t->fontSize : 9;
    const RECT r = ui::detail::DialogUnitsToPixels(0, 0, t->rect.cx, t->rect.cy, points);
    SetBarStyle(style);
    m_sizeDefault = CSize(r.right - r.left, r.bottom - r.top);
    if (!CreateNative(L"#32770", t->caption.c_str(), WS_CHILD | WS_VISIBLE, 0, r, parent->GetSafeHwnd(),
                      static_cast<int>(id)))
        return FALSE;
    const HFONT font = ui::detail::TemplateFont(*t);
    if (ui::detail::UiWindow* rec = ui::detail::FindRecord(m_hWnd)) rec->font = font;
    ui::detail::CreateTemplateControls(m_hWnd, *t, points, font);
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id) {
    if (!templateName || !IS_INTRESOURCE(templateName)) return FALSE;
    return Create(parent, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName)), style, id);
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) {
    return m_sizeDefault;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, void*) {
    return CreateEx(exStyle, className && *className ? className : L"AfxFrameOrView", title, style, rect,
                    parent, 0);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    // A template's string holds more than the title: it is the first line.
    CString title;
    title.LoadString(resourceId);
    if (const int end = title.Find(L'\n'); end >= 0) title = title.Left(end);
    m_strTitle = title;
    if (!Create(nullptr, title, style, RECT{0, 0, 800, 600}, parent)) return FALSE;
    return ui::detail::FinishLoadFrame(*this, resourceId, static_cast<CCreateContext*>(context));
}

void CFrameWnd::SetActiveView(CView* view) {
    // The view left is neither told nor named: it may be gone already.
    const bool changed = view != m_activeView;
    m_activeView = view;
    if (view && changed) view->OnActivateView(TRUE, view, nullptr);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT) {
    if (!bar) return;
    DWORD side = 0;
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP:
        side = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        side = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        side = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        side = CBRS_ALIGN_RIGHT;
        break;
    default: {
        const DWORD allowed = bar->GetBarStyle() & bar->GetDockingSides() & m_dockSides;
        for (DWORD s : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
            if (allowed & s) {
                side = s;
                break;
            }
    }
    }
    if (!side) return;
    bar->SetDockedSide(side);
    bar->m_floated = false;
    if (bar->GetSafeHwnd() && std::find(m_dockedBars.begin(), m_dockedBars.end(), bar->m_hWnd) == m_dockedBars.end())
        m_dockedBars.push_back(bar->m_hWnd);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
    if (!bar) return;
    bar->m_docked = 0;
    bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY));
    bar->m_floated = true;
    bar->m_floatPoint = point;
    if (!bar->GetSafeHwnd()) return;
    std::erase(m_dockedBars, bar->m_hWnd);
    // The window's place in its parent's client area for that screen point.
    CPoint inParent = point;
    if (CWnd* parent = bar->GetParent()) parent->ScreenToClient(&inParent);
    bar->SetWindowPos(nullptr, inParent.x, inParent.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    CRect area;
    GetClientRect(&area);
    // Bars whose windows are gone leave the layout.
    std::erase_if(m_dockedBars, [](HWND h) { return !::IsWindow(h); });
    // A bar takes its room at the side of what is left.
    auto place = [&area](CControlBar* bar, DWORD side) {
        const bool horizontal = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM;
        const CSize size = bar->CalcFixedLayout(TRUE, horizontal);
        if (horizontal) {
            const int height = std::clamp<int>(size.cy, 0, area.Height());
            if (side == CBRS_ALIGN_TOP) {
                bar->MoveWindow(area.left, area.top, area.Width(), height);
                area.top += height;
            } else {
                bar->MoveWindow(area.left, area.bottom - height, area.Width(), height);
                area.bottom -= height;
            }
        } else {
            const int width = std::clamp<int>(size.cx, 0, area.Width());
            if (side == CBRS_ALIGN_LEFT) {
                bar->MoveWindow(area.left, area.top, width, area.Height());
                area.left += width;
            } else {
                bar->MoveWindow(area.right - width, area.top, width, area.Height());
                area.right -= width;
            }
        }
    };
    // A bar shown in a frame not (yet) shown takes its room too.
    auto shownBar = [](HWND h) {
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h));
        return bar && (bar->GetStyle() & WS_VISIBLE) ? bar : nullptr;
    };
    for (HWND h : ui::ChildWindows(m_hWnd))
        if (CControlBar* bar = shownBar(h);
            bar && bar->GetFixedSide() && std::find(m_dockedBars.begin(), m_dockedBars.end(), h) == m_dockedBars.end())
            place(bar, bar->GetFixedSide() & CBRS_ALIGN_ANY);
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        for (HWND h : m_dockedBars)
            if (CControlBar* bar = shownBar(h); bar && bar->GetDockedSide() == side) place(bar, side);
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) pane->MoveWindow(&area);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    if (!bar || !bar->GetSafeHwnd()) return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (!delay) RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    if (!m_hWnd) return nullptr;
    for (HWND h : ui::ChildWindows(m_hWnd))
        if (::GetDlgCtrlID(h) == static_cast<int>(id))
            if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h))) return bar;
    return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    if (CWnd* bar = GetMessageBar()) bar->SetWindowText(text ? text : L"");
}

void CFrameWnd::SetMessageText(UINT id) {
    CString text;
    text.LoadString(id);
    SetMessageText(text);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR name) {
    const HACCEL table = ::LoadAccelerators(nullptr, name);
    if (!table) return FALSE;
    m_hAccelTable = table;
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    const WORD command = msg && m_hAccelTable ? ui::AcceleratorCommand(m_hAccelTable, *msg) : 0;
    if (!command) return CWnd::PreTranslateMessage(msg);
    // The key is taken; a command its update handler disables does not run.
    if (ui::IsCommandEnabled(this, command)) SendMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return TRUE;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
    if (CDocument* doc = GetActiveDocument())
        SetWindowText(m_nWindow > 0 ? doc->GetTitle() + L":" + std::to_wstring(m_nWindow).c_str() : doc->GetTitle());
    // The MDI frame's title follows its active child's.
    if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this) frame->OnUpdateFrameTitle(TRUE);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = CFrameWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_hWnd) RecalcLayout();
    return r;
}

CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) return frame;
    return nullptr;
}

void CFrameWnd::PostNcDestroy() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    delete this;
}

CDocument::~CDocument() {
    for (CView* v : m_views)
        v->m_document = nullptr;
    m_views.clear();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title) {
    m_title = title ? title : L"";
    for (CView* v : std::vector<CView*>(m_views))
        if (CFrameWnd* frame = v->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_modified = false;
    m_path.Empty();
    return TRUE;
}
BOOL CDocument::OnOpenDocument(LPCTSTR path) {
    DeleteContents();
    SetPathName(path);
    m_modified = false;
    return TRUE;
}
BOOL CDocument::OnSaveDocument(LPCTSTR path) {
    SetPathName(path);
    m_modified = false;
    return TRUE;
}
void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    m_views.push_back(view);
    view->m_document = this;
}
void CDocument::RemoveView(CView* view) {
    std::erase(m_views, view);
    if (view && view->m_document == this) view->m_document = nullptr;
}
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    for (CView* v : m_views)
        if (v != sender) v->OnUpdate(sender, hint, hintObject);
}
POSITION CDocument::GetFirstViewPosition() const {
    return PositionAt(0, m_views.size());
}
CView* CDocument::GetNextView(POSITION& pos) const {
    return NextAt(m_views, pos);
}

CDocTemplate::~CDocTemplate() {
    for (CDocument* d : m_docs)
        d->m_pDocTemplate = nullptr;
}
void CDocTemplate::AddDocument(CDocument* doc) {
    if (!doc || doc->m_pDocTemplate == this) return;
    if (doc->m_pDocTemplate) doc->m_pDocTemplate->RemoveDocument(doc);
    m_docs.push_back(doc);
    doc->m_pDocTemplate = this;
}
void CDocTemplate::RemoveDocument(CDocument* doc) {
    std::erase(m_docs, doc);
    if (doc && doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}
POSITION CDocTemplate::GetFirstDocPosition() const {
    return PositionAt(0, m_docs.size());
}
CDocument* CDocTemplate::GetNextDoc(POSITION& pos) const {
    return NextAt(m_docs, pos);
}

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
    if (m_document) m_document->RemoveView(this);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

namespace ui {
int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    if (!app->InitInstance()) return app->ExitInstance();
    if (!app->m_pMainWnd) return app->ExitInstance();
    return app->Run();
}
} // namespace ui

#include "ui/app.h"

#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/profile.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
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
    if (theAppObject == this) theAppObject = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::Run() {
    MSG msg;
    while (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) break;
        if (msg.hwnd && CWnd::WalkPreTranslateTree(m_pMainWnd->m_hWnd, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    wchar_t buf[4096];
    ::GetPrivateProfileString(section, entry, defaultValue ? defaultValue : L"", buf, 4096, m_pszProfileName);
    return CString(buf);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    return ::WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    return ::GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return WriteProfileString(section, entry, std::to_wstring(value).c_str());
}

CWinApp* AfxGetApp() {
    return theAppObject;
}
CWnd* AfxGetMainWnd() {
    return theAppObject ? theAppObject->m_pMainWnd : nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, void*) {
    return CreateEx(exStyle, className && *className ? className : L"AfxFrameOrView", title, style, rect,
                    parent, 0);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void*) {
    CString title;
    title.LoadString(resourceId);
    return Create(nullptr, title, style, RECT{0, 0, 800, 600}, parent);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::PostNcDestroy() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    delete this;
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
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(1));
}
CView* CDocument::GetNextView(POSITION& pos) const {
    auto i = static_cast<std::size_t>(reinterpret_cast<ULONG_PTR>(pos));
    if (i == 0 || i > m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i < m_views.size() ? reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(i + 1)) : nullptr;
    return m_views[i - 1];
}

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
    if (m_document) m_document->RemoveView(this);
}

void CView::OnPaint() {
    CPaintDC dc(this);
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

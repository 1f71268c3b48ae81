/*
 * Runs the document, view and frame layer of a windowed application, from command line to
 * printing. An open request goes from the application to a template, which makes document, frame
 * and view, loads the content, and only then gives the view its first update. Commands travel the
 * other way: active view, its document and template, frame, then application. Closing asks about
 * unsaved changes first and then destroys the frames, with which a document may go too. Command
 * line, print target and last print results are process-wide statics, set and read through the ui
 * functions at the end.
 */
#include "ui/docview.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "docviewimpl.h"
#include "native.h"
#include "ui/cmdui.h"
#include "ui/commdlg.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/printers.h"
#include "win/registry.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <optional>

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace {

// The function-local static is built on first use, so no other static's start-up order matters.
// SetCommandLine must fill it before ParseCommandLine runs, or the program sees no arguments.
std::vector<std::wstring>& Arguments() {
    static std::vector<std::wstring> arguments;
    return arguments;
}
// Empty means that OnFilePrint works out a file name itself. The setting counts only when no
// printer is found.
std::wstring& PrintFileSetting() {
    static std::wstring path;
    return path;
}
// Holds the file of the last print that went to a file. It is empty after a failed print and after
// one sent to a printer, so at most one of this and LastPrinter is set.
std::wstring& LastPrint() {
    static std::wstring path;
    return path;
}
std::wstring& LastPrinter() {
    static std::wstring name;
    return name;
}

// The printer a print goes to: the one the application's print set-up
// chose while the print service has it, else the service's default one;
// none without printers.
std::optional<std::wstring> PrinterOfTheApplication() {
    // A chosen name that FindPrinter does not find is not an error here: the search falls through
    // to the default printer.
    CWinApp* app = AfxGetApp();
    if (app && !app->m_strPrinterName.IsEmpty())
        if (auto chosen = platform::FindPrinter(app->m_strPrinterName.GetString())) return chosen;
    const auto destinations = platform::CurrentPrintService().Destinations();
    if (!destinations) return std::nullopt;
    for (const platform::PrintDestination& d : *destinations)
        if (d.isDefault) return d.name;
    // Reached also when the service lists printers but marks none as default; OnFilePrint then
    // prints to a file.
    return std::nullopt;
}

// Sends the recorded page to the printer as a job of the document's title;
// a refusal is said in a box.
void PrintOnPrinter(const std::wstring& printer, const std::wstring& title, const std::string& page) {
    // Both results are cleared before the attempt, so a failure cannot leave the outcome of an
    // earlier print behind.
    LastPrint().clear();
    LastPrinter().clear();
    wchar_t folder[MAX_PATH] = {}, job[MAX_PATH] = {};
    // This starting text is what the box shows when the work stops before PrintFile is reached.
    std::wstring why = L"没有临时文件";
    bool sent = false;
    // With 0 as its number, GetTempFileName also creates the file, which is why it is deleted
    // below whether or not the job was sent.
    if (::GetTempPath(MAX_PATH, folder) != 0 && ::GetTempFileName(folder, L"prn", 0, job) != 0) {
        const std::string native = platform::MapPath(job);
        if (platform::ReplaceFileContents(native, page))
            sent = platform::CurrentPrintService().PrintFile(printer, native, title, why);
        ::DeleteFileW(job);
    }
    if (sent) {
        LastPrinter() = printer;
        return;
    }
    ::AfxMessageBox((L"无法打印到 " + printer + L"：" + why).c_str(), MB_OK | MB_ICONSTOP);
}
// Holds the drawing calls of the last preview, one string each; the next preview replaces the
// whole list.
std::vector<std::wstring>& LastPreview() {
    static std::vector<std::wstring> page;
    return page;
}

// Used for paths and extensions, where case does not count: "A.TXT" and "a.txt" are the same file
// here.
bool SameText(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

// The file name of a path (after its last "\" or "/").
CString FileNameOf(const CString& path) {
    // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
    // either kind, or -1 for a bare name. For "a\b/c.txt" the positions are 1 and 3, and Mid(4)
    // gives "c.txt".
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// Searches the file name alone, so a dot in a folder does not count: "v1.2\notes" has no
// extension. The result keeps its dot (".txt"), the form in which the template strings are
// compared and joined.
CString ExtensionOf(const CString& path) {
    const CString name = FileNameOf(path);
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Mid(dot) : CString();
}

// The frames showing a document's views, each once, in view order.
std::vector<CFrameWnd*> FramesOf(const CDocument* doc) {
    // The list is a separate copy, so a caller can destroy frames while going through it, as
    // OnCloseDocument does.
    std::vector<CFrameWnd*> frames;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos)
        if (CView* view = doc->GetNextView(pos))
            if (CFrameWnd* frame = view->GetParentFrame();
                frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    return frames;
}

// Numbers the frames of a document when it has several, then retitles them.
void UpdateFrameCounts(CDocument* doc) {
    const std::vector<CFrameWnd*> frames = FramesOf(doc);
    int n = 0;
    for (CFrameWnd* frame : frames) {
        // A single frame gets 0, which OnUpdateFrameTitle shows as no number. Two frames get 1 and
        // 2; when one closes, the next call turns the other back to 0.
        frame->m_nWindow = frames.size() > 1 ? ++n : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

// Gives Software\key\profile\section, with an empty last part for a null section. The key and
// profile names must not be null, since joining a null pointer to a std::wstring is undefined;
// SetRegistryKey sets them.
std::wstring RegistryPath(CWinApp& app, LPCTSTR section) {
    return std::wstring(L"Software\\") + app.m_pszRegistryKey + L"\\" + app.m_pszProfileName + L"\\" +
           (section ? section : L"");
}

// Frames and views made by the framework delete themselves with their windows.
class FrameworkView {
public:
    // Makes a view from its runtime class, or gives null when there is no class, creation fails or
    // the object is not a CView. The caller owns the view until its window exists.
    static CView* Make(CRuntimeClass* viewClass) {
        CObject* object = viewClass ? viewClass->CreateObject() : nullptr;
        auto* view = dynamic_cast<CView*>(object);
        if (!view) delete object;
        return view;
    }
};

// The window that holds the MDI child frames. It deletes itself as its window goes, so it must be
// made with new and never be a local or a member.
class MdiClient : public CWnd {
public:
    void PostNcDestroy() override { delete this; }
};

} // namespace

// ---------------------------------------------------------------------------
// The profile in the registry.

void CWinApp::SetRegistryKey(LPCTSTR key) {
    // A null or empty key changes nothing, so a key set earlier stays in use.
    if (!key || !*key) return;
    m_registryKey = key;
    // This points into m_registryKey's own buffer and must be taken again whenever that string
    // changes.
    m_pszRegistryKey = m_registryKey.GetString();
    m_pszProfileName = m_pszAppName;
}

namespace ui::detail {

// Reads one text value. A missing key, a missing entry, another value type or text too long for
// the buffer all give the default, and a null default counts as empty.
CString RegistryProfileString(CWinApp& app, LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    const CString fallback = defaultValue ? defaultValue : L"";
    HKEY key = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, RegistryPath(app, section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    // The buffer starts as zeros, so shorter text stored without its terminator still ends
    // properly. A value that does not fit makes the query fail, and the default is used.
    std::vector<wchar_t> buffer(4096);
    DWORD type = 0;
    DWORD size = RegStringBytes(buffer.size());
    const LSTATUS status =
        ::RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return fallback;
    return CString(buffer.data());
}

BOOL WriteRegistryProfileString(CWinApp& app, LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    HKEY key = nullptr;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, RegistryPath(app, section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                         &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    LSTATUS status;
    // A null value removes the entry, and an entry that was not there counts as removed.
    // CRecentFileList::WriteList relies on this to clear its unused slots.
    if (!value) {
        status = ::RegDeleteValue(key, entry);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    } else {
        const std::wstring text(value);
        // The size is in bytes and includes the terminating null, hence the + 1.
        status = ::RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 RegStringBytes(text.size() + 1));
    }
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

BOOL FinishLoadFrame(CFrameWnd& frame, UINT resourceId, CCreateContext* context) {
    CMenu menu;
    if (menu.LoadMenu(resourceId)) {
        // Detach takes the handle out of the local CMenu, whose destructor would otherwise destroy
        // a menu now in use. From here the frame owns it and destroys it on WM_NCDESTROY. A
        // resource without a menu is no failure.
        frame.m_hMenuDefault = menu.Detach();
        frame.SetMenu(CMenu::FromHandle(frame.m_hMenuDefault));
    }
    frame.LoadAccelTable(MAKEINTRESOURCE(resourceId));
    CREATESTRUCT cs{};
    if (!frame.OnCreateClient(&cs, context)) {
        frame.DestroyWindow();
        return FALSE;
    }
    // The layout comes after OnCreateClient, when there is a client window to place.
    frame.RecalcLayout();
    return TRUE;
}

} // namespace ui::detail

// ---------------------------------------------------------------------------
// Frames.

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    // A frame without a context or view class is valid and simply stays without a view.
    if (!context || !context->m_pNewViewClass) return TRUE;
    CView* view = FrameworkView::Make(context->m_pNewViewClass);
    if (!view) return FALSE;
    // Makes CView::PostNcDestroy delete the view together with its window. Views that others own
    // keep this flag off.
    view->m_deleteWithWindow = true;
    CRect area;
    GetClientRect(&area);
    if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, area, this, AFX_IDW_PANE_FIRST)) {
        delete view;
        return FALSE;
    }
    // The view joins its document here but gets no OnInitialUpdate yet: the document may still be
    // empty. That follows in InitialUpdateFrame, once the template has loaded the content.
    if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
    SetActiveView(view);
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    // Only the active view gets its first update, and it gets it before the frame is shown, so the
    // first painting has real content.
    if (CView* view = GetActiveView()) view->OnInitialUpdate();
    if (doc) UpdateFrameCounts(doc);
    OnUpdateFrameTitle(TRUE);
    if (makeVisible) ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {
    // Without FWS_ADDTOTITLE the frame keeps whatever title it was given. CreateNewFrame passes
    // this style for the frames of templates.
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CDocument* doc = GetActiveDocument();
    if (!doc) {
        SetWindowText(m_strTitle);
        return;
    }
    CString title = doc->GetTitle();
    // With title "a.txt", number 2 and frame title "App" the result is "a.txt:2 - App"; number 0
    // leaves "a.txt - App".
    if (m_nWindow > 0) title += CString(L":") + std::to_wstring(m_nWindow).c_str();
    SetWindowText(m_strTitle.IsEmpty() ? title : title + L" - " + m_strTitle);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    // The view goes first, so its handler wins over one in the frame for the same command.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    // The application last, and only from the main frame or its children.
    CWinApp* app = AfxGetApp();
    if (!app) return FALSE;
    // A frame inside the main window stops here and leaves the application to the main frame,
    // which asks it after its own map. Otherwise the application would take a child's command
    // before the main frame saw it. A separate top-level frame asks the application itself.
    CWnd* main = app->m_pMainWnd;
    if (main != this && main && main->GetSafeHwnd() && ::IsChild(main->m_hWnd, m_hWnd)) return FALSE;
    return app->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CLOSE and WM_DROPFILES take the frame's handling unless a map of
    // the frame's class has its own entry for them.
    if (message == WM_CLOSE && !FindMessageEntry(WM_CLOSE, 0, 0)) {
        // OnClose may destroy the frame, so nothing of it is touched afterwards. Returning at once
        // also keeps the default close handling from running.
        OnClose();
        return 0;
    }
    if (message == WM_DROPFILES && !FindMessageEntry(WM_DROPFILES, 0, 0)) {
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (message == WM_NCDESTROY && m_hMenuDefault) {
        // The menu is taken off the window before its handle is destroyed, but only if it is still
        // the default one; a menu set later is left alone. This comes before the base handling of
        // WM_NCDESTROY, after which the frame object may be gone.
        if (CMenu* menu = GetMenu(); menu && menu->m_hMenu == m_hMenuDefault) SetMenu(nullptr);
        ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = nullptr;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// There are three cases. The main frame closes all documents of the application, the last frame of
// a document closes that document, and one of several frames just goes away and the remaining ones
// are renumbered.
void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    CDocument* doc = GetActiveDocument();
    if (app && app->m_pMainWnd == this) {
        // A cancelled or failed save stops the close while all documents are still open.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have closed this frame (one document).
        if (!app->m_pMainWnd) return;
    } else if (doc) {
        if (!doc->CanCloseFrame(this)) return;
        // OnCloseDocument destroys the frame and may delete the document, so neither is used after
        // this branch.
        if (FramesOf(doc).size() <= 1) {
            doc->OnCloseDocument(); // destroys this frame
            return;
        }
    }
    DestroyWindow();
    // The pointer is only compared with the documents the templates still list, and used once it
    // is found there. Closing ":2" of three frames leaves ":1" and ":2".
    if (doc && app) {
        // The document may be gone with its last frame.
        for (POSITION t = app->GetFirstDocTemplatePosition(); t;)
            if (CDocTemplate* tmpl = app->GetNextDocTemplate(t))
                for (POSITION d = tmpl->GetFirstDocPosition(); d;)
                    if (tmpl->GetNextDoc(d) == doc) UpdateFrameCounts(doc);
    }
}

void CFrameWnd::OnDropFiles(HDROP drop) {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::wstring> paths;
    for (UINT i = 0; i < count; ++i) {
        // Without a buffer the call gives the length without the terminating null, so one more
        // character is reserved and cut off again below. "a.txt" gives 5: the buffer has 6, the
        // final string 5.
        std::wstring path(DragQueryFile(drop, i, nullptr, 0) + 1, L'\0');
        DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size()));
        path.resize(path.size() - 1);
        paths.push_back(path);
    }
    // This frees the drop, so the paths are copied out first and the handle must not be used
    // again. Opening comes last because it may show message boxes and take long.
    DragFinish(drop);
    if (CWinApp* app = AfxGetApp())
        for (const std::wstring& path : paths)
            app->OpenDocumentFile(path.c_str());
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // The direct parent of a child frame is the MDI client window, not the MDI frame, so the
    // search goes up the chain of parents.
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(w)) return frame;
    return nullptr;
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    CWnd* main = parent ? parent : AfxGetMainWnd();
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(main);
    // A child frame can only live in an MDI frame whose client window exists; otherwise nothing is
    // created.
    if (!mdi || !mdi->m_hWndMDIClient) return FALSE;
    CString title;
    title.LoadString(resourceId);
    // The resource string is the same newline-separated one that GetDocString splits, and only its
    // first part is the title: "Doc\nText" gives "Doc".
    if (const int end = title.Find(L'\n'); end >= 0) title = title.Left(end);
    m_strTitle = title;
    CRect area;
    CWnd::FromHandle(mdi->m_hWndMDIClient)->GetClientRect(&area);
    // The template asks for an overlapped window, but this one sits inside the MDI client. It
    // therefore needs WS_CHILD, which cannot be combined with WS_POPUP.
    if (!CreateEx(0, L"AfxFrameOrView", title, (style & ~WS_POPUP) | WS_CHILD, area,
                  CWnd::FromHandle(mdi->m_hWndMDIClient), 0))
        return FALSE;
    CREATESTRUCT cs{};
    if (!OnCreateClient(&cs, static_cast<CCreateContext*>(context))) {
        DestroyWindow();
        return FALSE;
    }
    RecalcLayout();
    // Activation comes after OnCreateClient has set the active view, so that MDIActivate can tell
    // that view it is active.
    mdi->MDIActivate(this);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    // The MDI frame has no view of its own, so the context is not used. It gets a client window
    // instead, whose handle the activation and layout methods depend on.
    auto* client = new MdiClient;
    CRect area;
    GetClientRect(&area);
    if (!client->CreateEx(0, L"MDIClient", L"", WS_CHILD | WS_VISIBLE, area, this, AFX_IDW_PANE_FIRST)) {
        delete client;
        return FALSE;
    }
    m_hWndMDIClient = client->m_hWnd;
    return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    // The handle can outlive its window while the frame is closing; the list is then empty.
    if (!m_hWndMDIClient || !::IsWindow(m_hWndMDIClient)) return children;
    // FromHandlePermanent finds only windows that already have an object, and the cast drops those
    // that are not child frames.
    for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h))) children.push_back(child);
    return children;
}

// Searches m_activation from its end, where the latest activation stands. Entries whose window is
// gone or has moved elsewhere are passed over, so after a child closes the one used before it
// counts as active.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (maximized) *maximized = FALSE;
    if (!m_hWndMDIClient || !::IsWindow(m_hWndMDIClient)) return nullptr;
    // The child activated last that is still there.
    for (auto it = m_activation.rbegin(); it != m_activation.rend(); ++it)
        if (::IsWindow(*it) && ::GetParent(*it) == m_hWndMDIClient)
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(*it))) return child;
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    auto* frame = dynamic_cast<CMDIChildWnd*>(child);
    // Only a child frame placed directly in this frame's client window can be activated; any other
    // window is ignored.
    if (!frame || !frame->m_hWnd || ::GetParent(frame->m_hWnd) != m_hWndMDIClient) return;
    // This must be read before the list changes, or the new child would already count as the old
    // one.
    CMDIChildWnd* old = MDIGetActive();
    // Taking the child out before adding it at the end keeps each handle in the list once, and
    // dead handles go at the same time. Activating A in [A, B, C] gives [B, C, A].
    std::erase_if(m_activation, [&](HWND h) { return h == frame->m_hWnd || !::IsWindow(h); });
    m_activation.push_back(frame->m_hWnd);
    if (old != frame) {
        // Both children get the same message, the one losing activation first: wParam names that
        // one and lParam the new one. Activating the child that is already active sends nothing.
        if (old) old->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old->m_hWnd),
                                  reinterpret_cast<LPARAM>(frame->m_hWnd));
        frame->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr),
                           reinterpret_cast<LPARAM>(frame->m_hWnd));
        if (CView* view = frame->GetActiveView()) view->OnActivateView(TRUE, view, nullptr);
    }
    // The frame's title shows the active child's text, so it is refreshed even when the active
    // child has not changed.
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::MDINext() {
    // The child after the active one, in the order they were made.
    const std::vector<CMDIChildWnd*> children = ChildFrames();
    auto it = std::find(children.begin(), children.end(), MDIGetActive());
    // After the last child it starts again at the first: with A, B and C, and C active, A is next.
    // Without an active child, `it` is the end and nothing happens.
    if (children.size() > 1 && it != children.end())
        MDIActivate(std::next(it) == children.end() ? children.front() : *std::next(it));
}

// The range entry takes each id from ID_WINDOW_ARRANGE to ID_WINDOW_TILE_VERT. A new command id
// placed between them would also reach OnMDIWindowCmd and end in its default branch.
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT id) {
    switch (id) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI) {
    cmdUI->Enable(MDIGetActive() != nullptr);
}

// Sorts the children so that the active one comes last. One that was never activated ranks -1 and
// comes first, and the stable sort keeps such children in their old order. With activations [B, A]
// and children A, B, C the result is C, B, A.
std::vector<CMDIChildWnd*> CMDIFrameWnd::ActivationOrder() const {
    std::vector<CMDIChildWnd*> children = ChildFrames();
    auto rank = [this](const CMDIChildWnd* child) {
        const auto at = std::find(m_activation.begin(), m_activation.end(), child->m_hWnd);
        return at == m_activation.end() ? -1 : static_cast<int>(at - m_activation.begin());
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const CMDIChildWnd* a, const CMDIChildWnd* b) { return rank(a) < rank(b); });
    return children;
}

// Places the minimised children in rows from the bottom left upwards and gives back the area left
// above them, which cascading and tiling then fill.
CRect CMDIFrameWnd::ArrangeIcons() {
    CRect area;
    if (!m_hWndMDIClient || !::IsWindow(m_hWndMDIClient)) return area;
    CWnd::FromHandle(m_hWndMDIClient)->GetClientRect(&area);
    const int width = ::GetSystemMetrics(SM_CXMINIMIZED);
    const int height = ::GetSystemMetrics(SM_CYMINIMIZED);
    // At least one per row, so the divisions below also work in a client area narrower than one
    // icon.
    const int perRow = std::max(1, area.Width() / width);
    int placed = 0;
    for (CMDIChildWnd* child : ChildFrames()) {
        // Hidden and normal children take no place in the rows.
        if (!child->IsIconic() || !(child->GetStyle() & WS_VISIBLE)) continue;
        const int row = placed / perRow;
        const int column = placed % perRow;
        child->MoveWindow(area.left + column * width, area.bottom - (row + 1) * height, width, height);
        ++placed;
    }
    // The number of rows is rounded up: 4 icons at 3 per row need (4 + 3 - 1) / 3 = 2 rows. The
    // limit at the top edge keeps the height from going negative in a low window.
    if (placed > 0) area.bottom = std::max(area.top, area.bottom - ((placed + perRow - 1) / perRow) * height);
    return area;
}

// Leaves out minimised and hidden children, and disabled ones on request. A maximised child only
// loses its style bit here; the caller's MoveWindow gives it its new rectangle.
std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildrenToPlace(bool skipDisabled) {
    std::vector<CMDIChildWnd*> children = ActivationOrder();
    std::erase_if(children, [skipDisabled](CMDIChildWnd* child) {
        return child->IsIconic() || !(child->GetStyle() & WS_VISIBLE) ||
               (skipDisabled && !child->IsWindowEnabled());
    });
    // A maximised one is laid out as the others.
    for (CMDIChildWnd* child : children)
        if (child->IsZoomed()) child->ModifyStyle(WS_MAXIMIZE, 0);
    return children;
}

void CMDIFrameWnd::MDIIconArrange() {
    ArrangeIcons();
}

void CMDIFrameWnd::MDICascade() {
    MDICascade(0);
}

void CMDIFrameWnd::MDICascade(int type) {
    const CRect area = ArrangeIcons();
    const std::vector<CMDIChildWnd*> children = ChildrenToPlace((type & MDITILE_SKIPDISABLED) != 0);
    if (children.empty()) return;
    // Each one caption lower and further right than the one behind it; past
    // half the smaller side the stack starts again at the corner.
    const int step = std::max(1, ::GetSystemMetrics(SM_CYCAPTION));
    // In an area of 800 by 600 with a step of 20, longest is 600 / 2 / 20 = 15. Twenty children
    // then give 15 steps and windows of 500 by 300, and the child at index 16 is back at offset 0.
    // A single child has no steps and fills the area.
    const int longest = std::min(area.Width(), area.Height()) / 2 / step;
    const int steps = std::min(static_cast<int>(children.size()) - 1, longest);
    const int width = area.Width() - steps * step;
    const int height = area.Height() - steps * step;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int offset = static_cast<int>(i % static_cast<std::size_t>(steps + 1)) * step;
        children[i]->MoveWindow(area.left + offset, area.top + offset, width, height);
    }
}

void CMDIFrameWnd::MDITile() {
    MDITile(MDITILE_VERTICAL);
}

void CMDIFrameWnd::MDITile(int type) {
    const CRect area = ArrangeIcons();
    std::vector<CMDIChildWnd*> children = ChildrenToPlace((type & MDITILE_SKIPDISABLED) != 0);
    if (children.empty()) return;
    // The active one first: leftmost or topmost.
    std::reverse(children.begin(), children.end());
    // MDITILE_VERTICAL has no bit to test, so a type without the horizontal bit means side by
    // side. The horizontal form stacks the children from top to bottom.
    const bool sideBySide = (type & MDITILE_HORIZONTAL) == 0;
    const long long count = static_cast<long long>(children.size());
    const long long length = sideBySide ? area.Width() : area.Height();
    for (long long i = 0; i < count; ++i) {
        // Strip i covers [i * length / count, (i + 1) * length / count).
        const int from = static_cast<int>(i * length / count);
        const int to = static_cast<int>((i + 1) * length / count);
        if (sideBySide)
            children[static_cast<std::size_t>(i)]->MoveWindow(area.left + from, area.top, to - from, area.Height());
        else
            children[static_cast<std::size_t>(i)]->MoveWindow(area.left, area.top + from, area.Width(), to - from);
    }
}

void CMDIFrameWnd::SetMessageText(LPCTSTR text) {
    m_message = text ? text : L"";
    CFrameWnd::SetMessageText(text);
}

// Opens a second frame on the active child's document without loading it again. InitialUpdateFrame
// then renumbers the frames, so the titles become ":1" and ":2".
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr;
    if (!tmpl) return;
    if (CFrameWnd* frame = tmpl->CreateNewFrame(doc, active)) tmpl->InitialUpdateFrame(frame, doc);
}

// Never null: without an active child the MDI frame stands for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    // The active child and its view come first. A child frame does not ask the application itself,
    // so that still happens last, through the base class.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    if (!doc) {
        SetWindowText(m_strTitle);
        return;
    }
    CString text;
    // The child's window text already carries the document's name and number, so the child must be
    // retitled first. "a.txt:2" in a frame titled "App" gives "App - a.txt:2", the reverse order
    // of a plain frame.
    child->GetWindowText(text);
    SetWindowText(m_strTitle.IsEmpty() ? text : m_strTitle + L" - " + text);
}

// ---------------------------------------------------------------------------
// Documents.

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

void CDocument::SetPathName(LPCTSTR path, BOOL addToMRU) {
    m_path = path ? path : L"";
    // An empty path makes the document unsaved again but leaves its title, which the caller sets.
    if (m_path.IsEmpty()) return;
    SetTitle(FileNameOf(m_path));
    if (addToMRU)
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_path);
}

// TRUE means that the caller may go on: nothing was changed, the save worked or the user gave the
// changes up. Cancelling, a failed save and a cancelled file dialog all give FALSE, and closing or
// reopening must then stop.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    const CString text = CString(L"是否保存对“") + m_title + L"”的更改?";
    switch (::AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::DoSave(LPCTSTR path, BOOL replace) {
    CString target = path ? path : L"";
    if (target.IsEmpty()) {
        // The suggested name is the title with the template's extension, added only when the title
        // has none: "Notes" with ".txt" becomes "Notes.txt", while "Notes.md" stays.
        target = m_title;
        CString ext;
        if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
            ExtensionOf(target).IsEmpty())
            target += ext;
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(target, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                           FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(target)) return FALSE;
    // The path changes only after a successful save, so a failure leaves the document tied to its
    // old file. With `replace` off this is a copy, and path and title stay.
    if (replace) SetPathName(target);
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    // A document without a path passes null, which makes DoSave ask for a name: the first save is
    // a "save as".
    return DoSave(m_path.IsEmpty() ? nullptr : m_path.GetString());
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    // Another frame still shows the document: nothing to ask.
    const std::vector<CFrameWnd*> frames = FramesOf(this);
    if (frames.size() > 1 && std::find(frames.begin(), frames.end(), frame) != frames.end()) return TRUE;
    return SaveModified();
}

// Closes without asking, so SaveModified must come before it. The document may be deleted on
// return, and callers must not use it again.
void CDocument::OnCloseDocument() {
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // not while its frames go
    for (CFrameWnd* frame : FramesOf(this))
        if (frame->GetSafeHwnd()) frame->DestroyWindow();
    // The flag is restored before it is tested below, so a document kept by its owner survives
    // with its content cleared.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

void CDocument::OnFileSave() {
    DoFileSave();
}
void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}
void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

// ---------------------------------------------------------------------------
// Views.

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    // A document kept by its owner (a plain template's, the host's drawings)
    // takes no commands through its views.
    CDocTemplate* tmpl = m_document ? m_document->GetDocTemplate() : nullptr;
    if (!tmpl || !tmpl->m_pDocClass) return FALSE;
    // The document gets the command before its template, and the template only if the document did
    // not handle it.
    return m_document->OnCmdMsg(id, code, extra, handlerInfo) || tmpl->OnCmdMsg(id, code, extra, handlerInfo);
}

void CView::PostNcDestroy() {
    if (m_deleteWithWindow) delete this;
}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    // Unless a view overrides this, the page looks like the screen drawing.
    OnDraw(dc);
}

// Records one page of drawing calls and sends it to a printer, or to a file when no printer is
// found. A file set with SetPrintFile is therefore not written while a printer is available.
void CView::OnFilePrint() {
    CPrintInfo info;
    const MSG* current = GetCurrentMessage();
    // Only the command id tells a direct print from one started by the menu. Without a current
    // message the print is not direct.
    info.m_bDirect = current && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT;
    CDC dc;
    dc.CreateDC(L"WINSPOOL", nullptr, nullptr, nullptr);
    info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // The device context must be prepared before drawing. Passing the print info tells CScrollView
    // to leave out the scroll offset.
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    std::string text;
    // The page is text in UTF-8, with one recorded call per line.
    for (const std::wstring& call : dc.Calls()) {
        text += platform::WideToUtf8(call);
        text += '\n';
    }
    const std::wstring title = m_document ? std::wstring(m_document->GetTitle().GetString()) : L"print";
    if (const std::optional<std::wstring> printer = PrinterOfTheApplication()) {
        PrintOnPrinter(*printer, title, text);
        return;
    }
    std::wstring target = PrintFileSetting();
    // Without a set file, the name comes from the document: "a.txt" prints to "a.txt.prn" beside
    // it. An unsaved document has no folder, so its title is used in the temporary folder.
    if (target.empty()) {
        CString base = m_document ? m_document->GetPathName() : CString();
        if (base.IsEmpty()) {
            wchar_t temp[MAX_PATH] = {};
            ::GetTempPath(MAX_PATH, temp);
            base = CString(temp) + (m_document ? m_document->GetTitle() : CString(L"print"));
        }
        target = std::wstring(base.GetString()) + L".prn";
    }
    LastPrinter().clear();
    if (platform::ReplaceFileContents(platform::MapPath(target), text)) {
        LastPrint() = target;
    } else {
        LastPrint().clear();
        ::AfxMessageBox((CString(L"无法打印到文件 ") + target.c_str()).GetString(), MB_OK | MB_ICONSTOP);
    }
}

// Records the page in the same way as a print but writes and sends nothing, and leaves the results
// of the last print as they are.
void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    CDC dc;
    dc.CreateDC(L"WINSPOOL", nullptr, nullptr, nullptr);
    info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    LastPreview() = dc.Calls();
}

// ---------------------------------------------------------------------------
// Scroll views.

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
    m_mapMode = mapMode;
    m_total = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
    // A zero page or line size is derived: a total of 1000 gives pages of 100 and lines of 10.
    // Negative totals count as 0.
    m_page = CSize(page.cx ? page.cx : m_total.cx / 10, page.cy ? page.cy : m_total.cy / 10);
    m_line = CSize(line.cx ? line.cx : m_page.cx / 10, line.cy ? line.cy : m_page.cy / 10);
    // A smaller total may leave the old position past the end, so it goes through the limits
    // again.
    ScrollToPosition(m_position);
}

void CScrollView::ScrollToPosition(POINT point) {
    CRect client;
    GetClientRect(&client);
    // The furthest position still shows a full window: with a total of 1000 and a client width of
    // 300 it is 700, so a request for 900 ends at 700. Content smaller than the window stays at 0.
    const int maxX = std::max<int>(0, m_total.cx - client.Width());
    const int maxY = std::max<int>(0, m_total.cy - client.Height());
    const CPoint next(std::clamp<int>(point.x, 0, maxX), std::clamp<int>(point.y, 0, maxY));
    // An unchanged position returns early, which saves a repaint when scrolling against an edge.
    if (next == m_position) return;
    m_position = next;
    // Sizes and position may be set before the window exists; then only the numbers are kept.
    if (m_hWnd) {
        SetScrollPos(SB_HORZ, m_position.x);
        SetScrollPos(SB_VERT, m_position.y);
        Invalidate();
    }
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    if (!dc) return;
    if (m_mapMode && m_mapMode != MM_TEXT) dc->SetMapMode(m_mapMode);
    // Printing draws the whole page from its origin.
    if (!info) dc->SetViewportOrg(-m_position.x, -m_position.y);
}

// Gives the position a scroll bar action asks for, without limits: the result may be negative or
// past the end, and ScrollToPosition corrects it.
int CScrollView::Scrolled(int bar, UINT code, UINT pos) const {
    const bool h = bar == SB_HORZ;
    const int now = h ? m_position.x : m_position.y;
    const int line = h ? m_line.cx : m_line.cy;
    const int page = h ? m_page.cx : m_page.cy;
    switch (code) {
    case SB_LINEUP:
        return now - line;
    case SB_LINEDOWN:
        return now + line;
    case SB_PAGEUP:
        return now - page;
    case SB_PAGEDOWN:
        return now + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return static_cast<int>(pos);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        // This is past the last valid position on purpose; the limit in ScrollToPosition turns it
        // into total minus window size.
        return h ? m_total.cx : m_total.cy;
    default:
        return now;
    }
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    // The new position is passed on as a distance: at 50, a thumb dragged to 120 scrolls by 70.
    OnScrollBy(CSize(Scrolled(SB_HORZ, code, pos) - m_position.x, 0));
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    OnScrollBy(CSize(0, Scrolled(SB_VERT, code, pos) - m_position.y));
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll) {
    const CPoint before = m_position;
    if (doScroll) ScrollToPosition(CPoint(m_position.x + size.cx, m_position.y + size.cy));
    // TRUE only when the view really moved, so scrolling further at an edge gives FALSE.
    return m_position != before;
}

// ---------------------------------------------------------------------------
// Templates.

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
    m_ownedByApp = true;
}

// Picks one part of the template's newline-separated resource string. In "Main\nDoc\nText", index
// 1 skips to position 5 and ends at 8, giving "Doc". A missing part and a blank one both give
// FALSE and an empty text, so callers need not tell them apart.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    text.Empty();
    CString all;
    if (!m_nIDResource || !all.LoadString(m_nIDResource)) return FALSE;
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int end = all.Find(L'\n', start);
        if (end < 0) return FALSE;
        start = end + 1;
    }
    const int end = all.Find(L'\n', start);
    text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    // The template strings carry blanks at their ends.
    text.Trim();
    return !text.IsEmpty();
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR, BOOL) {
    // A plain template opens nothing itself; the single and multiple document templates override
    // this.
    return nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    // Without a document class, or with one that does not make a CDocument, the result is null and
    // a wrong object is deleted.
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    // The template's documents go when they close.
    doc->m_bAutoDelete = TRUE;
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // The context lives only during LoadFrame, so nothing may keep a pointer to it.
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    const BOOL made = frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context);
    // A frame whose window could not be made is not deleted by its window.
    if (!made) {
        if (!frame->GetSafeHwnd()) delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString title;
    if (!GetDocString(title, docName)) title = L"无标题";
    doc->SetTitle(title);
}

BOOL CDocTemplate::SaveAllModified() {
    // Goes through a copy of the list, since saving runs document code that may change it. The
    // first refusal stops, and documents saved before it stay saved.
    for (CDocument* doc : std::vector<CDocument*>(m_docs))
        if (!doc->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing can delete documents and shorten m_docs, so the loop uses a copy and checks that
    // each one is still listed before touching it.
    for (CDocument* doc : std::vector<CDocument*>(m_docs))
        if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end()) doc->OnCloseDocument();
}

CDocument* CDocTemplate::FindDocument(LPCTSTR path) const {
    // An empty path matches nothing; otherwise it would find untitled documents, whose path is
    // empty too.
    if (!path || !*path) return nullptr;
    for (CDocument* doc : m_docs)
        if (SameText(doc->GetPathName(), path)) return doc;
    return nullptr;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc) {
    CDocTemplate::SetDefaultTitle(doc);
}

// Keeps one document at a time. The first call makes document, frame and view; later calls load
// new content into the same ones after offering to save the old.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    POSITION pos = GetFirstDocPosition();
    CDocument* doc = GetNextDoc(pos);
    CFrameWnd* frame = nullptr;
    // Tells the failure branches below whether this call made the frame and document. Reused ones
    // stay open when the new content cannot be loaded.
    bool created = false;
    if (doc) {
        // The one document is reused: ask to save it first.
        if (!doc->SaveModified()) return nullptr;
        pos = doc->GetFirstViewPosition();
        if (CView* view = doc->GetNextView(pos)) frame = view->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) return nullptr;
        created = true;
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            delete doc;
            return nullptr;
        }
        // The first frame becomes the main window, but a main window the program has already set
        // is kept.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    }
    if (!path || !*path) {
        // The title comes first, so that OnNewDocument can still replace it.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created) {
                frame->DestroyWindow();
                delete doc;
            }
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(path)) {
            if (created) {
                frame->DestroyWindow();
                delete doc;
            }
            return nullptr;
        }
        // Set only after a successful open, so a file that fails does not change the title or
        // enter the recent list here.
        doc->SetPathName(path);
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString name;
    if (!GetDocString(name, docName)) name = L"无标题";
    // New documents are counted from 1: a name "Doc" gives "Doc1", then "Doc2".
    doc->SetTitle(name + std::to_wstring(++m_nUntitledCount).c_str());
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    // A file that is already open is not loaded twice: its first frame is activated and the
    // existing document returned. A null path finds nothing and goes on to a new document.
    if (CDocument* open = FindDocument(path)) {
        const std::vector<CFrameWnd*> frames = FramesOf(open);
        if (!frames.empty())
            if (auto* child = dynamic_cast<CMDIChildWnd*>(frames.front())) child->MDIActivate();
        return open;
    }
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        delete doc;
        return nullptr;
    }
    // For a new document the comma expression sets the numbered title first and then takes the
    // result of OnNewDocument.
    const bool opened = path && *path ? doc->OnOpenDocument(path) : (SetDefaultTitle(doc), doc->OnNewDocument());
    if (!opened) {
        frame->DestroyWindow();
        delete doc;
        // Gives the unused number back, so the next new document gets it. Opening a file takes no
        // number, hence the test.
        if (!path || !*path) --m_nUntitledCount;
        return nullptr;
    }
    if (path && *path) doc->SetPathName(path);
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// ---------------------------------------------------------------------------
// The application's documents.

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
{::WM_COMMAND, 0, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {
     // One entry serves the whole range of recent-file commands; the id tells which line was
     // chosen.
     static_cast<CWinApp*>(t)->OnOpenRecentFile(c.id);
     return 0;
 }},
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

void CWinApp::LoadStdProfileSettings(UINT maxMRU) {
    // The printer the print set-up chose in an earlier run.
    const CString printer = GetProfileString(ui::kPrinterSection, ui::kPrinterEntry, L"");
    if (!printer.IsEmpty()) m_strPrinterName = printer;
    // With 0 no list is made, though the printer has been read by then. The other methods check
    // for a missing list.
    if (maxMRU == 0) return;
    delete m_pRecentFileList;
    // No more than 16, since there are that many command ids for the menu lines. The start of 0
    // makes the first entry "File1".
    m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d",
                                            static_cast<int>(std::min<UINT>(maxMRU, 16)));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (!m_pRecentFileList || !path || !*path) return;
    m_pRecentFileList->Add(path);
    // Written at once, so the list survives a program that does not end normally.
    m_pRecentFileList->WriteList();
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        if (CMenu* menu = m_pMainWnd->GetMenu()) m_pRecentFileList->UpdateMenu(menu->m_hMenu);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
    // The template whose extension the path has, else the first.
    CDocTemplate* best = nullptr;
    for (CDocTemplate* tmpl : m_templates) {
        // A document already open wins over the extension. The loop therefore runs on after a
        // match, since a later template may hold the file.
        if (CDocument* open = tmpl->FindDocument(path)) return tmpl->OpenDocumentFile(open->GetPathName());
        CString ext;
        if (!best && path && tmpl->GetDocString(ext, CDocTemplate::filterExt) &&
            SameText(ext, ExtensionOf(path)))
            best = tmpl;
    }
    // An unknown extension and a null path both go to the first template, and the null path makes
    // a new document there.
    if (!best && !m_templates.empty()) best = m_templates.front();
    return best ? best->OpenDocumentFile(path) : nullptr;
}

void CWinApp::RegisterShellFileTypes(BOOL) {
    wchar_t program[1024] = {};
    ::GetModuleFileName(nullptr, program, 1024);
    // Writes one text value; a null name means the key's default value. A key that cannot be made
    // is passed over without a message.
    auto set = [](const std::wstring& key, LPCWSTR name, const CString& value) {
        HKEY h = nullptr;
        if (::RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return;
        const std::wstring text(value.GetString());
        ::RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        RegStringBytes(text.size() + 1));
        ::RegCloseKey(h);
    };
    for (CDocTemplate* tmpl : m_templates) {
        CString ext, id, name;
        // A template without a type id registers nothing. With id "App.Doc" and extension ".abc",
        // the key App.Doc gets the type name and the open command, and .abc points to App.Doc. The
        // quotes in the command keep paths with blanks in one piece.
        if (!tmpl->GetDocString(id, CDocTemplate::regFileTypeId)) continue;
        tmpl->GetDocString(name, CDocTemplate::regFileTypeName);
        const std::wstring key(id.GetString());
        set(key, nullptr, name);
        set(key + L"\\shell\\open\\command", nullptr, CString(L"\"") + program + L"\" \"%1\"");
        if (tmpl->GetDocString(ext, CDocTemplate::filterExt)) set(ext.GetString(), nullptr, id);
    }
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate) {
    CString filter, defaultExt;
    // Adds a pair of name and pattern, each closed by a bar: "Text" and ".txt" give "Text|*.txt|".
    // The default extension comes from the first such template, without its dot.
    auto addFilter = [&](CDocTemplate* tmpl) {
        CString name, ext;
        if (tmpl->GetDocString(name, CDocTemplate::filterName) && tmpl->GetDocString(ext, CDocTemplate::filterExt)) {
            filter += name + L"|*" + ext + L"|";
            if (defaultExt.IsEmpty()) defaultExt = ext.Mid(1);
        }
    };
    if (docTemplate)
        addFilter(docTemplate);
    else
        for (CDocTemplate* tmpl : m_templates)
            addFilter(tmpl);
    filter += L"所有文件(*.*)|*.*||";
    CFileDialog dialog(openFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(),
                       fileName.IsEmpty() ? nullptr : fileName.GetString(), flags, filter, m_pMainWnd);
    // Cancelling leaves `fileName` as it was.
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CWinApp::OnFileOpen() {
    CString name;
    if (DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) OpenDocumentFile(name);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList) return FALSE;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // A copy is needed, since opening the file may reorder the list. An id outside the list gives
    // an empty path.
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty()) return FALSE;
    // A file that cannot be opened leaves the list.
    if (!OpenDocumentFile(path)) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

void CWinApp::OnAppExit() {
    // Goes through the main frame's own close, so unsaved documents are asked about as with the
    // close button.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->SendMessage(WM_CLOSE);
}

// Only the templates that make their documents: a plain template lists
// documents its owner keeps and closes.
BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* tmpl : m_templates)
        if (tmpl->m_pDocClass && !tmpl->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    for (CDocTemplate* tmpl : std::vector<CDocTemplate*>(m_templates))
        if (tmpl->m_pDocClass) tmpl->CloseAllDocuments(endSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    const std::vector<std::wstring>& args = Arguments();
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "/p" and "-p" are switches, while "/home/a.txt" has a second separator and is a file. A
        // lone "/" or "-" is too short to be a switch.
        const std::wstring& arg = args[i];
        // A native absolute path starts with "/" too: a switch has no
        // folder separator after its first character.
        const bool flag = arg.size() > 1 && (arg[0] == L'/' || arg[0] == L'-') &&
                          arg.find_first_of(L"/\\", 1) == std::wstring::npos;
        info.ParseParam(flag ? arg.c_str() + 1 : arg.c_str(), flag, i + 1 == args.size());
    }
    // The command line as one text.
    m_commandLine.Empty();
    for (const std::wstring& arg : args) {
        if (!m_commandLine.IsEmpty()) m_commandLine += L" ";
        // An argument with a blank is put in quotes to stay one word in the joined text. The
        // temporary string lives until the end of this statement, so its pointer holds while it is
        // appended.
        m_commandLine += arg.find(L' ') != std::wstring::npos ? (L"\"" + arg + L"\"").c_str() : arg.c_str();
    }
    // Points into m_commandLine, so it is valid only until that string changes.
    m_lpCmdLine = const_cast<LPTSTR>(m_commandLine.GetString());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    // The shell's DDE is not provided: a DDE start is a plain one.
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNew:
        // The command goes through the message map first, so an application with its own handler
        // for a new file keeps control.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (!OpenDocumentFile(info.m_strFileName)) return FALSE;
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
            // "Print to" names the printer of this print.
            const CString chosen = m_strPrinterName;
            // The printer is exchanged for this one print and put back below. That works because
            // SendMessage returns only when the print is done.
            if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) m_strPrinterName = info.m_strPrinterName;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_strPrinterName = chosen;
            // Printing from the command line ends the program.
            m_pMainWnd->SendMessage(WM_CLOSE);
        }
        // FALSE after a successful print too: the program has nothing more to run for.
        return FALSE;
    }
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------------------
// The recent-file list.

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size)
    : m_start(start), m_section(section), m_entryFormat(entryFormat), m_size(std::max(size, 0)) {}

// Puts the path first and removes an older entry for the same file, whatever its case. With room
// for three, adding "b" to [A, B, C] gives [b, A, C]; a fourth path would push out the last.
void CRecentFileList::Add(LPCTSTR path) {
    if (!path || !*path || m_size == 0) return;
    // The copy is taken before erasing, as `path` may point into an entry of this list.
    const CString text(path);
    std::erase_if(m_paths, [&](const CString& p) { return SameText(p, text); });
    m_paths.insert(m_paths.begin(), text);
    if (static_cast<int>(m_paths.size()) > m_size) m_paths.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(int index) {
    // An index outside the list is ignored. The stored list changes only when the caller also
    // calls WriteList.
    if (index >= 0 && index < Count()) m_paths.erase(m_paths.begin() + index);
}

CString CRecentFileList::operator[](int index) const {
    return index >= 0 && index < Count() ? m_paths[static_cast<std::size_t>(index)] : CString();
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    m_paths.clear();
    if (!app) return;
    // Empty entries are skipped, so gaps close up: with "File2" missing, "File3" becomes the
    // second path.
    for (int i = 0; i < m_size; ++i) {
        CString entry;
        entry.Format(m_entryFormat, static_cast<int>(m_start) + i + 1);
        const CString path = app->GetProfileString(m_section, entry, L"");
        if (!path.IsEmpty()) m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // Goes through all slots, not just the used ones. Null deletes the entry, so with room for
    // four and two paths, "File3" and "File4" go and removed files do not come back at the next
    // start.
    for (int i = 0; i < m_size; ++i) {
        CString entry;
        entry.Format(m_entryFormat, static_cast<int>(m_start) + i + 1);
        app->WriteProfileString(m_section, entry, i < Count() ? m_paths[static_cast<std::size_t>(i)].GetString()
                                                              : nullptr);
    }
}

// Searches submenus first, then replaces the recent-file items of this menu. A menu that has none
// is left alone, so the menu resource needs at least one as a marker.
void CRecentFileList::UpdateMenu(HMENU handle) const {
    CMenu* menu = CMenu::FromHandle(handle);
    if (!menu) return;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (CMenu* sub = menu->GetSubMenu(i)) UpdateMenu(sub->m_hMenu);
    // The first item of the list's commands marks where the entries go.
    int first = -1;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        const UINT id = menu->GetMenuItemID(i);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) {
            if (first < 0) first = i;
            // Deleting moves the following items up by one, so the index steps back to look at the
            // same position again.
            menu->DeleteMenu(static_cast<UINT>(i--), MF_BYPOSITION);
        }
    }
    if (first < 0) return;
    // An empty list still shows one greyed line with the first command's id. Without it the marker
    // would be gone and later updates would find no place.
    const int shown = std::max(Count(), 1);
    for (int i = 0; i < shown; ++i) {
        CString text;
        if (Count() == 0)
            text = L"最近的文件";
        else
            text.Format(L"&%d %s", i + 1, m_paths[static_cast<std::size_t>(i)].GetString());
        menu->InsertMenu(static_cast<UINT>(first + i), MF_BYPOSITION | MF_STRING | (Count() == 0 ? MF_GRAYED : 0),
                         ID_FILE_MRU_FILE1 + static_cast<UINT>(i), text);
    }
}

// ---------------------------------------------------------------------------
// The command line.

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL) {
    // Called once per word, in order, and builds on what earlier words set. Switches are compared
    // in lower case, and unknown ones are ignored.
    CString word(param ? param : L"");
    if (flag) {
        word.MakeLower();
        if (word == L"p")
            m_nShellCommand = FilePrint;
        else if (word == L"pt")
            m_nShellCommand = FilePrintTo;
        else if (word == L"dde")
            m_nShellCommand = FileDDE;
        else if (word == L"nologo")
            m_bShowSplash = FALSE;
        else if (word == L"embedding" || word == L"automation") {
            m_bShowSplash = FALSE;
            m_bRunEmbedded = word == L"embedding";
            m_bRunAutomated = word == L"automation";
            m_nShellCommand = FileNothing;
        } else if (word == L"unregister" || word == L"unregserver")
            m_nShellCommand = AppUnregister;
        return;
    }
    // After "/pt" the first word is the file and the next three fill printer, driver and port in
    // turn, so "/pt a.txt Laser" prints on "Laser". The switch must come before the printer's
    // name.
    if (m_nShellCommand == FilePrintTo && !m_strFileName.IsEmpty()) {
        // After the file: the printer, the driver, the port.
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = word;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = word;
        else if (m_strPortName.IsEmpty())
            m_strPortName = word;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = word;
        // Only the default command turns into an open, so "/p a.txt" still prints. "a.txt /p"
        // prints as well, since the later switch replaces the open. Further plain words are
        // ignored.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
        m_bShowSplash = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Dropped files.

struct HDROP__ {
    // The drop handle points to this heap object, which belongs to the window that receives it.
    std::vector<std::wstring> paths;
    POINT point{0, 0};
};

UINT DragQueryFile(HDROP drop, UINT index, LPWSTR file, UINT size) {
    if (!drop) return 0;
    if (index == 0xFFFFFFFF) return static_cast<UINT>(drop->paths.size());
    if (index >= drop->paths.size()) return 0;
    const std::wstring& path = drop->paths[index];
    if (!file || size == 0) return static_cast<UINT>(path.size());
    // `size` counts the terminating null, so a longer path is cut: "abcdef" with size 4 copies
    // "abc" and gives 3. Size 0 has returned above, so the subtraction cannot wrap.
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::copy_n(path.begin(), n, file);
    file[n] = L'\0';
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    if (!drop || !point) return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP drop) {
    // Ends the life of the handle; a null one does nothing.
    delete drop;
}

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (!hwnd) return;
    // Accepting drops is nothing more than this style bit, which DropFiles looks for.
    const LONG_PTR ex = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    ::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~LONG_PTR(WS_EX_ACCEPTFILES)));
}

void CWnd::DragAcceptFiles(BOOL accept) {
    ::DragAcceptFiles(m_hWnd, accept);
}

namespace ui {

void SetCommandLine(std::vector<std::wstring> arguments) {
    Arguments() = std::move(arguments);
}

const std::vector<std::wstring>& CommandLine() {
    // A reference to the stored list itself: a later SetCommandLine changes what the caller sees.
    return Arguments();
}

// Goes up from the window to the nearest ancestor that accepts files and gives the drop to that
// one only. False means that none does and nothing was sent.
bool DropFiles(HWND hwnd, const std::vector<std::wstring>& paths) {
    for (HWND h = hwnd; h; h = ::GetParent(h)) {
        if (!(::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) continue;
        // Each drop gets its own copy of the paths, so the receiver can free it without touching
        // the caller's list.
        auto* drop = new HDROP__{paths, POINT{0, 0}};
        // The receiver frees the drop with DragFinish.
        ::SendMessageW(h, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        return true;
    }
    return false;
}

void SetPrintFile(std::wstring path) {
    // An empty path goes back to names derived from the document.
    PrintFileSetting() = std::move(path);
}

std::wstring LastPrintFile() {
    return LastPrint();
}

std::wstring LastPrinterName() {
    return LastPrinter();
}

const std::vector<std::wstring>& LastPrintPreview() {
    // The next preview overwrites what this reference shows, so copy the list to compare two
    // previews.
    return LastPreview();
}

} // namespace ui

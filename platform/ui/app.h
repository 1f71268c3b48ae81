// The application object and the frame, document and view classes, as far as
// headless stand-alone programs need them.
//
// CWinApp follows the usual pattern: one global object derived from CWinApp
// (theApp), found by AfxGetApp; ui::RunApplication calls its InitInstance, runs
// the message loop while InitInstance returned TRUE and a main window exists,
// and returns ExitInstance's code. The profile functions use the INI file
// m_pszProfileName (by default the program's name with ".ini", in the current
// folder).
//
// Frames, bars and document templates: a frame lays out its bars
// (RecalcLayout) and gives the rest of its client area to its pane, the child
// with id AFX_IDW_PANE_FIRST (the view of a frame, the MDI client of an MDI
// frame). The bars that keep a side without docking (a status bar at the
// bottom, a ribbon at the top: CControlBar::GetFixedSide) take the outermost
// room, in creation order; then the docked bars take theirs, the top and
// bottom ones first at the full width, then the left and right ones between
// them, each side's bars in docking order from the edge inwards, at the size
// CalcFixedLayout answers. A hidden or floating bar takes no room. A CDialogBar is a control bar made from a dialog template (the
// template's size is its default size, m_sizeDefault). An MDI child frame
// (CMDIChildWnd) is titled by its active view's document (a document's
// SetTitle retitles the child frames of its views, through WM_SETTEXT) and
// lays its view over its whole client area when it is resized. A document
// template lists its documents in the order added; the application keeps its
// templates in the order added (it does not own them); a document leaves its
// template when it is deleted.
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"
#include "win/windowclass.h"

#include <vector>

class CDocument;
class CDocTemplate;
class CView;
class CCommandLineInfo;
class CRecentFileList;
struct CCreateContext;
struct CPrintInfo;
class CMDIFrameWnd;
struct HDROP__;
typedef HDROP__* HDROP;

// Frame, bar and command ids.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
inline constexpr UINT ID_FILE_SAVE = 0xE103;

// The program's thread of user interface: its main window.
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // Idle time of the message loop (Run calls it when the queue is empty):
    // with count 0 the main window and its descendants update their
    // command states (ui::IdleUpdate). True while more idle work is wanted.
    virtual BOOL OnIdle(LONG count);
    CWnd* m_pMainWnd = nullptr;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    // After SetRegistryKey the profile is kept in the registry, under
    // HKEY_CURRENT_USER\Software\<key>\<application name>\<section>.
    void SetRegistryKey(LPCTSTR key);
    LPCTSTR m_pszRegistryKey = nullptr;

    // Documents (ui/docview.h): the recent-file list of the profile, the
    // command line, File New and Open through the templates, closing.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    virtual void AddToRecentFileList(LPCTSTR path);
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT id);
    void OnAppExit();
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);
    // The shell's file types of the templates (HKEY_CLASSES_ROOT: ".ext" the
    // file type id, the id's name and its open command, the program on "%1").
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL compatible = FALSE);
    CRecentFileList* m_pRecentFileList = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    // ID_FILE_PRINT_SETUP (the application's map routes it): the set-up
    // dialog lists the printers, the chosen one becomes m_strPrinterName
    // (empty: the default printer) and is written to the profile (section
    // ui::kPrinterSection, entry ui::kPrinterEntry), from which
    // LoadStdProfileSettings takes it at the next start; without printers a
    // message says so.
    void OnFilePrintSetup();
    CString m_strPrinterName;

    // Document templates, in the order added (added once; the application
    // deletes those made with their classes, ui/docview.h).
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // The icon resource of the program's modules (null when there is none).
    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(LPCTSTR name) const;
    // The three-dimensional look of the dialogs' controls, which this
    // platform's controls always have: TRUE, and the choice is kept
    // (ui::ThreeDControlsEnabled).
    BOOL Enable3dControls();
    BOOL Enable3dControlsStatic();

private:
    CString m_appName;
    CString m_profileName;
    std::vector<CDocTemplate*> m_templates;
    CString m_registryKey;
    CString m_commandLine;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The user-interface thread: the application object.
CWinThread* AfxGetThread();

// The program's start-up of OLE: initialises COM for the thread
// (OleInitialize) once; the application's ExitInstance ends it again.
// FALSE when the system refuses (ui::RefuseOleInit).
BOOL AfxOleInit();
// Dialogs and windows may hold ActiveX controls from now on; kept as the
// program's choice (ui::ControlContainerEnabled).
void AfxEnableControlContainer();
// Registers a window class unless one of its name is registered already
// (TRUE then too; win/windowclass.h).
BOOL AfxRegisterClass(WNDCLASSW* wc);
// A class of the framework with those values, named after them
// ("Afx:<instance>:<style>:<cursor>:<brush>:<icon>"), registered once.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

namespace ui {
// Where the application's profile keeps the printer its print set-up chose.
inline constexpr const wchar_t* kPrinterSection = L"Settings";
inline constexpr const wchar_t* kPrinterEntry = L"PrinterName";
// Whether the program started OLE (AfxOleInit) and has not ended it.
bool OleInitialized();
// The next AfxOleInit fails, as when the system's OLE libraries cannot be
// loaded (false: they load again).
void RefuseOleInit(bool refuse);
bool ControlContainerEnabled();
bool ThreeDControlsEnabled();
// Forgets the program-wide choices above (for tests).
void ResetProgramChoices();
} // namespace ui

// Docking sides and bar styles (CBRS_*).
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

class CCmdUI;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    void EnableDocking(DWORD sides) { m_dockSides = sides; }
    DWORD GetDockingSides() const { return m_dockSides; }
    // The side the bar was docked to (a CBRS_ALIGN_* value), 0 when floating.
    DWORD GetDockedSide() const { return m_docked; }
    // Docking to a side sets the bar style's CBRS_ALIGN_* bits to it.
    void SetDockedSide(DWORD side);
    BOOL IsFloating() const { return m_docked == 0; }
    // Where the frame floated the bar (FloatControlBar: its window's top
    // left corner on the screen); false while it is docked or was never
    // floated.
    bool GetFloatingPoint(CPoint& point) const {
        point = m_floatPoint;
        return m_floated;
    }
    BOOL IsVisible() const { return IsWindowVisible(); }

    // The bar style (CBRS_*); a change is told to OnBarStyleChange.
    void SetBarStyle(DWORD style);
    DWORD GetBarStyle() const { return m_barStyle; }
    // The size the bar takes in its frame's layout: its window's size.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Updates the bar's buttons, panes or controls from `target`; a visible
    // bar does it at the idle update (WM_IDLEUPDATECMDUI) with MessageOwner()
    // (the parent when there is none) as the target.
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {}
    // The side the bar keeps in its frame's layout without being docked
    // (CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM); 0 when it takes room only docked.
    virtual DWORD GetFixedSide() const { return 0; }

protected:
    virtual void OnBarStyleChange(DWORD /*oldStyle*/, DWORD /*newStyle*/) {}
    // Where the commands and notifications of the bar's children go when
    // the bar itself does not handle them.
    virtual CWnd* MessageOwner() const { return GetOwner(); }
    // Commands, notifications and owner-draw messages of the children that
    // the bar's own map does not handle go on to MessageOwner().
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CFrameWnd;
    DWORD m_dockSides = 0;
    DWORD m_docked = 0;
    DWORD m_barStyle = 0;
    bool m_floated = false;
    CPoint m_floatPoint;
};

// A bar made from a dialog template: a visible child window of the parent
// with the template's controls, WM_CREATE sent before they are made.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    // style: CBRS_* (the alignment becomes the bar style); FALSE when the
    // template is missing or the window cannot be made.
    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    virtual BOOL Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id);
    using CWnd::Create;
    // The default size: its height is the bar's height in the layout.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize m_sizeDefault;
};

// Frames are made with new: a frame deletes itself when its window is destroyed.
class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = RECT{0, 0, 800, 600}, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                DWORD exStyle = 0, void* context = nullptr);
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           void* context = nullptr);
    // A view that becomes the active one hears of it (CView::OnActivateView).
    void SetActiveView(CView* view);
    CView* GetActiveView() const { return m_activeView; }
    CDocument* GetActiveDocument() const;
    // Shows or hides a bar of the frame and lays out again unless `delay`.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // The control bar child of the frame with id `id`; null when none.
    CControlBar* GetControlBar(UINT id) const;
    // The message pane (the first pane of the status bar AFX_IDW_STATUS_BAR):
    // its text, or the text of string `id`.
    void SetMessageText(LPCTSTR text);
    void SetMessageText(UINT id);
    CWnd* GetMessageBar() const { return GetControlBar(0xE801); }
    // The frame's accelerator table: resource `name` (false when absent).
    BOOL LoadAccelTable(LPCTSTR name);
    HACCEL m_hAccelTable = nullptr;
    // Keys of the accelerator table become the frame's commands (ui/accel.h).
    BOOL PreTranslateMessage(MSG* msg) override;
    // ID_VIEW_TOOLBAR / ID_VIEW_STATUS_BAR (the bars' own ids): shows the
    // bar with the command's id when it is hidden, else hides it; the
    // command is checked while the bar is shown, disabled without the bar.
    BOOL OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* state);
    DECLARE_MESSAGE_MAP()

public:
    // Lays out the bars and the pane (see the top of this file).
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void ActivateFrame(int cmdShow = -1) { ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow); }
    void PostNcDestroy() override;
    // The sides bars may dock to (CBRS_ALIGN_*).
    void EnableDocking(DWORD sides) { m_dockSides = sides; }
    // Docks a bar: to the dock bar `dockBarId` (AFX_IDW_DOCKBAR_*), else to
    // the first side in the bar style that the bar and the frame allow (top,
    // bottom, left, right). The layout changes at the next RecalcLayout.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    // Floats a bar: it leaves its side (taking no room in the layout) and
    // its window's top left corner goes to `point` on the screen; `style`'s
    // CBRS_ALIGN_* bits give the floating bar's orientation (top or bottom:
    // horizontal). The layout changes at the next RecalcLayout.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    // The bars' docking state in the profile: for each bar with an id,
    // section "<profile>-Bar<n>" holds "BarID", "Visible" and "Docking" (its
    // side, 0 when floating), and for a bar the frame floated "Floating" 1
    // with its point on the screen, "XPos" and "YPos"; "<profile>-Summary"
    // the number of bars. Loading docks or floats where it was, shows or
    // hides the frame's bars found there and lays out again; a bar the
    // profile does not name keeps its state.
    void SaveBarState(LPCTSTR profileName) const;
    void LoadBarState(LPCTSTR profileName);
    // Sets the frame's title from its document (nothing for a plain frame).
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    // Documents and views (ui/docview.h). LoadFrame with a creation context
    // makes its view (OnCreateClient); commands go to the active view and
    // its document first, then the frame, then the application; closing
    // asks to save the modified documents (the main frame: all, a child
    // frame: its document when it is its last frame); dropped files open as
    // documents.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    virtual void OnDropFiles(HDROP drop);
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    // The frame's number among its document's frames; 0 while it is the only one.
    int m_nWindow = 0;
    // The menu LoadFrame loaded (destroyed with the frame).
    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;

private:
    CView* m_activeView = nullptr;
    DWORD m_dockSides = 0;
    std::vector<HWND> m_dockedBars;
};

// A frame in an MDI client window, one document's view in it.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    // Its title is its active view's document's title, with ":n" while the
    // document has several frames.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The MDI frame around it (ui/docview.h), and making it the active child.
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   void* context = nullptr) override;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // Its views lose their document; it leaves its template.
    ~CDocument() override;
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    virtual void DeleteContents() {}
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified != 0; }
    virtual BOOL IsModified() { return m_modified; }
    // Saving and closing (ui/docview.h): the "save changes?" prompt (Yes
    // saves, No goes on, Cancel stops: FALSE), Save (Save As while the
    // document has no path), Save As through the file dialog, closing its
    // frames and itself.
    virtual BOOL SaveModified();
    virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    virtual void OnCloseDocument();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    // Deleted by OnCloseDocument (the documents a template makes).
    BOOL m_bAutoDelete = FALSE;
    // Retitles the frames of its views (CFrameWnd::OnUpdateFrameTitle).
    virtual void SetTitle(LPCTSTR title);
    const CString& GetTitle() const { return m_title; }
    // Also titles the document by the file's name and, with addToMRU,
    // adds the path to the application's recent-file list.
    virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
    const CString& GetPathName() const { return m_path; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Calls OnUpdate of every view but `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    CString m_title;
    CString m_path;
    bool m_modified = false;
    std::vector<CView*> m_views;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;
    CDocument* GetDocument() const { return m_document; }
    virtual void OnDraw(CDC* dc) {}
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) { Invalidate(); }
    // The view became the active view of its frame (SetActiveView with
    // another view), or its child frame became the MDI frame's active one:
    // `activate` TRUE with this view as `activateView`.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {}
    void OnPaint() override;
    // Prepares a DC for OnDraw (a scroll view moves its origin).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) {}
    // Printing (ui/docview.h): ID_FILE_PRINT and ID_FILE_PRINT_DIRECT draw
    // the view on a printer DC with OnPrint.
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    void OnFilePrint();
    // ID_FILE_PRINT_PREVIEW: the page drawn as OnFilePrint would print it,
    // kept for the preview (ui::LastPrintPreview) and printed nowhere.
    void OnFilePrintPreview();
    // Its own map first, then its document's and its template's (for a
    // document a template made).
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // A view a frame made from its creation context is deleted with its window.
    void PostNcDestroy() override;
    bool m_deleteWithWindow = false;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

// The documents of one kind, in the order added (not owned).
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate() = default;
    // A template that makes its documents, frames and views (ui/docview.h).
    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // Part `index` of the template's string resource ("title\ndoc\n..."), FALSE when empty.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    virtual void SetDefaultTitle(CDocument* doc);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // The open document of `path` (compared without case), or null.
    CDocument* FindDocument(LPCTSTR path) const;
    UINT m_nIDResource = 0;
    CRuntimeClass* m_pDocClass = nullptr;
    CRuntimeClass* m_pFrameClass = nullptr;
    CRuntimeClass* m_pViewClass = nullptr;
    // A template made with its classes belongs to the application it is added to.
    bool m_ownedByApp = false;
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    virtual POSITION GetFirstDocPosition() const;
    virtual CDocument* GetNextDoc(POSITION& pos) const;

private:
    std::vector<CDocument*> m_docs;
};

namespace ui {
// Runs the application object: InitInstance, the message loop while a main
// window exists, ExitInstance. Returns the exit code.
int RunApplication();
} // namespace ui

#pragma GCC visibility pop

// The application object and the frame, document and view classes, as far as
// headless stand-alone programs need them.
//
// CWinApp follows the usual pattern: one global object derived from CWinApp
// (theApp), found by AfxGetApp; ui::RunApplication calls its InitInstance, runs
// the message loop while InitInstance returned TRUE and a main window exists,
// and returns ExitInstance's code. The profile functions use the INI file
// m_pszProfileName (by default the program's name with ".ini", in the current
// folder).
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

#include <vector>

class CDocument;
class CView;

class CWinApp : public CCmdTarget {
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
    void SetRegistryKey(LPCTSTR) {}

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    CString m_appName;
    CString m_profileName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Frames are made with new: a frame deletes itself when its window is destroyed.
class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = RECT{0, 0, 800, 600}, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                DWORD exStyle = 0, void* context = nullptr);
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   void* context = nullptr);
    void SetActiveView(CView* view) { m_activeView = view; }
    CView* GetActiveView() const { return m_activeView; }
    CDocument* GetActiveDocument() const;
    void RecalcLayout(BOOL = TRUE) {}
    void ActivateFrame(int cmdShow = -1) { ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow); }
    void PostNcDestroy() override;

private:
    CView* m_activeView = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    virtual void DeleteContents() {}
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified != 0; }
    BOOL IsModified() const { return m_modified; }
    void SetTitle(LPCTSTR title) { m_title = title ? title : L""; }
    const CString& GetTitle() const { return m_title; }
    void SetPathName(LPCTSTR path, BOOL = TRUE) { m_path = path ? path : L""; }
    const CString& GetPathName() const { return m_path; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Calls OnUpdate of every view but `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;

private:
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
    void OnPaint() override;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

namespace ui {
// Runs the application object: InitInstance, the message loop while a main
// window exists, ExitInstance. Returns the exit code.
int RunApplication();
} // namespace ui

#pragma GCC visibility pop

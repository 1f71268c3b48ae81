// Documents, views and frames for programs: document templates for one
// document (SDI) or several (MDI), the MDI frame, the scroll view, the
// recent-file list, the command line and dropped files.
//
// Templates. A template names its string and menu resource, the document,
// frame and view classes (made through their run-time classes). The string
// is "title\ndocument name\nnew-file name\nfilter\n.ext\nfile type id\nfile
// type name". OpenDocumentFile(null) makes a new document (OnNewDocument),
// OpenDocumentFile(path) opens one (OnOpenDocument; FALSE discards the new
// document and its frame and answers null). The single-document template
// keeps one document in the main frame and reuses it, after the "save
// changes?" prompt; the multiple-document template makes a document and a
// child frame of the main MDI frame for each, and answers an open document
// for its path again (activating its frame). New documents are titled by the
// document name (the multiple-document template numbers them: "名称1",
// "名称2"), opened and saved ones by their file's name.
//
// Saving. Save writes to the document's path (OnSaveDocument), Save As
// (and Save without a path) asks for the path with the save dialog first.
// Closing a document, a child frame or the main frame asks for each modified
// document "是否保存对“TITLE”的更改?" (Yes/No/Cancel): Yes saves, No goes
// on, Cancel stops.
//
// MDI. An MDI frame's client window (m_hWndMDIClient, the frame's pane) holds
// the child frames; the last child made or activated is the active one
// (MDIGetActive); when it goes the one activated before it takes its place.
// The active view of a child frame that becomes the active one hears of it
// (CView::OnActivateView).
//
// Window commands. The MDI frame lays its child frames out over the MDI
// client's rectangle: ID_WINDOW_CASCADE (MDICascade) stacks them from the
// one activated longest ago to the active one, each moved down and right by
// the caption height (SM_CYCAPTION) from the one before and all of one size,
// so that the last reaches the client's lower right corner (past half the
// client's smaller side the stack starts again at the corner);
// ID_WINDOW_TILE_VERT and ID_WINDOW_TILE_HORZ (MDITile) divide the client
// into equal strips side by side or one above the other, the active child
// first (leftmost, topmost); ID_WINDOW_ARRANGE (MDIIconArrange) puts the
// minimised child frames (IsIconic: WS_MINIMIZE, which ShowWindow sets) in
// rows of icons (SM_CXMINIMIZED by SM_CYMINIMIZED) along the client's bottom
// edge, left to right, a new row above a full one. Cascading and tiling
// arrange the icons first and keep their rows free; they place only the
// visible child frames that are not minimised (and, with
// MDITILE_SKIPDISABLED, enabled), and a maximised one is restored. The four
// commands are enabled while there is a child frame.
// A document shown in several child frames titles them "TITLE:1",
// "TITLE:2" ...; with one frame the title is the document's.
//
// Recent files. LoadStdProfileSettings(n) reads the list of at most n paths
// from the profile's section "Recent File List" (entries "File1" ...), and
// the list is written back after every change, so a restart finds it (in
// the program's registry key after SetRegistryKey). AddToRecentFileList puts
// a path first (once; compared without case). The menu items of the
// commands ID_FILE_MRU_FILE1 ... in the main frame's menu show the list as
// "&1 path" ..., and choosing one opens that file.
//
// Command line. ParseCommandLine hands each argument after the program's
// name to CCommandLineInfo::ParseParam (a switch, "/x" or "-x" with no
// folder separator after its first character, so that a native path
// "/tmp/a.txt" is none, without its leading character); the standard handling takes the first plain argument
// as the file, "p" as print, "pt" as print to (the printer, driver and port
// follow), "dde" as a DDE start (the shell's DDE is not provided: it starts
// as FileNew does), "nologo" and "embedding" as no start-up screen. Then
// ProcessShellCommand: FileNew runs ID_FILE_NEW, FileOpen opens the file,
// FilePrint and FilePrintTo open it, print it and end the program.
//
// Printing. ID_FILE_PRINT and ID_FILE_PRINT_DIRECT print the view on the
// printer DC, the page being the recorded drawing one call a line
// (ui/gdi.h). It goes to the printer the application's print set-up chose
// (m_strPrinterName) while the print service has it, else to the service's
// default printer, as a job of the document's title (a refusal is said in
// a box); with no printer it goes to a file, PATH.prn beside the document
// (in the temporary folder for a document without a path), or the file
// named by ui::SetPrintFile. ID_FILE_PRINT_PREVIEW draws the same page
// (m_bPreview set) and keeps it for ui::LastPrintPreview without printing.
//
// Dropped files. A window that accepts dropped files (DragAcceptFiles) gets
// WM_DROPFILES from ui::DropFiles (the program step "drop PATH|PATH");
// a frame opens each file through the application's OpenDocumentFile.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"

#include <string>
#include <vector>

// Command ids of the framework.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr UINT ID_FILE_PRINT = 0xE107;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
inline constexpr UINT ID_WINDOW_NEW = 0xE130;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
// How MDITile lays the child frames out: side by side (vertical strips) or
// one above the other; disabled child frames may be left where they are.
inline constexpr int MDITILE_VERTICAL = 0x0000;
inline constexpr int MDITILE_HORIZONTAL = 0x0001;
inline constexpr int MDITILE_SKIPDISABLED = 0x0002;
inline constexpr UINT ID_APP_EXIT = 0xE141;
// A frame style: the frame's title shows its document's.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// What a frame made by a template needs to make its view.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// One print job's state for OnPrint.
struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                      CRuntimeClass* viewClass);
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;
    UINT m_nUntitledCount = 0;
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    // The active child frame (null when none); `maximized` gets FALSE.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    CFrameWnd* GetActiveFrame() override;
    // The active child first, then the frame's own map and the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The child frames, in the order they were made.
    std::vector<CMDIChildWnd*> ChildFrames() const;
    // ID_WINDOW_NEW: another child frame on the active child's document.
    void OnWindowNew();
    // The window commands (see the top of this file).
    void MDICascade();
    void MDICascade(int type);
    void MDITile();
    void MDITile(int type);
    void MDIIconArrange();
    BOOL OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* cmdUI);
    // The text of the status line, kept also where the frame has no status
    // bar to show it.
    using CFrameWnd::SetMessageText;
    void SetMessageText(LPCTSTR text);
    CString GetMessageText() const { return m_message; }
    HWND m_hWndMDIClient = nullptr;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    // The child frames from the one activated longest ago to the active one
    // (children never activated first, in the order they were made).
    std::vector<CMDIChildWnd*> ActivationOrder() const;
    // Arranges the minimised children; the client's rectangle left above
    // their rows.
    CRect ArrangeIcons();
    // The children cascading and tiling place, in activation order, the
    // maximised ones restored.
    std::vector<CMDIChildWnd*> ChildrenToPlace(bool skipDisabled);
    std::vector<HWND> m_activation; // the children in the order activated
    CString m_message;
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // The size of the whole drawing, of a page and of a line (in pixels;
    // the map mode is MM_TEXT); a zero page or line is a tenth of the total.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = SIZE{0, 0}, const SIZE& line = SIZE{0, 0});
    CSize GetTotalSize() const { return m_total; }
    CPoint GetScrollPosition() const { return m_position; }
    CPoint GetDeviceScrollPosition() const { return m_position; }
    // Moves to `point`, kept between 0 and the total size less the client size.
    void ScrollToPosition(POINT point);
    // Moves the drawing's origin by the scroll position.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // The scroll bars' requests: lines, pages, the thumb, the ends.
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    int Scrolled(int bar, UINT code, UINT pos) const;
    int m_mapMode = 0;
    CSize m_total, m_page, m_line;
    CPoint m_position;
};

// The recent files, most recent first.
class CRecentFileList {
public:
    CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size);
    void Add(LPCTSTR path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    // Entry `index` (empty past the end).
    CString operator[](int index) const;
    int Count() const { return static_cast<int>(m_paths.size()); }
    void ReadList();
    void WriteList();
    // Shows the list in the items of its commands in `menu` (and its sub-menus).
    void UpdateMenu(HMENU menu) const;

private:
    UINT m_start;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_paths;
};

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;
    // One argument; a switch comes without its leading "/" or "-".
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

// Dropped files.
UINT DragQueryFile(HDROP drop, UINT index, LPWSTR file, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
void DragAcceptFiles(HWND hwnd, BOOL accept);
#define DragQueryFileW DragQueryFile

namespace ui {
// The program's arguments after its name, as ParseCommandLine reads them.
void SetCommandLine(std::vector<std::wstring> arguments);
const std::vector<std::wstring>& CommandLine();
// Drops `paths` on `hwnd` as the user's hand would: WM_DROPFILES when the
// window (or the nearest parent that does) accepts dropped files; false
// when none does.
bool DropFiles(HWND hwnd, const std::vector<std::wstring>& paths);
// Where a print goes while there is no printer; empty: PATH.prn beside the
// document.
void SetPrintFile(std::wstring path);
// The file the last print went to (empty when it went to a printer).
std::wstring LastPrintFile();
// The printer the last print went to (empty when it went to a file).
std::wstring LastPrinterName();
// The page the last print preview showed: the recorded drawing, one call an
// entry (ui/gdi.h); empty before any preview.
const std::vector<std::wstring>& LastPrintPreview();
} // namespace ui

#pragma GCC visibility pop

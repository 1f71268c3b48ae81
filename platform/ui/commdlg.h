// The common dialogs: file open/save, the folder browser and the colour
// dialog. Each hands its question to the current UI driver (ui/driver.h):
// the scripted driver answers from "file PATH", "folder PATH" and
// "color R,G,B" steps, and "cancel" (or a dry script) cancels.
//
// Paths are returned as the step gives them (Windows paths); the file layer
// maps them when they are opened. A file dialog answer without an extension
// gets the default extension. A save dialog with OFN_OVERWRITEPROMPT asks,
// as the platform does, before it takes a file that exists: the message box
// "PATH 已存在。\n要替换它吗?" (Yes, No), answered like any message box; No
// asks for the file again. Without the flag it takes the file unasked.
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"

#include <string>
#include <vector>

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
};
typedef OPENFILENAMEW OPENFILENAME;

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // `filter` in the framework's form: "桩号文件(*.sl)|*.sl|所有文件(*.*)|*.*||".
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple selection (OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn{};
    BOOL m_bOpenFileDialog;

private:
    std::wstring m_filter; // NUL-separated, as lpstrFilter points at
    std::wstring m_defExt;
    std::wstring m_fileBuffer;
    std::vector<std::wstring> m_files;
};

namespace ui {
// The platform's question before a save replaces the file at the path: true
// when no file is there or the user answers Yes to "PATH 已存在。\n要替换它吗?"
// (the caption, or "另存为" when empty). Shared with the CAD host's file prompt.
bool MayReplaceFile(const std::wstring& path, const std::wstring& caption);
} // namespace ui

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_color; }
    void SetCurrentColor(COLORREF color) { m_color = color; }
    struct {
        DWORD Flags;
        COLORREF rgbResult;
        COLORREF* lpCustColors;
    } m_cc{};

private:
    COLORREF m_color;
};

// The shell's folder browser.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT msg, LPARAM lParam, LPARAM data);

struct BROWSEINFOW {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPWSTR pszDisplayName; // receives the folder's name (MAX_PATH characters)
    LPCWSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFOW BROWSEINFO;
typedef BROWSEINFOW* LPBROWSEINFO;

// The folder browser. An item list holds the item's path as text; a path
// starting with "::" names a virtual item without a file-system path (the
// computer: "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}").
//
// With a callback (lpfn), the dialog is a window of class "#32770" while it
// is open: the callback gets BFFM_INITIALIZED, then BFFM_SELCHANGED with the
// item list of each new selection (the root first unless the callback
// selected an item while initialising, then the user's choice). Sent back to
// the dialog window, BFFM_SETSELECTION (wParam TRUE: a path, FALSE: an item
// list) selects an item (and tells the callback), BFFM_SETSTATUSTEXT sets the
// status line (recorded in the transcript as "  [status] text") and
// BFFM_ENABLEOK (lParam) enables or disables OK. A choice made while OK is
// disabled is refused: recorded as "[dialog error] OK is disabled for PATH",
// and the dialog is cancelled.
//
// Null when cancelled. The list is allocated with malloc: free it with
// CoTaskMemFree or ILFree.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// Copies the folder path (MAX_PATH characters at most); false for a null list
// and for a virtual item (the path is then empty).
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPWSTR path);
void ILFree(LPITEMIDLIST list);
#define SHBrowseForFolderW SHBrowseForFolder
#define SHGetPathFromIDListW SHGetPathFromIDList

namespace ui {
// What the last folder browser showed (for tests and the console driver).
struct FolderBrowserView {
    std::wstring title;
    std::wstring selection;               // the item selected last
    std::vector<std::wstring> selections; // every selection in order
    std::wstring status;                  // the status line
    std::vector<std::wstring> statuses;   // every status text set, in order
    bool okEnabled = true;
    bool open = false;
};
FolderBrowserView LastFolderBrowser();
} // namespace ui

#pragma GCC visibility pop

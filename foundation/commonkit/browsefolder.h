// CBrowseForFolder wraps the system's folder-selection dialog: owner, root,
// title and flags, then SelectFolder and the chosen folder's path. Its hooks
// let a derived class act when the dialog opens and when the selection
// changes, through operations that steer the open dialog. CSBDestination
// opens on a given folder and shows the path under the selection in the
// dialog's status line.
#pragma once
#pragma GCC visibility push(default)

#include "ui/commdlg.h"

class CBrowseForFolder {
public:
    CBrowseForFolder(HWND owner = nullptr, LPCITEMIDLIST root = nullptr, int titleId = 0);
    CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title);
    virtual ~CBrowseForFolder();
    CBrowseForFolder(const CBrowseForFolder&) = delete;
    CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

    // The setters do nothing while the dialog is open.
    void SetOwner(HWND owner);
    void SetRoot(LPCITEMIDLIST root);
    void SetFlags(UINT flags);
    void SetTitle(const CString& title);
    // A string resource of the current module; FALSE when the id is not
    // above 0 or there is no such string (the title stays).
    BOOL SetTitle(int titleId);

    CString GetTitle() const;
    UINT GetFlags() const { return m_info.ulFlags; }
    int GetImage() const { return m_info.iImage; }
    CString GetSelectedFolder() const { return m_path; }

    // Shows the dialog; TRUE when a folder with a file-system path was chosen.
    BOOL SelectFolder();

    // The dialog's callback (its data is the object).
    static int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM data);

protected:
    virtual void OnInit() const {}
    virtual void OnSelChanged(LPCITEMIDLIST item) const {}

    // Steering the open dialog; nothing happens while it is closed.
    void SetSelection(LPCITEMIDLIST item) const;
    void SetSelection(const CString& path) const;
    void SetStatusText(const CString& text) const;
    void EnableOK(BOOL enable) const;
    bool IsOpen() const { return m_dialog != nullptr; }

private:
    wchar_t* m_title = nullptr;
    BROWSEINFO m_info{};
    wchar_t m_path[MAX_PATH] = {};
    HWND m_dialog = nullptr;
};

class CSBDestination : public CBrowseForFolder {
public:
    explicit CSBDestination(HWND owner = nullptr, int titleId = 0);
    void SetInitialSelection(const CString& path) { m_initial = path; }

protected:
    void OnInit() const override;
    void OnSelChanged(LPCITEMIDLIST item) const override;

private:
    CString m_initial;
};

#pragma GCC visibility pop

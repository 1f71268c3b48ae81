// The folder browser.
#include "commonkit/browsefolder.h"

#include "base/winconst.h"
#include "win/window.h"

#include <cwchar>

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, int titleId) {
    m_info.hwndOwner = owner;
    m_info.pidlRoot = root;
    m_info.pszDisplayName = m_path;
    m_info.lpfn = &CBrowseForFolder::BrowseCallbackProc;
    m_info.lParam = reinterpret_cast<LPARAM>(this);
    if (titleId > 0) SetTitle(titleId);
}

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title)
    : CBrowseForFolder(owner, root, 0) {
    SetTitle(title);
}

CBrowseForFolder::~CBrowseForFolder() {
    delete[] m_title;
}

void CBrowseForFolder::SetOwner(HWND owner) {
    if (!m_dialog) m_info.hwndOwner = owner;
}

void CBrowseForFolder::SetRoot(LPCITEMIDLIST root) {
    if (!m_dialog) m_info.pidlRoot = root;
}

void CBrowseForFolder::SetFlags(UINT flags) {
    if (!m_dialog) m_info.ulFlags = flags;
}

void CBrowseForFolder::SetTitle(const CString& title) {
    if (m_dialog) return;
    delete[] m_title;
    m_title = new wchar_t[static_cast<std::size_t>(title.GetLength()) + 1];
    wcscpy(m_title, title.GetString());
    m_info.lpszTitle = m_title;
}

BOOL CBrowseForFolder::SetTitle(int titleId) {
    if (titleId <= 0) return FALSE;
    CString title;
    if (!title.LoadString(static_cast<UINT>(titleId))) return FALSE;
    SetTitle(title);
    return TRUE;
}

CString CBrowseForFolder::GetTitle() const {
    return m_title ? CString(m_title) : CString();
}

BOOL CBrowseForFolder::SelectFolder() {
    LPITEMIDLIST item = SHBrowseForFolder(&m_info);
    m_dialog = nullptr;
    if (!item) return FALSE;
    BOOL found = SHGetPathFromIDList(item, m_path) && m_path[0];
    if (!found) m_path[0] = 0;
    ILFree(item);
    return found;
}

int CALLBACK CBrowseForFolder::BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    auto* self = reinterpret_cast<CBrowseForFolder*>(data);
    if (!self) return 0;
    self->m_dialog = dialog;
    if (message == BFFM_INITIALIZED)
        self->OnInit();
    else if (message == BFFM_SELCHANGED)
        self->OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(lParam));
    return 0;
}

void CBrowseForFolder::SetSelection(LPCITEMIDLIST item) const {
    if (m_dialog) ::SendMessageW(m_dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(item));
}

void CBrowseForFolder::SetSelection(const CString& path) const {
    if (m_dialog)
        ::SendMessageW(m_dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.GetString()));
}

void CBrowseForFolder::SetStatusText(const CString& text) const {
    if (m_dialog)
        ::SendMessageW(m_dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CBrowseForFolder::EnableOK(BOOL enable) const {
    if (m_dialog) ::SendMessageW(m_dialog, BFFM_ENABLEOK, 0, enable);
}

CSBDestination::CSBDestination(HWND owner, int titleId) : CBrowseForFolder(owner, nullptr, titleId) {}

void CSBDestination::OnInit() const {
    SetSelection(m_initial);
    SetStatusText(m_initial);
}

void CSBDestination::OnSelChanged(LPCITEMIDLIST item) const {
    wchar_t path[MAX_PATH] = {};
    if (!item || !SHGetPathFromIDList(item, path)) path[0] = 0;
    SetStatusText(path);
}

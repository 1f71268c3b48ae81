#include "ui/commdlg.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {

// "a|b|c||" becomes "a\0b\0c\0\0" (what lpstrFilter points at) and back.
std::wstring FilterToNul(const std::wstring& filter) {
    std::wstring s = filter;
    for (auto& c : s)
        if (c == L'|') c = L'\0';
    if (s.empty() || s.back() != L'\0') s.push_back(L'\0');
    s.push_back(L'\0');
    return s;
}

std::wstring FilterFromNul(LPCWSTR filter) {
    std::wstring out;
    if (!filter) return out;
    while (*filter) {
        std::wstring part(filter);
        out += part + L"|";
        filter += part.size() + 1;
    }
    return out.empty() ? out : out + L"|";
}

std::size_t NameStart(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent, DWORD, BOOL)
    : m_bOpenFileDialog(openFileDialog) {
    m_pParentWnd = parent;
    m_filter = filter ? FilterToNul(filter) : std::wstring();
    m_defExt = defaultExtension ? defaultExtension : L"";
    if (!m_defExt.empty() && m_defExt[0] == L'.') m_defExt.erase(0, 1);
    m_fileBuffer.assign(MAX_PATH, L'\0');
    if (fileName) {
        std::wstring f(fileName);
        std::copy_n(f.begin(), std::min<std::size_t>(f.size(), MAX_PATH - 1), m_fileBuffer.begin());
    }
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

INT_PTR CFileDialog::DoModal() {
    ui::FileDialogRequest r;
    r.open = m_bOpenFileDialog != 0;
    r.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
    r.filter = FilterFromNul(m_ofn.lpstrFilter);
    r.defaultExtension = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : L"";
    r.fileName = m_ofn.lpstrFile ? m_ofn.lpstrFile : L"";
    r.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
    r.flags = m_ofn.Flags;
    auto answer = ui::CurrentDriver().AskFiles(r);
    if (!answer || answer->empty()) {
        platform::Interaction::Instance().Record(L"  -> IDCANCEL");
        return IDCANCEL;
    }
    m_files.clear();
    for (std::wstring f : *answer) {
        std::size_t name = NameStart(f);
        if (!r.defaultExtension.empty() && f.find(L'.', name) == std::wstring::npos)
            f += L"." + r.defaultExtension;
        m_files.push_back(f);
    }
    // The buffer holds the first path, as the platform fills lpstrFile.
    const std::wstring& first = m_files.front();
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        std::size_t n = std::min<std::size_t>(first.size(), m_ofn.nMaxFile - 1);
        std::copy_n(first.begin(), n, m_ofn.lpstrFile);
        m_ofn.lpstrFile[n] = 0;
    }
    m_ofn.nFileOffset = static_cast<WORD>(NameStart(first));
    std::size_t dot = first.find_last_of(L'.');
    m_ofn.nFileExtension =
        static_cast<WORD>(dot == std::wstring::npos || dot < m_ofn.nFileOffset ? 0 : dot + 1);
    std::wstring shown;
    for (const auto& f : m_files)
        shown += (shown.empty() ? L"" : L"|") + f;
    platform::Interaction::Instance().Record(L"  -> " + shown);
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    return m_files.empty() ? CString() : CString(m_files.front());
}

CString CFileDialog::GetFileName() const {
    if (m_files.empty()) return CString();
    const std::wstring& p = m_files.front();
    return CString(p.substr(NameStart(p)));
}

CString CFileDialog::GetFileExt() const {
    std::wstring name = GetFileName().str();
    std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? CString() : CString(name.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
    std::wstring name = GetFileName().str();
    std::size_t dot = name.find_last_of(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFolderPath() const {
    if (m_files.empty()) return CString();
    const std::wstring& p = m_files.front();
    std::size_t n = NameStart(p);
    return CString(n ? p.substr(0, n - 1) : std::wstring());
}

POSITION CFileDialog::GetStartPosition() const {
    return m_files.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    auto i = static_cast<std::size_t>(reinterpret_cast<ULONG_PTR>(pos));
    if (i == 0 || i > m_files.size()) {
        pos = nullptr;
        return CString();
    }
    pos = i < m_files.size() ? reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(i + 1)) : nullptr;
    return CString(m_files[i - 1]);
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_color(initial) {
    m_pParentWnd = parent;
    m_cc.Flags = flags;
    m_cc.rgbResult = initial;
}

INT_PTR CColorDialog::DoModal() {
    auto answer = ui::CurrentDriver().AskColor(m_color);
    if (!answer) {
        platform::Interaction::Instance().Record(L"  -> IDCANCEL");
        return IDCANCEL;
    }
    m_color = *answer;
    m_cc.rgbResult = m_color;
    platform::Interaction::Instance().Record(L"  -> " + std::to_wstring(GetRValue(m_color)) + L"," +
                                             std::to_wstring(GetGValue(m_color)) + L"," +
                                             std::to_wstring(GetBValue(m_color)));
    return IDOK;
}

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info) {
    std::wstring title = info && info->lpszTitle ? info->lpszTitle : L"";
    auto answer = ui::CurrentDriver().AskFolder(title);
    if (!answer) {
        platform::Interaction::Instance().Record(L"  -> IDCANCEL");
        return nullptr;
    }
    std::wstring path = *answer;
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    platform::Interaction::Instance().Record(L"  -> " + path);
    if (info && info->pszDisplayName) {
        std::wstring name = path.substr(NameStart(path));
        if (name.empty()) name = path;
        std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::copy_n(name.begin(), n, info->pszDisplayName);
        info->pszDisplayName[n] = 0;
    }
    std::size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    auto* block = static_cast<wchar_t*>(std::malloc(bytes));
    std::memcpy(block, path.c_str(), bytes);
    return reinterpret_cast<LPITEMIDLIST>(block);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPWSTR path) {
    if (!list || !path) return FALSE;
    std::wstring p(reinterpret_cast<const wchar_t*>(list));
    std::size_t n = std::min<std::size_t>(p.size(), MAX_PATH - 1);
    std::copy_n(p.begin(), n, path);
    path[n] = 0;
    return TRUE;
}

void ILFree(LPITEMIDLIST list) {
    std::free(list);
}

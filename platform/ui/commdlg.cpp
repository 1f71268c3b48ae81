#include "ui/commdlg.h"

#include "base/interaction.h"
#include "base/pathmap.h"
#include "ui/driver.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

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
    DWORD filterIndex = m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1;
    r.filterIndex = &filterIndex;
    const bool askToReplace = !r.open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
    // A driver that keeps giving a file the user will not replace ends as a
    // cancel after this many answers.
    constexpr int kMaxAnswers = 100;
    for (int answers = 1;; ++answers) {
        auto answer = ui::CurrentDriver().AskFiles(r);
        if (!answer || answer->empty() || answers > kMaxAnswers) {
            m_files.clear();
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
        // No to the question leaves the dialog open for another name.
        if (!askToReplace || ui::MayReplaceFile(m_files.front(), r.title)) break;
    }
    m_ofn.nFilterIndex = filterIndex;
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

namespace ui {
bool MayReplaceFile(const std::wstring& path, const std::wstring& caption) {
    std::error_code error;
    const std::string native = platform::MapPath(path);
    // Only a file is replaced: a folder of that name is no question.
    if (native.empty() || !std::filesystem::is_regular_file(native, error)) return true;
    const std::wstring question = path + L" 已存在。\n要替换它吗?";
    return MessageBox(nullptr, question.c_str(), caption.empty() ? L"另存为" : caption.c_str(),
                      MB_YESNO | MB_ICONWARNING) == IDYES;
}
} // namespace ui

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

namespace {

ui::FolderBrowserView g_lastBrowser;

LPITEMIDLIST MakeList(const std::wstring& path) {
    std::size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    auto* block = static_cast<wchar_t*>(std::malloc(bytes));
    std::memcpy(block, path.c_str(), bytes);
    return reinterpret_cast<LPITEMIDLIST>(block);
}

std::wstring TrimSlashes(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// The open folder browser: its window answers the steering messages and
// tells the caller's callback of every change of selection.
class FolderBrowser {
public:
    explicit FolderBrowser(LPBROWSEINFO info) : m_info(info) {
        m_view.title = info->lpszTitle ? info->lpszTitle : L"";
        m_hwnd = platform::CreateWindowHandle(
            L"#32770", m_view.title.c_str(), info->hwndOwner,
            [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Proc(h, m, w, l); }, WS_POPUP | WS_VISIBLE);
    }
    ~FolderBrowser() {
        if (m_hwnd) ::DestroyWindow(m_hwnd);
    }
    FolderBrowser(const FolderBrowser&) = delete;
    FolderBrowser& operator=(const FolderBrowser&) = delete;

    void Open() {
        m_view.open = true;
        Call(BFFM_INITIALIZED, 0);
        if (!m_selected) { // the dialog starts on its root
            std::wstring root = m_info->pidlRoot ? reinterpret_cast<const wchar_t*>(m_info->pidlRoot) : L"";
            Select(root);
        }
    }
    // Moves the selection to the user's choice; false when OK cannot be pressed there.
    bool Choose(const std::wstring& path) {
        Select(path);
        return m_view.okEnabled;
    }
    void Close() {
        m_view.open = false;
        g_lastBrowser = m_view;
    }
    const ui::FolderBrowserView& View() const { return m_view; }

private:
    void Call(UINT message, LPARAM lParam) {
        g_lastBrowser = m_view;
        if (m_info->lpfn) m_info->lpfn(m_hwnd, message, lParam, m_info->lParam);
    }
    void Select(const std::wstring& path) {
        if (m_selected && path == m_view.selection) return;
        m_selected = true;
        m_view.selection = path;
        m_view.selections.push_back(path);
        std::wstring list = path;
        Call(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list.c_str()));
    }
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        switch (m) {
        case BFFM_SETSELECTIONW:
            if (l)
                Select(TrimSlashes(
                    reinterpret_cast<const wchar_t*>(l))); // a path or an item list: both are text
            return 0;
        case BFFM_SETSTATUSTEXTW: {
            std::wstring text = l ? reinterpret_cast<const wchar_t*>(l) : L"";
            m_view.status = text;
            m_view.statuses.push_back(text);
            platform::Interaction::Instance().Record(L"  [status] " + text);
            return 0;
        }
        case BFFM_ENABLEOK:
            m_view.okEnabled = l != 0;
            return 0;
        default:
            return ::DefWindowProcW(h, m, w, l);
        }
    }

    LPBROWSEINFO m_info;
    HWND m_hwnd = nullptr;
    bool m_selected = false;
    ui::FolderBrowserView m_view;
};

} // namespace

namespace ui {
FolderBrowserView LastFolderBrowser() {
    return g_lastBrowser;
}
} // namespace ui

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info) {
    if (!info) return nullptr;
    FolderBrowser browser(info);
    browser.Open();
    auto answer = ui::CurrentDriver().AskFolder(browser.View().title);
    if (!answer) {
        browser.Close();
        platform::Interaction::Instance().Record(L"  -> IDCANCEL");
        return nullptr;
    }
    std::wstring path = TrimSlashes(*answer);
    if (!browser.Choose(path)) {
        browser.Close();
        platform::Interaction::Instance().Record(L"[dialog error] OK is disabled for " + path);
        platform::Interaction::Instance().Record(L"  -> IDCANCEL");
        return nullptr;
    }
    browser.Close();
    platform::Interaction::Instance().Record(L"  -> " + path);
    if (info->pszDisplayName) {
        std::wstring name = path.rfind(L"::", 0) == 0 ? path : path.substr(NameStart(path));
        if (name.empty()) name = path;
        std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::copy_n(name.begin(), n, info->pszDisplayName);
        info->pszDisplayName[n] = 0;
    }
    info->iImage = 0;
    return MakeList(path);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPWSTR path) {
    if (!list || !path) return FALSE;
    std::wstring p(reinterpret_cast<const wchar_t*>(list));
    if (p.rfind(L"::", 0) == 0) { // a virtual item (the computer, the network): no path
        path[0] = 0;
        return FALSE;
    }
    std::size_t n = std::min<std::size_t>(p.size(), MAX_PATH - 1);
    std::copy_n(p.begin(), n, path);
    path[n] = 0;
    return TRUE;
}

void ILFree(LPITEMIDLIST list) {
    std::free(list);
}

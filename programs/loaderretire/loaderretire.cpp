#include "loaderretire.h"

#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/registry.h"
#include "win/resource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDC_PLACEHOLDER = 1000;

// An icon group of one 32 by 32 image in 32 bits: the header the platform
// reads the icon's size from.
std::vector<BYTE> ApplicationIcon() {
    std::vector<BYTE> header(22, 0);
    header[2] = 1; // icons
    header[4] = 1; // one image
    header[6] = 32;
    header[7] = 32;
    header[10] = 1;  // one plane
    header[12] = 32; // bits a pixel
    return header;
}

using namespace platform::dialogstyle;

const platform::ResourceRegistration kLoaderRetireResources({
    .dialogs =
        {{.id = CLoaderRetireDlg::IDD,
          .caption = L"loaderretire",
          .style = kModal | WS_VISIBLE | DS_SETFONT,
          .rect = {0, 0, 320, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {263, 7, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kButton, {263, 23, 50, 14}},
               {IDC_PLACEHOLDER, L"Static", L"停用旧的加载模块", kChild | SS_CENTER, {10, 96, 300, 8}}},
          .exStyle = WS_EX_APPWINDOW}},
    .binaries = {{.type = RT_GROUP_ICON, .name = IDR_MAINFRAME, .bytes = ApplicationIcon()}},
});

// True when the search finds what `path` names and it is a regular file or
// a symbolic link (the link itself, whatever it points to).
bool NamesRetirableFile(const std::wstring& path) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    // The search finds folders and devices too: look at the entry itself.
    const std::string native = platform::MapPath(path);
    struct stat entry {};
    if (native.empty() || ::lstat(native.c_str(), &entry) != 0) return false;
    return S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode);
}

} // namespace

namespace loaderretire {

std::wstring ReadModulePath() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kLoaderKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
    // Every value whose ANSI text fits has fewer characters than the limit
    // has bytes, so a buffer of that many characters holds it.
    std::vector<wchar_t> buffer(kModuleValueBytes, L'\0');
    DWORD type = 0;
    DWORD size = RegStringBytes(buffer.size());
    const LSTATUS read =
        RegQueryValueEx(key, kModuleValue, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
    std::wstring path(buffer.data(), std::min<std::size_t>(size / 2, buffer.size()));
    path.resize(std::wcslen(path.c_str()));
    if (platform::WideToAnsi(path).size() + 1 > kModuleValueBytes) return {};
    return path;
}

void RetireModule(const std::wstring& path) {
    if (path.empty() || !NamesRetirableFile(path)) return;
    const std::wstring retired = path + L"_";
    // Without MOVEFILE_REPLACE_EXISTING the move is refused when the target
    // exists; the module is then deleted. Neither failure is reported.
    if (!MoveFileEx(path.c_str(), retired.c_str(), 0)) DeleteFile(path.c_str());
}

} // namespace loaderretire

BEGIN_MESSAGE_MAP(CLoaderRetireDlg, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CLoaderRetireDlg::CLoaderRetireDlg(CWnd* parent) : CDialog(IDD, parent) {
    m_hIcon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

BOOL CLoaderRetireDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    loaderretire::RetireModule(loaderretire::ReadModulePath());
    // Ended before it is shown: nothing of the dialog is ever seen.
    MoveWindow(0, 0, 0, 0);
    OnOK();
    return TRUE;
}

void CLoaderRetireDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    ui::PaintMinimisedIcon(*this, m_hIcon);
}

HCURSOR CLoaderRetireDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

BOOL CLoaderRetireApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();
    CLoaderRetireDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

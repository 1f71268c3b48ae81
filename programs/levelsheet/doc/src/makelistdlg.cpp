#include "levelsheet/doc/makelistdlg.h"
#include "ui/dialog.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/message.h"
#include "ui/app.h"
#include "win/registry.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

using namespace platform::dialogstyle;

constexpr const wchar_t* kZhListSection = L"ZhList";
// The interval's field: whole metres.
constexpr int kDefaultInterval = 20;
constexpr int kLeastInterval = 5;
constexpr int kMostInterval = 500;
// The stake fields without broken chains.
constexpr double kStakeLimit = 1e30;

const platform::ResourceRegistration kMakeListResources({
    .dialogs = {{.id = CMakeListDlg::IDD,
                 .caption = L"生成桩号列表",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 180, 96},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Static", L"起始桩号", kChild, {10, 12, 50, 10}},
                     {CMakeListDlg::IDC_START, L"Edit", L"", kEdit | WS_GROUP, {64, 10, 100, 12}},
                     {0xFFFF, L"Static", L"终止桩号", kChild, {10, 30, 50, 10}},
                     {CMakeListDlg::IDC_END, L"Edit", L"", kEdit | WS_GROUP, {64, 28, 100, 12}},
                     {0xFFFF, L"Static", L"整桩间隔", kChild, {10, 48, 50, 10}},
                     {CMakeListDlg::IDC_INTERVAL, L"Edit", L"", kEdit | WS_GROUP, {64, 46, 100, 12}},
                     {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {60, 72, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kButton, {118, 72, 50, 14}},
                 }}},
});

// The dialog's place: the window-placement record (length, flags, show
// command, minimised and maximised positions, normal rectangle), 44 bytes
// under "ZhList" "Rect".
using Placement = std::array<std::int32_t, 11>;
constexpr DWORD kPlacementBytes = sizeof(Placement);
static_assert(kPlacementBytes == 44);

CString SectionKey(const CWinApp& app) {
    return CString(L"Software\\") + app.m_pszRegistryKey + L"\\" + app.m_pszProfileName + L"\\" + kZhListSection;
}

bool ReadPlacement(CRect& normal) {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pszRegistryKey || !app->m_pszProfileName) return false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(*app), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    Placement record{};
    DWORD type = 0, size = kPlacementBytes;
    const bool read = RegQueryValueEx(key, L"Rect", nullptr, &type, reinterpret_cast<BYTE*>(record.data()), &size) ==
                          ERROR_SUCCESS &&
                      type == REG_BINARY && size == kPlacementBytes;
    RegCloseKey(key);
    if (!read) return false;
    normal = CRect(record[7], record[8], record[9], record[10]);
    return true;
}

void WritePlacement(const CRect& normal) {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pszRegistryKey || !app->m_pszProfileName) return;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, SectionKey(*app), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    const Placement record = {static_cast<std::int32_t>(kPlacementBytes), 0, SW_SHOWNORMAL, -1, -1, -1, -1,
                              normal.left, normal.top, normal.right, normal.bottom};
    RegSetValueEx(key, L"Rect", 0, REG_BINARY, reinterpret_cast<const BYTE*>(record.data()), kPlacementBytes);
    RegCloseKey(key);
}

// The text in the road's broken-chain notation (unchanged when it is no
// stake of the road).
CString InChainNotation(const CBrokenChain& chain, const CString& text) {
    if (chain.IsEmpty()) return text;
    double station = 0;
    if (!chain.GetRealStake(text, station, false)) return text;
    return chain.GetBCStake(station, false);
}

} // namespace

void CMakeListDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_START, m_editStart);
    DDX_Control(dx, IDC_END, m_editEnd);
    DDX_Control(dx, IDC_INTERVAL, m_editInterval);
    DDX_Text(dx, IDC_START, m_strStart);
    DDX_Text(dx, IDC_END, m_strEnd);
    DDX_Text(dx, IDC_INTERVAL, m_strInterval);
}

BOOL CMakeListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editInterval.SetInputInt(kDefaultInterval, kLeastInterval, kMostInterval, FALSE, TRUE, nullptr);
    if (m_chain.IsEmpty()) {
        m_editEnd.SetInputFloat(1000, -kStakeLimit, kStakeLimit, FALSE, TRUE, nullptr);
        m_editStart.SetInputFloat(0, -kStakeLimit, kStakeLimit, FALSE, TRUE, nullptr);
    }
    if (CWinApp* app = AfxGetApp()) {
        m_strStart = app->GetProfileString(kZhListSection, L"StartZh", L"0");
        m_strEnd = app->GetProfileString(kZhListSection, L"EndZh", L"1000");
        m_strInterval = app->GetProfileString(kZhListSection, L"Offs", L"20");
    }
    m_strStart = InChainNotation(m_chain, m_strStart);
    m_strEnd = InChainNotation(m_chain, m_strEnd);
    CRect placed;
    if (ReadPlacement(placed)) MoveWindow(&placed);
    UpdateData(FALSE);
    return TRUE;
}

void CMakeListDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // An interval outside the field's range is refused: the field takes its
    // default back, as when it is left.
    if (!m_editInterval.IsValid()) {
        m_editInterval.SetWindowValue(static_cast<long>(kDefaultInterval));
        m_editInterval.SetFocus();
        return;
    }
    const struct {
        const CString& text;
        double& station;
        const wchar_t* message;
        CSuperEdit& field;
    } ends[] = {
        {m_strStart, m_dStart, L"受断链影响，起始桩号 %s 不存在!", m_editStart},
        {m_strEnd, m_dEnd, L"受断链影响，终止桩号 %s 不存在!", m_editEnd},
    };
    for (const auto& end : ends) {
        if (!m_chain.GetRealStake(end.text, end.station, false)) {
            CString message;
            message.Format(end.message, end.text.GetString());
            KV::ShowMessage(GetSafeHwnd(), message, L"X");
            end.field.SetFocus();
            return;
        }
    }
    if (m_dEnd < m_dStart) {
        KV::ShowMessage(GetSafeHwnd(), L"起始桩 > 结束桩!!!", L"X");
        return;
    }
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kZhListSection, L"StartZh", m_strStart);
        app->WriteProfileString(kZhListSection, L"EndZh", m_strEnd);
        app->WriteProfileString(kZhListSection, L"Offs", m_strInterval);
    }
    CRect placed;
    GetWindowRect(&placed);
    WritePlacement(placed);
    EndDialog(IDOK);
}

namespace levelsheet {

bool RunStakeList(GroundEditor& editor, bool repaint) {
    CMakeListDlg dialog(editor.chain);
    if (dialog.DoModal() != IDOK) return false;
    int typed = 0; // the interval the dialog took
    ui::ReadTypedInteger(dialog.m_strInterval, typed);
    const unsigned interval = typed > 0 ? static_cast<unsigned>(typed) : 0;
    editor.data.MakeHDMData(dialog.m_dStart, dialog.m_dEnd, interval, &editor.chain);
    if (repaint && editor.refresh) editor.refresh();
    return true;
}

} // namespace levelsheet

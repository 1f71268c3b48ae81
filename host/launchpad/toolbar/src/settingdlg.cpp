// The settings dialog of the loader and its resources (dialog 211, icon 210).
#include "launchpad/toolbar/settingdlg.h"

#include "launchpad/products/products.h"
#include "launchpad/support/support.h"

#include "base/dialogstyle.h"
#include "base/iconfile.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "hostui/appinfo.h"
#include "hostui/hostwnd.h"
#include "rx/rxregsvc.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/msgbox.h"

namespace launchpad {
namespace {

using D = CSettingDlg;

constexpr int kIconSide = 32;
constexpr DWORD kDefaultLoadReason = 2;
constexpr DWORD kOnCommand = 4;
// The columns' shares of the list's width.
constexpr double kColumnShares[] = {0.2, 0.45, 0.35};

// The loader's settings picture: a gear-like ring, black on transparent.
std::vector<BYTE> SettingsIcon() {
    return platform::IconFileBytes(kIconSide, kIconSide, [](int x, int y) {
        const int dx = 2 * x - kIconSide + 1, dy = 2 * y - kIconSide + 1;
        const int r2 = dx * dx + dy * dy;
        return r2 >= 12 * 12 && r2 <= 26 * 26 ? 0xFF000000u : 0u;
    });
}

platform::ResourceTable SettingsResources() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = D::IDD,
                               .caption = L"Tarvel软件设置",
                               .style = kModal,
                               .rect = {0, 0, 242, 163},
                               .fontName = L"宋体",
                               .fontSize = 9};
    const auto add = [&d](int id, const wchar_t* kind, const wchar_t* text, DWORD style, platform::DialogRect rect) {
        d.controls.push_back({static_cast<UINT>(id), kind, text, style, rect});
    };
    add(-1, L"Static", L"已安装的应用程序信息：", kChild, {7, 4, 89, 8});
    add(D::IDC_LIST_APPS, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {7, 17, 228, 82});
    add(-1, L"Button", L"启动Tarvel软件工具条", kGroup, {7, 107, 161, 48});
    add(D::IDC_RADIO_STARTUP, L"Button", L"启动 %s 时自动加载", kRadio | WS_GROUP, {13, 122, 149, 10});
    add(D::IDC_RADIO_COMMAND, L"Button", L"执行命令时加载 ", kRadio, {13, 138, 73, 10});
    add(D::IDC_STATIC_COMMAND_LABEL, L"Static", L"命令：", kChild, {104, 138, 25, 8});
    add(D::IDC_STATIC_COMMAND, L"Static", L"Static", kChild, {133, 138, 25, 8});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {185, 112, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {185, 136, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.binaries.push_back({.type = RT_GROUP_ICON, .name = MAKEINTRESOURCE(D::IDI_SETTINGS), .bytes = SettingsIcon()});
    return table;
}

const platform::ResourceRegistration kSettingsResources(SettingsResources());

} // namespace

BEGIN_MESSAGE_MAP(CSettingDlg, CAcUiDialog)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CSettingDlg::CSettingDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CSettingDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST_APPS, m_listApps);
    DDX_Radio(dx, IDC_RADIO_STARTUP, m_nLoadChoice);
}

BOOL CSettingDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_icon = ::LoadIcon(kSettingsResources.Module(), MAKEINTRESOURCE(IDI_SETTINGS));
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);

    CString hostName, startup;
    ReadRegString(HKEY_LOCAL_MACHINE, acrxProductKey(), L"ProductName", hostName);
    startup.Format(L"启动 %s 时自动加载", hostName.GetString());
    SetDlgItemText(IDC_RADIO_STARTUP, startup);

    m_listApps.SetExtendedStyle(m_listApps.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    CRect client;
    m_listApps.GetClientRect(&client);
    const int width = client.Width() - ::GetSystemMetrics(SM_CXHSCROLL);
    const wchar_t* const headings[] = {L"启动命令", L"软件名", L"安装位置"};
    for (int c = 0; c < 3; ++c)
        m_listApps.InsertColumn(c, headings[c], LVCFMT_LEFT, static_cast<int>(width * kColumnShares[c]));
    SetDlgItemText(IDC_STATIC_COMMAND, L"KVAPP");
    const ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const int row = m_listApps.InsertItem(static_cast<int>(i), list[i].Command);
        m_listApps.SetItemText(row, 1, list[i].ProductName);
        m_listApps.SetItemText(row, 2, list[i].InstallDir);
    }

    AcadAppInfo entry;
    entry.setAppName(L"launchpad");
    const DWORD reason = entry.readFromRegistry() == Acad::eOk ? static_cast<DWORD>(entry.loadReason())
                                                                : kDefaultLoadReason;
    m_nLoadChoice = reason == kOnCommand ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

HBRUSH CSettingDlg::OnCtlColor(CDC* dc, CWnd* window, UINT control) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, window, control);
    const int id = window ? window->GetDlgCtrlID() : 0;
    if (id == IDC_STATIC_COMMAND) dc->SetTextColor(RGB(255, 0, 0));
    if (id == IDC_STATIC_COMMAND_LABEL) dc->SetTextColor(RGB(0, 0, 255));
    return brush;
}

LRESULT CSettingDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CSettingDlg::OnPaint() {
    if (!IsIconic()) {
        CAcUiDialog::OnPaint();
        return;
    }
    ui::PaintMinimisedIcon(*this, m_icon);
}

HCURSOR CSettingDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_icon);
}

bool CSettingDlg::StoreLoadReason(int reason) {
    AcadAppInfo entry;
    entry.setAppName(L"launchpad");
    entry.readFromRegistry();
    entry.setLoadReason(static_cast<AcadApp::LoadReasons>(reason));
    return entry.writeToRegistry(false, false) == Acad::eOk;
}

void CSettingDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int reason = m_nLoadChoice == 1 ? static_cast<int>(kOnCommand) : static_cast<int>(kDefaultLoadReason);
    if (!StoreLoadReason(reason)) {
        ::AfxMessageBox(L"无法保存加载方式：注册表拒绝写入。", MB_OK | MB_ICONERROR);
        return;
    }
    CAcUiDialog::OnOK();
}

void OnSettingsCommand() {
    acDocManager->pushResourceHandle(kSettingsResources.Module());
    {
        CSettingDlg dialog(acedGetAcadFrame());
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
}

} // namespace launchpad

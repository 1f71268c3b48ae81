// The start-up configuration dialog: the installed states and the user's
// choices read from both hives, the traffic-facility rows closed up when the
// installation has no traffic-facility module, and OK writing them back.
#include "modulemanager/panels/autoloaddlg.h"

#include "modulemanager/modules/flags.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/regkey.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"
#include "win/registry.h"

#include <algorithm>
#include <iterator>

namespace modulemanager::panels {
namespace {

using D = CAutoLoadDlg;

platform::ResourceTable AutoLoadTemplate() {
    platform::DialogTemplate d{.id = D::IDD,
                               .caption = L"Tarvel市政启动配置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 241},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kGroup;
    const auto add = [&d](int id, const wchar_t* kind, const wchar_t* text, DWORD style,
                          platform::DialogRect rect) {
        d.controls.push_back({static_cast<UINT>(id), kind, text, style, rect});
    };
    add(D::IDC_SETUP_YUX, L"Button", L"安装\"互通式立交\"软件", kButton, {7, 7, 115, 14});
    add(D::IDC_SETUP_PELVA, L"Button", L"安装\"旧路改造\"软件", kButton, {128, 7, 115, 14});
    add(D::IDC_SETUP_TRAFFIC, L"Button", L"安装\"交通设施设计\"软件", kButton, {7, 25, 115, 14});
    add(D::IDC_GROUP_MENU, L"Button", L"加载菜单(下次启动生效)", kGroup, {7, 43, 236, 58});
    add(D::IDC_MENU_VORL, L"Button", L"启动时自动加载\"Tarvel市政道路(KV-VORL)\"菜单", kCheck | WS_DISABLED,
        {14, 55, 220, 10});
    add(D::IDC_MENU_YUX, L"Button", L"启动时自动加载\"Tarvel互通式立交(KV-YUX)\"菜单", kCheck, {14, 66, 220, 10});
    add(D::IDC_MENU_PELVA, L"Button", L"启动时自动加载\"Tarvel旧路改造(KV-PELVA)\"菜单", kCheck, {14, 77, 220, 10});
    add(D::IDC_MENU_TRAFFIC, L"Button", L"启动时自动加载\"Tarvel交通设施设计(KV-QEL)\"菜单", kCheck,
        {14, 88, 220, 10});
    add(D::IDC_GROUP_MERGE, L"Button", L"合并菜单(下次启动生效)", kGroup, {7, 105, 236, 47});
    add(D::IDC_MERGE_YUX, L"Button", L"合并\"KV-YUX\"菜单到\"KV-VORL\"菜单", kCheck, {14, 117, 220, 10});
    add(D::IDC_MERGE_PELVA, L"Button", L"合并\"KV-PELVA\"菜单到\"KV-VORL\"菜单", kCheck, {14, 128, 220, 10});
    add(D::IDC_MERGE_TRAFFIC, L"Button", L"合并\"KV-QEL\"菜单到\"KV-VORL\"菜单", kCheck, {14, 139, 220, 10});
    add(D::IDC_GROUP_AUTOLOAD, L"Button", L"加载软件(下次启动生效)", kGroup, {7, 156, 236, 58});
    add(D::IDC_AUTOLOAD_VORL, L"Button", L"启动时自动加载\"KV-VORL\"软件", kCheck | WS_DISABLED, {14, 168, 220, 10});
    add(D::IDC_AUTOLOAD_YUX, L"Button", L"启动时自动加载\"KV-YUX\"软件", kCheck, {14, 179, 220, 10});
    add(D::IDC_AUTOLOAD_PELVA, L"Button", L"启动时自动加载\"KV-PELVA\"软件", kCheck, {14, 190, 220, 10});
    add(D::IDC_AUTOLOAD_TRAFFIC, L"Button", L"启动时自动加载\"KV-QEL\"软件", kCheck, {14, 201, 220, 10});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {139, 220, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {193, 220, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kAutoLoadResources(AutoLoadTemplate());

constexpr int kControls[] = {D::IDC_SETUP_YUX,     D::IDC_SETUP_PELVA,   D::IDC_SETUP_TRAFFIC,  D::IDC_GROUP_MENU,
                             D::IDC_MENU_VORL,     D::IDC_MENU_YUX,      D::IDC_MENU_PELVA,     D::IDC_MENU_TRAFFIC,
                             D::IDC_GROUP_MERGE,   D::IDC_MERGE_YUX,     D::IDC_MERGE_PELVA,    D::IDC_MERGE_TRAFFIC,
                             D::IDC_GROUP_AUTOLOAD, D::IDC_AUTOLOAD_VORL, D::IDC_AUTOLOAD_YUX, D::IDC_AUTOLOAD_PELVA,
                             D::IDC_AUTOLOAD_TRAFFIC, IDOK,              IDCANCEL};
constexpr int kGroups[] = {D::IDC_GROUP_MENU, D::IDC_GROUP_MERGE, D::IDC_GROUP_AUTOLOAD};

// The button left of the traffic-facility button row and the line below a
// check box, in pixels.
constexpr int kButtonRowGap = 4;
constexpr int kCheckLineGap = 1;

constexpr const wchar_t* kTrafficRelease = L"JTRelease";
constexpr const wchar_t* kTrafficModule = L"TrafficSigns\\sup\\wayfinder.arx";

struct Row {
    const wchar_t* value;
    int D::* state;
};
// The nine user values in the order they are stored.
constexpr Row kUserRows[] = {
    {L"IsLoadYuxMenu", &D::m_nMenuYux},
    {L"IsLoadPLVMenu", &D::m_nMenuPelva},
    {L"IsLoadTrafficMenu", &D::m_nMenuTraffic},
    {L"InterchangeAutoLoad", &D::m_nAutoLoadYux},
    {L"VedUdedIzaduzoAutoLoad", &D::m_nAutoLoadPelva},
    {L"TrafficAutoLoad", &D::m_nAutoLoadTraffic},
    {L"YUXMenuAddToVORLMenu", &D::m_nMergeYux},
    {L"PELVAMenuAddToVORLMenu", &D::m_nMergePelva},
    {L"TrafficMenuAddToVORLMenu", &D::m_nMergeTraffic},
};

struct Module {
    const wchar_t* setupValue;
    bool D::* installed;
    int button;
    const wchar_t* installText;
    const wchar_t* uninstallText;
    int checks[3];
};
constexpr Module kModules[] = {
    {modules::kInterchangeSetup, &D::m_bInterchange, D::IDC_SETUP_YUX, L"安装\"互通式立交\"软件",
     L"卸载\"互通式立交\"软件", {D::IDC_MENU_YUX, D::IDC_MERGE_YUX, D::IDC_AUTOLOAD_YUX}},
    {modules::kOldRoadSetup, &D::m_bOldRoad, D::IDC_SETUP_PELVA, L"安装\"旧路改造\"软件", L"卸载\"旧路改造\"软件",
     {D::IDC_MENU_PELVA, D::IDC_MERGE_PELVA, D::IDC_AUTOLOAD_PELVA}},
    {modules::kTrafficSetup, &D::m_bTraffic, D::IDC_SETUP_TRAFFIC, L"安装\"交通设施设计\"软件",
     L"卸载\"交通设施设计\"软件", {D::IDC_MENU_TRAFFIC, D::IDC_MERGE_TRAFFIC, D::IDC_AUTOLOAD_TRAFFIC}},
};

bool HasValue(CKey& key, const wchar_t* name) {
    CString text;
    return key.GetStringValue(text, name) != 0;
}

bool TrafficModulePresent() {
    CString folder;
    if (!KV::GetInstallDir(folder) || folder.IsEmpty()) return false;
    return KV::IsExist(folder + kTrafficModule);
}

} // namespace

BEGIN_MESSAGE_MAP(CAutoLoadDlg, CAcUiDialog)
ON_BN_CLICKED(CAutoLoadDlg::IDC_SETUP_YUX, &CAutoLoadDlg::OnSetupInterchange)
ON_BN_CLICKED(CAutoLoadDlg::IDC_SETUP_PELVA, &CAutoLoadDlg::OnSetupOldRoad)
ON_BN_CLICKED(CAutoLoadDlg::IDC_SETUP_TRAFFIC, &CAutoLoadDlg::OnSetupTraffic)
END_MESSAGE_MAP()

CAutoLoadDlg::CAutoLoadDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kAutoLoadResources.Module()) {}

void CAutoLoadDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_MENU_VORL, m_nMenuVorl);
    DDX_Check(dx, IDC_AUTOLOAD_VORL, m_nAutoLoadVorl);
    DDX_Check(dx, IDC_MENU_YUX, m_nMenuYux);
    DDX_Check(dx, IDC_MENU_PELVA, m_nMenuPelva);
    DDX_Check(dx, IDC_MENU_TRAFFIC, m_nMenuTraffic);
    DDX_Check(dx, IDC_MERGE_YUX, m_nMergeYux);
    DDX_Check(dx, IDC_MERGE_PELVA, m_nMergePelva);
    DDX_Check(dx, IDC_MERGE_TRAFFIC, m_nMergeTraffic);
    DDX_Check(dx, IDC_AUTOLOAD_YUX, m_nAutoLoadYux);
    DDX_Check(dx, IDC_AUTOLOAD_PELVA, m_nAutoLoadPelva);
    DDX_Check(dx, IDC_AUTOLOAD_TRAFFIC, m_nAutoLoadTraffic);
}

BOOL CAutoLoadDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CKey machine;
    CKey user;
    const CString product = KV::GetSoftRegItem();
    const bool machineOpen = machine.Open(HKEY_LOCAL_MACHINE, product, KEY_READ) != 0;
    const bool userOpen = user.Open(HKEY_CURRENT_USER, product, KEY_READ) != 0;

    for (const Module& module : kModules) {
        CString text;
        this->*module.installed = machineOpen && machine.GetStringValue(text, module.setupValue) != 0 &&
                                  modules::IsOn(text);
    }
    const bool trafficShown = machineOpen && HasValue(machine, modules::kTrafficSetup) &&
                              HasValue(machine, kTrafficRelease) && TrafficModulePresent();
    if (!trafficShown) {
        int freed = CloseUp(IDC_SETUP_TRAFFIC, kButtonRowGap);
        freed += CloseUp(IDC_MENU_TRAFFIC, kCheckLineGap);
        freed += CloseUp(IDC_MERGE_TRAFFIC, kCheckLineGap);
        freed += CloseUp(IDC_AUTOLOAD_TRAFFIC, kCheckLineGap);
        CRect frame;
        GetWindowRect(&frame);
        MoveWindow(frame.left, frame.top, frame.Width(), frame.Height() - freed);
    }
    Refresh();

    for (const Row& row : kUserRows) {
        CString text;
        this->*row.state = userOpen && user.GetStringValue(text, row.value) != 0 && modules::IsTrue(text);
    }
    m_nMenuVorl = TRUE;
    m_nAutoLoadVorl = TRUE;
    UpdateData(FALSE);
    return TRUE;
}

int CAutoLoadDlg::CloseUp(int id, int extra) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) return 0;
    CRect gone;
    control->GetWindowRect(&gone);
    ScreenToClient(&gone);
    const int freed = gone.Height() + extra;
    control->ShowWindow(SW_HIDE);
    for (int other : kControls) {
        if (other == id) continue;
        CWnd* window = GetDlgItem(other);
        if (window == nullptr) continue;
        CRect place;
        window->GetWindowRect(&place);
        ScreenToClient(&place);
        const bool group = std::find(std::begin(kGroups), std::end(kGroups), other) != std::end(kGroups);
        if (place.top >= gone.bottom)
            place.OffsetRect(0, -freed);
        else if (group && place.top <= gone.top && place.bottom >= gone.bottom)
            place.bottom -= freed;
        else
            continue;
        window->MoveWindow(&place);
    }
    return freed;
}

void CAutoLoadDlg::Refresh() {
    for (const Module& module : kModules) {
        const bool installed = this->*module.installed;
        SetDlgItemText(module.button, installed ? module.uninstallText : module.installText);
        for (int check : module.checks)
            if (CWnd* box = GetDlgItem(check)) box->EnableWindow(installed ? TRUE : FALSE);
    }
}

void CAutoLoadDlg::OnSetupInterchange() {
    m_bInterchange = !m_bInterchange;
    Refresh();
}

void CAutoLoadDlg::OnSetupOldRoad() {
    m_bOldRoad = !m_bOldRoad;
    Refresh();
}

void CAutoLoadDlg::OnSetupTraffic() {
    m_bTraffic = !m_bTraffic;
    Refresh();
}

bool CAutoLoadDlg::StoreValue(HKEY, CKey& key, const wchar_t* name, const wchar_t* text) {
    return key.Handle() != nullptr && key.SetStringValue(text, name) != 0;
}

// A value that could not be stored (the machine-wide key is read-only for
// most users) is named in one box; what could be stored stays stored.
void CAutoLoadDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const CString product = KV::GetSoftRegItem();
    CKey machine;
    CKey user;
    if (machine.Create(HKEY_LOCAL_MACHINE, product, KEY_WRITE) == 0) machine.Close();
    if (user.Create(HKEY_CURRENT_USER, product, KEY_WRITE) == 0) user.Close();

    CString missed;
    const auto store = [&](HKEY root, CKey& key, const wchar_t* name, const wchar_t* text) {
        if (StoreValue(root, key, name, text)) return;
        missed += L"\n";
        missed += name;
    };
    for (const Module& module : kModules)
        store(HKEY_LOCAL_MACHINE, machine, module.setupValue, this->*module.installed ? L"1" : L"0");
    for (const Row& row : kUserRows)
        store(HKEY_CURRENT_USER, user, row.value, this->*row.state ? L"True" : L"False");
    machine.Close();
    user.Close();
    if (!missed.IsEmpty()) {
        CString text(L"以下设置未能保存(没有写入注册表的权限):");
        text += missed;
        ::MessageBox(GetSafeHwnd(), text, L"Tarvel市政提示", MB_OK | MB_ICONWARNING);
    }
    EndDialog(IDOK);
}

} // namespace modulemanager::panels

// The start-up configuration dialog over registry values the cases write:
// the buttons' texts and the boxes they enable, the traffic-facility rows
// closed up, OK storing both hives, Cancel storing nothing, and a
// machine-wide key that refuses the installed values.
#include "managertest.h"

#include "modulemanager/panels/autoloaddlg.h"

#include "commonkit/regkey.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/acedcmd.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace modulemanager::test {
namespace {

using panels::CAutoLoadDlg;
namespace step = suitetest::step;
using D = CAutoLoadDlg;

struct Control {
    std::wstring text;
    bool visible = false;
    bool enabled = false;
    bool checked = false;
    CRect rect;
};

constexpr int kIds[] = {D::IDC_SETUP_YUX,      D::IDC_SETUP_PELVA,    D::IDC_SETUP_TRAFFIC, D::IDC_GROUP_MENU,
                        D::IDC_MENU_VORL,      D::IDC_MENU_YUX,       D::IDC_MENU_PELVA,    D::IDC_MENU_TRAFFIC,
                        D::IDC_GROUP_MERGE,    D::IDC_MERGE_YUX,      D::IDC_MERGE_PELVA,   D::IDC_MERGE_TRAFFIC,
                        D::IDC_GROUP_AUTOLOAD, D::IDC_AUTOLOAD_VORL,  D::IDC_AUTOLOAD_YUX,  D::IDC_AUTOLOAD_PELVA,
                        D::IDC_AUTOLOAD_TRAFFIC, IDOK,                IDCANCEL};

// Keeps what the controls show when the dialog ends; refuses the
// machine-wide writes when asked to.
class DialogUnderTest : public CAutoLoadDlg {
public:
    bool machineReadOnly = false;
    std::map<int, Control> controls;
    int height = 0;

protected:
    void Keep() {
        for (int id : kIds) {
            CWnd* window = GetDlgItem(id);
            if (window == nullptr) continue;
            Control& c = controls[id];
            CString text;
            window->GetWindowText(text);
            c.text = text.GetString();
            c.visible = window->IsWindowVisible() != FALSE;
            c.enabled = window->IsWindowEnabled() != FALSE;
            c.checked = IsDlgButtonChecked(id) == BST_CHECKED;
            window->GetWindowRect(&c.rect);
            ScreenToClient(&c.rect);
        }
        CRect frame;
        GetWindowRect(&frame);
        height = frame.Height();
    }
    void OnOK() override {
        Keep();
        CAutoLoadDlg::OnOK();
    }
    void OnCancel() override {
        Keep();
        CAutoLoadDlg::OnCancel();
    }
    bool StoreValue(HKEY root, CKey& key, const wchar_t* name, const wchar_t* text) override {
        if (machineReadOnly && root == HKEY_LOCAL_MACHINE) return false;
        return CAutoLoadDlg::StoreValue(root, key, name, text);
    }
};

constexpr const wchar_t* kUserValues[] = {
    L"IsLoadYuxMenu",       L"IsLoadPLVMenu",          L"IsLoadTrafficMenu",
    L"InterchangeAutoLoad", L"VedUdedIzaduzoAutoLoad", L"TrafficAutoLoad",
    L"YUXMenuAddToVORLMenu", L"PELVAMenuAddToVORLMenu", L"TrafficMenuAddToVORLMenu",
};
// Their boxes, in the same order.
constexpr int kUserBoxes[] = {D::IDC_MENU_YUX,        D::IDC_MENU_PELVA,      D::IDC_MENU_TRAFFIC,
                              D::IDC_AUTOLOAD_YUX,    D::IDC_AUTOLOAD_PELVA,  D::IDC_AUTOLOAD_TRAFFIC,
                              D::IDC_MERGE_YUX,       D::IDC_MERGE_PELVA,     D::IDC_MERGE_TRAFFIC};

class AutoLoadDialogTest : public ManagerTest {
protected:
    // A complete traffic-facility installation: its release value and its file.
    static void InstallTraffic() {
        SetValue(HKEY_LOCAL_MACHINE, L"JTRelease", L"2.0");
        const std::filesystem::path file = suitetest::Native(L"T:\\Suite\\TrafficSigns\\sup\\wayfinder.arx");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "module";
    }
    static void Installed(const wchar_t* interchange, const wchar_t* oldRoad, const wchar_t* traffic) {
        SetValue(HKEY_LOCAL_MACHINE, L"InterchangeSetup", interchange);
        SetValue(HKEY_LOCAL_MACHINE, L"VedUdedIzaduzoSetup", oldRoad);
        SetValue(HKEY_LOCAL_MACHINE, L"JTRebuildSetup", traffic);
    }
    static std::wstring Value(HKEY root, const wchar_t* name) {
        CString text;
        if (!KV::GetRegStr(root, KV::GetSoftRegItem(), name, text)) return L"(none)";
        return text.GetString();
    }
    static std::vector<std::wstring> UserValues() {
        std::vector<std::wstring> values;
        for (const wchar_t* name : kUserValues) values.push_back(Value(HKEY_CURRENT_USER, name));
        return values;
    }
    static std::vector<std::wstring> InstalledValues() {
        return {Value(HKEY_LOCAL_MACHINE, L"InterchangeSetup"), Value(HKEY_LOCAL_MACHINE, L"VedUdedIzaduzoSetup"),
                Value(HKEY_LOCAL_MACHINE, L"JTRebuildSetup")};
    }
    void Run(DialogUnderTest& dialog, const std::wstring& steps) {
        Script(steps);
        dialog.DoModal();
    }
};

TEST_F(AutoLoadDialogTest, TheInstalledStatesNameTheButtonsAndEnableTheirBoxes) {
    InstallTraffic();
    const struct {
        const char* label;
        const wchar_t* interchange;
        const wchar_t* oldRoad;
        const wchar_t* traffic;
        bool on[3];
    } rows[] = {
        {"all on", L"1", L"01", L"1", {true, true, true}},
        {"none on", L"0", L"True", nullptr, {false, false, false}},
        {"the interchange only", L"1", nullptr, L"2", {true, false, false}},
    };
    const int buttons[] = {D::IDC_SETUP_YUX, D::IDC_SETUP_PELVA, D::IDC_SETUP_TRAFFIC};
    const wchar_t* const names[] = {L"\"互通式立交\"软件", L"\"旧路改造\"软件", L"\"交通设施设计\"软件"};
    const int boxes[3][3] = {{D::IDC_MENU_YUX, D::IDC_MERGE_YUX, D::IDC_AUTOLOAD_YUX},
                             {D::IDC_MENU_PELVA, D::IDC_MERGE_PELVA, D::IDC_AUTOLOAD_PELVA},
                             {D::IDC_MENU_TRAFFIC, D::IDC_MERGE_TRAFFIC, D::IDC_AUTOLOAD_TRAFFIC}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The traffic rows show while JTRebuildSetup exists at all.
        Installed(row.interchange, row.oldRoad, row.traffic ? row.traffic : L"0");
        DialogUnderTest dialog;
        Run(dialog, L"cancel");
        for (int module = 0; module < 3; ++module) {
            EXPECT_EQ(dialog.controls[buttons[module]].text,
                      std::wstring(row.on[module] ? L"卸载" : L"安装") + names[module]);
            for (int box : boxes[module]) EXPECT_EQ(dialog.controls[box].enabled, row.on[module]) << box;
        }
        for (int product : {D::IDC_MENU_VORL, D::IDC_AUTOLOAD_VORL}) {
            EXPECT_TRUE(dialog.controls[product].checked) << product;
            EXPECT_FALSE(dialog.controls[product].enabled) << product;
        }
    }
}

TEST_F(AutoLoadDialogTest, TheNineUserValuesFillTheirBoxesAndADisabledBoxKeepsItsTick) {
    InstallTraffic();
    Installed(L"1", L"0", L"1");
    const wchar_t* const stored[] = {L"TRUE", L"true", L"False", nullptr, L"True", L"yes", L"true", L"1", L"True"};
    for (size_t i = 0; i < std::size(kUserValues); ++i) SetValue(HKEY_CURRENT_USER, kUserValues[i], stored[i]);
    const bool ticked[] = {true, true, false, false, true, false, true, false, true};
    DialogUnderTest dialog;
    Run(dialog, L"cancel");
    for (size_t i = 0; i < std::size(kUserBoxes); ++i)
        EXPECT_EQ(dialog.controls[kUserBoxes[i]].checked, ticked[i]) << kUserBoxes[i];
    EXPECT_FALSE(dialog.controls[D::IDC_MENU_PELVA].enabled) << "the old-road module is not installed";
}

TEST_F(AutoLoadDialogTest, WithoutATrafficModuleItsRowsCloseUpAndOkStoresItsValuesUnchanged) {
    Installed(L"1", L"1", L"1");
    InstallTraffic();
    SetValue(HKEY_CURRENT_USER, L"IsLoadTrafficMenu", L"True");
    SetValue(HKEY_CURRENT_USER, L"TrafficMenuAddToVORLMenu", L"True");
    DialogUnderTest full;
    Run(full, L"cancel");
    ASSERT_TRUE(full.controls[D::IDC_SETUP_TRAFFIC].visible);

    const struct {
        const char* label;
        bool release;
        bool file;
    } rows[] = {{"no release value", false, true}, {"no wayfinder file", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        InstallTraffic();
        if (!row.release) SetValue(HKEY_LOCAL_MACHINE, L"JTRelease", nullptr);
        if (!row.file)
            std::filesystem::remove(suitetest::Native(L"T:\\Suite\\TrafficSigns\\sup\\wayfinder.arx"));
        DialogUnderTest closed;
        Run(closed, L"ok");
        auto& f = full.controls;
        auto& c = closed.controls;
        for (int id : {D::IDC_SETUP_TRAFFIC, D::IDC_MENU_TRAFFIC, D::IDC_MERGE_TRAFFIC, D::IDC_AUTOLOAD_TRAFFIC})
            EXPECT_FALSE(c[id].visible) << id;
        const int button = f[D::IDC_SETUP_TRAFFIC].rect.Height() + 4;
        const int menu = f[D::IDC_MENU_TRAFFIC].rect.Height() + 1;
        const int merge = f[D::IDC_MERGE_TRAFFIC].rect.Height() + 1;
        const int load = f[D::IDC_AUTOLOAD_TRAFFIC].rect.Height() + 1;
        const struct {
            int id;
            int topUp;
            int bottomUp;
        } moves[] = {
            {D::IDC_SETUP_YUX, 0, 0},
            {D::IDC_SETUP_PELVA, 0, 0},
            {D::IDC_GROUP_MENU, button, button + menu},
            {D::IDC_MENU_VORL, button, button},
            {D::IDC_MENU_YUX, button, button},
            {D::IDC_MENU_PELVA, button, button},
            {D::IDC_GROUP_MERGE, button + menu, button + menu + merge},
            {D::IDC_MERGE_YUX, button + menu, button + menu},
            {D::IDC_MERGE_PELVA, button + menu, button + menu},
            {D::IDC_GROUP_AUTOLOAD, button + menu + merge, button + menu + merge + load},
            {D::IDC_AUTOLOAD_VORL, button + menu + merge, button + menu + merge},
            {D::IDC_AUTOLOAD_YUX, button + menu + merge, button + menu + merge},
            {D::IDC_AUTOLOAD_PELVA, button + menu + merge, button + menu + merge},
            {IDOK, button + menu + merge + load, button + menu + merge + load},
            {IDCANCEL, button + menu + merge + load, button + menu + merge + load},
        };
        for (const auto& move : moves) {
            EXPECT_EQ(c[move.id].rect.top, f[move.id].rect.top - move.topUp) << move.id;
            EXPECT_EQ(c[move.id].rect.bottom, f[move.id].rect.bottom - move.bottomUp) << move.id;
            EXPECT_EQ(c[move.id].rect.left, f[move.id].rect.left) << move.id;
            EXPECT_TRUE(c[move.id].visible) << move.id;
        }
        EXPECT_EQ(closed.height, full.height - (button + menu + merge + load));
        EXPECT_EQ(InstalledValues(), (std::vector<std::wstring>{L"1", L"1", L"1"}));
        EXPECT_EQ(Value(HKEY_CURRENT_USER, L"IsLoadTrafficMenu"), L"True");
        EXPECT_EQ(Value(HKEY_CURRENT_USER, L"TrafficMenuAddToVORLMenu"), L"True");
        EXPECT_EQ(Value(HKEY_CURRENT_USER, L"TrafficAutoLoad"), L"False");
    }
}

TEST_F(AutoLoadDialogTest, OkStoresTheInstalledStatesAndTheNineChoices) {
    InstallTraffic();
    const struct {
        const char* label;
        std::wstring steps;
        std::vector<std::wstring> installed;
        std::vector<std::wstring> user;
        std::wstring buttonText;
    } rows[] = {
        {"unchanged",
         L"ok",
         {L"1", L"0", L"1"},
         {L"True", L"False", L"False", L"True", L"False", L"False", L"False", L"False", L"False"},
         L"卸载\"互通式立交\"软件"},
        {"218 twice",
         step::Lines({step::Click(D::IDC_SETUP_YUX), step::Click(D::IDC_SETUP_YUX), L"ok"}),
         {L"1", L"0", L"1"},
         {L"True", L"False", L"False", L"True", L"False", L"False", L"False", L"False", L"False"},
         L"卸载\"互通式立交\"软件"},
        {"interchange cleared: its disabled boxes stored as they stand",
         step::Lines({step::Check(D::IDC_MERGE_YUX), step::Click(D::IDC_SETUP_YUX), L"ok"}),
         {L"0", L"0", L"1"},
         {L"True", L"False", L"False", L"True", L"False", L"False", L"True", L"False", L"False"},
         L"安装\"互通式立交\"软件"},
        {"old road installed and its boxes ticked",
         step::Lines({step::Click(D::IDC_SETUP_PELVA), step::Check(D::IDC_MENU_PELVA), step::Check(D::IDC_AUTOLOAD_PELVA),
                      step::Check(D::IDC_MERGE_PELVA), step::Uncheck(D::IDC_MENU_YUX), step::Check(D::IDC_MERGE_TRAFFIC),
                      L"ok"}),
         {L"1", L"1", L"1"},
         {L"False", L"True", L"False", L"True", L"True", L"False", L"False", L"True", L"True"},
         L"卸载\"互通式立交\"软件"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Installed(L"1", L"0", L"1");
        for (const wchar_t* name : kUserValues) SetValue(HKEY_CURRENT_USER, name, nullptr);
        SetValue(HKEY_CURRENT_USER, L"IsLoadYuxMenu", L"true");
        SetValue(HKEY_CURRENT_USER, L"InterchangeAutoLoad", L"TRUE");
        DialogUnderTest dialog;
        Run(dialog, row.steps);
        EXPECT_EQ(InstalledValues(), row.installed);
        EXPECT_EQ(UserValues(), row.user);
        EXPECT_EQ(dialog.controls[D::IDC_SETUP_YUX].text, row.buttonText);
    }
}

TEST_F(AutoLoadDialogTest, CancelAfterChangesStoresNothing) {
    InstallTraffic();
    Installed(L"1", L"0", L"1");
    SetValue(HKEY_CURRENT_USER, L"IsLoadYuxMenu", L"true");
    DialogUnderTest dialog;
    Run(dialog, step::Lines({step::Click(D::IDC_SETUP_YUX), step::Click(D::IDC_SETUP_PELVA),
                             step::Check(D::IDC_MENU_PELVA), step::Check(D::IDC_MERGE_TRAFFIC), L"cancel"}));
    EXPECT_EQ(InstalledValues(), (std::vector<std::wstring>{L"1", L"0", L"1"}));
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"IsLoadYuxMenu"), L"true");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"IsLoadPLVMenu"), L"(none)");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"TrafficMenuAddToVORLMenu"), L"(none)");
}

TEST_F(AutoLoadDialogTest, AReadOnlyMachineKeyIsReportedOnceAndTheUserChoicesAreStored) {
    m_checkMessageBoxes = false;
    InstallTraffic();
    Installed(L"1", L"0", L"1");
    DialogUnderTest dialog;
    dialog.machineReadOnly = true;
    Run(dialog, step::Lines({step::Click(D::IDC_SETUP_PELVA), step::Check(D::IDC_MENU_PELVA), L"ok", L"IDOK"}));
    EXPECT_EQ(InstalledValues(), (std::vector<std::wstring>{L"1", L"0", L"1"})) << "the old values stay";
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"IsLoadPLVMenu"), L"True");
    std::vector<std::wstring> boxes;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.starts_with(L"[msgbox")) boxes.push_back(line);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"Tarvel市政提示: "), std::wstring::npos) << boxes[0];
    for (const wchar_t* name : {L"InterchangeSetup", L"VedUdedIzaduzoSetup", L"JTRebuildSetup"})
        EXPECT_NE(boxes[0].find(name), std::wstring::npos) << name;
    EXPECT_EQ(boxes[0].find(L"IsLoad"), std::wstring::npos) << "the user values were stored";
}

TEST_F(AutoLoadDialogTest, TheConfigurationCommandShowsTheDialogOnTheHostsWindow) {
    const modules::PanelHooks recording = modules::SetPanelHooks(panels::PanelWindowHooks());
    Installed(L"1", L"0", L"0");
    LoadManager();
    Script(step::Lines({step::Click(D::IDC_SETUP_YUX), L"ok"}));
    ASSERT_EQ(acedRunCommand(L"KVVRCONFIGURE"), RTNORM);
    modules::SetPanelHooks(recording);
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line == L"[dialog 201] Tarvel市政启动配置";
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"InterchangeSetup"), L"0");
}

} // namespace
} // namespace modulemanager::test

// The loader's toolbar in the host's base menu group (read through the
// host's toolbar dump), its state kept in the registry, the events that save
// and rebuild it, and the settings dialog "KVAPPCFG" under the UI driver.
#include "launchpad/toolbar/apptoolbar.h"
#include "launchpad/toolbar/settingdlg.h"

#include "launchpad/products/products.h"
#include "lpfixture.h"
#include "productfixture.h"

#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/appinfo.h"
#include "hostui/automation.h"
#include "hostui/profile.h"
#include "office/automation.h"
#include "rx/dynlinker.h"
#include "rx/rxregsvc.h"
#include "ui/gdi.h"

#include <map>

namespace lptest {
namespace {

namespace step = suitetest::step;
using launchpad::CSettingDlg;
using launchpad::kToolbarName;

constexpr const wchar_t* kStateKey = L"Software\\Tarvel\\Common\\R17.0\\launchpad\\Toolbar";
const std::wstring kEntryKey = AcadAppInfo::EntryKey(L"launchpad");

launchpad::SOFTWARE Product(const wchar_t* command, const wchar_t* name, const wchar_t* button, const wchar_t* icon) {
    launchpad::SOFTWARE p;
    p.Command = command;
    p.ProductName = name;
    p.ToolbarButtonName = button;
    p.InstallDir = CString(L"T:\\apps\\") + command;
    p.SmallIcon = CString(icon) + L"16.bmp";
    p.LargeIcon = CString(icon) + L"32.bmp";
    return p;
}

std::vector<std::wstring> RegistryValueNames(const wchar_t* key) {
    std::vector<std::wstring> names;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[64] = {};
        DWORD size = 64;
        if (RegEnumValue(handle, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name);
    }
    RegCloseKey(handle);
    return names;
}

class ToolbarTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        launchpad::DeleteToolbar(kToolbarName);
        launchpad::Products().RemoveAll();
        CString* images = launchpad::LoaderImages();
        const wchar_t* const paths[] = {L"T:\\img\\app16.bmp", L"T:\\img\\app32.bmp", L"T:\\img\\cfg16.bmp",
                                        L"T:\\img\\cfg32.bmp"};
        for (int i = 0; i < 4; ++i) images[i] = paths[i];
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"launchpad")) acedArxUnload(L"launchpad");
        launchpad::DeleteToolbar(kToolbarName);
        launchpad::Products().RemoveAll();
        acDocManager->closeAll();
        LoaderTest::TearDown();
    }
    static void ThreeProducts() {
        launchpad::Products().Add(Product(L"ROAD", L"道路", L"道路按钮", L"T:\\img\\road"));
        launchpad::Products().Add(Product(L"BRIDGE", L"桥梁", L"", L"T:\\img\\bridge"));
        launchpad::Products().Add(Product(L"THREE", L"三", L"三号", L"T:\\img\\three"));
    }
    static std::vector<std::wstring> Dump() { return hostui::ToolbarDump(kToolbarName); }
    static std::wstring State() {
        const auto lines = Dump();
        return lines.empty() ? L"(no toolbar)" : lines.front();
    }
    static void StoreState(const std::map<std::wstring, DWORD>& values) {
        for (const auto& [name, value] : values) launchpad::WriteRegDword(HKEY_CURRENT_USER, kStateKey, name.c_str(), value);
    }
    static void PutVisible(bool visible) {
        IDispatch* toolbar = launchpad::FindToolbar(kToolbarName);
        ASSERT_NE(toolbar, nullptr);
        platform::office::Invoke(toolbar, L"Visible", DISPATCH_PROPERTYPUT, platform::office::Args{_variant_t(visible)});
        toolbar->Release();
    }
};

TEST_F(ToolbarTest, TheToolbarHoldsTheSettingsButtonAndOneButtonPerProduct) {
    ThreeProducts();
    launchpad::CreateAppToolbar();
    const std::vector<std::wstring> expected = {
        L"dock=0 left=2 top=1 rows=0 visible=1",
        L"button|Tarvel软件设置|Tarvel软件设置: KVAPPCFG|\x03\x03KVAPPCFG |T:\\img\\cfg16.bmp|T:\\img\\cfg32.bmp",
        L"button|道路按钮|启动道路: ROAD|\x03\x03ROAD |T:\\img\\road16.bmp|T:\\img\\road32.bmp",
        L"separator",
        L"button|启动桥梁|启动桥梁: BRIDGE|\x03\x03" L"BRIDGE |T:\\img\\bridge16.bmp|T:\\img\\bridge32.bmp",
        L"button|三号|启动三: THREE|\x03\x03THREE |T:\\img\\three16.bmp|T:\\img\\three32.bmp",
    };
    EXPECT_EQ(Dump(), expected);
    // Built again, not added to.
    launchpad::CreateAppToolbar();
    EXPECT_EQ(Dump(), expected);
}

// A host whose automation refuses a step: each guarded call traces the
// refusal and the toolbar is built as far as the host lets it; a state that
// cannot be read is not saved.
TEST_F(ToolbarTest, RefusedAutomationCallsLeaveTheToolbarAsFarAsItWent) {
    ThreeProducts();
    const std::wstring settings = L"button|Tarvel软件设置|Tarvel软件设置: KVAPPCFG|\x03\x03KVAPPCFG |";
    const std::wstring road = L"button|道路按钮|启动道路: ROAD|\x03\x03ROAD |";
    const std::wstring bridge = L"button|启动桥梁|启动桥梁: BRIDGE|\x03\x03"
                                L"BRIDGE |";
    const std::wstring three = L"button|三号|启动三: THREE|\x03\x03THREE |";
    const std::wstring state = L"dock=0 left=2 top=1 rows=0 visible=1";
    const struct {
        const wchar_t* type;
        const wchar_t* member;
        std::vector<std::wstring> toolbar; // the dump after the build
    } rows[] = {
        {L"AcadApplication", L"MenuGroups", {}},
        {L"AcadMenuGroups", L"Item", {}},
        {L"AcadMenuGroup", L"Toolbars", {}},
        {L"AcadToolbars", L"Add", {}},
        {L"AcadToolbar", L"AddToolbarButton", {state}},
        // Never floated: the host's own row count stays.
        {L"AcadToolbar",
         L"Float",
         {L"dock=0 left=2 top=1 rows=1 visible=1", road + L"T:\\img\\road16.bmp|T:\\img\\road32.bmp",
          L"separator", bridge + L"T:\\img\\bridge16.bmp|T:\\img\\bridge32.bmp",
          three + L"T:\\img\\three16.bmp|T:\\img\\three32.bmp"}},
        {L"AcadToolbarItem",
         L"SetBitmaps",
         {state, settings + L"|", road + L"|", L"separator", bridge + L"|", three + L"|"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(std::wstring(row.type) + L"." + row.member));
        launchpad::DeleteToolbar(kToolbarName);
        platform::ClearDebugOutputLog();
        {
            const platform::office::FailingMember refused(row.type, row.member);
            launchpad::CreateAppToolbar();
        }
        EXPECT_EQ(Dump(), row.toolbar);
        const std::wstring traced =
            L"[launchpad] Com Error:" + std::wstring(row.type) + L" 拒绝了 " + row.member;
        EXPECT_GE(TracesStartingWith(traced).size(), 1u);
    }
    // Saving: a state whose dock status the host will not tell is not saved.
    launchpad::DeleteToolbar(kToolbarName);
    launchpad::CreateAppToolbar();
    RegDeleteTree(HKEY_CURRENT_USER, kStateKey);
    {
        const platform::office::FailingMember refused(L"AcadToolbar", L"DockStatus");
        launchpad::SaveToolbarState(kToolbarName);
    }
    EXPECT_TRUE(RegistryValueNames(kStateKey).empty());
    // Without the base menu group there is no toolbar to find, add or delete.
    const platform::office::FailingMember refused(L"AcadApplication", L"MenuGroups");
    EXPECT_EQ(launchpad::GetBaseMenuGroup(), nullptr);
    EXPECT_EQ(launchpad::FindToolbar(kToolbarName), nullptr);
    EXPECT_EQ(launchpad::AddToolbar(L"其他"), nullptr);
    EXPECT_FALSE(launchpad::DeleteToolbar(kToolbarName));
}

TEST_F(ToolbarTest, TheSavedStatePlacesTheToolbar) {
    const struct {
        const char* label;
        std::map<std::wstring, DWORD> stored;
        const wchar_t* state;
    } rows[] = {
        {"first run", {}, L"dock=0 left=2 top=1 rows=0 visible=1"},
        {"off the screen", {{L"Left", 5000}, {L"Top", 40}}, L"dock=0 left=2 top=1 rows=0 visible=1"},
        {"floating", {{L"DockStatus", 4}, {L"Top", 300}, {L"Left", 400}, {L"FloatingRows", 3}},
         L"dock=4 left=400 top=300 rows=3 visible=1"},
        {"docked left, hidden", {{L"DockStatus", 2}, {L"Top", 50}, {L"Left", 60}, {L"Visible", 0}},
         L"dock=2 left=60 top=50 rows=0 visible=0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RegDeleteTree(HKEY_CURRENT_USER, kStateKey);
        StoreState(row.stored);
        launchpad::CreateAppToolbar();
        EXPECT_EQ(State(), row.state);
    }
    // Saved in the order Visible, DockStatus, Top, Left, FloatingRows.
    RegDeleteTree(HKEY_CURRENT_USER, kStateKey);
    launchpad::SaveToolbarState(kToolbarName);
    EXPECT_EQ(RegistryValueNames(kStateKey),
              (std::vector<std::wstring>{L"Visible", L"DockStatus", L"Top", L"Left", L"FloatingRows"}));
    const launchpad::ToolbarState saved = launchpad::ReadToolbarState();
    EXPECT_EQ(saved.Visible, 0u);
    EXPECT_EQ(saved.DockStatus, 2u);
    EXPECT_EQ(saved.Left, 60u);
}

// The host's MENU reloads the base menu (the toolbar goes); the loader saves
// the state before and builds the toolbar again after it.
void HostMenuCommand() {
    launchpad::DeleteToolbar(kToolbarName);
}

TEST_F(ToolbarTest, MenuAndProfileEventsSaveTheStateAndBuildTheToolbarAgain) {
    WriteProductFixture();
    Script(L"OK");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(L"launchpad"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_FALSE(Dump().empty());
    EXPECT_TRUE(acedIsCommand(L"KVAPPCFG"));
    PutVisible(false);
    acedRegCmds->addCommand(L"LPTEST", L"MENU", L"MENU", ACRX_CMD_MODAL, HostMenuCommand);
    EXPECT_EQ(ed::RunCommandLine(L"MENU"), RTNORM);
    acedRegCmds->removeGroup(L"LPTEST");
    EXPECT_EQ(State(), L"dock=0 left=2 top=1 rows=0 visible=0");

    PutVisible(true);
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Other"), Acad::eOk);
    EXPECT_EQ(launchpad::ReadToolbarState().Visible, 1u);
    EXPECT_EQ(State(), L"dock=0 left=2 top=1 rows=0 visible=1");
}

TEST_F(ToolbarTest, AHostSessionThatQuitsKeepsTheToolbarsPlace) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"QUIT\n", {L"launchpad"}, m_root);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(RegistryValueNames(kStateKey),
              (std::vector<std::wstring>{L"Visible", L"DockStatus", L"Top", L"Left", L"FloatingRows"}));
}

// What the dialog showed when it ended; the registry refusing its write
// when asked to.
class DialogUnderTest : public CSettingDlg {
public:
    bool refuse = false;
    std::map<int, std::wstring> texts;
    std::map<int, bool> checked;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<int> widths;
    int listWidth = 0;
    // Minimised before it ends: what it painted then and restored again,
    // its drag image and its own icon.
    bool minimiseAtEnd = false;
    std::vector<std::wstring> minimisedPaint, restoredPaint;
    HICON dragIcon = nullptr, ownIcon = nullptr;
    CRect client;

protected:
    void Minimise() {
        ShowWindow(SW_MINIMIZE);
        GetClientRect(&client);
        ui::ClearPaintLog(m_hWnd);
        SendMessage(WM_PAINT);
        minimisedPaint = ui::PaintLog(m_hWnd);
        dragIcon = platform::QueryDragIcon(m_hWnd);
        ownIcon = GetIcon(TRUE);
        ShowWindow(SW_RESTORE);
        ui::ClearPaintLog(m_hWnd);
        SendMessage(WM_PAINT);
        restoredPaint = ui::PaintLog(m_hWnd);
    }
    void Keep() {
        if (minimiseAtEnd) Minimise();
        for (int id : {IDC_RADIO_STARTUP, IDC_RADIO_COMMAND, IDC_STATIC_COMMAND, IDC_STATIC_COMMAND_LABEL}) {
            CString text;
            GetDlgItemText(id, text);
            texts[id] = text.GetString();
            checked[id] = IsDlgButtonChecked(id) == BST_CHECKED;
        }
        rows.clear();
        for (int r = 0; r < m_listApps.GetItemCount(); ++r)
            rows.push_back({m_listApps.GetItemText(r, 0).GetString(), m_listApps.GetItemText(r, 1).GetString(),
                            m_listApps.GetItemText(r, 2).GetString()});
        widths.clear();
        for (int c = 0; c < 3; ++c) widths.push_back(m_listApps.GetColumnWidth(c));
        CRect client;
        m_listApps.GetClientRect(&client);
        listWidth = client.Width() - ::GetSystemMetrics(SM_CXHSCROLL);
    }
    void OnOK() override {
        Keep();
        CSettingDlg::OnOK();
    }
    void OnCancel() override {
        Keep();
        CSettingDlg::OnCancel();
    }
    bool StoreLoadReason(int reason) override { return !refuse && CSettingDlg::StoreLoadReason(reason); }
};

class SettingsTest : public ToolbarTest {
protected:
    static DWORD StoredReason() {
        DWORD reason = 0;
        launchpad::ReadRegDword(HKEY_CURRENT_USER, kEntryKey.c_str(), L"LOADCTRLS", reason);
        return reason;
    }
    void Run(DialogUnderTest& dialog, const std::wstring& steps) {
        Script(steps);
        dialog.DoModal();
    }
};

TEST_F(SettingsTest, TheDialogListsTheProductsAndTheStoredLoadReason) {
    ThreeProducts();
    launchpad::WriteRegString(HKEY_LOCAL_MACHINE, acrxProductKey(), L"ProductName", L"CAD主机");
    const struct {
        const char* label;
        DWORD stored; // 0: none
        bool onCommand;
    } rows[] = {{"none stored", 0, false}, {"on command", 4, true}, {"at start-up", 2, false}, {"other", 8, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RegDeleteTree(HKEY_CURRENT_USER, kEntryKey.c_str());
        if (row.stored) launchpad::WriteRegDword(HKEY_CURRENT_USER, kEntryKey.c_str(), L"LOADCTRLS", row.stored);
        DialogUnderTest dialog;
        Run(dialog, L"cancel");
        EXPECT_EQ(dialog.checked[CSettingDlg::IDC_RADIO_COMMAND], row.onCommand);
        EXPECT_EQ(dialog.checked[CSettingDlg::IDC_RADIO_STARTUP], !row.onCommand);
        EXPECT_EQ(StoredReason(), row.stored) << "cancel stores nothing";
        EXPECT_EQ(dialog.texts[CSettingDlg::IDC_RADIO_STARTUP], L"启动 CAD主机 时自动加载");
        EXPECT_EQ(dialog.texts[CSettingDlg::IDC_STATIC_COMMAND], L"KVAPP");
        EXPECT_EQ(dialog.rows, (std::vector<std::vector<std::wstring>>{{L"ROAD", L"道路", L"T:\\apps\\ROAD"},
                                                                        {L"BRIDGE", L"桥梁", L"T:\\apps\\BRIDGE"},
                                                                        {L"THREE", L"三", L"T:\\apps\\THREE"}}));
        const double shares[] = {0.2, 0.45, 0.35};
        for (int c = 0; c < 3; ++c) EXPECT_EQ(dialog.widths[c], static_cast<int>(dialog.listWidth * shares[c])) << c;
    }
}

TEST_F(SettingsTest, OkStoresTheChosenLoadReasonOrSaysWhyNot) {
    const struct {
        const char* label;
        std::wstring steps;
        DWORD stored;
    } rows[] = {
        {"at start-up", L"ok", 2},
        {"on command", step::Lines({step::Check(CSettingDlg::IDC_RADIO_COMMAND), L"ok"}), 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RegDeleteTree(HKEY_CURRENT_USER, kEntryKey.c_str());
        DialogUnderTest dialog;
        Run(dialog, row.steps);
        EXPECT_EQ(StoredReason(), row.stored);
    }
    // A write the registry refuses: a message, and the dialog stays open.
    RegDeleteTree(HKEY_CURRENT_USER, kEntryKey.c_str());
    m_checkMessageBoxes = false;
    DialogUnderTest dialog;
    dialog.refuse = true;
    Run(dialog, L"ok\nOK\ncancel");
    EXPECT_EQ(StoredReason(), 0u);
    int boxes = 0;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        if (line.starts_with(L"[msgbox") && line.find(L"无法保存加载方式") != std::wstring::npos) ++boxes;
    EXPECT_EQ(boxes, 1);
}

// Minimised, the dialog draws its icon in the middle of its client area and
// gives it as its drag image; restored, it draws no icon.
TEST_F(SettingsTest, MinimisedTheDialogDrawsAndDragsItsIcon) {
    DialogUnderTest dialog;
    dialog.minimiseAtEnd = true;
    Run(dialog, L"cancel");
    ASSERT_NE(dialog.ownIcon, nullptr);
    EXPECT_EQ(dialog.dragIcon, dialog.ownIcon);
    const auto icons = [](const std::vector<std::wstring>& calls) {
        std::vector<std::wstring> drawn;
        for (const std::wstring& call : calls)
            if (call.starts_with(L"DrawIcon(")) drawn.push_back(call);
        return drawn;
    };
    const int x = (dialog.client.Width() - 32 + 1) / 2, y = (dialog.client.Height() - 32 + 1) / 2;
    EXPECT_EQ(icons(dialog.minimisedPaint),
              (std::vector<std::wstring>{L"DrawIcon(" + std::to_wstring(x) + L"," + std::to_wstring(y) + L")"}));
    EXPECT_TRUE(icons(dialog.restoredPaint).empty());
}

} // namespace
} // namespace lptest

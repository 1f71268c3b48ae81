// The toolkit's frame classes as data: the ribbon and its controls' states,
// the docking panes made on demand, the status bar's boxes, the tabbed
// workspace, the customise sheet and the layout saves, through the UI
// driver's steps.
#include "base/codepage.h"
#include "base/interaction.h"
#include "testing/scriptguard.h"
#include "ui/accel.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "ui/xtpcommandbars.h"
#include "ui/xtpdockingpane.h"
#include "ui/xtpstatusbar.h"

#include "edgedwindow.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Named, not anonymous: the unity build puts this file beside the others.
namespace xtpbars {

constexpr UINT IDR_FRAME = 7128;
constexpr UINT IDR_CATEGORIES = 7129;
constexpr UINT ID_NEW = 57600;
constexpr UINT ID_SAVE = 57603;
constexpr UINT ID_SAVE_AS = 57604;
constexpr UINT ID_UNDO = 57643;
constexpr UINT ID_DISTANCE_FIRST = 32790;
constexpr UINT ID_FILL_FIRST = 32791;
constexpr UINT ID_APART = 32804;
constexpr UINT ID_TOTAL = 32808;
constexpr UINT ID_NOBODY = 32814;
constexpr UINT ID_TAB_FILE = 135;
constexpr UINT ID_GROUP_FILE = 136;

const platform::ResourceRegistration kResources({
    .strings = {{IDR_FRAME, L"工具框架"},
                {ID_TAB_FILE, L"文件(&F)"},
                {ID_GROUP_FILE, L"文件"},
                {ID_NEW, L"建立新文档\n新建"},
                {ID_SAVE, L"保存活动文档\n保存"},
                {ID_SAVE_AS, L"另存为"},
                {ID_DISTANCE_FIRST, L"运距优先"},
                {ID_FILL_FIRST, L"填料优先"},
                {ID_APART, L"土石分显"},
                {ID_TOTAL, L"总量显示"},
                {ID_NOBODY, L"本桩调配"}},
    .menus = {{IDR_FRAME,
               {{L"文件(&F)", 0, MF_POPUP, {{L"新建(&N)\tCtrl+N", ID_NEW}, {L"", 0, MF_SEPARATOR}, {L"保存(&S)", ID_SAVE}}}}},
              {IDR_CATEGORIES,
               {{L"文件(&F)", 0, MF_POPUP, {{L"新建(&N)", ID_NEW}, {L"保存(&S)", ID_SAVE}}},
                {L"编辑(&E)", 0, MF_POPUP, {{L"撤消(&U)\tCtrl+Z", ID_UNDO}, {L"保存(&S)", ID_SAVE}}}}}},
    .binaries = {ui::AcceleratorResource(IDR_FRAME, {{FVIRTKEY | FCONTROL, 'Z', ID_UNDO}})},
});

// A frame with command bars that runs a few commands and answers their states.
class BarsFrame : public CXTPMDIFrameWnd {
public:
    std::vector<UINT> ran;
    int principle = 0;
    bool fillAllowed = true;
    bool apart = true;

    void OnRan(UINT id) {
        ran.push_back(id);
        if (id == ID_DISTANCE_FIRST || id == ID_FILL_FIRST) principle = id == ID_FILL_FIRST;
        if (id == ID_APART || id == ID_TOTAL) apart = id == ID_APART;
    }
    void OnUpdateDistance(CCmdUI* state) { state->SetCheck(principle == 0); }
    void OnUpdateFill(CCmdUI* state) {
        state->Enable(fillAllowed);
        state->SetCheck(principle == 1);
    }
    void OnUpdateApart(CCmdUI* state) { state->SetRadio(apart); }
    void OnUpdateTotal(CCmdUI* state) { state->SetRadio(!apart); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarsFrame, CXTPMDIFrameWnd)
ON_COMMAND_RANGE(ID_NEW, ID_SAVE_AS, &BarsFrame::OnRan)
ON_COMMAND_RANGE(ID_UNDO, ID_UNDO, &BarsFrame::OnRan)
ON_COMMAND_RANGE(ID_DISTANCE_FIRST, ID_FILL_FIRST, &BarsFrame::OnRan)
ON_COMMAND_RANGE(ID_APART, ID_TOTAL, &BarsFrame::OnRan)
ON_UPDATE_COMMAND_UI(ID_DISTANCE_FIRST, &BarsFrame::OnUpdateDistance)
ON_UPDATE_COMMAND_UI(ID_FILL_FIRST, &BarsFrame::OnUpdateFill)
ON_UPDATE_COMMAND_UI(ID_APART, &BarsFrame::OnUpdateApart)
ON_UPDATE_COMMAND_UI(ID_TOTAL, &BarsFrame::OnUpdateTotal)
END_MESSAGE_MAP()

// The frame made the way a program makes it: the window, then the command
// bars with the ribbon, then the framework's loading of menu and keys.
BarsFrame* NewFrame() {
    platform::ResourceModuleScope scope(kResources.Module());
    auto* frame = new BarsFrame;
    EXPECT_TRUE(frame->Create(nullptr, L"工具框架"));
    EXPECT_TRUE(frame->InitCommandBars());
    EXPECT_FALSE(frame->InitCommandBars()); // once
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPRibbonBar* ribbon = bars->AddRibbonBar(L"The Ribbon");
    EXPECT_NE(ribbon, nullptr);
    EXPECT_EQ(bars->AddRibbonBar(L"Another"), nullptr);

    CMenu menu;
    EXPECT_TRUE(menu.LoadMenu(IDR_FRAME));
    CXTPControl* application = ribbon->AddSystemButton();
    application->SetCaption(L"文件(&F)");
    EXPECT_TRUE(application->SetCommandBar(menu.GetSubMenu(0)));
    application->SetIconId(132);

    CXTPRibbonGroup* group = ribbon->AddTab(ID_TAB_FILE)->AddGroup(ID_GROUP_FILE);
    group->Add(xtpControlButton, ID_NEW);
    CXTPControl* save = group->Add(xtpControlSplitButtonPopup, ID_SAVE);
    save->GetControls()->Add(xtpControlButton, ID_SAVE);
    save->GetControls()->Add(xtpControlButton, ID_SAVE_AS);
    CXTPControl* more = group->Add(xtpControlButtonPopup, 0, L"更多");
    more->SetBeginGroup(TRUE);
    more->GetControls()->Add(xtpControlButton, ID_NOBODY);
    CXTPRibbonTab* allocation = ribbon->AddTab(L"调配(&A)");
    CXTPRibbonGroup* principles = allocation->AddGroup(L"调配原则");
    principles->Add(xtpControlButton, ID_DISTANCE_FIRST);
    principles->Add(xtpControlButton, ID_FILL_FIRST);
    CXTPRibbonGroup* display = allocation->AddGroup(L"显示");
    display->Add(xtpControlRadioButton, ID_APART);
    display->Add(xtpControlRadioButton, ID_TOTAL);
    bars->GetShortcutManager()->SetAccelerators(IDR_FRAME);
    return frame;
}

class XtpBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/xtpbars_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        platform::ResetRegistry();
    }
    void TearDown() override {
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

std::vector<std::wstring> TranscriptSince(std::size_t first) {
    const std::vector<std::wstring> all = platform::Interaction::Instance().Transcript();
    return std::vector<std::wstring>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
}

// The ribbon lists its system button, tabs, groups and controls with the
// captions of their strings (after the line break) and the states the
// frame's handlers give; a command nobody handles is disabled.
TEST_F(XtpBarsTest, TheRibbonListsItsControlsWithTheHandlersStates) {
    ui::ScriptGuard guard;
    BarsFrame* frame = NewFrame();
    CWinApp app(L"工具测试");
    app.m_pMainWnd = frame;
    frame->principle = 1;
    frame->fillAllowed = false;
    const std::size_t before = platform::Interaction::Instance().Transcript().size();
    EXPECT_TRUE(ui::ApplyHostStep(L"ribbon list"));
    const std::vector<std::wstring> expected = {
        L"system 132",
        L"  57600 新建(&N)\tCtrl+N",
        L"  57603 保存(&S) |",
        L"tab 文件(&F)",
        L"  group 文件",
        L"    57600 新建",
        L"    57603 保存 split",
        L"      57603 保存",
        L"      57604 另存为",
        L"    0 更多 popup |",
        L"      32814 本桩调配 disabled",
        L"tab 调配(&A)",
        L"  group 调配原则",
        L"    32790 运距优先",
        L"    32791 填料优先 checked disabled",
        L"  group 显示",
        L"    32804 土石分显 radio checked",
        L"    32808 总量显示 radio",
    };
    EXPECT_EQ(TranscriptSince(before), expected);
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// A click runs the control's command after an update; a disabled control,
// a popup without a command, an unknown control refuse the step. The keys
// of the frame's table run their commands without a control.
TEST_F(XtpBarsTest, ClicksAndKeysRunTheCommandsTheStatesAllow) {
    ui::ScriptGuard guard;
    BarsFrame* frame = NewFrame();
    CWinApp app(L"工具测试");
    app.m_pMainWnd = frame;
    struct Row {
        const wchar_t* step;
        bool fillAllowed;
        bool taken;
        std::vector<UINT> ran;
    };
    const Row rows[] = {
        {L"ribbon 57600", true, true, {ID_NEW}},
        {L"ribbon 57603", true, true, {ID_SAVE}}, // the split button itself
        {L"ribbon =另存为", true, true, {ID_SAVE_AS}},
        {L"ribbon =更多", true, false, {}},
        {L"ribbon =填料优先", false, false, {}},
        {L"ribbon =填料优先", true, true, {ID_FILL_FIRST}},
        {L"ribbon 32814", true, false, {}},
        {L"ribbon 4711", true, false, {}},
        {L"ribbon =总量显示", true, true, {ID_TOTAL}},
        {L"key ctrl+z", true, true, {ID_UNDO}},
    };
    for (const Row& row : rows) {
        frame->ran.clear();
        frame->fillAllowed = row.fillAllowed;
        std::wstring error;
        EXPECT_EQ(ui::ApplyHostStep(row.step, &error), row.taken) << platform::WideToUtf8(row.step);
        EXPECT_EQ(frame->ran, row.ran) << platform::WideToUtf8(row.step);
        EXPECT_EQ(error.empty(), row.taken) << platform::WideToUtf8(row.step);
    }
    ui::ClearScriptErrors();
    // The checks follow the frame's state at the next update.
    CXTPRibbonBar* ribbon = frame->GetCommandBars()->GetRibbonBar();
    ui::IdleUpdate(frame);
    EXPECT_TRUE(ribbon->FindControl(ID_FILL_FIRST)->GetChecked());
    EXPECT_FALSE(ribbon->FindControl(ID_DISTANCE_FIRST)->GetChecked());
    EXPECT_TRUE(ribbon->FindControl(ID_TOTAL)->GetChecked());
    EXPECT_FALSE(ribbon->FindControl(ID_APART)->GetChecked());
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// A frame that makes its ribbon at creation.
class RibbonFrame : public CXTPMDIFrameWnd {
protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CXTPMDIFrameWnd::OnCreate(cs) == -1 || !InitCommandBars()) return -1;
        return GetCommandBars()->AddRibbonBar(L"The Ribbon") ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RibbonFrame, CXTPMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A loaded frame with a ribbon keeps its menu but shows no menu bar.
TEST_F(XtpBarsTest, ALoadedFrameWithARibbonShowsNoMenuBar) {
    platform::ResourceModuleScope scope(kResources.Module());
    auto* frame = new RibbonFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_FRAME));
    EXPECT_EQ(frame->GetMenu(), nullptr);
    EXPECT_NE(frame->m_hMenuDefault, nullptr);
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    frame->DestroyWindow();
}

// The site that answers the panes' requests: it makes a list for pane 1 the
// first time it is asked and refuses pane 2 while `refuse` holds.
class PaneSite : public CFrameWnd {
public:
    CListCtrl list;
    CStatic label;
    std::vector<UINT> asked;
    bool refuse = true;

    LRESULT OnPaneNotify(WPARAM wParam, LPARAM lParam) {
        if (wParam != XTP_DPN_SHOWWINDOW) return 0;
        auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
        asked.push_back(pane->GetID());
        if (pane->GetID() == 1) {
            if (!list.GetSafeHwnd()) {
                list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 0, 0), this, 7);
                list.InsertColumn(0, L"操作", LVCFMT_LEFT, 60);
                list.InsertItem(0, L"1");
            }
            pane->Attach(&list);
        } else if (!refuse) {
            label.Create(L"小地图", WS_CHILD, CRect(0, 0, 0, 0), this, 8);
            pane->Attach(&label);
        }
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaneSite, CFrameWnd)
ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, &PaneSite::OnPaneNotify)
END_MESSAGE_MAP()

// Panes are named child windows whose content the site makes when they are
// first shown; a refused pane is asked again; the steps show a pane and
// list its controls; the layout goes to the registry and is not read back.
TEST_F(XtpBarsTest, PanesAskTheirSiteForTheirWindowsWhenShown) {
    ui::ScriptGuard guard;
    auto* site = new PaneSite;
    ASSERT_TRUE(site->Create(nullptr, L"窗格"));
    CWinApp app(L"窗格测试");
    app.SetRegistryKey(L"测试公司");
    app.m_pMainWnd = site;
    {
        CXTPDockingPaneManager manager;
        EXPECT_EQ(manager.CreatePane(1, CRect(0, 0, 500, 150), xtpPaneDockBottom), nullptr); // not installed
        ASSERT_TRUE(manager.InstallDockingPanes(site));
        CXTPDockingPane* list = manager.CreatePane(1, CRect(0, 0, 500, 150), xtpPaneDockBottom);
        CXTPDockingPane* map = manager.CreatePane(2, CRect(0, 0, 200, 150), xtpPaneDockRight, list);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(manager.CreatePane(2, CRect(), xtpPaneDockLeft), nullptr); // the id is taken
        EXPECT_EQ(map->GetNeighbour(), list);
        list->SetTitle(L"操作列表");
        CString caption;
        list->GetPaneWindow()->GetWindowText(caption);
        EXPECT_EQ(caption, L"操作列表");
        EXPECT_EQ(list->GetPaneWindow()->GetParent()->GetParent(), site);
        EXPECT_TRUE(site->asked.empty()); // nothing is made before a pane shows

        std::wstring error;
        EXPECT_FALSE(ui::ApplyHostStep(L"pane list 1", &error)); // no window yet
        ui::ClearScriptErrors();
        EXPECT_TRUE(ui::ApplyHostStep(L"pane show 1"));
        EXPECT_EQ(list->GetChild(), &site->list);
        EXPECT_EQ(site->list.GetParent(), list->GetPaneWindow());
        EXPECT_TRUE(ui::ApplyHostStep(L"pane show 1")); // attached: not asked again
        manager.UpdatePanes();                             // pane 2 refuses
        site->refuse = false;
        manager.UpdatePanes();
        EXPECT_EQ(site->asked, (std::vector<UINT>{1, 2, 2}));
        EXPECT_EQ(map->GetChild(), &site->label);

        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_TRUE(ui::ApplyHostStep(L"pane list 1"));
        const std::vector<std::wstring> lines = TranscriptSince(before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(L"1 rows"), std::wstring::npos) << platform::WideToUtf8(lines[0]);
        for (const wchar_t* bad : {L"pane show 3", L"pane open 1", L"pane list"}) {
            EXPECT_FALSE(ui::ApplyHostStep(bad, &error)) << platform::WideToUtf8(bad);
        }
        ui::ClearScriptErrors();

        // The two panes share a row at the bottom, the first taking the rest.
        auto placed = [&](CXTPDockingPane* pane) {
            CRect r;
            pane->GetPaneWindow()->GetWindowRect(&r);
            site->ScreenToClient(&r);
            return r;
        };
        site->MoveWindow(0, 0, 800, 600);
        EXPECT_EQ(placed(list), CRect(0, 450, 600, 600));
        EXPECT_EQ(placed(map), CRect(600, 450, 800, 600));
        map->Close();
        EXPECT_EQ(placed(list), CRect(0, 450, 800, 600));
        list->Close();
        EXPECT_FALSE(list->GetPaneWindow()->GetParent()->IsWindowVisible()); // the row takes no room
        manager.ShowPane(1);
        EXPECT_EQ(placed(list), CRect(0, 450, 800, 600));
        CXTPDockingPaneLayout layout(&manager);
        manager.GetLayout(&layout);
        layout.Save(L"NormalLayout");
        EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Summary", L"Panes", 0), 2u);
        EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Pane1", L"ID", 0), 2u);
        EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Pane1", L"Direction", -1), 1u);
        EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Pane1", L"Closed", 0), 1u);
        EXPECT_EQ(app.GetProfileString(L"NormalLayout-Pane0", L"Rect"), L"0,0,500,150");
    }
    app.m_pMainWnd = nullptr;
    site->DestroyWindow();
}

// The status bar's boxes are read as text fields; the command bars' state
// is saved under its name.
TEST_F(XtpBarsTest, TheStatusStepReadsTheBoxesAndTheBarsStateIsSaved) {
    ui::ScriptGuard guard;
    BarsFrame* frame = NewFrame();
    CWinApp app(L"工具测试");
    app.SetRegistryKey(L"测试公司");
    std::wstring error;
    app.m_pMainWnd = frame;
    EXPECT_FALSE(ui::ApplyHostStep(L"status", &error)); // no status bar
    ui::ClearScriptErrors();
    CXTPStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    CEdit box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{1, 4, 70, 19}, &bar, 1));
    box.SetWindowText(L"  运距优先");
    const std::size_t before = platform::Interaction::Instance().Transcript().size();
    EXPECT_TRUE(ui::ApplyHostStep(L"status"));
    const std::vector<std::wstring> lines = TranscriptSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L"  运距优先"), std::wstring::npos) << platform::WideToUtf8(lines[0]);

    frame->GetCommandBars()->SaveCommandBars(L"CommandBars");
    EXPECT_EQ(app.GetProfileInt(L"CommandBars-Summary", L"Bars", 0), 1u);
    EXPECT_EQ(app.GetProfileString(L"CommandBars-Bar0", L"Title"), L"The Ribbon");
    EXPECT_EQ(app.GetProfileInt(L"CommandBars-Bar0", L"SelectedTab", -1), 0u);
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// The customise sheet runs modally with its pages; its categories are the
// menu's popups, all commands once each and a new-menu category.
TEST_F(XtpBarsTest, TheCustomizeSheetShowsItsPagesAndTheMenusCategories) {
    ui::ScriptGuard guard({L"page 2", L"ok"});
    BarsFrame* frame = NewFrame();
    {
        platform::ResourceModuleScope scope(kResources.Module());
        CXTPCommandBars* bars = frame->GetCommandBars();
        CXTPCustomizeKeyboardPage keyboard(bars);
        CXTPCustomizeOptionsPage options(bars);
        CXTPCustomizeSheet sheet(bars);
        sheet.AddPage(&keyboard);
        sheet.AddPage(&options);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_CATEGORIES));
        EXPECT_FALSE(sheet.GetCommandsPage()->InsertCategories(nullptr));
        EXPECT_TRUE(sheet.GetCommandsPage()->InsertCategories(&menu));
        sheet.GetCommandsPage()->InsertAllCommandsCategory();
        sheet.GetCommandsPage()->InsertNewMenuCategory();
        const auto& categories = sheet.GetCommandsPage()->GetCategories();
        ASSERT_EQ(categories.size(), 4u);
        EXPECT_EQ(categories[0].caption, L"文件");
        EXPECT_EQ(categories[1].caption, L"编辑");
        EXPECT_EQ(categories[1].commands, (std::vector<UINT>{ID_UNDO, ID_SAVE}));
        EXPECT_EQ(categories[2].commands, (std::vector<UINT>{ID_NEW, ID_SAVE, ID_UNDO}));
        EXPECT_TRUE(categories[3].commands.empty());
        EXPECT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.DoModal(), IDOK); // "page 2" needs the three pages
        EXPECT_EQ(sheet.GetPage(0)->GetCaption(), L"命令");
        EXPECT_EQ(sheet.GetPage(1)->GetCaption(), L"键盘");
    }
    frame->DestroyWindow();
}

// A window with a two-pixel edge of its own.
using EdgedWindow = ui::test::EdgedWindow<2>;

// The tabbed workspace shows the child frames in the order made, the
// active one selected; the thin border takes the window's own border off.
TEST_F(XtpBarsTest, TheWorkspaceTabsFollowTheChildFramesAndTheBorderIsThin) {
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"工作区"));
    ASSERT_TRUE(frame->OnCreateClient(nullptr, nullptr));
    CXTPTabClientWnd tabs;
    EXPECT_FALSE(tabs.Attach(nullptr));
    ASSERT_TRUE(tabs.Attach(frame, TRUE));
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetSelectedItem(), -1);
    std::vector<CMDIChildWnd*> children;
    for (const wchar_t* title : {L"一号线", L"二号线"}) {
        auto* child = new CMDIChildWnd;
        ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200},
                                  CWnd::FromHandle(frame->m_hWndMDIClient)));
        frame->MDIActivate(child);
        children.push_back(child);
    }
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetItemText(1), L"二号线");
    EXPECT_EQ(tabs.GetItemText(2), L"");
    EXPECT_EQ(tabs.GetSelectedItem(), 1);
    frame->MDIActivate(children[0]);
    EXPECT_EQ(tabs.GetSelectedItem(), 0);

    CXTPOfficeBorder<CListCtrl> list;
    ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_BORDER | LVS_REPORT,
                              CRect(0, 0, 100, 50), frame, 9));
    EXPECT_EQ(list.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(list.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(CXTPOfficeBorder<CListCtrl>::ClientInset(), 1);
    // The client area is a pixel inside the window on each side, and the
    // edge is painted as a 3-D rectangle round the window.
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 98, 48));
    CPoint origin(0, 0), corner(0, 0);
    list.ClientToScreen(&origin);
    frame->ClientToScreen(&corner);
    EXPECT_EQ(origin - corner, CSize(1, 1));
    ui::ClearPaintLog(list.GetSafeHwnd());
    list.SendMessage(WM_NCPAINT, 1, 0);
    COLORREF light = 0, dark = 0;
    ui::OfficeBorderEdge(light, dark);
    CDC colours;
    colours.Draw3dRect(CRect(0, 0, 100, 50), light, dark);
    EXPECT_EQ(ui::PaintLog(list.GetSafeHwnd()), colours.Calls());

    // Round a window with an edge of its own the border is wider than a
    // pixel: a second rectangle inside the first, in colour 5.
    CXTPOfficeBorder<EdgedWindow> edged;
    ASSERT_TRUE(edged.CreateEx(0, L"Edged", L"", WS_CHILD, CRect(0, 0, 60, 40), frame, 10));
    edged.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 54, 34));
    ui::ClearPaintLog(edged.GetSafeHwnd());
    edged.SendMessage(WM_NCPAINT, 1, 0);
    colours.ClearCalls();
    colours.Draw3dRect(CRect(0, 0, 60, 40), light, dark);
    colours.Draw3dRect(CRect(1, 1, 59, 39), ui::XtremeColor(XPCOLOR_FRAME), ui::XtremeColor(XPCOLOR_FRAME));
    EXPECT_EQ(ui::PaintLog(edged.GetSafeHwnd()), colours.Calls());
    frame->DestroyWindow();
}

} // namespace xtpbars

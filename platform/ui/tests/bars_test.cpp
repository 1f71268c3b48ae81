// A program's frame with its bars: the layout, the status bar's panes and
// indicators, toolbars, a sizing bar, accelerators and the ribbon.
#include "base/codepage.h"
#include "testing/scriptguard.h"
#include "ui/accel.h"
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/ribbon.h"
#include "ui/sizingbar.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named, not anonymous: the unity build puts this file beside the others.
namespace framebars {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_TOOLS = 130;
constexpr UINT ID_INDICATOR_PAGE = 501;
// The message map handles the ids from here to ID_FILE_SAVE_AS as one range, which also takes in
// ID_FILE_SAVE.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_NEXT_PANE = 57680;
// This id and ID_FILL_FIRST must stay next to each other, as a single range entry covers both.
constexpr UINT ID_DISTANCE_FIRST = 32790;
constexpr UINT ID_FILL_FIRST = 32791;
constexpr UINT ID_LOCAL_ALLOCATION = 32814;

// IDR_MAINFRAME names both a string and an accelerator table; resources of different types may
// share an id.
const platform::ResourceRegistration kResources({
    .strings = {{IDR_MAINFRAME, L"调配"}, {ID_INDICATOR_PAGE, L"第00页"}},
    .binaries = {ui::AcceleratorResource(IDR_MAINFRAME, {{FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                                         {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                                         {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
                                                         {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                                         {FVIRTKEY, VK_F6, ID_NEXT_PANE}}),
                 ui::ToolBarResource(IDR_TOOLS, {ID_FILE_NEW, ID_FILE_SAVE, ID_SEPARATOR, ID_DISTANCE_FIRST})},
});

// The program's main frame: runs a few commands and answers their states.
class MainFrame : public CFrameWnd {
public:
    // The commands run, in order. Tests clear it before a step and compare the whole list, so an
    // extra run shows as well as a missing one.
    std::vector<UINT> ran;
    bool undoEnabled = true;
    bool fillAllowed = false;
    // 0 while distance comes first, 1 while fill does; the two update handlers turn it into a
    // radio mark.
    int principle = 0;
    CString page = L"第1页";

    void OnCommandRan(UINT id) {
        ran.push_back(id);
        if (id == ID_DISTANCE_FIRST) principle = 0;
        if (id == ID_FILL_FIRST) principle = 1;
    }
    void OnUpdateUndo(CCmdUI* state) { state->Enable(undoEnabled); }
    void OnUpdateDistance(CCmdUI* state) { state->SetRadio(principle == 0); }
    // Enabling and marking are independent here: fill can be the chosen principle while its
    // command is disabled.
    void OnUpdateFill(CCmdUI* state) {
        state->Enable(fillAllowed);
        state->SetRadio(principle == 1);
    }
    void OnUpdatePage(CCmdUI* state) { state->SetText(page); }
    DECLARE_MESSAGE_MAP()
};
// Single commands use a range of one id because OnCommandRan needs to be told which id ran.
// ID_LOCAL_ALLOCATION has no entry, so the ribbon test can use it as a command nobody handles.
BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
ON_COMMAND_RANGE(ID_FILE_NEW, ID_FILE_SAVE_AS, &MainFrame::OnCommandRan)
ON_COMMAND_RANGE(ID_EDIT_CUT, ID_EDIT_CUT, &MainFrame::OnCommandRan)
ON_COMMAND_RANGE(ID_EDIT_UNDO, ID_EDIT_UNDO, &MainFrame::OnCommandRan)
ON_COMMAND_RANGE(ID_NEXT_PANE, ID_NEXT_PANE, &MainFrame::OnCommandRan)
ON_COMMAND_RANGE(ID_DISTANCE_FIRST, ID_FILL_FIRST, &MainFrame::OnCommandRan)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &MainFrame::OnUpdateUndo)
ON_UPDATE_COMMAND_UI(ID_DISTANCE_FIRST, &MainFrame::OnUpdateDistance)
ON_UPDATE_COMMAND_UI(ID_FILL_FIRST, &MainFrame::OnUpdateFill)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_PAGE, &MainFrame::OnUpdatePage)
END_MESSAGE_MAP()

MainFrame* NewFrame() {
    // The caller ends the frame with DestroyWindow, which also deletes it.
    auto* frame = new MainFrame;
    // Loads inside this scope look in this file's own resources. It ends with the function, so a
    // test that loads more opens another scope.
    platform::ResourceModuleScope scope(kResources.Module());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the frame.
    EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    EXPECT_TRUE(frame->LoadAccelTable(MAKEINTRESOURCE(IDR_MAINFRAME)));
    // The expected rectangles in the tests below are worked out from this size of 800 by 600.
    frame->MoveWindow(0, 0, 800, 600);
    return frame;
}

// Window rectangles are in screen coordinates; turning them into the parent's client coordinates
// makes the expected values independent of where the parent stands.
CRect RectIn(CWnd& parent, CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

// The bars take their sides, the fixed ones outermost, and the pane the
// rest; a hidden bar gives its room back.
TEST(FrameBars, RecalcLayoutPlacesTheBarsAndLeavesThePaneTheRest) {
    MainFrame* frame = NewFrame();
    CWnd pane;
    // The size of 10 by 10 does not matter, as the layout gives the pane whatever room the bars
    // leave.
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, frame, AFX_IDW_PANE_FIRST));
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(status.SetIndicators(indicators, 2));
    CMFCRibbonBar ribbon;
    ASSERT_TRUE(ribbon.Create(frame));
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC));
    CSizingControlBar chart;
    // The size serves both ways of docking: the bar is 100 high at the top or bottom and 200 wide
    // at the left or right.
    ASSERT_TRUE(chart.Create(L"自然地面线", frame, CSize(200, 100), TRUE, 124));
    chart.SetBarStyle(chart.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    for (CControlBar* bar : {static_cast<CControlBar*>(&tools), static_cast<CControlBar*>(&chart)})
        bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // With no dock bar named, the toolbar goes to the side its style asks for, the top.
    frame->DockControlBar(&tools);
    frame->DockControlBar(&chart, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();

    // The status bar is asked for its height, so the test does not depend on a fixed value. It
    // must be above zero, or hiding the bar would prove nothing.
    const int statusHeight = status.CalcFixedLayout(TRUE, TRUE).cy;
    ASSERT_GT(statusHeight, 0);
    // From the top the ribbon takes 116 and the toolbar 26, so the pane starts at 142. From the
    // bottom the status bar takes its height and the chart 100 more, so the pane ends at 500 less
    // that height.
    EXPECT_EQ(RectIn(*frame, ribbon), CRect(0, 0, 800, 116));
    EXPECT_EQ(RectIn(*frame, tools), CRect(0, 116, 800, 142));
    EXPECT_EQ(RectIn(*frame, status), CRect(0, 600 - statusHeight, 800, 600));
    EXPECT_EQ(RectIn(*frame, chart), CRect(0, 500 - statusHeight, 800, 600 - statusHeight));
    EXPECT_EQ(RectIn(*frame, pane), CRect(0, 142, 800, 500 - statusHeight));

    struct Row {
        const char* what;
        CControlBar* bar;
        bool shown;
        CRect pane;
    };
    // The rows build on each other: a bar hidden in one stays hidden in the next. With the ribbon
    // gone too, only the toolbar's 26 are left above the pane. A null bar stands for showing all
    // three again.
    const Row rows[] = {
        {"the sizing bar hidden", &chart, false, CRect(0, 142, 800, 600 - statusHeight)},
        {"the status bar hidden too", &status, false, CRect(0, 142, 800, 600)},
        {"the ribbon hidden too", &ribbon, false, CRect(0, 26, 800, 600)},
        {"all shown again", nullptr, true, CRect(0, 142, 800, 500 - statusHeight)},
    };
    for (const Row& row : rows) {
        if (row.bar) {
            // FALSE asks for no delay, so the frame lays itself out at once; the loop never calls
            // RecalcLayout.
            frame->ShowControlBar(row.bar, row.shown, FALSE);
        } else {
            for (CControlBar* bar : {static_cast<CControlBar*>(&chart), static_cast<CControlBar*>(&status),
                                     static_cast<CControlBar*>(&ribbon)})
                frame->ShowControlBar(bar, TRUE, FALSE);
        }
        EXPECT_EQ(RectIn(*frame, pane), row.pane) << row.what;
    }

    // Docked at the left and right, bars take their widths between the top
    // and bottom ones.
    tools.SetButtons(nullptr, 0);
    // Docking a bar that is already docked moves it, so its old strip at the top is given up and
    // the sides start at 116, right below the ribbon.
    frame->DockControlBar(&tools, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(&chart, AFX_IDW_DOCKBAR_RIGHT);
    frame->RecalcLayout();
    // The second argument asks for the upright layout, whose width is what a bar docked at the
    // side takes.
    const int toolsWidth = tools.CalcFixedLayout(TRUE, FALSE).cx;
    EXPECT_EQ(RectIn(*frame, tools), CRect(0, 116, toolsWidth, 600 - statusHeight));
    // The chart's width of 200 puts its left edge at 800 - 200 = 600, which is also where the pane
    // ends.
    EXPECT_EQ(RectIn(*frame, chart), CRect(600, 116, 800, 600 - statusHeight));
    EXPECT_EQ(RectIn(*frame, pane), CRect(toolsWidth, 116, 600, 600 - statusHeight));
    frame->DestroyWindow();
}

// The sizing bar: a caption, a child filling its client area beside the
// gripper, hidden by its close button and shown again by its frame.
TEST(FrameBars, ASizingBarHoldsItsChildAndIsShownAndHidden) {
    MainFrame* frame = NewFrame();
    CSizingControlBar bar;
    ASSERT_TRUE(bar.Create(L"自然地面线", frame, CSize(200, 100), TRUE, 124));
    CWnd chart;
    ASSERT_TRUE(chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &bar, 2005));
    // Without this style the child would keep the 5 by 5 it was created with.
    bar.SetSCBStyle(bar.GetSCBStyle() | SCBS_SIZECHILD);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CString caption;
    bar.GetWindowText(caption);
    EXPECT_EQ(caption, L"自然地面线");

    struct Row {
        UINT dockBar;
        CRect child; // in the bar
    };
    // Docked at the top or bottom the caption is at the left, else at the top.
    for (const Row row : {Row{AFX_IDW_DOCKBAR_BOTTOM, CRect(16, 2, 798, 98)},
                          Row{AFX_IDW_DOCKBAR_LEFT, CRect(2, 16, 198, 598)}}) {
        // The second turn moves the same bar from the bottom to the left, so the caption has to
        // change sides as well.
        frame->DockControlBar(&bar, row.dockBar);
        frame->RecalcLayout();
        EXPECT_TRUE(bar.HasGripper());
        // At the bottom the bar is 800 by 100: the child starts after the 16 of the caption and
        // stops 2 short of the far edges, at 798 and 98. At the left the bar is 200 by 600, which
        // gives 198 and 598.
        EXPECT_EQ(RectIn(bar, chart), row.child) << row.dockBar;
    }

    // The hit test: inside the bar's window, outside it.
    CRect window;
    bar.GetWindowRect(&window);
    // The hit test takes screen coordinates, hence the window rectangle and not the client one.
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 1)), HTCLIENT);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right + 5, window.top + 1)), HTNOWHERE);

    auto shown = [&bar] { return (bar.GetStyle() & WS_VISIBLE) != 0; };
    // The message carries the hit code in its first parameter, and only a release on the close
    // button hides the bar.
    bar.SendMessage(WM_NCLBUTTONUP, HTCLIENT, 0);
    EXPECT_TRUE(shown());
    bar.SendMessage(WM_NCLBUTTONUP, HTCLOSE, 0);
    EXPECT_FALSE(shown());
    frame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(shown());
    frame->DestroyWindow();
}

// The frame's own View commands show and hide its toolbar and status bar,
// checked while the bar is shown; without the bar the command is disabled.
TEST(FrameBars, TheViewCommandsShowAndHideTheToolBarAndTheStatusBar) {
    MainFrame* frame = NewFrame();
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, frame, AFX_IDW_PANE_FIRST));
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    frame->RecalcLayout();
    // Kept as the expected result of showing the bar again, since its height is not fixed by the
    // test.
    const CRect withStatus = RectIn(*frame, pane);
    EXPECT_LT(withStatus.bottom, 600);
    EXPECT_FALSE(ui::IsCommandEnabled(frame, ID_VIEW_TOOLBAR)); // no toolbar

    struct Row {
        bool shown;
        int paneBottom;
    };
    for (const Row row : {Row{false, 600}, Row{true, withStatus.bottom}}) {
        // The same command toggles the bar, so the first turn hides it and the second shows it;
        // the frame lays itself out each time.
        frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
        EXPECT_EQ((status.GetStyle() & WS_VISIBLE) != 0, row.shown);
        EXPECT_EQ(RectIn(*frame, pane).bottom, row.paneBottom);
        // Made anew in each turn, so its check mark can come only from the update it gets here.
        CToolBar menuState; // stands for the menu item's check mark
        ASSERT_TRUE(menuState.Create(&pane));
        const UINT ids[] = {ID_VIEW_STATUS_BAR};
        menuState.SetButtons(ids, 1);
        menuState.OnUpdateCmdUI(frame, TRUE);
        EXPECT_EQ(menuState.IsButtonChecked(ID_VIEW_STATUS_BAR) != FALSE, row.shown);
    }
    frame->DestroyWindow();
}

// Panes: indicator texts from the strings, the message pane's text, pane
// infos; on idle the frame's handlers and the keyboard set the indicators.
TEST(FrameBars, TheStatusBarsPanesAndTheirIdleUpdate) {
    MainFrame* frame = NewFrame();
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_PAGE};
    {
        // The page indicator's text is among this file's strings, so setting the indicators needs
        // its module in scope.
        platform::ResourceModuleScope scope(kResources.Module());
        ASSERT_TRUE(status.SetIndicators(indicators, 4));
        const UINT unknown[] = {ID_SEPARATOR, 777};
        EXPECT_FALSE(status.SetIndicators(unknown, 2)); // no string: refused, panes kept
    }
    // Still four panes after the refused call with two; the indices used below depend on it.
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetPaneText(0), L"就绪");
    EXPECT_EQ(status.GetPaneText(1), L"大写");
    EXPECT_EQ(status.GetPaneText(3), L"第00页");
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_TRUE(status.GetPaneStyle(0) & SBPS_STRETCH);

    // The frame's message goes to pane 0, leading spaces included.
    frame->SetMessageText(L"  运距优先");
    EXPECT_EQ(status.GetPaneText(0), L"  运距优先");
    EXPECT_TRUE(status.SetPaneText(0, L"0.00000, 0.00000, 0.00000"));
    CString text;
    // The bar's window text is the text of its pane 0.
    status.GetWindowText(text);
    EXPECT_EQ(text, L"0.00000, 0.00000, 0.00000");
    EXPECT_FALSE(status.SetPaneText(9, L"x"));

    status.SetPaneInfo(3, ID_INDICATOR_PAGE, SBPS_POPOUT, 120);
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(3, id, style, width);
    EXPECT_EQ(id, ID_INDICATOR_PAGE);
    EXPECT_EQ(style, SBPS_POPOUT);
    EXPECT_EQ(width, 120);
    frame->RecalcLayout();
    CRect first, last, bar;
    status.GetItemRect(0, &first);
    status.GetItemRect(3, &last);
    status.GetClientRect(&bar);
    // The 120 set above and 6 for the borders. The stretching pane 0 takes up the slack, which
    // keeps the last pane against the bar's right edge.
    EXPECT_EQ(last.Width(), 126); // its width and the borders
    EXPECT_EQ(last.right, bar.right);
    EXPECT_EQ(first.left, 0);

    // The idle update: the loop's idle time with the frame as main window.
    CWinApp app(L"状态栏测试");
    // OnIdle updates the main window's bars, so the frame stands in as main window until the
    // pointer is cleared again before the frame is destroyed.
    app.m_pMainWnd = frame;
    struct Row {
        bool capsOn;
        const wchar_t* page;
        bool capsShown;
    };
    for (const Row row : {Row{false, L"第1页", false}, Row{true, L"第2页", true}, Row{false, L"第3页", false}}) {
        // The low bit of GetKeyState is the toggle state. The key is pressed only when that
        // differs from the row, so row two turns caps lock on and row three turns it off.
        if (((::GetKeyState(VK_CAPITAL) & 1) != 0) != row.capsOn) {
            platform::SetKeyDown(VK_CAPITAL, true); // a press toggles it
            platform::SetKeyDown(VK_CAPITAL, false);
        }
        frame->page = row.page;
        app.OnIdle(0);
        // The pane keeps its text; the indicator goes on and off through its disabled style.
        EXPECT_EQ((status.GetPaneStyle(1) & SBPS_DISABLED) == 0, row.capsShown) << row.page;
        EXPECT_EQ(status.GetPaneText(3), row.page);
    }
    // A hidden bar is not updated.
    frame->ShowControlBar(&status, FALSE, FALSE);
    frame->page = L"第9页";
    app.OnIdle(0);
    // The text is still that of the loop's last row, although the frame's page has changed.
    EXPECT_EQ(status.GetPaneText(3), L"第3页");
    app.m_pMainWnd = nullptr;
    // Key states outlive this test, so they are reset for the tests that follow.
    platform::ResetKeyboard();
    frame->DestroyWindow();
}

// A toolbar loaded from its resource, docked in the frame, updated on idle.
TEST(FrameBars, AToolBarFromItsResourceTakesTheFramesStates) {
    MainFrame* frame = NewFrame();
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(frame));
    {
        platform::ResourceModuleScope scope(kResources.Module());
        ASSERT_TRUE(tools.LoadToolBar(IDR_TOOLS));
        // No toolbar has this id. The failed load leaves the buttons of the first one, as the
        // count of four shows.
        EXPECT_FALSE(tools.LoadToolBar(IDR_TOOLS + 1));
    }
    ASSERT_EQ(tools.GetCount(), 4);
    EXPECT_EQ(tools.GetItemID(3), ID_DISTANCE_FIRST);
    CRect separator, button;
    tools.GetItemRect(2, &separator);
    tools.GetItemRect(3, &button);
    // From a border of 2, two buttons of 23 reach 48, the separator of 8 reaches 56 and the last
    // button 79. With the border again the bar is 81 wide, and 2 + 22 + 2 = 26 high.
    EXPECT_EQ(separator, CRect(48, 2, 56, 24));
    EXPECT_EQ(button, CRect(56, 2, 79, 24));
    EXPECT_EQ(tools.CalcFixedLayout(TRUE, TRUE), CSize(81, 26));

    frame->principle = 0;
    ui::IdleUpdate(frame);
    // The frame has no update handler for this command; having a command handler is enough to
    // enable it.
    EXPECT_TRUE(tools.IsButtonEnabled(ID_FILE_NEW)); // handled
    EXPECT_TRUE(tools.IsButtonChecked(ID_DISTANCE_FIRST));
    // PressButton takes a position, not an id; position 0 holds ID_FILE_NEW.
    EXPECT_TRUE(tools.PressButton(0));
    EXPECT_EQ(frame->ran, std::vector<UINT>{ID_FILE_NEW});
    frame->DestroyWindow();
}

// Keys of the frame's accelerator table run their
// commands; other modifiers, other keys and a disabled command run nothing.
TEST(FrameBars, AcceleratorsRunTheirCommands) {
    ui::ScriptGuard guard;
    MainFrame* frame = NewFrame();
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, frame, AFX_IDW_PANE_FIRST));
    // With the focus in a child edit, the keys must still be matched against the table of the
    // frame around it.
    edit.SetFocus();
    struct Row {
        const wchar_t* step;
        bool undoEnabled;
        std::vector<UINT> ran;
    };
    const Row rows[] = {
        {L"key ctrl+s", true, {ID_FILE_SAVE}},
        {L"key ctrl+z", true, {ID_EDIT_UNDO}},
        {L"key alt+backspace", true, {ID_EDIT_UNDO}},
        {L"key shift+delete", true, {ID_EDIT_CUT}},
        {L"key f6", true, {ID_NEXT_PANE}},
        {L"key ctrl+shift+s", true, {}}, // the modifiers must be those of the entry
        {L"key ctrl+q", true, {}},
        {L"key ctrl+z", false, {}}, // disabled by its update handler
    };
    for (const Row& row : rows) {
        frame->ran.clear();
        frame->undoEnabled = row.undoEnabled;
        // The step succeeds even when no command runs, so it is the list of commands that tells
        // the rows apart.
        EXPECT_TRUE(ui::ApplyStep(*frame, row.step));
        EXPECT_EQ(frame->ran, row.ran) << platform::WideToUtf8(row.step);
    }

    // Outside a dialog the step presses the key in the main window.
    frame->ran.clear();
    std::wstring error;
    // Host steps look for the application's main window, and no application object exists yet.
    EXPECT_FALSE(ui::ApplyHostStep(L"key ctrl+s", &error)); // no main window yet
    {
        CWinApp app(L"加速键测试");
        app.m_pMainWnd = frame;
        EXPECT_TRUE(ui::ApplyHostStep(L"key ctrl+s"));
        app.m_pMainWnd = nullptr;
    }
    EXPECT_EQ(frame->ran, std::vector<UINT>{ID_FILE_SAVE});
    ui::ClearScriptErrors();

    // The table functions themselves.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW}, {0, 'x', ID_EDIT_CUT}};
    HACCEL table = ::CreateAcceleratorTable(entries, 2);
    ASSERT_NE(table, nullptr);
    // With no buffer given, the call only answers the number of entries.
    EXPECT_EQ(::CopyAcceleratorTable(table, nullptr, 0), 2);
    // The second entry lacks FVIRTKEY, so it matches the typed character of a WM_CHAR and not a
    // key press.
    MSG typed{edit.m_hWnd, WM_CHAR, 'x', 0, 0, {}};
    frame->ran.clear();
    EXPECT_TRUE(::TranslateAccelerator(frame->m_hWnd, table, &typed));
    EXPECT_EQ(frame->ran, std::vector<UINT>{ID_EDIT_CUT});
    EXPECT_TRUE(::DestroyAcceleratorTable(table));
    EXPECT_FALSE(::TranslateAccelerator(frame->m_hWnd, table, &typed));
    // Loading the same resource again gives the same handle, not a second table.
    EXPECT_EQ(::LoadAccelerators(kResources.Module(), MAKEINTRESOURCE(IDR_MAINFRAME)), frame->m_hAccelTable);
    EXPECT_FALSE(::DestroyAcceleratorTable(frame->m_hAccelTable)); // a resource's table stays
    EXPECT_EQ(::LoadAccelerators(kResources.Module(), MAKEINTRESOURCE(999)), nullptr);
    frame->DestroyWindow();
}

// The ribbon's buttons run their commands with the states of the frame's
// update handlers; a disabled one, or one nobody handles, does not run.
TEST(FrameBars, RibbonButtonsRunTheirCommandsUnlessDisabled) {
    ui::ScriptGuard guard;
    MainFrame* frame = NewFrame();
    CMFCRibbonBar ribbon;
    ASSERT_TRUE(ribbon.Create(frame));
    CMFCRibbonCategory* file = ribbon.AddCategory(L"文件(&F)");
    CMFCRibbonPanel* filePanel = file->AddPanel(L"文件");
    filePanel->Add(new CMFCRibbonButton(ID_FILE_NEW, L"新建"));
    // The button repeats its own command as its first sub-item, so Save can be chosen from the
    // list beside Save As.
    auto* save = new CMFCRibbonButton(ID_FILE_SAVE, L"保存");
    save->AddSubItem(new CMFCRibbonButton(ID_FILE_SAVE, L"保存"));
    save->AddSubItem(new CMFCRibbonButton(ID_FILE_SAVE_AS, L"另存为"));
    filePanel->Add(save);
    CMFCRibbonCategory* allocation = ribbon.AddCategory(L"调配(&A)");
    CMFCRibbonPanel* principles = allocation->AddPanel(L"调配原则");
    principles->Add(new CMFCRibbonButton(ID_DISTANCE_FIRST, L"运距优先"));
    principles->Add(new CMFCRibbonButton(ID_FILL_FIRST, L"填料优先"));
    principles->AddSeparator();
    allocation->AddPanel(L"")->Add(new CMFCRibbonButton(ID_LOCAL_ALLOCATION, L"本桩调配"));

    EXPECT_EQ(ribbon.GetCategoryCount(), 2);
    EXPECT_EQ(ribbon.GetActiveCategory(), file);
    EXPECT_EQ(ribbon.GetCategory(1)->GetPanel(0)->GetName(), L"调配原则");
    // The separator counts as an element of the panel: two buttons and one separator.
    EXPECT_EQ(principles->GetCount(), 3);
    // An element inside a button's list is found by its id too, and reports the panel of that
    // button.
    EXPECT_EQ(ribbon.FindByID(ID_FILE_SAVE_AS)->GetParentPanel(), filePanel);

    // The buttons take their states from the frame's update handlers only when updated. Fill is
    // disabled because fillAllowed starts out false.
    ui::IdleUpdate(frame);
    EXPECT_TRUE(ribbon.FindByID(ID_DISTANCE_FIRST)->IsChecked());
    EXPECT_TRUE(ribbon.FindByID(ID_FILL_FIRST)->IsDisabled());
    EXPECT_TRUE(ribbon.FindByID(ID_LOCAL_ALLOCATION)->IsDisabled()); // nobody handles it

    struct Row {
        const wchar_t* step;
        bool fillAllowed;
        bool taken;
        std::vector<UINT> ran;
    };
    // A step names a button by id or, after an equals sign, by its label. 32814 is on the ribbon
    // but has no handler, while 12345 is not on it at all.
    const Row rows[] = {
        {L"ribbon 57600", false, true, {ID_FILE_NEW}},
        {L"ribbon =另存为", false, true, {ID_FILE_SAVE_AS}},
        {L"ribbon =填料优先", false, false, {}},
        {L"ribbon =填料优先", true, true, {ID_FILL_FIRST}},
        {L"ribbon 32814", true, false, {}},
        {L"ribbon 12345", true, false, {}},
        {L"ribbon =保存", true, true, {ID_FILE_SAVE}},
    };
    for (const Row& row : rows) {
        frame->ran.clear();
        // No idle update follows this change, so the step has to ask for the button's state
        // afresh; rows three and four differ only in this flag.
        frame->fillAllowed = row.fillAllowed;
        std::wstring error;
        EXPECT_EQ(ui::ApplyHostStep(row.step, &error), row.taken) << platform::WideToUtf8(row.step);
        EXPECT_EQ(frame->ran, row.ran) << platform::WideToUtf8(row.step);
        // A refused step must also say why.
        if (!row.taken) {
            EXPECT_FALSE(error.empty());
        }
    }
    ui::ClearScriptErrors();
    // The check marks follow the principle the frame now holds.
    ui::IdleUpdate(frame);
    // Row four ran the fill command, which set the principle to 1; the later rows did not change
    // it.
    EXPECT_FALSE(ribbon.FindByID(ID_DISTANCE_FIRST)->IsChecked());
    EXPECT_TRUE(ribbon.FindByID(ID_FILL_FIRST)->IsChecked());
    frame->DestroyWindow();
}

} // namespace framebars

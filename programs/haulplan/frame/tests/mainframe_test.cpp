// The main frame through the UI driver: the ribbon, the keys, the status
// boxes, open and the save fallback, the operation list, the customise
// sheet and the layout written at close.
#include "frametest.h"

#include "base/codepage.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "win/input.h"

#include <algorithm>

namespace frametest {

IMPLEMENT_DYNCREATE(FrameTestDoc, CDocument)
IMPLEMENT_DYNCREATE(FrameTestView, CView)
BEGIN_MESSAGE_MAP(FrameTestView, CView)
ON_COMMAND(ID_EDIT_UNDO, &FrameTestView::OnUndo)
END_MESSAGE_MAP()

namespace {

HaulRecord Haul(const wchar_t* from, const wchar_t* to, double soil, double rock, double distance) {
    HaulRecord r;
    r.source = from;
    r.target = to;
    r.soil = soil;
    r.rock = rock;
    r.distance = distance;
    return r;
}

const std::vector<HaulRecord> kThreeHauls = {
    Haul(L"(100.000~120.000)", L"(140.000~160.000)", 1234.5678, 0, 40),
    Haul(L"(120.000~140.000)", L"(160.000~180.000)", 10, 20.0004, 40.0006),
    Haul(L"借土坑", L"(500.000~520.000)", 0.25, 0, 1250.125),
};

// Each line of a listing without its states.
std::vector<std::wstring> WithoutStates(std::vector<std::wstring> lines) {
    for (std::wstring& line : lines)
        for (const wchar_t* state : {L" disabled", L" checked"})
            if (const std::size_t at = line.find(state); at != std::wstring::npos) line.erase(at, std::wcslen(state));
    return lines;
}

} // namespace

// The ribbon holds the tabs, groups and controls of the program in order,
// with their captions; the application button pops up the file menu. Undo
// and the other tables have no control.
TEST_F(FrameTest, TheRibbonListsTheProgramsTabsGroupsAndControls) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    Recorded();
    ASSERT_TRUE(ui::ApplyHostStep(L"ribbon list"));
    const std::vector<std::wstring> lines = WithoutStates(Recorded());
    const std::vector<std::wstring> expected = {
        L"system 132",
        L"  57600 新建(&N)\tCtrl+N",
        L"  57601 打开(&O)...\tCtrl+O",
        L"  57606 打印设置(&R)... |",
        L"  57665 退出(&X) |",
        L"tab 文件(&F)",
        L"  group 文件",
        L"    57600 新建",
        L"    57601 打开",
        L"    57602 关闭",
        L"    57603 保存 split",
        L"      57603 保存",
        L"      57604 另存为",
        L"    57607 打印 split |",
        L"      57607 打印",
        L"      57606 打印设置",
        L"tab 数据录入(&I)",
        L"  group 绘制",
        L"    32810 绘制",
        L"  group 数据录入",
        L"    32778 逐桩数据录入",
        L"    32772 转换系数录入",
        L"    32773 土石成分录入",
        L"    32774 构造物数据录入",
        L"  group 文件读入",
        L"    32776 土方结果文件(*.ewk)",
        L"    32777 纵断综合文件(*.zddata)",
        L"tab 调配(&A)",
        L"  group 弃土坑借土坑",
        L"    32785 定义弃土坑",
        L"    32786 定义借土坑",
        L"    32787 改弃土坑容量",
        L"    32788 改借土坑容量",
        L"  group 调配原则",
        L"    32790 运距优先",
        L"    32791 填料优先",
        L"  group ",
        L"    32814 本桩调配",
        L"tab 出表(&T)",
        L"  group 表1",
        L"    152 土石方数量计算表",
        L"  group 表2",
        L"    158 取土弃土场表",
        L"tab 设置(&S)",
        L"  group 颜色",
        L"    32803 土石成分颜色",
        L"    32804 土石分显 radio",
        L"    32808 总量显示 radio",
        L"tab 窗口(&W)",
        L"  group 窗口查看",
        L"    57652 竖直窗口",
        L"    57650 层叠窗口",
        L"    57651 平行窗口",
        L"    57649 排列图标",
        L"tab 帮助(&H)",
        L"  group 帮助",
        L"    57664 关于我们",
        L"    32800 用户手册",
    };
    EXPECT_EQ(lines, expected);
    CXTPRibbonBar* ribbon = frame->GetCommandBars()->GetRibbonBar();
    for (UINT id : {57643u, 153u, 154u, 156u}) EXPECT_EQ(ribbon->FindControl(static_cast<int>(id)), nullptr) << id;
    EXPECT_EQ(ribbon->GetSystemButton()->GetCaption(), L"文件(&F)");
    EXPECT_EQ(frame->GetMenu(), nullptr); // no menu bar under the ribbon
    EXPECT_EQ(frame->GetCommandBars()->GetPaintManager()->GetCurrentTheme(), xtpThemeRibbon);
    EXPECT_EQ(frame->GetCommandBars()->GetToolTipContext()->GetMaxTipWidth(), 180);
    EXPECT_TRUE(frame->GetCommandBars()->GetImageManager()->HasIcon(32810));
    EXPECT_TRUE(frame->GetCommandBars()->GetImageManager()->HasIcon(132));
    EXPECT_EQ(frame->GetPaneManager().FindPane(CMainFrame::kOperationPane)->GetIconId(), 139);
    EXPECT_EQ(frame->GetPaneManager().GetIconMask(), RGB(0, 255, 0));
    EXPECT_TRUE(Boxes().empty()); // the icons loaded
}

// Without a document the view's commands are disabled and the frame's own
// save fallback is offered; Ctrl+Z reaches the view's undo although no
// control shows it.
TEST_F(FrameTest, KeysAndStatesFollowTheOpenDocument) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    CXTPRibbonBar* ribbon = frame->GetCommandBars()->GetRibbonBar();
    ribbon->OnUpdateCmdUI(frame, TRUE);
    EXPECT_FALSE(ribbon->FindControl(32810)->GetEnabled());
    EXPECT_TRUE(ribbon->FindControl(57603)->GetEnabled());
    EXPECT_TRUE(ribbon->FindControl(57601)->GetEnabled());

    CDocument* doc = app.m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<FrameTestView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    view->SetFocus();
    EXPECT_TRUE(ui::ApplyHostStep(L"key ctrl+z"));
    EXPECT_TRUE(ui::ApplyHostStep(L"key alt+backspace"));
    EXPECT_EQ(view->undone, 2);
    platform::ResetKeyboard();
    EXPECT_EQ(frame->GetTabWorkspace().GetItemCount(), 1);
    EXPECT_TRUE(ui::ScriptErrors().empty());
}

// The window group's commands are offered while a document window is open
// and lay the document windows out over the workspace: cascaded, each a
// caption lower than the one behind it, or side by side with the active
// one on the left.
TEST_F(FrameTest, TheWindowGroupCascadesAndTilesTheDocumentWindows) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    CXTPRibbonBar* ribbon = frame->GetCommandBars()->GetRibbonBar();
    const int windowCommands[] = {57652, 57650, 57651, 57649};
    ribbon->OnUpdateCmdUI(frame, TRUE);
    for (int id : windowCommands) EXPECT_FALSE(ribbon->FindControl(id)->GetEnabled()) << id;

    ASSERT_NE(app.m_template->OpenDocumentFile(nullptr), nullptr);
    ASSERT_NE(app.m_template->OpenDocumentFile(nullptr), nullptr);
    const std::vector<CMDIChildWnd*> children = frame->ChildFrames();
    ASSERT_EQ(children.size(), 2u);
    ribbon->OnUpdateCmdUI(frame, TRUE);
    for (int id : windowCommands) EXPECT_TRUE(ribbon->FindControl(id)->GetEnabled()) << id;

    frame->MoveWindow(0, 0, 1000, 700);
    frame->RecalcLayout();
    CRect workspace;
    CWnd::FromHandle(frame->m_hWndMDIClient)->GetClientRect(&workspace);
    ASSERT_GT(workspace.Height(), 100);
    const int w = workspace.Width();
    const int h = workspace.Height();
    auto placed = [](CWnd* child) {
        CRect r;
        child->GetWindowRect(&r);
        child->GetParent()->ScreenToClient(&r);
        return r;
    };
    EXPECT_TRUE(ui::ApplyHostStep(L"ribbon 57650"));
    EXPECT_EQ(placed(children[0]), CRect(0, 0, w - 23, h - 23));
    EXPECT_EQ(placed(children[1]), CRect(23, 23, w, h));
    EXPECT_TRUE(ui::ApplyHostStep(L"ribbon 57652"));
    EXPECT_EQ(placed(children[1]), CRect(0, 0, w / 2, h)); // the active one
    EXPECT_EQ(placed(children[0]), CRect(w / 2, 0, w, h));
    EXPECT_EQ(frame->MDIGetActive(), children[1]);
    EXPECT_TRUE(ui::ScriptErrors().empty());
}

// Ctrl+S without a document shows "存储"; with one the document saves.
TEST_F(FrameTest, SaveFallsBackToAMessageWithoutADocument) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    Push({L"ok"});
    EXPECT_TRUE(ui::ApplyHostStep(L"key ctrl+s"));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 存储"});

    auto* doc = dynamic_cast<FrameTestDoc*>(app.m_template->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    const std::wstring path = (sandbox.Root() / "job.ewh").wstring();
    doc->SetPathName(path.c_str(), FALSE);
    EXPECT_TRUE(ui::ApplyHostStep(L"ribbon 57603"));
    EXPECT_EQ(doc->saved, std::vector<std::wstring>{path});
    EXPECT_TRUE(Boxes().empty());
    platform::ResetKeyboard();
}

// Open asks for an ".ewh" file; cancel changes nothing, a file opens as a
// new document window.
TEST_F(FrameTest, OpenAsksForAnAllocationFileAndCancelChangesNothing) {
    class Recording : public ui::ScriptedDriver {
    public:
        std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
            asked.push_back(request);
            return ui::ScriptedDriver::AskFiles(request);
        }
        std::vector<ui::FileDialogRequest> asked;
    } driver;
    ui::SetDriver(&driver);
    struct Uninstall {
        ~Uninstall() { ui::SetDriver(nullptr); }
    } uninstall;
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    const std::wstring path = L"T:\\道路\\一号线.ewh";
    Push({L"cancel", (L"file " + path).c_str()});
    EXPECT_TRUE(ui::ApplyHostStep(L"ribbon 57601"));
    EXPECT_TRUE(frame->ChildFrames().empty());
    EXPECT_TRUE(ui::ApplyHostStep(L"key ctrl+o"));
    ASSERT_EQ(driver.asked.size(), 2u);
    EXPECT_TRUE(driver.asked[0].open);
    EXPECT_EQ(driver.asked[0].filter.rfind(L"土石方调配文件(*.ewh)|*.ewh|", 0), 0u);
    EXPECT_EQ(driver.asked[0].defaultExtension, L"ewh");
    EXPECT_EQ(driver.asked[0].flags & (OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY),
              OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY);
    ASSERT_EQ(frame->ChildFrames().size(), 1u);
    auto* doc = dynamic_cast<FrameTestDoc*>(frame->ChildFrames()[0]->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->opened, path);
    platform::ResetKeyboard();
}

// The principle box starts with distance first, the coordinate box with
// zeros; both take the texts they are given.
TEST_F(FrameTest, TheStatusBoxesShowThePrincipleAndTheCursor) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    CEaStatusBar& bar = TheStatusBar();
    ASSERT_NE(bar.GetPrincipleBox(), nullptr);
    ASSERT_NE(bar.GetCursorBox(), nullptr);
    auto text = [](CWnd* w) {
        CString t;
        w->GetWindowText(t);
        return std::wstring(t.GetString());
    };
    EXPECT_EQ(text(bar.GetPrincipleBox()), L"  运距优先");
    EXPECT_EQ(text(bar.GetCursorBox()), L"0.00000, 0.00000, 0.00000");
    EXPECT_EQ(bar.GetPaneText(0), L"就绪");
    EXPECT_EQ(bar.GetItemID(1), 59137u);
    EXPECT_EQ(bar.GetItemID(3), 59139u);
    EXPECT_TRUE(bar.GetPrincipleBox()->GetStyle() & ES_READONLY);
    EXPECT_FALSE(bar.GetPrincipleBox()->GetStyle() & WS_BORDER);
    EXPECT_TRUE(bar.GetCursorBox()->GetStyle() & WS_BORDER);
    CRect box;
    bar.GetPrincipleBox()->GetWindowRect(&box);
    bar.ScreenToClient(&box);
    EXPECT_EQ(box, CRect(1, 4, 70, 19));

    struct Row {
        int flag;
        const wchar_t* principle;
    };
    for (const Row& row : {Row{1, L"  填料优先"}, Row{0, L"  运距优先"}, Row{-3, L"  填料优先"}}) {
        bar.SetPrincipleText(row.flag);
        EXPECT_EQ(text(bar.GetPrincipleBox()), row.principle) << row.flag;
    }
    bar.SetCursorText(500123.25f, -12.5f, 0);
    EXPECT_EQ(text(bar.GetCursorBox()), L"500123.25000, -12.50000, 0.00000");
    Recorded();
    ASSERT_TRUE(ui::ApplyHostStep(L"status"));
    const std::vector<std::wstring> lines = Recorded();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(L"500123.25000, -12.50000, 0.00000"), std::wstring::npos);
}

// A bar without a window cannot take its boxes: "error", and the texts
// aimed at them are skipped.
TEST_F(FrameTest, BoxesThatCannotBeMadeShowErrorAndTheirTextsAreSkipped) {
    CEaStatusBar bar;
    Push({L"ok"});
    EXPECT_FALSE(bar.CreateBoxes());
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: error"});
    EXPECT_EQ(bar.GetPrincipleBox(), nullptr);
    bar.SetPrincipleText(1);
    bar.SetCursorText(1, 2, 3);
    EXPECT_TRUE(Boxes().empty());
}

// Rows are numbered from 1 with "%.3f" volumes and read back alike; an
// empty list stays empty; records handed over before the pane shows appear
// when it does.
TEST_F(FrameTest, TheOperationListShowsTheHaulRecordsAndReadsThemBack) {
    CMainFrame* frame = app.NewFrame(false);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetOperationList(), nullptr); // not shown yet
    frame->RefreshOperationList(kThreeHauls);
    frame->ShowWindow(SW_SHOW);
    CKVListCtrl* list = frame->GetOperationList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    const wchar_t* expected[3][6] = {
        {L"1", L"(100.000~120.000)", L"(140.000~160.000)", L"1234.568", L"0.000", L"40.000"},
        {L"2", L"(120.000~140.000)", L"(160.000~180.000)", L"10.000", L"20.000", L"40.001"},
        {L"3", L"借土坑", L"(500.000~520.000)", L"0.250", L"0.000", L"1250.125"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(list->GetItemText(r, c), expected[r][c]) << r << "," << c;
    EXPECT_EQ(list->GetHeaderCtrl()->GetItemCount(), 6);
    // The panes share a row above the status bar; the documents keep the rest.
    auto placed = [frame](HWND h) {
        CRect r;
        CWnd::FromHandle(h)->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    };
    frame->MoveWindow(0, 0, 1000, 700);
    frame->RecalcLayout();
    const CRect bar = placed(TheStatusBar().GetSafeHwnd());
    const CRect operations = placed(frame->GetPaneManager().FindPane(CMainFrame::kOperationPane)->GetPaneWindow()->GetSafeHwnd());
    const CRect map = placed(frame->GetPaneManager().FindPane(CMainFrame::kMiniMapPane)->GetPaneWindow()->GetSafeHwnd());
    const CRect documents = placed(frame->m_hWndMDIClient);
    EXPECT_EQ(operations, CRect(0, bar.top - 150, 800, bar.top));
    EXPECT_EQ(map, CRect(800, bar.top - 150, 1000, bar.top));
    EXPECT_EQ(documents.bottom, bar.top - 150);
    EXPECT_EQ(documents.top, 116); // under the ribbon
    EXPECT_EQ(placed(list->GetSafeHwnd()).Width(), 800);
    EXPECT_EQ(list->GetStyle() & WS_BORDER, 0u);
    // The thin border keeps a pixel round the list and paints it.
    CRect client;
    list->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(798, 148));
    ui::ClearPaintLog(list->GetSafeHwnd());
    list->SendMessage(WM_NCPAINT, 1, 0);
    const std::vector<std::wstring> edge = ui::PaintLog(list->GetSafeHwnd());
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_TRUE(edge[0].starts_with(L"Draw3dRect(0,0,800,150,")) << platform::WideToUtf8(edge[0]);

    std::vector<OperationListRow> rows;
    frame->ReadOperationList(rows);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].source, kThreeHauls[i].source);
        EXPECT_EQ(rows[i].target, kThreeHauls[i].target);
        EXPECT_NEAR(rows[i].soil, kThreeHauls[i].soil, 0.0005);
        EXPECT_NEAR(rows[i].rock, kThreeHauls[i].rock, 0.0005);
        EXPECT_NEAR(rows[i].distance, kThreeHauls[i].distance, 0.0005);
    }
    Recorded();
    ASSERT_TRUE(ui::ApplyHostStep(L"pane list 4000"));
    const std::vector<std::wstring> listing = Recorded();
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_NE(listing[0].find(L"3 rows"), std::wstring::npos) << platform::WideToUtf8(listing[0]);

    frame->RefreshOperationList({});
    EXPECT_EQ(list->GetItemCount(), 0);
    frame->RefreshOperationList(kThreeHauls);
    frame->ClearOperationList();
    rows.clear();
    frame->ReadOperationList(rows);
    EXPECT_TRUE(rows.empty());
}

// Before the pane exists the list reads back what was handed to it.
TEST_F(FrameTest, RecordsHandedOverBeforeThePaneExistsAreKept) {
    CMainFrame* frame = app.NewFrame(false);
    ASSERT_NE(frame, nullptr);
    frame->RefreshOperationList(kThreeHauls);
    std::vector<OperationListRow> rows;
    frame->ReadOperationList(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].source, L"借土坑");
    EXPECT_NEAR(rows[2].distance, 1250.125, 0.0005);
    ASSERT_TRUE(ui::ApplyHostStep(L"pane show 4000"));
    ASSERT_NE(frame->GetOperationList(), nullptr);
    EXPECT_EQ(frame->GetOperationList()->GetItemCount(), 3);
}

// The customise command runs the sheet modally with its three pages.
TEST_F(FrameTest, CustomizeRunsTheSheetWithItsPages) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    Push({L"page 1", L"page 2", L"ok"});
    Recorded();
    frame->SendMessage(WM_COMMAND, XTP_ID_CUSTOMIZE, 0);
    EXPECT_TRUE(ui::ScriptErrors().empty());
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    const std::vector<std::wstring> lines = Recorded();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::wstring& l) { return l.find(L"自定义") != std::wstring::npos; }));
}

// Closing writes the ribbon's state and the panes' layout; a new frame
// starts from its own layout, not from what was written.
TEST_F(FrameTest, ClosingWritesTheLayoutWhichTheNextStartDoesNotRead) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    frame->GetPaneManager().FindPane(CMainFrame::kMiniMapPane)->Close();
    CXTPRibbonBar* ribbon = frame->GetCommandBars()->GetRibbonBar();
    ribbon->SetCurrentTab(ribbon->GetTab(2));
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetProfileInt(L"CommandBars-Summary", L"Bars", 0), 1u);
    EXPECT_EQ(app.GetProfileInt(L"CommandBars-Bar0", L"SelectedTab", 0), 2u);
    EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Summary", L"Panes", 0), 2u);
    EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Pane1", L"ID", 0), CMainFrame::kMiniMapPane);
    EXPECT_EQ(app.GetProfileInt(L"NormalLayout-Pane1", L"Closed", 0), 1u);
    EXPECT_EQ(app.GetProfileString(L"NormalLayout-Pane0", L"Rect"), L"0,0,500,150");

    CMainFrame* again = app.NewFrame();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->GetPaneManager().FindPane(CMainFrame::kMiniMapPane)->IsClosed());
    CXTPRibbonBar* fresh = again->GetCommandBars()->GetRibbonBar();
    EXPECT_EQ(fresh->GetSelectedTab(), fresh->GetTab(0));
    EXPECT_NE(again->GetMiniMap(), nullptr);
}

} // namespace frametest

namespace frametest {

// The program has one status bar: a second frame while the first lives
// cannot make its bar and is not made.
TEST_F(FrameTest, ASecondFrameCannotTakeTheProgramsStatusBar) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    // Its window goes at once, and the frame with it.
    EXPECT_FALSE((new CMainFrame)->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    EXPECT_EQ(TheStatusBar().GetParent(), frame);
    EXPECT_NE(TheStatusBar().GetPrincipleBox(), nullptr);
}

} // namespace frametest

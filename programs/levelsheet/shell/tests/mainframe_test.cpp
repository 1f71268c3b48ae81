/*
 * Starts the whole program for each fixture test and drives its main frame with the messages a
 * user's actions would send, then checks window state, chart contents, shared records and printed
 * output. MainFrameTest opens a small two-stake file and keeps the frame pointer that the tests
 * work through. Dialogs are answered from a queue in platform::Interaction, so an answer has to be
 * pushed before the command that asks for it. The print service, the key state, g_bFromCad and the
 * object behind App() outlive a single window, so tests that change them put them back. A test
 * that closes the window itself sets App().m_pMainWnd to null, which tells TearDown that no window
 * is left to close.
 */
#include "apptest.h"

#include "levelsheet/doc/menuimages.h"
#include "levelsheet/frame/mainframe.h"
#include "levelsheet/view/levelsheetview.h"

#include "roadstore/roadtol.h"
#include "ui/docview.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/input.h"
#include "win/printers.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test begins with a.bghn open, holding stakes 501200 and 501240 at indices 0 and 1. Expected
// sizes of 2 and the use of index 2 for an added stake rest on this.
class MainFrameTest : public LevelsheetAppTest {
protected:
    // The cancel must be queued before InitInstance, because the stake list comes up while that
    // call runs. If an ASSERT fails here the test body is skipped but TearDown still runs, so
    // TearDown has to cope with a missing window.
    void SetUp() override {
        LevelsheetAppTest::SetUp();
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(L"cancel"); // the new document's stake list
        ASSERT_TRUE(App().InitInstance());
        frame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        // A line holds the stake, the elevation at the centre line, then pairs of distance and
        // elevation. The first reads as stake 501200, centre 105.3, then -5 at 104.8, -10 at 104.1
        // and 5 at 105; negative distances lie on the other side of the centre.
        suitetest::WriteText(L"T:\\P\\a.bghn", L"501200 105.3 -5 104.8 -10 104.1 5 105\r\n501240 106 4 106.2\r\n");
        App().OpenCommandLineFile(L"T:\\P\\a.bghn");
        // Clears what start-up and opening left behind, so that a test sees only its own answers
        // and messages.
        platform::Interaction::Instance().Reset();
    }
    void TearDown() override {
        if (App().m_pMainWnd) {
            // With no unsaved changes and a path set, the document looks like a saved file, and
            // WM_CLOSE does not have to wait for an answer that nobody has queued.
            App().m_editor.modified = false;
            if (App().m_editor.curPath.IsEmpty()) App().m_editor.curPath = L"T:\\P\\a.bghn";
            App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
        }
        // Both globals would otherwise keep pointing at a window that is gone when the next test
        // starts.
        App().m_pMainWnd = nullptr;
        g_hMainWnd = nullptr;
        LevelsheetAppTest::TearDown();
    }
    // SendMessage returns after the handler has finished, so the result can be checked on the next
    // line.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    // Not owned here. Closing the main window leaves it stale, and a test that starts the program
    // again must take the new frame from App().m_pMainWnd.
    CMainFrame* frame = nullptr;
};

TEST_F(MainFrameTest, TitleToolbarListAndTheChartBar) {
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Tarvel市政道路-横断面数据编辑器");
    // In the toolbar's resource, position 18 is a separator; the frame turns it into the place for
    // the mode list, which is created as a child of the toolbar.
    EXPECT_EQ(frame->m_wndToolBar.GetItemID(18), IDC_MODE_LIST);
    ASSERT_TRUE(frame->m_modeList.GetSafeHwnd());
    EXPECT_EQ(frame->m_modeList.GetCount(), 3);
    EXPECT_EQ(frame->m_modeList.GetParent(), &frame->m_wndToolBar);
    CString bar;
    frame->m_wndChartBar.GetWindowText(bar);
    EXPECT_EQ(std::wstring(bar.GetString()), L"自然地面线");
    EXPECT_EQ(frame->m_wndChartBar.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    // The list's choice reaches the grid as the mode.
    frame->m_modeList.SetCurSel(2);
    // SetCurSel called from code sends no notification, so the test sends the one that a user's
    // choice would cause. It goes to the active view, and index 2, the last of the three entries,
    // must arrive as XiangDuiQianDian.
    frame->GetActiveView()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_MODE_LIST, CBN_SELENDOK), 0);
    EXPECT_EQ(App().m_editor.data.GetElevMode(), Bghn::XiangDuiQianDian);
}

TEST_F(MainFrameTest, BrowsingAStakeChartsItsGroundLine) {
    frame->BrowseStake(0);
    // A reference to the chart's own array, so after each later BrowseStake it shows the new
    // contents without being fetched again.
    CDataSeriesArray& series = frame->m_chart.m_chart.m_series;
    ASSERT_EQ(series.GetSeriesCount(), 1);
    EXPECT_EQ(std::wstring(series.GetSeries(0)->m_strName.GetString()), L"线2");
    EXPECT_EQ(series.GetSeries(0)->m_color, RGB(255, 0, 0));
    // The points come out ordered by distance, not in file order: -5, -10, 5 from the file become
    // -10, -5, 5, and the centre elevation 105.3 joins them at distance 0.
    const double xs[] = {-10, -5, 0, 5};
    const double ys[] = {104.1, 104.8, 105.3, 105};
    ASSERT_EQ(series.GetPointCount(0), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(series.GetSeries(0)->GetPoint(i)->m_dX, xs[i]);
        EXPECT_DOUBLE_EQ(series.GetSeries(0)->GetPoint(i)->m_dY, ys[i]);
    }
    EXPECT_EQ(std::wstring(frame->m_chart.m_chart.m_scale.m_strYTitle.GetString()), L"桩号:501200");
    // A stake with its points all on the centre line charts its centre alone.
    Bghn::OneHDMData bare;
    // The added stake has a centre elevation and no side points. It becomes the third stake, which
    // is why it is browsed as index 2.
    bare.Init(501260, 107.5);
    App().m_editor.data.Add(bare);
    frame->BrowseStake(2);
    ASSERT_EQ(series.GetPointCount(0), 1);
    const C2DScale& scale = frame->m_chart.m_chart.m_scale;
    // One point has no extent to scale to, so the axes reach one unit to each side of it: 0 gives
    // -1 to 1, and 107.5 gives 106.5 to 108.5.
    EXPECT_DOUBLE_EQ(scale.m_dXMin, -1.0);
    EXPECT_DOUBLE_EQ(scale.m_dXMax, 1.0);
    EXPECT_DOUBLE_EQ(scale.m_dYMin, 106.5);
    EXPECT_DOUBLE_EQ(scale.m_dYMax, 108.5);
    frame->BrowseStake(9); // past the stakes: nothing changes
    EXPECT_EQ(series.GetPointCount(0), 1);
    // The tip and the two chart styles.
    EXPECT_EQ(std::wstring(CCoolBar::PointTip(CDataPoint(12.5, 101.25)).GetString()), L"平距:12.5\n高程:101.25");
    Command(ID_CHART_DOTS);
    EXPECT_EQ(frame->m_chart.GetChartType(), 3);
    // The style is kept in the application as well as in the chart, and both have to follow the
    // command.
    EXPECT_EQ(App().m_nChartType, 3);
    Command(ID_CHART_LINES);
    EXPECT_EQ(frame->m_chart.GetChartType(), 1);
}

// The stored text is left, top, right and bottom. The third case is taken as it stands, while the
// first, a rectangle of 200 by 200, gives way to 500 by 400 at the origin, and empty text gives a
// default starting at 10, 10. No fixture is needed, as StoredRect works from the text alone.
TEST(LevelsheetPlacement, StoredRectangles) {
    struct Case {
        const wchar_t* stored;
        CRect rect;
    } cases[] = {
        {L"0100 0100 0300 0300", CRect(0, 0, 500, 400)},
        {L"", CRect(10, 10, 500, 400)},
        {L"0020 0030 0720 0630", CRect(20, 30, 720, 630)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPersistentFrame::StoredRect(c.stored), c.rect) << CStringA(c.stored).GetString();
}

TEST_F(MainFrameTest, ThePlaceIsStoredWhenTheWindowGoes) {
    // MoveWindow takes a width and height but the profile keeps corners: 12 + 600 gives 0612 and
    // 34 + 500 gives 0534, each padded to four digits.
    frame->MoveWindow(12, 34, 600, 500);
    App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    App().m_pMainWnd = nullptr;
    EXPECT_EQ(std::wstring(App().GetProfileString(L"MainWnd", L"Rect", L"").GetString()), L"0012 0034 0612 0534");
}

// The chart bar closed in one run stays closed in the next, and the print
// set-up is the application's command.
TEST_F(MainFrameTest, TheBarsKeepTheirStateAcrossRuns) {
    frame->ShowControlBar(&frame->m_wndChartBar, FALSE, FALSE);
    App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    App().m_pMainWnd = nullptr;
    platform::Interaction::Instance().Push(L"cancel"); // the new document's stake list
    ASSERT_TRUE(App().InitInstance());
    frame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    // Tests the bar's own style bit. IsWindowVisible would also depend on whether its parents are
    // shown, and so could not tell a closed bar from a hidden frame.
    EXPECT_FALSE(frame->m_wndChartBar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->m_wndChartBar.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(frame->m_wndToolBar.GetStyle() & WS_VISIBLE);
    frame->ShowControlBar(&frame->m_wndChartBar, TRUE, FALSE);

    // Offers a single printer, so choosing entry 0 can only give that one. PrintFile reports
    // failure, since the set-up dialog has nothing to print.
    struct OnePrinter : platform::PrintService {
        std::optional<std::vector<platform::PrintDestination>> Destinations() override {
            return std::vector<platform::PrintDestination>{{L"Plotter-A0", L"大幅面绘图仪", L"", true}};
        }
        bool PrintFile(const std::wstring&, const std::string&, const std::wstring&, std::wstring&) override {
            return false;
        }
    } printers;
    platform::PrintService* previous = platform::SetPrintService(&printers);
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"choose 1136 0");
    platform::Interaction::Instance().Push(L"ok");
    Command(ID_FILE_PRINT_SETUP);
    // The service is held by pointer and printers lives on this function's stack, so the previous
    // one must be back in place before the test returns.
    platform::SetPrintService(previous);
    EXPECT_EQ(std::wstring(App().m_strPrinterName.GetString()), L"Plotter-A0");
    App().m_strPrinterName.Empty();
}

// Closes the program and starts it again, as the next run.
void Restart(CMainFrame*& frame) {
    App().m_editor.modified = false;
    App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    App().m_pMainWnd = nullptr;
    // App() is the same object in both runs. Emptying the name here means that a name found after
    // InitInstance was read back from storage and was not simply left in memory.
    App().m_strPrinterName.Empty();
    platform::Interaction::Instance().Push(L"cancel"); // the new document's stake list
    ASSERT_TRUE(App().InitInstance());
    frame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
    ASSERT_NE(frame, nullptr);
}

// The printer the print set-up chooses takes the grid's prints, in this run
// and the next; a chart bar floated in one run floats where it was in the
// next.
TEST_F(MainFrameTest, TheChosenPrinterAndAFloatingChartBarAreKeptForTheNextRun) {
    struct TwoPrinters : platform::PrintService {
        std::optional<std::vector<platform::PrintDestination>> Destinations() override {
            return std::vector<platform::PrintDestination>{{L"HP_LaserJet_5", L"", L"", true},
                                                           {L"Plotter-A0", L"大幅面绘图仪", L"", false}};
        }
        // Notes the printer each job is sent to and reports success, so the test can follow the
        // route of a print without producing one.
        bool PrintFile(const std::wstring& printer, const std::string&, const std::wstring&, std::wstring&) override {
            jobs.push_back(printer);
            return true;
        }
        std::vector<std::wstring> jobs;
    } printers;
    platform::PrintService* previous = platform::SetPrintService(&printers);
    // This answer picks the printer by name, where the test above picks by index. It takes the
    // second entry, whose flag is false, so a job sent there shows that the user's choice was
    // followed and not the flag or the order.
    platform::Interaction::Instance().Push(L"choose 1136 =Plotter-A0");
    platform::Interaction::Instance().Push(L"ok");
    Command(ID_FILE_PRINT_SETUP);
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(printers.jobs, std::vector<std::wstring>{L"Plotter-A0"});
    frame->FloatControlBar(&frame->m_wndChartBar, CPoint(640, 360));

    Restart(frame);
    EXPECT_EQ(std::wstring(App().m_strPrinterName.GetString()), L"Plotter-A0");
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(printers.jobs, (std::vector<std::wstring>{L"Plotter-A0", L"Plotter-A0"}));
    CPoint at;
    EXPECT_TRUE(frame->m_wndChartBar.GetFloatingPoint(at));
    EXPECT_EQ(at, CPoint(640, 360));
    CRect bar;
    // The point the bar remembers and the place where its window really stands are checked
    // separately; a restored point alone would not show that the bar had been floated there.
    frame->m_wndChartBar.GetWindowRect(&bar);
    EXPECT_EQ(bar.TopLeft(), CPoint(640, 360));
    platform::SetPrintService(previous);
    App().m_strPrinterName.Empty();
}

TEST_F(MainFrameTest, PickRequestsOnlyFromTheCadSide) {
    // Ctrl+T, through the frame's accelerators.
    platform::SetKeyDown(VK_CONTROL, true);
    // The message carries only the T. The Ctrl part of the accelerator comes from the key state,
    // so it is set before this call and released after it, or later tests would run with Ctrl held
    // down.
    MSG key{frame->GetSafeHwnd(), WM_KEYDOWN, 'T', 0, 0, {}};
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    platform::SetKeyDown(VK_CONTROL, false);
    EXPECT_TRUE(Shown(L"此功能只能在CAD中运行!!!"));
    // Elsewhere a pick request closes the program. Without g_bFromCad the request is refused with
    // a message, and the window has to survive it.
    ASSERT_NE(App().m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
}

TEST_F(MainFrameTest, FullScreenCoversTheScreenWithTheBordersOutsideAndComesBack) {
    frame->MoveWindow(30, 40, 600, 500);
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // GetClientRect answers relative to the client area itself. Screen coordinates are needed so
    // that subtracting the window's rectangle gives the width of each border.
    frame->ClientToScreen(&client);
    Command(ID_FULL_SCREEN);
    EXPECT_TRUE(frame->m_bFullScreen);
    EXPECT_FALSE(frame->m_wndToolBar.IsWindowVisible());
    ASSERT_NE(frame->m_pFullScreenBar, nullptr);
    CString caption;
    frame->m_pFullScreenBar->GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"Full Screen");
    CRect full;
    frame->GetWindowRect(&full);
    // The window is pushed out by its own borders so that the client area starts at the screen's
    // corner. If the client area began 4 pixels in from the left edge, the full-screen window
    // would start at -4, and on the right it reaches past the screen by the right border.
    EXPECT_EQ(full.left, -(client.left - window.left));
    EXPECT_EQ(full.top, -(client.top - window.top));
    EXPECT_EQ(full.right, GetSystemMetrics(SM_CXSCREEN) + window.right - client.right);
    // Escape in the grid switches it off again.
    frame->GetActiveView()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(frame->m_bFullScreen);
    EXPECT_EQ(frame->m_pFullScreenBar, nullptr);
    CRect back;
    frame->GetWindowRect(&back);
    // The placement from before must return exactly, not merely a window of similar size.
    EXPECT_EQ(back, window);
    EXPECT_TRUE(frame->m_wndToolBar.IsWindowVisible());
}

TEST_F(MainFrameTest, MinimisingFromTheCadSideLeavesASmallWindow) {
    // The flag changes what the minimise command does: the frame is resized to 11 by 11 at the
    // screen's corner. It is a global and is cleared again below.
    g_bFromCad = true;
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 11, 11));
    g_bFromCad = false;
}

TEST_F(MainFrameTest, APickRequestLeavesTheDataAndClosesWithoutAQuestion) {
    struct Case {
        UINT command;
        const wchar_t* request;
    } cases[] = {{ID_PICK, L"501240"}, {ID_CYCLE_PICK, L"循环提取"}};
    for (const Case& c : cases) {
        // The request in the first pass closes the program, so the second pass needs a new run and
        // a new frame pointer.
        if (!App().m_pMainWnd) {
            platform::Interaction::Instance().Push(L"cancel");
            ASSERT_TRUE(App().InitInstance());
            frame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
        }
        // Starting from an empty block keeps the second pass from finding the request that the
        // first one left.
        Share::ResetBlock();
        ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
        // Ties this window to the CAD window's record. Without such a record the request fails, as
        // AFailingRecordKeepsTheWindow shows.
        ASSERT_TRUE(Share::SetExeHWnd(g_hMainWnd));
        g_bFromCad = true;
        App().OpenCommandLineFile(L"T:\\P\\a.bghn");
        // Unsaved changes would normally bring up a question. Setting the flag is what gives the
        // empty transcript checked below its meaning.
        App().m_editor.modified = true;
        auto* view = dynamic_cast<CLevelsheetView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        // The y value is 81: a header row of 19, three rows of 19 for the first stake, and 5
        // pixels into the row after them. That selects 501240, the stake the plain pick must ask
        // for.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 19 + 3 * 19 + 5)); // the second stake
        platform::Interaction::Instance().Reset();
        Command(c.command);
        EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), 0u); // no question
        // The plain pick leaves the selected stake's number as its request, the cyclic one a fixed
        // word. Both are looked up by the CAD window's handle, as the other side would do.
        EXPECT_EQ(std::wstring(Share::GetTmtqZhByCadHWnd(Window(77)).GetString()), c.request);
        EXPECT_EQ(std::wstring(Share::GetBhgnPathByCadHWnd(Window(77)).GetString()), L"T:\\P\\a.bghn");
        ASSERT_TRUE(suitetest::NativeExists(g_strExchangeFile.GetString()));
        Bghn::HDMDataArray handed;
        // The record names the user's file, but the data itself travels in the separate exchange
        // file. Reading that back must give both stakes.
        ASSERT_TRUE(handed.InitFromBghnFile(g_strExchangeFile, nullptr));
        EXPECT_EQ(handed.GetSize(), 2);
        App().m_pMainWnd = nullptr;
        g_bFromCad = false;
    }
}

TEST_F(MainFrameTest, AFailingRecordKeepsTheWindow) {
    g_bFromCad = true; // no record names this window
    Command(ID_CYCLE_PICK);
    EXPECT_TRUE(Shown(L"不能在横断面设计的交换记录中留下提取请求"));
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    g_bFromCad = false;
}

TEST_F(MainFrameTest, TheExportButtonOffersTheThreeModes) {
    // The button opens a menu first and the file dialog after it, so the answers are queued in
    // that order. Nothing pending at the end shows that both were asked for.
    platform::Interaction::Instance().Push(L"menu 32832");
    platform::Interaction::Instance().Push(L"file T:\\P\\rel.txt");
    Command(32833);
    EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), L"T:\\P\\rel.txt");
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\P\\rel.txt"));
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

TEST_F(MainFrameTest, StakeListWithUnsavedChangesAsksFirst) {
    App().m_editor.modified = true;
    // A single answer is enough, because cancelling the question about the old data ends the
    // command before the data is touched.
    platform::Interaction::Instance().Push(L"cancel");
    Command(ID_STAKE_LIST);
    EXPECT_TRUE(Shown(L"保存原有数据吗?"));
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

// The File menu's institute items, for a type-0 installation only.
class InstituteFrame : public CMainFrame {
public:
    // Stands in for the kind of installation, and is set before the window is loaded so that
    // UserType answers with it from the start.
    int type = 0;

protected:
    int UserType() const override { return type; }
};

TEST_F(MainFrameTest, TheInstituteItemsComeOnceForTypeZero) {
    for (int type : {0, 1}) {
        // Made with new and ended through DestroyWindow; the pointer must not be used after that.
        auto* other = new InstituteFrame;
        other->type = type;
        ASSERT_TRUE(other->LoadFrame(128, WS_OVERLAPPEDWINDOW));
        const int before = other->GetMenu()->GetSubMenu(0)->GetMenuItemCount();
        // Windows sends WM_INITMENU each time the user enters the menu bar. Sending it twice
        // checks that the three entries are added once, and for type 1 not at all.
        other->SendMessage(WM_INITMENU, 0, 0);
        other->SendMessage(WM_INITMENU, 0, 0);
        EXPECT_EQ(other->GetMenu()->GetSubMenu(0)->GetMenuItemCount(), before + (type == 0 ? 3 : 0)) << type;
        if (type == 0) EXPECT_EQ(other->GetMenu()->GetSubMenu(0)->GetMenuItemID(3), ID_IMPORT_INSTITUTE);
        other->DestroyWindow();
    }
}

// A window that counts the notifications it gets.
class NotifyTarget : public CWnd {
public:
    int notifications = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Counts and then passes the message on, so the base class still decides the answer.
        if (message == WM_NOTIFY) ++notifications;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The text a DC records for a raised or sunken rectangle.
std::wstring Edge(const CRect& r, bool raised) {
    // Draws on a scratch DC and takes the text it records, so the expected entry follows the DC's
    // own format and the current system colours. Draw3dRect takes the top and left colour first:
    // highlight there looks raised, shadow looks sunken.
    CDC dc;
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(&r, raised ? light : shadow, raised ? shadow : light);
    return dc.Calls().back();
}

bool Painted(const std::vector<std::wstring>& log, const std::wstring& call) {
    // An entry must match in full; where it stands in the log does not matter.
    return std::find(log.begin(), log.end(), call) != log.end();
}

TEST_F(MainFrameTest, TheChartBarsGripperAndCloseButton) {
    CCoolBar& bar = frame->m_wndChartBar;
    struct Row {
        UINT dockBar;
        bool horizontal;
    };
    for (const Row row : {Row{AFX_IDW_DOCKBAR_BOTTOM, true}, Row{AFX_IDW_DOCKBAR_LEFT, false}}) {
        // Docking alone does not settle the sizes. The layout is recalculated before the rectangle
        // is read, since every expected value below is derived from it.
        frame->DockControlBar(&bar, row.dockBar);
        frame->RecalcLayout();
        CRect window;
        bar.GetWindowRect(&window);
        const int w = window.Width(), h = window.Height();
        // The gripper takes 12 pixels at the left (top or bottom) or the
        // top (left or right); the chart fills the rest.
        const CRect client = row.horizontal ? CRect(14, 2, w - 2, h - 2) : CRect(2, 14, w - 2, h - 2);
        // The button is 13 pixels square. It sits at the top of an upright gripper and at the
        // right end of a level one: in a bar 100 wide it runs from 86 to 99.
        const CRect button = row.horizontal ? CRect(0, 2, 13, 15) : CRect(w - 14, 0, w - 1, 13);
        EXPECT_EQ(bar.GetClientArea(), client) << row.dockBar;
        EXPECT_EQ(bar.CloseButtonRect(), button) << row.dockBar;
        CRect chart;
        frame->m_chart.GetWindowRect(&chart);
        // Window rectangles are in screen coordinates, while the expected ones count from the
        // bar's own corner.
        chart.OffsetRect(-window.left, -window.top);
        EXPECT_EQ(chart, client) << row.dockBar;

        // The hit test answers the close button over it only.
        const CPoint over(window.left + button.CenterPoint().x, window.top + button.CenterPoint().y);
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y)), HTCLOSE) << row.dockBar;
        const CPoint inside(window.left + client.CenterPoint().x, window.top + client.CenterPoint().y);
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT) << row.dockBar;

        // The gripper: two raised lines beside the button, the button's
        // glyph in Marlett.
        ui::ClearPaintLog(bar.GetSafeHwnd());
        bar.SendMessage(WM_NCPAINT, 0, 0);
        const std::vector<std::wstring> log = ui::PaintLog(bar.GetSafeHwnd());
        // One of the gripper's lines, 3 pixels thick. Upright, it starts one pixel below the
        // button and runs to the bottom of the client area; level, it ends 3 pixels before the
        // button, so from 2 to 83 in a bar 100 wide.
        const CRect line = row.horizontal ? CRect(button.left + 3, button.top + 16, button.left + 6, client.bottom)
                                          : CRect(client.left, button.top + 3, button.left - 3, button.top + 6);
        EXPECT_TRUE(Painted(log, Edge(line, true))) << row.dockBar;
        EXPECT_TRUE(Painted(log, L"TextOut(" + std::to_wstring(button.left + 3) + L"," + std::to_wstring(button.top + 3) +
                                     L",\"r\")"))
            << row.dockBar;
    }

    // Hover, press and focus, as the idle update finds them.
    const CRect button = bar.CloseButtonRect();
    // The loop leaves the bar docked at the left, so the button and the window are measured again
    // for that position.
    CRect window;
    bar.GetWindowRect(&window);
    struct State {
        const char* what;
        bool cursorOver, leftDown, chartFocused;
        bool hover, pushed, inside;
        bool repainted;
        const wchar_t* edge; // the button's edge drawn: L"raised", L"sunken", nullptr none
    };
    // The rows depend on their order, since each one starts from the state the row before it left.
    // The fourth repeats the third and must draw nothing, and the last drops hover and press and
    // gains focus in one update, which does repaint.
    const State states[] = {
        {"cursor away", false, false, false, false, false, false, false, nullptr},
        {"cursor over", true, false, false, true, false, false, true, L"raised"},
        {"pressed over", true, true, false, true, true, false, true, L"sunken"},
        {"pressed, no change", true, true, false, true, true, false, false, nullptr},
        {"focus in the chart", false, false, true, false, false, true, true, nullptr},
    };
    for (const State& s : states) {
        const CPoint at = s.cursorOver ? CPoint(window.left + button.CenterPoint().x, window.top + button.CenterPoint().y)
                                       : CPoint(window.right + 50, window.bottom + 50);
        ::SetCursorPos(at.x, at.y);
        platform::SetKeyDown(VK_LBUTTON, s.leftDown);
        if (s.chartFocused) frame->m_chart.SetFocus();
        ui::ClearPaintLog(bar.GetSafeHwnd());
        // The message that idle processing would send is sent by hand, as no message loop runs
        // here. The bar compares cursor, button and focus with its stored flags when it arrives.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        const std::vector<std::wstring> log = ui::PaintLog(bar.GetSafeHwnd());
        EXPECT_EQ(bar.m_bCloseHover, s.hover) << s.what;
        EXPECT_EQ(bar.m_bClosePushed, s.pushed) << s.what;
        EXPECT_EQ(bar.m_bFocusInside, s.inside) << s.what;
        EXPECT_EQ(!log.empty(), s.repainted) << s.what;
        if (s.edge) {
            const bool raised = std::wstring(s.edge) == L"raised";
            EXPECT_TRUE(Painted(log, Edge(button, raised))) << s.what;
            EXPECT_FALSE(Painted(log, Edge(button, !raised))) << s.what;
        }
    }
    platform::SetKeyDown(VK_LBUTTON, false);

    // A new caption repaints the gripper.
    ui::ClearPaintLog(bar.GetSafeHwnd());
    // The text equals the caption the bar already has, so the repaint comes from setting it and
    // not from a difference in the text.
    bar.SetWindowText(L"自然地面线");
    EXPECT_FALSE(ui::PaintLog(bar.GetSafeHwnd()).empty());

    // Notifications go on to the window the bar was made for.
    NotifyTarget target;
    ASSERT_TRUE(target.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 5, 5}, frame, 4711));
    EXPECT_EQ(bar.m_hNotifyWnd, frame->GetSafeHwnd());
    // Redirected to the counting window for one message. It is set back before that window is
    // destroyed, so the bar is not left with a dead handle.
    bar.m_hNotifyWnd = target.GetSafeHwnd();
    NMHDR header{frame->m_chart.GetSafeHwnd(), 2005, 0};
    EXPECT_EQ(bar.SendMessage(WM_NOTIFY, 2005, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(target.notifications, 1);
    bar.m_hNotifyWnd = frame->GetSafeHwnd();
    target.DestroyWindow();

    // Releasing the left button on the close button hides the bar.
    bar.SendMessage(WM_NCLBUTTONUP, HTCLOSE, 0);
    EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(MainFrameTest, TheGridIsPrinted) {
    struct Row {
        const char* what;
        bool byKey; // Ctrl+P, else the direct print command
    };
    for (const Row row : {Row{"Ctrl+P", true}, Row{"direct print", false}}) {
        const std::wstring target = L"T:\\P\\grid.prn";
        ui::SetPrintFile(target);
        if (row.byKey) {
            platform::SetKeyDown(VK_CONTROL, true);
            MSG key{frame->GetSafeHwnd(), WM_KEYDOWN, 'P', 0, 0, {}};
            EXPECT_TRUE(frame->PreTranslateMessage(&key)) << row.what;
            platform::SetKeyDown(VK_CONTROL, false);
        } else {
            Command(ID_FILE_PRINT_DIRECT);
        }
        EXPECT_EQ(ui::LastPrintFile(), target) << row.what;
        EXPECT_FALSE(suitetest::ReadText(target).empty()) << row.what;
        ui::SetPrintFile(L"");
    }
    // The preview draws the same page and prints nothing.
    const std::wstring before = ui::LastPrintFile();
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_FALSE(ui::LastPrintPreview().empty());
    EXPECT_EQ(ui::LastPrintFile(), before);
}

// The toolbars come from their resources, each button with an image of its
// own in the toolbar's bitmap.
TEST_F(MainFrameTest, TheToolbarsAndTheirImages) {
    struct Row {
        UINT id;
        std::vector<UINT> buttons; // 0: a separator
    };
    // Expected commands in toolbar order. The first toolbar has 25 entries, 6 of them separators,
    // which leaves 19 buttons with images.
    const Row rows[] = {
        {128, {0xE100, 0xE101, 32824, 32833, 0xE103, 0, 0xE122, 0xE125, 0, 32772, 32773, 32779, 32787, 32822, 0, 32793,
               32792, 32796, 0, 0xE140, 0, 110, 0, 32838, 32837}},
        {132, {110}},
        {156, {32825, 32826}},
    };
    for (const Row& row : rows) {
        CToolBar bar;
        ASSERT_TRUE(bar.Create(frame)) << row.id;
        ASSERT_TRUE(bar.LoadToolBar(row.id)) << row.id;
        ASSERT_EQ(bar.GetCount(), static_cast<int>(row.buttons.size())) << row.id;
        int images = 0;
        for (int i = 0; i < bar.GetCount(); ++i) {
            EXPECT_EQ(bar.GetItemID(i), row.buttons[static_cast<std::size_t>(i)]) << row.id << " " << i;
            if (row.buttons[static_cast<std::size_t>(i)] != 0) ++images;
        }
        bar.DestroyWindow();

        const platform::BinaryResource* found =
            platform::FindBinaryResource(nullptr, RT_BITMAP, MAKEINTRESOURCE(row.id));
        ASSERT_NE(found, nullptr) << row.id;
        const platform::BinaryResourceData data = platform::LoadBinaryResource(*found, nullptr);
        // The header must be present before word32 reads from it. A bitmap resource has no file
        // header and begins directly with its 40-byte information header, with the width at byte 4
        // and the height at byte 8, low byte first.
        ASSERT_GE(data.size, 40u) << row.id;
        auto word32 = [&](std::size_t at) {
            return static_cast<int>(data.data[at] | data.data[at + 1] << 8 | data.data[at + 2] << 16 |
                                    data.data[at + 3] << 24);
        };
        // Pixels take 3 bytes and each row is padded to a multiple of 4. The 19 images of the
        // first toolbar make a width of 304 and a stride of 912, so the resource must be 40 + 912
        // * 15 = 13720 bytes.
        const int width = word32(4), height = word32(8), stride = (width * 3 + 3) / 4 * 4;
        EXPECT_EQ(width, 16 * images) << row.id;
        EXPECT_EQ(height, 15) << row.id;
        ASSERT_EQ(data.size, 40u + static_cast<std::size_t>(stride * height)) << row.id;
        // No two images alike.
        auto image = [&](int index) {
            // Collects one 16-pixel column block row by row, skipping its neighbours. The order of
            // the rows in the bitmap is of no concern, as both sides of a comparison are read
            // alike.
            std::vector<BYTE> pixels;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 16 * 3; ++x)
                    pixels.push_back(data.data[40 + static_cast<std::size_t>(y * stride + index * 16 * 3 + x)]);
            return pixels;
        };
        for (int a = 0; a < images; ++a)
            for (int b = a + 1; b < images; ++b)
                EXPECT_NE(image(a), image(b)) << row.id << ": " << a << " and " << b;
    }
    // The frame's small icon is the program's.
    EXPECT_NE(frame->GetIcon(FALSE), nullptr);
    // The main toolbar holds its resource's buttons, the list at 18.
    EXPECT_EQ(frame->m_wndToolBar.GetCount(), 25);
    EXPECT_EQ(frame->m_wndToolBar.GetItemID(0), static_cast<UINT>(0xE100));
    EXPECT_EQ(frame->m_wndToolBar.GetItemID(24), static_cast<UINT>(32837));
}

// The menus show the images of their toolbars beside the items that have a
// button there.
TEST_F(MainFrameTest, TheMenusShowTheToolbarImages) {
    std::vector<ui::MenuEntry> entries = ui::MenuEntries(frame->GetMenu()->GetSafeHmenu());
    std::map<UINT, HBITMAP> images;
    // A std::function, because the walk calls itself for submenus. Entries without an id, such as
    // separators, are left out, and a command is stored with the bitmap of its unchecked state.
    std::function<void(const std::vector<ui::MenuEntry>&)> walk = [&](const std::vector<ui::MenuEntry>& list) {
        for (const ui::MenuEntry& e : list) {
            if (!e.popup.empty()) walk(e.popup);
            else if (e.id) images[e.id] = e.unchecked;
        }
    };
    walk(entries);
    struct Row {
        UINT command;
        bool image;
    };
    for (const Row row : {Row{0xE100, true}, Row{0xE122, true}, Row{32793, true}, Row{110, true}, Row{32837, true},
                          Row{0xE141, false}, Row{0xE12B, false}}) {
        // The lookups below use operator[], which adds a null entry for a missing command. Without
        // this check, a command absent from the menus would pass as one without an image.
        ASSERT_EQ(images.count(row.command), 1u) << row.command;
        EXPECT_EQ(images[row.command] != nullptr, row.image) << row.command;
        if (row.image) EXPECT_EQ(ui::BitmapSize(images[row.command]).cx, 16) << row.command;
    }
    // Different buttons, different images.
    EXPECT_NE(images[0xE100], images[0xE122]);

    // The row header menu takes the main toolbar's, the chart's menu its own.
    struct Popup {
        UINT menu, toolBar;
        int given;
    };
    for (const Popup p : {Popup{130, 128, 10}, Popup{156, 156, 2}}) {
        // Declared before the menu and so destroyed after it, which keeps the images in existence
        // for as long as the menu that was given them.
        levelsheet::MenuImages menuImages;
        ASSERT_TRUE(menuImages.Load(p.toolBar)) << p.menu;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(p.menu)) << p.menu;
        EXPECT_EQ(menuImages.Apply(menu), p.given) << p.menu;
    }
    // A toolbar without its bitmap gives no images.
    levelsheet::MenuImages none;
    EXPECT_FALSE(none.Load(4711));
    EXPECT_EQ(none.Image(0xE100), nullptr);
}

// A click on the frame's caption stores the cell being edited first.
TEST_F(MainFrameTest, AClickOnTheCaptionStoresTheEditedCell) {
    auto* view = dynamic_cast<CLevelsheetView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    const int w = view->CellWidth(), h = view->RowHeight();
    // Aims at the middle of the second column and second row, just past the headers. That is the
    // first stake's number, and the click opens an editor on it.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w + w / 2, h + h / 2));
    ASSERT_NE(view->GetCellEditor(), nullptr);
    view->GetCellEditor()->SetWindowText(L"501210");
    // The click goes to the frame and not to the grid, so the frame has to make the view finish
    // its edit. Otherwise the typed number would remain in the open editor and not reach the data.
    frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
    EXPECT_EQ(view->GetCellEditor(), nullptr);
    EXPECT_NEAR(App().m_editor.data[0].Zh, 501210.0, road::kSameStake);
}

} // namespace

// The application's print set-up and the frame's bar state in the profile.
#include "base/interaction.h"
#include "testing/scriptguard.h"
#include "ui/app.h"
#include "ui/docview.h"
#include "ui/sizingbar.h"
#include "ui/toolbar.h"
#include "win/printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// Named, not anonymous: the unity build puts this file beside the others.
namespace printsetup {

class OfficePrinters : public platform::PrintService {
public:
    std::optional<std::vector<platform::PrintDestination>> Destinations() override { return list; }
    bool PrintFile(const std::wstring&, const std::string&, const std::wstring&, std::wstring&) override {
        return true;
    }
    std::optional<std::vector<platform::PrintDestination>> list;
};

// An application with its profile in a file of a folder of its own.
class ProfileApp : public CWinApp {
public:
    explicit ProfileApp(const std::wstring& ini) : CWinApp(L"设置测试"), m_ini(ini) {
        m_pszProfileName = m_ini.c_str();
    }
    std::wstring m_ini;
};

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("ui_printsetup_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        app = std::make_unique<ProfileApp>((dir / "app.ini").wstring());
        previous = platform::SetPrintService(&printers);
    }
    void TearDown() override {
        platform::SetPrintService(previous);
        app.reset();
        std::filesystem::remove_all(dir);
    }
    bool Shown(const std::wstring& text) const {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    std::filesystem::path dir;
    std::unique_ptr<ProfileApp> app;
    OfficePrinters printers;
    platform::PrintService* previous = nullptr;
};

using PrintSetup = ProfileTest;

// The set-up lists the printers in the service's order, opens on the one
// chosen before, keeps the new choice on OK and the old one on Cancel.
TEST_F(PrintSetup, ChoosesThePrinterOfTheApplication) {
    printers.list = std::vector<platform::PrintDestination>{
        {L"HP_LaserJet_5", L"HP LaserJet 5", L"二楼设计室", false},
        {L"Plotter-A0", L"大幅面绘图仪", L"", true},
    };
    struct Case {
        const wchar_t* before;
        std::initializer_list<std::wstring> steps;
        const wchar_t* after;
    } cases[] = {
        {L"", {L"choose 1136 1", L"ok"}, L"Plotter-A0"},
        {L"Plotter-A0", {L"choose 1136 =HP_LaserJet_5", L"ok"}, L"HP_LaserJet_5"},
        {L"Plotter-A0", {L"choose 1136 0", L"cancel"}, L"Plotter-A0"},
        {L"", {L"cancel"}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        app->m_strPrinterName = c.before;
        ui::ScriptGuard guard(c.steps);
        app->OnFilePrintSetup();
        EXPECT_EQ(app->m_strPrinterName, c.after);
    }
}

// The printer chosen is written to the profile, from which the next run
// takes it; a cancelled set-up writes nothing.
TEST_F(PrintSetup, TheChosenPrinterIsKeptForTheNextRun) {
    printers.list = std::vector<platform::PrintDestination>{
        {L"HP_LaserJet_5", L"HP LaserJet 5", L"二楼设计室", false},
        {L"Plotter-A0", L"大幅面绘图仪", L"", true},
    };
    {
        ui::ScriptGuard guard({L"choose 1136 =HP_LaserJet_5", L"ok"});
        app->OnFilePrintSetup();
    }
    {
        ui::ScriptGuard guard({L"choose 1136 =Plotter-A0", L"cancel"});
        app->OnFilePrintSetup();
    }
    const std::wstring ini = app->m_ini;
    app.reset();
    app = std::make_unique<ProfileApp>(ini);
    EXPECT_EQ(app->m_strPrinterName, L"");
    app->LoadStdProfileSettings(0);
    EXPECT_EQ(app->m_strPrinterName, L"HP_LaserJet_5");
}

// Without a printer (or a print service) the user is told so and nothing
// is chosen.
TEST_F(PrintSetup, WithoutPrintersSaysSo) {
    for (bool answering : {true, false}) {
        printers.list = answering ? std::optional<std::vector<platform::PrintDestination>>(
                                        std::vector<platform::PrintDestination>{})
                                  : std::nullopt;
        app->m_strPrinterName = L"";
        ui::ScriptGuard guard({L"ok"});
        app->OnFilePrintSetup();
        EXPECT_TRUE(Shown(L"必须安装打印机")) << answering;
        EXPECT_EQ(app->m_strPrinterName, L"");
    }
}

// The command id the program's maps route to it.
TEST(PrintSetupCommand, HasTheFrameworksId) { EXPECT_EQ(ID_FILE_PRINT_SETUP, 57606u); }

using BarState = ProfileTest;

// A frame with a toolbar at the top and a sizing bar at the bottom.
struct BarFrame {
    BarFrame() {
        frame = new CFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, L"主窗口"));
        frame->MoveWindow(0, 0, 800, 600);
        EXPECT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
        EXPECT_TRUE(chart.Create(L"自然地面线", frame, CSize(200, 100), TRUE, 124));
        tools.EnableDocking(CBRS_ALIGN_ANY);
        chart.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&tools);
        frame->DockControlBar(&chart, AFX_IDW_DOCKBAR_BOTTOM);
        frame->ShowControlBar(&chart, TRUE, FALSE);
    }
    ~BarFrame() { frame->DestroyWindow(); }
    CFrameWnd* frame;
    CToolBar tools;
    CSizingControlBar chart;
};

// What one run leaves (sides and shown bars) the next run's frame takes up;
// a side a bar may not dock to leaves it where it was.
TEST_F(BarState, IsKeptAcrossRuns) {
    {
        BarFrame run;
        run.frame->DockControlBar(&run.tools, AFX_IDW_DOCKBAR_LEFT);
        run.frame->ShowControlBar(&run.chart, FALSE, FALSE);
        run.frame->SaveBarState(L"BarState");
    }
    EXPECT_EQ(app->GetProfileInt(L"BarState-Summary", L"Bars", 0), 2u);
    {
        BarFrame run;
        run.frame->LoadBarState(L"BarState");
        EXPECT_EQ(run.tools.GetDockedSide(), CBRS_ALIGN_LEFT);
        EXPECT_TRUE(run.tools.GetStyle() & WS_VISIBLE);
        EXPECT_EQ(run.chart.GetDockedSide(), CBRS_ALIGN_BOTTOM);
        EXPECT_FALSE(run.chart.GetStyle() & WS_VISIBLE);
        CRect tools;
        run.tools.GetWindowRect(&tools);
        run.frame->ScreenToClient(&tools);
        EXPECT_EQ(tools.left, 0);
        EXPECT_EQ(tools.bottom, 600) << "docked at the left, the toolbar runs the frame's height";
    }
    // The chart bar kept at the bottom although the profile asks for the left.
    for (int i = 0; i < 2; ++i)
        if (app->GetProfileInt(CString(L"BarState-Bar") + (i ? L"1" : L"0"), L"BarID", 0) == 124)
            app->WriteProfileInt(CString(L"BarState-Bar") + (i ? L"1" : L"0"), L"Docking",
                                 static_cast<int>(CBRS_ALIGN_LEFT));
    BarFrame run;
    run.frame->LoadBarState(L"BarState");
    EXPECT_EQ(run.chart.GetDockedSide(), CBRS_ALIGN_BOTTOM);
}

// A bar the frame floated comes back floating where it was, taking no room
// in the layout; docked again, it comes back docked.
TEST_F(BarState, AFloatingBarComesBackFloatingWhereItWas) {
    {
        BarFrame run;
        run.frame->FloatControlBar(&run.chart, CPoint(300, 200));
        run.frame->SaveBarState(L"BarState");
    }
    {
        BarFrame run;
        run.frame->LoadBarState(L"BarState");
        CPoint at;
        EXPECT_TRUE(run.chart.GetFloatingPoint(at));
        EXPECT_TRUE(run.chart.IsFloating());
        EXPECT_EQ(at, CPoint(300, 200));
        CRect chart;
        run.chart.GetWindowRect(&chart);
        EXPECT_EQ(chart.TopLeft(), CPoint(300, 200));
        EXPECT_TRUE(run.chart.GetStyle() & WS_VISIBLE);
        // The frame's pane reaches its bottom: the floating bar takes no room.
        CWnd pane;
        ASSERT_TRUE(pane.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), run.frame,
                                  AFX_IDW_PANE_FIRST));
        run.frame->RecalcLayout();
        CRect placed;
        pane.GetWindowRect(&placed);
        run.frame->ScreenToClient(&placed);
        EXPECT_EQ(placed.bottom, 600);
        run.frame->DockControlBar(&run.chart, AFX_IDW_DOCKBAR_BOTTOM);
        EXPECT_FALSE(run.chart.GetFloatingPoint(at));
        run.frame->SaveBarState(L"BarState");
    }
    BarFrame run;
    run.frame->LoadBarState(L"BarState");
    CPoint at;
    EXPECT_FALSE(run.chart.GetFloatingPoint(at));
    EXPECT_EQ(run.chart.GetDockedSide(), CBRS_ALIGN_BOTTOM);
}

// A profile without a bar state changes nothing.
TEST_F(BarState, AnEmptyProfileLeavesTheBars) {
    BarFrame run;
    run.frame->LoadBarState(L"Nothing");
    EXPECT_EQ(run.tools.GetDockedSide(), CBRS_ALIGN_TOP);
    EXPECT_EQ(run.chart.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(run.chart.GetStyle() & WS_VISIBLE);
}

} // namespace printsetup

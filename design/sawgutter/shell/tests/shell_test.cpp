// The module in the host: its LISP table in every drawing, the design panel
// with its items, keys and focus, the document data and the sketch each
// document keeps, and the handlers' frame.
#include "guttertest.h"

#include "sawgutter/shell/designpanel.h"
#include "sawgutter/shell/shell.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "rx/dynlinker.h"
#include "ui/wnd.h"
#include "win/window.h"

#include <string>
#include <vector>

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;
using sawgutter::shell::CRuzIdaRuruvarDesgnDlg;

// The table's names in code order.
const wchar_t* const kNames[] = {L"zdm_zzc",
                                 L"pm_drawzzc",
                                 L"jcjg_sj_fdbz",
                                 L"jcjg_sj_drawct",
                                 L"jcjg_sj_delfd",
                                 L"jcjg_sj_editfd",
                                 L"jcjg_sj_addgully",
                                 L"jcjg_sj_addwatershed",
                                 L"jcjg_sj_movegully",
                                 L"jcjg_sj_movewatershed",
                                 L"jcjg_sj_save",
                                 L"jcjg_sj_saveas",
                                 L"jcjg_sj_autoadjust",
                                 L"jcjg_sj_checkgrade",
                                 L"jcjg_sj_predata",
                                 L"jcjg_sj_selsketch",
                                 L"jcjg_sj_delgors",
                                 L"jcjg_sj_editkerbline",
                                 L"jcjg_sj_changeruleh",
                                 L"jcjg_sj_gullycount",
                                 L"jcjg_sj_updatehead",
                                 L"jcjg_sj_definekerbtop",
                                 L"jcjg_sj_countplanegully"};

// Loading is left to the tests: some work on the shell's functions without the module in the host,
// and some unload it themselves to check what remains. That is why TearDown asks whether the
// module is loaded before it unloads it.
class GutterShellTest : public GutterTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // An ASSERT in a helper leaves only the helper, so a test goes on after a failed load.
    void Load() { ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError(); }
    static CRuzIdaRuruvarDesgnDlg* Panel() { return sawgutter::shell::DesignPanel(); }
    static void Click(UINT id) { Panel()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

// Codes start at 1 while kNames starts at 0, so code 3 is kNames[2], jcjg_sj_fdbz. Code 0 and the
// first one past the end must find nothing.
TEST_F(GutterShellTest, TheTableHoldsTheTwentyThreeNamesInTheirCodes) {
    const modulekit::LispTable& table = sawgutter::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 23);
    for (int code = 1; code <= 23; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(24), nullptr);
}

TEST_F(GutterShellTest, EveryDrawingGetsTheBuiltFunctionsAndClosingOneUndefinesThemThereOnly) {
    Load();
    const modulekit::LispTable& table = sawgutter::shell::LispFunctions();
    // Looks in the current document only, so the loops below make each document current first. A
    // name whose table entry has no handler is expected to be undefined even while the module is
    // loaded.
    const auto expectDefined = [&](bool loaded) {
        for (int code = 1; code <= 23; ++code)
            EXPECT_EQ(ed::IsLispFunctionDefined(table[code].name), loaded && table[code].handler != nullptr)
                << code;
    };
    expectDefined(true);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        expectDefined(true);
    }
    // The loop above leaves the last document current, and that is the one closed. The documents
    // left must still have their functions.
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        expectDefined(true);
    }
    ASSERT_EQ(acedArxUnload(L"sawgutter"), RTNORM);
    expectDefined(false);
}

TEST_F(GutterShellTest, ZdmZzcTwiceLeavesOnePanelWithFreshDataAndTheNameIgnoresCase) {
    Load();
    EXPECT_EQ(Eval(L"(zdm_zzc)"), L"nil");
    CRuzIdaRuruvarDesgnDlg* first = Panel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsWindowVisible());
    // The window handle is kept as a value to ask about later; the object behind first is not
    // touched again once the second call has run.
    const HWND firstWindow = first->GetSafeHwnd();
    // Both values differ from the initial ones, an empty name and 0.3, so the checks after the
    // second call can tell fresh data from kept data.
    sawgutter::shell::Data().m_strRoadName = L"旧的";
    sawgutter::shell::Data().m_dMinGrade = 0.5;
    EXPECT_EQ(Eval(L"(ZDM_ZZC)"), L"nil");
    CRuzIdaRuruvarDesgnDlg* second = Panel();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_EQ(sawgutter::shell::Data().m_strRoadName, L"");
    EXPECT_EQ(sawgutter::shell::Data().m_dMinGrade, 0.3);
    EXPECT_FALSE(::IsWindow(firstWindow)) << "the first panel is gone";
    ASSERT_EQ(acedArxUnload(L"sawgutter"), RTNORM);
    EXPECT_EQ(Panel(), nullptr) << "the unload destroys the panel";
}

// Probe functions under the names the items call, each recording its own
// name through its code.
struct Probes {
    // The names get the codes 700 to 722, clear of the table's own 1 to 23, and all share the one
    // function Record. The loop counts from 0, as kNames does, unlike the table's codes.
    Probes() {
        for (short code = 0; code < 23; ++code) {
            EXPECT_EQ(acedDefun(kNames[code], static_cast<short>(kBase + code)), RTNORM);
            acedRegFunc(Record, static_cast<short>(kBase + code));
        }
    }
    ~Probes() {
        for (short code = 0; code < 23; ++code) {
            acedRegFunc(nullptr, static_cast<short>(kBase + code));
            acedUndef(kNames[code], static_cast<short>(kBase + code));
        }
    }
    // Finds out which name was called from the code of the running call: code 705 gives kNames[5],
    // jcjg_sj_editfd.
    static int Record() {
        called.emplace_back(kNames[acedGetFunCode() - kBase]);
        return acedRetVoid();
    }
    static constexpr short kBase = 700;
    // Static because Record is a plain function with no object to write to. It outlives a Probes,
    // so it is emptied before each step that reads it.
    static inline std::vector<std::wstring> called;
};

TEST_F(GutterShellTest, EveryItemCallsItsFunctionAndRefusesWhileACommandRuns) {
    Load();
    sawgutter::shell::OpenDesignPanel();
    ASSERT_NE(Panel(), nullptr);
    // Holds every name of the table but two: zdm_zzc, which opens the panel, and pm_drawzzc have
    // no row here.
    const struct {
        UINT id;
        const wchar_t* name;
    } rows[] = {{CRuzIdaRuruvarDesgnDlg::ID_PREDATA, L"jcjg_sj_predata"},
                {CRuzIdaRuruvarDesgnDlg::ID_SELSKETCH, L"jcjg_sj_selsketch"},
                {CRuzIdaRuruvarDesgnDlg::ID_SAVE, L"jcjg_sj_save"},
                {CRuzIdaRuruvarDesgnDlg::ID_SAVEAS, L"jcjg_sj_saveas"},
                {CRuzIdaRuruvarDesgnDlg::ID_DRAWCT, L"jcjg_sj_drawct"},
                {CRuzIdaRuruvarDesgnDlg::ID_FDBZ, L"jcjg_sj_fdbz"},
                {CRuzIdaRuruvarDesgnDlg::ID_AUTOADJUST, L"jcjg_sj_autoadjust"},
                {CRuzIdaRuruvarDesgnDlg::ID_DELFD, L"jcjg_sj_delfd"},
                {CRuzIdaRuruvarDesgnDlg::ID_EDITFD, L"jcjg_sj_editfd"},
                {CRuzIdaRuruvarDesgnDlg::ID_ADDGULLY, L"jcjg_sj_addgully"},
                {CRuzIdaRuruvarDesgnDlg::ID_ADDWATERSHED, L"jcjg_sj_addwatershed"},
                {CRuzIdaRuruvarDesgnDlg::ID_DELGORS, L"jcjg_sj_delgors"},
                {CRuzIdaRuruvarDesgnDlg::ID_MOVEGULLY, L"jcjg_sj_movegully"},
                {CRuzIdaRuruvarDesgnDlg::ID_MOVEWATERSHED, L"jcjg_sj_movewatershed"},
                {CRuzIdaRuruvarDesgnDlg::ID_EDITKERBLINE, L"jcjg_sj_editkerbline"},
                {CRuzIdaRuruvarDesgnDlg::ID_DEFINEKERBTOP, L"jcjg_sj_definekerbtop"},
                {CRuzIdaRuruvarDesgnDlg::ID_CHANGERULEH, L"jcjg_sj_changeruleh"},
                {CRuzIdaRuruvarDesgnDlg::ID_GULLYCOUNT, L"jcjg_sj_gullycount"},
                {CRuzIdaRuruvarDesgnDlg::ID_COUNTPLANEGULLY, L"jcjg_sj_countplanegully"},
                {CRuzIdaRuruvarDesgnDlg::IDC_CHECKGRADE, L"jcjg_sj_checkgrade"},
                {CRuzIdaRuruvarDesgnDlg::IDC_UPDATEHEAD, L"jcjg_sj_updatehead"}};
    // The probes stand in for the handlers: the module's own definitions go.
    sawgutter::shell::LispFunctions().Undefine();
    // Made after the module's names are undefined: both use the same names, and this order keeps
    // the probes' definitions the ones in force.
    Probes probes;
    for (const auto& row : rows) {
        Probes::called.clear();
        Click(row.id);
        // A click only queues the call, so the queue has to run before the record is read. The
        // comparison wants exactly one call and the right name.
        acDocManager->runQueued();
        EXPECT_EQ(Probes::called, std::vector<std::wstring>{row.name}) << platform::WideToUtf8(row.name);
    }
    // Inside a command every item and "退出" print the hint and do nothing.
    static CRuzIdaRuruvarDesgnDlg* s_panel = nullptr;
    // The command's function captures nothing, so it reaches the panel through a static.
    s_panel = Panel();
    acedRegCmds->addCommand(L"SGTEST", L"SGCLICK", L"SGCLICK", ACRX_CMD_MODAL, [] {
        for (UINT id : {UINT(CRuzIdaRuruvarDesgnDlg::ID_SAVE), UINT(CRuzIdaRuruvarDesgnDlg::ID_DRAWCT),
                        UINT(CRuzIdaRuruvarDesgnDlg::ID_EXIT)})
            s_panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    Probes::called.clear();
    Printed();
    acDocManager->sendStringToExecute(acDocManager->curDocument(), L"SGCLICK\n", true, false, false);
    // The command runs here, out of the queue; its three clicks must give three hints and no
    // recorded call.
    acDocManager->runQueued();
    acedRegCmds->removeGroup(L"SGTEST");
    EXPECT_TRUE(Probes::called.empty());
    const std::wstring printed = Printed();
    std::size_t hints = 0;
    // Counts the hints one by one, starting each search one character past the last find, since a
    // single find could not tell one refusal from three.
    for (std::size_t at = printed.find(L"\n 请先结束当前命令。"); at != std::wstring::npos;
         at = printed.find(L"\n 请先结束当前命令。", at + 1))
        ++hints;
    EXPECT_EQ(hints, 3u);
    EXPECT_TRUE(Panel()->IsWindowVisible()) << "退出 was refused";
}

TEST_F(GutterShellTest, EnterAndEscapeKeepThePanelOpenAndExitOrTheCloseBoxHideIt) {
    Load();
    sawgutter::shell::OpenDesignPanel();
    ASSERT_NE(Panel(), nullptr);
    // Windows dialogs send IDOK for Enter and IDCANCEL for Escape, and the default handling of
    // both would close the panel.
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL)}) {
        Click(id);
        EXPECT_TRUE(Panel()->IsWindowVisible()) << id;
    }
    Click(CRuzIdaRuruvarDesgnDlg::ID_EXIT);
    EXPECT_FALSE(Panel()->IsWindowVisible());
    // Shown again, or the close box would be tested on a panel already hidden.
    Panel()->ShowWindow(SW_SHOWNORMAL);
    Panel()->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(Panel()->IsWindowVisible());
    EXPECT_NE(Panel(), nullptr) << "hidden, not destroyed";
}

TEST_F(GutterShellTest, ThePointerOverThePanelKeepsTheFocusUntilItLeaves) {
    Load();
    sawgutter::shell::OpenDesignPanel();
    CRuzIdaRuruvarDesgnDlg* panel = Panel();
    ASSERT_NE(panel, nullptr);
    CRect rect;
    panel->GetWindowRect(&rect);
    EXPECT_FALSE(panel->CursorInside());
    ui::MoveMouse(POINT{rect.left + 5, rect.top + 5});
    EXPECT_TRUE(panel->CursorInside());
    EXPECT_EQ(hostui::KeepsFocus(panel->GetSafeHwnd()), TRUE);
    // The far corner of the screen, which has to lie outside the panel for the two checks below.
    SetCursorPos(ui::kScreenWidth - 1, ui::kScreenHeight - 1);
    EXPECT_EQ(hostui::KeepsFocus(panel->GetSafeHwnd()), FALSE);
    EXPECT_FALSE(panel->CursorInside());
}

TEST_F(GutterShellTest, TheDrawingCheckRefusesWithoutADrawing) {
    // A message box is expected in this test; the scripted OK has to be in place before the call
    // that shows it.
    m_checkMessageBoxes = false;
    EXPECT_TRUE(sawgutter::shell::CheckDrawing());
    acDocManager->closeAll();
    Script(L"OK");
    EXPECT_FALSE(sawgutter::shell::CheckDrawing());
    EXPECT_TRUE(Shown(L"没有打开图形文件！"));
}

TEST_F(GutterShellTest, EachDocumentKeepsItsOwnSketch) {
    SketchProbe a;
    const AcDbObjectId rulerA = MakeSketch(a);
    AcApDocument* docA = acDocManager->curDocument();
    ASSERT_TRUE(sawgutter::shell::EnsureSketch(false));
    EXPECT_EQ(sawgutter::shell::CurrentSketchId(), rulerA);

    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* docB = acDocManager->curDocument();
    ASSERT_NE(docB, docA);
    EXPECT_TRUE(sawgutter::shell::CurrentSketchId().isNull()) << "A's sketch is not B's";
    AddLayer(sawgutter::kHeadLayer);
    SketchProbe b;
    const AcDbObjectId rulerB = MakeSketch(b);
    // Even when B was given A's ruler, it is no ruler of B's drawing.
    sawgutter::shell::SetSketchId(docB, rulerA);
    // The foreign id must not be taken as it stands: the lookup has to notice that the ruler is
    // not in B and find B's own, and A's entry must stay as it was.
    ASSERT_TRUE(sawgutter::shell::EnsureSketch(false));
    EXPECT_EQ(sawgutter::shell::CurrentSketchId(), rulerB);
    EXPECT_EQ(sawgutter::shell::SketchIdOf(docA), rulerA);
    SketchProbe loaded;
    ASSERT_TRUE(sawgutter::shell::LoadCurrentSketch(loaded, false));
    EXPECT_EQ(loaded.GetRulerId(), rulerB);
    ASSERT_EQ(acDocManager->closeDocument(docB), Acad::eOk);
    // The module is not loaded in this test, so the test itself calls for the entry to be dropped
    // once the document is closed.
    sawgutter::shell::ForgetDocument(docB);
    EXPECT_TRUE(sawgutter::shell::SketchIdOf(docB).isNull());
}

// The flag decides whether a failed lookup speaks. No answer is scripted for the silent call,
// since no box should come up.
TEST_F(GutterShellTest, WithoutASketchTheLookupSaysSoWhenAsked) {
    m_checkMessageBoxes = false;
    EXPECT_FALSE(sawgutter::shell::EnsureSketch(false));
    EXPECT_FALSE(Shown(L"没有找到草图"));
    Script(L"OK");
    EXPECT_FALSE(sawgutter::shell::EnsureSketch(true));
    EXPECT_TRUE(Shown(L"没有找到草图，请先绘制草图。"));
}

TEST_F(GutterShellTest, DataBeforeThePanelHaveTheInitialValuesOfTheProject) {
    MakeRoads();
    suitetest::WriteText(L"T:\\Prj\\K1.jg", L"VORL71&K1&1\r\n");
    // Data are made at the first use and then kept, so what an earlier step left has to go before
    // the project's values can be seen.
    sawgutter::shell::DropData();
    EXPECT_FALSE(sawgutter::shell::HasData());
    const sawgutter::shell::DocumentData& data = sawgutter::shell::Data();
    EXPECT_TRUE(sawgutter::shell::HasData());
    EXPECT_EQ(data.m_strStakeCode, L"K1");
    EXPECT_EQ(data.m_strJgFile, L"T:\\Prj\\K1.jg");
    EXPECT_EQ(data.m_dMinGrade, 0.3);
    EXPECT_EQ(data.m_nDesignPosition, 1);
    EXPECT_TRUE(data.m_bFromFiles);
    EXPECT_EQ(sawgutter::shell::DesignPanel(), nullptr) << "no panel was shown";
    // Dropped again so that these data do not stay for the next test.
    sawgutter::shell::DropData();
}

TEST_F(GutterShellTest, TheConsoleHostLoadsTheModuleAndOpensThePanel) {
    // Both spellings go through the host's own script, and QUIT ends the run so that there is a
    // status to check.
    const suitetest::HostRun run = suitetest::RunHostScript(L"(zdm_zzc)\n(ZDM_ZZC)\nQUIT\n", {L"sawgutter"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace

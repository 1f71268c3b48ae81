// Curve parameter labels: one modeless dialog, its settings stored and the
// labelling queued when the mouse leaves it, the focus kept when it comes
// back, the run asking for curves, the dialog gone with "取消" and with the
// module, the style combos and the height's lower bound.
#include "routetest.h"

#include "rampmarks/labels/pccparamdlg.h"
#include "rampmarks/labels/styleeditor.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/labelstyles.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ed/acedcmd.h"
#include "hostui/acui.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using PccDlg = rampmarks::CDimPCCParamDlg;

class PccParamTest : public routetest::RouteTest {
protected:
    // The style file has to exist before a dialog fills its combos, so it is written first and the
    // module loaded last. "代号设置" sits between the two real styles to let a test check that the
    // combos skip it.
    void SetUp() override {
        RouteTest::SetUp();
        std::vector<PCCParamStyle> styles(3);
        styles[0].name = L"三单元";
        styles[1].name = L"代号设置";
        styles[2].name = L"五单元";
        std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Interchange\\sys"));
        ASSERT_TRUE(YUXDimPub::SaveToXmlFile(L"T:\\Road\\Interchange\\sys\\PCCParamDimStyle.xml", styles));
        ASSERT_EQ(acedArxLoad(L"rampmarks"), RTNORM) << acrxDynamicLinker->lastError();
    }
    // One test unloads the module itself, hence the check. The unload comes before the base
    // class's TearDown, while the fixture's drawing environment is still up.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"rampmarks")) acedArxUnload(L"rampmarks");
        RouteTest::TearDown();
    }
    // Reads the list through the control itself, in list order, so a test can compare both the
    // content and the sequence.
    static std::vector<std::wstring> Entries(PccDlg& d, int id) {
        std::vector<std::wstring> out;
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
    // Returns the text the control shows, not an index, so a check stays meaningful after the list
    // is refilled or shortened.
    static std::wstring Chosen(PccDlg& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
};

TEST_F(PccParamTest, OneModelessDialogGoneWithCancelAndWithTheModule) {
    // The call returns nil even though it opens a dialog; whether one is open is told by
    // ModelessPccParamDlg().
    EXPECT_EQ(Eval(L"(icdim_pccparam)"), L"nil");
    PccDlg* first = rampmarks::ModelessPccParamDlg();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetSafeHwnd() != nullptr);
    Eval(L"(icdim_pccparam)");
    EXPECT_EQ(rampmarks::ModelessPccParamDlg(), first) << "a second call changes nothing";
    // Cancel must also clear the module's pointer, not just close the window. Otherwise the next
    // call would take the old dialog for an open one.
    first->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(rampmarks::ModelessPccParamDlg(), nullptr);
    Eval(L"(icdim_pccparam)");
    ASSERT_NE(rampmarks::ModelessPccParamDlg(), nullptr) << "the next call opens a new one";
    // The unload happens with the new dialog still open, so the module has to close it and reset
    // the pointer by itself.
    ASSERT_EQ(acedArxUnload(L"rampmarks"), RTNORM);
    EXPECT_EQ(rampmarks::ModelessPccParamDlg(), nullptr);
}

TEST_F(PccParamTest, LeavingTheDialogStoresTheSettingsAndQueuesTheLabellingAndComingBackKeepsTheFocus) {
    EXPECT_EQ(Eval(L"(icdim_pccparamdim)"), L"nil") << "none open: nothing";
    Eval(L"(icdim_pccparam)");
    PccDlg* dialog = rampmarks::ModelessPccParamDlg();
    ASSERT_NE(dialog, nullptr);
    // The file holds three styles but the list has two entries, so a combo index is not an index
    // into the file's styles from the second entry on.
    EXPECT_EQ(Entries(*dialog, PccDlg::IDC_THREE), (std::vector<std::wstring>{L"三单元", L"五单元"}))
        << "代号设置 never listed";
    EXPECT_EQ(Chosen(*dialog, PccDlg::IDC_FIVE), L"五单元");
    CRect window;
    dialog->GetWindowRect(&window);
    // 100 pixels beyond the lower right corner puts the cursor outside the window, which is how
    // the dialog tells at the next focus query that the mouse has left it.
    SetCursorPos(window.right + 100, window.bottom + 100);
    Script(L""); // Enter at the labelling's first prompt
    // The answer FALSE gives up the focus. The same message also stores the settings and queues
    // the labelling, which is why the values are read back right after it.
    EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), FALSE);
    int direction = -1, position = -1, mode = -1, frame = -1, group = -1, table = -1;
    CString three, five, byDefault, textStyle;
    double height = 0;
    HhQx::GetPqxParamDim(direction, position, mode, frame, group, table, three, five, byDefault, textStyle, height);
    EXPECT_EQ(std::wstring(five.GetString()), L"五单元");
    EXPECT_DOUBLE_EQ(height, 2.5);
    // The queued labelling runs and asks for the curves (mode 0).
    acDocManager->runQueued();
    bool asked = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        asked = asked || line.find(L"回车退出 / 请选择要标注的平曲线:") != std::wstring::npos;
    EXPECT_TRUE(asked);
    // The mouse back over the dialog: the focus is kept.
    SetCursorPos(window.left + 5, window.top + 5);
    // The order counts: the cursor is moved first, then the dialog hears of a mouse move over
    // itself, and then the host's query is answered with TRUE.
    dialog->SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), TRUE);
}

TEST_F(PccParamTest, AStoredStyleThatIsGoneSelectsTheFirstAndTheHeightRefusesZero) {
    // "四单元" is not among the styles SetUp wrote, so the combo can't find the stored name and falls
    // back to entry 0, "三单元". The other names exist and the height is a valid 2.5.
    HhQx::SetPqxParamDim(0, 0, 0, 0, 1, 1, L"四单元", L"五单元", L"三单元", L"", 2.5);
    PccDlg settings;
    settings.m_bSettingsOnly = true;
    // The "0" doesn't stop the dialog from closing with IDOK; the refused height is dropped and
    // the stored 2.5 stays.
    Script(step::Lines({step::Set(PccDlg::IDC_HEIGHT, L"0"), L"ok"}));
    ASSERT_EQ(settings.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(settings.m_strThree.GetString()), L"三单元") << "the first entry";
    EXPECT_DOUBLE_EQ(settings.m_dHeight, 2.5) << "0 is below the edit's bound";
    EXPECT_EQ(rampmarks::ModelessPccParamDlg(), nullptr) << "the settings-only run is no modeless dialog";
}

// What runs inside a command of the test's own, with CMDACTIVE 1.
std::function<void()> gInCommand;
// The command table takes a plain function pointer, which can't carry a lambda's captures. The
// test puts its lambda in gInCommand and this function calls it; with none set the command does
// nothing.
void RunInCommand() {
    if (gInCommand) gInCommand();
}

// The UI driver's "mouse leave" and "确定": the settings are stored either
// way; the labelling is queued only when no command runs. "mouse over"
// after the host's query keeps the focus.
TEST_F(PccParamTest, TheDriversMouseStepsStoreTheSettingsAndQueueTheLabellingOnlyWithoutACommand) {
    ASSERT_EQ(acedRegCmds->addCommand(L"PCCTEST", L"PccBusy", L"PccBusy", ACRX_CMD_MODAL, RunInCommand), Acad::eOk);
    Eval(L"(icdim_pccparam)");
    PccDlg* dialog = rampmarks::ModelessPccParamDlg();
    ASSERT_NE(dialog, nullptr);
    // Each row types a height different from the row before, so a stored value can't be left over
    // from an earlier step. One dialog serves all four rows, which also means that "ok" must leave
    // it open.
    const struct {
        const char* name;
        const wchar_t* step;
        bool busy;
        const wchar_t* height;
        double stored;
    } kCases[] = {
        {"mouse leave, no command", L"mouse leave", false, L"3", 3.0},
        {"mouse leave, a command running", L"mouse leave", true, L"3.5", 3.5},
        {"确定, no command", L"ok", false, L"4", 4.0},
        {"确定, a command running", L"ok", true, L"4.5", 4.5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(*dialog, std::wstring(L"set ") + std::to_wstring(PccDlg::IDC_HEIGHT) + L" " + c.height,
                                  &error))
            << platform::WideToUtf8(error);
        // Queued, the labelling runs and asks for its curves (Enter ends it).
        const size_t from = platform::Interaction::Instance().Transcript().size();
        // The empty answer is supplied just for the rows that queue the labelling; in a busy row
        // no prompt would use it up.
        if (!c.busy) Script(L"");
        bool taken = false;
        // Both branches run the same step, so the one difference between them is whether a command
        // is active at that moment.
        const auto act = [&] { taken = ui::ApplyStep(*dialog, c.step, &error); };
        if (c.busy) {
            gInCommand = act;
            ASSERT_EQ(acedRunCommand(L"PccBusy"), RTNORM);
            // act refers to variables of this pass of the loop, so it must not stay in the global
            // after the command has returned.
            gInCommand = nullptr;
        } else {
            act();
        }
        ASSERT_TRUE(taken) << platform::WideToUtf8(error);
        int direction = -1, position = -1, mode = -1, frame = -1, group = -1, table = -1;
        CString three, five, byDefault, textStyle;
        double height = 0;
        HhQx::GetPqxParamDim(direction, position, mode, frame, group, table, three, five, byDefault, textStyle,
                             height);
        EXPECT_DOUBLE_EQ(height, c.stored) << "stored either way";
        // The queue is run in the busy rows too: a labelling queued by mistake would then ask for
        // its curves and be noticed.
        acDocManager->runQueued();
        const std::vector<std::wstring> said = platform::Interaction::Instance().Transcript();
        const bool asked = std::any_of(said.begin() + static_cast<std::ptrdiff_t>(from), said.end(),
                                       [](const std::wstring& l) { return l.find(L"请选择要标注的平曲线:") != std::wstring::npos; });
        EXPECT_EQ(asked, !c.busy);
    }
    // Back over the dialog after the host's query: it keeps the focus.
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(*dialog, L"mouse over", &error)) << platform::WideToUtf8(error);
    EXPECT_EQ(hostui::KeepsFocus(dialog->GetSafeHwnd()), TRUE);
    // The command points to a function of this test and another test registers the same group and
    // name, so it is removed here.
    EXPECT_EQ(acedRegCmds->removeGroup(L"PCCTEST"), Acad::eOk);
}

// A mode chosen while a command runs cancels that command (so that the
// labelling can start); without one nothing is cancelled.
TEST_F(PccParamTest, AModeChosenWhileACommandRunsCancelsIt) {
    ASSERT_EQ(acedRegCmds->addCommand(L"PCCTEST", L"PccBusy", L"PccBusy", ACRX_CMD_MODAL, RunInCommand), Acad::eOk);
    Eval(L"(icdim_pccparam)");
    PccDlg* dialog = rampmarks::ModelessPccParamDlg();
    ASSERT_NE(dialog, nullptr);
    // Counts the lines equal to the whole text, from the given position on, so a cancel from the
    // earlier pass is left out.
    const auto cancels = [](size_t from) {
        const std::vector<std::wstring> said = platform::Interaction::Instance().Transcript();
        return std::count(said.begin() + static_cast<std::ptrdiff_t>(from), said.end(),
                          std::wstring(L"[queued cancel] cancelcmd"));
    };
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "a command running" : "no command");
        const size_t from = platform::Interaction::Instance().Transcript().size();
        std::wstring error;
        bool taken = false;
        const auto act = [&] { taken = ui::ApplyStep(*dialog, L"click " + std::to_wstring(PccDlg::IDC_PICK), &error); };
        if (busy) {
            gInCommand = act;
            ASSERT_EQ(acedRunCommand(L"PccBusy"), RTNORM);
            gInCommand = nullptr;
        } else {
            act();
        }
        ASSERT_TRUE(taken) << platform::WideToUtf8(error);
        acDocManager->runQueued();
        // While a command runs, one or more cancels will do; without a command there must be none
        // at all.
        EXPECT_EQ(cancels(from) > 0, busy);
    }
    EXPECT_EQ(acedRegCmds->removeGroup(L"PCCTEST"), Acad::eOk);
}

// The style editor deletes a style: each combo keeps its position, or takes
// the first entry when the list got too short for it.
TEST_F(PccParamTest, AfterTheEditorDeletesAStyleTheChoiceKeepsItsPositionOrTakesTheFirst) {
    // The combo leaves out "代号设置", so its entries are 0 三单元, 1 五单元, 2 甲, 3 乙. 乙 at 3 with entry 3
    // deleted leaves three entries, so the first is taken. 甲 at 2 with entry 3 deleted stays. 甲 at
    // 2 with entry 2 deleted keeps position 2, where 乙 now stands.
    const struct {
        const wchar_t* stored; // the style chosen for 五单元:
        int deleted;           // the editor's entry deleted (三单元, 五单元, 甲, 乙)
        const wchar_t* chosen;
    } kCases[] = {{L"乙", 3, L"三单元"}, {L"甲", 3, L"甲"}, {L"甲", 2, L"乙"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.stored));
        // The five styles are written anew for each row because the row before has deleted one.
        std::vector<PCCParamStyle> styles(5);
        const wchar_t* names[] = {L"三单元", L"代号设置", L"五单元", L"甲", L"乙"};
        for (size_t i = 0; i < styles.size(); ++i)
            styles[i].name = names[i];
        ASSERT_TRUE(YUXDimPub::SaveToXmlFile(L"T:\\Road\\User\\PCCParamDimStyle.xml", styles));
        HhQx::SetPqxParamDim(0, 0, 0, 0, 1, 1, L"三单元", c.stored, L"三单元", L"", 2.5);
        PccDlg settings;
        settings.m_bSettingsOnly = true;
        std::wstring chosen;
        suitetest::OnOpenDriver<PccDlg> driver;
        driver.onOpen = [&](PccDlg& d) {
            // ASSERT leaves just this lambda when it fails; chosen then stays empty and the
            // comparison after the dialog fails too.
            ASSERT_EQ(Chosen(d, PccDlg::IDC_FIVE), c.stored);
            // SendMessage returns after the editor has closed, so the next line reads the combo as
            // refilled after the deletion.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(PccDlg::IDC_STYLE_EDITOR, BN_CLICKED), 0);
            chosen = Chosen(d, PccDlg::IDC_FIVE);
        };
        ui::SetDriver(&driver);
        // The editor opens from within onOpen, so it takes its steps from this script first; the
        // last "cancel" is left for the settings dialog.
        Script(step::Lines({step::Choose(rampmarks::CDimPCCParamStyleDlg::IDC_STYLES, c.deleted),
                            step::Click(rampmarks::CDimPCCParamDlg::IDC_INSIDE), L"ok", L"cancel"}));
        settings.DoModal();
        ui::SetDriver(nullptr);
        EXPECT_EQ(chosen, c.chosen);
    }
}

} // namespace

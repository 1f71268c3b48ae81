// The wizard's frame by the UI driver with a conversion double: the pages in
// turn with the buttons' states, Next's refusals, the conversion on its
// worker with the frame's poll, failures, the project and the questions
// the worker hands over.
#include "wizardfixture.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using namespace wizardtest;

using wizardtest::Snapshot;
using wizardtest::WorkerEnded;

// Runs the wizard from a script of step lines and judges it by the snapshots the driver takes. The
// driver numbers the frame's steps from 0 by counting its snapshots, runs the action stored under
// that number, takes the snapshot and then lets the step happen. So snapshot N shows the frame
// after step N-1 and after action N, and a line that answers a message box has no number. The
// conversion runs on a worker thread, so actions wait for that worker wherever a case depends on
// how far it has come.
class WizardFrameTest : public wizardtest::WizardTest {
public:
    // Through pages 1 and 2 with a TDL workbook, then the target folder.
    std::vector<std::wstring> ToPage3(const std::wstring& target = L"D:\\out\\") {
        // Four frame steps, numbered 0 to 3, so the first step a case appends is number 4. Source
        // creates the workbook while the list is being built, which lets page 2 find it. The
        // target is glued onto a Set step with empty text, since the line ends with the value.
        return {kNext,
                step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                    Source(L"a.xls"),
                kNext,
                step::Set(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_SAVE_PATH), L"") +
                    target};
    }

protected:
    // Before step `step`, waits for the worker.
    void AwaitWorkerAt(int step) {
        // Replaces an action already stored for this step. The wait ends once the worker has
        // published its outcome, but the frame learns of it only at a tick, so the snapshot of
        // this same step still shows the frame converting. A timeout fails the assertion, which
        // leaves just the lambda; the script goes on.
        m_driver.actions[step] = [](CDTBaseWizardDlg&) { ASSERT_TRUE(WorkerEnded()); };
    }
};

// Walks the plain path with the default program: no radio button is clicked on page 1, and the
// double writes one file and succeeds.
TEST_F(WizardFrameTest, NextLeadsThroughThePagesAndEndsOnTheLast) {
    std::vector<std::wstring> steps = ToPage3();
    // Step 4 starts the conversion, step 5 is the tick that takes its end, step 6 goes on to page
    // 4 and step 7 closes the wizard with IDOK.
    steps.insert(steps.end(), {kNext, kTick, kNext, kNext});
    AwaitWorkerAt(5);
    EXPECT_EQ(RunWizard(Lines(steps)), IDOK);

    struct Row {
        int page;
        const wchar_t* next;
        bool nextOn, backOn, cancelOn;
    };
    // Before each step: page 1, page 2, page 2 with its file, page 3, page
    // 3 with its target, converting, finished, page 4.
    const Row expected[] = {
        {1, L"下一步", true, false, true}, {2, L"下一步", true, true, true},
        {2, L"下一步", true, true, true},  {3, L"转化", true, true, true},
        {3, L"转化", true, true, true},    {3, L"转化", false, false, false},
        {3, L"下一步", true, true, true},  {4, L"结束", true, false, true},
    };
    // Eight steps give eight snapshots. This has to be an ASSERT, because the loop below indexes
    // the snapshots by the table's rows.
    ASSERT_EQ(m_driver.snapshots.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Snapshot& s = m_driver.snapshots[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.page, expected[i].page);
        EXPECT_EQ(s.next, expected[i].next);
        EXPECT_EQ(s.nextOn, expected[i].nextOn);
        EXPECT_EQ(s.backOn, expected[i].backOn);
        EXPECT_EQ(s.cancelOn, expected[i].cancelOn);
    }
    // Snapshot 5 comes before the tick, so page 3 is still locked although the worker has already
    // ended; snapshot 6 follows the tick that unlocks it.
    EXPECT_FALSE(m_driver.snapshots[5].inputsOn);
    EXPECT_TRUE(m_driver.snapshots[6].inputsOn);
    EXPECT_EQ(m_double.calls, 1);
    // The fixture installs four conversions that pass their own index to the double, so 0 means
    // that the first one was called, the one for TDL.
    EXPECT_EQ(m_double.company, 0);
    // The trailing backslash is dropped: one separator in the file's path.
    EXPECT_EQ(std::wstring(GetDTManager().GetSavePath()), L"D:\\out");
    EXPECT_EQ(m_driver.snapshots[6].listed, std::vector<std::wstring>{L"D:\\out\\road.bghn"});
    EXPECT_EQ(m_driver.snapshots[6].progress, 100);
}

// Next's refusals: the tooltip over Next, the page kept.
TEST_F(WizardFrameTest, NextRefusesWithATipAndStays) {
    struct Case {
        const char* name;
        // A function and not a ready list, because building the steps also creates source files
        // and may store actions in the driver, which must happen after the loop has cleared the
        // previous case.
        std::function<std::vector<std::wstring>(WizardFrameTest&)> steps;
        int page;
        std::wstring tip;
    };
    const std::wstring missing = L"T:\\src\\none.xls";
    const Case cases[] = {
        {"HintCAD with one file",
         [](WizardFrameTest& t) {
             // Four steps: the program, Next, one file in the grid, and the Next that is refused.
             // The file exists, so the tip is about the number of files and not about a missing
             // path.
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_HINTCAD)),
                 kNext,
                 step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件=") +
                     t.Source(L"a.hdm"),
                 kNext};
         },
         2, L"文件不足，请选择文件！"},
        {"EICAD without the vertical curves",
         [](WizardFrameTest& t) {
             const std::wstring hdx = t.Source(L"a.hdx"), dmx = t.Source(L"a.dmx");
             // The two files go straight into the wizard's state instead of through the grid.
             // Action 2 runs when page 2 is already open and just before the Next that checks
             // them.
             t.m_driver.actions[2] = [hdx, dmx](CDTBaseWizardDlg&) {
                 GetDTManager().SetFile(0, hdx.c_str());
                 GetDTManager().AddFile(dmx.c_str());
             };
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_EICAD)),
                 kNext, kNext};
         },
         2, L"文件不足，请选择文件！"},
        {"an empty workbook entry",
         [](WizardFrameTest&) {
             return std::vector<std::wstring>{kNext, kNext};
         },
         2, L"文件不足，请选择文件！"},
        {"a workbook that does not exist",
         [missing](WizardFrameTest&) {
             return std::vector<std::wstring>{
                 kNext,
                 step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                     missing,
                 kNext};
         },
         2, L"\"" + missing + L"\"文件不存在，请检查路径是否正确!"},
        {"a broken-chain file that does not exist",
         [](WizardFrameTest&) {
             // The box is switched off and on again after the path is typed, so the refusal must
             // also hold for a path that has been through that toggle.
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                 step::Set(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_CHAIN_FILE),
                           L"T:\\src\\none.dl"),
                 step::Uncheck(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)), kNext};
         },
         1, L"断链文件不存在，请重新选择！"},
        // There, but not what the chain reader takes: a folder, a file of
        // one line and no chain, the tag line the suite writes for a road
        // without chains (converting with it is converting without chains).
        {"a folder typed as the chain file",
         [](WizardFrameTest&) {
             // The folder carries the name of a chain file. The path does exist, so the expected
             // tip is the one about content and not the one about a missing file.
             fs::create_directories(Native(L"T:\\src\\chains.dl"));
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                 step::Set(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_CHAIN_FILE),
                           L"T:\\src\\chains.dl"),
                 kNext};
         },
         1, L"\"T:\\src\\chains.dl\"不是断链文件、其中没有断链或不能读取，请重新选择！"},
        {"a file that is no chain file",
         [](WizardFrameTest& t) {
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                 step::Set(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_CHAIN_FILE),
                           t.Source(L"road.dl")),
                 kNext};
         },
         1, L"\"T:\\src\\road.dl\"不是断链文件、其中没有断链或不能读取，请重新选择！"},
        {"the chain file of a road without chains",
         [](WizardFrameTest&) {
             // A chain object with no breaks added is saved by the suite's own writer, so the file
             // is well formed and is still refused.
             CBrokenChain none;
             EXPECT_TRUE(none.SaveBCFile(L"T:\\src\\plain.dl"));
             return std::vector<std::wstring>{
                 step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                 step::Set(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_CHAIN_FILE),
                           L"T:\\src\\plain.dl"),
                 kNext};
         },
         1, L"\"T:\\src\\plain.dl\"不是断链文件、其中没有断链或不能读取，请重新选择！"},
        {"an empty target",
         [](WizardFrameTest& t) {
             // ToPage3 fills in a valid folder at step 3; action 4 empties the field again just
             // before the refused Next, which is step 4.
             t.m_driver.actions[4] = [](CDTBaseWizardDlg& w) {
                 w.TargetPage()->SetDlgItemText(CDTStepTarvelFileDlg::IDC_SAVE_PATH, L"");
             };
             std::vector<std::wstring> steps = t.ToPage3();
             steps.push_back(kNext);
             return steps;
         },
         3, L"存储路径不能为空，请重新选择！"},
        {"a missing target",
         [](WizardFrameTest& t) {
             // The fixture creates D:\out but not D:\gone, so the path is well formed and leads
             // nowhere.
             std::vector<std::wstring> steps = t.ToPage3(L"D:\\gone");
             steps.push_back(kNext);
             return steps;
         },
         3, L"文件存储路径不存在，请重新选择！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the state, the tip, the actions and the snapshots are
        // dropped here. A tip left standing could satisfy the next case, and old snapshots would
        // shift the step numbers. This must come before the case builds its steps, or the actions
        // it stores would be lost.
        DestroyDTManager();
        DL::HideToolTip();
        m_driver.actions.clear();
        m_driver.snapshots.clear();
        std::vector<std::wstring> steps = c.steps(*this);
        // Taken before the cancel is appended, so it is the number of the cancel step. With four
        // steps, 0 to 3, the refused Next is 3 and action 4 looks at its result while the wizard
        // is still open.
        const int last = static_cast<int>(steps.size());
        int page = 0;
        bool tipped = false;
        m_driver.actions[last] = [&](CDTBaseWizardDlg& w) {
            page = w.GetCurrentPage();
            tipped = TipSays(c.tip);
        };
        steps.push_back(L"cancel");
        EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
        EXPECT_EQ(page, c.page);
        EXPECT_TRUE(tipped) << platform::WideToUtf8(Tipped());
        // The count is not reset between cases, so it also covers those that ran before.
        EXPECT_EQ(m_double.calls, 0);
    }
}

TEST_F(WizardFrameTest, TheTipStandsOverNextForFourSeconds) {
    CPoint middle;
    // The initial values are the opposite of what is expected, so an action that never ran fails
    // the test.
    bool shownFirst = false, shownLater = false, shownAtTheEnd = true;
    // Before step 2 the tip has just been shown, before 3 it has stood
    // 3,999 ms, before 4 it has stood 4,000 ms.
    m_driver.actions[2] = [&](CDTBaseWizardDlg& w) {
        // The rectangle is read while the frame is open; the tip's point is compared with it after
        // the wizard has closed.
        CRect next;
        w.GetDlgItem(CDTBaseWizardDlg::IDC_NEXT)->GetWindowRect(&next);
        middle = next.CenterPoint();
        shownFirst = DL::BalloonToolTip().IsShown();
    };
    m_driver.actions[3] = [&](CDTBaseWizardDlg&) { shownLater = DL::BalloonToolTip().IsShown(); };
    m_driver.actions[4] = [&](CDTBaseWizardDlg&) { shownAtTheEnd = DL::BalloonToolTip().IsShown(); };
    // The second Next is refused because page 2 has no workbook yet, and that refusal brings up
    // the tip.
    EXPECT_EQ(RunWizard(Lines({kNext, kNext, L"wait 3999", L"wait 1", L"cancel"})), IDCANCEL);
    EXPECT_TRUE(shownFirst);
    EXPECT_TRUE(shownLater);
    EXPECT_FALSE(shownAtTheEnd);
    EXPECT_EQ(DL::BalloonToolTip().ShownPoint(), middle);
}

// The double stops in the middle of its work so that the frame can be seen with a partial result.
// The worker and the test signal each other through two atomic flags.
TEST_F(WizardFrameTest, WhileConvertingTheInputsWaitAndAnotherPassConvertsAgain) {
    std::atomic<bool> reached{false}, release{false};
    m_double.during = [&](CDTManager& m) {
        m.SetRoadName(L"part");
        m.AddOutFile(m.OutFilePath(L"bgz"));
        m.SetProgress(40);
        // Set last, after the file and the progress are in the manager, so the tick that waits for
        // this flag finds both.
        reached = true;
        // The second conversion runs through here too; the flag is still true by then, so it does
        // not hold.
        while (!release)
            std::this_thread::yield();
    };
    std::vector<std::wstring> steps = ToPage3();
    // 4: converting, 5: one tick while the double holds, 6: released and
    // ticked, 7: Back, 8: Next to page 3 again, 9: converting again.
    steps.insert(steps.end(), {kNext, kTick, kTick, kBack, kNext, kNext, kTick, L"cancel"});
    m_driver.actions[5] = [&](CDTBaseWizardDlg&) {
        while (!reached)
            std::this_thread::yield();
    };
    m_driver.actions[6] = [&](CDTBaseWizardDlg&) {
        // The worker is released and ends before snapshot 6 is taken, yet that snapshot shows what
        // tick 5 drew: one file and 40 percent. The tick of step 6 then brings the rest.
        release = true;
        ASSERT_TRUE(WorkerEnded());
    };
    m_driver.actions[10] = [&](CDTBaseWizardDlg&) { ASSERT_TRUE(WorkerEnded()); };
    EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
    ASSERT_EQ(m_driver.snapshots.size(), 12u);
    const Snapshot& holding = m_driver.snapshots[6];
    EXPECT_FALSE(holding.nextOn || holding.backOn || holding.cancelOn || holding.inputsOn);
    EXPECT_EQ(holding.listed, std::vector<std::wstring>{L"D:\\out\\part.bgz"});
    EXPECT_EQ(holding.progress, 40);
    const Snapshot& done = m_driver.snapshots[7];
    EXPECT_TRUE(done.nextOn && done.backOn && done.cancelOn && done.inputsOn);
    // The part file comes first because the double runs its hook before it sets the road name and
    // writes its own files.
    EXPECT_EQ(done.listed, (std::vector<std::wstring>{L"D:\\out\\part.bgz", L"D:\\out\\road.bghn"}));
    // Back and Next have led to page 3 again: the list and the bar are empty before the second
    // conversion starts at step 9.
    const Snapshot& again = m_driver.snapshots[9];
    EXPECT_EQ(again.page, 3);
    EXPECT_EQ(again.next, L"转化");
    EXPECT_TRUE(again.listed.empty());
    EXPECT_EQ(again.progress, 0);
    EXPECT_EQ(m_double.calls, 2);
}

// Changed: a conversion that fails gives the buttons back with a message,
// so the wizard can be tried again or left.
TEST_F(WizardFrameTest, AFailedConversionGivesTheButtonsBack) {
    m_double.answer = false;
    std::vector<std::wstring> steps = ToPage3();
    // The tick of step 5 opens the message box and "ok" answers it. That line is no step of the
    // frame, so the cancel is step 6 and the last snapshot shows the frame after the failure.
    steps.insert(steps.end(), {kNext, kTick, L"ok", L"cancel"});
    AwaitWorkerAt(5);
    EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
    EXPECT_TRUE(Transcribed(L"[msgbox 0x00000030] Tarvel提示: 数据转换没有完成，请检查源文件和存储路径！"));
    const Snapshot& after = m_driver.snapshots.back();
    EXPECT_TRUE(after.nextOn && after.backOn && after.cancelOn && after.inputsOn);
    EXPECT_EQ(after.next, L"转化");
    EXPECT_EQ(after.page, 3);
}

TEST_F(WizardFrameTest, AWorkerFindingNoTargetStopsWithoutConverting) {
    // No frame takes part. The state is filled by hand and the worker's function is called on the
    // test's own thread, so its outcome can be read as soon as it returns.
    CDTManager& manager = GetDTManager();
    manager.SetSavePath(L"D:\\gone");
    manager.BeginServing();
    EXPECT_EQ(ConvertThreadProc(nullptr), 0u);
    EXPECT_EQ(manager.GetOutcome(), CDTManager::Outcome::kStopped);
    EXPECT_FALSE(manager.IsFinished());
    EXPECT_EQ(m_double.calls, 0);
}

// Changed: the generated files reach the project on the user-interface
// thread, in order, after the worker has ended; after a failure too.
TEST_F(WizardFrameTest, TheGeneratedFilesJoinTheProjectOnTheUserInterfaceThread) {
    // Put back at the end of the test, so that the cases after it start from the same working
    // folder.
    const fs::path cwd = fs::current_path();
    fs::create_directories(Native(L"T:\\prj"));
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\prj\\"));
    m_double.extensions = {L"bgz", L"bghn", L"bgs"};
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        DestroyDTManager();
        m_added.clear();
        m_driver.actions.clear();
        m_driver.snapshots.clear();
        m_double.answer = answer;
        // No target is typed here: page 3 opens on the current project's folder, which is why the
        // expected paths lie under T:\prj. Checking the box takes the place of step 3, so the
        // conversion still starts at step 4.
        std::vector<std::wstring> steps = {
            kNext,
            step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                Source(L"a.xls"),
            kNext,
            step::Check(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_ADD_TO_PROJECT)),
            kNext,
            kTick};
        // Only the failed pass shows a message box; in the other one the line would be left
        // without a box to answer.
        if (!answer) steps.push_back(L"ok");
        steps.push_back(L"cancel");
        AwaitWorkerAt(5);
        EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
        EXPECT_EQ(m_added, (std::vector<std::wstring>{L"T:\\prj\\road.bgz", L"T:\\prj\\road.bghn",
                                                      L"T:\\prj\\road.bgs"}));
        // The fixture joins the results with "and" and this flag is not reset between the passes,
        // so one addition on a wrong thread in either of them keeps it false.
        EXPECT_TRUE(m_addedOnUiThread);
    }
    fs::current_path(cwd);
}

// A thousand files while the frame polls: every list shown is a whole
// prefix of what the worker wrote (the sanitizer build runs this).
TEST_F(WizardFrameTest, ThePollNeverShowsAPartialList) {
    constexpr int kFiles = 1000;
    constexpr int kTicks = 30;
    // The double adds no file of its own, so the list ends at exactly the thousand written by the
    // hook.
    m_double.extensions.clear();
    m_double.during = [](CDTManager& m) {
        for (int i = 0; i < kFiles; ++i) {
            CString path;
            path.Format(L"D:\\out\\f%04d.bgz", i);
            m.AddOutFile(path);
            m.SetProgress(i * 100 / kFiles);
        }
    };
    std::vector<std::wstring> steps = ToPage3();
    steps.push_back(kNext);
    for (int i = 0; i < kTicks; ++i)
        steps.push_back(kTick);
    steps.push_back(L"cancel");
    // Next is step 4 and the ticks are steps 5 to 34. The wait stands before the last of them, 4 +
    // 30 = 34, so that tick shows the complete list and the snapshot before the cancel, number 35,
    // can be checked for it.
    AwaitWorkerAt(4 + kTicks);
    EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
    for (const Snapshot& s : m_driver.snapshots) {
        // The length may differ from one snapshot to the next, as it depends on the worker's
        // speed. Whatever is listed must be f0000, f0001 and so on without a gap.
        for (size_t i = 0; i < s.listed.size(); ++i) {
            wchar_t expected[32];
            std::swprintf(expected, 32, L"D:\\out\\f%04d.bgz", static_cast<int>(i));
            ASSERT_EQ(s.listed[i], expected);
        }
    }
    EXPECT_EQ(m_driver.snapshots.back().listed.size(), static_cast<size_t>(kFiles));
}

// A question from the worker is shown by the frame at its next tick and
// the worker gets the user's answer.
TEST_F(WizardFrameTest, TheWorkersQuestionIsShownAtTheNextTick) {
    // Written on the worker's thread and read on the test's, hence atomic.
    std::atomic<int> answer{0};
    m_double.during = [&](CDTManager& m) {
        answer = m.AskUser(L"是否查看错误日志？", L"Tarvel提示", MB_YESNO);
    };
    std::vector<std::wstring> steps = ToPage3();
    // Tick 5 shows the question, "yes" answers its box without counting as a frame step, and tick
    // 6 takes the end of the conversion.
    steps.insert(steps.end(), {kNext, kTick, L"yes", kTick, L"cancel"});
    m_driver.actions[5] = [](CDTBaseWizardDlg&) {
        // Without this wait the tick could come before the worker has asked, and "yes" would meet
        // no box.
        while (!GetDTManager().HasQuestion())
            std::this_thread::yield();
    };
    AwaitWorkerAt(6);
    EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
    EXPECT_EQ(answer, IDYES);
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 是否查看错误日志？"));
}

// The wizard's state is deliberately not destroyed between the two runs, so what changes is the
// work of opening the wizard again.
TEST_F(WizardFrameTest, ASecondRunStartsOnTdlAndKeepsTheElevationMode) {
    EXPECT_EQ(RunWizard(Lines(
                  {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_EICAD)),
                   kNext, L"cancel"})),
              IDCANCEL);
    GetDTManager().SetElevMode(2);
    // The driver numbers steps by its snapshots. Without this the second run would start at 3 and
    // action 0 would not run.
    m_driver.snapshots.clear();
    int company = -1;
    bool tdlChecked = false;
    m_driver.actions[0] = [&](CDTBaseWizardDlg& w) {
        company = GetDTManager().GetCompany();
        tdlChecked = w.CompanyPage()->IsDlgButtonChecked(CDTStepComChooseDlg::IDC_COMPANY_TDL) == BST_CHECKED;
    };
    EXPECT_EQ(RunWizard(Lines({L"cancel"})), IDCANCEL);
    EXPECT_EQ(company, 0);
    EXPECT_TRUE(tdlChecked);
    EXPECT_EQ(GetDTManager().GetElevMode(), 2);
}

} // namespace

// The wizard's test fixture: a sandbox with a fresh wizard state, a
// conversion double installed for every program, a recording project
// adder, and a driver that runs the case's actions and takes a snapshot of
// the frame before each step of the wizard's script.
#pragma once

#include "workbench/wizard/dtmanager.h"
#include "workbench/wizard/wizard.h"

#include "testkit/kittest.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace wizardtest {

namespace fs = std::filesystem;

// Steps of the frame: Next, Back, one timer tick, and a step that changes
// nothing (after an answer that an action's dialog took).
inline const std::wstring kNext = suitetest::step::Click(CDTBaseWizardDlg::IDC_NEXT);
inline const std::wstring kBack = suitetest::step::Click(CDTBaseWizardDlg::IDC_BACK);
inline constexpr const wchar_t* kTick = L"wait 100";
inline constexpr const wchar_t* kPause = L"wait 1";

inline std::wstring Lines(const std::vector<std::wstring>& steps) {
    std::wstring text;
    for (const std::wstring& step : steps)
        text += step + L"\n";
    return text;
}

// What the frame showed before one step.
struct Snapshot {
    int page = 0;
    std::wstring next;
    bool nextOn = false;
    bool backOn = false;
    bool cancelOn = false;
    bool inputsOn = false;
    std::vector<std::wstring> listed; // page 3's list
    int progress = 0;
};

inline bool Enabled(CWnd& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

inline Snapshot Take(CDTBaseWizardDlg& wizard) {
    Snapshot s;
    s.page = wizard.GetCurrentPage();
    CString text;
    wizard.GetDlgItem(CDTBaseWizardDlg::IDC_NEXT)->GetWindowText(text);
    s.next = text.GetString();
    s.nextOn = Enabled(wizard, CDTBaseWizardDlg::IDC_NEXT);
    s.backOn = Enabled(wizard, CDTBaseWizardDlg::IDC_BACK);
    s.cancelOn = Enabled(wizard, IDCANCEL);
    CDTStepTarvelFileDlg& target = *wizard.TargetPage();
    s.inputsOn = Enabled(target, CDTStepTarvelFileDlg::IDC_SAVE_PATH) &&
                 Enabled(target, CDTStepTarvelFileDlg::IDC_BROWSE_PATH) &&
                 Enabled(target, CDTStepTarvelFileDlg::IDC_ADD_TO_PROJECT);
    for (int i = 0; i < target.m_outFiles.GetItemCount(); ++i)
        s.listed.push_back(target.m_outFiles.GetItemText(i, 0).GetString());
    s.progress = target.m_progress.GetPos();
    return s;
}

// Before step N of the wizard's script: the case's action for N (if any),
// then a snapshot.
class WizardDriver : public ui::ScriptedDriver {
public:
    std::map<int, std::function<void(CDTBaseWizardDlg&)>> actions;
    std::vector<Snapshot> snapshots;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        auto* wizard = dynamic_cast<CDTBaseWizardDlg*>(session.window);
        if (wizard == nullptr) return;
        const int step = static_cast<int>(snapshots.size());
        if (auto found = actions.find(step); found != actions.end()) found->second(*wizard);
        snapshots.push_back(Take(*wizard));
    }
};

// Waits (a bounded while) until the worker has published its outcome.
inline bool WorkerEnded() {
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(20);
    while (GetDTManager().GetOutcome() == CDTManager::Outcome::kRunning) {
        if (steady_clock::now() > until) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// Waits (a bounded while) until the worker asks a question or has ended.
inline bool WorkerAsksOrEnds() {
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(20);
    while (!GetDTManager().HasQuestion() && GetDTManager().GetOutcome() == CDTManager::Outcome::kRunning) {
        if (steady_clock::now() > until) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// A designer's pass through the wizard, step by step: the program and a
// chain file on page 1, each source file browsed on page 2, page 3's target
// as it opens (the project folder), Next to convert, each of the worker's
// questions answered at the frame's tick that shows it, the run's end taken
// at the next tick. Steps are counted as the frame takes them (a dialog a
// step or an action opens takes its own answers).
class WizardRun {
public:
    explicit WizardRun(WizardDriver& driver) : m_driver(driver) {}

    // One step of the frame; `before` its action (whose dialogs take
    // `first`), `after` what the dialog the step opens takes.
    WizardRun& Step(const std::wstring& line, std::vector<std::wstring> after = {},
                    std::function<void(CDTBaseWizardDlg&)> before = nullptr,
                    std::vector<std::wstring> first = {}) {
        if (before) m_driver.actions[m_steps] = std::move(before);
        m_lines.insert(m_lines.end(), first.begin(), first.end());
        m_lines.push_back(line);
        m_lines.insert(m_lines.end(), after.begin(), after.end());
        ++m_steps;
        return *this;
    }
    WizardRun& Next() { return Step(kNext); }
    WizardRun& Program(int radio) {
        return Step(suitetest::step::Check(suitetest::step::In(CDTStepComChooseDlg::IDD, radio)));
    }
    WizardRun& ChainFileBrowsed(const std::wstring& path) {
        using namespace suitetest::step;
        Step(Check(In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)));
        return Step(Click(In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_BROWSE_CHAIN)),
                    {L"file " + path});
    }
    WizardRun& ChainFileTyped(const std::wstring& path) {
        using namespace suitetest::step;
        Step(Check(In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)));
        return Step(Set(In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_CHAIN_FILE), path));
    }
    // Page 2: the browse button of the first item of the grid's category,
    // after a `look` at the frame.
    WizardRun& Browse(int category, const std::wstring& path,
                      std::function<void(CDTBaseWizardDlg&)> look = nullptr) {
        return Step(kPause, {},
                    [category, look](CDTBaseWizardDlg& w) {
                        if (look) look(w);
                        ASSERT_EQ(w.GetCurrentPage(), 2) << "the sources are chosen on page 2";
                        CXTPPropertyGrid& grid = w.FilePage()->Grid();
                        ASSERT_LT(category, grid.GetCategoryCount());
                        grid.GetCategory(category)->GetChild(0)->PressButton();
                    },
                    {L"file " + path});
    }
    // Page 3: the target folder typed.
    WizardRun& Target(const std::wstring& folder) {
        using namespace suitetest::step;
        return Step(Set(In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_SAVE_PATH), folder));
    }
    // The worker's next question, answered when the frame shows it.
    WizardRun& Answer(const std::wstring& answer) {
        return Step(kTick, {answer}, [](CDTBaseWizardDlg&) { ASSERT_TRUE(WorkerAsksOrEnds()); });
    }
    // The run's end, taken at a tick; a failed run's box answered.
    WizardRun& Ended(bool failed = false) {
        return Step(kTick, failed ? std::vector<std::wstring>{L"ok"} : std::vector<std::wstring>{},
                    [](CDTBaseWizardDlg&) { ASSERT_TRUE(WorkerEnded()); });
    }
    // Before the next step, `look` at the frame (a step with an action of
    // its own takes a look of its own).
    WizardRun& Look(std::function<void(CDTBaseWizardDlg&)> look) {
        m_driver.actions[m_steps] = std::move(look);
        return *this;
    }
    std::wstring Script() const { return wizardtest::Lines(m_lines); }

private:
    WizardDriver& m_driver;
    std::vector<std::wstring> m_lines;
    int m_steps = 0;
};

// A conversion double: records the calls, writes the files it is given
// through the manager's naming and answers as told.
struct ConversionDouble {
    std::atomic<int> calls{0};
    std::atomic<int> company{-1};
    std::vector<std::wstring> extensions{L"bghn"};
    std::wstring roadName = L"road";
    bool answer = true;
    std::function<void(CDTManager&)> during; // runs before the files are written

    bool operator()(CDTManager& manager, int code) {
        ++calls;
        company = code;
        if (during) during(manager);
        manager.SetRoadName(roadName.c_str());
        for (const std::wstring& extension : extensions)
            manager.AddOutFile(manager.OutFilePath(extension.c_str()));
        if (answer) {
            manager.SetProgress(100);
            manager.SetFinished(true);
        }
        return answer;
    }
};

class WizardTest : public suitetest::KitTest {
public:
    void SetUp() override {
        KitTest::SetUp();
        DL::ResetCurPrj();
        DestroyDTManager();
        DL::HideToolTip();
        ConversionDouble* d = &m_double;
        m_savedConversions = workbench::SetConversions({
            [d](CDTManager& m) { return (*d)(m, 0); },
            [d](CDTManager& m) { return (*d)(m, 1); },
            [d](CDTManager& m) { return (*d)(m, 2); },
            [d](CDTManager& m) { return (*d)(m, 3); },
        });
        m_uiThread = std::this_thread::get_id();
        m_savedAdder = workbench::SetProjectAdder([this](const wchar_t* path) {
            m_added.push_back(path);
            m_addedOnUiThread = m_addedOnUiThread && std::this_thread::get_id() == m_uiThread;
            return ProjectAddition::kAdded;
        });
        m_previousDriver = ui::SetDriver(&m_driver);
        fs::create_directories(Native(L"D:\\out"));
        fs::create_directories(Native(L"T:\\src"));
    }
    void TearDown() override {
        ui::SetDriver(m_previousDriver);
        workbench::SetConversions(std::move(m_savedConversions));
        workbench::SetProjectAdder(std::move(m_savedAdder));
        DL::HideToolTip();
        DestroyDTManager();
        DL::ResetCurPrj();
        KitTest::TearDown();
    }

    // A small source file made by the test; its Windows path (public: the
    // cases' tables make them).
    std::wstring Source(const std::wstring& name) {
        const std::wstring path = L"T:\\src\\" + name;
        std::ofstream(Native(path)) << "0\n";
        return path;
    }

    // A source file of the test holding the text (its folder made); its
    // Windows path.
    static std::wstring Src(const wchar_t* name, const std::wstring& text) {
        const std::wstring path = std::wstring(L"T:\\src\\") + name;
        fs::create_directories(Native(path).parent_path());
        suitetest::WriteText(path, text);
        return path;
    }

    // A chain file of one break as the suite writes it; its Windows path.
    static std::wstring ChainFile(const std::wstring& name) {
        const std::wstring path = L"T:\\src\\" + name;
        CBrokenChain chain;
        chain.AddOneBC(50, 80);
        EXPECT_TRUE(chain.SaveBCFile(path.c_str()));
        return path;
    }

    // The conversions of the module instead of the doubles.
    static void UseTheConversions() {
        workbench::SetConversions({
            [](CDTManager& m) { return m.ConvertTdl(); },
            [](CDTManager& m) { return m.ConvertHintCad(); },
            [](CDTManager& m) { return m.ConvertInstitute(); },
            [](CDTManager& m) { return m.ConvertEicad(); },
        });
    }

    // The module's own project adder (setupdesk's project) instead of the
    // recording one.
    void UseTheProjectAdder() { workbench::SetProjectAdder(m_savedAdder); }

    INT_PTR RunWizard(const std::wstring& steps) {
        Script(steps);
        CDTBaseWizardDlg wizard;
        return wizard.DoModal();
    }

    // The files the last conversion listed, in order.
    static std::vector<std::wstring> OutFiles() {
        std::vector<std::wstring> files;
        const CStringArray out = GetDTManager().GetOutFiles();
        for (INT_PTR i = 0; i < out.GetSize(); ++i)
            files.emplace_back(out[i].GetString());
        return files;
    }

    // The next case of a table of passes through the wizard starts afresh:
    // a new wizard state, no answer left over, none of the case before's
    // actions and snapshots.
    void StartOver() {
        DestroyDTManager();
        platform::Interaction::Instance().Reset();
        m_driver.actions.clear();
        m_driver.snapshots.clear();
    }

    // Empties the target folder D:\out the conversion tests write into.
    static void EmptyTarget() {
        fs::remove_all(suitetest::Native(L"D:\\out"));
        fs::create_directories(suitetest::Native(L"D:\\out"));
    }

    static std::wstring Tipped() { return DL::BalloonToolTip().ShownText().GetString(); }
    static bool TipSays(const std::wstring& text) {
        const std::wstring shown = Tipped();
        return DL::BalloonToolTip().IsShown() && shown.find(L"<h4>Tarvel提示</h4>") != std::wstring::npos &&
               shown.find(text) != std::wstring::npos;
    }
    static bool Transcribed(const std::wstring& line) {
        for (const std::wstring& shown : platform::Interaction::Instance().Transcript())
            if (shown.find(line) != std::wstring::npos) return true;
        return false;
    }

    ConversionDouble m_double;
    WizardDriver m_driver;
    std::vector<std::wstring> m_added;
    bool m_addedOnUiThread = true;
    std::thread::id m_uiThread;

private:
    workbench::Conversions m_savedConversions;
    workbench::ProjectAdder m_savedAdder;
    ui::UiDriver* m_previousDriver = nullptr;
};

} // namespace wizardtest

// The wizard's frame: the four pages one at a time, Next's checks, the
// conversion's worker and the 100 ms poll of its outcome.
#include "workbench/wizard/dtmanager.h"
#include "workbench/wizard/wizard.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/exceptions.h"
#include "win/msgbox.h"
#include "win/sync.h"
#include "win/thread.h"

#include <exception>

namespace {

// Drives the wizard from page to page and runs the conversion on a worker thread. OnNext checks
// the page being left, then moves on or, on page 3, starts the worker through StartConversion.
// Worker and dialog share the manager from GetDTManager: the worker leaves progress and outcome
// there, and OnTimer polls them, serves the worker's questions and calls TakeOutcome at the end. A
// non-null m_worker marks a run in progress, and JoinWorker must clear it before the pages are
// destroyed.
constexpr const wchar_t* kNextText = L"下一步";
constexpr const wchar_t* kConvertText = L"转化";
constexpr const wchar_t* kEndText = L"结束";
// Must match the order of the AddPage calls in OnInitDialog, where the third page added is the one
// that converts.
constexpr int kConvertPage = 3;
// Company numbers as page 1 stores them, counted from its first radio button. The first company is
// 0 and is written as a literal.
constexpr int kHintCad = 1;
constexpr int kInstitute = 2;
constexpr int kEicad = 3;
constexpr int kPairCount = 2;
constexpr int kEicadCount = 3;

// Picks the conversion by company number and runs it on the calling thread. A number outside 0 to
// 3 gives false, which the caller reports as a failed run.
bool RunConversion(CDTManager& manager) {
    const workbench::Conversions& all = workbench::CurrentConversions();
    const std::function<bool(CDTManager&)>* chosen = nullptr;
    switch (manager.GetCompany()) {
    case 0:
        chosen = &all.tdl;
        break;
    case kHintCad:
        chosen = &all.hintCad;
        break;
    case kInstitute:
        chosen = &all.institute;
        break;
    case kEicad:
        chosen = &all.eicad;
        break;
    default:
        return false;
    }
    // A std::function that holds nothing would throw when called, so an unset conversion counts as
    // a failure instead.
    return *chosen ? (*chosen)(manager) : false;
}

} // namespace

// The worker's body, which reports only through the manager. The outcome is set last on each path,
// because OnTimer takes any value but kRunning as the end of the run.
unsigned __stdcall ConvertThreadProc(void*) {
    CDTManager& manager = GetDTManager();
    // OnNext has checked the folder already, but it can vanish before the thread gets here.
    // TakeOutcome treats kStopped like a failure, since it is not kDone.
    if (!KV::IsExist(manager.GetSavePath())) {
        manager.SetOutcome(CDTManager::Outcome::kStopped);
        return 0;
    }
    bool done = false;
    // An exception that left the thread procedure would end the whole process, so these are turned
    // into done == false.
    try {
        done = RunConversion(manager);
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers, and the catcher has to free them.
        e->Delete();
    } catch (const std::exception&) {
    }
    if (done) {
        // Progress goes first and the finished flag second: page 3 stops its timer on the flag and
        // must find 100 by then.
        manager.SetProgress(100);
        manager.SetFinished(true);
    }
    manager.SetOutcome(done ? CDTManager::Outcome::kDone : CDTManager::Outcome::kFailed);
    return 0;
}

BEGIN_MESSAGE_MAP(CDTBaseWizardDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDTBaseWizardDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CDTBaseWizardDlg::IDC_NEXT, &CDTBaseWizardDlg::OnNext)
ON_BN_CLICKED(CDTBaseWizardDlg::IDC_BACK, &CDTBaseWizardDlg::OnBack)
ON_WM_DESTROY()
ON_WM_TIMER()
END_MESSAGE_MAP()

CDTBaseWizardDlg::CDTBaseWizardDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : workbench::ModuleInstance()) {}

// Covers a dialog that goes away without OnDestroy. After OnDestroy the join does nothing, as
// m_worker is null.
CDTBaseWizardDlg::~CDTBaseWizardDlg() {
    JoinWorker();
}

// AutoCAD asks with this message whether the dialog wants to keep the focus; TRUE stops the
// drawing window from taking it.
LRESULT CDTBaseWizardDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDTBaseWizardDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    GetDlgItem(IDC_BACK)->EnableWindow(FALSE);
    CWnd* area = GetDlgItem(IDC_PAGE_AREA);
    // The rectangle comes in screen coordinates, while MoveWindow on a child page expects the
    // frame's client coordinates.
    area->GetWindowRect(&m_pageArea);
    ScreenToClient(&m_pageArea);
    // The order of these four blocks numbers the pages 1 to 4. Create runs a page's OnInitDialog
    // before it returns, so the manager has its default company and save path before the first
    // page shows.
    m_pCompany = new CDTStepComChooseDlg(this);
    AddPage(m_pCompany, CDTStepComChooseDlg::IDD);
    m_pFiles = new CDTStepFileChooseDlg(this);
    AddPage(m_pFiles, CDTStepFileChooseDlg::IDD);
    m_pTarget = new CDTStepTarvelFileDlg(this);
    AddPage(m_pTarget, CDTStepTarvelFileDlg::IDD);
    m_pFinish = new CDTStepFinishDlg(this);
    AddPage(m_pFinish, CDTStepFinishDlg::IDD);
    ShowPage(1);
    // Ticks from here until the last page is reached, also while no worker runs.
    SetTimer(kTimer, kTimerElapse);
    return TRUE;
}

// Takes over a page allocated with new; OnDestroy deletes it. The number is worked out before the
// push, so the first page gets 1.
void CDTBaseWizardDlg::AddPage(CDialog* page, UINT templateId) {
    page->Create(templateId, this);
    page->ShowWindow(SW_HIDE);
    page->MoveWindow(&m_pageArea);
    m_pages.push_back({page, GetPageCount() + 1});
}

// Shows one page and fits the Next button to it. Showing sends WM_SHOWWINDOW, on which pages 2 and
// 3 reset their part of the manager. Back is left alone, so callers must set it themselves.
void CDTBaseWizardDlg::ShowPage(int number) {
    // The others are hidden first, as all the pages lie on the same rectangle.
    for (const Page& page : m_pages)
        if (page.number != number) page.dialog->ShowWindow(SW_HIDE);
    for (const Page& page : m_pages)
        if (page.number == number) page.dialog->ShowWindow(SW_SHOW);
    if (number == GetPageCount()) {
        m_nCurPage = number;
        SetNextText(kEndText);
    } else if (number == kConvertPage) {
        SetNextText(kConvertText);
    } else if (number < 2) {
        // Page 1 needs no text of its own: the template supplies it, and a return comes from page
        // 2, which uses the same one.
        m_nCurPage = 1;
    } else {
        SetNextText(kNextText);
    }
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    GetDlgItem(IDC_NEXT)->EnableWindow(TRUE);
}

void CDTBaseWizardDlg::GoOn() {
    ++m_nCurPage;
    ShowPage(m_nCurPage);
}

void CDTBaseWizardDlg::Tip(const wchar_t* text) {
    DL::ShowToolTip(GetDlgItem(IDC_NEXT), workbench::kTipHeading, text, kTipIcon, kTipTime);
}

void CDTBaseWizardDlg::SetNextText(const wchar_t* text) {
    GetDlgItem(IDC_NEXT)->SetWindowText(text);
}

// Off for the length of a run, so that the user can't leave page 3 or start a second worker.
void CDTBaseWizardDlg::EnableButtons(bool on) {
    GetDlgItem(IDC_NEXT)->EnableWindow(on);
    GetDlgItem(IDC_BACK)->EnableWindow(on);
    GetDlgItem(IDCANCEL)->EnableWindow(on);
}

// Checks the page being left. Each failed check shows a tip at the button and returns without
// GoOn, so the page stays.
void CDTBaseWizardDlg::OnNext() {
    CDTManager& manager = GetDTManager();
    CWnd* back = GetDlgItem(IDC_BACK);
    // On the last page the button reads as the end button, and it closes the dialog with OK.
    if (m_nCurPage == GetPageCount()) {
        OnOK();
        return;
    }
    // Back is set ahead of the checks for the case that the step succeeds. A check that fails on
    // page 3 turns it on again.
    if (m_nCurPage == 2) back->EnableWindow(TRUE);
    if (m_nCurPage == kConvertPage) back->EnableWindow(FALSE);
    switch (m_nCurPage) {
    case 1:
        // Also runs after a return from page 2, where another company may be chosen next, and
        // before page 2 builds its grid from the manager's files.
        manager.ResetFiles();
        // The chain file is the path the edit holds now, typed or browsed.
        m_pCompany->StoreChainFile();
        if (!manager.IsBrokenChainFileValid()) {
            Tip(L"断链文件不存在，请重新选择！");
            back->EnableWindow(FALSE);
            return;
        }
        // A file that is there but that the chain reader does not take (a
        // folder, a file of no chain) would convert without chains unsaid.
        if (manager.IsUseBrokenChainFile() && !CBrokenChain().ReadBCFile(manager.GetBrokenChainFile())) {
            CString text;
            text.Format(L"\"%s\"不是断链文件、其中没有断链或不能读取，请重新选择！", manager.GetBrokenChainFile().GetString());
            Tip(text);
            back->EnableWindow(FALSE);
            return;
        }
        back->EnableWindow(TRUE);
        GoOn();
        return;
    case 2: {
        const int company = manager.GetCompany();
        const int count = manager.GetFileCount();
        // The fixed sets need their full count: company 3 with 2 files stops here, as 2 < 3.
        // Company 0 has no minimum, and its entries are checked only by the loop below.
        if (((company == kHintCad || company == kInstitute) && count < kPairCount) ||
            (company == kEicad && count < kEicadCount)) {
            Tip(L"文件不足，请选择文件！");
            return;
        }
        // A sufficient count can still hide a gap: choosing the third Eicad file before the second
        // stores an empty entry at index 1, which is caught here.
        for (int i = 0; i < count; ++i) {
            const CString file = manager.GetFile(i);
            if (file.IsEmpty()) {
                Tip(L"文件不足，请选择文件！");
                return;
            }
            if (!KV::IsExist(file)) {
                CString text;
                text.Format(L"\"%s\"文件不存在，请检查路径是否正确!", file.GetString());
                Tip(text);
                return;
            }
        }
        GoOn();
        return;
    }
    case kConvertPage: {
        const CString target = manager.GetSavePath();
        if (target.IsEmpty()) {
            back->EnableWindow(TRUE);
            Tip(L"存储路径不能为空，请重新选择！");
            return;
        }
        if (!KV::IsExist(target)) {
            back->EnableWindow(TRUE);
            Tip(L"文件存储路径不存在，请重新选择！");
            return;
        }
        // The button has two meanings on page 3. Before a successful run it converts; afterwards
        // it only moves on, so the files are not converted twice.
        if (manager.IsFinished()) {
            SetNextText(kNextText);
            GoOn();
            return;
        }
        StartConversion();
        return;
    }
    default:
        DebugPrintf(L"\nUnexpect page:%d", m_nCurPage);
        GoOn();
        return;
    }
}

// Locks the inputs, clears the last results and starts the worker. All the manager's preparation
// has to come before _beginthreadex, since a reset after it could wipe what the worker has already
// written.
void CDTBaseWizardDlg::StartConversion() {
    CDTManager& manager = GetDTManager();
    const int company = manager.GetCompany();
    // Only traced: RunConversion refuses such a number, and the run then ends as a failure.
    if (company < 0 || company > kEicad) DebugPrintf(L"\nUnexpect company:%d", company);
    EnableButtons(false);
    m_pTarget->EnableInputs(false);
    // A new attempt starts from an empty list (after a failed one as well).
    manager.ResetResults();
    // Stores the tick box's present state after the reset, because TakeOutcome reads it from the
    // manager and not from the box.
    m_pTarget->SyncAddToProject();
    manager.BeginServing();
    unsigned id = 0;
    // The handle from _beginthreadex belongs to the caller, and JoinWorker closes it.
    m_worker = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ConvertThreadProc, nullptr, 0, &id));
    // OnTimer looks at the outcome only while m_worker is set, so a thread that never started is
    // settled here. Otherwise the buttons would stay disabled.
    if (m_worker == nullptr) {
        manager.SetOutcome(CDTManager::Outcome::kFailed);
        TakeOutcome();
    }
}

// Waits for the worker and forgets it; with no worker it does nothing, so it can be called
// repeatedly.
void CDTBaseWizardDlg::JoinWorker() {
    if (m_worker == nullptr) return;
    // Must precede the wait: this thread is the one that answers the worker's questions, and it
    // can't do so while it is blocked.
    GetDTManager().StopServing();
    WaitForSingleObject(m_worker, INFINITE);
    CloseHandle(m_worker);
    m_worker = nullptr;
}

// Ends a run on the dialog's thread. The join comes first, so that the worker no longer writes to
// the manager while its results are read.
void CDTBaseWizardDlg::TakeOutcome() {
    CDTManager& manager = GetDTManager();
    JoinWorker();
    manager.FlushTraces();
    // Done before the outcome is looked at, so files written by a run that failed later are
    // offered to the project too.
    if (manager.IsAddToProject()) {
        // Each generated file and what became of it, on the command line (a
        // file the project refuses is named with why by the project first).
        const CStringArray files = manager.GetOutFiles();
        for (INT_PTR i = 0; i < files.GetSize(); ++i) {
            const CString& file = files.GetAt(i);
            const wchar_t* said = L"没有添加到当前工程。";
            switch (workbench::AddToCurrentProject(file)) {
            case ProjectAddition::kAdded:
                said = L"已添加到当前工程。";
                break;
            case ProjectAddition::kAlreadyListed:
                said = L"已在当前工程中。";
                break;
            case ProjectAddition::kNoProject:
                said = L"没有添加到当前工程：没有打开的工程。";
                break;
            default:
                break;
            }
            acutPrintf(L"\n生成的文件“%s”%s", file.GetString(), said);
        }
    }
    // After a success OnTimer enables the controls, in the same tick, by way of IsFinished.
    if (manager.GetOutcome() == CDTManager::Outcome::kDone) return;
    EnableButtons(true);
    m_pTarget->EnableInputs(true);
    MessageBox(workbench::kUnfinishedMessage, workbench::kTipHeading, MB_OK | MB_ICONWARNING);
}

void CDTBaseWizardDlg::OnBack() {
    --m_nCurPage;
    ShowPage(m_nCurPage);
    // Comes after ShowPage, which may correct m_nCurPage. From 3 to 2 Back stays on; from 2 to 1
    // it goes off.
    GetDlgItem(IDC_BACK)->EnableWindow(m_nCurPage != 1 && m_nCurPage != GetPageCount());
}

void CDTBaseWizardDlg::OnTimer(UINT_PTR id) {
    CDTManager& manager = GetDTManager();
    if (m_worker != nullptr) {
        manager.FlushTraces();
        // A tick that showed a question leaves the run's end to the next
        // one: the worker may end the moment it has its answer, and the
        // end's box would then follow the question's within one tick.
        const bool asked = manager.ServeQuestion(m_hWnd);
        if (!asked && manager.GetOutcome() != CDTManager::Outcome::kRunning) TakeOutcome();
    }
    // Also true in the tick that has just joined the worker. With four pages GetPageCount() - 1 is
    // 3, the converting page, where Next changes from converting to moving on.
    if (m_worker == nullptr && manager.IsFinished()) {
        if (m_nCurPage == GetPageCount() - 1) {
            EnableButtons(true);
            SetNextText(kNextText);
            m_pTarget->EnableInputs(true);
        }
        if (m_nCurPage == GetPageCount()) KillTimer(kTimer);
    }
    CAcUiDialog::OnTimer(id);
}

// The worker is joined before the pages go, and each window is destroyed before its object is
// deleted.
void CDTBaseWizardDlg::OnDestroy() {
    JoinWorker();
    CAcUiDialog::OnDestroy();
    for (const Page& page : m_pages) {
        page.dialog->DestroyWindow();
        delete page.dialog;
    }
    m_pages.clear();
    // These point at the pages deleted above and own nothing.
    m_pCompany = nullptr;
    m_pFiles = nullptr;
    m_pTarget = nullptr;
    m_pFinish = nullptr;
}

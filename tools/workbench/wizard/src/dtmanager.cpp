// The wizard's state object, the hand-over of questions from the worker and
// the replaceable conversions and project adder.
#include "workbench/wizard/dtmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "setupdesk/project/kvproject.h"

#include "base/winconst.h"
#include "mfc/exceptions.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <memory>
#include <utility>

namespace {

// Keeps one wizard's choices and results in a single lazily built object and carries message boxes
// from a worker thread to the thread that starts the runs. BeginServing records that thread and
// opens the exchange; AskUser then parks a worker on a condition variable until ServeQuestion
// stores an answer or StopServing ends the wait. One mutex guards the question, traces, generated
// files and outcome, and it is released before a box or callback runs. The replaceable conversions
// and project adder live in function statics beside the manager.
constexpr const wchar_t* kCaption = L"Tarvel提示";

// Returns the holder itself, not the manager, so that GetDTManager can fill it and
// DestroyDTManager can empty it.
std::unique_ptr<CDTManager>& TheManager() {
    static std::unique_ptr<CDTManager> manager;
    return manager;
}

workbench::Conversions& TheConversions() {
    static workbench::Conversions conversions{
        .tdl = [](CDTManager& m) { return m.ConvertTdl(); },
        .hintCad = [](CDTManager& m) { return m.ConvertHintCad(); },
        .institute = [](CDTManager& m) { return m.ConvertInstitute(); },
        .eicad = [](CDTManager& m) { return m.ConvertEicad(); },
    };
    return conversions;
}

workbench::ProjectAdder& TheAdder() {
    static workbench::ProjectAdder adder = [](const wchar_t* path) { return DL::PutInProject(path); };
    return adder;
}

} // namespace

CDTManager::CDTManager() {
    // Gives the list its one empty entry, so GetFile(0) is valid before a file is chosen.
    m_files.Add(CString());
}

CDTManager::~CDTManager() = default;

void CDTManager::SetBrokenChainFile(bool use, const CString& path) {
    m_useBrokenChain = use;
    m_brokenChainFile = path;
}

bool CDTManager::IsBrokenChainFileValid() const {
    return !m_useBrokenChain || KV::IsExist(m_brokenChainFile);
}

void CDTManager::SetSavePath(const CString& path) {
    m_savePath = path;
    // The empty test keeps the index from becoming -1. "D:\out\" becomes "D:\out" and "C:\"
    // becomes "C:"; OutFilePath puts the separator back.
    if (!m_savePath.IsEmpty() && m_savePath[m_savePath.GetLength() - 1] == L'\\')
        m_savePath.Delete(m_savePath.GetLength() - 1);
}

CString CDTManager::OutFilePath(const wchar_t* extension) const {
    CString path;
    path.Format(L"%s\\%s.%s", m_savePath.GetString(), m_roadName.GetString(), extension);
    return path;
}

void CDTManager::ResetFiles() {
    m_files.RemoveAll();
    m_files.Add(CString());
}

void CDTManager::AddFile(const CString& path) {
    m_files.Add(path);
}

CString CDTManager::GetFile(int index) const {
    if (index < 0 || index >= GetFileCount()) AfxThrowInvalidArgException();
    return m_files.GetAt(index);
}

void CDTManager::SetFile(int index, const CString& path) {
    if (index < 0 || index >= GetFileCount()) AfxThrowInvalidArgException();
    m_files.SetAt(index, path);
}

// An index outside the list is ignored here, while GetFile and SetFile throw for it.
void CDTManager::RemoveFile(int index) {
    if (index < 0 || index >= GetFileCount()) return;
    if (GetFileCount() == 1) {
        ResetFiles();
        return;
    }
    m_files.RemoveAt(index);
}

CStringArray CDTManager::GetOutFiles() const {
    std::lock_guard<std::mutex> hold(m_lock);
    CStringArray copy;
    copy.Copy(m_outFiles);
    return copy;
}

void CDTManager::AddOutFile(const CString& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_outFiles.Add(path);
}

CDTManager::Written CDTManager::WriteOutFile(const CString& path,
                                             const std::function<bool(const CString&)>& write) {
    // Only a file is replaced: a folder of that name is no question (the
    // write then fails).
    if (PathFileExists(path) && !PathIsDirectory(path)) {
        CString question;
        question.Format(L"%s 已存在。\n要替换它吗?", path.GetString());
        // m_lock must not be held here, since AskUser locks it and std::mutex is not recursive.
        // The Esc answer for this type is IDNO, so a run that loses its frame keeps the existing
        // file.
        if (AskUser(question, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return Written::kKept;
    }
    if (!write(path)) return Written::kFailed;
    AddOutFile(path);
    return Written::kWritten;
}

void CDTManager::ResetState() {
    m_progress.store(0);
    m_finished.store(false);
    // The add-to-project flag goes with them; page 3 reads its box again
    // whenever it is shown.
    m_addToProject = false;
}

// Leaves the outcome alone; BeginServing sets that back to kRunning.
void CDTManager::ResetResults() {
    ResetState();
    std::lock_guard<std::mutex> hold(m_lock);
    m_outFiles.RemoveAll();
}

CDTManager::Outcome CDTManager::GetOutcome() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_outcome;
}

void CDTManager::SetOutcome(Outcome outcome) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_outcome = outcome;
}

int CDTManager::AskUser(const CString& text, const CString& caption, UINT type,
                        std::function<void(int)> then) {
    std::unique_lock<std::mutex> hold(m_lock);
    // Before any run, and on the thread that runs them, the box is shown
    // at once; a worker left without a frame gets the Esc answer.
    if (m_uiThread == std::thread::id() || std::this_thread::get_id() == m_uiThread) {
        // A message box pumps messages, and a handler on this thread that called GetOutcome or
        // HasQuestion would deadlock if the lock were still held.
        hold.unlock();
        const int answer = MessageBox(nullptr, text, caption, type);
        if (then) then(answer);
        return answer;
    }
    if (!m_serving) return EscapeAnswer(type);
    // One question at a time: a second asker waits for the first.
    m_answered.wait(hold, [this] { return m_question == nullptr || !m_serving; });
    // The wait also ends when serving stops, so the flag is tested again before a question is
    // posted that nobody would show.
    if (!m_serving) return EscapeAnswer(type);
    // The question is shared with the frame, which may still be showing it
    // when serving stops and this asker has gone.
    const auto question = std::make_shared<Question>(Question{text, caption, type, std::move(then), std::nullopt});
    m_question = question;
    // Waits on this question's own answer, not on m_question becoming null: by the time this
    // thread wakes, another asker may have posted its question there.
    m_answered.wait(hold, [&] { return question->answer.has_value() || !m_serving; });
    // Clears the slot only while it still holds this question, so a later asker's question is not
    // dropped.
    if (m_question == question) m_question.reset();
    return question->answer ? *question->answer : EscapeAnswer(type);
}

bool CDTManager::ServeQuestion(HWND owner) {
    std::unique_lock<std::mutex> hold(m_lock);
    const std::shared_ptr<Question> question = m_question;
    if (!question) return false;
    const CString text = question->text;
    const CString caption = question->caption;
    const UINT type = question->type;
    const std::function<void(int)> then = question->then;
    hold.unlock();
    const int answer = MessageBox(owner, text, caption, type);
    // Runs before the answer is stored, so while serving goes on the asker is still waiting when
    // the callback finishes. The lock is free, so the callback may call the manager's locking
    // methods.
    if (then) then(answer);
    hold.lock();
    // The answer belongs to the question shown: one that serving stopped in
    // the meantime has its Esc answer, and a later asker's question was
    // never shown.
    if (m_question != question) return true;
    question->answer = answer;
    m_question.reset();
    // Wakes all waiters because two kinds share the condition: the asker of this question and
    // those waiting for the slot to empty. Waking just one could pick the wrong thread.
    m_answered.notify_all();
    return true;
}

void CDTManager::Trace(const CString& line) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_uiThread == std::thread::id() || std::this_thread::get_id() == m_uiThread) {
        hold.unlock();
        // The line goes in as an argument, so a percent sign in it is not read as a format.
        DebugPrintf(L"%s", line.GetString());
        return;
    }
    m_traces.Add(line);
}

// Takes the lines and empties the list under one lock, then prints without it. A line added
// meanwhile stays for the next flush, and none is printed twice.
void CDTManager::FlushTraces() {
    CStringArray lines;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        lines.Copy(m_traces);
        m_traces.RemoveAll();
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        DebugPrintf(L"%s", lines[i].GetString());
}

bool CDTManager::HasQuestion() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_question != nullptr;
}

void CDTManager::BeginServing() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_uiThread = std::this_thread::get_id();
    m_serving = true;
    m_outcome = Outcome::kRunning;
}

// m_uiThread stays set, so that thread still gets its boxes at once while other threads get the
// Esc answer until the next BeginServing.
void CDTManager::StopServing() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_serving = false;
    if (m_question) {
        // Storing the answer, besides clearing the flag, releases this asker even if a new
        // BeginServing sets m_serving again before it wakes.
        m_question->answer = EscapeAnswer(m_question->type);
        m_question.reset();
    }
    m_answered.notify_all();
}

CDTManager& GetDTManager() {
    std::unique_ptr<CDTManager>& manager = TheManager();
    if (!manager) manager = std::make_unique<CDTManager>();
    return *manager;
}

// References obtained from GetDTManager earlier are invalid after this.
void DestroyDTManager() {
    TheManager().reset();
}

int EscapeAnswer(UINT type) {
    // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONWARNING is 0x34, which
    // masks to 4, MB_YESNO, and gives IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

namespace workbench {

const Conversions& CurrentConversions() {
    return TheConversions();
}

Conversions SetConversions(Conversions conversions) {
    // Moves the old set out to the caller, who can install it again later. A reference from
    // CurrentConversions sees the new set, as the storage stays the same.
    return std::exchange(TheConversions(), std::move(conversions));
}

ProjectAdder SetProjectAdder(ProjectAdder adder) {
    return std::exchange(TheAdder(), std::move(adder));
}

ProjectAddition AddToCurrentProject(const wchar_t* path) {
    const ProjectAdder& adder = TheAdder();
    // An empty adder may be installed; calling an empty std::function would throw, so it answers
    // kNoProject instead.
    return adder ? adder(path) : ProjectAddition::kNoProject;
}

} // namespace workbench

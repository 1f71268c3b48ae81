// The data-transfer wizard's state: one object for the process, built on
// first use and kept across wizard runs (the elevation mode chosen once
// stays chosen), destroyed when the module unloads.
//
// The pages write the user's choices into it on the user-interface thread;
// a conversion reads them on the worker thread while the pages keep the
// inputs disabled. What the worker writes while the frame polls is guarded:
// progress and the finished flag are atomic, the generated files are
// appended and copied under one lock, and the outcome of the run is
// published once at its end. A question the worker asks the user
// (AskUser) is handed to the frame, which shows it at its next tick while
// the worker waits for the answer.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/project/kvproject.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class CBrokenChain;
class CExcelBase;
struct DTStdSection;
namespace ZDM {
class CZdmZrgFile;
}
namespace Bghn {
struct OneHDMData;
}
namespace workbench {
struct TdlWork;
}

class CDTManager {
public:
    // How a conversion run ended: still running (or not started), done,
    // failed (the conversion answered false) or stopped (the target folder
    // was gone when the worker began).
    enum class Outcome { kRunning, kDone, kFailed, kStopped };

    CDTManager();
    virtual ~CDTManager();
    CDTManager(const CDTManager&) = delete;
    CDTManager& operator=(const CDTManager&) = delete;

    // The source program: 0 TDL, 1 HintCAD, 2 the institute, 3 EICAD.
    void SetCompany(int company) { m_company = company; }
    int GetCompany() const { return m_company; }

    void SetBrokenChainFile(bool use, const CString& path);
    bool IsUseBrokenChainFile() const { return m_useBrokenChain; }
    CString GetBrokenChainFile() const { return m_brokenChainFile; }
    // True without a broken-chain file, or when the file exists.
    bool IsBrokenChainFileValid() const;

    void SetAddToProject(bool add) { m_addToProject = add; }
    bool IsAddToProject() const { return m_addToProject; }

    // The target folder, kept without one trailing backslash.
    CString GetSavePath() const { return m_savePath; }
    void SetSavePath(const CString& path);

    // The heights of a HintCAD cross-section file: 0 absolute, 1 relative to
    // the centre stake, 2 relative to the previous point.
    void SetElevMode(int mode) { m_elevMode = mode; }
    int GetElevMode() const { return m_elevMode; }

    // The road name a conversion takes from a source file; it names the
    // generated files.
    void SetRoadName(const CString& name) { m_roadName = name; }
    CString GetRoadName() const { return m_roadName; }
    // "<target folder>\<road name>.<extension>" ("bghn", "bgz" ...).
    CString OutFilePath(const wchar_t* extension) const;

    // The source files: never fewer than one entry (an empty one after a
    // reset). GetFile and SetFile throw CInvalidArgException for an index
    // outside the list; RemoveFile of the only entry resets the list.
    void ResetFiles();
    void AddFile(const CString& path);
    CString GetFile(int index) const;
    void SetFile(int index, const CString& path);
    int GetFileCount() const { return static_cast<int>(m_files.GetSize()); }
    void RemoveFile(int index);

    // What the worker publishes and the user-interface thread reads.
    int GetProgress() const { return m_progress.load(); }
    void SetProgress(int percent) {
        m_progress.store(percent);
        if (m_progressWatcher) m_progressWatcher(percent);
    }
    // Told every progress published, on the publishing thread; set it
    // before a run starts (null: nobody watches).
    void WatchProgress(std::function<void(int percent)> watcher) { m_progressWatcher = std::move(watcher); }
    bool IsFinished() const { return m_finished.load(); }
    void SetFinished(bool finished) { m_finished.store(finished); }
    // A copy of the generated files, in the order written.
    CStringArray GetOutFiles() const;
    void AddOutFile(const CString& path);
    // How a generated file fared: written (and listed), kept as it was (the
    // user would not have it replaced) or not written (a fault).
    enum class Written { kWritten, kKept, kFailed };
    // Writes one generated file with `write` (given the path). A file already
    // there is replaced only when the user says so: the question, naming the
    // file, goes through AskUser; No keeps it as it was. A written file is
    // listed among the generated files.
    Written WriteOutFile(const CString& path, const std::function<bool(const CString& path)>& write);
    // Progress 0 and not finished; ResetResults also empties the generated
    // files.
    void ResetState();
    void ResetResults();

    // The conversions (on the worker): each reads the source files, writes
    // its files into the target folder and answers whether it succeeded.
    bool ConvertHintCad();
    bool ConvertInstitute();
    bool ConvertEicad();
    // The institute's profile ground file into the ground line, its stakes
    // through the chain; true when it has lines and no faulty one. Faults go
    // to "zdxErr.log" in the project folder, offered to the user.
    bool ReadZdxFile(HWND owner, const CString& path, ZDM::CZdmZrgFile& ground, const CBrokenChain& chain);
    // The TDL program's workbooks: each chosen workbook's known sheets.
    bool ConvertTdl();
    // One sheet by its name; false for a sheet read for nothing.
    bool ReadTdlSheet(CExcelBase& xl, const CString& sheet, const CBrokenChain& chains);
    // One section of the cross-section ground sheet from the row pair at `row`.
    bool ReadTdlGroundSection(CExcelBase& xl, long row, Bghn::OneHDMData& section);
    bool ReadTdlSectionTemplates(CExcelBase& xl);
    // The first template of the name (case ignored), copied.
    bool FindSectionTemplate(const CString& name, DTStdSection& out);
    // The standard sections of the stake assignments as the road's .hdm.
    bool WriteTdlSections(const CBrokenChain& chains);
    // The working collections of the workbook being converted.
    workbench::TdlWork& Tdl();

    // The outcome of the last run (kRunning while one runs).
    Outcome GetOutcome() const;
    void SetOutcome(Outcome outcome);

    // A message box for the user. Before the first run, and on the thread
    // that starts the runs, it is shown at once; on a worker it waits until
    // the frame has shown it (ServeQuestion) and answers what the user
    // chose, or the Esc answer once nobody is left to show it (StopServing).
    // `then`, when given, runs with the answer on the user-interface thread
    // (a viewer to start after a Yes); not when the Esc answer was given for
    // want of a frame.
    int AskUser(const CString& text, const CString& caption, UINT type,
                std::function<void(int answer)> then = nullptr);
    // The frame's side: shows the waiting question, if any, over `owner`;
    // true when it showed one.
    bool ServeQuestion(HWND owner);
    bool HasQuestion() const;
    // A developer trace line: written at once on the thread that starts the
    // runs, else kept until the frame's next tick writes it (the trace goes
    // to a window).
    void Trace(const CString& line);
    void FlushTraces();
    // A run starts on this thread: questions from other threads wait for it.
    void BeginServing();
    // Answers the waiting question and every later one with the Esc answer.
    void StopServing();

private:
    struct Question {
        CString text;
        CString caption;
        UINT type = 0;
        std::function<void(int)> then;
        std::optional<int> answer;
    };

    int m_company = 0;
    CStringArray m_files;
    int m_elevMode = 0;
    bool m_useBrokenChain = false;
    CString m_brokenChainFile;
    CString m_savePath;
    CString m_roadName;
    bool m_addToProject = false;

    std::atomic<int> m_progress{0};
    std::function<void(int)> m_progressWatcher;
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_lock;
    std::condition_variable m_answered;
    CStringArray m_outFiles;
    CStringArray m_traces;
    Outcome m_outcome = Outcome::kRunning;
    std::shared_ptr<Question> m_question;
    std::thread::id m_uiThread;
    bool m_serving = false;
    std::shared_ptr<workbench::TdlWork> m_tdl;
    const CBrokenChain* m_chainsForTdl = nullptr;
};

// The process's one manager, built on first use.
CDTManager& GetDTManager();
// Destroys it (the module unloading); the next GetDTManager builds a new one.
void DestroyDTManager();

// The answer a message box of the type gives to Esc: IDCANCEL with a Cancel
// button, IDNO for Yes/No, IDABORT for Abort/Retry/Ignore, else IDOK.
int EscapeAnswer(UINT type);

namespace workbench {

// The conversions of the four source programs, one a company; an empty one
// answers false. Each reads the manager's choices, writes its files into
// the target folder, appends them to the generated files, sets progress and
// on success progress 100 and finished, and answers whether it succeeded.
struct Conversions {
    std::function<bool(CDTManager&)> tdl;
    std::function<bool(CDTManager&)> hintCad;
    std::function<bool(CDTManager&)> institute;
    std::function<bool(CDTManager&)> eicad;
};
const Conversions& CurrentConversions();
// Installs the conversions; the ones they replace.
Conversions SetConversions(Conversions conversions);

// What adds a generated file to the current project and says what became
// of it (setupdesk's DL::PutInProject unless replaced); the one it
// replaces.
using ProjectAdder = std::function<ProjectAddition(const wchar_t* path)>;
ProjectAdder SetProjectAdder(ProjectAdder adder);
ProjectAddition AddToCurrentProject(const wchar_t* path);

} // namespace workbench

#pragma GCC visibility pop

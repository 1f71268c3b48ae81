// The office export job that the table modules share: a modal progress
// dialog without caption or buttons starts one worker thread, which writes
// the document and reports by posted messages (WM_USER + 777); the dialog
// waits for the worker's end and closes itself, whatever happened to the
// worker. The worker never touches the host: its outcome (the saved file, or
// the failure to tell) is handed to the dialog, and the command thread
// reports it after DoModal. Escape and the system menu's close leave the
// dialog open.
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"
#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <functional>

namespace commonkit {

// lParam of the progress message: 0 finished, 1 the number of steps in
// wParam, 2 one step, 3 a status text chosen by wParam (0 starting the
// spreadsheet, 1 the word processor, 2 writing the spreadsheet, 3 writing the
// document).
inline constexpr UINT kOfficeExportMessage = WM_USER + 777;
enum OfficeExportProgress { kOfficeExportFinish = 0, kOfficeExportTotal, kOfficeExportStep, kOfficeExportStatus };

// How a writer ended: the saved file, or the failure to tell (empty when
// there was nothing to write).
struct OfficeExportOutcome {
    bool written = false;
    CString path;
    CString failure;
};

// The worker's job: writes and posts its progress to the window.
using OfficeExportWork = std::function<OfficeExportOutcome(HWND progress)>;

// The failure told when a writer throws or the worker cannot start.
const wchar_t* OfficeExportFailedText();

// The progress dialog's template: a 188 × 45 pop-up with a thin border,
// "宋体" 9, the status text at (7,4) and the two bars below it.
platform::DialogTemplate OfficeExportDialogTemplate(UINT dialog, UINT status, UINT total, UINT row);

// Waits for the thread while handling this thread's messages; false when
// the wait failed.
bool WaitForThreadWithMessages(HANDLE thread);

// "<folder>\<name><extension>", or the first free "<folder>\<name>(k)<extension>"
// for k = 2, 3, …, so an earlier file is never overwritten; empty without a
// folder (never the root of a drive).
CString FirstFreeFilePath(const CString& folder, const CString& name, const wchar_t* extension);

} // namespace commonkit

// A progress bar with a colour gradient. Stepping past its upper end keeps
// it full.
class CGradientProgressCtrl : public CProgressCtrl {
public:
    void SetGradientColors(COLORREF start, COLORREF end) {
        m_start = start;
        m_end = end;
    }
    COLORREF StartColor() const { return m_start; }
    COLORREF EndColor() const { return m_end; }
    int StepIt();

private:
    COLORREF m_start = RGB(255, 0, 0);
    COLORREF m_end = RGB(0, 0, 255);
};

// The progress dialog of an export; a module derives its own with its
// resource and hands the work over with SetWork before DoModal.
class COfficeExportDlg : public CDialog {
public:
    COfficeExportDlg(UINT dialog, UINT status, UINT total, UINT row, CWnd* parent);
    ~COfficeExportDlg() override;

    // Runs the job: the worker starts with the dialog and the call returns
    // when it has finished.
    INT_PTR DoModal() override;
    // How the worker's job ended.
    const commonkit::OfficeExportOutcome& Outcome() const { return m_outcome; }

    CStatic m_stcStatus;
    CGradientProgressCtrl m_progTotal;
    CGradientProgressCtrl m_progRow;
    HANDLE m_pWorkerThread = nullptr;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // The job the worker runs; none starts no worker and ends the dialog at
    // once with nothing written.
    void SetWork(commonkit::OfficeExportWork work) { m_work = std::move(work); }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    LRESULT OnExportMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_idDialog;
    UINT m_idStatus;
    UINT m_idTotal;
    UINT m_idRow;
    bool m_bFinished = false;
    commonkit::OfficeExportOutcome m_outcome;
    commonkit::OfficeExportWork m_work;
    static DWORD WINAPI ExportThread(void* job);
};

#pragma GCC visibility pop

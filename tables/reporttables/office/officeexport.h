// The office export job: a table's rows handed over (the module's row
// arrays, or a data file named by the data path) are written by a worker
// thread while the modal progress dialog `CModelDlg` (resource 29005) shows
// its messages; the dialog closes when the worker has finished, whatever
// happened to it. A written spreadsheet is saved in the project folder as
// "<table name>.xlsx", or the first free "<table name>(k).xlsx", so no
// earlier export is overwritten; the command thread then prints the path and
// hands the file to the desktop opener, or prints the one failure.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <functional>

namespace reporttables {

// The tables of the export.
enum ExportTable {
    kExportCurves = 0,
    kExportStakeCoordinates,
    kExportEarthwork,
    kExportLandUse,
    kExportSubgradeDesign,
    kExportEarthAndRock,
    kExportSideSlopes,
    kExportTables
};

// The progress message the worker posts to the dialog (WM_USER + 777):
// lParam 0 finish, 1 the number of steps in wParam, 2 one step, 3 a status
// text chosen by wParam (0 starting the spreadsheet, 1 the word processor,
// 2 writing the spreadsheet, 3 writing the document).
inline constexpr UINT kExportMessage = WM_USER + 777;
enum ExportProgress { kExportFinish = 0, kExportTotal, kExportStep, kExportStatus };

// The data path of the running export, set by the dialog's construction.
CString& ExportDataPath();
// The drawing's dimension decimals for the running export (3 when the
// drawing has none), read on the command thread by the dialog's
// construction, so the worker never reads the drawing.
int& ExportDecimals();

// How a writer ended: the saved file, or the failure to tell (empty when
// there was nothing to write).
struct ExportOutcome {
    bool written = false;
    CString path;
    CString failure;
};

// A worker's writer: the table, the target (true: word processor) and the
// progress window it posts to. Runs on the worker thread.
using ExportWriter = std::function<ExportOutcome(int table, bool word, HWND progress)>;
// The writer the export runs; an empty one puts back the office writers.
void SetExportWriter(ExportWriter writer);
// The office writers: the spreadsheet writer saved to a free name in the
// project folder; the word-processor target is not offered here.
ExportOutcome WriteOfficeTable(int table, bool word, HWND progress);
// The free path "<project>\<name>.xlsx" or "<project>\<name>(k).xlsx";
// empty without a project folder.
CString FreeExportPath(int table);
// The saved name of a table ("土方计算表" ...).
const wchar_t* ExportTableName(int table);

// Runs the job with this module's resources current and reports its end on
// the command line; true when a file was written.
bool RunOfficeExport(const CString& dataPath, int table, bool word);

} // namespace reporttables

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

class CModelDlg : public CDialog {
public:
    enum { IDD = 29005, IDC_STATUS = 200, IDC_TOTAL = 29039, IDC_ROW = 29041 };

    // The data path goes to reporttables::ExportDataPath().
    CModelDlg(const CString& dataPath, int table, bool word, CWnd* parent = nullptr);
    ~CModelDlg() override;

    // Runs the job: the worker starts with the dialog and the call returns
    // when it has finished.
    INT_PTR DoModal() override;
    // How the worker's writer ended.
    const reporttables::ExportOutcome& Outcome() const { return m_outcome; }

    CStatic m_stcStatus;
    CGradientProgressCtrl m_progTotal;
    CGradientProgressCtrl m_progRow;
    HANDLE m_pWorkerThread = nullptr;
    int m_nExportTable = 0;
    bool m_bWordTarget = false;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    LRESULT OnExportMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bFinished = false;
    reporttables::ExportOutcome m_outcome;
    reporttables::ExportWriter m_writer;
    static DWORD WINAPI ExportThread(void* dialog);
};

#pragma GCC visibility pop

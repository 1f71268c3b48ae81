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

#include "commonkit/officejob.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"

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

// The progress message the worker posts to the dialog (WM_USER + 777) and
// its requests (commonkit/officejob.h).
inline constexpr UINT kExportMessage = commonkit::kOfficeExportMessage;
enum ExportProgress {
    kExportFinish = commonkit::kOfficeExportFinish,
    kExportTotal = commonkit::kOfficeExportTotal,
    kExportStep = commonkit::kOfficeExportStep,
    kExportStatus = commonkit::kOfficeExportStatus
};

// The data path of the running export, set by the dialog's construction.
CString& ExportDataPath();
// The drawing's dimension decimals for the running export (3 when the
// drawing has none), read on the command thread by the dialog's
// construction, so the worker never reads the drawing.
int& ExportDecimals();

// How a writer ended: the saved file, or the failure to tell (empty when
// there was nothing to write).
using ExportOutcome = commonkit::OfficeExportOutcome;

// A worker's writer: the table, the target (true: word processor) and the
// progress window it posts to. Runs on the worker thread.
using ExportWriter = std::function<ExportOutcome(int table, bool word, HWND progress)>;
// The writer the export runs; an empty one puts back the office writers.
void SetExportWriter(ExportWriter writer);
// The office writers, each saving to a free name in the project folder:
// the spreadsheet writer, or the word-processor writer where the table has
// one (reporttables/office/wordfile.h).
ExportOutcome WriteOfficeTable(int table, bool word, HWND progress);
// The free path "<project>\<name><extension>" or
// "<project>\<name>(k)<extension>"; empty without a project folder.
CString FreeExportPath(int table, const wchar_t* extension = L".xlsx");
// The saved name of a table ("土方计算表" ...).
const wchar_t* ExportTableName(int table);

// Runs the job with this module's resources current and reports its end on
// the command line; true when a file was written.
bool RunOfficeExport(const CString& dataPath, int table, bool word);

} // namespace reporttables

class CModelDlg : public COfficeExportDlg {
public:
    enum { IDD = 29005, IDC_STATUS = 200, IDC_TOTAL = 29039, IDC_ROW = 29041 };

    // The data path goes to reporttables::ExportDataPath().
    CModelDlg(const CString& dataPath, int table, bool word, CWnd* parent = nullptr);

    int m_nExportTable = 0;
    bool m_bWordTarget = false;
};

#pragma GCC visibility pop

// The export dialog of the schedules (resource 102): the worker writes the
// table type's rows of its input into a spreadsheet or a word-processor document,
// saved in the project folder as "<table name>.xlsx" (".docx"), or the first
// free "<table name>(k).xlsx", through a temporary file; a failed export saves nothing. The command thread
// reports the saved path (and hands it to the desktop opener) or the one failure after the dialog has closed.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/office/exportbuffers.h"

#include "commonkit/officejob.h"

#include "mfc/cstring.h"

#include <functional>

namespace schedules {

class CModelDlg : public COfficeExportDlg {
public:
    enum { IDD = 102, IDC_STATUS = 202, IDC_TOTAL = 200, IDC_ROW = 201 };

    // The worker writes `input` with the title; the text has no effect.
    CModelDlg(const wchar_t* title, int tableType, bool word, const wchar_t* text = nullptr,
              CWnd* parent = nullptr, TableExportInput input = {});

    // Runs the job with this module's resources current.
    INT_PTR DoModal() override;

    int m_nTableType = 0;
    bool m_bWord = false;
};

// The writer a worker runs for a table type and target; tests put their own
// in place, an empty one puts back the spreadsheet writer.
using TableExportWriter = std::function<commonkit::OfficeExportOutcome(int type, bool word, HWND progress,
                                                                       const TableExportInput& input)>;
void SetTableExportWriter(TableExportWriter writer);
// The default writer: the type's rows into a workbook (or, for the word
// target, a document: WriteTableDocument) saved under a free name in the
// project folder.
commonkit::OfficeExportOutcome WriteTableWorkbook(int type, bool word, HWND progress,
                                                  const TableExportInput& input);

// Runs the dialog on the input and reports its end on the command line;
// true when a file was saved.
bool RunTableExport(int type, bool word, const TableExportInput& input);

} // namespace schedules

#pragma GCC visibility pop

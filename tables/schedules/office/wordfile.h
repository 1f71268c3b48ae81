// CWordFile: one table type's rows of an export's input written into a new document of
// the word processor on the export worker, from the type's template in the
// installation's "Commres\DAT" folder, through the page procedure of
// commonkit/wordpages.h. A writer that fails closes its three documents,
// saves nothing and keeps its message for the dialog; the worker shows
// nothing.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/office/exportbuffers.h"

#include "commonkit/officejob.h"
#include "commonkit/wordpages.h"

#include "office/word.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

namespace schedules {

class CWordFile : public commonkit::CWordPages {
public:
    // `dialog` receives the progress messages; the mode text is kept; the
    // rows come from `input`, which outlives the writer.
    CWordFile(HWND dialog, const TableExportInput& input, const wchar_t* mode = nullptr);

    // The whole export: true when the writer built the document (left open
    // in m_pOutDoc for the caller to save); false when there was nothing to
    // write (m_strFailure empty) or the writer failed (m_strFailure says
    // why).
    bool ExportTable(int tableType);
    // The writer of the type: 1 built, 0 failed, -1 no writer.
    int WriteTable(int tableType);
    int WriteHCurveTable();
    int WriteStkCoordTable();
    int WriteBCStakeTable();
    int WriteVCurveTable();
    int WriteWidenTable();
    int WriteLandStkTable();
    int WriteCtrlPntTable();
    int WriteSubgradeTable();
    int WriteInterCurveTable();
    // The earthwork table: two halves a page, each a stake table beside its
    // volume table (and a kilometre subtotal table with that option); the
    // last page from "NewPageEnd".
    int WriteEwkTable();
    // The subgrade earthwork table: a stake table, the first stretch table,
    // the page's subtotals (and the kilometre's) and the second stretch
    // table a page, with the page's allocation text and the road name; with
    // kilometre subtotals a kilometre stake ends its page.
    int WriteSubgradeEwkTable();
    // The slope tables: each side's rows in blocks of 22 stakes (two a page
    // for the slope areas, one for the slope-protection works), every
    // column a table pasted over its bookmark, the left side's pages first;
    // a side's last page from its "WithTotal" page with the side's totals.
    int WriteSlopeAreaTable();
    int WriteSlopeWorksTable();
    // Merges each cell of the output document's "T1Column" range with its
    // right neighbour when their texts are equal without regard to case,
    // walking the column from its bottom cell up.
    void MergeT1Column();

    // The rows a type's export would write (both sides of the slope kinds).
    static INT_PTR ExportRecords(int tableType, const TableExportInput& input);
    // True when the type has a word writer.
    static bool HasWriter(int tableType);

    CString m_strMode;
    CString m_strTitle;

private:
    const TableExportInput& m_input;
};

// The word-processor output of a type: the document saved in the project
// folder as "<table name>.docx", or the first free "<table name>(k).docx".
commonkit::OfficeExportOutcome WriteTableDocument(int type, HWND progress, const TableExportInput& input);

} // namespace schedules

#pragma GCC visibility pop

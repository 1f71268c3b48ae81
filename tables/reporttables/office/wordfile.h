// CWordFile: a report table's rows written into a new document of the word
// processor on the export worker, from the table's template in the
// installation's "Commres\DAT" folder, through the page procedure of
// commonkit/wordpages.h: the horizontal curve table ("pqxb"), the stake
// coordinate table ("zzzbb", its rows from the run's data file) and the
// earthwork calculation table ("tfjsb" and its variants). A writer
// that fails saves nothing, closes its documents and keeps its message for
// the dialog; the worker shows nothing.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/office/officeexport.h"
#include "reporttables/shell/tablerows.h"

#include "commonkit/wordpages.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace reporttables {

class CWordFile : public commonkit::CWordPages {
public:
    explicit CWordFile(HWND progress);

    // Reads the data file of a table that hands its rows over by file (the
    // stake coordinates); false with the failure kept when it cannot be
    // read, the rows then empty. Other tables read nothing.
    bool ReadTableData(int table);
    // The rows the table's export would write.
    INT_PTR ExportRecords(int table) const;
    // True when the table has a word writer.
    static bool HasWriter(int table);
    // The writer of the table: 1 built, 0 failed, -1 no writer.
    int WriteTable(int table);
    // The curve table: a table row a curve row, cell k its column text k
    // ("nil" keeps the template's cell); a page holds its table's rows.
    int WritePqxTable();
    // The stake coordinate table: four groups of four cells side by side,
    // filled top to bottom; a page holds four times its table's rows.
    int WriteZzzbbTable();
    // The earthwork calculation table: a page of two halves, each a stake
    // table, its interval table and with kilometre subtotals its kilometre
    // table; the template by the word options' statistics type, topsoil
    // split and subtotals.
    int WriteTfjsbTable();

    CString m_strDataPath;
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> m_zzzbbRows;
};

// The word-processor output of a table: the document saved in the project
// folder as "<table name>.docx", or the first free "<table name>(k).docx";
// nothing written and no failure when the table has no rows.
ExportOutcome WriteTableDocument(int table, HWND progress);

} // namespace reporttables

#pragma GCC visibility pop

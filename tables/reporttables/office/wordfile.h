// CWordFile: a report table's rows written into a new document of the word
// processor on the export worker, from the table's template in the
// installation's "Commres\DAT" folder, through the page procedure of
// commonkit/wordpages.h: the horizontal curve table ("pqxb"), the stake
// coordinate table ("zzzbb", its rows from the run's data file), the
// earthwork calculation table ("tfjsb" and its variants), the land
// occupation table ("zdmjb"), the subgrade design table ("lujishejib"), the
// subgrade earth and rock table ("lujitushifangjsb", its rows from the run's
// data file) and the side slope area table ("SideSlopeArea", whole pages of both
// sides). A writer that fails saves nothing, closes its documents and keeps
// its message for the dialog; the worker shows nothing.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablerows.h"

#include "commonkit/wordpages.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace reporttables {

// The subgrade earth and rock table's template in "Commres\DAT": its own,
// its tables holding the drawn table's columns.
inline constexpr const wchar_t* kLjtsfjsbWordTemplate = L"lujitushifangjsb.docx";
// The subgrade design table's: the table module's with the strips'
// columns beside the stakes.
inline constexpr const wchar_t* kLjsjbWordTemplate = L"lujishejib.docx";

class CWordFile : public commonkit::CWordPages {
public:
    explicit CWordFile(HWND progress);

    // Reads the data file of a table that hands its rows over by file (the
    // stake coordinates, the subgrade earth and rock table); false with the failure kept when it cannot be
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
    // The land occupation table: four pairs of blocks a page ("Data1" to
    // "Data8"), a stake block (stake, widths) beside its area block, which
    // repeats the record's area in every cell of its row; the first block's
    // rows are every block's records.
    int WriteLandOccupationTable();
    // The subgrade design table: "Data1" the stake (text 0) and the strips
    // beside it as drawn (kLjsjbWordTemplate: the plan curves, the grades,
    // the convex and the concave vertical curves, each text in the middle
    // row of its rows on the page), "Data2" texts 1 on, "Data3" one cell of
    // the page's remarks (text 29, each after a line break); the records of
    // a page are the rows of "Data1".
    int WriteSubgradeDesignTable();
    // The subgrade earth and rock table: "Data1" texts 0 on, "Data2" texts
    // 3 on, "Data4" texts 27 on, a row with the page-end flag ending the
    // page; "Data3" the page's two subtotal rows; each page's road name and
    // allocation text. Its template's tables have the drawn table's columns
    // (kLjtsfjsbWordTemplate): every cell drawn has its cell.
    int WriteSubgradeEarthRockTable();
    // The side slope area table: the left side's pages, then the right
    // side's, two records a page, each side paged by its own records; the
    // last page of a side from "WholePageWithTotal" with the side's totals.
    int WriteSideSlopeAreaTable();
    // A table of 2 * rows rows and columns + 1 columns pasted over the
    // output document's bookmark `mark`: value k of column c ("%.3f") in
    // row 2k + 1. A value below kSsatShownValue is left out unless
    // `writeSmall`; a zero shows "0" only with `zeroBetween` between two
    // texts that are not zero, else nothing. Null data leaves the table
    // empty.
    void FillValueBlock(bool zeroBetween, int columns, int rows, const CString& mark, bool writeSmall,
                        const std::vector<const double*>& data);

    CString m_strDataPath;
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> m_zzzbbRows;
    // The subgrade earth and rock table of the data file: its road name,
    // rows, subtotal rows (two a page) and allocation texts (one a page).
    CString m_ljtsfjsbName;
    CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> m_ljtsfjsbRows;
    CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> m_ljtsfjsbSubtotals;
    CStringArray m_ljtsfjsbList;
    // The note under every page of the table (the stretches without soil
    // classes); empty for none.
    CString m_ljtsfjsbTableNote;
};

// The word-processor output of a table: the document saved in the project
// folder as "<table name>.docx", or the first free "<table name>(k).docx";
// nothing written and no failure when the table has no rows.
ExportOutcome WriteTableDocument(int table, HWND progress);

} // namespace reporttables

#pragma GCC visibility pop

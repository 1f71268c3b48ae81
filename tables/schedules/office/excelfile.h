// ExcelFile: one table type's rows of an export's input written into a new workbook on
// the export worker. Pages stack down one sheet from row 1, each printed on a
// sheet of its own; each page writer takes its start row and gives its end
// row, the next page starting a fixed distance below. Progress goes to the
// export dialog by posted messages only. Cells are written by
// CExcelBase::SetCellText (plain decimal numbers as numbers, every other
// text as text).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/office/exportbuffers.h"

#include "roadstore/excelbase.h"

#include "base/wintypes.h"

#include <array>
#include <map>
#include <vector>

namespace schedules {

class ExcelFile : public CExcelBase {
public:
    // Writes the type's rows of `input`, which outlives the writer.
    ExcelFile(int tableType, HWND progress, const TableExportInput& input);

    // Sets the column count and the rows per page of the type; a type that
    // is not written keeps them 0.
    void SetTableLayout();
    // The whole export into a new workbook; false when the buffer is empty
    // or the type is not written (nothing started), or the application
    // does not start.
    bool ExportTable();

    bool WriteSheetHCurve();
    long WritePageHCurve(long row, long col);
    long WriteHeaderHCurve(long row, long col);
    bool WriteSheetStkCoord();
    long WritePageStkCoord(long row, long col);
    long WriteHeaderStkCoord(long row, long col);
    bool WriteSheetCtrlPnt();
    long WritePageCtrlPnt(long row, long col);
    long WriteHeaderCtrlPnt(long row, long col);
    bool WriteSheetWiden();
    long WritePageWiden(long row, long col);
    long WriteHeaderWiden(long row, long col);

    bool WriteSheetInterCurve();
    long WritePageInterCurve(long row, long col);
    long WriteHeaderInterCurve(long row, long col);
    bool WriteSheetVCurve();
    long WritePageVCurve(long row, long col);
    long WriteHeaderVCurve(long row, long col);
    bool WriteSheetBCStake();
    long WritePageBCStake(long row, long col);
    long WriteHeaderBCStake(long row, long col);
    // Land use: pages of 4m - 3 records sharing one, four blocks a page.
    bool WriteSheetLandStk();
    long WritePageLandStk(long row, long col, bool last);
    long WriteHeaderLandStk(long row, long col);
    // The slope kinds: each side paged on its own record count, consecutive
    // pages sharing a record, the left side's pages first.
    bool WriteSheetSlopeArea();
    long WritePageSlopeArea(long row, long col, bool left, int page, bool last);
    long WriteHeaderSlopeArea(long row, long col);
    bool WriteSheetSlopeWorks();
    long WritePageSlopeWorks(long row, long col, bool left, int page, bool last);
    long WriteHeaderSlopeWorks(long row, long col);

    // Earthwork calculation: pages of two blocks of m rows; with the
    // per-kilometre option every kilometre starts a block.
    bool WriteSheetEwk();
    long WritePageEwk(long row, long col);
    CString GetEwkTitle() const;

    // Subgrade earthwork: pages of up to m records sharing one, ended early
    // at a kilometre with the per-kilometre option; each page its remark.
    bool WriteSheetSubgradeEwk();
    long WritePageSubgradeEwk(long row, long col);
    long WriteHeaderSubgradeEwk(long row, long col);
    bool WriteSheetSubgrade();
    long WritePageSubgrade(long row, long col);
    long WriteHeaderSubgrade(long row, long col);

    int m_nTableType = 0;
    int m_nColumns = 0;
    int m_nRowsPerPage = 0;
    int m_nPageCount = 0;
    int m_nCurPage = 0;
    CString m_strTitle;
    PQXArray m_pqxPage;
    ZZZBBArray m_zzzbbPage;
    CtrlPntArray m_ctrlPage;
    RoadWidenArray m_widenPage;
    InterCurveArray m_interPage;
    VCurveArray m_vcurvePage;
    BCStakeArray m_bcPage;
    ZDMJBArray m_landPage;
    SlopeAreaArray m_slopeAreaPage;
    SlopeWorksArray m_slopeWorksPage;
    TFJSBArray m_tfjsbPage;
    SubgradeEwkArray m_subEwkPage;
    LJSJBArray m_ljsjbPage;
    // The subgrade earthwork page's allocation text.
    CString m_strPageRemark;
    // The earthwork record after the page, when there is one.
    TFJSB_STRUCT m_nextTfjsb;
    bool m_bHasNextTfjsb = false;
    // The page holds the buffer's last record.
    bool m_bLastPage = false;

private:
    void Post(WPARAM wParam, LPARAM lParam) const;
    void Step() const;
    void Merge(long row1, long col1, long row2, long col2);
    // A heading: merged over its rectangle (when it is more than one cell),
    // then written.
    void Heading(long row1, long col1, long row2, long col2, const wchar_t* text);
    void ColumnNumbers(long row, long col, long count);
    void Frame(long row1, long col1, long row2, long col2);
    void BodyStyle(long row1, long col1, long row2, long col2);
    // The title over the page's first two rows and its columns (the
    // table's, unless `columns` is given).
    void Title(long row, long col, const wchar_t* text, long columns = 0);
    // A new workbook of one sheet with the kind's name, A3 landscape,
    // printed one page wide.
    void NewSheet(const wchar_t* name);
    void Widths(std::initializer_list<double> widths);
    // Plain pagination: pages of `perPage` records of the buffer into the
    // page array, each written at the start row, the next `gap` rows below
    // the page's end row.
    template <class Row>
    void WritePlainPages(const kinds::RowArray<Row>& buffer, kinds::RowArray<Row>& page, int perPage, long gap,
                         long (ExcelFile::*writePage)(long, long));
    // Block pages (stake and control point coordinates): `blocks` blocks of
    // `width` columns side by side, m records each.
    // Pages of `perPage` records, consecutive pages sharing one record.
    template <class Row>
    void WriteSharedPages(const kinds::RowArray<Row>& buffer, kinds::RowArray<Row>& page, int perPage, long gap,
                          long (ExcelFile::*writePage)(long, long));
    template <class Row>
    long WriteBlockPage(const kinds::RowArray<Row>& page, long row, long col, int blocks, long width,
                        long (ExcelFile::*writeHeader)(long, long));

    const TableExportInput& m_input;
    HWND m_progress = nullptr;
};

// The horizontal curve sheet as both table modules write it: 28 columns,
// the point's name and stake, then the columns under their group headings,
// the remarks.
inline constexpr int kHCurveSheetColumns = 28;
// The headings of columns 3 to 27, under their group headings.
extern const wchar_t* const kHCurveSheetHeads[25];
// A value's cell text: each blank-separated part on a line of its own
// (blanks in a row give no empty lines); empty for "nil".
CString HCurveCellText(const CString& text);
// The layout's width of column `col` (from 1); the sheet widens a column
// to the texts it holds.
double HCurveSheetWidth(long col);

// The subgrade design sheet as both table modules write it, its columns
// from 1: the stake, the plan curves' two sub-columns, the grades, the
// convex and the concave vertical curves, the rows' texts 1 to 28, the
// remarks.
inline constexpr int kSubgradeSheetColumns = 35;
// The layout's widths, each column widened to the longest line of a text it
// holds: the stakes, the rows' texts 1 to 28, the strips (a plan curve text
// over both sub-columns) and the remarks (a line each).
std::array<double, kSubgradeSheetColumns> SubgradeSheetWidths(const LJSJBArray& rows,
                                                              const std::vector<SubgradeStripCell>& strips);
// The strips over a page's data rows, the first at sheet row `row`, the
// stake in column `col`, the page holding the table's rows `first` to
// `first + count - 1`: the plan curves one cell a row over both their
// sub-columns, each strip text over its rows of the page, wrapped, a row as
// high as the lines it holds take.
void WriteSubgradeStrips(CExcelBase& sheet, const std::vector<SubgradeStripCell>& strips, long row, long col,
                         int first, int count);

} // namespace schedules

#pragma GCC visibility pop

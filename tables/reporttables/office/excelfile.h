// ExcelFile: one report table written into a new workbook on the export
// worker. Pages are stacked down one sheet, each printed on a sheet of its
// own; each page writer takes the row where its page begins and gives the
// last row the page reserves. Progress
// goes to the export dialog by posted messages only. Cell texts that are
// plain decimal numbers are stored as numbers; every other text is stored
// as text ("=1+1", "1-2", "007" as typed).
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "roadstore/excelbase.h"

#include "base/wintypes.h"

class ExcelFile : public CExcelBase {
public:
    ExcelFile(int table, HWND progress);
    ~ExcelFile() override;

    // The whole export into a new workbook; false when the table has no rows
    // or its layout is not offered (Failure() tells which).
    bool WriteExcel();
    const CString& Failure() const { return m_strFailure; }

private:
    void InitLayout();
    void Post(WPARAM wParam, LPARAM lParam) const;
    void Step() const;
    // A cell's text by the cell rules (a number keeps its written decimals;
    // the cell becomes the working range; a carriage return the blank the
    // sheet shows).
    void PutCell(long row, long col, const CString& text);
    void PutCells(const CellArray& cells);
    void Merge(long row1, long col1, long row2, long col2);
    // A header cell for a later PutCells, merged over its rectangle first.
    void AddMergedCell(CellArray& cells, long row1, long col1, long row2, long col2, const wchar_t* text);
    // The column numbers 1 to `columns` on the row, for a later PutCells.
    void AddColumnNumbers(CellArray& cells, long row, long columns);
    void Frame(long row1, long col1, long row2, long col2);
    void BodyStyle(long row1, long col1, long row2, long col2);
    // The title over the page's first two rows and its columns (the
    // table's, unless `columns` is given).
    void Title(long row, const CString& text, long columns = 0);
    // A new workbook of one sheet of the name, A3 landscape, printed one
    // page wide.
    void NewSheet(const wchar_t* name);

    // The paging frame of the curve, stake coordinate, land-use and subgrade
    // design tables: pages of `pageSize` rows, each one row below the last
    // row the previous page reserved (and `gap` rows more), each printed
    // on a sheet of its own.
    template <class Row>
    void WritePages(const CArray<Row, const Row&>& rows, CArray<Row, const Row&>& page, int pageSize, long gap,
                    long (ExcelFile::*writePage)(long, long));

    void WritePqxTable();
    long WritePqxPage(long row, long col);
    long WritePqxHeader(long row, long col);
    // One column group's header of the stake coordinate and land-use
    // tables: the stake, a pair under a common title, the last column.
    void WriteGroupHeader(long row, const wchar_t* pair, const wchar_t* first, const wchar_t* second,
                          const wchar_t* last);
    void WriteZzzbbTable();
    long WriteZzzbbPage(long row, long col);
    void WriteZzzbbHeader(long row, long col);
    void WriteZdmjbTable();
    long WriteZdmjbPage(long row, long col);
    void WriteZdmjbHeader(long row, long col);
    void WriteLjsjbTable();
    long WriteLjsjbPage(long row, long col);
    long WriteLjsjbHeader(long row, long col);
    // The rows of the data file (stake coordinate, subgrade earth and rock
    // tables); one that does not read whole leaves no rows and its message
    // as the failure.
    bool LoadRows();

    // The subgrade earth and rock table: pages of at most 27 rows, ended
    // early after a row with its page-end mark; each page has its pair of
    // subtotal rows and its allocation text (in the remarks column, the
    // long-haul column holding each row's long haul).
    void WriteLjtsfjsbTable();
    long WriteLjtsfjsbPage(long row, long col);
    void WriteLjtsfjsbHeader(long row, long col);

    // The side slope works tables: one item of eight columns a page of a
    // side, the left side's from row 1, the right side's from row 52, each
    // item printed on a sheet of its own.
    void WriteSsatTable();
    void WriteSsatItem(const SSATData& item, long row, long col, bool left, int number, bool last);

    void WriteTfjsbTable();
    long WriteTfjsbPage(long row, long col);
    CString GetTfjsbTitle() const;

    HWND m_progress = nullptr;
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
    CString m_strDataPath;
    int m_nTable = 0;
    int m_nColumns = 0;
    int m_nRowsPerPage = 0;
    long m_nRowCursor = 0;
    reporttables::TFJSB_STRUCT m_nextRow;
    bool m_bHasNextRow = false;
    // The page being written holds the table's last row.
    bool m_bLastPage = false;
    CArray<PQX_STRUCT, const PQX_STRUCT&> m_pqxPage;
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> m_zzzbbPage;
    CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&> m_tfjsbPage;
    CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&> m_zdmjbPage;
    CArray<LJSJB_STRUCT, const LJSJB_STRUCT&> m_ljsjbPage;
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> m_zzzbbRows;
    CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> m_ljtsfjsbRows;
    CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> m_ljtsfjsbSubtotals;
    CStringArray m_ljtsfjsbNotes;
    // The note under every page of the table (the stretches without soil
    // classes); empty for none.
    CString m_ljtsfjsbTableNote;
    CString m_strRoadName;
    CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&> m_ljtsfjsbPage;
    CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&> m_ljtsfjsbPageSubtotals;
    CString m_strPageNote;
    // The decimals of the side slope values, handed over by the export job.
    int m_nDecimals = 3;
    TfjsbOutputOptions m_tfjsbOptions;
    CString m_strFailure;
};

#pragma GCC visibility pop

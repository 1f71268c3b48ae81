// CExcelBase: the suite's one driver of the spreadsheet application
// ("Excel.Application"). It starts the application (or attaches to a running
// one), makes or opens a workbook, picks a worksheet, keeps one rectangular
// working range, writes and reads cells, formats the working range, saves and
// closes. What a workbook looks like is the callers' business.
//
// Rows and columns are 1-based sheet numbers. Every call that needs a
// reference that is not held (a cell before a workbook is open) raises
// _com_error with E_POINTER; a call the application refuses raises its
// _com_error. Starting, attaching, exiting and releasing report by message
// box and result instead.
//
// The object belongs to the thread that started or attached it (its COM
// initialisations are that thread's). Release drops the references and undoes
// the object's own COM initialisations; the application keeps running.
// A workbook handed to the user (SetVisable(true)) but never saved is saved
// by Release into the user's work folder under a fresh name, and the path is
// traced, since no window here can keep it open for the user.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"
#include "office/excel.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <map>
#include <vector>

class CExcelBase {
public:
    // One cell to write.
    struct CellWriteExcel {
        long row = 0;
        long col = 0;
        CString text;
    };
    using CellArray = CArray<CellWriteExcel, const CellWriteExcel&>;

    CExcelBase();
    // A copy shares every reference; it makes a COM initialisation of its own
    // when the original holds one, so that each undoes its own.
    CExcelBase(const CExcelBase& other);
    CExcelBase& operator=(const CExcelBase& other);
    virtual ~CExcelBase();

    // Start and end.
    bool GetActiveExcel(bool flag = true);
    bool RunExcel(bool visible);
    void SetVisable(bool visible);
    bool SetWarning(bool on);
    void Release();
    void ExitExcel();

    // Workbooks and sheets.
    void AddNewWorkbook(const wchar_t* templatePath, long sheetCount);
    void AddNewWorkbook(const wchar_t* sheetName, const wchar_t* templatePath);
    // The workbook of the path becomes current: one already open under that
    // full path is reused (saved first with `saveOpen`), otherwise the file
    // is opened. Its active sheet becomes current.
    void OpenWorkbook(const wchar_t* path, bool saveOpen);
    void Save();
    // Saves as the one workbook format (.xlsx content whatever the extension);
    // an existing file is kept, saving nothing, unless `overwrite`.
    void Save(const CString& path, bool overwrite);
    void CloseWorkBook();
    void GetSheetsName(CStringArray& names);
    bool SetActiveSheet(const wchar_t* name);
    // The first sheet whose name holds `key` between "(" and ")" (exact
    // comparison) gets `newName` and is activated.
    bool OpenSheet(const CString& key, const wchar_t* newName);
    void SetSheetName(const CString& name);
    bool SetPageSetup();
    // The sheet printed as wide as one page, as many pages down as it takes.
    void FitPageWidth();
    // A printed page ends above `row` (from 2).
    void BreakPageBefore(long row);
    // A table page from `row` prints on a sheet of its own: a printed page
    // ends above it, unless it is the sheet's first row.
    void StartPrintedPage(long row);
    // A printed page ends left of `col` (from 2).
    void BreakPageBeforeColumn(long col);

    // Working range.
    void SetOperRange(long row1, long col1, long row2, long col2);
    void SelectOperRange(long row1, long col1, long row2, long col2);
    void GetAcitveSelect(long& row, long& rowCount);
    long GetUsedRowCount();
    long GetUsedColCount();
    void ClearUsedRange();
    // The used range of the current sheet becomes the working range.
    void GetUsedRange();

    // Cells of the current sheet.
    void SetText(long row, long col, const CString& text);
    void SetText(long row, long col, double value);
    void SetText(const CellWriteExcel& cell);
    void SetText(const CellArray& cells);
    // A cell written as the text reads, never interpreted: a plain decimal
    // number ("12.5", "-0.001", "0", not "007" nor "+5") becomes a number
    // showing the same decimals, every other text ("=1+1", "1-2", "3/4")
    // stays text. An empty text writes nothing. A carriage return is no
    // line break of a cell: the text is written as ShownText gives it.
    void SetCellText(long row, long col, const CString& text);
    // A text as a cell shows it: a carriage return between characters (the
    // spacing of the tables' titles and labels, "土\r\r方") a blank, one
    // before a line feed left out.
    static CString ShownText(const CString& text);
    // Every column of the current sheet at least as wide as each text
    // SetCellText wrote into a cell of it that no merge across columns
    // (ManyToOne) holds, by TextColumns; then every merge across columns at
    // least as wide as the text written into it (its columns widened by equal
    // shares), so that a heading prints whole. A range copied (Copy(row,
    // col)) takes its columns' and merges' needs along. Columns already wider
    // stay.
    void FitColumnsToTexts();
    static bool IsPlainDecimal(const CString& text);
    // Splits at every separator: n separators give n + 1 cells from (row, col).
    void WriteOneRowToExcel(const wchar_t* text, long row, long col, wchar_t separator);
    // The cell's displayed text.
    CString GetText(long row, long col);
    // The leading number of the displayed text, 0 when there is none.
    double GetNum(long row, long col);
    // The cell's number to its full precision: a number cell's value, or a
    // text cell that is a plain number (a sign, digits, one point at most).
    // False, `value` untouched, for an empty cell and any other text.
    bool GetNumber(long row, long col, double& value);
    // GetNum summed over the rectangle of the stored corners.
    double Sum();
    // The texts of row `index` from column 1, joined with the separator,
    // up to the first empty cell.
    CString ReadOneRowInExcel(long index, wchar_t separator);

    // Formatting of the working range.
    void SetStyleDQ(Excel::XlHAlign h, Excel::XlVAlign v);
    // 0 centre, 1 left, 2 right, each centred vertically; others do nothing.
    void SetStyleDQ(int kind);
    void SetTextStyle(bool vertical, int angle);
    void SetFontStyle(const CString& fontName, int size, DWORD color);
    // "0." and `digits` zeros; a negative count does nothing.
    void SetPrecision(long digits);
    void SetWrapText(bool wrap);
    // The chosen edges and inside lines (none inside a one-row or one-column
    // range).
    void BorderAround(bool top, bool bottom, bool left, bool right, bool insideHorizontal,
                      bool insideVertical, Excel::XlLineStyle style, DWORD color);
    void SetBkColor(DWORD color);
    void SetOneRowWidth(long col, double width);
    // The column width a cell needs for the text, in the width of the
    // standard font's digits: its longest line, a character beyond ASCII
    // two (the wide scripts, and the signs a CJK font sets wide), any other
    // one, and one for the cell's margins.
    static double TextColumns(const CString& text);
    void SetOneLineHigh(long row, double height);
    void ManyToOne();
    void OneToMany();

    // Clipboard and rows.
    void Copy();
    void Copy(long row, long col);
    void Paste();
    void Clear();
    void Delete(long row);

    // The error's source, description and system text as one trace line.
    void DisPlayComError(_com_error& error);

    Excel::_ApplicationPtr m_app;
    Excel::WorkbooksPtr m_workbooks;
    Excel::_WorkbookPtr m_workbook;
    Excel::SheetsPtr m_sheets;
    Excel::_WorksheetPtr m_sheet;
    Excel::RangePtr m_range;
    Excel::BordersPtr m_borders;
    Excel::BorderPtr m_border;
    Excel::InteriorPtr m_interior;
    long m_startRow = 0;
    long m_startCol = 0;
    long m_endRow = 0;
    long m_endCol = 0;
    long m_initCount = 0;

private:
    void InitCom();
    // The widths the texts written need, by column, and the merges across
    // columns made, of the sheet m_trackedSheet; TrackSheet starts them
    // afresh for another current sheet.
    struct Merged {
        long row1, col1, row2, col2;
        double needed = 0; // the widest text written into it
    };
    void TrackSheet();
    std::map<long, double> m_neededWidths;
    std::vector<Merged> m_wideMerges;
    const void* m_trackedSheet = nullptr;
    Excel::RangePtr Cell(long row, long col);
    void KeepUnsavedWorkbooks();
    void DropReferences();
};

// Saves the workbook just written as `path` (an existing file is kept),
// closes it and releases the application; the outcome names the saved file,
// or tells why there is none (an empty path: no project folder).
commonkit::OfficeExportOutcome SaveExportWorkbook(CExcelBase& book, const CString& path);

#pragma GCC visibility pop

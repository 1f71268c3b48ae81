// Export of a table of texts to a new spreadsheet workbook through the
// spreadsheet application's automation ("Excel.Application").
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"
#include "mfc/cstring.h"

class CStringArray;
struct IDispatch;

namespace KV {

// Results of ExportToExcelTable.
enum {
    EXCEL_OK = 0,
    EXCEL_BADLAYOUT = -1,      // the cells are not a whole number of rows
    EXCEL_TOOMANYCOLUMNS = -2, // more than 512 columns
    EXCEL_NORUNTIME = -3,      // the component runtime cannot be initialised
    EXCEL_NOAPPLICATION = -4,  // the spreadsheet application cannot be started
    EXCEL_FILEINUSE = -5,      // the table was made but the file could not be saved: another program holds it
    EXCEL_CALLFAILED = -100,   // an automation call failed on the way
};

// Called after each data row with the last row's index and the row's index.
typedef void (*ExcelProgress)(int lastRow, int row);

// Writes the titles into row 1 and the cells (row by row, one per title)
// below, all as text; a width of -1 leaves a column out, and without widths a
// column is as wide as its longest text (at most 20). With `show` the
// application is shown and the workbook stays open; with `fileName` the
// workbook is saved under that name, and without one a shown workbook is
// kept in the work folder (KeepShownWorkbook).
int ExportToExcelTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                       ExcelProgress progress, const wchar_t* reserved, const int* widths, int show);

// The table shown in a new workbook as ExportToExcelTable shows it, the
// workbook kept: the outcome names the file it is kept in, or says why the
// table could not be shown or kept; `result`, when given, is
// ExportToExcelTable's.
commonkit::OfficeExportOutcome ShowExcelTable(const CStringArray& titles, const CStringArray& cells,
                                              const int* widths = nullptr, int* result = nullptr);

// Where a shown workbook of that name is kept: "<work folder><name>_<n>.xlsx"
// (its extension left off, "Book" for none), the first n whose file does
// not exist; empty without a work folder.
CString KeptWorkbookPath(const CString& bookName);
// A workbook shown to the user and not saved is saved, in the spreadsheet
// format, at KeptWorkbookPath of its name, so that closing the application
// loses nothing: the file; empty for a workbook saved already, and empty
// with `failure` saying why when it could not be kept.
CString KeepShownWorkbook(IDispatch* workbook, CString& failure);

} // namespace KV

#pragma GCC visibility pop

// Export of a table of texts to a new spreadsheet workbook through the
// spreadsheet application's automation ("Excel.Application").
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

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
// workbook is saved under that name.
int ExportToExcelTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                       ExcelProgress progress, const wchar_t* reserved, const int* widths, int show);

} // namespace KV

#pragma GCC visibility pop

// The spreadsheet form of the road data files: the rows of a text file, one
// sheet row each, every blank-separated field in its own cell, on a sheet of
// fixed name ("横断面自然标高", "土方结果" ...) of a workbook.
//
// Both functions start the spreadsheet application (CExcelBase) hidden, show
// the shared progress dialog while they work, close the application before
// they return, and report failures by message box (error icon) and false;
// nothing reaches the caller as an exception.
#pragma once
#pragma GCC visibility push(default)

#include <vector>

class CString;
class CStringArray;

namespace DL {

// Writes the rows into sheet `sheetName` of the workbook at `path`: an
// existing workbook keeps its other sheets and gets the named sheet cleared
// (or added); a new one gets the one sheet. The workbook is written as .xlsx
// content (whatever the extension) to a temporary file renamed over the
// path, so a failed write keeps the old file.
bool WriteStringArrayToExcel(const CString& sheetName, const CString& path, const CStringArray& rows);

// Appends the rows of sheet `sheetName` (an .xlsx or .xls workbook, told by
// content) to `rows`: cell values (not their displayed texts) joined with one
// blank. An empty first cell before a filled second one reads as "_"; from
// the second cell on, the first empty cell ends the row; a row whose first
// two cells are empty (a blank row, a note beside the rows) is passed over
// and the rows after it are read.
bool ReadStringArrayFromExcel(const CString& sheetName, const CString& path, CStringArray& rows);
// The same, with each row's number on the sheet (from 1) appended to
// `numbers`, so that a reader names the row the designer sees, and, when
// `gaps` is given, for each row the column (from 1) of the empty cell that
// ended it while a filled cell follows, 0 for a row read whole: a reader
// names that cell rather than read the row short of its words.
bool ReadStringArrayFromExcel(const CString& sheetName, const CString& path, CStringArray& rows,
                              std::vector<int>& numbers, std::vector<int>* gaps = nullptr);

} // namespace DL

#pragma GCC visibility pop

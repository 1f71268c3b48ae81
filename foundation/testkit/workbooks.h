// Saved workbooks read by an independent reader for the tests of the
// spreadsheet writers.
#pragma once

#include <string>

namespace suitetest {

// Every cell that openpyxl (an independent reader; `python` imports it,
// platform::test::PythonWithModule("openpyxl")) finds in the saved workbook
// `path` holds the same value through our spreadsheet layer, on every
// worksheet: the same text, or the same number; and every merged range
// openpyxl finds is one merge area of as many cells for our layer.
void ExpectXlsxReadersAgree(const std::string& python, const std::wstring& path);

// Every column of the first worksheet of the saved workbook `path`, as
// openpyxl reads its width, is as wide as each text it holds alone (a cell
// of that column, merged or not with cells below it) needs: the text as the
// cell shows it (a number with its number format's decimals), its longest
// line counted in the sheet's character units (a character that East Asian
// scripts set full width two, any other one). A failure names the cell, its
// text and both widths.
void ExpectXlsxColumnsHoldTheirTexts(const std::string& python, const std::wstring& path);

} // namespace suitetest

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

} // namespace suitetest

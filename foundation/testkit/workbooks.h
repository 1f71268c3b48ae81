// Saved workbooks read by an independent reader for the tests of the
// spreadsheet writers.
#pragma once

#include <string>

namespace suitetest {

// Every cell that openpyxl (an independent reader) finds in the saved
// workbook `path` holds the same value through our spreadsheet layer, on
// every worksheet: the same text, or the same number; and every merged range
// openpyxl finds is one merge area of as many cells for our layer. Without
// openpyxl nothing is checked, unless the independent readers are required
// (SUITE_REQUIRE_ORACLES): then it is a failure.
void ExpectXlsxReadersAgree(const std::wstring& path);

} // namespace suitetest

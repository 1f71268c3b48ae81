// The workbook form of the ground elevation file: its rows on the sheet
// "横断面自然标高", three rows per section.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

class CStringArray;

namespace Bghn::groundsheet {

inline constexpr const wchar_t* kSheetName = L"横断面自然标高";

// Writes the rows to the sheet (cleared, or added) of the workbook at the
// path; false when the workbook cannot be written.
bool WriteRows(const CString& path, const CStringArray& rows);
// Appends the sheet's rows, and to `numbers` each one's row on the sheet
// (from 1, the blank rows passed over counted); false (with the reader's
// message) when the workbook or its sheet cannot be read.
bool ReadRows(const CString& path, CStringArray& rows, std::vector<int>& numbers);

} // namespace Bghn::groundsheet

#pragma GCC visibility pop

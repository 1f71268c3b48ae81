/*
 * Both row functions bind the one sheet name to the shared workbook helpers, so writing and
 * reading address the same sheet.
 */
#include "groundsheet.h"

#include "roadstore/sheetarray.h"

#include "mfc/collections.h"

namespace Bghn::groundsheet {

bool WriteRows(const CString& path, const CStringArray& rows) {
    return DL::WriteStringArrayToExcel(kSheetName, path, rows);
}

bool ReadRows(const CString& path, CStringArray& rows, std::vector<int>& numbers) {
    return DL::ReadStringArrayFromExcel(kSheetName, path, rows, numbers);
}

} // namespace Bghn::groundsheet

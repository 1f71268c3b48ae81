// The rows of "tkset.cfg" as lines: which lines are rows, a row read into
// a record and a record written as a row, and a row replaced among the
// file's lines (comments and blank lines kept). Shared by CTkSettingFile
// and the reader's fuzz target.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/titleframes/tksetting.h"

class CStringArray;

namespace setupdesk::tkset {

// A line holding a row: neither blank nor a comment (";" or "//").
bool IsRowLine(const CString& line);
// The row's size name, unquoted and trimmed.
CString RowName(const CString& row);
// The record of a row; its name becomes `name`.
void ReadRow(const CString& row, const CString& name, CTkSettingFile::tagTkSetting& setting);
// ("A3" "1" "1" "1" "0" "0" "1.00" "5.00" "25.00" "1.00"): flags "1" or
// "0", the corner and type as whole numbers, the widths and margins "%.2f"
// in row order.
CString FormatRow(const CTkSettingFile::tagTkSetting& setting);
// The first row of that size name, compared without case; -1 when none.
int FindRow(const CStringArray& rows, const CString& name);
// Replaces the index-th row among the file's lines; false when the file
// holds no such row.
bool ReplaceRow(CStringArray& lines, int index, const CString& row);

} // namespace setupdesk::tkset

#pragma GCC visibility pop

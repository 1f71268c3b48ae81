// The rows of "tkset.cfg" as lines: which lines are rows, a row read into
// a record and a record written as a row, and a row replaced among the
// file's lines (comments and blank lines kept). Shared by CTkSettingFile
// and the reader's fuzz target.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/titleframes/tksetting.h"

class CStringArray;

namespace setupdesk::tkset {

// A line holding a row: neither blank (base/textlines.h: blanks are space,
// tab and the line ends, as every line reader trims them) nor a comment
// (";" or "//").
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
// Rewrites the index-th row of the file at the Windows path in place (in
// the file's encoding, through a temporary file): every other line, its
// blanks, comments and line ends stay byte for byte. False, the file as it
// was, when it cannot be read or written or holds no such row.
bool ReplaceRowInFile(const CString& path, int index, const CString& row);

} // namespace setupdesk::tkset

#pragma GCC visibility pop

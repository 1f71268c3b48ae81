// The old-pavement overlay's two lists in their files: ".bqo", the existing
// pavement's elevations ("原有路面高程数据文件"), and ".bqn", the
// reinforcement thicknesses in centimetres ("新设计路面高程数据文件"). One
// row a line, the stake cell, a comma and the second cell as typed (quoted
// where the reader would not take it back as typed); written
// in the ANSI code page with CR LF through a temporary file renamed over
// the old one, read also with LF ends or a UTF-8 byte-order mark.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

struct OverlayFileRow {
    CString stake;
    CString value;
};

// The file's lines: false when it is missing or cannot be read; lines
// starting with "//" or ";" after leading blanks are skipped when asked,
// every other line (an empty one too) is appended trimmed of its trailing
// blanks.
bool ReadOverlayLines(const wchar_t* path, CStringArray& lines, bool skipComments);
// A line's two cells: fields split at commas and blanks (a line wrapped in
// parentheses unwrapped first), surrounding double quotes removed; a
// missing field gives an empty cell, and an empty first field (",5") an
// empty stake.
OverlayFileRow OverlayRowOfLine(const CString& line);
// The rows of a file (every line read, comments skipped); false, `rows`
// untouched, when it cannot be read.
bool ReadOverlayFile(const wchar_t* path, std::vector<OverlayFileRow>& rows);
// A row's line, "stake,value" without trailing blanks, that the reader
// gives back as the row: the cells as typed, or a cell that would not read
// back as itself (one the separators would split, a text, an empty stake's
// neighbour taken for the stake ...) in double quotes. False, and an empty
// line, when no such line exists (a cell holding a quote or a line end).
bool OverlayLineOfRow(const OverlayFileRow& row, CString& line);
// Writes the rows (an empty list an empty file) and, once written, adds the
// file to the current project; a row without a line that reads back, or a
// failed write, shows a message naming the file (and the row) over `owner`,
// keeps the old file and adds nothing.
bool SaveOverlayFile(const wchar_t* path, const std::vector<OverlayFileRow>& rows, HWND owner);

#pragma GCC visibility pop

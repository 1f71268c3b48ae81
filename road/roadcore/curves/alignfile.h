// The text of the alignment files: read as base/textlines.h reads text (the
// system's ANSI code page, GBK, or UTF-8 behind a UTF-8 byte-order mark; lines
// end in CR LF, LF or a CR alone). Written
// in the ANSI code page with CR LF through a temporary file renamed over the
// old one.
#pragma once
#pragma GCC visibility push(default)

#include <vector>

#include "mfc/cstring.h"

class CStringArray;

namespace HhQx {

// Empties `lines` and fills it with the file's lines, each trimmed of blanks,
// tabs and line ends; empty lines and lines beginning with "//" or ";" are
// dropped. False when the file cannot be read.
// `numbers`, when given, gets each kept line's line in the file (from 1).
bool ReadAlignmentText(const CString& path, CStringArray& lines, std::vector<int>* numbers = nullptr);
// Writes the lines as the whole file; false (the old file kept) when it
// cannot be written.
bool WriteAlignmentText(const CString& path, const CStringArray& lines);

} // namespace HhQx

#pragma GCC visibility pop

// The file and text services the road model takes from the maker's
// foundation library (platform/makerlibs corelib), in the form the road
// model's readers and writers call them.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

namespace DL {

// True when a file or a folder exists at the path; false for an empty path.
bool CoreIsExist(const wchar_t* path);
// The file's lines in file order, each trimmed, without empty lines and
// lines beginning with ';'. False when the file does not read (the array is
// then empty).
bool CoreReadLines(const wchar_t* path, CStringArray& lines);
// Replaces the file by the lines, one a line, through a temporary file and a
// rename (a failed write keeps the old file). True on success.
bool CoreWriteLines(const wchar_t* path, const CStringArray& lines);
// Empties `pieces` and fills it with the pieces of the text between the
// separators, each trimmed of blanks and tabs; empty pieces are dropped.
// Returns their number.
int CoreSplit(const wchar_t* text, wchar_t separator, CStringArray& pieces);

} // namespace DL

#pragma GCC visibility pop

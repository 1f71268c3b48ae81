// The lines of the module's small text files (DLbkxx.dat, hzdl.dat, .zhd):
// key lines "key=value" and blocks of board lines "name=width" between a
// begin and an end marker. The files are read through the common text
// reader (trimmed lines, empty and comment lines dropped) and written
// through the common text writer (GBK, CR LF, a temporary file renamed over
// the old one).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "mfc/cstring.h"

class CStringArray;

// "<user settings folder>\<name>": where the module keeps its user files.
CString UserSettingsFilePath(const wchar_t* name);
// True when the line begins with the key; the value is all text after the
// first "=" (empty without one), so a value may hold "=" itself.
bool KeyLineValue(const CString& line, const wchar_t* key, CString& value);
// A board line: the kind from the trimmed text before the first "="
// (BkTypeFromName), the width from the number after it (0 when none).
CBkData BoardOfLine(const CString& line);
// "name=width" with the width in three decimals.
CString BoardLine(const CBkData& board);
// The boards of the lines after `i` up to the end marker (compared without
// regard to case); `i` is left on the end marker. False when the lines end
// first.
bool ReadBoardBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards);

#pragma GCC visibility pop

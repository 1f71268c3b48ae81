// The lines of the module's small text files (DLbkxx.dat, hzdl.dat, .zhd):
// key lines "key=value" and blocks of board lines "name=width" between a
// begin and an end marker. The files are read through the common text
// reader (trimmed lines, empty and comment lines dropped) and written
// through the common text writer (GBK, CR LF, a temporary file renamed over
// the old one).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

// The markers of the two sides' board blocks.
inline constexpr const wchar_t* kLeftBoardsBegin = L"[左侧板块开始]";
inline constexpr const wchar_t* kLeftBoardsEnd = L"[左侧板块结束]";
inline constexpr const wchar_t* kRightBoardsBegin = L"[右侧板块开始]";
inline constexpr const wchar_t* kRightBoardsEnd = L"[右侧板块结束]";
// The markers of a pipe block of a standard cross-section data file.
inline constexpr const wchar_t* kPipeBlockBegin = L"[管沟管线开始]";
inline constexpr const wchar_t* kPipeBlockEnd = L"[管沟管线结束]";

// "<user settings folder>\<name>": where the module keeps its user files
// ("" without a user settings folder).
CString UserSettingsFilePath(const wchar_t* name);
// The current project folder, where the file dialogs start ("" without the
// application information).
CString ProjectFolder();
// True when the line begins with the key; the value is all text after the
// first "=" (empty without one), so a value may hold "=" itself.
bool KeyLineValue(const CString& line, const wchar_t* key, CString& value);
// A board line: the kind from the trimmed text before the first "="
// (BkTypeFromName), the width from the number after it (0 when none).
CBkData BoardOfLine(const CString& line);
// "name=width" with the width in three decimals.
CString BoardLine(const CBkData& board);
// A key line made by the format with one value, appended.
template <class Value> void AddKeyLine(CStringArray& lines, const wchar_t* format, Value value) {
    CString line;
    line.Format(format, value);
    lines.Add(line);
}
// The begin marker, a board line a board and the end marker, appended.
void AddBoardBlock(CStringArray& lines, const wchar_t* begin, const wchar_t* end, const CBkDataArray& boards);
// The integer and the number of a key line's value (0 when it is none).
int KeyInt(const CString& value);
double KeyNumber(const CString& value);
// The boards of the lines after `i` up to the end marker (compared without
// regard to case); `i` is left on the end marker. False when the lines end
// first.
bool ReadBoardBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards);

#pragma GCC visibility pop

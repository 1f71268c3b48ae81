// The lines of the module's small text files (DLbkxx.dat, hzdl.dat, .zhd):
// key lines "key=value" and blocks of board lines "name=width" between a
// begin and an end marker. The files are read through the common text
// reader (trimmed lines, empty and comment lines dropped) and written
// through the common text writer (GBK, CR LF, a temporary file renamed over
// the old one).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "commonkit/fileutil.h"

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
// The lines of a key file as the file holds them: each trimmed, a comment
// line ("//", ";") emptied, so that lines[i] is the file's line i + 1 (a
// fault names its line). The common text reader's result.
KV::FO_ErrorStatus ReadKeyFileLines(const CString& path, CStringArray& lines);
// Names line i of the file as the row rule does and refuses the file:
// "文件<path>第<i + 1>行有错:<fault>，该文件未读入。" in the module's message
// box; false.
bool RefuseKeyFileLine(const CString& path, INT_PTR i, const CString& fault);
// A board name of the files: "快车道", "慢车道", "绿化带", "人行道" or "路肩"
// (trimmed, without regard to case).
bool IsBoardName(const CString& name);
// A board line "name=width": a board name (kind by BkTypeFromName) and a
// plain width. False with the fault ("  宽度 abc 表示有问题") otherwise.
bool ReadBoardLine(const CString& line, CBkData& board, CString& fault);
// A board line of a standard cross-section file "name=width slope crown":
// a board name, then three words by the row rule (width and slope plain
// numbers, the crown a whole number). False with the fault otherwise.
bool ReadSectionBoardLine(const CString& line, CString& name, double& width, double& slope, int& crown,
                          CString& fault);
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
// The number and the whole number of a key line's value by the row rule
// (KV::ReadPlainNumber, KV::ReadWholeInt; the value trimmed): false, the
// number untouched, for a value that is no number ("abc", "1e2", "3.5O0").
bool KeyNumber(const CString& value, double& number);
bool KeyInt(const CString& value, int& number);
// The number of a list cell or a choice the dialog wrote itself or a designer
// typed through its number edit, by the typed fields' rule
// (ui::ReadTypedNumber); 0 when it is none.
double ShownNumber(const CString& text);
// The boards of the lines after `i` up to the end marker (compared without
// regard to case), empty lines passed over; `i` is left on the end marker.
// False when the lines end first (`fault` empty) or a line is no board line
// (`fault` says why, `i` on that line).
bool ReadBoardBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards,
                    CString& fault);

#pragma GCC visibility pop

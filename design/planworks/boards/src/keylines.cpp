// Key lines and board blocks (keylines.h).
#include "planworks/boards/keylines.h"

#include "planworks/boards/boardkinds.h"

#include "roadcore/frame/appinfo.h"

#include <cwchar>

CString UserSettingsFilePath(const wchar_t* name) {
    // Without a user settings folder there is no such file: never the root
    // of the drive, which every user shares.
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"";
    if (folder.IsEmpty()) return CString();
    return folder + L"\\" + name;
}

CString ProjectFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

bool KeyLineValue(const CString& line, const wchar_t* key, CString& value) {
    if (line.Left(static_cast<int>(std::wcslen(key))) != key) return false;
    const int eq = line.Find(L'=');
    value = eq < 0 ? CString() : line.Mid(eq + 1);
    return true;
}

CBkData BoardOfLine(const CString& line) {
    CBkData board;
    const int eq = line.Find(L'=');
    board.m_nType = BkTypeFromName(eq < 0 ? line : line.Left(eq));
    board.m_dWidth = eq < 0 ? 0.0 : KeyNumber(line.Mid(eq + 1));
    return board;
}

CString BoardLine(const CBkData& board) {
    CString line;
    line.Format(L"%s=%.3f", BkTypeName(board.m_nType).GetString(), board.m_dWidth);
    return line;
}

void AddBoardBlock(CStringArray& lines, const wchar_t* begin, const wchar_t* end,
                   const CBkDataArray& boards) {
    lines.Add(begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        lines.Add(BoardLine(boards[i]));
    lines.Add(end);
}

int KeyInt(const CString& value) {
    return static_cast<int>(std::wcstol(value.GetString(), nullptr, 10));
}

double KeyNumber(const CString& value) {
    return std::wcstod(value.GetString(), nullptr);
}

bool ReadBoardBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards) {
    boards.RemoveAll();
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        boards.Add(BoardOfLine(lines[i]));
    }
    return false;
}

// Key lines and board blocks (keylines.h).
#include "planworks/boards/keylines.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/planmessage.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "ui/dialog.h"

#include <cwchar>

// Supplies the shared parts for reading and writing the module's text files: file locations, key
// lines, board lines and marked blocks. Readers load a file with ReadKeyFileLines, which keeps
// line positions, and walk it by index, so a fault can be reported with its line number. A board
// line is split at "=" and its name checked before the numbers are parsed. Parsing functions
// return false with a fault text and leave the message to the caller, which shows it through
// RefuseKeyFileLine.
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
    // Compares the beginning only and with regard to case, unlike the block markers. A longer key
    // that starts with the same text matches as well.
    if (line.Left(static_cast<int>(std::wcslen(key))) != key) return false;
    const int eq = line.Find(L'=');
    value = eq < 0 ? CString() : line.Mid(eq + 1);
    return true;
}

KV::FO_ErrorStatus ReadKeyFileLines(const CString& path, CStringArray& lines) {
    const KV::FO_ErrorStatus status = KV::ReadTextFileToStringArray2(path.GetString(), lines, false, nullptr, nullptr);
    // Comments are emptied, not removed, because removal would shift the later indexes and make
    // the reported line numbers wrong. Only the start of a line counts, so "//" within a value
    // stays.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (lines[i].Left(2) == L"//" || lines[i].Left(1) == L";") lines[i].Empty();
    return status;
}

bool RefuseKeyFileLine(const CString& path, INT_PTR i, const CString& fault) {
    // Turns the index from 0 into a line number from 1. The constant false lets a reader end with
    // "return RefuseKeyFileLine(...)".
    ShowPlanMessage((KV::RowFaultText(path, static_cast<int>(i) + 1, fault) + L"，该文件未读入。").GetString());
    return false;
}

bool IsBoardName(const CString& name) {
    CString trimmed = name;
    trimmed.Trim();
    // Walks the kinds as consecutive numbers from kFast to kWalk. The shoulder has no kind in this
    // enum and is therefore compared separately.
    for (int kind = CBkData::kFast; kind <= CBkData::kWalk; ++kind)
        if (trimmed.CompareNoCase(BkTypeName(kind)) == 0) return true;
    return trimmed.CompareNoCase(L"路肩") == 0;
}

namespace {
// The name before "=" and the text after it; false with the fault when the
// line has no "=" or names no board.
bool SplitBoardLine(const CString& line, CString& name, CString& value, CString& fault) {
    // Splits at the first "=". Without one the whole line goes into the fault; with a wrong name
    // just the name does.
    const int eq = line.Find(L'=');
    if (eq < 0) {
        fault = KV::RowWordFault(L"板块", line);
        return false;
    }
    name = line.Left(eq);
    name.Trim();
    if (!IsBoardName(name)) {
        fault = KV::RowWordFault(L"板块名称", name);
        return false;
    }
    value = line.Mid(eq + 1);
    value.Trim();
    return true;
}
} // namespace

bool ReadBoardLine(const CString& line, CBkData& board, CString& fault) {
    CString name, value;
    if (!SplitBoardLine(line, name, value, fault)) return false;
    double width = 0;
    if (!KeyNumber(value, width)) {
        fault = KV::RowWordFault(L"宽度", value);
        return false;
    }
    // The board is changed only after name and width have both passed. No range is tested here; a
    // width of 0 or less is a matter for CheckBoards.
    board.m_nType = BkTypeFromName(name);
    board.m_dWidth = width;
    return true;
}

bool ReadSectionBoardLine(const CString& line, CString& name, double& width, double& slope, int& crown,
                          CString& fault) {
    CString value;
    if (!SplitBoardLine(line, name, value, fault)) return false;
    KV::RowLayout layout;
    // The text after "=" is read as a row of its own with three words: "快车道=3.500 1.500 1" gives
    // width 3.5, slope 1.5 and crown 1.
    layout.words = {{L"宽度", {}}, {L"横坡", {}}, {L"路拱", KV::ReadWholeNumber}};
    layout.least = 3;
    layout.what = L"板块";
    KV::RowRead row;
    if (!KV::ReadRow(value, layout, row)) {
        fault = row.fault;
        return false;
    }
    width = row.values[0];
    slope = row.values[1];
    crown = static_cast<int>(row.values[2]);
    return true;
}

CString BoardLine(const CBkData& board) {
    CString line;
    // Rounds to three decimals, so a width of 3.1416 is stored as 3.142 and comes back as that.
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

bool KeyNumber(const CString& value, double& number) {
    // KeyLineValue returns the text after "=" untrimmed, so "板块类型= 3" arrives here with a leading
    // blank.
    CString trimmed = value;
    trimmed.Trim();
    return KV::ReadPlainNumber(trimmed, number);
}

bool KeyInt(const CString& value, int& number) {
    CString trimmed = value;
    trimmed.Trim();
    return KV::ReadWholeInt(trimmed, number);
}

double ShownNumber(const CString& text) {
    // The 0 set here is what the caller gets for text that is no number, so such text cannot be
    // told from a typed 0.
    double value = 0.0;
    ui::ReadTypedNumber(text, value);
    return value;
}

bool ReadBoardBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards,
                    CString& fault) {
    boards.RemoveAll();
    fault.Empty();
    // Starts after the begin marker that i stands on. If the end marker is missing and another
    // block's begin marker follows, that marker has no "=" and is reported as a faulty line; only
    // running out of lines returns false with an empty fault. On false `boards` may hold the
    // boards read so far.
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        CBkData board;
        if (!ReadBoardLine(lines[i], board, fault)) return false;
        boards.Add(board);
    }
    return false;
}

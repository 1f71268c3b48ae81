// The overlay's .bqo and .bqn files.
#include "gradeworks/profilenotes/overlayfiles.h"

#include "gradeworks/elevations/projectfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "base/textlines.h"
#include "base/winconst.h"
#include "win/msgbox.h"

bool ReadOverlayLines(const wchar_t* path, CStringArray& lines, bool skipComments) {
    if (path == nullptr || !KV::IsExist(path)) return false;
    CStringArray read;
    if (KV::ReadTextFileToStringArray2(path, read, false, nullptr, nullptr) != KV::FO_OK) return false;
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        CString line = read[i];
        line.TrimRight(platform::kBlankCharacters);
        CString start = line;
        start.TrimLeft(platform::kBlankCharacters);
        if (skipComments && (start.Left(2) == L"//" || start.Left(1) == L";")) continue;
        lines.Add(line);
    }
    return true;
}

OverlayFileRow OverlayRowOfLine(const CString& line) {
    CString text = line;
    text.Trim(platform::kBlankCharacters);
    // An empty first field keeps its place: the field reader passes over a
    // comma before the first field, which would make ",5" the stake 5.
    CString body = text;
    if (body.Left(1) == L"(") body = body.GetLength() >= 2 ? body.Mid(1, body.GetLength() - 2) : CString();
    body.TrimLeft(L' ');
    if (body.Left(1) == L",") return {CString(), KV::Nth(body, 0, true)};
    return {KV::Nth(text, 0, true), KV::Nth(text, 1, true)};
}

bool ReadOverlayFile(const wchar_t* path, std::vector<OverlayFileRow>& rows) {
    CStringArray lines;
    if (!ReadOverlayLines(path, lines, true)) return false;
    rows.clear();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) rows.push_back(OverlayRowOfLine(lines[i]));
    return true;
}

namespace {

// A cell as written: as it is, or in double quotes, which the reader
// removes.
CString OverlayCell(const CString& cell, bool quoted) {
    return quoted ? L"\"" + cell + L"\"" : cell;
}

// Whether the reader gives `line` back as `row`: one line, no comment, the
// same two cells.
bool OverlayReadsBack(const CString& line, const OverlayFileRow& row) {
    if (line.Find(L'\n') >= 0) return false;
    CString read = line;
    read.Trim(platform::kBlankCharacters);
    if (read.Left(2) == L"//" || read.Left(1) == L";") return false;
    const OverlayFileRow back = OverlayRowOfLine(read);
    return back.stake == row.stake && back.value == row.value;
}

} // namespace

bool OverlayLineOfRow(const OverlayFileRow& row, CString& line) {
    // The cells as typed where the reader takes them back so, else the
    // stake, the value or both in quotes.
    for (int quotes = 0; quotes < 4; ++quotes) {
        line = OverlayCell(row.stake, (quotes & 1) != 0) + L"," + OverlayCell(row.value, (quotes & 2) != 0);
        line.TrimRight(platform::kBlankCharacters);
        if (OverlayReadsBack(line, row)) return true;
    }
    line.Empty();
    return false;
}

bool SaveOverlayFile(const wchar_t* path, const std::vector<OverlayFileRow>& rows, HWND owner) {
    CStringArray lines;
    for (size_t i = 0; i < rows.size(); ++i) {
        CString line;
        if (!OverlayLineOfRow(rows[i], line)) {
            CString text;
            text.Format(L"文件 %s 保存失败!第%d行“%s,%s”写入文件后不能原样读回。", path, static_cast<int>(i) + 1,
                        rows[i].stake.GetString(), rows[i].value.GetString());
            ::MessageBox(owner, text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
            return false;
        }
        lines.Add(line);
    }
    if (KV::WriteStringArrayToTextFile(path, lines, false) != KV::FO_OK) {
        CString text;
        text.Format(L"文件 %s 保存失败!", path);
        ::MessageBox(owner, text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    AddSavedFileToProject(path);
    return true;
}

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
    return {KV::Nth(text, 0, true), KV::Nth(text, 1, true)};
}

bool ReadOverlayFile(const wchar_t* path, std::vector<OverlayFileRow>& rows) {
    CStringArray lines;
    if (!ReadOverlayLines(path, lines, true)) return false;
    rows.clear();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) rows.push_back(OverlayRowOfLine(lines[i]));
    return true;
}

CString OverlayLineOfRow(const OverlayFileRow& row) {
    CString line = row.stake + L"," + row.value;
    line.TrimRight(platform::kBlankCharacters);
    return line;
}

bool SaveOverlayFile(const wchar_t* path, const std::vector<OverlayFileRow>& rows, HWND owner) {
    CStringArray lines;
    for (const OverlayFileRow& row : rows) lines.Add(OverlayLineOfRow(row));
    if (KV::WriteStringArrayToTextFile(path, lines, false) != KV::FO_OK) {
        CString text;
        text.Format(L"文件 %s 保存失败!", path);
        ::MessageBox(owner, text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    AddSavedFileToProject(path);
    return true;
}

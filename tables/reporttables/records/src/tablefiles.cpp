// The temporary table files of one run and their readers.
#include "reporttables/records/tablefiles.h"
#include "commonkit/rowfile.h"

#include "commonkit/fileutil.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <cwchar>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// The fields of a line trimmed of blanks: runs of blanks and tabs separate
// them; a field that begins with a double quote runs to the next one (the
// quotes kept), then on to the next blank.
std::vector<CString> TableFileFields(const std::wstring& line) {
    std::vector<CString> fields;
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && blank(line[i]))
            ++i;
        if (i >= n) break;
        const std::size_t start = i;
        if (line[i] == L'"') {
            const std::size_t close = line.find(L'"', i + 1);
            i = close == std::wstring::npos ? n : close + 1;
        }
        while (i < n && !blank(line[i]))
            ++i;
        fields.emplace_back(line.substr(start, i - start).c_str());
    }
    return fields;
}

// One enclosing double quote dropped at each end.
CString WithoutEnclosingQuotes(CString field) {
    if (field.GetLength() > 0 && field[0] == L'"') field.Delete(0);
    if (field.GetLength() > 0 && field[field.GetLength() - 1] == L'"') field.Truncate(field.GetLength() - 1);
    return field;
}

// The file's lines trimmed of blanks; false, after the message box, when it
// cannot be read.
// The reader's complaint: into `error` when one is given, else a box.
void TableFileError(const CString& text, CString* error) {
    if (error != nullptr)
        *error = text;
    else
        MessageBox(nullptr, text, L"出错", MB_OK);
}

bool ReadTableFileLines(const CString& path, std::vector<std::wstring>& lines, CString* error = nullptr) {
    std::vector<platform::TextLine> read;
    if (!platform::ReadTextFileLines(platform::MapPath(path.GetString()), read)) {
        TableFileError(L"不能读取" + path + L"文件!", error);
        return false;
    }
    lines.clear();
    for (const platform::TextLine& line : read) {
        CString text(line.text.c_str());
        text.Trim(platform::kBlankCharacters);
        lines.emplace_back(text.GetString());
    }
    return true;
}

int FieldNumber(const CString& field) {
    int value = 0; // a word of the table file (no whole number: 0)
    KV::ReadWholeInt(field, value);
    return value;
}

} // namespace

namespace reporttables {

CTableTempFile::CTableTempFile(const wchar_t* stem, const wchar_t* extension) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetTempPath(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring suffix = extension ? extension : L"";
    std::string native = platform::MapPath((std::wstring(folder) + stem + L"-XXXXXX" + suffix).c_str());
    // Made exclusively, readable and writable by the user alone.
    const int fd = ::mkstemps(native.data(), static_cast<int>(platform::WideToUtf8(suffix).size()));
    if (fd < 0) return;
    ::close(fd);
    m_path = platform::UnmapPath(native).c_str();
}

CTableTempFile::~CTableTempFile() {
    if (m_path.IsEmpty()) return;
    std::error_code ignored;
    std::filesystem::remove(platform::MapPath(m_path.GetString()), ignored);
}

bool CTableTempFile::WriteLines(const CStringArray& lines) const {
    if (m_path.IsEmpty()) return false;
    std::wstring text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        text += lines[i].GetString();
        text += L"\r\n";
    }
    return platform::ReplaceFileContents(platform::MapPath(m_path.GetString()), platform::WideToAnsi(text), false);
}

} // namespace reporttables

bool ReadZzzbbTableFile(const CString& path, CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&>& rows) {
    return ReadZzzbbTableFile(path, rows, nullptr);
}

bool ReadZzzbbTableFile(const CString& path, CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&>& rows, CString* error) {
    std::vector<std::wstring> lines;
    if (!ReadTableFileLines(path, lines, error)) return false;
    rows.RemoveAll();
    for (const std::wstring& line : lines) {
        const std::vector<CString> fields = TableFileFields(line);
        if (fields.size() != 4) {
            TableFileError(L"临时文件格式有误!", error);
            return false;
        }
        ZZZBB_STRUCT row;
        for (int i = 0; i < 4; ++i) {
            row.m_text[i] = fields[static_cast<std::size_t>(i)];
            row.m_text[i].Trim(L'"');
        }
        // The direction: its closing quote (the seconds of a degree text)
        // back only when it had one.
        const bool closingQuote = fields[3].GetLength() > 0 && fields[3][fields[3].GetLength() - 1] == L'"';
        CString& direction = row.m_text[3];
        direction.Replace(L"%%d", L"°");
        direction.TrimRight(L'\\');
        if (closingQuote) direction += L'"';
        rows.Add(row);
    }
    return true;
}

bool ReadLjtsfjsbTableFile(const CString& path, CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&>& rows,
                           CString& title, CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&>& subtotals,
                           CStringArray& notes) {
    return ReadLjtsfjsbTableFile(path, rows, title, subtotals, notes, nullptr);
}

bool ReadLjtsfjsbTableFile(const CString& path, CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&>& rows,
                           CString& title, CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&>& subtotals,
                           CStringArray& notes, CString* error, CString* tableNote) {
    std::vector<std::wstring> lines;
    if (!ReadTableFileLines(path, lines, error)) return false;
    rows.RemoveAll();
    for (const std::wstring& line : lines) {
        std::vector<CString> fields = TableFileFields(line);
        const std::size_t n = fields.size();
        for (CString& field : fields)
            field = WithoutEnclosingQuotes(field);
        // Field k counts from 1, as the file's writer numbers them.
        const auto field = [&fields](std::size_t k) { return fields[k - 1]; };
        if (n == 1) {
            title = field(1);
        } else if (n == 16 || n == 26 || n == 29 ||
                   (n == kLjtsfjsbSubtotalFields && (field(1) == L"本页小计" || field(1) == L"本公里小计"))) {
            // The subtotal's texts in field order; a line of 26 (an older
            // file's) has no long haul and no total haul, one of 29 no fill
            // made in place.
            LJTSFJSB_XJ_STRUCT subtotal;
            for (std::size_t t = 0; t < n - 1; ++t)
                subtotal.m_text[t] = field(t + 2);
            subtotals.Add(subtotal);
        } else if (n > 26) {
            LJTSFJSB_STRUCT row;
            for (std::size_t t = 0; t < 18; ++t)
                row.m_text[t] = field(t + 1);
            for (std::size_t t = 18; t < 24; ++t)
                row.m_text[t] = field(t + 3);
            if (n == 31 || n == kLjtsfjsbRowFields) {
                for (std::size_t t = 24; t < 28; ++t)
                    row.m_text[t] = field(t + 3);
                // A row of 31 fields (an older file's) has no long haul and
                // no total haul.
                if (n == kLjtsfjsbRowFields) {
                    for (std::size_t t = 28; t < 31; ++t)
                        row.m_text[t] = field(t + 3);
                    row.m_text[31] = field(19);
                    row.m_text[32] = field(20);
                }
                row.m_nKmFlag = FieldNumber(field(n));
            } else {
                row.m_nKmFlag = FieldNumber(field(27));
            }
            rows.Add(row);
        } else if (n == 19) {
            LJTSFJSB_STRUCT row;
            for (std::size_t t = 0; t < 3; ++t)
                row.m_text[t] = field(t + 1);
            row.m_nKmFlag = FieldNumber(field(19));
            rows.Add(row);
        } else if (n == 2) {
            CString note = field(2);
            note.Replace(L"|", L"\n");
            notes.Add(note);
        } else if (n == 3 && field(1) == kLjtsfjsbTableNoteLabel) {
            if (tableNote != nullptr) *tableNote = field(2);
        }
    }
    return true;
}

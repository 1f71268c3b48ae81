/*
 * Passes short texts between a CAD window and an exe window through one named block of shared
 * memory. The block holds a single text of records split by ";", each with seven fields split by
 * "," and found by the number of either window. Changing a record means reading and parsing the
 * whole text, editing, and writing it all back. SetCadHWnd comes first, as it adds the record;
 * SetExeHWnd then enters the exe window, and after that each side looks the record up by its own
 * number. Requests and the ground file path go from exe to CAD, results from CAD to exe.
 */
#include "roadstore/share.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "commonkit/debugtrace.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/mapping.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Share {
namespace {

using Record = std::vector<std::wstring>; // the values of the fields
constexpr std::size_t kFields = 7;
enum Field { kCad = 0, kExe = 1, kPath = 2, kName = 3, kRequest = 4, kResult = 5, kGroundFile = 6 };

// The block, mapped for the life of the process (so the text outlives single
// operations as long as a process holds it); null when it cannot be had.
char16_t* Block() {
    // The lambda runs once, on the first call, and its outcome is kept: after a failure later
    // calls return null again without another try.
    static char16_t* block = []() -> char16_t* {
        HANDLE mapping =
            CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockBytes, kBlockName);
        if (!mapping) {
            DebugPrintf(L"\nUnexpect shared block not created");
            return nullptr;
        }
        void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kBlockBytes);
        if (!view) {
            CloseHandle(mapping);
            DebugPrintf(L"\nUnexpect shared block not mapped");
            return nullptr;
        }
        return static_cast<char16_t*>(view); // the view keeps the mapping
    }();
    return block;
}

// Stops at the first zero unit or at kMaxTextLength, so a missing terminator cannot carry the scan
// further. Having no block reads the same as an empty text.
std::wstring ReadText() {
    const char16_t* block = Block();
    if (!block) return std::wstring();
    std::size_t n = 0;
    while (n < static_cast<std::size_t>(kMaxTextLength) && block[n] != 0)
        ++n;
    return platform::Utf16ToWide(std::u16string_view(block, n));
}

// The limit is tested after conversion because it counts UTF-16 units, and one character may need
// two. A text may fill kMaxTextLength units exactly, so the block must have room for one unit
// more, the closing zero.
bool WriteText(const std::wstring& text) {
    char16_t* block = Block();
    if (!block) return false;
    const std::u16string units = platform::WideToUtf16(text);
    if (units.size() > static_cast<std::size_t>(kMaxTextLength)) return false; // the block stays as it was
    std::memcpy(block, units.data(), units.size() * sizeof(char16_t));
    block[units.size()] = 0;
    return true;
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring Trimmed(const std::wstring& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The records of the text. A field whose first character (after blanks) is
// a double quote runs to the matching quote ("" inside standing for one
// quote) and may hold separators; the other fields end at the next "," or
// ";". Empty records (runs of ";") are dropped.
std::vector<Record> Parse(const std::wstring& text) {
    std::vector<Record> records;
    Record record;
    std::wstring field;
    bool fieldQuoted = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // A quoted value keeps its outer blanks; a plain one is trimmed, which also removes the blank
    // Join puts after each comma.
    auto endField = [&]() {
        record.push_back(fieldQuoted ? field : Trimmed(field));
        field.clear();
        fieldQuoted = false;
    };
    auto endRecord = [&]() {
        endField();
        // A lone empty field is what ";;" yields between its separators; a single "," gives two
        // empty fields and is kept as a record.
        const bool empty = record.size() == 1 && record[0].empty();
        if (!empty) records.push_back(record);
        record.clear();
    };
    while (i < n) {
        // The start of a field: blanks, then perhaps a quoted value.
        std::size_t j = i;
        while (j < n && IsBlank(text[j]))
            ++j;
        if (j < n && text[j] == L'"') {
            std::wstring value;
            std::size_t k = j + 1;
            bool closed = false;
            while (k < n) {
                if (text[k] == L'"') {
                    // A doubled quote is looked for before a closing one, so "a""b" gives a"b and
                    // does not end after the a.
                    if (k + 1 < n && text[k + 1] == L'"') {
                        value += L'"';
                        k += 2;
                        continue;
                    }
                    closed = true;
                    ++k;
                    break;
                }
                value += text[k++];
            }
            while (closed && k < n && IsBlank(text[k]))
                ++k;
            // Only a separator or the end may follow the closing quote. In "a" b, c the first
            // field is therefore read as plain text and keeps its quotes.
            if (closed && (k == n || text[k] == L',' || text[k] == L';')) {
                field = value;
                fieldQuoted = true;
                i = k;
            } else {
                // Not a quoted value after all: read as plain text.
                std::size_t e = j;
                while (e < n && text[e] != L',' && text[e] != L';')
                    ++e;
                field = text.substr(i, e - i);
                i = e;
            }
        } else {
            std::size_t e = i;
            while (e < n && text[e] != L',' && text[e] != L';')
                ++e;
            field = text.substr(i, e - i);
            i = e;
        }
        if (i >= n) break;
        if (text[i] == L',') {
            endField();
        } else {
            endRecord();
        }
        ++i;
    }
    // Closes the record the text ends in. Testing record keeps a last empty field: "5," gives two
    // fields, so a new record of one number and six empty fields reads back as seven. After a
    // final ";" nothing is pending and no record is added.
    if (!field.empty() || fieldQuoted || !record.empty()) endRecord();
    return records;
}

// A value as written: in quotes when it holds a separator, or when its
// quotes would be taken for the quotes of a field.
std::wstring Encode(const std::wstring& value) {
    // The value a,b is written "a,b" and the value "a" b is written """a"" b"; Parse turns both
    // back. A value written bare loses the blanks at its ends when read.
    const bool separators = value.find_first_of(L",;") != std::wstring::npos;
    const std::wstring t = Trimmed(value);
    bool quoteLike = false;
    if (!t.empty() && t[0] == L'"') {
        // "x" with no other quote reads back as x, as plain values in quotes do.
        const bool plainQuoted = t.size() >= 2 && t.back() == L'"' && t.find(L'"', 1) == t.size() - 1;
        quoteLike = !plainQuoted;
    }
    if (!separators && !quoteLike) return value;
    std::wstring out = L"\"";
    for (wchar_t c : value) {
        if (c == L'"') out += L'"';
        out += c;
    }
    return out + L"\"";
}

std::wstring Join(const std::vector<Record>& records) {
    std::wstring text;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r) text += L";";
        for (std::size_t f = 0; f < records[r].size(); ++f) {
            if (f) text += L", ";
            text += Encode(records[r][f]);
        }
    }
    return text;
}

// The window's number: the process id above the handle's 32 bits, so that
// windows of two processes never share one.
std::wstring WindowNumber(HWND window) {
    // Process 2 with handle 5 gives 2 * 4294967296 + 5 = 8589934597. The mask keeps higher handle
    // bits out of the process id.
    const auto handle = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window)) & 0xFFFFFFFFu;
    const std::uint64_t number = (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) | handle;
    return std::to_wstring(static_cast<long long>(number));
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CString(a).CompareNoCase(b.c_str()) == 0;
}

// Returns the first match as a pointer into the caller's vector, valid until records are added or
// erased. Records too short to have the key are passed over, and an empty key never matches, since
// a number has at least one digit.
Record* Find(std::vector<Record>& records, Field key, HWND window) {
    const std::wstring number = WindowNumber(window);
    for (Record& r : records)
        if (r.size() > static_cast<std::size_t>(key) && SameText(r[key], number)) return &r;
    return nullptr;
}

bool SetField(Field key, HWND window, Field field, const CString& value) {
    std::vector<Record> records = Parse(ReadText());
    Record* record = Find(records, key, window);
    // A record without exactly seven fields is not edited, and the block stays as it was.
    if (!record || record->size() != kFields) return false;
    (*record)[field] = value.str();
    return WriteText(Join(records));
}

CString GetField(Field key, HWND window, Field field, bool& found) {
    std::vector<Record> records = Parse(ReadText());
    const Record* record = Find(records, key, window);
    // Tells a field that is present but empty from one that is missing; both return an empty
    // string.
    found = record && record->size() > static_cast<std::size_t>(field);
    return found ? CString((*record)[field]) : CString();
}

CString GetField(Field key, HWND window, Field field) {
    bool found = false;
    return GetField(key, window, field, found);
}

} // namespace

CString GetAllData() {
    return CString(ReadText());
}

CString GetTmTqTempFilePath() {
    wchar_t temp[MAX_PATH + 1] = {};
    // GetTempPath gives 0 on failure and the needed size when the buffer is too short. Its path
    // ends in a backslash, so the folder name is appended directly.
    const DWORD n = GetTempPath(MAX_PATH, temp);
    if (n == 0 || n > MAX_PATH) return CString();
    CString folder = CString(temp) + L"roadsuite-" + CString(std::to_wstring(::getuid()).c_str());
    const std::string native = platform::MapPath(folder.str());
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
        DebugPrintf(L"\nUnexpect exchange folder not made:%s", folder.GetString());
        return CString();
    }
    // Ours alone: a folder of another user, or a link, is never used.
    struct stat st {};
    // lstat reports a link itself and not its target, so a link to a directory fails S_ISDIR.
    if (::lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        DebugPrintf(L"\nUnexpect exchange folder not private:%s", folder.GetString());
        return CString();
    }
    // Rights of group and others are taken away: 0755 & 077 is 055, so the mode becomes 0700; 0700
    // & 077 is 0 and needs no change.
    if ((st.st_mode & 077) != 0 && ::chmod(native.c_str(), 0700) != 0) return CString();
    return folder + L"\\222.Temp";
}

// Older records of the window are dropped so that Find meets the new one, which goes last because
// SetExeHWnd fills in the last record.
bool SetCadHWnd(HWND cadWindow) {
    std::vector<Record> records = Parse(ReadText());
    const std::wstring number = WindowNumber(cadWindow);
    // Runs from the end so that erasing does not shift the records still to be looked at.
    for (std::size_t i = records.size(); i-- > 0;)
        if (!records[i].empty() && SameText(records[i][kCad], number))
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    Record fresh(kFields);
    fresh[kCad] = number;
    records.push_back(fresh);
    return WriteText(Join(records));
}

// The whole record goes, the exe window's number with it, so the exe side no longer finds it
// either.
void ClearCadHWnd(HWND cadWindow) {
    std::vector<Record> records = Parse(ReadText());
    if (records.empty()) return;
    const std::wstring number = WindowNumber(cadWindow);
    for (std::size_t i = records.size(); i-- > 0;)
        if (!records[i].empty() && SameText(records[i][kCad], number))
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    WriteText(Join(records)); // never longer than before
}

// The CAD window is not named here: the exe window joins the record added last. Without a record
// the result is false.
bool SetExeHWnd(HWND exeWindow) {
    std::vector<Record> records = Parse(ReadText());
    if (records.empty() || records.back().size() != kFields) return false;
    records.back()[kExe] = WindowNumber(exeWindow);
    return WriteText(Join(records));
}

// Path and name are two separate rewrites of the block, so false can also mean that the path is
// stored and the name is not.
bool SetFilePathAndFileNameByCadHWnd(HWND cadWindow, const CString& path, const CString& name) {
    if (!SetField(kCad, cadWindow, kPath, path)) return false;
    return SetField(kCad, cadWindow, kName, name);
}

// On failure path comes back empty, and name is left alone when the path lookup already failed.
bool GetFilePathAndFileNameByExeHWnd(HWND exeWindow, CString& path, CString& name) {
    bool found = false;
    path = GetField(kExe, exeWindow, kPath, found);
    if (!found) return false;
    name = GetField(kExe, exeWindow, kName, found);
    return found;
}

bool SetTmtqZhByExeHWnd(HWND exeWindow, const CString& request) {
    return SetField(kExe, exeWindow, kRequest, request);
}

CString GetTmtqZhByCadHWnd(HWND cadWindow) {
    return GetField(kCad, cadWindow, kRequest);
}

bool SetTmtqResultByCadHWnd(HWND cadWindow, const CString& result) {
    return SetField(kCad, cadWindow, kResult, result);
}

CString GetTmtqResultByExeHWnd(HWND exeWindow) {
    return GetField(kExe, exeWindow, kResult);
}

bool SetBghnPathByExeHWnd(HWND exeWindow, const CString& path) {
    return SetField(kExe, exeWindow, kGroundFile, path);
}

CString GetBhgnPathByCadHWnd(HWND cadWindow) {
    return GetField(kCad, cadWindow, kGroundFile);
}

// Only a zero in the first unit is written, which is enough for ReadText to see no records; this
// ends the exchanges of all windows.
void ResetBlock() {
    WriteText(std::wstring());
}

} // namespace Share

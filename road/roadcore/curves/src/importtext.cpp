#include "importtext.h"

#include "makerlibs/corelib.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/fileio.h"

#include <cwchar>
#include <limits>
#include <string>
#include <string_view>

namespace HhQx::importtext {

bool ReadLines(const wchar_t* path, CStringArray& lines, wchar_t commentMark) {
    lines.RemoveAll();
    if (!path || !*path) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    for (;;) {
        if (!ReadFile(file, chunk, sizeof(chunk), &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    if (!ok) return false;
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool utf8 = std::string_view(bytes).substr(0, kBom.size()) == kBom;
    std::size_t start = utf8 ? kBom.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view raw = std::string_view(bytes).substr(start, end - start);
        CString line(utf8 ? platform::Utf8ToWide(raw) : platform::AnsiToWide(raw));
        start = end + 1;
        line.Trim(L" \t\r\n");
        if (line.IsEmpty() || (commentMark != 0 && line[0] == commentMark)) continue;
        lines.Add(line);
    }
    return true;
}

int SplitFields(const CString& row, CStringArray& fields) {
    CString text = row;
    text.Replace(L'\t', L' ');
    return corelib::SplitText(text, L' ', fields);
}

double LeadingNumber(const CString& field) {
    const double value = std::wcstod(field, nullptr);
    return value == value ? value : 0; // "nan" is no number
}

} // namespace HhQx::importtext

namespace HhQx::importtext {

int LeadingInt(const CString& field) {
    const long long value = std::wcstoll(field, nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace HhQx::importtext

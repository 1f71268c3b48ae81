// Reading and writing the alignment files' text.
#include "roadcore/curves/alignfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace HhQx {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

void DecodeTextLines(std::string_view bytes, CStringArray& lines,
                     std::initializer_list<const wchar_t*> commentMarks) {
    const bool utf8 = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    std::size_t start = utf8 ? kUtf8Bom.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view raw = bytes.substr(start, end - start);
        start = end + 1;
        CString line(utf8 ? platform::Utf8ToWide(raw) : platform::AnsiToWide(raw));
        line.Trim(L" \t\r\n");
        if (line.IsEmpty()) continue;
        bool comment = false;
        for (const wchar_t* mark : commentMarks)
            comment = comment || std::wcsncmp(line.GetString(), mark, std::wcslen(mark)) == 0;
        if (!comment) lines.Add(line);
    }
}

bool ReadAlignmentText(const CString& path, CStringArray& lines) {
    lines.RemoveAll();
    if (path.IsEmpty()) return false;
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    DecodeTextLines(bytes, lines, {L"//", L";"});
    return true;
}

bool WriteAlignmentText(const CString& path, const CStringArray& lines) {
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

} // namespace HhQx

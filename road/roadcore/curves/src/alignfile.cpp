// Reading and writing the alignment files' text.
#include "roadcore/curves/alignfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace HhQx {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

bool ReadAlignmentText(const CString& path, CStringArray& lines) {
    lines.RemoveAll();
    if (path.IsEmpty()) return false;
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    const bool utf8 = std::string_view(bytes).substr(0, kUtf8Bom.size()) == kUtf8Bom;
    std::size_t start = utf8 ? kUtf8Bom.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view raw = std::string_view(bytes).substr(start, end - start);
        start = end + 1;
        CString line(utf8 ? platform::Utf8ToWide(raw) : platform::AnsiToWide(raw));
        line.Trim(L" \t\r\n");
        if (line.IsEmpty() || line.Left(2) == L"//" || line.Left(1) == L";") continue;
        lines.Add(line);
    }
    return true;
}

bool WriteAlignmentText(const CString& path, const CStringArray& lines) {
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

} // namespace HhQx

// Reading and writing the alignment files' text.
#include "roadcore/curves/alignfile.h"

#include "base/pathmap.h"
#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace HhQx {

void DecodeTextLines(std::string_view bytes, CStringArray& lines,
                     std::initializer_list<const wchar_t*> commentMarks, std::vector<int>* numbers) {
    int number = 0;
    for (platform::TextLine& raw : platform::SplitTextLines(bytes)) {
        ++number;
        CString line(std::move(raw.text));
        line.Trim(platform::kBlankCharacters);
        if (line.IsEmpty()) continue;
        bool comment = false;
        for (const wchar_t* mark : commentMarks)
            comment = comment || std::wcsncmp(line.GetString(), mark, std::wcslen(mark)) == 0;
        if (comment) continue;
        lines.Add(line);
        if (numbers != nullptr) numbers->push_back(number);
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

// Reading and writing the alignment files' text.
#include "roadcore/curves/alignfile.h"

#include "base/pathmap.h"
#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <fstream>
#include <iterator>
#include <string>

namespace HhQx {

bool ReadAlignmentText(const CString& path, CStringArray& lines, std::vector<int>* numbers) {
    // Both outputs are emptied before the path is tested, so a failed read never leaves lines of
    // an earlier call behind.
    lines.RemoveAll();
    if (numbers != nullptr) numbers->clear();
    if (path.IsEmpty()) return false;
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    // The stream is binary, so the decoder gets the file's bytes with their line ends unchanged.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    KV::DecodeTextLines(bytes, lines, {L"//", L";"}, numbers);
    return true;
}

bool WriteAlignmentText(const CString& path, const CStringArray& lines) {
    // Callers learn only that the write failed; which KV result it was is dropped here.
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

} // namespace HhQx

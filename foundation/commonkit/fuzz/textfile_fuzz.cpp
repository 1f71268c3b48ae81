// The shared text file reader and writer: any bytes read without a crash or
// leak, by both readers, comments skipped or not; the lines read and written
// over the file read back as the same lines, and written again give the same
// bytes; a save the writer refuses leaves the file as it was.
#include "commonkit/fileutil.h"
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "mfc/collections.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::string& Folder() {
    static const fuzzscratch::Folder dir("textfile_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Same(const CStringArray& a, const CStringArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("ansi.txt", "a\r\n\r\n// c\r\n;d\r\n e \r\n\xB5\xC0\xC2\xB7\n");
    fuzzseeds::Write("utf8.txt", "\xEF\xBB\xBF\xE9\x81\x93\xE8\xB7\xAF\r\n\xEF\xBB\xBFP\r\n\xF0\x9F\x98\x80\n");
    fuzzseeds::Write("mark-after-empty.txt", "\n\xEF\xBB\xBF~1\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = Folder() + "/lines.txt";
    const CString wide = Wide(path);
    for (const auto read : {KV::ReadTextFileToStringArray, KV::ReadTextFileToStringArray2}) {
        for (bool skipComments : {false, true}) {
            Put(path, input);
            CStringArray lines;
            if (read(wide, lines, skipComments, nullptr, nullptr) != KV::FO_OK) continue;
            if (KV::WriteStringArrayToTextFile(wide, lines, false) != KV::FO_OK) {
                if (Bytes(path) != input) std::abort(); // refused: the old file kept
                continue;
            }
            const std::string saved = Bytes(path);
            CStringArray back;
            if (read(wide, back, skipComments, nullptr, nullptr) != KV::FO_OK) std::abort();
            if (!Same(back, lines)) {
                fuzzseeds::Dump("saved.txt", saved);
                std::abort();
            }
            if (KV::WriteStringArrayToTextFile(wide, back, false) != KV::FO_OK) std::abort();
            if (Bytes(path) != saved) std::abort();
        }
    }
    return 0;
}

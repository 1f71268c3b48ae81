// The phrase library file "ziku.txt" on any bytes, read, written and read
// again as the phrase dialog does (its text-file reader and writer, the
// file written over itself). Nothing may crash, hang or leak. A file that
// reads is written so that it reads back as the same sections, or the write
// is refused and the file stays as it was.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "phrasebook/library/phrasefile.h"

#include "commonkit/fileutil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string& Dir() {
    static const fuzzscratch::Folder dir("phrasefile_fuzz");
    return dir.Path();
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using Sections = std::map<std::wstring, std::vector<std::wstring>>;

// The file's sections; false when it does not read.
bool ReadSections(const CString& path, Sections& sections) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != KV::FO_OK) return false;
    CMapStringToPtr map(10);
    phrasebook::ParsePhraseLines(lines, map);
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        std::vector<std::wstring>& phrases = sections[key.GetString()];
        const auto* array = static_cast<const CStringArray*>(list);
        for (INT_PTR i = 0; i < array->GetSize(); ++i)
            phrases.push_back((*array)[i].GetString());
    }
    phrasebook::ClearPhraseMap(map);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CMapStringToPtr map(10);
    phrasebook::EnsureSection(map, L"B").Add(L"\x8FB9\x5761"); // 边坡
    phrasebook::EnsureSection(map, L"O").Add(L"\x5E38\x7528");  // 常用
    phrasebook::EnsureSection(map, L"O").Add(L"#END_");
    CStringArray lines;
    phrasebook::BuildPhraseLines(map, lines);
    phrasebook::ClearPhraseMap(map);
    const std::string seed = Dir() + "/seed.txt";
    const std::wstring wide(seed.begin(), seed.end());
    if (KV::WriteStringArrayToTextFile(wide.c_str(), lines, false) == KV::FO_OK)
        fuzzseeds::Write("ziku.txt", Bytes(seed));
    fuzzseeds::Write("lowercase.txt", "#begin_[b]\r\nphrase\r\n#end_[b]\r\n#BEGIN_[E]\r\n\xB5\xC0\r\n#END_[E]\r\n");
    fuzzseeds::Write("utf8.txt", "\xEF\xBB\xBF#BEGIN_[O]\r\n\xE9\x81\x93\r\n#END_[O]\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Dir() + "/ziku.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::wstring wide(path.begin(), path.end());
    Sections read;
    if (!ReadSections(wide.c_str(), read)) return 0;
    CMapStringToPtr map(10);
    {
        CStringArray lines;
        KV::ReadTextFileToStringArray(wide.c_str(), lines, true, nullptr, nullptr);
        phrasebook::ParsePhraseLines(lines, map);
    }
    CStringArray written;
    phrasebook::BuildPhraseLines(map, written);
    phrasebook::ClearPhraseMap(map);
    if (KV::WriteStringArrayToTextFile(wide.c_str(), written, false) != KV::FO_OK) {
        if (Bytes(path) != bytes) std::abort(); // refused: the file as it was
        return 0;
    }
    Sections back;
    if (!ReadSections(wide.c_str(), back) || back != read) {
        fuzzseeds::Dump("written.txt", Bytes(path));
        std::abort();
    }
    return 0;
}

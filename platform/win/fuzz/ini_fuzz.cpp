// INI files: any bytes read as an initialisation file give sections and keys
// without failing, and a file that has been read takes a new key and reads
// back with everything it held before.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "win/profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The "name\0name\0\0" list a profile call fills, as strings.
std::vector<std::wstring> Split(const std::vector<wchar_t>& buf, DWORD n) {
    std::vector<std::wstring> out;
    // Each step passes one name and its zero: for "a\0bc\0" with n = 5, i goes from 0 to 2 to 5
    // and the loop ends. An empty string ends the list early.
    for (DWORD i = 0; i < n;) {
        std::wstring s(&buf[i]);
        if (s.empty()) break;
        i += static_cast<DWORD>(s.size()) + 1;
        out.push_back(std::move(s));
    }
    return out;
}

// Flattens the file into "section|line" strings such as "GC|Width=3.75,Double", so that two
// readings can be compared line by line. A section without lines adds nothing.
std::vector<std::wstring> Everything(const wchar_t* file) {
    std::vector<wchar_t> buf(1 << 16);
    std::vector<std::wstring> all;
    for (const auto& section :
         Split(buf, GetPrivateProfileSectionNames(buf.data(), DWORD(buf.size()), file))) {
        std::vector<wchar_t> body(1 << 16);
        for (auto& line :
             Split(body, GetPrivateProfileSection(section.c_str(), body.data(), DWORD(body.size()), file)))
            all.push_back(section + L"|" + line);
    }
    return all;
}

} // namespace

// Initialisation files as the profile writer leaves them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("ini_seed");
    std::string dir = seeds.Path();
    std::string path = dir + "/seed.ini";
    // Widens byte by byte, which suits only an ASCII path.
    std::wstring file(path.begin(), path.end());
    WritePrivateProfileString(L"System", L"CompanyName", L"道路", file.c_str());
    WritePrivateProfileString(L"System", L"Version", L"9", file.c_str());
    WritePrivateProfileString(L"GC", L"Width", L"3.75,Double", file.c_str());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzzseeds::Write("settings.ini", bytes);
    ::unlink(path.c_str());
    ::rmdir(dir.c_str());
    return 0;
}

// Reads the input, adds one key, reads again and aborts if an earlier line is gone. A write that
// fails is accepted and nothing is compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("ini_fuzz");
    const std::string& dir = scratch.Path();
    static unsigned long serial = 0;
    // The counter gives each input its own name (f1.ini, f2.ini), so none meets a file left from
    // an earlier one.
    const std::string path = dir + "/f" + std::to_string(++serial) + ".ini";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::wstring file(path.begin(), path.end());
    std::vector<std::wstring> before = Everything(file.c_str());
    if (WritePrivateProfileString(L"FuzzSection", L"FuzzKey", L"value", file.c_str())) {
        std::vector<std::wstring> after = Everything(file.c_str());
        // Lines are looked up by content, not position, so the writer may reorder them or add new
        // ones.
        for (const auto& line : before) {
            bool found = false;
            for (const auto& l : after)
                found = found || l == line;
            // The input may already hold this key, say with the value "old", which the write
            // replaces. The rfind from position 0 is a prefix test that exempts such a line.
            if (!found && line.rfind(L"FuzzSection|FuzzKey=", 0) != 0) std::abort();
        }
    }
    ::unlink(path.c_str());
    return 0;
}

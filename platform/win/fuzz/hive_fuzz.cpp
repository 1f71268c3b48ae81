// Registry hive files: any bytes either load as keys and values or are
// refused as a damaged hive (kept as they are); a hive that loaded takes a new
// key and its saved text loads again.
#include "base/winconst.h"
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "win/registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every key below `root`, without recursion.
std::size_t CountKeys(HKEY root) {
    std::size_t n = 0;
    std::vector<HKEY> pending{root};
    while (!pending.empty()) {
        HKEY k = pending.back();
        pending.pop_back();
        wchar_t name[1024];
        for (DWORD i = 0;; ++i) {
            // RegEnumKeyEx reads the buffer size from this variable and writes the name's length
            // back to it, so it is set again for each name; otherwise a short name would shrink
            // the room for the next one.
            DWORD len = 1024;
            if (RegEnumKeyEx(k, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            HKEY child = nullptr;
            if (RegOpenKeyEx(k, name, 0, KEY_READ, &child) == ERROR_SUCCESS) pending.push_back(child);
            // A key that cannot be opened still counts, though its subkeys do not. The root is
            // left out: a hive with only Software\Maker\Road\R1 gives 4.
            ++n;
        }
        // The root handle stays open because it belongs to the caller.
        if (k != root) RegCloseKey(k);
    }
    return n;
}

} // namespace

// A hive as the registry writes it: nested keys and values of each type.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("hive_seed");
    std::string dir = seeds.Path();
    ::setenv("SUITE_REGISTRY_DIR", dir.c_str(), 1);
    platform::ResetRegistry();
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Maker\\Road\\R1", 0, nullptr, 0, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const wchar_t text[] = L"D:\\道路\\";
        // The size is in bytes and includes the terminator: six characters and a zero, so seven
        // wide characters.
        RegSetValueEx(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
        DWORD d = 7;
        RegSetValueEx(key, L"Id", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d), 4);
        const BYTE bin[] = {1, 2, 0xFF};
        RegSetValueEx(key, L"Blob", 0, REG_BINARY, bin, 3);
        // The literal's own terminator is the second zero that ends the list, so sizeof covers
        // five wide characters.
        const wchar_t multi[] = L"a\0b\0";
        RegSetValueEx(key, L"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
        RegCloseKey(key);
    }
    std::ifstream in(dir + "/HKCU.reg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzzseeds::Write("hkcu.reg", bytes);
    platform::ResetRegistry();
    ::unsetenv("SUITE_REGISTRY_DIR");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("hive_fuzz");
    // Runs once, so the variable names the scratch folder before the first reset below.
    static const std::string dir = [] {
        const std::string d = scratch.Path();
        ::setenv("SUITE_REGISTRY_DIR", d.c_str(), 1);
        return d;
    }();
    const std::string file = dir + "/HKCU.reg";
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the registry is reset.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    platform::ResetRegistry();
    HKEY root = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, L"", 0, KEY_READ, &root) != ERROR_SUCCESS) return 0;
    std::size_t keys = CountKeys(root);
    RegCloseKey(root);
    HKEY made = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, L"FuzzRoundTrip", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                       nullptr) != ERROR_SUCCESS)
        std::abort();
    RegCloseKey(made);
    // Drops the loaded state, so that the second count comes from the saved text and not from
    // memory.
    platform::ResetRegistry();
    if (RegOpenKeyEx(HKEY_CURRENT_USER, L"", 0, KEY_READ, &root) != ERROR_SUCCESS) std::abort();
    // The input may already hold FuzzRoundTrip: four keys then stay four, otherwise they become
    // five. Only a smaller count means that something was lost.
    if (CountKeys(root) < keys) std::abort();
    RegCloseKey(root);
    return 0;
}

// Settings figures: INI reads from a settings file of the size the suite's
// start-up reads (served from the parsed-file cache), INI writes, and registry
// reads and writes. Prints one figure a line as "name: value unit".
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/profile.h"
#include "win/registry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// steady_clock does not jump when the system time is set, so the difference cannot be negative or
// skewed during a run.
double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

} // namespace

int main() {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/settings_bench_XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    ::setenv("SUITE_REGISTRY_DIR", dir.c_str(), 1);

    // 40 sections of 50 keys.
    {
        // The enclosing block closes the stream, which flushes the file before the first timed
        // read. Binary mode keeps the line ends exactly as written.
        std::ofstream out(dir + "/INIT.ini", std::ios::binary);
        for (int s = 0; s < 40; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < 50; ++k)
                out << "Key" << k << "=Value of key " << k << " in section " << s << "\r\n";
        }
    }
    std::wstring file = platform::UnmapPath(dir + "/INIT.ini");
    wchar_t buffer[256];
    const int reads = 20000;
    auto t0 = Clock::now();
    for (int i = 0; i < reads; ++i) {
        // The names differ in case from those in the file, so the reads depend on a lookup that
        // ignores case. The pair of indexes repeats after 200 reads, the least common multiple of
        // 40 and 50. Building the two strings is part of the measured time.
        std::wstring section = L"section" + std::to_wstring(i % 40), key = L"KEY" + std::to_wstring(i % 50);
        GetPrivateProfileString(section.c_str(), key.c_str(), L"", buffer, 256, file.c_str());
    }
    auto t1 = Clock::now();
    Figure("ini_reads_per_second", reads / Seconds(t0, t1), "reads/s");

    const int writes = 200;
    t0 = Clock::now();
    for (int i = 0; i < writes; ++i) {
        // The value changes on every pass, so no write repeats the text already stored under the
        // key.
        std::wstring value = std::to_wstring(i);
        WritePrivateProfileString(L"Section7", L"Key7", value.c_str(), file.c_str());
    }
    t1 = Clock::now();
    Figure("ini_writes_per_second", writes / Seconds(t0, t1), "writes/s");

    // Opening the key stays outside the timed part, so the figures cover only the value calls.
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                   nullptr);
    t0 = Clock::now();
    for (DWORD i = 0; i < static_cast<DWORD>(writes); ++i) {
        std::wstring name = L"V" + std::to_wstring(i);
        RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4);
    }
    t1 = Clock::now();
    Figure("registry_writes_per_second", writes / Seconds(t0, t1), "writes/s");
    t0 = Clock::now();
    for (int i = 0; i < reads; ++i) {
        DWORD value = 0, size = 4;
        // Taking the index modulo 200 keeps to the names written above, each read 100 times, here
        // with a small v.
        std::wstring name = L"v" + std::to_wstring(i % writes);
        RegQueryValueEx(key, name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size);
    }
    t1 = Clock::now();
    Figure("registry_reads_per_second", reads / Seconds(t0, t1), "reads/s");
    RegCloseKey(key);
    std::filesystem::remove_all(dir);
    return 0;
}

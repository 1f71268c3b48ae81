// commonkit figures: settings reads answered from memory, a silenced trace
// call, tolerance comparisons and text splitting. Prints one figure a line as
// "name: value unit".
#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "base/pathmap.h"
#include "mfc/collections.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double PerSecond(int count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

} // namespace

int main() {
    char pattern[] = "/tmp/commonkit_bench_XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    {
        std::ofstream out(dir + "/INIT.ini", std::ios::binary);
        for (int s = 0; s < 40; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < 50; ++k)
                out << "Key" << k << "=Value " << k << "\r\n";
        }
    }
    INISetting ini(platform::UnmapPath(dir + "/INIT.ini").c_str());

    const int reads = 200000;
    std::size_t total = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < reads; ++i)
        total += ini.GetSetting(L"key7", L"", L"section12").GetLength();
    auto t1 = Clock::now();
    Figure("inisetting_reads_per_second", PerSecond(reads, t0, t1), "reads/s");

    SetDSCommandLineToEXE(false);
    const int traces = 10000000;
    t0 = Clock::now();
    for (int i = 0; i < traces; ++i)
        DebugPrintf(L"%d\n", i);
    t1 = Clock::now();
    Figure("silenced_trace_calls_per_second", PerSecond(traces, t0, t1), "calls/s");

    const int compares = 10000000;
    int equal = 0;
    t0 = Clock::now();
    for (int i = 0; i < compares; ++i)
        equal += KV::IsDoubleEQ(i * 0.5, i * 0.5 + 1e-7, 1e-6);
    t1 = Clock::now();
    Figure("tolerance_compares_per_second", PerSecond(compares, t0, t1), "compares/s");

    const int splits = 100000;
    t0 = Clock::now();
    for (int i = 0; i < splits; ++i) {
        CStringArray fields;
        total += KV::SeparateString(L"K1+234.567,\"道路,中线\",12.5,0.02,左", L',', fields, true);
    }
    t1 = Clock::now();
    Figure("separate_string_per_second", PerSecond(splits, t0, t1), "splits/s");

    std::filesystem::remove_all(dir);
    return total == 0 && equal == 0 ? 1 : 0;
}

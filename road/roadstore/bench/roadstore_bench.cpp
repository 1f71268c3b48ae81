// Road data file figures: the ground elevation file (.bghn) of 20,000
// sections of 40 points, written and read in both forms, and an earthwork
// result file (.ewk) of 20,000 records, written and read. Each size is also
// timed at half its count: the ratio of the two times shows how the cost
// grows (2 is linear). Each time is the best of three runs. Prints one
// figure a line as "name: value unit".
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/groundmodel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& run) {
    const auto a = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

void Ratio(const char* name, double value) {
    std::printf("%s: %.2f x\n", name, value);
}

// Sections every 20 m with 20 points a side, at elevations near 3000 m.
void MakeGround(Bghn::HDMDataArray& arr, int sections) {
    arr.Purge();
    for (int i = 0; i < sections; ++i) {
        Bghn::OneHDMData s;
        s.Init(500000.0 + 20.0 * i, 3000 + 0.01 * (i % 500));
        for (int k = 1; k <= 20; ++k) {
            s.LeftArr.Add(Bghn::PingJu_GaoChen(-1.5 * k, 3000 - 0.125 * k));
            s.RightArr.Add(Bghn::PingJu_GaoChen(1.5 * k, 3000 + 0.25 * k));
        }
        arr.Add(s);
    }
}

void MakeEarthwork(HDM::CEwkDataArray& records, int count) {
    records.RemoveAll();
    for (int i = 0; i < count; ++i) {
        HDM::CEwkData r;
        r.m_dStake = 500000.0 + 20.0 * i;
        for (int k = 0; k < 6; ++k) {
            r.m_dCutArea[k] = 1.25 * k + i % 7;
            r.m_dFillArea[k] = 0.5 * k;
        }
        HDM::CEwkDMData c;
        c.m_nType = 11;
        c.m_dRise = -2;
        r.m_leftDM.Add(c);
        r.m_rightDM.Add(c);
        records.Add(r);
    }
}

struct Times {
    double write = 0, read = 0, readCalc = 0;
};

// The fastest of three runs: the machine is shared.
template <class Run> Times Best(Run run) {
    Times best = run();
    for (int i = 0; i < 2; ++i) {
        const Times t = run();
        best.write = std::min(best.write, t.write);
        best.read = std::min(best.read, t.read);
        best.readCalc = std::min(best.readCalc, t.readCalc);
    }
    return best;
}

Times Ground(const std::string& dir, int sections) {
    Bghn::HDMDataArray arr;
    MakeGround(arr, sections);
    const CString path = CString(std::wstring(dir.begin(), dir.end()).c_str()) + L"/road.bghn";
    CBrokenChain chain;
    Times t;
    t.write = Seconds([&] { arr.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &chain); });
    Bghn::HDMDataArray back;
    t.read = Seconds([&] {
        if (!back.InitFromBghnFile(path, &chain) || back.GetSize() != sections) std::abort();
    });
    Bghn::BghArray calc;
    t.readCalc = Seconds([&] {
        if (!Bghn::ReadBghnFile(path, calc, &chain) || calc.GetSize() != sections) std::abort();
    });
    return t;
}

Times Earthwork(const std::string& dir, int count) {
    HDM::CEwkDataArray records;
    MakeEarthwork(records, count);
    const CString path = CString(std::wstring(dir.begin(), dir.end()).c_str()) + L"/road.ewk";
    Times t;
    t.write = Seconds([&] {
        if (!HDM::WriteEwkFile(path, records)) std::abort();
    });
    HDM::CEwkDataArray back;
    t.read = Seconds([&] {
        if (!HDM::ReadEwkFile(path, back) || back.GetSize() != count) std::abort();
    });
    return t;
}

} // namespace

int main() {
    char pattern[] = "/tmp/roadstore_bench_XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const int n = 20000;

    Ground(dir, n / 10); // warm-up: caches and allocator
    const Times half = Best([&] { return Ground(dir, n / 2); });
    const Times full = Best([&] { return Ground(dir, n); });
    Figure("bghn_write_sections_per_s", n / full.write, "sections/s");
    Figure("bghn_read_sections_per_s", n / full.read, "sections/s");
    Figure("bghn_read_calc_sections_per_s", n / full.readCalc, "sections/s");
    Ratio("bghn_write_time_20000_over_10000", full.write / half.write);
    Ratio("bghn_read_time_20000_over_10000", full.read / half.read);
    Ratio("bghn_read_calc_time_20000_over_10000", full.readCalc / half.readCalc);

    Earthwork(dir, n / 10);
    const Times ewkHalf = Best([&] { return Earthwork(dir, n / 2); });
    const Times ewkFull = Best([&] { return Earthwork(dir, n); });
    Figure("ewk_write_records_per_s", n / ewkFull.write, "records/s");
    Figure("ewk_read_records_per_s", n / ewkFull.read, "records/s");
    Ratio("ewk_write_time_20000_over_10000", ewkFull.write / ewkHalf.write);
    Ratio("ewk_read_time_20000_over_10000", ewkFull.read / ewkHalf.read);

    std::filesystem::remove_all(dir);
    return 0;
}

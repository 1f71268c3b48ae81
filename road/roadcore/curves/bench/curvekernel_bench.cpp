// Curve kernel figures: clothoid points by the element series, tangent
// lengths of basic curves, egg-spiral searches, and the save of a road of
// 100 IPs as an IP file (which reads its rows back before it writes them)
// beside one read of those rows. Prints one figure a line as
// "name: value unit".
#include "ge/planegeom.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double PerSecond(int count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

// Keeps results alive so the loops are not optimised away.
volatile double g_sink = 0;

} // namespace

int main() {
    // The clothoid of parameter 200, sampled along its first 80 units.
    HhQx::CQxdy spiral;
    spiral.nType = 2;
    spiral.A = 200;
    const int points = 1000000;
    double sum = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < points; ++i) {
        const AcGePoint2d p = spiral.CalcSpiralCoord(80.0 * (i + 1) / points);
        sum += p.x + p.y;
    }
    auto t1 = Clock::now();
    g_sink = sum;
    Figure("clothoid_points_per_s", PerSecond(points, t0, t1), "points/s");

    // A basic curve R 300 with spirals of 80 at 40° at survey coordinates.
    const double pi = ge::kPi, forty = 40 * pi / 180;
    HhQx::CQxData curve;
    curve.nQxType = 1;
    const AcGePoint3d ip(500000.25, 3000000.75, 0);
    curve.m_traversePts.append(AcGePoint3d(ip.x - 200, ip.y, 0));
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(AcGePoint3d(ip.x + 200 * std::cos(forty), ip.y + 200 * std::sin(forty), 0));
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    curve.m_qxdyArr.Add(HhQx::CQxdy(1, 2, 1e8, 300, 80, HhQx::Length, origin, 0, -1));
    curve.m_qxdyArr.Add(HhQx::CQxdy(2, 1, 300, 300, 129.4395102393195, HhQx::Length, origin, 0, -1));
    curve.m_qxdyArr.Add(HhQx::CQxdy(-2, 2, 300, 1e8, 80, HhQx::Length, origin, 0, -1));
    const int curves = 100000;
    sum = 0;
    t0 = Clock::now();
    for (int i = 0; i < curves; ++i) {
        double T1 = 0, T2 = 0;
        if (curve.CalcCurveT(T1, T2)) sum += T1 + T2;
    }
    t1 = Clock::now();
    g_sink = sum;
    Figure("basic_curve_tangents_per_s", PerSecond(curves, t0, t1), "curves/s");

    // Egg spirals between R 500 and R 300, searched from 10% off.
    const double D = HhqxGlobe::CalCC(500, 300, 200);
    const int searches = 10000;
    sum = 0;
    t0 = Clock::now();
    for (int i = 0; i < searches; ++i) {
        double A = 180;
        sum += HhqxGlobe::Ddf(A, D, 500, 300, false);
    }
    t1 = Clock::now();
    g_sink = sum;
    Figure("egg_searches_per_s", PerSecond(searches, t0, t1), "searches/s");

    // A road of 100 IPs at survey coordinates zigzagging by 30°, each a
    // curve R 300 with spirals of A 150.
    CStringArray rows;
    rows.Add(L"VORL71&K");
    CString row;
    row.Format(L"-1 %.6f %.6f 0", 3000000.0, 500000.0);
    rows.Add(row);
    for (int i = 1; i <= 100; ++i) {
        row.Format(L"1 %.6f %.6f 100000000 150 300 150 100000000", 3000000.0 + (i % 2) * 400, 500000.0 + i * 700.0);
        rows.Add(row);
    }
    row.Format(L"-2 %.6f %.6f", 3000200.0, 500000.0 + 101 * 700.0);
    rows.Add(row);
    CArray<HhQx::CQxData, const HhQx::CQxData&> road;
    CString code;
    if (!HhQx::ReadJdFile(rows, road, true, code)) return 1;
    const std::string file = (std::filesystem::temp_directory_path() / "curvekernel_bench.tjd").string();
    const CString path(std::wstring(file.begin(), file.end()).c_str());
    const int saves = 200;
    t0 = Clock::now();
    for (int i = 0; i < saves; ++i)
        if (!HhQx::WriteJdFile(path, road, L"K")) return 1;
    t1 = Clock::now();
    Figure("ip_file_saves_100_ips_per_s", PerSecond(saves, t0, t1), "saves/s");
    t0 = Clock::now();
    for (int i = 0; i < saves; ++i) {
        CArray<HhQx::CQxData, const HhQx::CQxData&> back;
        if (!HhQx::ReadJdFile(rows, back, true, code)) return 1;
    }
    t1 = Clock::now();
    Figure("ip_rows_reads_100_ips_per_s", PerSecond(saves, t0, t1), "reads/s");
    std::filesystem::remove(file);
    return 0;
}

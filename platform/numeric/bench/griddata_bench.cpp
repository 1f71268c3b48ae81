// griddata speed on random data at survey coordinates: each method on
// scattered points of growing number, queried on a 200 x 200 meshgrid over
// the data's extents. The time per data point shows how the triangulation
// grows (n log n: nearly flat). Then v4 on 5,000 points at mountain
// elevations onto a 101 x 101 grid, on one core, against numpy's dense solve
// and sums of the same system in the same run (bench/v4_numpy.py), with the
// ratio of the two (v4 runs OpenBLAS on one thread itself). Prints one figure a line as `name: value unit`.
#include "numeric/griddata.h"

#include "testing/surveys.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Data {
    numeric::Matrix x, y, z;
};

Data randomData(std::size_t n) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(0, 2000);
    Data d{numeric::Matrix(n, 1), numeric::Matrix(n, 1), numeric::Matrix(n, 1)};
    for (std::size_t k = 0; k < n; ++k) {
        d.x[k] = 500000 + u(rng);
        d.y[k] = 3000000 + u(rng);
        d.z[k] = 100 + (d.x[k] - 500000) * 0.01 + (d.y[k] - 3000000) * 0.02;
    }
    return d;
}

double run(const Data& d, const numeric::MeshGrid& g, numeric::Method m) {
    numeric::Matrix zi;
    const auto t0 = Clock::now();
    const numeric::Status s = numeric::griddata(d.x, d.y, d.z, g.X, g.Y, m, zi);
    const auto t1 = Clock::now();
    if (s != numeric::Status::kOk) std::printf("status: %s\n", numeric::statusMessage(s));
    return std::chrono::duration<double>(t1 - t0).count();
}

// The python3 that has numpy (Debian's lives beside /usr/bin/python3, which
// may not be the first on the path), or "".
std::string numpyPython() {
    for (const char* python : {"python3", "/usr/bin/python3"})
        if (std::system((std::string(python) + " -c 'import numpy' >/dev/null 2>&1").c_str()) == 0) return python;
    return {};
}

void mountain() {
    const auto points = platform::test::MountainSurvey(5000);
    Data d{numeric::Matrix(points.size(), 1), numeric::Matrix(points.size(), 1), numeric::Matrix(points.size(), 1)};
    double lo[2] = {points[0][0], points[0][1]}, hi[2] = {lo[0], lo[1]};
    for (std::size_t k = 0; k < points.size(); ++k) {
        d.x[k] = points[k][0];
        d.y[k] = points[k][1];
        d.z[k] = points[k][2];
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], points[k][c]);
            hi[c] = std::max(hi[c], points[k][c]);
        }
    }
    constexpr int kSide = 101;
    numeric::Matrix xi(kSide, kSide), yi(kSide, kSide);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            xi(r, c) = lo[0] + (hi[0] - lo[0]) * c / (kSide - 1);
            yi(r, c) = lo[1] + (hi[1] - lo[1]) * r / (kSide - 1);
        }
    constexpr double kGigabyte = 1024.0 * 1024.0 * 1024.0;
    std::printf("v4 mountain 5000 points memory needed: %.3f GB\n", numeric::v4NeededBytes(points.size()) / kGigabyte);
    std::printf("v4 mountain 5000 points memory available: %.1f GB\n", numeric::availableMemoryBytes() / kGigabyte);

    const std::string python = numpyPython();
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / ("v4_bench_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(input);
        out << std::hexfloat << points.size() << "\n";
        for (const auto& p : points) out << p[0] << " " << p[1] << " " << p[2] << "\n";
        out << xi.size() << "\n";
        for (std::size_t k = 0; k < xi.size(); ++k) out << xi[k] << " " << yi[k] << "\n";
    }
    // The best of three rounds each, alternating.
    double ours = 1e300, theirs = 1e300, ourSum = 0, theirSum = 0;
    for (int round = 0; round < 3; ++round) {
        numeric::Matrix zi;
        numeric::Details details;
        const auto t0 = Clock::now();
        const numeric::Status s = numeric::griddata(d.x, d.y, d.z, xi, yi, numeric::Method::kV4, zi, nullptr, &details);
        const auto t1 = Clock::now();
        if (s != numeric::Status::kOk) {
            std::printf("status: %s\n", numeric::statusMessage(s));
            break;
        }
        ours = std::min(ours, std::chrono::duration<double>(t1 - t0).count());
        ourSum = 0;
        for (std::size_t k = 0; k < zi.size(); ++k) ourSum += zi[k];
        if (round == 0) {
            std::printf("v4 mountain 5000 points values off by at most: %.2g m\n", details.valueError);
            std::printf("v4 mountain 5000 points values at the queries off by at most: %.2g m\n", details.queryError);
        }
        if (python.empty()) continue;
        const std::string command = "OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 " + python + " " +
                                    std::string(NUMERIC_SOURCE_DIR) + "/bench/v4_numpy.py " + input.string();
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            double seconds = 0;
            if (std::fscanf(pipe, "%lf %lf", &seconds, &theirSum) == 2) theirs = std::min(theirs, seconds);
            pclose(pipe);
        }
    }
    std::filesystem::remove(input);
    std::printf("v4 mountain 5000 points one core: %.3f s\n", ours);
    if (python.empty() || theirs == 1e300) {
        std::printf("numpy: not installed (python3-numpy), its figures left out\n");
        return;
    }
    std::printf("numpy dense solve and sums 5000 points one core: %.3f s\n", theirs);
    std::printf("v4 mountain 5000 points over numpy: %.2f ratio\n", ours / theirs);
    std::printf("v4 mountain 5000 points sum of values minus numpy's: %.2g m\n", ourSum - theirSum);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "mountain") {
        mountain();
        return 0;
    }
    const auto g = numeric::meshgrid(numeric::colon(500000, 10, 501990), numeric::colon(3000000, 10, 3001990));
    const struct {
        const char* name;
        numeric::Method method;
        std::size_t sizes[3];
    } runs[] = {
        {"linear", numeric::Method::kLinear, {10000, 100000, 1000000}},
        {"cubic", numeric::Method::kCubic, {10000, 100000, 1000000}},
        {"nearest", numeric::Method::kNearest, {10000, 100000, 1000000}},
        {"v4", numeric::Method::kV4, {250, 500, 1000}},
    };
    for (const auto& r : runs)
        for (std::size_t n : r.sizes) {
            const double s = run(randomData(n), g, r.method);
            std::printf("%s %zu points: %.3f s\n", r.name, n, s);
            std::printf("%s %zu points per point: %.0f ns\n", r.name, n, s / static_cast<double>(n) * 1e9);
        }
    mountain();
    return 0;
}

// griddata speed on random data at survey coordinates: each method on
// scattered points of growing number, queried on a 200 x 200 meshgrid over
// the data's extents. The time per data point shows how the triangulation
// grows (n log n: nearly flat). Prints one figure a line as `name: value unit`.
#include "numeric/griddata.h"

#include <chrono>
#include <cstdio>
#include <random>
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

} // namespace

int main() {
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
    return 0;
}

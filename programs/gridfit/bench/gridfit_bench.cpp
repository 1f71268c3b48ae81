// GridInterpolateScatter's speed: 2,000 scattered points at survey
// coordinates onto a 500 × 500 grid with each method, and onto 250 × 250,
// with the ratio of the two times (4 is linear in the number of grid
// points). Prints one figure a line as
// `name: value unit`.
#include "gridfit/gridfit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kX = 500000;
constexpr double kY = 3000000;
constexpr double kSide = 2000;

std::vector<GridPoint> Scattered(std::size_t n) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(0, kSide);
    std::vector<GridPoint> points(n);
    for (GridPoint& p : points) {
        const double dx = u(rng), dy = u(rng);
        p = {kX + dx, kY + dy, 100 + 0.01 * dx + 0.02 * dy + 3 * std::sin(dx / 150) * std::cos(dy / 200)};
    }
    // The rectangle's corners, so that the whole grid is inside the hull.
    points[0] = {kX, kY, 100};
    points[1] = {kX + kSide, kY, 120};
    points[2] = {kX, kY + kSide, 140};
    points[3] = {kX + kSide, kY + kSide, 160};
    return points;
}

// Seconds for one call on a lines × lines grid over the data's square, and
// the grid points it returned.
double Seconds(const std::vector<GridPoint>& data, int lines, int method, int& returned) {
    GridPoint* out = nullptr;
    const auto t0 = Clock::now();
    GridInterpolateScatter(data.data(), static_cast<int>(data.size()), kX, kY, kX + kSide, kY + kSide,
                           lines - 1, &out, &returned, method);
    const auto t1 = Clock::now();
    FreeGridPoints(out);
    return std::chrono::duration<double>(t1 - t0).count();
}

} // namespace

int main() {
    const std::vector<GridPoint> data = Scattered(2000);
    // v4 is timed once at each size: its dense solve takes most of a call.
    const struct {
        const char* name;
        int method;
        int runs;
    } methods[] = {{"linear", 0, 3}, {"cubic", 1, 3}, {"nearest", 2, 3}, {"v4", 4, 1}};
    for (const auto& m : methods) {
        int returned = 0, small = 0;
        // The best of the runs at each size.
        double large = Seconds(data, 500, m.method, returned);
        double quarter = Seconds(data, 250, m.method, small);
        for (int run = 1; run < m.runs; ++run) {
            large = std::min(large, Seconds(data, 500, m.method, returned));
            quarter = std::min(quarter, Seconds(data, 250, m.method, small));
        }
        std::printf("gridfit_%s_points_per_s: %.0f points/s\n", m.name, returned / large);
        std::printf("gridfit_%s_500x500_s: %.3f s\n", m.name, large);
        std::printf("gridfit_%s_500x500_over_250x250: %.2f\n", m.name, large / quarter);
    }
    return 0;
}

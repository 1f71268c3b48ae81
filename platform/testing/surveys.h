// For tests and benchmarks: survey data at survey coordinates (x about
// 500,000, y about 3,000,000), made the same way in every run, on which the
// v4 interpolation must answer.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace platform::test {

// Random points in a 2 km square with elevations about 1,000 m, points
// along cross sections 20 m apart, and points at mountain elevations.
struct Survey {
    const char* name;
    std::vector<std::array<double, 3>> points;
};

inline std::vector<std::array<double, 3>> RandomSurvey(int count, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> along(0, 2000), noise(-0.5, 0.5);
    std::vector<std::array<double, 3>> points;
    for (int k = 0; k < count; ++k) {
        const double x = along(rng), y = along(rng);
        points.push_back({500000 + x, 3000000 + y,
                          1000 + 25 * std::sin(x / 310) + 18 * std::cos(y / 270) + 0.01 * x + noise(rng)});
    }
    return points;
}

// 50 sections 20 m apart across a road climbing 2 % on a 2 km curve, 40
// points each over 78 m: the carriageway's crossfall, the ditches and the
// slopes up to the hillside.
inline std::vector<std::array<double, 3>> CrossSectionSurvey() {
    std::vector<std::array<double, 3>> points;
    constexpr double kRadius = 2000;
    for (int s = 0; s < 50; ++s) {
        const double station = 20.0 * s, angle = station / kRadius;
        const double cx = 500000 + kRadius * std::sin(angle), cy = 3000000 + kRadius * (1 - std::cos(angle));
        for (int k = 0; k < 40; ++k) {
            const double offset = -39 + 2.0 * k;
            const double side = std::fabs(offset);
            double z = 1000 + 0.02 * station - 0.02 * side;
            if (side > 8) z -= std::min(side - 8, 1.0) * 0.8;                      // the ditch
            if (side > 10) z += (side - 10) * (offset > 0 ? 0.5 : 0.25);          // the slopes
            points.push_back({cx - offset * std::sin(angle), cy + offset * std::cos(angle), z});
        }
    }
    return points;
}

// A mountain of 3 km: a peak of about 4,300 m over ridges from 2,900 m.
inline std::vector<std::array<double, 3>> MountainSurvey(int count) {
    std::mt19937_64 rng(5000);
    std::uniform_real_distribution<double> along(0, 3000);
    std::vector<std::array<double, 3>> points;
    for (int k = 0; k < count; ++k) {
        const double x = along(rng), y = along(rng);
        const double r2 = (x - 1600) * (x - 1600) + (y - 1400) * (y - 1400);
        points.push_back({500000 + x, 3000000 + y,
                          2900 + 1400 * std::exp(-r2 / 1.2e6) + 60 * std::sin(x / 170) * std::cos(y / 230)});
    }
    return points;
}

inline std::vector<Survey> Surveys() {
    return {{"1,000 random points in a 2 km square", RandomSurvey(1000, 1)},
            {"2,000 random points in a 2 km square", RandomSurvey(2000, 2)},
            {"3,000 random points in a 2 km square", RandomSurvey(3000, 3)},
            {"2,000 points along cross sections 20 m apart", CrossSectionSurvey()},
            {"5,000 points at mountain elevations", MountainSurvey(5000)}};
}

// The 21 × 21 grid over the points' extents, row by row from the low corner.
inline std::vector<std::array<double, 2>> GridOverExtents(const std::vector<std::array<double, 3>>& points) {
    double lo[2] = {points.front()[0], points.front()[1]}, hi[2] = {lo[0], lo[1]};
    for (const auto& p : points)
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
    std::vector<std::array<double, 2>> grid;
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c <= 20; ++c)
            grid.push_back({lo[0] + (hi[0] - lo[0]) * c / 20, lo[1] + (hi[1] - lo[1]) * r / 20});
    return grid;
}

} // namespace platform::test

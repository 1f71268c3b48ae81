// For tests and benchmarks: survey data at survey coordinates (x about
// 500,000, y about 3,000,000), made the same way in every run, on which the
// v4 interpolation must answer, some with points a few millimetres apart.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace platform::test {

// Random points in a 2 km square with elevations about 1,000 m, points
// along cross sections 20 m apart, points at mountain elevations; and data
// with points a few millimetres apart.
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

// A corridor survey 4 km long and 40 m wide on a gentle bend (the road
// rising 1 % with a ripple, its sides falling 2 %), and the tops of kerbs
// measured 5 to 7 mm beside some of its points, 0.15 m higher (the last
// `kerbs` points).
inline std::vector<std::array<double, 3>> KerbCorridor(unsigned seed, int survey, int kerbs) {
    constexpr double kLength = 4000;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> along(0, kLength), across(-20, 20), unit(0, 1);
    std::vector<std::array<double, 3>> points;
    for (int k = 0; k < survey; ++k) {
        const double s = along(rng), o = across(rng);
        points.push_back({500000 + s, 3000000 + o + 1e-4 * (s - kLength / 2) * (s - kLength / 2),
                          100 + 0.01 * s + 0.3 * std::sin(s / 50) - 0.02 * std::fabs(o)});
    }
    for (int k = 0; k < kerbs; ++k) {
        const std::array<double, 3> p = points[static_cast<std::size_t>(unit(rng) * survey)];
        const double apart = 0.005 + 0.002 * unit(rng), angle = 2 * M_PI * unit(rng);
        points.push_back({p[0] + apart * std::cos(angle), p[1] + apart * std::sin(angle), p[2] + 0.15});
    }
    return points;
}

// 31 points in a 1 km square, and the first of them measured again `apart`
// away, `rise` higher (the last point).
inline std::vector<std::array<double, 3>> SquareWithPair(unsigned seed, double apart, double rise = 2) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> at(0, 1000), unit(0, 1);
    std::vector<std::array<double, 3>> points;
    for (int k = 0; k < 31; ++k) {
        const double x = at(rng), y = at(rng);
        points.push_back({500000 + x, 3000000 + y, 50 + 20 * std::sin(x / 200) + 10 * std::cos(y / 150)});
    }
    const double angle = 2 * M_PI * unit(rng);
    points.push_back({points[0][0] + apart * std::cos(angle), points[0][1] + apart * std::sin(angle), points[0][2] + rise});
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

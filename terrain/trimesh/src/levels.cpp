// The contour levels and the index contour rule every contour map shares.
#include "trimesh/tin.h"

#include "ge/getol.h"

#include <algorithm>
#include <cmath>

namespace {

// Every fifth interval from elevation 0 is an index contour.
constexpr long long kIndexContourEvery = 5;

// The steps of the interval from the base to the value, a value within the
// parameter tolerance of a whole step taken as that step.
double ContourSteps(double value, double base, double interval) {
    return (value - base) / interval;
}

double ContourStepSlack(double steps) {
    return ge::kParamTol * std::max(1.0, std::fabs(steps));
}

} // namespace

std::vector<double> CTin::ContourLevels(double lowest, double highest, double interval, double base) {
    std::vector<double> levels;
    if (!(interval > 0) || !std::isfinite(lowest) || !std::isfinite(highest) || !std::isfinite(base)) return levels;
    const double low = ContourSteps(lowest, base, interval), high = ContourSteps(highest, base, interval);
    const double first = std::ceil(low - ContourStepSlack(low));
    const double last = std::ceil(high - ContourStepSlack(high)) - 1;
    for (double k = first; k <= last; ++k)
        levels.push_back(base + k * interval);
    return levels;
}

bool CTin::IsIndexLevel(double level, double interval, double base) {
    if (!(interval > 0) || !std::isfinite(level) || !std::isfinite(base)) return false;
    const double steps = std::round((level - base) / interval);
    return std::fmod(steps, static_cast<double>(kIndexContourEvery)) == 0;
}

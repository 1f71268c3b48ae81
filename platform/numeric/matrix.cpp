#include "numeric/matrix.h"

#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace numeric {

Matrix colon(double start, double step, double stop) {
    if (!std::isfinite(start) || !std::isfinite(step) || !std::isfinite(stop) || step == 0.0)
        return Matrix(1, 0);
    const double steps = (stop - start) / step;
    if (steps < 0.0) return Matrix(1, 0);
    // The span and the step carry rounding of a few ulps of the values'
    // magnitude: a range meant to end at stop must not lose its last value.
    const double magnitude = std::max(std::fabs(start), std::fabs(stop));
    const double slack = ge::kCoordRelTol * (magnitude / std::fabs(step) + steps);
    const double whole = std::floor(steps + slack);
    if (!(whole < static_cast<double>(std::vector<double>().max_size())))
        throw std::length_error("colon: the range has more values than memory can hold");
    const auto n = static_cast<std::size_t>(whole) + 1;
    const bool reachesStop = std::fabs(steps - whole) <= slack;
    const double end = reachesStop ? stop : start + whole * step;
    Matrix r(1, n);
    for (std::size_t k = 0; k < n; ++k)
        r[k] = 2 * k < n ? start + static_cast<double>(k) * step : end - static_cast<double>(n - 1 - k) * step;
    return r;
}

MeshGrid meshgrid(const Matrix& x, const Matrix& y) {
    MeshGrid g{Matrix(y.size(), x.size()), Matrix(y.size(), x.size())};
    for (std::size_t c = 0; c < x.size(); ++c)
        for (std::size_t r = 0; r < y.size(); ++r) {
            g.X(r, c) = x[c];
            g.Y(r, c) = y[r];
        }
    return g;
}

} // namespace numeric

#include "gridfit/gridfit.h"

#include "numeric/griddata.h"
#include "numeric/matrix.h"
#include "win/module.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

const platform::OrdinalExports kGridfitOrdinals({{1, "GridInterpolateScatter"}, {2, "FreeGridPoints"}});

// A remainder of a side by the step above this adds the grid line beyond
// the far corner (a remainder that rounding leaves just below a whole step,
// as fmod(0.3, 0.1) is, adds it too).
constexpr double kRemainderForExtraLine = 0.0001;

struct Grid {
    double step;
    std::size_t nx;
    std::size_t ny;
};

// The number of grid lines across a side; none when it is not a count an
// int holds.
std::optional<std::size_t> LinesAcross(double side, double step) {
    double lines = std::floor(side / step) + 1;
    if (std::fmod(side, step) > kRemainderForExtraLine) lines += 1;
    if (!(lines <= static_cast<double>(std::numeric_limits<int>::max()))) return std::nullopt;
    return static_cast<std::size_t>(lines);
}

// The grid of the rectangle; none for a caller's error or a grid of more
// records than out count can say.
std::optional<Grid> GridOf(double x0, double y0, double x1, double y1, int divisions) {
    if (divisions <= 0) return std::nullopt;
    const double dx = std::fabs(x1 - x0);
    const double dy = std::fabs(y1 - y0);
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    const double step = std::min(dx / divisions, dy / divisions);
    if (!(step > 0)) return std::nullopt;
    const std::optional<std::size_t> nx = LinesAcross(dx, step);
    const std::optional<std::size_t> ny = LinesAcross(dy, step);
    if (!nx || !ny || *nx > static_cast<std::size_t>(std::numeric_limits<int>::max()) / *ny)
        return std::nullopt;
    return Grid{step, *nx, *ny};
}

numeric::Method MethodOf(int code) {
    switch (code) {
    case 0:
        return numeric::Method::kLinear;
    case 2:
        return numeric::Method::kNearest;
    case 4:
        return numeric::Method::kV4;
    default:
        return numeric::Method::kCubic;
    }
}

} // namespace

extern "C" void GridInterpolateScatter(const GridPoint* points, int count, double x0, double y0, double x1,
                                       double y1, int divisions, GridPoint** outPoints, int* outCount,
                                       int method) {
    if (!outPoints || !outCount) return;
    *outPoints = nullptr;
    *outCount = 0;
    if (count < 0 || (count > 0 && !points)) return;
    const std::optional<Grid> grid = GridOf(x0, y0, x1, y1, divisions);
    if (!grid) return;
    try {
        const auto n = static_cast<std::size_t>(count);
        numeric::Matrix X(n, 1), Y(n, 1), Z(n, 1);
        for (std::size_t k = 0; k < n; ++k) {
            X[k] = points[k].x;
            Y[k] = points[k].y;
            Z[k] = points[k].z;
        }
        // One line more each way than is returned, as the grid is laid out.
        const double nx = static_cast<double>(grid->nx), ny = static_cast<double>(grid->ny);
        const auto [XI, YI] = numeric::meshgrid(numeric::colon(x0, grid->step, x0 + nx * grid->step),
                                                numeric::colon(y0, grid->step, y0 + ny * grid->step));
        numeric::Matrix ZI;
        if (numeric::griddata(X, Y, Z, XI, YI, MethodOf(method), ZI) != numeric::Status::kOk) return;
        auto* records = static_cast<GridPoint*>(std::malloc(sizeof(GridPoint) * grid->nx * grid->ny));
        if (!records) return;
        const std::size_t columns = std::min(grid->nx, ZI.cols());
        const std::size_t rows = std::min(grid->ny, ZI.rows());
        int written = 0;
        for (std::size_t i = 0; i < columns; ++i)
            for (std::size_t j = 0; j < rows; ++j)
                if (const double z = ZI(j, i); !std::isnan(z))
                    records[written++] = GridPoint{XI(j, i), YI(j, i), z};
        *outPoints = records;
        *outCount = written;
    } catch (...) {
        // Out of memory inside the interpolation: nothing is returned.
    }
}

extern "C" void FreeGridPoints(GridPoint* points) {
    std::free(points);
}

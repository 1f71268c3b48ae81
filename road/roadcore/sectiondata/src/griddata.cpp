// The regular grid of the older elevation-model library.
#include "roadcore/sectiondata/griddata.h"

#include "ge/getol.h"
#include "numeric/griddata.h"
#include "numeric/matrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KVDem {

bool GridData(const AcGePoint3dArray& points, const AcGePoint3d& low, const AcGePoint3d& high, int cells,
              AcGePoint3dArray& grid, Interp2Method method) {
    const double width = high.x - low.x, height = high.y - low.y;
    if (cells < 1 || points.length() < 3 || width <= ge::kZeroLength || height <= ge::kZeroLength)
        return false;
    const double step = std::max(width, height) / cells;
    const int nx = std::max(1, static_cast<int>(std::ceil(width / step - ge::kRelTol)));
    const int ny = std::max(1, static_cast<int>(std::ceil(height / step - ge::kRelTol)));
    std::vector<double> xs, ys, zs;
    for (const AcGePoint3d& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    const numeric::Matrix x = numeric::Matrix::column(xs), y = numeric::Matrix::column(ys),
                          z = numeric::Matrix::column(zs);
    numeric::Matrix xi(ny + 1, nx + 1), yi(ny + 1, nx + 1), zi;
    for (int r = 0; r <= ny; ++r)
        for (int c = 0; c <= nx; ++c) {
            xi(r, c) = std::min(low.x + c * step, high.x);
            yi(r, c) = std::min(low.y + r * step, high.y);
        }
    if (numeric::griddata(x, y, z, xi, yi, static_cast<numeric::Method>(method), zi) != numeric::Status::kOk)
        return false;
    for (int r = 0; r <= ny; ++r)
        for (int c = 0; c <= nx; ++c)
            if (std::isfinite(zi(r, c))) grid.append(AcGePoint3d(xi(r, c), yi(r, c), zi(r, c)));
    return true;
}

} // namespace KVDem

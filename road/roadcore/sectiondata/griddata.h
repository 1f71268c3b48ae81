// The older elevation-model library's regular grid (heightgrid's
// KVDem::GridData): scattered points interpolated onto a regular grid over
// their extents, on the numeric routines' griddata.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"

namespace KVDem {

// The interpolation methods, by the codes callers store.
enum Interp2Method { kLinearInterp = 0, kCubicInterp = 1, kNearestInterp = 2, kV4Interp = 4 };

// The grid over the box from `low` to `high` with `cells` cells along its
// longer side (square cells; the shorter side takes as many as reach it),
// each node's z interpolated from the points; nodes where the method has no
// value (outside the points' hull) are left out. Appends the nodes row by
// row from the low corner; false (nothing appended) for fewer than three
// usable points, a box without area or cells below 1.
bool GridData(const AcGePoint3dArray& points, const AcGePoint3d& low, const AcGePoint3d& high, int cells,
              AcGePoint3dArray& grid, Interp2Method method);

} // namespace KVDem

#pragma GCC visibility pop

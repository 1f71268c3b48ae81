// The older elevation-model library's regular grid (heightgrid's
// KVDem::GridData): scattered points interpolated onto a regular grid over
// their extents, on the numeric routines' griddata.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace KVDem {

// The interpolation methods, by the codes callers store.
enum Interp2Method { kLinearInterp = 0, kCubicInterp = 1, kNearestInterp = 2, kV4Interp = 4 };

// The grid over the box from `low` to `high` with `cells` cells along its
// longer side (square cells; the shorter side takes as many as reach it),
// each node's z interpolated from the points; nodes where the method has no
// value (outside the points' hull) are left out. Appends the nodes row by
// row from the low corner. False, nothing appended, for fewer than three
// points, a box without area, cells below 1, points the method cannot use
// (collinear, a v4 spline whose values would miss the millimetre, more
// than the memory holds...) and memory running out; `why`, when given, then
// holds the reason in the user's words: which points, why, what to mend
// (numeric/refusal.h). A long v4 interpolation (numeric::kLongV4Work) shows
// its progress in the shared progress dialog (CProgressBar, with what
// numeric::V4ProgressText says), and Esc (on the dialog, its "退出" button,
// or the host's break) stops it: false, "已停止插值，没有插值。".
bool GridData(const AcGePoint3dArray& points, const AcGePoint3d& low, const AcGePoint3d& high, int cells,
              AcGePoint3dArray& grid, Interp2Method method, CString* why = nullptr);

} // namespace KVDem

#pragma GCC visibility pop

// The elevation optimisation of an area (LISP p_tfyh): the plane of the
// pass (the fit of the area's grid points in a first pass, the constrained
// plane of the optimisation's mode later), the plane's elevations written
// as the points' optimised elevations, and the grid earthwork on them,
// levelled once more when the cut and fill stay more than 5 % apart.
#pragma once
#pragma GCC visibility push(default)

namespace cutfill {

// False when it stopped (its message printed).
bool RunBestPlane();

} // namespace cutfill

#pragma GCC visibility pop

// gridfit: interpolates scattered measured points (x, y, z) onto a regular
// square-celled grid over a rectangle and hands back the grid points that
// received a value.
//
// The two functions have C linkage under their names; through the
// module-name mapping ("gridfit.dll") GetProcAddress also reaches them by
// ordinal: 1 GridInterpolateScatter, 2 FreeGridPoints.
//
// GridInterpolateScatter(points, count, x0, y0, x1, y1, divisions, out
// points, out count, method):
// - the step is the smaller of |x1 − x0| / divisions and |y1 − y0| /
//   divisions; the grid has nx = ⌊|x1 − x0| / step⌋ + 1 lines across x, one
//   more when the floating-point remainder of |x1 − x0| by the step exceeds
//   0.0001, and ny lines across y alike; it starts at (x0, y0) and runs
//   towards +x and +y whatever the order of the corners;
// - method codes: 0 linear, 1 cubic, 2 nearest, 4 v4 (the biharmonic
//   spline), any other cubic (numeric/griddata.h); data points with equal x
//   and y count as one with the mean of their z;
// - the records are written column by column (x ascending, and within a
//   column y ascending), leaving out the grid points where the method has no
//   value (outside the data's convex hull for linear, cubic and nearest), so
//   out count is anywhere from 0 to nx × ny. The array has room for nx × ny
//   records; it belongs to the caller, who frees it with FreeGridPoints.
// - Nothing is thrown. When the data or the grid cannot be used (too few,
//   collinear or no data for the method, a singular v4 system, divisions of
//   0 or less, a rectangle of zero width or height, a grid of more records
//   than an int counts or than memory holds), out count is 0 and out points
//   null, and a message box tells the user why and what to mend (not when
//   the user stopped a long v4 interpolation). Null out pointers make the
//   call do nothing.
#pragma once
#pragma GCC visibility push(default)

// One point record: x, y and z, 24 bytes without padding.
struct GridPoint {
    double x;
    double y;
    double z;
};
static_assert(sizeof(GridPoint) == 24, "a point record is three packed doubles");

extern "C" {

void GridInterpolateScatter(const GridPoint* points, int count, double x0, double y0, double x1, double y1,
                            int divisions, GridPoint** outPoints, int* outCount, int method);

// Frees an array GridInterpolateScatter returned; null does nothing.
void FreeGridPoints(GridPoint* points);

} // extern "C"

#pragma GCC visibility pop

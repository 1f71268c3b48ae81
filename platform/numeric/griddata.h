// Interpolation of scattered data (x, y, z) at query points.
//
// griddata(x, y, z, xi, yi, method, zi): x, y and z hold the data (vectors of
// one length, any orientation), xi and yi the query points (matrices of one
// shape, typically from meshgrid); on kOk zi has the shape of xi, one value a
// query point. Data points with equal x and y are first merged into one with
// the mean of their z values.
//
// Methods (their values are the method codes the callers store):
// - kLinear: linear on the triangles of the Delaunay triangulation of the
//   data;
// - kCubic: Clough–Tocher on the same triangles (a piecewise cubic with
//   continuous gradient), with the gradient at each data point estimated by
//   a least-squares quadratic through its neighbours (a plane where they are
//   too few), so that planes and quadratics are reproduced;
// - kNearest: the value of the nearest data point; of data points at the
//   same distance the one given first in the data wins (a merged point
//   counts by its first occurrence);
// - kV4: the biharmonic spline: the sum of w_j · g(|p − p_j|) with the Green's
//   function g(r) = r²(ln r − 1) (g(0) = 0), whose weights make it pass
//   through every data point; defined everywhere.
// Linear, cubic and nearest give NaN outside the convex hull of the data
// (points on its boundary are inside); a query point that is not finite
// gives NaN for every method.
//
// Data a method cannot use comes back as a status, with zi emptied; nothing
// throws except when memory runs out.
#pragma once
#pragma GCC visibility push(default)

#include "numeric/matrix.h"

namespace numeric {

enum class Method {
    kLinear = 0,
    kCubic = 1,
    kNearest = 2,
    kV4 = 4,
};

enum class Status {
    kOk = 0,
    // x, y and z differ in length, or xi and yi in shape.
    kSizeMismatch,
    // A data coordinate or value is NaN or infinite.
    kNonFiniteData,
    // A method value outside the enumeration.
    kUnknownMethod,
    // Linear and cubic: fewer than three distinct data points.
    kTooFewPoints,
    // Linear and cubic: every distinct data point on one line.
    kCollinear,
    // Nearest and v4: no data point.
    kNoData,
    // v4: the system of the spline's weights is singular.
    kSingular,
};

// A short English description of a status, for messages and traces.
const char* statusMessage(Status status);

Status griddata(const Matrix& x, const Matrix& y, const Matrix& z, const Matrix& xi, const Matrix& yi,
                Method method, Matrix& zi);

} // namespace numeric

#pragma GCC visibility pop

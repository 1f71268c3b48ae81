// Interpolation of scattered data (x, y, z) at query points.
//
// griddata(x, y, z, xi, yi, method, zi): x, y and z hold the data (vectors of
// one length, any orientation), xi and yi the query points (matrices of one
// shape, typically from meshgrid); on kOk zi has the shape of xi, one value a
// query point. Data points closer to each other than kDuplicateDistance are
// first merged into one, at the place of the one given first, with the mean
// of their z values (a point measured twice).
//
// Methods (their values are the method codes the callers store):
// - kLinear: linear on the triangles of the Delaunay triangulation of the
//   data;
// - kCubic: Clough–Tocher on the same triangles (a piecewise cubic with
//   continuous gradient, the derivative across each edge towards the
//   neighbour's centroid linear along it), with the gradients at the data
//   points that make
//   the cubics along the triangulation's edges as little curved as they can
//   be (the global estimate of the reference method), so that planes are
//   reproduced;
// - kNearest: the value of the nearest data point; of data points at the
//   same distance the one given first in the data wins (a merged point
//   counts by its first occurrence);
// - kV4: the biharmonic spline: the sum of w_j · g(|p − p_j|) with the Green's
//   function g(r) = r²(ln r − 1) (g(0) = 0), whose weights make it pass
//   through every data point; defined everywhere. Its dense system takes
//   8·n² bytes and time growing with n³ (LAPACK's symmetric indefinite
//   factorization): a Progress is told how far it has come and can stop it,
//   and a system larger than its share of the memory available
//   (kV4MemoryShare) is refused before anything is computed. The weights are
//   refined with residuals in extended precision, then against the system's
//   values computed afresh to twice the digits of double (weights kept in
//   two doubles); the values must then hold kElevationResolution where they
//   are given, at the data points and at every query (the error the weights
//   had before the last correction and a bound of the rounding of the
//   value's sum, the terms of the largest weights summed exactly), else the
//   data are refused with the points behind it.
// Linear, cubic and nearest give NaN outside the convex hull of the data
// (points on its boundary are inside); a query point that is not finite
// gives NaN for every method.
//
// Data a method cannot use comes back as a status, with zi emptied; nothing
// throws except when memory runs out.
#pragma once
#pragma GCC visibility push(default)

#include "numeric/matrix.h"

#include <cstddef>

namespace numeric {

// Data points closer than this to each other are one point (metres, as the
// survey data are: a point measured twice, the road modules' same point).
inline constexpr double kDuplicateDistance = 0.001;

// What a survey elevation is given to (metres): v4's values at the data
// points must hold it.
inline constexpr double kElevationResolution = 0.001;

// The share of the memory available when v4 starts that its system may
// take; the rest is left to the session it runs in (the CAD host, the
// caller's grids).
inline constexpr double kV4MemoryShare = 0.5;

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
    // v4: the system of the spline's weights is exactly singular (a single
    // point), or its weights are not finite numbers.
    kSingular,
    // v4: the spline's values at the data points or at a query, its weights
    // refined, would be off by more than kElevationResolution.
    kIllConditioned,
    // v4: the system needs more than its share of the memory available
    // (nothing was computed).
    kTooLarge,
    // v4: the Progress stopped the computation.
    kCancelled,
};

// Follows a long computation (v4's solve and sums): advance is called from
// the computing thread with the share done, rising from 0 to 1; answering
// false stops the computation with kCancelled.
class Progress {
public:
    virtual ~Progress() = default;
    virtual bool advance(double done) = 0;
};

// What griddata tells beside its status; indices are those of the data
// (in x, y, z).
struct Details {
    // kNonFiniteData: the first data point whose coordinate or value is not
    // a finite number.
    std::size_t point = 0;
    // kTooFewPoints, kCollinear and v4: the number of distinct data points.
    std::size_t distinct = 0;
    // kCollinear: the two data points at the ends of the line.
    std::size_t ends[2] = {0, 0};
    // kSingular (two distinct points or more): the two nearest distinct
    // data points; kIllConditioned: the data point of the spline's largest
    // weight (where it bends hardest, as at one of two points close
    // together with different elevations) and the data point nearest it;
    // their distance, and the larger side of the data's extents.
    std::size_t nearest[2] = {0, 0};
    double nearestDistance = 0;
    double extent = 0;
    // v4 judged (kOk, kIllConditioned): how far off the spline's values at
    // the data points may be at the most (in the units of z: what the
    // weights' last correction changes there, the exact residual it was
    // solved from, and the rounding its terms carry).
    double valueError = 0;
    // v4 judged at the queries (kOk, and kIllConditioned once the values at
    // the data points hold): how far off its value at a query may be at the
    // most, over the queries (what the weights' last correction changes
    // there and the rounding of its sum), and the query of the largest (its
    // index in xi and yi, and its coordinates).
    double queryError = 0;
    std::size_t query = 0;
    double queryPoint[2] = {0, 0};
    // v4 (every status after kNoData): the bytes the system needs and the
    // memory available when it was asked, before anything was computed (the
    // system may take kV4MemoryShare of it; kTooLarge when it would take
    // more).
    double neededBytes = 0;
    double memoryBytes = 0;
};

// The machine's physical memory in bytes (0 when it cannot be told).
double physicalMemoryBytes();

// The memory available to a new allocation without swapping, in bytes: the
// kernel's estimate of what can be had (free memory and the caches it can
// drop), else the free memory; 0 when it cannot be told.
double availableMemoryBytes();

// The bytes v4 needs for its system of `points` distinct data points (those
// griddata weighs against kV4MemoryShare of availableMemoryBytes before it
// computes anything): about 8·points².
double v4NeededBytes(std::size_t points);

// v4's work for `points` distinct data points and `queries` queries, in
// multiply-adds (the solve about points³/3, the sums about 13·points a
// query; beside two points close together a further pass may add about
// 20·points² and the sums again).
double v4Work(std::size_t points, std::size_t queries);

// From this much work (about a second: from 1,500 points, or fewer onto a
// large grid) v4 is long: its callers show its progress and let the user
// stop it.
inline constexpr double kLongV4Work = 1e9;

// A short English description of a status, for messages and traces.
const char* statusMessage(Status status);

Status griddata(const Matrix& x, const Matrix& y, const Matrix& z, const Matrix& xi, const Matrix& yi,
                Method method, Matrix& zi, Progress* progress = nullptr, Details* details = nullptr);

} // namespace numeric

#pragma GCC visibility pop

// Tolerances of the geometry library.
//
// Two points are equal when their distance is at most equalPoint(); two
// vectors are equal when the length of their difference is at most
// equalVector(). Directional tests (parallel, perpendicular, unit length) use
// equalVector() on unit vectors, i.e. as a sine/cosine bound.
//
// The library-wide default, AcGeContext::gTol, is 1e-10 for both values.
// Callers that need coarser comparisons pass their own AcGeTol explicitly;
// gTol is one process-wide object (as in the host) and stays at its default,
// since changing it would change every library's comparisons.
//
// The policy every library follows (README.md of this folder):
// - equalPoint() is absolute, a length in drawing units. Comparisons of
//   points widen it to a few units in the last place of the coordinates'
//   magnitude (ge::pointTol), so that the same tolerance holds at a northing
//   of 3,000,000 m, where one ulp is about 4.7e-10.
// - equalVector() is relative: a sine or cosine bound on unit vectors.
// - The named constants below are the only other tolerances; a module with
//   its own setting (a pick box, a user's point-equality value) builds an
//   AcGeTol from it and passes that.
//
// Which call compares positions with which tolerance:
// - pointTol (of the points compared): AcGePoint2d/3d::isEqualTo; every
//   curve's isOn and closest-point acceptance; AcGeCircArc2d/3d::tangent,
//   paramOf's slack at the ends, isInside; the end slack of every
//   intersectWith of lines, segments, rays, circular and elliptical arcs
//   (as a distance along the curve: pointTol / speed, pointTol / radius);
//   the touching tests of the line–circle and circle–circle meetings; the
//   three-point arc's test for collinear points; the joins of composite
//   offsets; the plane functions of ge/planegeom.h.
// - Computed relative to a local origin (the segment's start, the circle's
//   centre), so that the raw tolerance keeps its meaning: ge::lineCircleChord
//   and ge::circleCircleChord (scalars only), the foot of a circle's centre on
//   a line (ge::intersectLineCircle, the arcs' intersectWith), the centre of
//   a three-point arc and of a bulge.
// - Raw equalPoint(), being lengths rather than positions: radii, offsets,
//   chords and the lengths of degenerate curves.
#pragma once
#pragma GCC visibility push(default)

class AcGeTol {
public:
    static constexpr double kDefaultEqualPoint = 1e-10;
    static constexpr double kDefaultEqualVector = 1e-10;

    constexpr AcGeTol() = default;
    constexpr AcGeTol(double equalPoint, double equalVector)
        : mEqualPoint(equalPoint), mEqualVector(equalVector) {}

    constexpr double equalPoint() const { return mEqualPoint; }
    constexpr double equalVector() const { return mEqualVector; }
    void setEqualPoint(double value) { mEqualPoint = value; }
    void setEqualVector(double value) { mEqualVector = value; }

private:
    double mEqualPoint = kDefaultEqualPoint;
    double mEqualVector = kDefaultEqualVector;
};

struct AcGeContext {
    // The global tolerance every comparison uses by default.
    static AcGeTol gTol;
    // Called when the library meets an internal error it cannot report
    // through a return value; by default it does nothing.
    static void (*gErrorFunc)();
};

namespace ge {

// Units in the last place that coordinate comparisons allow for: 4 ulps of 1,
// so ±4 ulps of any coordinate's magnitude.
constexpr double kCoordRelTol = 4 * 0x1p-52;

// The point tolerance for coordinates of the given magnitude (the largest
// absolute coordinate involved): tol.equalPoint(), or kCoordRelTol of the
// magnitude when that is larger. Below about 110,000 this is equalPoint().
inline double pointTol(const AcGeTol& tol, double magnitude) {
    const double rel = kCoordRelTol * (magnitude < 0 ? -magnitude : magnitude);
    return rel > tol.equalPoint() ? rel : tol.equalPoint();
}
// The point tolerance at a point: pointTol of its own largest coordinate.
template <class Point> double pointTolAt(const AcGeTol& tol, const Point& p) {
    return pointTol(tol, p.coordMagnitude(p));
}

// Named tolerances (absolute ones are lengths in drawing units):
// A length, chord or denominator at most this is zero: the direction or arc
// it would define is degenerate (absolute).
constexpr double kZeroLength = 1e-12;
// Slack on normalised parameters (fractions of a segment 0..1, angles in
// radians, parameters of a curve) when deciding whether a value lies within a
// range (relative to the range's unit).
constexpr double kParamTol = 1e-9;
// Two lengths agree, or a dot product counts as zero, within this fraction of
// their size (relative).
constexpr double kRelTol = 1e-9;
// A sweep within this of a whole turn is a full circle (radians).
constexpr double kFullTurnTol = 1e-12;
// How far a given or picked point may lie off a curve and still count as on
// it (absolute; drawing units).
constexpr double kOnCurveTol = 1e-6;
// The largest radius of a circular arc made from a bulge or from three points
// (absolute; drawing units); a larger one is a straight line. Such an arc
// departs from its chord by less than chord² / 8e9 (0.5 mm over 2 km, 1.3 µm
// over 100 m), while its centre lies so far off that a point computed from it
// carries rounding errors of 1e-7 and more.
constexpr double kMaxArcRadius = 1e9;
// The tolerance of the database's curve geometry: points, vectors and
// directions (absolute for points, relative for vectors).
constexpr AcGeTol kCurveTol{1e-9, 1e-9};
// Nearly exact comparisons: zero-length directions, zero bulges (absolute
// and relative alike).
constexpr AcGeTol kTightTol{kZeroLength, kZeroLength};

} // namespace ge

#pragma GCC visibility pop

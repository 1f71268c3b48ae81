// Internal plan geometry of the database's curves: lines and circular arcs
// as simple segments, for intersections, extents and the curve protocol;
// not part of the interface other folders use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <vector>

namespace dbgeom {

using ge::angleOf;
// The tolerance of the curves' plan geometry (ge::kCurveTol).
using ge::kCurveTol;
using ge::kOnCurveTol;
using ge::kPi;
using ge::kTwoPi;
// Curve parameters closer than this are one cut (ge's default point
// tolerance, in parameter units).
constexpr double kSameParamTol = AcGeTol::kDefaultEqualPoint;

// A line (p0 → p1) or an arc about c with radius r from angle a0 through the
// signed sweep (counter-clockwise positive) in the XY plane; z is kept at
// the ends for lines and at the centre for arcs.
struct Seg {
    bool arc = false;
    AcGePoint3d p0, p1, c;
    double r = 0, a0 = 0, sweep = 0;
    // For intersections with extension: a line may run beyond its start or
    // end, an arc may become its full circle.
    bool extStart = false, extEnd = false, fullCircle = false;

    AcGePoint3d pointAt(double t) const; // t in [0, 1] along the segment
    double length() const;
};

// The segments of a curve entity (false for other entities). With extend
// the curve's open ends are extended (see Seg).
bool segmentsOf(const AcDbEntity* ent, std::vector<Seg>& segs, bool extend);
// Plan intersections of two segments (z of the first).
void intersect(const Seg& a, const Seg& b, std::vector<AcGePoint3d>& out);

// How a transform carries the plane of a plane curve with the given normal:
// the plane's new normal, whether the transform mirrors the curve within its
// plane (the normal is then kept and the arcs turn), and the scale of its
// widths. A scale that differs along the plane's axes is refused
// (eCannotScaleNonUniformly: arcs would become ellipses), a transform that
// flattens the plane is eDegenerateGeometry.
struct PlaneMove {
    AcGeVector3d normal;
    bool mirrored = false;
    double scale = 1;
};
Acad::ErrorStatus planeMove(const AcGeVector3d& normal, const AcGeMatrix3d& m, PlaneMove& out);

} // namespace dbgeom

#pragma GCC visibility pop

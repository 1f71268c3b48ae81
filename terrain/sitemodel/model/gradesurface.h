// A straight slope face against a terrain: the daylight of a grade line's
// base laid sideways at a cut or fill grade, piece by piece between the
// points where the base meets the ground, and the daylight of one station.
//
// The slope direction with grade g of a plan unit perpendicular n is
// (n.x, n.y, 0) + (0, 0, g): a run of 1 rises g. Fill slopes are used
// downward (g = -fill, the base above the ground), cut slopes upward
// (g = +cut, the base below it).
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/tin.h"
#include "sitemodel/curves/curve3d.h"

#include "ge/plane.h"

namespace sitemodel {

// Appends the section of the face with the ground, from P (located at
// `location`) on, to `out`; the end of the trace. The face is crossed edge
// by edge (at a vertex the outline of its star, on an edge the other edges
// of both its triangles, in a triangle its three edges); each edge is
// crossed once, so the trace ends where the face leaves the surface.
AcGePoint3d TracePlaneOnTin(Tin& surface, const AcGeBoundedPlane& face, const TinLocation& location,
                            const AcGePoint3d& P, const AcGePoint3d* previous, CCivilGeCompositeCurve3d& out);

// The daylight of the piece A-B (wholly above, below or on the ground)
// with the slope laid along the plan perpendicular n: the ground section of
// the slope face from A's ground hit to B's, appended to `out`. False for a
// piece on the ground, off the surface, with a zero grade or whose slope
// misses the ground at A or B (the flags say which ends reached it).
bool ProjectPieceToSurface(Tin& surface, const AcGePoint3d& A, const AcGePoint3d& B, const AcGeVector3d& n,
                           double fill, double cut, CCivilGeCompositeCurve3d& out, bool& startHit, bool& endHit);

// The daylight of the base S-E: the base split where it meets the ground
// (SplitAtSurface), each piece's daylight appended to `out` in order.
// `startHit` is the first piece's start flag, `endHit` the last piece's end
// flag.
void ProjectBaseToSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const AcGeVector3d& n,
                          double fill, double cut, CCivilGeCompositeCurve3d& out, bool& startHit, bool& endHit);

// The ground point of one station Q along the plan perpendicular n: Q
// itself on the ground (or at a zero grade), else where its fill or cut
// slope meets the ground (`hit` set). False when Q is off the surface or its
// slope misses the ground.
bool ProjectPointToSurface(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& n, double fill, double cut,
                           AcGePoint3d& T, bool& hit);

} // namespace sitemodel

#pragma GCC visibility pop

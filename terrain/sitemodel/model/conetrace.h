// Slopes about a vertical axis against a terrain: the daylight of a cone
// (a grade corner's fan, a level grade arc's slope) as a chain of short
// lines, and the walk listing the triangles a plan arc passes through.
//
// A cone here is the family of slope lines leaving a plan circle of radius R
// about the centre C at grade u (rise over run): the line of angle a starts
// at C + R·(cos a, sin a, u) and runs along (cos a, sin a, u), or with its
// plan part reversed when grading toward the centre. All of them meet in the
// cone's apex; the daylight at angle a is where the line of angle a meets
// the ground, and the angle of a daylight point is the plan angle of it seen
// from the apex. The daylight is traced counter-clockwise in plan.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/tin.h"
#include "sitemodel/curves/curve3d.h"
#include "sitemodel/model/feature.h"

#include "ge/circarc2d.h"
#include "ge/cone.h"

namespace sitemodel {

// The host cone of the slope lines above (apex and axis; heights measured
// from the apex on the nappe the slope lines run on) with the angle range
// a0 to a1 counter-clockwise in plan. False for a zero slope.
bool SlopeCone(double u, const AcGePoint3d& centre, double radius, double a0, double a1, bool towardCentre,
               AcGeCone& cone);
// The plan angle range of the cone (its start and counter-clockwise sweep),
// whichever way its axis points.
void ConePlanRange(const AcGeCone& cone, double& start, double& sweep);

// The daylight of the slope from the arc of radius R about C (at elevation
// C.z + u·R) between angles a0 and a1, appended to `out`: false when the
// slope line of a0 misses the ground (nothing appended). Without a ground
// hit at a1 the trace runs to where the daylight leaves the surface. The
// base elevation `z` is not needed: the slope lines run on without bound.
bool ConeDayLight(Tin& surface, double u, const AcGePoint3d& centre, double radius, double z, double a0,
                  double a1, bool towardCentre, CCivilGeCompositeCurve3d& out);

// Traces the daylight from P (on the ground at `location`) forward, through
// the triangles the cone's section crosses, to Q when given (the trace ends
// in the triangle holding Q) or to the end of the cone's angle range or the
// surface's border. `triangle` names the triangle the trace enters (null:
// the triangle ahead is found around P); `entry`, the edge it entered
// through, is not needed, since the exit is always the next crossing ahead. P is moved to the last point reached. At a
// vertex or on an edge the triangles around it are the candidates; a
// triangle is entered at most twice, so the trace always ends.
void TraceConeFromLocation(Tin& surface, const AcGeCone& cone, TinLocation& location,
                           const CTinTriangle* triangle, const TinEdge* entry, AcGePoint3d& P,
                           const AcGePoint3d* Q, CCivilGeCompositeCurve3d& out);

// Of the edges, the one the cone meets first after its start angle (the
// crossing on the cone, angles counter-clockwise in plan); the crossing in
// `point`. Null when none meets it.
const TinEdge* FindConeEntry(const AcGeCone& cone, const TinEdge* edges, int count, AcGePoint3d& point);

// The cone's section in the triangle's plane from F to T (both on it) as
// lines: one line when the sweep from F to T is under 2°, otherwise as many
// equal steps as the sweep has whole degrees.
void AppendConeArcInTriangle(Tin& surface, const AcGeCone& cone, const CTinTriangle& triangle,
                             const AcGePoint3d& F, const AcGePoint3d& T, CCivilGeCompositeCurve3d& out);

// Appends, in order, the triangles the plan arc passes through from the
// location on, starting at `theta`, the sweep along the arc from its start
// (in its turning sense). `triangle` names the triangle entered (null: the
// triangle ahead is found around the location); `entry`, the edge entered
// through, is not needed, as for the cone. At a vertex or on an edge the triangles around it
// are the candidates; the walk ends at the arc's end or the surface's
// border.
void WalkArcTriangles(Tin& surface, const AcGeCircArc2d& arc, TinLocation& location, const CTinTriangle* triangle,
                      const TinEdge* entry, double theta, AcArray<CTinTriangle>& list);

// The points where the straight base S-E meets the ground, in order: S, each
// crossing, E. The splitting stops at once when S lies on the ground (the
// base is then one piece); a base running in a triangle's plane splits where
// it leaves that triangle.
void SplitAtSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, AcGePoint3dArray& splits);

// The points where the feature line crosses the ground, member by member in
// order: a line's crossings without its ends, a helix's crossings with the
// planes of the triangles its plan arc passes through. False when a helix
// starts off the surface.
bool SurfaceCrossings(Tin& surface, const CCivilDbFeatureLine& line, AcGePoint3dArray& out);

} // namespace sitemodel

#pragma GCC visibility pop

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

#include <functional>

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

// How a base is sampled station by station: the step between stations,
// the chord tolerance of arcs, and the thinning of the result (points
// closer than the length, or turning less than the angle, are dropped).
struct SampleOptions {
    double step = 0.5;
    double chordTolerance = 0.0001;
    double thinLength = 2.0;
    double thinAngle = 3.141592653589793 / 180.0;
};

// The state of a sampled projection between stations: where the last
// station's slope ended (nothing yet, the ground first, the target first)
// and the points not yet drawn.
struct SampledRun {
    enum State { kNone, kGround, kTarget };
    State state = kNone;
    AcArray<AcGePoint3d> run;
};

// Adds the station Q with its target offset V: the target Q + V, or the
// ground where the ray from Q along V meets it first. `all` receives the
// whole outline (ground and target parts joined), `target` only the parts
// where the target was reached; a run is drawn, thinned, when the state
// changes and at the last station, so a single station draws nothing.
void AddSampledPoint(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                     CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target, const SampleOptions& options);

// One station of a grade arc's sampled projection whose target daylight is
// made of straight pieces: AddSampledPoint, except that when grading
// toward the centre (the plan part of V pointing at `centre`) a ground hit
// beyond the centre, farther than `radius` in plan from Q, is replaced by
// the point of the ray at plan distance `radius` (the centre itself).
void StepPolylineDayLight(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                          CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target,
                          const SampleOptions& options, const AcGePoint3d& centre, double radius);

// One station of a grade arc's sampled projection whose target daylight is
// the helix `exact`: the target Q + V, or the ground where the ray from Q
// along V meets it first (toward the centre a hit or target beyond it is
// the point at plan distance `radius`). Ground runs go to `all` as lines;
// target runs as the piece of `exact` between their first and last points,
// to `all` and to `target`.
void StepExactDayLight(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                       const SampleOptions& options, const CCivilGeHelixSeg& exact, const AcGePoint3d& centre,
                       double radius, CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target);

// The daylight of a grade arc's span between the plan angles aA and aB by
// rays a degree apart (the span's whole degrees, at least one step): the
// ray at angle a leaves the base at that angle with grade u, outward (or
// toward the centre, where a hit beyond the centre becomes the point at
// plan distance R), and consecutive ground hits are joined by lines. A ray
// missing the ground clears `startFlag` at the first station, `endFlag` at
// the last. An empty span adds nothing.
bool RaySampleToSurface(Tin& surface, const CCivilGeHelixSeg& base, double u, double aA, double aB,
                        bool towardCentre, CCivilGeCompositeCurve3d& out, bool& startFlag, bool& endFlag);

// The base S-E sampled at the options' step, each station fed to
// AddSampledPoint with the offset `offset` gives it.
void SampleBaseToSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E,
                         const std::function<AcGeVector3d(const AcGePoint3d&)>& offset, const SampleOptions& options,
                         CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target);

// The daylight of the base S-E station by station: the base split where it
// meets the ground, each piece sampled, each station's ground point
// (ProjectPointToSurface; stations that fail add nothing), points in line
// merged, the rest thinned and joined by lines appended to `out`.
void ProjectBaseToSurfaceSampled(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const AcGeVector3d& n,
                                 double fill, double cut, const SampleOptions& options,
                                 CCivilGeCompositeCurve3d& out);

} // namespace sitemodel

#pragma GCC visibility pop

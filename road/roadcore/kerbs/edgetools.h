// The tools the intersection processing applies to road edge, kerb and
// centre lines (lines, arcs, lightweight polyline): a curve cut at a point or
// at its crossing with another curve, a curve broken back to a point,
// extended to a point, two curves sharing an end or running parallel, a
// crossing chosen near a point or as the widest one round a centre, and the
// half circle that closes a green belt.
//
// Everything works in plan: crossings are the host's intersections projected
// on the XY plane with neither curve extended unless said otherwise. Changes
// to the drawing are immediate; a later failing step does not undo an
// earlier one. Entities are opened as curves and closed before returning.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class Road;

namespace JckPub {

// A broken line or arc whose ends lie closer than this is erased; two
// derivatives within this (as a sine) run parallel.
inline constexpr double kShortEdge = 0.01;
// Polyline vertices and ends within this are the same point; a broken
// polyline whose ends lie this close is erased.
inline constexpr double kVertexTol = road::kSamePoint;

// Removes from the curve the stretch from the cut point (taken to the curve)
// toward the side point. False when the curve does not open, has no
// direction there, or does not break.
bool CutEnt(AcDbObjectId curve, AcGePoint3d cut, AcGePoint3d side);
// The same at the curve's single crossing with the cutter; false, nothing
// changed, when it crosses it not exactly once.
bool CutEnt(AcDbObjectId curve, AcGePoint3d side, AcDbObjectId cutter);
// Moves the end of the curve that equals `end` to the break point: a line's
// end point, an arc's angle, a lightweight polyline's vertices up to the
// break (the segment holding it split there, an arc segment keeping its
// circle). A line or arc left shorter than kShortEdge, and a polyline whose
// ends meet within kVertexTol, is erased. A line or arc whose ends both
// differ from `end` is left as it is (true); a polyline then, and other
// kinds, give false with nothing changed.
bool EntBreak(AcDbObjectId curve, const AcGePoint3d& breakPt, const AcGePoint3d& end);
// Extends the curve past its end nearer the point (its start on a tie) to
// reach the point, when the point lies within `tol` of the curve's
// extension. False, nothing changed, when it lies farther off, on the curve
// itself, or the curve does not extend.
bool JoinCurve(AcDbObjectId curve, AcGePoint3d point, double tol);
// An end of one lies within `tol` of an end of the other.
bool EntsIsConnect(const AcDbObjectId& one, const AcDbObjectId& two, double tol);
// The first member of `ids` (the entity itself not left out) whose
// direction at its point nearest `point` is parallel, either way, to the
// entity's direction at its own nearest point (within kShortEdge).
bool EntsIsXQ(const AcDbObjectIdArray& ids, const AcDbObjectId& entity, const AcGePoint3d& point,
              AcDbObjectId& found);
// Adds a half circle on a–b as its diameter, bulging to the side of a–b
// that `direction` (radians) points to within a quarter turn, on the layer.
void DrawArc(const AcGePoint3d& a, const AcGePoint3d& b, double direction, CString layer);
// The largest distance from the centre to a crossing of an outermost edge of
// road one with an outermost edge of road two. False when a road lacks a
// side, an outermost edge does not open, or nothing crosses.
bool GetRangleRadius(const AcGePoint3d& centre, const Road& one, const Road& two, double& radius);
// Of entity two's start, its end and the crossings of the two (none
// extended, else two extended, else one extended), the one nearest the
// reference point. False, with a message, only when an entity does not open.
bool GetInters(const AcDbObjectId& one, const AcDbObjectId& two, const AcGePoint3d& reference,
               AcGePoint3d& result);

} // namespace JckPub

#pragma GCC visibility pop

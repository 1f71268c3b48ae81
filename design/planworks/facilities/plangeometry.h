// Plan operations of the roadside facilities on drawn road edges: nearest
// points, crossings, lines cut back and split, tangent arcs and point
// sorting. Each opens its entities for the call only and works in plan:
// crossings are taken on the XY plane and directions ignore Z. An entity
// that does not open (wrong kind, erased) gives the neutral result (0, false
// or the origin) and nothing changes.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

namespace planworks {

// The point of the curve nearest P (the curve not extended); the origin
// when the curve does not open.
AcGePoint3d ClosestPointOnCurve(AcDbObjectId curve, AcGePoint3d point);
// The end of the curve farther from P (the start on a tie); `farEnd` is
// left as it was when the curve does not open.
void FarEndOfCurve(AcDbObjectId curve, AcGePoint3d point, AcGePoint3d& farEnd);
// 1 when P1 lies at least as close to the curve as P2, else 2; 0 when the
// curve does not open.
int NearerPointToCurve(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second);
// Whether the line reaches the point P + V·d: the foot of that point on the
// line extended lies on the line itself. False for d ≤ 0.
bool IsPointAlongWithinCurve(AcDbObjectId line, AcGePoint3d point, AcGeVector3d direction, double distance);
// The crossings of the curve with the line extended, in plan; the first to
// `crossing`. The count, 0 when either does not open.
int IntersectCurveWithLine(AcDbObjectId curve, AcDbObjectId line, AcGePoint3d& crossing);
// The first crossing of the curve with the straight line through P1 and P2,
// both extended, in plan; the origin when there is none. Nothing is added
// to the drawing.
AcGePoint3d IntersectLineThroughPoints(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second);
// The crossings of the arc (not extended) with the segment from its centre
// to centre + V·(radius + 1); the first to `crossing`. The count.
int ArcCrossesRay(AcDbObjectId arc, AcGeVector3d direction, AcGePoint3d& crossing);
// Cuts the line back to the segment between the feet of P1 and P2 (not
// extended), its direction kept: the foot nearer the old start is the new
// start. P1 and P2 receive the new start and end.
bool TrimLineToFeet(AcDbObjectId line, AcGePoint3d& first, AcGePoint3d& second);
// Moves the arc's start angle to the direction from its centre to P2 when P1
// is its end point (in plan, within the same-point tolerance), else its end
// angle.
bool MoveArcEnd(AcDbObjectId arc, AcGePoint3d first, AcGePoint3d second);
// Splits the line between the feet of P1 and P2 (in either order): the line
// ends at the foot nearer its start and a new line (same properties) runs
// from the other foot to the old end; both ids are appended. True when the
// list then holds exactly two ids.
bool SplitLineBetween(AcDbObjectId line, AcGePoint3d first, AcGePoint3d second, AcDbObjectIdArray& pieces);
// An arc of the radius from A to B that leaves A along T, added to the
// current space; true when it reopens after adding.
bool DrawTangentArc(AcGePoint3d from, AcGePoint3d to, AcGeVector3d tangent, double radius, AcDbObjectId& arc);
// Ascending by the coordinate (0 x, 1 y, 2 z); of neighbours closer than the
// same-point tolerance in it the first stays.
void SortPointsByAxis(AcGePoint3dArray& points, int axis);

// Unhighlights every entity of the array and empties it.
void UnhighlightAll(AcDbObjectIdArray& ids);
// A line between the points on the curve's layer; its id and the point at
// half its length. False when it cannot be added.
bool CreateLineOnCurveLayer(AcGePoint3d first, AcGePoint3d second, AcDbObjectId curve, AcGePoint3d& middle,
                            AcDbObjectId& line);

} // namespace planworks

#pragma GCC visibility pop

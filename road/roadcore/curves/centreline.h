// A curve among the pieces of a road centre line in the drawing: a new curve
// polyline joined onto the circle, arc or line it continues, the straight
// lines and the arc or circle found at a curve's ends by a small search box,
// picking a line or an arc, and a few plane tests and the zoom onto a curve.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

namespace HhQx {
class CQxData;
}

namespace HhqxGlobe {

// Side of the square search box about a curve end, and the point and
// direction tolerances of the searches in it.
inline constexpr double kConnectBoxSide = 0.1;
inline constexpr double kConnectPointTol = road::kJoinedEnds;
inline constexpr double kConnectDirTol = road::kSameDirection;
// How far from the circle a polyline end may lie to be joined onto it.
inline constexpr double kClipCircleTol = 0.01;

// Joins the polyline onto the circle or arc at the polyline end that lies
// within kClipCircleTol of it: that end vertex moves onto the circle (the
// segment at it loses its bulge) and the circle or arc is replaced by an arc
// on "Axis" that the travel along the polyline continues onto (a circle
// gives 270°); `circle` then names the new arc. False, nothing changed, when
// an entity does not open for writing, `circle` is neither circle nor arc,
// or neither end lies on it.
bool ClipCircle(AcDbObjectId& circle, AcDbObjectId pline);
// Joins the polyline onto the line: the nearer polyline end moves onto the
// line (unbounded), the line goes to layer "AXIS" and is extended to that
// junction, or trimmed to it keeping the part the travel continues into.
// False only when an entity does not open for writing.
bool ClipLine(AcDbObjectId line, AcDbObjectId pline);

// The lines that meet the curve's start along its start direction and its
// end along its end direction (on "Axis" for a staked road; otherwise on any
// layer but the IP label layers). True when either was found; an id not
// found keeps the caller's value.
bool SearchLineConnectQX(const HhQx::CQxData& curve, AcDbObjectId& entryLine, AcDbObjectId& exitLine);
// The first arc or circle in the search box at the curve's end (`atEnd`) or
// start (on "Axis" for a staked road): its id, radius and centre. False,
// the arguments kept, when there is none.
bool SearchQxConnectArc(const HhQx::CQxData& curve, AcDbObjectId& arc, double& radius, AcGePoint3d& centre,
                        bool atEnd);

// A and B lie on the same side of the line through the two points.
bool ArePtsSameSideOfLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& a,
                          const AcGePoint3d& b);

// The user picks a line (an arc or circle); the entity is highlighted.
// False when nothing was picked.
bool Sel_Line(ads_name entity, ads_point pick, const wchar_t* prompt);
bool Sel_ArcORCircle(ads_name entity, ads_point pick, const wchar_t* prompt);

// Both curves lie in one plane (a linear curve in the other's plane).
bool IsSamePlane(AcDbObjectId curve1, AcDbObjectId curve2);
// Sets the view onto the curve's first element and a radius beyond its ends.
void PutCurveInView(HhQx::CQxData curve);

} // namespace HhqxGlobe

#pragma GCC visibility pop

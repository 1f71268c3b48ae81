// The curves of a direct-type speed-change lane: the lane's centre line
// (a connecting line or arc, then a spiral into the ramp circle, curve kind
// 15) beside a main line, drawn with the circle it runs into, the outline
// points where the lane's offset from the main line reaches its widths, and
// the picks of the main line and the adjacent ramp circle.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class AcDbCurve;
class AcDbEntity;

namespace rampwork::ramptools {

// The curve kind of a speed-change lane's centre line.
inline constexpr int kLaneCurveType = 15;

// The radius a ramp circle pick starts with (and keeps when nothing is
// picked).
inline constexpr double kDefaultRampRadius = 100;

// The neighbouring ramp circle or arc: a point asked
// ("\n请拾取相邻的匝道圆或圆弧<回车不选>", Enter accepted) and the circle or
// arc there. True when a point was given (radius 0 when no circle or arc
// lies there); false on Enter or cancel (radius 100).
bool PickAdjacentRampCircle(AcDbObjectId& id, AcGePoint3d& point, double& radius);

// The first point where the curve, offset by the distance, meets the entity.
// A positive distance offsets to the left of the curve's direction, a
// negative one to the right, for lines, arcs, circles and polylines alike.
bool IntersectOffsetCurve(const AcDbCurve* curve, const AcDbEntity* entity, double distance, AcGePoint3d& point);

// The centre of curvature at the end of the curve when its last element is
// a spiral (the end point moved by its end radius towards the turning
// side), else the origin.
AcGePoint3d SpiralEndCentre(const HhQx::CQxData& curve, double endDirection);

// The main line picked ("\n请拾取主线", Enter accepted): a line, arc, circle
// or polyline; the point on it nearest the pick, and its radius there (1e8
// for a line, the radius of a circle or an arc, the radius at the nearer
// end of a polyline's curve). False on Enter or cancel.
bool PickMainLine(AcDbObjectId& id, AcGePoint3d& point, double& radius);

// The lane's centre line beside the main line: from P1 moved by the offset
// W1 towards the side point's side of the line through P1 along the
// direction, turned by the deflection towards that side; a connecting line
// (straightStart) or arc of radius 1 of the length, then a spiral of
// parameter A from radius 1 to radius 2. False (the curve untouched) when
// the spiral would turn more than a full circle.
bool BuildLaneCurve(bool straightStart, const AcGePoint3d& start, const AcGePoint3d& side,
                    const AcGeVector3d& direction, double deflection, double offset, double radius1,
                    double radius2, double length, double A, HhQx::CQxData& curve);

// The lane curve drawn on "AXIS" and the circle of its end radius about
// SpiralEndCentre added to model space.
bool DrawLaneCurveWithCircle(HhQx::CQxData& curve, AcDbObjectId& circle, AcGePoint3d& centre);

// The lane's outline points, in pairs: (reference point, lane start), then
// for each of the two elements where it meets the main line offset by W2
// and that point's foot on the main line, and the same for W3. The widths
// are signed by the side (positive on the left of the main line). False
// with the reason for a curve that is not of two elements or widths out of
// order; with `draw`, each pair shown as a temporary vector.
bool CollectLaneOutline(const AcGePoint3d& reference, const AcDbCurve* mainLine, const HhQx::CQxData& lane,
                        double W1, double W2, double W3, CString& error, bool draw, AcGePoint3dArray& points);

} // namespace rampwork::ramptools

#pragma GCC visibility pop

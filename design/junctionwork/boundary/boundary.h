// The junction boundary: one closed lightweight polyline on "PP-DL-JCKBJ",
// width 0.5, colour by layer, through which every later step finds the
// junction. It is drawn with the polyline jig, traced by the host's
// boundary command around a point, chained curve by curve, or built from
// the road edges and centre lines inside a rectangle.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;

namespace junctionwork {

// The boundary's constant width.
inline constexpr double kBoundaryWidth = 0.5;

// Makes the curve a junction boundary: an open curve whose ends meet within
// the host's equal-point tolerance is closed (farther ends: false), then
// constant width 0.5 and the boundary layer. False for an entity that is no
// curve; true when the layer was set. The entity is open for write.
bool SetAsCrosswayBoundary(AcDbEntity* entity);
// True when no two segments of the polyline cross (segments meeting at an
// end of the earlier one do not count).
bool IsSimpleBoundary(const AcDbPolyline* polyline);
// Closes the polyline (a last vertex repeating the first goes) and removes
// the vertices whose two line neighbours lie on it within the tolerance.
// Always true.
bool SimplifyBoundary(AcDbObjectId polyline, double tolerance);
// The host's boundary command around the point from the entities; on the
// user's yes a copy takes the traced polyline's place as the boundary. False
// when nothing (or no polyline) was traced; true otherwise, with a null id
// when the user said no.
bool TraceBoundaryAtPoint(const AcDbObjectIdArray& entities, const AcGePoint3d& inside, AcDbObjectId& boundary);
// Joins the curve to the open polyline at the nearer end within the gap
// tolerance; false with a message for a curve that is none, or a gap too
// wide.
bool AppendCurveToChain(AcDbPolyline* chain, const AcDbCurve* curve, double tolerance);
// Where the first and last segments of an open polyline meet when extended
// (the meeting nearest both ends); false for a closed or two-vertex one.
bool GetChainClosingCorner(const AcDbPolyline* polyline, AcGePoint3d& corner);

// The five ways of making a boundary; the new boundary's id.
bool DrawCrosswayBoundary(AcDbObjectId& boundary);
bool CreateCrosswayBoundaryByPick(AcDbObjectId& boundary);
bool CreateCrosswayBoundaryByRoads(AcDbObjectId& boundary);
bool CreateCrosswayBoundaryByCurves(AcDbObjectId& boundary);
bool CreateCrosswayBoundaryByWindow(AcDbObjectId& boundary);

} // namespace junctionwork

#pragma GCC visibility pop

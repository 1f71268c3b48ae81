// Spiral identification: a centre line drawn as plain lines, arcs and
// polylines becomes one the curve tools understand. Every polyline of spiral
// shape is measured, fitted as one spiral element and tagged with a curve
// record of kind 10 (block-method elements); other polylines are exploded;
// all pieces go onto the layer "AXIS". Spirals that do not fit are handed to
// the spiral parameter dialog (alignidentifydlg.h).
//
// Radii of 9999 or more measured on a polyline count as infinite (1e8).
// Turn side: −1 counter-clockwise (left), 1 clockwise (right).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace HhQx {
class CQxdy;
}

// "AlignmentIdentify": asks for the route (searched from one picked piece, or
// selected) and identifies it. True when the run ended normally and every
// polyline left over was identified in the dialog.
bool SelectRouteToIdentify();
// "ModifySperialParam": picks one spiral polyline and opens the spiral
// parameter dialog on it; true when the dialog ended with "确定".
bool ModifyBlockCurveParams();

namespace alignident {

// What measuring one end of a polyline found.
struct SpiralEnd {
    double radius = 1e8;
    double direction = 0;         // radians from +X
    bool radiusConfirmed = false; // a neighbour gave or confirmed the radius
    bool directionTaken = false;  // the direction is the neighbour's tangent
};

// Identifies the entities in order (see the file comment); false for an
// empty list, a cancelled wait window or a failed explode.
bool IdentifyEntities(const AcDbObjectIdArray& ids);

// A lightweight polyline of at least 30 vertices whose vertex triples all
// turn to one side with monotonic radii.
bool IsSpiralPolyline(AcDbObjectId id);
// Radius and direction at the start or end of a polyline, corrected by the
// curve that joins it there. False when the entity is no lightweight
// polyline.
bool MeasureSpiralEnd(AcDbObjectId id, bool atStart, SpiralEnd& end);
// The turn side of a polyline from its first three vertices; false with
// fewer vertices or no polyline.
bool PolylineTurnSide(AcDbObjectId id, int& turn);
// Fits the polyline as one spiral and writes its record; false when the
// measured spiral does not end at the polyline's end.
bool FitSpiral(AcDbObjectId id);
// Writes the record of a spiral element (its entity, start and end point set)
// onto its entity with the tangent directions at its ends; false when the
// tangents do not meet, the element is no spiral or the write fails.
bool WriteSpiralRecord(HhQx::CQxdy& element, double startDirection, double endDirection);
// Explodes a curve and adds the pieces to model space.
bool ExplodeCurve(AcDbObjectId id, AcDbObjectIdArray& pieces);
// Puts the lines and arcs among the entities on "AXIS".
void PutLinesAndArcsOnAxis(const AcDbObjectIdArray& ids);
// "AXIS", or "AXIS,<layer>" for an entity on another layer.
CString AxisLayerList(AcDbObjectId id);
// The element of a tagged curve drawn by the entity, its points computed.
bool ElementOfEntity(AcDbObjectId id, HhQx::CQxdy& element);
// The view on the entities' extents scaled by 1.1.
void ZoomToEntities(const AcDbObjectIdArray& ids);
// The view on an entity's extents scaled by 4 about their centre.
void ZoomToEntity(AcDbObjectId id);

// Whether another curve ends at the polyline's start (end).
bool HasNeighbour(AcDbObjectId id, bool atStart);
// The radius of the curve joined at the polyline's start (end): 1e8 for a
// line or a straight segment, an arc's radius, a tagged spiral's radius at
// the meeting point. False when nothing gives one.
bool ConnectedRadius(AcDbObjectId id, bool atStart, double& radius);

// Azimuth in degrees (clockwise from the drawing's north, 5 decimals) of a
// direction in radians, and back.
double AzimuthOfDirection(double direction);
double DirectionOfAzimuth(double azimuth);

} // namespace alignident

#pragma GCC visibility pop

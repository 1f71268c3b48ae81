// Conversions between the drawing's curves and the geometry library's 2D and
// 3D curves, old-style 2D polylines, lines, arcs and circles as lightweight
// polylines, and the deletion of arrays of geometry curves.
//
// Everything is worked in the world XY plane: 3D points lose z on the way to
// 2D curves, 2D points get z = 0 on the way back, and the arcs, circles and
// ellipses made here have the normal (0, 0, 1). A polyline vertex's bulge is
// tan(sweep / 4) of the arc that starts there, negative when it runs
// clockwise.
//
// Ownership: whatever a function hands out is new and the caller's (entities
// are in no drawing). The component curves the geometry library lists for a
// composite are the composite's, and deleting one makes the composite forget
// it, so DeleteAcGeEntity2dPtrArray deletes each curve exactly once.
// "Status" is eOk (0) when something came out, else 1 (eNotImplemented is
// never used: the number is what callers test).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/point3d.h"

class AcDb2dPolyline;
class AcDbCircle;
class AcDbCurve;
class AcDbPolyline;
class AcGeCurve2d;
class AcGeCurve3d;
template <class T> class AcArray;

namespace CurvePub {

// A line, arc, circle, ellipse, spline, lightweight or old-style 2D polyline
// as a geometry curve. The out pointer is cleared first; 0 when it is set,
// else 1 (a null or unhandled curve, a spline whose data does not read).
Acad::ErrorStatus convertDbCurveToGeCurve(AcDbCurve* curve, AcGeCurve2d*& out);
Acad::ErrorStatus convertDbCurveToGeCurve(AcDbCurve* curve, AcGeCurve3d*& out);

// A lightweight polyline's segments (the closing one of a closed polyline
// only in the 2D form) as one segment or arc, or a composite of them.
// Coincident and point segments are skipped; nothing (null) when none is
// left.
void convertPolylineToGeCurve(AcDbPolyline* polyline, AcGeCurve2d*& out);
// Always 0, as callers expect; test the out pointer.
Acad::ErrorStatus convertPolylineToGeCurve(AcDbPolyline* polyline, AcGeCurve3d*& out);

// A circular arc (a full one, exactly 2π, as a circle), elliptical arc, line
// segment or NURBS curve as an entity; in the single-curve 2D form also a
// composite (one component: that component's entity, else a lightweight
// polyline). The out pointer is cleared first; 0 when it is set, else 1.
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve2d* curve, AcDbCurve*& out);
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve3d* curve, AcDbCurve*& out);
// The same, appended to the array; 0 when the array is not empty afterwards
// (entries it held before count), else 1. A null array gives 1.
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve2d* curve, AcArray<void*>* curves);
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve3d* curve, AcArray<void*>*& curves);

// A lightweight polyline through the curve's pieces (a composite's
// components, or the curve): a vertex at each line's or arc's start, the
// last piece's end, closed when the curve is. The out pointer always gets a
// new polyline (empty for a null curve).
void convertGeCurveToPolyline(AcGeCurve2d* curve, AcDbPolyline*& out);

// The vertices and bulges of an old-style 2D polyline (positions in plan),
// its closed flag, layer and elevation, as a new lightweight polyline; null
// for a null polyline.
AcDbPolyline* AcDb2dPolylineT0AcDbPolyline(AcDb2dPolyline* polyline);
// The host's conversion with transfer of identity: the 2D polyline (open for
// write, in a drawing) is replaced by the new lightweight polyline, which
// takes its id and stays open for write; the 2D polyline object is then gone
// (the host deletes it) and the caller closes `out` instead. The new polyline
// is handed out even when the conversion fails (its status is returned);
// a null polyline gives eNullObjectPointer with `out` null.
Acad::ErrorStatus Poly2dToLWPoly(AcDb2dPolyline* polyline, AcDbPolyline*& out);
// A line (two vertices), an arc (two vertices with the arc's bulge) or a
// clone of a lightweight polyline: 0; any other curve 1, out untouched.
Acad::ErrorStatus convertCurveToPolyline(const AcDbCurve* curve, AcDbPolyline*& out);

// Open polylines tracing circles: the whole circle from its east point; the
// whole circle from the point opposite the given one; the upper and the
// lower half; the two arcs the points' closest circle points cut it into
// (inner: counter-clockwise from the lower angle to the higher, outer: on
// round back). Null or false for a null circle.
AcDbPolyline* CricleToAcdbPolyline(const AcDbCircle* circle);
AcDbPolyline* CricleToAcdbPolyline(const AcDbCircle* circle, AcGePoint3d point);
bool CricleToAcdbPolyline(const AcDbCircle* circle, AcDbPolyline*& upper, AcDbPolyline*& lower);
bool CricleToAcdbPolyline(const AcDbCircle* circle, AcGePoint3d first, AcGePoint3d second,
                          AcDbPolyline*& inner, AcDbPolyline*& outer);

// Leaves the polyline as it is.
void PolylinePredigest(AcDbPolyline* polyline);

// Deletes every geometry curve of the array (void pointers to AcGeCurve2d),
// a composite's components first, and empties the array.
void DeleteAcGeEntity2dPtrArray(AcArray<void*>& curves);

} // namespace CurvePub

#pragma GCC visibility pop

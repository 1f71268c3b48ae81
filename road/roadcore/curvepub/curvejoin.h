// Loose curves chained end to end and joined into one curve, curves
// reversed, and characteristic points found on curves: middles, far and near
// ends, points lying on a curve, their parameters, sample points, polyline
// corners and the intersections of two drawing curves.
//
// Curve arrays hold AcDbCurve* (or AcGeCurve2d* in the geometry forms) of
// no drawing; null entries are passed over. What a function hands out is
// the caller's. The joining functions delete the curves they join; the
// sorts delete the curves their chain does not reach. Ends meet by their 3D
// distance, plan distances are in the XY plane.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/plane.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbLine;
class AcDbPolyline;
template <class T> class AcArray;

namespace CurvePub {

// ---- joining and ordering --------------------------------------------------

// A new lightweight polyline through the array's lines in order (each line
// adds both its ends); null when no line gave a vertex. Every curve of the
// array is deleted, lines or not. The flag has no effect.
AcDbPolyline* CurveJoin(const AcArray<AcDbCurve*>& curves, bool unused = false);
// Appends both ends of the line, the one nearer the polyline's end (the
// origin for an empty polyline) first; the polyline.
AcDbPolyline* PolylineAddLine(AcDbPolyline*& polyline, const AcDbLine* line);
// One new curve joining all curves (sorted into a chain first unless
// ordered): a single curve's own kind, else a lightweight polyline. On
// success the curves are deleted and the array emptied; null, the array as
// it was, when a curve does not convert or does not join the chain.
AcDbCurve* CurvesComposite(AcArray<void*>& curves, bool ordered, double tolerance);
// Replaces the curves by chains: curves meeting end to end within the
// tolerance become one joined curve; a curve meeting none stays as it is.
void CurvesCompositeToMulti(AcArray<void*>& curves, double tolerance);
// The curve with an end nearest the point (rays, construction lines and
// circles passed over), -1 when none is within the tolerance; atStart tells
// whether that end is the start (false when both are equally near). Traces
// an empty array and a nearest end beyond the tolerance.
int FindNearCurveAtCurveArray(const AcArray<void*>& curves, const AcGePoint3d& point, bool& atStart,
                              double tolerance);
// The same for 2D geometry curves with two ends; no trace.
int FindNearGeCurve2dAtCurveArray(const AcArray<void*>& curves, const AcGePoint2d& point, bool& atStart,
                                  double tolerance);
// One chain from the first curve on, each curve turned to continue the one
// before (lines and polylines reversed; other curves keep their way); the
// curves the chain does not reach are deleted.
void SortCurveArray(AcArray<void*>& curves, double tolerance);
void SortGeCurve2dArray(AcArray<void*>& curves, double tolerance);
// Reverses a lightweight polyline or a line in place: 1; other curves: 0.
int ReverseCurve(AcDbCurve* curve);
// The same for a drawing curve opened for write; 0 when it does not open.
int ReverseCurve(AcDbObjectId curve);
// Reverses the vertex order (bulges negated, widths swapped); 1, 0 for null.
int reverseLWPolyline(AcDbPolyline* polyline);
// Deletes and removes the curves shorter than the minimum.
void RemoveCurveIfToShort(AcArray<void*>& curves, double minimum);

// ---- points on curves ---------------------------------------------------------

// Appends the points lying within the tolerance of the curve (seen along Z,
// measured in the plane; extended when asked); the found array's length, 0
// for a null curve.
int FindInCurvePoints(const AcDbCurve* curve, const AcGePoint3dArray& points, AcGePoint3dArray& found,
                      double tolerance, AcGePlane plane = AcGePlane::kXYPlane, int extend = 0);
// The curve point halfway along the curve between the two points.
bool FindCurveMinPoint(const AcDbCurve* curve, const AcGePoint3d& first, const AcGePoint3d& second,
                       AcGePoint3d& middle);
// Appends the parameter of each point that has one.
bool GetCurvePointsParameters(const AcDbCurve* curve, const AcGePoint3dArray& points,
                              AcGeDoubleArray& params);
bool CurveConvertPointsToParameters(const AcDbCurve* curve, const AcGePoint3dArray& points,
                                    AcGeDoubleArray& params);
// The middle of an open polyline counted by segments between its distinct
// inner vertices: the middle piece's middle, or the vertex between the two
// middle pieces. False for null, closed or single-piece-less polylines.
bool FindCurveMidPoint(const AcDbPolyline* polyline, AcGePoint3d& middle);
// The middle of a chain counted by curves: the middle curve's middle, or
// where the two middle curves meet. False for an empty array or middle
// curves that do not meet.
bool FindCurveArrayMidPoint(AcArray<void*>& curves, AcGePoint3d& middle);
// The end farther from the point in plan (the start on a tie).
bool GetCurveFarVert(const AcDbCurve* curve, const AcGePoint3d& point, AcGePoint3d& farEnd);
// The end of the first curve nearer (in plan) to the second curve.
bool GetTwoCurveNearPoint(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3d& end);
// Appends the plan intersections of two drawing curves lying within the
// tolerance of both curves themselves; false when either does not open.
bool GetCurveIntersect(const AcDbObjectId& first, const AcDbObjectId& second, AcGePoint3dArray& points,
                       double tolerance);
// Moves the point onto the curve as seen along Z (extended when asked),
// keeping its z.
void AdjustPoint(const AcDbCurve* curve, AcGePoint3d& point, double unused, int extend);
// Appends sample points: a spline's n + 1 equal pieces (n = length / first,
// rounded down, plus one), else the foundation's sampling by the step and
// chord height.
void GetSamplePoints(const AcDbCurve* curve, AcGePoint3dArray& points, double first, double second);
// Appends the polyline's corner vertices: an open polyline's ends, then
// each vertex where the tangents of its two segments are not parallel,
// again where a line meets an arc (when type changes count) and again
// between two arcs.
void GetPolylineInflexion(const AcDbPolyline* polyline, AcGePoint3dArray& points, bool typeChanges);
// The corners of a lightweight polyline without type changes; nothing for
// other curves.
void GetCurveInflexion(const AcDbCurve* curve, AcGePoint3dArray& points);

} // namespace CurvePub

#pragma GCC visibility pop

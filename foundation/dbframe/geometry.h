// Geometry of database curves: conversion between database and geometric
// curves, lightweight polyline utilities, sampling and thinning, points
// against curves, and spline faceting. Comparisons take their tolerances
// explicitly (ge's named ones unless said).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/acarray.h"

class AcDbCurve;
class AcDbPolyline;
class AcDbSpline;
class AcGeCircArc2d;
class AcGeEntity2d;
class AcGeEntity3d;
class AcGeCurve2d;
class AcGeCurve3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGeTol;

namespace Tarvel {

// --- conversion (new objects the caller owns) --------------------------------------
// A circle, arc, ellipse or line; null for other kinds.
AcDbCurve* dbCurveFromGeCurve3d(const AcGeEntity3d& curve);
AcDbPolyline* polylineFromGeCurve2d(const AcGeEntity2d& curve);
AcGeCurve2d* geCurve2dFromDbCurve(const AcDbCurve* curve);
AcGeCurve3d* geCurve3dFromDbCurve(const AcDbCurve* curve);
AcGeCurve2d* geCurve2dFromPolyline(const AcDbPolyline* pline);
AcGeCurve3d* geCurve3dFromPolyline(const AcDbPolyline* pline);
// 0 with a new polyline; 1 for an unsupported curve (`pline` untouched).
int dbCurveToPolyline(const AcDbCurve* curve, AcDbPolyline*& pline);

// --- lightweight polylines --------------------------------------------------------
// True when no two segments meet except neighbours at their common vertex.
bool isSimplePolyline(const AcDbPolyline* pline);
// Splits the first segment the point lies inside (within tol); always true.
bool insertVertexAtPoint(AcDbPolyline* pline, const AcGePoint2d& point, const AcGeTol& tol);
// True when the polyline is closed and turns a whole number of times.
bool getTurningNumber(const AcDbPolyline* pline, int& number);
// Reverses the vertex order (bulges negated, widths exchanged); upgrades
// the open to write. False for null; a failed vertex edit is reported by
// its status in `es` when given.
bool reversePolyline(AcDbPolyline* pline, Acad::ErrorStatus* es = nullptr);
bool removeDuplicateVertices(AcDbPolyline* pline);
// Whether the points' X and Y bound a clip region: at least three distinct
// corners (a last point equal to the first closes the ring and is not
// counted), no two neighbours equal, not all on one line, and no two edges
// meeting except neighbours at their common corner (under the global
// tolerance).
bool isValidClipBoundary(const AcArray<AcGePoint3d>& points);

// --- sampling and thinning ------------------------------------------------------------
// Point counts: both ends and the fewest equal pieces not longer than the
// step (not sagging more than the chord height). 0 when the step or height
// is not positive and finite, or when more than kMaxSamplePoints would be needed.
constexpr int kMaxSamplePoints = 1000000;
int getPointCountByStep(const AcGeLineSeg2d& seg, double step);
int getPointCountByStep(const AcGeLineSeg3d& seg, double step);
int getArcPointCountByChordHeight(const AcGeCircArc2d& arc, double chordHeight);
// The samples appended to the array; the count.
int getSamplePointsByStep(const AcGeLineSeg3d& seg, double step, AcArray<AcGePoint3d>& points);
int getArcSamplePoints(const AcGeCircArc2d& arc, double z, double chordHeight, AcArray<AcGePoint3d>& points);
void interpolateAlongArc(const AcGeCircArc2d& arc, double startValue, double endValue, int count,
                         AcArray<double>& values);
// Samples of a line, arc, circle, lightweight or 3-D polyline appended to
// `points`; thinned when thinLength < step.
void getCurveSamplePoints(const AcDbCurve* curve, AcArray<AcGePoint3d>& points, double step,
                          double chordHeight, double thinLength, double thinAngle);
void thinPointArray(const AcArray<AcGePoint3d>& in, double lengthLimit, double angleLimit, bool closed,
                    AcArray<AcGePoint3d>& out);
void simplifyPointArray(AcArray<AcGePoint3d>& points, double lengthLimit, double angleLimit, bool closed);
// Drops points that lie within tol of the chord past them.
void reducePointsByChord(AcArray<AcGePoint3d>& points, double tol);

// --- points and curves --------------------------------------------------------------------
bool isPointOnLeft(const AcDbCurve* curve, AcGePoint3d point, const AcGeTol& tol);
bool isPointInsideCurve(const AcDbCurve* curve, const AcGePoint3d& point);
void sortPointsAlongCurve(const AcDbCurve* curve, AcArray<AcGePoint3d>& points);

// --- spline faceting -------------------------------------------------------------------------
// Points on the spline whose chords deviate from it by at most the
// tolerance; false (the array untouched) when the spline cannot be read or
// more than `stepLimit` points would be needed.
bool facetSpline(const AcDbSpline* spline, AcArray<AcGePoint3d>& points, double chordTol, int stepLimit);

} // namespace Tarvel

#pragma GCC visibility pop

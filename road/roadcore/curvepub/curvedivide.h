// Curves turned into points: arcs, circles, polylines and general curves
// divided evenly, vertices and fit points, segment counts, distances along
// a curve, the segment or vertex of a polyline at a point, the intersections
// two curves share within a tolerance, where a point falls in a list of
// curve points, the convex hull of a point set and an entity's tangent.
//
// Two families: free functions taking entity names and returning
// result-buffer chains of point items (RT3DPOINT, or RTPOINT for a plan
// point; the caller frees the chain with acutRelRb), and the CurvePub
// functions on open curves or ids that append to point arrays (never
// clearing them unless said). Entities are opened for read and closed again.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcDbCurve;
class AcDbEntity;
class AcGeCircArc2d;
class AcGeTol;

// Appends the chain at the end of the list (an empty list becomes the
// chain); the list's head.
resbuf* AppendRb(resbuf*& list, resbuf* chain);
resbuf* KV_rbAdd(resbuf*& list, resbuf* chain);
// Reverses the chain in place; its new head (null for null).
resbuf* reverse_buf(resbuf* chain);

// An arc or a circle of the drawing divided into n parts: n + 1 RT3DPOINT
// items from its start angle to its end angle (a circle from 0 round to
// 2π). n = 0 counts as 1; a negative n gives the first point only. Null for
// other entities.
resbuf* DivideArc(ads_name entity, int n);
// n + 1 RT3DPOINT items on the circle about the centre, counter-clockwise
// from the direction of the first point to that of the second (n = 0 counts
// as 1), appended after the list's last record; an empty list gets a new
// chain. The list's head.
resbuf* DivideArc(double* centre, double radius, double* first, double* second, int n, resbuf* list);
// Appends the n − 1 interior points (z = 0) dividing the arc into n equal
// parts; n − 1.
int DivideArc(const AcGeCircArc2d& arc, AcGePoint3dArray& points, int n);
// The points of an entity: a line's two ends (RTPOINT), a polyline's
// DividePLine, an arc's DivideArc; null for other entities (a circle too).
resbuf* GetDivideEntPt(ads_name entity, int n);
// The same for an entity in memory (in no drawing, or open).
resbuf* GetDivideEntPt(const AcDbEntity* entity, int n);
// A lightweight or 2D polyline in vertex order: an arc segment's n + 1
// division points from its first vertex to its second (RT3DPOINT), a
// straight segment's first vertex (RTPOINT), and the last vertex (RTPOINT).
// The closing segment of a closed polyline adds nothing. Null for other
// entities.
resbuf* DividePLine(ads_name entity, int n);

namespace CurvePub {

// A point of the hull search with its angle and distance from the pivot.
struct polarCoorPt {
    AcGePoint3d pt;
    double angle = 0;
    double dist = 0;
};

// As ::DivideArc for a plane arc, but a point within 0.5 in plan of one
// already in the array is not appended; n − 1 in any case.
int DivideArc(const AcGeCircArc2d& arc, AcGePoint3dArray& points, int n);
// Appends a line's or an arc's two ends or a lightweight polyline's
// vertices; their count, or -1 for other entities or one that does not open.
int GetVertex(const AcDbObjectId& entity, AcGePoint3dArray& points);
// Appends n + 1 points evenly spaced by length between the two parameters
// (the smaller first; n ≤ 1 gives the two ends). eOk.
Acad::ErrorStatus DivideCurveEnt(const AcDbCurve* curve, double firstParam, double secondParam,
                                 AcGePoint3dArray& points, int n);
Acad::ErrorStatus DivideCurveEnt(const AcDbCurve* curve, AcGePoint3dArray& points, int n);
// Points that trace the curve: a lightweight polyline's vertices (one
// within 0.5 in plan of a point already there is left out) and its arcs'
// interior division points, a line's two ends, else DivideCurveEnt.
// eNullHandle (11) for a null curve.
Acad::ErrorStatus GetCurveFitPoints(const AcDbCurve* curve, AcGePoint3dArray& points, int n);
// The curve's length over the segment length, rounded to a whole number; 0
// for a segment length of 0 or less, a null curve or a curve whose length
// does not read.
int GetCurveSegNum(const AcDbCurve* curve, double segmentLength);
// |distance along the curve at second − at first| for points on the curve;
// the host's status, distance unchanged, when a point is not on it.
Acad::ErrorStatus GetDist(const AcDbCurve* curve, const AcGePoint3d& first, const AcGePoint3d& second,
                          double& distance);
// The first segment of the lightweight polyline holding the point within
// the tolerance; -1 when none or the polyline does not open.
int GetSegAtPoint(const AcDbObjectId& polyline, const AcGePoint3d& point, const AcGeTol& tol);
// The vertex nearest the point (the earliest of equally near ones): true
// when it lies nearer than the limit or the limit is negative.
bool GetVertexAtPoint(const AcDbObjectId& polyline, const AcGePoint3d& point, AcGePoint3d& vertex,
                      double limit);
// Appends the intersections of the two curves, both extended, that lie
// within the tolerance of both curves themselves; their count.
int intersectWith(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3dArray& points,
                  double tolerance);
// The interval i of the points (ordered along the curve) whose parameters
// hold the point's: -1 before the first point, the last index after the last
// point on an open curve, -1 there on a closed one. Traces the parameters.
int FindCurvePoints(const AcDbCurve* curve, const AcGePoint3dArray& points, const AcGePoint3d& point);
// The convex hull in plan, replacing `hull`: the pivot (lowest y, then
// largest x) first, then counter-clockwise; inner, repeated and collinear
// points left out. Fewer than three points leave `hull` unchanged.
void ConvHull(const AcGePoint3dArray& points, AcGePoint3dArray& hull);
// The tangent (not normalised) of an entity at the point nearest the given
// one: a line's end minus its start, another curve's first derivative.
// False for a null name or an entity that does not read.
bool GetTang(ads_name entity, AcGePoint3d point, AcGeVector3d& tangent);

} // namespace CurvePub

#pragma GCC visibility pop

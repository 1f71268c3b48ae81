// Plane polygons for the sub-areas: a lightweight polyline read as a point
// list, orientation, areas, the point test, and the common part of two
// simple polygons as one or more result polygons. Everything is in plan
// (x, y); z is ignored. A point list holds a polygon without its closing
// point.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

#include <vector>

namespace cutfill {

// A result polygon of an intersection: two indices (-1), its points and area.
struct _IntersMPoly {
    int first = -1;
    int second = -1;
    AcGePoint3dArray points;
    double area = 0;
};

// How near a point lies to an edge to be on it, and two points to be one.
inline constexpr double kPolygonTol = 0.001;
// The tracing of an intersection's loops: at most this many attempts (so at
// most this many result polygons), each path failing beyond this many steps.
inline constexpr int kMostTraces = 204;
inline constexpr int kMostPathSteps = 2048;
// Printed (with the crossing's number) when a traced path reaches a crossing
// from which no piece of the common part goes on.
inline constexpr const wchar_t* kBadCrossing = L"\n程序发生错误，交点%d存储数据有误!";

// Half the absolute shoelace sum; 0 below three points.
double polygon_area(const AcGePoint3dArray& points);
void reverse_points(AcGePoint3dArray& points);
// Counter-clockwise (clockwise 0) or clockwise (1).
void orient_polygon(AcGePoint3dArray& points, int clockwise);
// 0 for an entity that is no lightweight polyline; else its vertices (one
// closer than kPolygonTol to the one before left out, a last one equal to
// the first dropped), counter-clockwise, and 1.
int read_lwpolyline_points(const ads_name entity, AcGePoint3dArray& points);
// The area of A ∩ B, its pieces appended to `result`; 0 when either has
// fewer than three points. The loops are traced within kMostTraces attempts
// and kMostPathSteps steps a path; a path that stops at a crossing prints
// kBadCrossing and the tracing goes on with the next attempt.
double intersect_polygons(const AcGePoint3dArray& a, const AcGePoint3dArray& b,
                          std::vector<_IntersMPoly>& result);
// 1 outside, -1 inside, 0 on the boundary (within kPolygonTol).
int point_in_polygon(const AcGePoint3dArray& polygon, const AcGePoint3d& point);

} // namespace cutfill

#pragma GCC visibility pop

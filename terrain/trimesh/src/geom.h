// Plane geometry of the terrain queries: lines through points, segment
// crossings with a squared tolerance, triangle classification and heights,
// and the small helpers of the polygon selection, draping and ray queries.
// All tests are in plan; z is carried along.
#pragma once
#pragma GCC visibility push(default)

#include "tinimp.h"

#include <vector>

namespace trimesh {

// Coordinates within this count as equal, and a cross product within it as
// none: a few units in the last place of survey coordinates.
constexpr double kDeadBand = 1e-9;

struct Line {
    double a = 0, b = 0, c = 0; // a x + b y + c = 0
};

struct GeSegment {
    double a = 0, b = 0, c = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double MinX() const { return x1 < x2 ? x1 : x2; }
    double MaxX() const { return x1 < x2 ? x2 : x1; }
    double MinY() const { return y1 < y2 ? y1 : y2; }
    double MaxY() const { return y1 < y2 ? y2 : y1; }
};

Line LineThroughPoints(double ax, double ay, double bx, double by);
GeSegment MakeSegment(double ax, double ay, double bx, double by);
Line PerpendicularThrough(const Line& l, double px, double py);
bool IntersectLines(const Line& l1, const Line& l2, double& x, double& y);
// Foot-of-perpendicular test; `dist2` receives the squared foot distance.
bool PointNearSegment(double px, double py, const GeSegment& s, double tol2, double* dist2 = nullptr);
// 0 apart, 1 parallel and touching, 2 meeting at an end, 3 crossing away from the ends.
int CrossSegments(const GeSegment& s, const GeSegment& u, double& x, double& y, double tol2);

// A plan triangle with its corners' elevations.
class GeTriangle {
public:
    GeTriangle() = default;
    GeTriangle(const P3& a, const P3& b, const P3& c);
    // 0 outside, 1 on corner `index`, 2 on edge `index`, 3 strictly inside.
    int Classify(double x, double y, int& index, double tol2) const;
    double HeightAt(double x, double y, int cls, int index) const;
    const P3& Corner(int i) const { return c_[i]; }
    const GeSegment& Edge(int i) const { return e_[i]; }

private:
    P3 c_[3] = {};
    GeSegment e_[3];
    double box_[4] = {0, 0, 0, 0};
};

// Closed (4 or 5 points, the fifth repeating the first) axis-parallel rectangle.
bool IsAxisRectangle(const std::vector<P3>& poly, P3& lowerLeft, P3& upperRight);
double PlaneHeight(const P3& a, const P3& b, const P3& c, double qx, double qy);
bool SegmentListsOverlap(const std::vector<GeSegment>& a, const std::vector<GeSegment>& b);
// Drops the leading part of the plan polyline that lies outside the triangle;
// true when at least two points remain.
bool ClipPolylineToTriangle(const P3& a, const P3& b, const P3& c, std::vector<P3>& poly, double tol);

} // namespace trimesh

#pragma GCC visibility pop

// Plane geometry every library shares: angles, sides of lines, points on
// segments, intersections of lines, segments and circles, bulged polyline
// segments, the area of polygons and the arbitrary-axis rule of entity
// coordinate systems. Every
// comparison takes its tolerance explicitly (README.md: tolerance policy);
// side-of-line decisions use the exact predicates (ge/predicates.h).
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/point3d.h"

namespace ge {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// An angle brought into [0, 2π).
double normalizeAngle(double a);
// The angle of (x, y) counter-clockwise from +X in [0, 2π); 0 for (0, 0).
double angleOf(double x, double y);
// The unit vector in the XY plane at the angle counter-clockwise from +X.
AcGeVector3d directionAt(double angle);
// Whether angle a lies on the arc from start through the signed sweep
// (counter-clockwise when positive), with tol radians of slack at the ends.
bool angleOnArc(double a, double start, double sweep, double tol);
// The fraction (0 at the start, 1 at the end) of angle a along the arc from
// start through the signed sweep; beyond the end it runs above 1 up to a
// whole turn (never negative).
double arcFraction(double a, double start, double sweep);

// Which side of the directed line a -> b the point p lies: +1 left, -1 right,
// 0 on it. Exact (orient2d) with a zero tolerance; otherwise p within
// pointTol(tol) of the line counts as on it.
int sideOfLine(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p);
int sideOfLine(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p, const AcGeTol& tol);

// Whether p lies on the segment a–b: within pointTol(tol) of it. A
// zero-length segment is its one point.
bool isOnSegment(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, const AcGeTol& tol);
// The fraction along a–b of the foot of p (0 at a, 1 at b; unbounded); 0 for
// a zero-length segment.
double segmentFraction(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b);

// The parameters where the lines p + t·dp and q + u·dq meet (points at
// p + t·dp and q + u·dq). False when they are parallel: the sine of the angle
// between them at most tol.equalVector(), or a direction of zero length.
bool intersectLines(const AcGePoint2d& p, const AcGeVector2d& dp, const AcGePoint2d& q,
                    const AcGeVector2d& dq, const AcGeTol& tol, double& t, double& u);
// The crossing of the segments a0–a1 and b0–b1, ends within pointTol(tol)
// included; the fractions along each come back in ta, tb (clamped to 0..1).
// Parallel and collinear segments give false (their overlaps are the ends
// lying on the other segment: isOnSegment).
bool intersectSegments(const AcGePoint2d& a0, const AcGePoint2d& a1, const AcGePoint2d& b0,
                       const AcGePoint2d& b1, const AcGeTol& tol, AcGePoint2d& at, double* ta = nullptr,
                       double* tb = nullptr);

// A line at distance h from the centre of a circle of radius r: 0 when it
// misses by more than tol; 1 when it touches, that is when the two points
// where it meets the circle would lie within tol of each other (half = 0,
// the point is the foot of the centre); else 2, half the chord in half.
int lineCircleChord(double h, double r, double tol, double& half);
// Two circles whose centres are d apart: 0 when they miss by more than tol or
// d ≤ tol (concentric); else the meeting points lie a along the line of
// centres from the first centre and ±h across it: 1 point when the two
// would lie within tol of each other (h = 0), else 2.
int circleCircleChord(double d, double r1, double r2, double tol, double& a, double& h);

// Where the line p + t·d meets the circle about c of radius r: the
// parameters t in increasing order; a line that touches within
// pointTol(tol) (lineCircleChord) gives the foot of the centre alone. 0 for a
// zero direction. Computed relative to p, and near tangency from the exact
// half chord (lineCircleExact), so that crossings a millimetre apart stay
// two at survey coordinates.
int intersectLineCircle(const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& c, double r,
                        const AcGeTol& tol, double t[2]);
// Where two circles meet: 0, 1 (touching within pointTol(tol):
// circleCircleChord) or 2 points, the first to the left of the line from c1
// to c2. Concentric circles give 0. Computed relative to c1, and near
// tangency from the exact half chord (circleCircleExact).
int intersectCircles(const AcGePoint2d& c1, double r1, const AcGePoint2d& c2, double r2, const AcGeTol& tol,
                     AcGePoint2d out[2]);

// A bulged polyline segment as a circular arc: centre, radius, the angle of
// the start point and the signed sweep (counter-clockwise positive).
struct BulgeArc {
    AcGePoint2d center;
    double radius = 0, startAngle = 0, sweep = 0;
};
// False, with the segment straight, when |bulge| ≤ tol.equalVector(), the
// chord is at most tol.equalPoint() or the radius would exceed
// kMaxArcRadius (ge/getol.h).
bool bulgeToArc(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge, const AcGeTol& tol,
                BulgeArc& arc);
// The same in the plane of a unit normal in space: the centre and the
// signed sweep about the normal.
bool bulgeToArc(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, const AcGeVector3d& normal,
                const AcGeTol& tol, AcGePoint3d& center, double& sweep);
// The sweep of a bulge (4·atan(bulge)) and the bulge of a sweep (tan(sweep/4)).
double bulgeSweep(double bulge);
double sweepBulge(double sweep);
// The bulge of the arc about center from p0 to p1, turning counter-clockwise
// when ccw.
double arcBulge(const AcGePoint2d& center, const AcGePoint2d& p0, const AcGePoint2d& p1, bool ccw);

// Offsets of chains (composite curves, polylines) join two pieces at the
// crossing of their carriers only when it lies within this many times the
// larger of the offset distance and the gap between the pieces (plus the
// distance) of the gap; farther crossings are not the corner's.
constexpr double kOffsetJoinReach = 10;

// The signed plan area of the polygon through the points in order, closed
// from the last point back to the first (z left out): positive when it runs
// counter-clockwise, 0 below three points. Taken about the first point, so
// that survey coordinates keep their digits. Every library's polygon area is
// this one (its absolute value where the sense does not matter).
double polygonArea(const AcGePoint2dArray& points);
double polygonArea(const AcGePoint3dArray& points);

// The arbitrary-axis rule: the X and Y axes of the entity coordinate system
// of a normal (AcGeVector3d::perpVector); a zero normal counts as +Z.
void arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);

} // namespace ge

#pragma GCC visibility pop

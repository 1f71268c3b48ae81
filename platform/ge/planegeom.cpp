// Plane geometry shared by the libraries (ge/planegeom.h).
#include "ge/planegeom.h"

#include "ge/point3d.h"
#include "ge/predicates.h"
#include "ge/vector3d.h"
#include "ge/winding.h"

#include <algorithm>
#include <cmath>

namespace ge {

namespace {

double maxAbs(const AcGePoint2d& p) {
    return std::max(std::fabs(p.x), std::fabs(p.y));
}
double maxAbs(const AcGePoint2d& a, const AcGePoint2d& b) {
    return std::max(maxAbs(a), maxAbs(b));
}
double cross(const AcGeVector2d& a, const AcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// Below this fraction of the radius, half the chord where a line or a
// circle meets a circle has too few digits in plain arithmetic, and the
// exact forms (ge/predicates.h) stand in.
constexpr double kNearTangent = 0x1p-10;

} // namespace

double normalizeAngle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

double angleOf(double x, double y) {
    if (x == 0.0 && y == 0.0) return 0.0;
    return normalizeAngle(std::atan2(y, x));
}

AcGeVector3d directionAt(double angle) {
    return AcGeVector3d(std::cos(angle), std::sin(angle), 0);
}

double arcFraction(double a, double start, double sweep) {
    const double rel = sweep >= 0 ? normalizeAngle(a - start) : normalizeAngle(start - a);
    const double sw = std::fabs(sweep);
    return sw > 0 ? rel / sw : 0.0;
}

bool angleOnArc(double a, double start, double sweep, double tol) {
    const double sw = std::fabs(sweep);
    if (sw >= kTwoPi - tol) return true;
    const double rel = sweep >= 0 ? normalizeAngle(a - start) : normalizeAngle(start - a);
    return rel <= sw + tol || kTwoPi - rel <= tol;
}

int sideOfLine(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p) {
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pp[2] = {p.x, p.y};
    return sideOfLineExact(pa, pb, pp);
}

int sideOfLine(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p, const AcGeTol& tol) {
    const int side = sideOfLine(a, b, p);
    if (side == 0) return 0;
    const AcGeVector2d d = b - a;
    const double len = d.length();
    const double t = pointTol(tol, std::max(maxAbs(a, b), maxAbs(p)));
    if (len <= t) return p.distanceTo(a) <= t ? 0 : side;
    // |cross| / len is the distance from the line; its sign comes from the
    // exact test above.
    return std::fabs(cross(d, p - a)) / len <= t ? 0 : side;
}

double segmentFraction(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
    const AcGeVector2d d = b - a;
    const double len2 = d.lengthSqrd();
    return len2 > 0 ? (p - a).dotProduct(d) / len2 : 0.0;
}

bool isOnSegment(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, const AcGeTol& tol) {
    const double t = pointTol(tol, std::max(maxAbs(a, b), maxAbs(p)));
    const double f = std::clamp(segmentFraction(p, a, b), 0.0, 1.0);
    return (a + (b - a) * f).distanceTo(p) <= t;
}

bool intersectLines(const AcGePoint2d& p, const AcGeVector2d& dp, const AcGePoint2d& q,
                    const AcGeVector2d& dq, const AcGeTol& tol, double& t, double& u) {
    const double den = cross(dp, dq);
    const double scale = dp.length() * dq.length();
    if (scale == 0.0 || std::fabs(den) <= tol.equalVector() * scale) return false;
    const AcGeVector2d w = q - p;
    t = cross(w, dq) / den;
    u = cross(w, dp) / den;
    return true;
}

bool intersectSegments(const AcGePoint2d& a0, const AcGePoint2d& a1, const AcGePoint2d& b0,
                       const AcGePoint2d& b1, const AcGeTol& tol, AcGePoint2d& at, double* ta, double* tb) {
    double t, u;
    if (!intersectLines(a0, a1 - a0, b0, b1 - b0, tol, t, u)) return false;
    const double pt = pointTol(tol, std::max(maxAbs(a0, a1), maxAbs(b0, b1)));
    const double la = a0.distanceTo(a1), lb = b0.distanceTo(b1);
    const double sa = pt / la, sb = pt / lb;
    if (t < -sa || t > 1 + sa || u < -sb || u > 1 + sb) return false;
    t = std::clamp(t, 0.0, 1.0);
    u = std::clamp(u, 0.0, 1.0);
    at = a0 + (a1 - a0) * t;
    if (ta) *ta = t;
    if (tb) *tb = u;
    return true;
}

int lineCircleChord(double h, double r, double tol, double& half) {
    half = 0;
    h = std::fabs(h);
    if (h > r + tol) return 0;
    if (h < r) half = std::sqrt((r - h) * (r + h));
    if (2 * half <= tol) {
        half = 0;
        return 1;
    }
    return 2;
}

int circleCircleChord(double d, double r1, double r2, double tol, double& a, double& h) {
    a = h = 0;
    if (d <= tol) return 0;
    if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return 0;
    // (d² + r1² − r2²) / 2d, and r1² − a² as a product, so that neither
    // squares large radii only to subtract them.
    a = (d + (r1 - r2) * (r1 + r2) / d) / 2.0;
    h = std::sqrt(std::max((r1 - a) * (r1 + a), 0.0));
    if (2 * h <= tol) {
        h = 0;
        return 1;
    }
    return 2;
}

int intersectLineCircle(const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& c, double r,
                        const AcGeTol& tol, double t[2]) {
    const double len = d.length();
    if (len == 0.0) return 0;
    // Relative to the line's point: w runs from it to the centre, whose foot
    // lies at the parameter tc, h from the line.
    const AcGeVector2d w = c - p;
    const double tc = w.dotProduct(d) / (len * len);
    const double h = std::fabs(cross(w, d)) / len;
    const double pt = pointTol(tol, std::max(maxAbs(c), maxAbs(p)));
    if (h > r + pt) return 0;
    // Half the chord, squared; where the line all but touches the circle,
    // r − h has lost its digits and the exact value stands in.
    double half2 = (r - h) * (r + h);
    if (r - h < kNearTangent * r) {
        const double pp[2] = {p.x, p.y}, dd[2] = {d.x, d.y}, cc[2] = {c.x, c.y};
        half2 = lineCircleExact(pp, dd, cc, r) / (len * len);
    }
    const double half = half2 > 0 ? std::sqrt(half2) : 0.0;
    if (2 * half <= pt) {
        t[0] = tc;
        return 1;
    }
    t[0] = tc - half / len;
    t[1] = tc + half / len;
    return 2;
}

int intersectCircles(const AcGePoint2d& c1, double r1, const AcGePoint2d& c2, double r2, const AcGeTol& tol,
                     AcGePoint2d out[2]) {
    const AcGeVector2d w = c2 - c1;
    const double d = w.length();
    double a, h;
    const double pt = pointTol(tol, maxAbs(c1, c2));
    int n = circleCircleChord(d, r1, r2, pt, a, h);
    if (n == 0) return 0;
    if (h < kNearTangent * std::max(r1, r2)) {
        // All but tangent: half the chord from the exact product.
        const double p1[2] = {c1.x, c1.y}, p2[2] = {c2.x, c2.y};
        const double e = circleCircleExact(p1, r1, p2, r2);
        h = e > 0 ? std::sqrt(e) / (2 * d) : 0.0;
        n = 2 * h <= pt ? 1 : 2;
        if (n == 1) h = 0;
    }
    const AcGeVector2d u = w / d, left(-u.y, u.x);
    const AcGePoint2d m = c1 + u * a;
    out[0] = m + left * h;
    if (n == 2) out[1] = m - left * h;
    return n;
}

double bulgeSweep(double bulge) {
    return 4 * std::atan(bulge);
}
double sweepBulge(double sweep) {
    return std::tan(sweep / 4);
}

namespace {

// Whether a chord of length d with the bulge is an arc (bulgeToArc), and its radius.
bool bulgedChord(double d, double bulge, const AcGeTol& tol, double& radius) {
    if (std::fabs(bulge) <= tol.equalVector() || d <= tol.equalPoint()) return false;
    radius = d * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    return radius <= kMaxArcRadius;
}

} // namespace

bool bulgeToArc(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge, const AcGeTol& tol,
                BulgeArc& arc) {
    const AcGeVector2d chord = p1 - p0;
    const double d = chord.length();
    double radius;
    if (!bulgedChord(d, bulge, tol, radius)) return false;
    arc.sweep = bulgeSweep(bulge);
    // The signed distance of the centre from the chord's midpoint, to its left.
    const double offset = d * (1 - bulge * bulge) / (4 * bulge);
    const AcGeVector2d left(-chord.y / d, chord.x / d);
    arc.center = p0 + chord * 0.5 + left * offset;
    arc.radius = radius;
    arc.startAngle = angleOf(p0.x - arc.center.x, p0.y - arc.center.y);
    return true;
}

bool bulgeToArc(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, const AcGeVector3d& normal,
                const AcGeTol& tol, AcGePoint3d& center, double& sweep) {
    const AcGeVector3d chord = p1 - p0;
    const double d = chord.length();
    double radius;
    if (!bulgedChord(d, bulge, tol, radius)) return false;
    sweep = bulgeSweep(bulge);
    const AcGeVector3d left = normal.crossProduct(chord / d);
    center = p0 + chord * 0.5 + left * (d * (1 - bulge * bulge) / (4 * bulge));
    return true;
}

double arcBulge(const AcGePoint2d& center, const AcGePoint2d& p0, const AcGePoint2d& p1, bool ccw) {
    const double a0 = angleOf(p0.x - center.x, p0.y - center.y),
                 a1 = angleOf(p1.x - center.x, p1.y - center.y);
    const double sweep = ccw ? normalizeAngle(a1 - a0) : -normalizeAngle(a0 - a1);
    return sweepBulge(sweep);
}

namespace {

// The shoelace sum of the points about the first one, halved.
template <class Points> double PolygonShoelaceArea(const Points& points) {
    const int n = points.length();
    if (n < 3) return 0.0;
    const double x0 = points[0].x, y0 = points[0].y;
    double twice = 0.0;
    for (int i = 1; i + 1 < n; ++i)
        twice += (points[i].x - x0) * (points[i + 1].y - y0) - (points[i + 1].x - x0) * (points[i].y - y0);
    return twice / 2;
}

} // namespace

double polygonArea(const AcGePoint2dArray& points) {
    return PolygonShoelaceArea(points);
}

double polygonArea(const AcGePoint3dArray& points) {
    return PolygonShoelaceArea(points);
}

int windingNumber(const AcGePoint2dArray& polygon, const AcGePoint2d& p) {
    // Each edge that crosses the level of p upwards with p on its left adds
    // a turn, each that crosses it downwards with p on its right takes one
    // away (an end on the level counts with the edge above it).
    int winding = 0;
    const int n = polygon.length();
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d& a = polygon[i];
        const AcGePoint2d& b = polygon[(i + 1) % n];
        if (a.y <= p.y) {
            if (b.y > p.y && sideOfLine(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && sideOfLine(a, b, p) < 0) {
            --winding;
        }
    }
    return winding;
}

void arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis) {
    const AcGeVector3d n = normal.length() == 0.0 ? AcGeVector3d::kZAxis : normal.normal();
    xAxis = n.perpVector().normal();
    yAxis = n.crossProduct(xAxis).normal();
}

} // namespace ge

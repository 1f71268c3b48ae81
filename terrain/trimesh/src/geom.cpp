/*
 * Works in plan on lines of the form a x + b y + c = 0 and on segments that carry such a line
 * together with their two ends. MakeSegment builds the segments, IntersectLines and
 * PerpendicularThrough feed PointNearSegment, and the triangle classification and polyline
 * clipping build on these tests. Parameters named tol2 are squared distances, so a caller squares
 * its length first. No state is kept between calls except the corners, edges and box that a
 * GeTriangle works out once in its constructor.
 */
#include "geom.h"

#include <cmath>

namespace trimesh {

namespace {

double D2(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// The box is grown by the dead band because a horizontal or vertical segment has a box with no
// height or width, and a rounded point on it would otherwise fall outside.
bool InBox(double x, double y, const GeSegment& s) {
    return x >= s.MinX() - kDeadBand && x <= s.MaxX() + kDeadBand && y >= s.MinY() - kDeadBand &&
           y <= s.MaxY() + kDeadBand;
}

} // namespace

// If the larger coefficient exceeds 1 in size, both are divided by it; c is then taken so that the
// line passes through the second point. From (0, 0) to (4, 2), a = -2 and b = 4 become -0.5 and 1.
// Two equal points give the horizontal line y = by, so a and b are not both zero.
Line LineThroughPoints(double ax, double ay, double bx, double by) {
    double a = ay - by, b = bx - ax;
    if (std::fabs(a) <= kDeadBand) return {0, 1, -by};
    if (std::fabs(b) <= kDeadBand) return {1, 0, -bx};
    if (std::fabs(b) < std::fabs(a)) {
        if (std::fabs(a) > 1) {
            b /= a;
            a = 1;
        }
    } else if (std::fabs(b) > 1) {
        a /= b;
        b = 1;
    }
    return {a, b, -(a * bx) - b * by};
}

GeSegment MakeSegment(double ax, double ay, double bx, double by) {
    Line l = LineThroughPoints(ax, ay, bx, by);
    return {l.a, l.b, l.c, ax, ay, bx, by};
}

Line PerpendicularThrough(const Line& l, double px, double py) {
    double a = l.b, b = l.a == 0 ? 0.0 : -l.a;
    // For a vertical line {1, 0, c} the sign is flipped to give {0, 1, -py}, the form
    // LineThroughPoints uses for a horizontal line. c depends on b, so the flip has to come first.
    if (a == 0 && b == -1) b = 1;
    return {a, b, -(a * px) - b * py};
}

bool IntersectLines(const Line& l1, const Line& l2, double& x, double& y) {
    double det = l1.a * l2.b - l2.a * l1.b;
    // Parallel lines leave x and y untouched, so they hold no result after false.
    if (std::fabs(det) <= kDeadBand) return false;
    // With one horizontal and one vertical line each coordinate comes from a single line, without
    // the rounding of the products below.
    if (l1.a == 0 && l2.b == 0) {
        x = -l2.c / l2.a;
        y = -l1.c / l1.b;
    } else if (l1.b == 0 && l2.a == 0) {
        x = -l1.c / l1.a;
        y = -l2.c / l2.b;
    } else {
        x = (l1.b * l2.c - l2.b * l1.c) / det;
        y = (l2.a * l1.c - l1.a * l2.c) / det;
    }
    return true;
}

bool PointNearSegment(double px, double py, const GeSegment& s, double tol2, double* dist2) {
    Line l{s.a, s.b, s.c};
    double fx = px, fy = py;
    if (!IntersectLines(l, PerpendicularThrough(l, px, py), fx, fy)) return false;
    double d = D2(fx, fy, px, py);
    // This is the squared distance to the endless line, not to an end. It is written before the
    // tolerance test, so it can be set although the result is false.
    if (dist2) *dist2 = d;
    if (d > tol2) return false;
    if (InBox(fx, fy, s)) return true;
    // The foot lies past an end, so an end itself must be near. For a segment from (0, 0) to (10,
    // 0) and tol2 = 0.25, the point (10.3, 0.3) passes with 0.18 and (10.6, 0.3) fails with 0.45.
    return D2(px, py, s.x1, s.y1) <= tol2 || D2(px, py, s.x2, s.y2) <= tol2;
}

int CrossSegments(const GeSegment& s, const GeSegment& u, double& x, double& y, double tol2) {
    // A default segment has a = b = 0 and no direction, so it meets nothing.
    if (std::fabs(s.a) + std::fabs(s.b) <= kDeadBand || std::fabs(u.a) + std::fabs(u.b) <= kDeadBand)
        return 0;
    if (std::fabs(s.a * u.b - u.a * s.b) <= kDeadBand) {
        // The ends of u are tried against s first, then the ends of s against u; the second pair
        // finds an s that lies wholly within u.
        const double cand[4][2] = {{u.x1, u.y1}, {u.x2, u.y2}, {s.x1, s.y1}, {s.x2, s.y2}};
        for (int k = 0; k < 4; ++k) {
            const GeSegment& on = k < 2 ? s : u;
            if (PointNearSegment(cand[k][0], cand[k][1], on, tol2)) {
                x = cand[k][0];
                y = cand[k][1];
                return 1;
            }
        }
        return 0;
    }
    // e[1] reads the member behind x1 or x2, so GeSegment must keep y1 and y2 directly after them.
    // A shared end is reported with the stored coordinates of s, not with a computed crossing.
    for (const double* e : {&s.x1, &s.x2}) {
        if (D2(e[0], e[1], u.x1, u.y1) <= tol2 || D2(e[0], e[1], u.x2, u.y2) <= tol2) {
            x = e[0];
            y = e[1];
            return 2;
        }
    }
    double ix, iy;
    if (!IntersectLines({s.a, s.b, s.c}, {u.a, u.b, u.c}, ix, iy)) return 0;
    bool nearEnd = false;
    for (const GeSegment* g : {&s, &u}) {
        // An end of one segment is enough, so a T junction gives 2 and not 3. A crossing just past
        // an end still counts while it is within the tolerance of that end.
        bool near = D2(ix, iy, g->x1, g->y1) <= tol2 || D2(ix, iy, g->x2, g->y2) <= tol2;
        if (!near && !InBox(ix, iy, *g)) return 0;
        nearEnd |= near;
    }
    x = ix;
    y = iy;
    return nearEnd ? 2 : 3;
}

GeTriangle::GeTriangle(const P3& a, const P3& b, const P3& c) : c_{a, b, c} {
    for (int k = 0; k < 3; ++k) {
        const P3& p = c_[k];
        const P3& q = c_[(k + 1) % 3];
        // Edge k runs from corner k to corner k + 1, but its line is built backwards so that c is
        // worked out at corner k. The ends are then stored in running order, which the edge index
        // in HeightAt relies on.
        e_[k] = MakeSegment(q.x, q.y, p.x, p.y);
        e_[k].x1 = p.x;
        e_[k].y1 = p.y;
        e_[k].x2 = q.x;
        e_[k].y2 = q.y;
    }
    box_[0] = std::fmin(a.x, std::fmin(b.x, c.x));
    box_[1] = std::fmin(a.y, std::fmin(b.y, c.y));
    box_[2] = std::fmax(a.x, std::fmax(b.x, c.x));
    box_[3] = std::fmax(a.y, std::fmax(b.y, c.y));
}

// Corners win over edges and edges over the interior, and within a kind the nearest one is taken.
// `index` stays -1 for results 0 and 3.
int GeTriangle::Classify(double x, double y, int& index, double tol2) const {
    index = -1;
    double best = 0;
    for (int k = 0; k < 3; ++k) {
        double d = D2(x, y, c_[k].x, c_[k].y);
        if (d <= tol2 && (index < 0 || d < best)) {
            index = k;
            best = d;
        }
    }
    if (index >= 0) return 1;
    // This comes after the corner test, so a point near a corner but outside the box is still
    // given that corner.
    if (x < box_[0] - kDeadBand || x > box_[2] + kDeadBand || y < box_[1] - kDeadBand ||
        y > box_[3] + kDeadBand)
        return 0;
    for (int k = 0; k < 3; ++k) {
        double d = 0;
        if (PointNearSegment(x, y, e_[k], tol2, &d) && (index < 0 || d < best)) {
            index = k;
            best = d;
        }
    }
    if (index >= 0) return 2;
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
        const P3& p = c_[k];
        const P3& q = c_[(k + 1) % 3];
        double cr = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        // All three cross products must share a sign, whichever it is, so the corners may run in
        // either direction.
        sum += cr > kDeadBand ? 1 : cr < -kDeadBand ? -1 : 0;
    }
    return sum == 3 || sum == -3 ? 3 : 0;
}

// `cls` and `index` must come from Classify for the same point. On an edge the height is
// interpolated along x, or along y when the edge is nearly vertical in plan, which avoids dividing
// by almost nothing. From z = 10 at x = 0 to z = 18 at x = 4, x = 1 gives 12.
double GeTriangle::HeightAt(double x, double y, int cls, int index) const {
    if (cls == 1) return c_[index].z;
    if (cls == 2) {
        const P3& i = c_[index];
        const P3& j = c_[(index + 1) % 3];
        double t = std::fabs(i.x - j.x) <= kDeadBand ? (y - i.y) / (j.y - i.y) : (x - i.x) / (j.x - i.x);
        return i.z + (j.z - i.z) * t;
    }
    if (cls == 3) return PlaneHeight(c_[0], c_[1], c_[2], x, y);
    return 0;
}

bool IsAxisRectangle(const std::vector<P3>& poly, P3& lo, P3& hi) {
    std::size_t n = poly.size();
    if (n != 4 && n != 5) return false;
    if (n == 5) {
        const P3 &f = poly[0], &l = poly[4];
        // A ring whose last point lies within this of its first is closed.
        constexpr double kRingClosed = 1e-10;
        if (std::sqrt(D2(f.x, f.y, l.x, l.y) + (f.z - l.z) * (f.z - l.z)) > kRingClosed) return false;
    }
    // Both corners keep the elevation of the first point, and they are overwritten even if a later
    // test returns false.
    lo = hi = poly[0];
    for (int i = 1; i < 4; ++i) {
        lo.x = std::fmin(lo.x, poly[std::size_t(i)].x);
        lo.y = std::fmin(lo.y, poly[std::size_t(i)].y);
        hi.x = std::fmax(hi.x, poly[std::size_t(i)].x);
        hi.y = std::fmax(hi.y, poly[std::size_t(i)].y);
    }
    // the corners must go round: each side is parallel to an axis (a bow tie
    // through the same four corners is no rectangle)
    for (int i = 0; i < 4; ++i) {
        const P3& p = poly[std::size_t(i)];
        const P3& q = poly[std::size_t((i + 1) % 4)];
        if (p.x != q.x && p.y != q.y) return false;
    }
    int cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;
    for (int i = 0; i < 4; ++i) {
        const P3& p = poly[std::size_t(i)];
        if (p.x == lo.x)
            ++cx0;
        else if (p.x == hi.x)
            ++cx1;
        if (p.y == lo.y)
            ++cy0;
        else if (p.y == hi.y)
            ++cy1;
    }
    // Exact comparison works because lo and hi are copies of corner coordinates. A rectangle
    // without width puts four corners into cx0 and is refused.
    return cx0 == 2 && cx1 == 2 && cy0 == 2 && cy1 == 2;
}

// Solves for the slopes A along x and B along y from the two sides leaving a. The corners must
// enclose some plan area, or d1 - d2 is zero.
double PlaneHeight(const P3& a, const P3& b, const P3& c, double qx, double qy) {
    double d1 = (c.x - a.x) * (b.y - a.y), d2 = (b.x - a.x) * (c.y - a.y);
    double A = ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / (d1 - d2);
    double B = ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / (d2 - d1);
    return a.z + A * (qx - a.x) + B * (qy - a.y);
}

// Only a crossing away from the ends counts; lists that share ends or run along each other do not
// overlap. The squared tolerance 0.0001 is a distance of 0.01.
bool SegmentListsOverlap(const std::vector<GeSegment>& a, const std::vector<GeSegment>& b) {
    double x, y;
    for (const GeSegment& s : a)
        for (const GeSegment& u : b)
            if (CrossSegments(s, u, x, y, 0.0001) == 3) return true;
    return false;
}

// Moves a start point along the polyline until it is inside the triangle or on its outline at an
// entry, then drops what lies before it. `poly` is changed even when the result is false. A moved
// point keeps its old z, since only x and y are replaced.
bool ClipPolylineToTriangle(const P3& A, const P3& B, const P3& C, std::vector<P3>& poly, double t) {
    if (t <= 0) t = 1e-6;
    GeTriangle tri(A, B, C);
    const GeSegment edges[3] = {MakeSegment(A.x, A.y, B.x, B.y), MakeSegment(B.x, B.y, C.x, C.y),
                                MakeSegment(C.x, C.y, A.x, A.y)};
    std::size_t k = 0;
    while (k + 1 < poly.size()) {
        P3& p = poly[k];
        const P3& q = poly[k + 1];
        int index;
        int cls = tri.Classify(p.x, p.y, index, t * t);
        double len = std::sqrt(D2(p.x, p.y, q.x, q.y));
        if (cls == 3) break;
        if (cls == 1 || cls == 2) {
            // on the outline: step towards the next point until inside
            if (len > 1.5 * t) {
                // The step is longer than the tolerance, so the next Classify does not stay at the
                // same spot on the outline.
                p.x += (q.x - p.x) / len * 1.5 * t;
                p.y += (q.y - p.y) / len * 1.5 * t;
            } else {
                ++k;
            }
            continue;
        }
        GeSegment pq = MakeSegment(p.x, p.y, q.x, q.y);
        std::vector<P3> hits;
        bool touch = false;
        for (const GeSegment& e : edges) {
            double x, y;
            int code = CrossSegments(e, pq, x, y, t * t);
            if (code == 3) hits.push_back({x, y, p.z});
            // A touch at q is left out because q becomes the start point in a later pass and is
            // classified there.
            if (code == 2 && D2(x, y, q.x, q.y) > t * t) {
                hits.push_back({x, y, p.z});
                touch = true;
            }
        }
        if (hits.empty()) {
            ++k;
        } else if (hits.size() == 1 && !touch) {
            p.x = hits[0].x;
            p.y = hits[0].y;
            break;
        } else if (hits.size() == 1) {
            // A single touch does not show that the line enters, so the start goes 2 t past it and
            // is classified again.
            double vx = q.x - hits[0].x, vy = q.y - hits[0].y, vl = std::hypot(vx, vy);
            if (vl > 2 * t) {
                p.x = hits[0].x + vx / vl * 2 * t;
                p.y = hits[0].y + vy / vl * 2 * t;
            } else {
                ++k;
            }
        } else {
            const P3& h =
                D2(hits[1].x, hits[1].y, p.x, p.y) < D2(hits[0].x, hits[0].y, p.x, p.y) ? hits[1] : hits[0];
            p.x = h.x;
            p.y = h.y;
            break;
        }
    }
    // Leaving the loop by break means k + 1 < size, so two points or more remain; running to the
    // end leaves one at most.
    poly.erase(poly.begin(), poly.begin() + std::ptrdiff_t(std::min(k, poly.size())));
    return poly.size() >= 2;
}

} // namespace trimesh

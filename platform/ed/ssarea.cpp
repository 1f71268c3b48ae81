// Selection areas by geometry: whether a window holds an entity, or a
// crossing polygon or a fence meets it, decided on the entity's exact plan
// outline. The rules are those of ed/ssget.h.
//
// Lines, arcs and circles are tested exactly: the exact side-of-line
// predicates for segments that cross, ge's line-circle intersections for
// arcs, ge::isOnSegment for what lies within the tolerance. A window holds a
// piece when each part of it between the places where it meets the area's
// boundary (crossings, the area's vertices near it, for an arc also where it
// runs parallel to an edge) is inside: those parts cannot leave the area
// without meeting the boundary again, so their ends and middles decide.
// Ellipses and splines are cut into rational Bezier pieces (ge's knot
// insertion); a piece whose control points' box keeps clear of every edge
// lies wholly on one side and stands as its chord, one near an edge is
// halved until it is flat within a quarter of the tolerance.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ed/ssget.h"
#include "ge/getol.h"
#include "ge/knotvector.h"
#include "ge/nurbcurve2d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Pt = AcGePoint2d;
using Vec = AcGeVector2d;

Pt plan(const AcGePoint3d& p) {
    return {p.x, p.y};
}

// Pieces of an outline in the plan.
struct Seg {
    Pt a, b; // a == b: a point
};
struct Arc {
    Pt c;
    double r = 0, a0 = 0, sweep = 0; // signed sweep, counter-clockwise positive
    bool whole() const { return std::fabs(sweep) >= ge::kTwoPi - ge::kFullTurnTol; }
    Pt at(double f) const {
        const double a = a0 + sweep * f;
        return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
};
struct Ray {
    Pt p;
    Vec d;
    bool both = false; // a construction line: both ways from p
};
struct Box {
    Pt lo, hi; // an area: its inside counts
};
struct Outline {
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    std::vector<Ray> rays;
    std::vector<Box> boxes;
    bool empty() const { return segs.empty() && arcs.empty() && rays.empty() && boxes.empty(); }
};

// The selection area with its tolerance.
class Area {
public:
    Area(const double (*pts)[2], std::size_t count, bool closed) : mClosed(closed) {
        double magnitude = 0;
        for (std::size_t i = 0; i < count; ++i) {
            mPts.emplace_back(pts[i][0], pts[i][1]);
            magnitude = std::max({magnitude, std::fabs(pts[i][0]), std::fabs(pts[i][1])});
        }
        mTolerance = ge::pointTol(ge::kCurveTol, magnitude);
        mTol = AcGeTol(mTolerance, ge::kCurveTol.equalVector());
    }

    bool closed() const { return mClosed; }
    double tolerance() const { return mTolerance; }
    const AcGeTol& tol() const { return mTol; }
    const std::vector<Pt>& points() const { return mPts; }
    std::size_t edges() const { return mClosed ? mPts.size() : mPts.size() - 1; }
    const Pt& from(std::size_t i) const { return mPts[i]; }
    const Pt& to(std::size_t i) const { return mPts[(i + 1) % mPts.size()]; }

    // p within the tolerance of the segment a-b.
    bool near(const Pt& p, const Pt& a, const Pt& b) const { return ge::isOnSegment(p, a, b, mTol); }
    bool nearBoundary(const Pt& p) const {
        for (std::size_t i = 0; i < edges(); ++i)
            if (near(p, from(i), to(i))) return true;
        return false;
    }
    // Inside the closed polygon, its boundary included.
    bool holds(const Pt& p) const { return (mClosed && inside(p)) || nearBoundary(p); }

private:
    // Even-odd rule; the sides are exact.
    bool inside(const Pt& p) const {
        bool in = false;
        for (std::size_t i = 0, j = mPts.size() - 1; i < mPts.size(); j = i++) {
            const Pt &a = mPts[i], &b = mPts[j];
            // p lies left of where the edge crosses its level
            if ((a.y > p.y) != (b.y > p.y) && ge::sideOfLine(a, b, p) == (b.y > a.y ? 1 : -1)) in = !in;
        }
        return in;
    }

    std::vector<Pt> mPts;
    bool mClosed;
    double mTolerance = 0;
    AcGeTol mTol;
};

// ---------------------------------------------------------------------------
// Meeting an edge a-b of the area within the tolerance.

bool segMeets(const Area& area, const Seg& s, const Pt& a, const Pt& b) {
    const int d1 = ge::sideOfLine(a, b, s.a), d2 = ge::sideOfLine(a, b, s.b);
    const int d3 = ge::sideOfLine(s.a, s.b, a), d4 = ge::sideOfLine(s.a, s.b, b);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return area.near(s.a, a, b) || area.near(s.b, a, b) || area.near(a, s.a, s.b) || area.near(b, s.a, s.b);
}

// An angle on the arc, with the tolerance's slack at its ends.
bool onArc(const Area& area, const Arc& c, double angle) {
    if (c.whole()) return true;
    const double slack = c.r > 0 ? std::min(area.tolerance() / c.r, ge::kPi) : ge::kPi;
    return ge::angleOnArc(angle, c.a0, c.sweep, slack);
}
double angleAt(const Arc& c, const Pt& p) {
    return ge::angleOf(p.x - c.c.x, p.y - c.c.y);
}
bool pointNearArc(const Area& area, const Pt& q, const Arc& c) {
    if (onArc(area, c, angleAt(c, q)) && std::fabs(q.distanceTo(c.c) - c.r) <= area.tolerance()) return true;
    return !c.whole() && (q.isEqualTo(c.at(0), area.tol()) || q.isEqualTo(c.at(1), area.tol()));
}

bool arcMeets(const Area& area, const Arc& c, const Pt& a, const Pt& b) {
    const Vec d = b - a;
    const double len = d.length();
    if (len > 0) {
        double ts[2];
        const int n = ge::intersectLineCircle(a, d, c.c, c.r, area.tol(), ts);
        const double slack = area.tolerance() / len;
        for (int i = 0; i < n; ++i)
            if (ts[i] >= -slack && ts[i] <= 1 + slack && onArc(area, c, angleAt(c, a + d * ts[i]))) return true;
    }
    if (!c.whole() && (area.near(c.at(0), a, b) || area.near(c.at(1), a, b))) return true;
    return pointNearArc(area, a, c) || pointNearArc(area, b, c);
}

bool rayMeets(const Area& area, const Ray& r, const Pt& a, const Pt& b) {
    const Pt p2 = r.p + r.d;
    const int s0 = ge::sideOfLine(r.p, p2, a, area.tol()), s1 = ge::sideOfLine(r.p, p2, b, area.tol());
    if (s0 * s1 > 0) return false;
    if (r.both) return true;
    // A ray: the part of the edge on its line lies ahead of its base.
    auto ahead = [&](const Pt& q) { return (q - r.p).dotProduct(r.d) >= 0; };
    if ((s0 == 0 && ahead(a)) || (s1 == 0 && ahead(b)) || area.near(r.p, a, b)) return true;
    double t = 0, u = 0;
    return s0 * s1 < 0 && ge::intersectLines(r.p, r.d, a, b - a, ge::kTightTol, t, u) && t >= 0;
}

std::array<Seg, 4> sides(const Box& box) {
    const Pt a = box.lo, b(box.hi.x, box.lo.y), c = box.hi, d(box.lo.x, box.hi.y);
    return {{{a, b}, {b, c}, {c, d}, {d, a}}};
}
bool boxHolds(const Area& area, const Box& box, const Pt& p) {
    const double t = area.tolerance();
    return p.x >= box.lo.x - t && p.x <= box.hi.x + t && p.y >= box.lo.y - t && p.y <= box.hi.y + t;
}

// Whether any piece of the outline meets an edge of the area.
bool meetsEdges(const Area& area, const Outline& o) {
    for (std::size_t i = 0; i < area.edges(); ++i) {
        const Pt &a = area.from(i), &b = area.to(i);
        for (const Seg& s : o.segs)
            if (segMeets(area, s, a, b)) return true;
        for (const Arc& c : o.arcs)
            if (arcMeets(area, c, a, b)) return true;
        for (const Ray& r : o.rays)
            if (rayMeets(area, r, a, b)) return true;
        for (const Box& box : o.boxes)
            for (const Seg& s : sides(box))
                if (segMeets(area, s, a, b)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Inside a window.

// The points at the fractions and between each two are held.
template <class At> bool held(const Area& area, std::vector<double>& fs, At at) {
    std::sort(fs.begin(), fs.end());
    for (std::size_t i = 0; i < fs.size(); ++i) {
        if (!area.holds(at(fs[i]))) return false;
        if (i + 1 < fs.size() && fs[i + 1] > fs[i] && !area.holds(at((fs[i] + fs[i + 1]) / 2))) return false;
    }
    return true;
}

bool segInside(const Area& area, const Seg& s) {
    const Vec d = s.b - s.a;
    if (d.isZeroLength()) return area.holds(s.a);
    std::vector<double> fs{0.0, 1.0};
    for (std::size_t i = 0; i < area.edges(); ++i) {
        const Pt &a = area.from(i), &b = area.to(i);
        const double len = (b - a).length(), slack = len > 0 ? ge::kParamTol + area.tolerance() / len : 0;
        double t = 0, u = 0;
        if (ge::intersectLines(s.a, d, a, b - a, ge::kTightTol, t, u) && t > 0 && t < 1 && u >= -slack &&
            u <= 1 + slack)
            fs.push_back(t);
    }
    for (const Pt& v : area.points())
        if (area.near(v, s.a, s.b)) fs.push_back(std::clamp(ge::segmentFraction(v, s.a, s.b), 0.0, 1.0));
    return held(area, fs, [&](double f) { return s.a + d * f; });
}

bool arcInside(const Area& area, const Arc& c) {
    std::vector<double> fs{0.0, 1.0};
    auto add = [&](double angle) {
        if (!onArc(area, c, angle)) return;
        double f = ge::arcFraction(angle, c.a0, c.sweep);
        if (!c.whole() && f * std::fabs(c.sweep) > std::fabs(c.sweep) + ge::kParamTol) f = 0; // just before the start
        fs.push_back(std::clamp(f, 0.0, 1.0));
    };
    for (std::size_t i = 0; i < area.edges(); ++i) {
        const Pt &a = area.from(i), &b = area.to(i);
        const Vec d = b - a;
        const double len = d.length();
        if (len == 0) continue;
        double ts[2];
        const int n = ge::intersectLineCircle(a, d, c.c, c.r, area.tol(), ts);
        const double slack = ge::kParamTol + area.tolerance() / len;
        for (int k = 0; k < n; ++k)
            if (ts[k] >= -slack && ts[k] <= 1 + slack) add(angleAt(c, a + d * ts[k]));
        // Where the arc runs parallel to the edge: nearest to its line, or
        // farthest from it.
        const Vec across = d.perpVector();
        add(ge::angleOf(across.x, across.y));
        add(ge::angleOf(-across.x, -across.y));
    }
    for (const Pt& v : area.points())
        if (std::fabs(v.distanceTo(c.c) - c.r) <= area.tolerance()) add(angleAt(c, v));
    return held(area, fs, [&](double f) { return c.at(f); });
}

bool inWindow(const Area& area, const Outline& o) {
    if (!o.rays.empty() || o.empty()) return false;
    for (const Seg& s : o.segs)
        if (!segInside(area, s)) return false;
    for (const Arc& c : o.arcs)
        if (!arcInside(area, c)) return false;
    for (const Box& box : o.boxes)
        for (const Seg& s : sides(box))
            if (!segInside(area, s)) return false;
    return true;
}

bool crosses(const Area& area, const Outline& o) {
    for (const Seg& s : o.segs)
        if (area.holds(s.a)) return true;
    for (const Arc& c : o.arcs)
        if (area.holds(c.at(0))) return true;
    for (const Box& box : o.boxes)
        if (area.holds(box.lo)) return true;
    if (meetsEdges(area, o)) return true;
    // The area wholly inside a box.
    for (const Box& box : o.boxes)
        if (boxHolds(area, box, area.from(0))) return true;
    return false;
}

bool fenceMeets(const Area& area, const Outline& o) {
    if (meetsEdges(area, o)) return true;
    for (const Box& box : o.boxes)
        if (boxHolds(area, box, area.from(0))) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Ellipses and splines: rational Bezier pieces about an origin, in
// homogeneous plan coordinates (w·x, w·y, w).

using Homogeneous = std::array<double, 3>;
using Bezier = std::vector<Homogeneous>;

constexpr int kMaxHalvings = 48;

// The chords of the pieces: each piece's chord where it keeps clear of the
// edges, else the chords of its halves until they are flat.
class Flattener {
public:
    Flattener(const Area& area, const Pt& origin, std::vector<Seg>& out)
        : mArea(area), mOrigin(origin), mFlat(area.tolerance() / 4, area.tolerance() / 4), mOut(out) {}

    void add(const Bezier& b, int depth = 0) {
        std::vector<Pt> local;
        for (const Homogeneous& h : b)
            local.emplace_back(h[0] / h[2], h[1] / h[2]);
        const Pt first = local.front(), last = local.back();
        if (depth >= kMaxHalvings || !nearEdges(local) || flat(local)) {
            mOut.push_back({toWorld(first), toWorld(last)});
            return;
        }
        Bezier left(b.size()), right(b.size()), q = b;
        const std::size_t n = b.size();
        for (std::size_t k = 0; k < n; ++k) {
            left[k] = q[0];
            right[n - 1 - k] = q[n - 1 - k];
            for (std::size_t i = 0; i + 1 < n - k; ++i)
                for (int c = 0; c < 3; ++c)
                    q[i][c] = (q[i][c] + q[i + 1][c]) / 2;
        }
        add(left, depth + 1);
        add(right, depth + 1);
    }

private:
    Pt toWorld(const Pt& p) const { return {mOrigin.x + p.x, mOrigin.y + p.y}; }
    bool flat(const std::vector<Pt>& local) const {
        for (const Pt& p : local)
            if (!ge::isOnSegment(p, local.front(), local.back(), mFlat)) return false;
        return true;
    }
    // Whether the box of the control points, widened by the tolerance, meets
    // an edge: the piece lies in that box.
    bool nearEdges(const std::vector<Pt>& local) const {
        double x0 = local[0].x, y0 = local[0].y, x1 = x0, y1 = y0;
        for (const Pt& p : local) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const double t = mArea.tolerance() * 2; // and the origin's rounding
        const Pt lo = toWorld({x0 - t, y0 - t}), hi = toWorld({x1 + t, y1 + t});
        const Pt corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        for (std::size_t i = 0; i < mArea.edges(); ++i) {
            const Pt &a = mArea.from(i), &b = mArea.to(i);
            if (std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x || std::max(a.y, b.y) < lo.y ||
                std::min(a.y, b.y) > hi.y)
                continue;
            int left = 0, right = 0;
            for (const Pt& k : corners) {
                const int side = ge::sideOfLine(a, b, k);
                left += side >= 0;
                right += side <= 0;
            }
            if (left > 0 && right > 0) return true;
        }
        return false;
    }

    const Area& mArea;
    Pt mOrigin;
    AcGeTol mFlat;
    std::vector<Seg>& mOut;
};

// An arc of the ellipse c + u·cos t + v·sin t (plan vectors of any shape, so
// also an arc seen out of its plane) from t0 to t1, in pieces of at most a
// quarter turn: the rational quadratic of the circle's quarter, mapped.
void addConic(const Area& area, const AcGePoint3d& c3, const AcGeVector3d& u3, const AcGeVector3d& v3,
              double t0, double t1, Outline& out) {
    const Pt c = plan(c3);
    const Vec u(u3.x, u3.y), v(v3.x, v3.y);
    const Pt origin = c + u * std::cos(t0) + v * std::sin(t0);
    const Vec c0 = c - origin; // the centre about the origin
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / (ge::kPi / 2))));
    Flattener flat(area, origin, out.segs);
    for (int i = 0; i < pieces; ++i) {
        const double a = t0 + (t1 - t0) * i / pieces, b = t0 + (t1 - t0) * (i + 1) / pieces;
        const double mid = (a + b) / 2, w = std::cos((b - a) / 2);
        const Vec p0 = c0 + u * std::cos(a) + v * std::sin(a), p2 = c0 + u * std::cos(b) + v * std::sin(b);
        const Vec p1 = c0 + (u * std::cos(mid) + v * std::sin(mid)) / w;
        flat.add({{p0.x, p0.y, 1.0}, {p1.x * w, p1.y * w, w}, {p2.x, p2.y, 1.0}});
    }
}

// A spline's Bezier pieces: every knot in its range raised to the degree's
// multiplicity. False when its data cannot be read so.
bool addSpline(const Area& area, const AcDbSpline* s, Outline& out) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray ctrl;
    AcGeDoubleArray knots, weights;
    double ctrlTol = 0, knotTol = 0;
    if (s->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) != Acad::eOk ||
        degree < 1 || ctrl.length() < degree + 1 || knots.length() != ctrl.length() + degree + 1 ||
        (rational && weights.length() != ctrl.length()))
        return false;
    const Pt origin = plan(ctrl[0]);
    AcGePoint2dArray local;
    for (const AcGePoint3d& p : ctrl)
        local.append(AcGePoint2d(p.x - origin.x, p.y - origin.y));
    const AcGeKnotVector kv(knots);
    AcGeNurbCurve2d curve = rational ? AcGeNurbCurve2d(degree, kv, local, weights) : AcGeNurbCurve2d(degree, kv, local);
    const double lo = knots[degree], hi = knots[ctrl.length()];
    std::vector<double> values;
    for (double k : knots)
        if (k >= lo && k <= hi && (values.empty() || values.back() != k)) values.push_back(k);
    for (double k : values) {
        int have = 0;
        for (int i = 0; i < curve.numKnots(); ++i)
            have += curve.knotAt(i) == k;
        for (; have < degree; ++have)
            curve.insertKnot(k);
    }
    const int last = curve.numControlPoints() - 1;
    std::vector<Bezier> pieces;
    for (int span = degree; span <= last; ++span) {
        const double a = curve.knotAt(span), b = curve.knotAt(span + 1);
        if (!(a < b)) continue;
        for (int i = 1; i < degree; ++i)
            if (curve.knotAt(span - i) != a || curve.knotAt(span + 1 + i) != b) return false;
        Bezier piece;
        for (int i = span - degree; i <= span; ++i) {
            const double w = curve.weightAt(i);
            if (!(w > 0)) return false;
            const AcGePoint2d p = curve.controlPointAt(i);
            piece.push_back({p.x * w, p.y * w, w});
        }
        pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) return false;
    Flattener flat(area, origin, out.segs);
    for (const Bezier& piece : pieces)
        flat.add(piece);
    return true;
}

// ---------------------------------------------------------------------------
// Outlines.

bool inPlan(const AcGeVector3d& normal) {
    return std::fabs(std::fabs(normal.normal().z) - 1) <= ge::kRelTol;
}

void addArc(const Area& area, const AcGePoint3d& centre, double radius, double start, double sweep,
            const AcGeVector3d& normal, Outline& out) {
    if (inPlan(normal)) {
        // Seen from above: an arc about a normal pointing down turns the other way.
        AcGeVector3d x, y;
        ge::arbitraryAxes(normal, x, y);
        const AcGeVector3d first = x * std::cos(start) + y * std::sin(start);
        out.arcs.push_back({plan(centre), radius, ge::angleOf(first.x, first.y), normal.z > 0 ? sweep : -sweep});
        return;
    }
    AcGeVector3d x, y;
    ge::arbitraryAxes(normal, x, y);
    addConic(area, centre, x * radius, y * radius, start, start + sweep, out);
}

bool addPolyline(const Area& area, const AcDbPolyline& pl, Outline& out) {
    const unsigned n = pl.numVerts();
    if (n == 0) return false;
    AcGePoint3d p0, p1;
    if (n == 1) {
        pl.getPointAt(0, p0);
        out.segs.push_back({plan(p0), plan(p0)});
        return true;
    }
    const AcGeVector3d normal = pl.normal().normal();
    const bool flat = inPlan(normal);
    for (unsigned i = 0; i < pl.numSegments(); ++i) {
        double bulge = 0;
        pl.getPointAt(i, p0);
        pl.getPointAt((i + 1) % n, p1);
        pl.getBulgeAt(i, bulge);
        if (flat) {
            ge::BulgeArc arc;
            if (ge::bulgeToArc(plan(p0), plan(p1), normal.z < 0 ? -bulge : bulge, ge::kTightTol, arc))
                out.arcs.push_back({arc.center, arc.radius, arc.startAngle, arc.sweep});
            else
                out.segs.push_back({plan(p0), plan(p1)});
            continue;
        }
        AcGePoint3d centre;
        double sweep = 0;
        if (ge::bulgeToArc(p0, p1, bulge, normal, ge::kTightTol, centre, sweep)) {
            const AcGeVector3d u = p0 - centre;
            addConic(area, centre, u, normal.crossProduct(u), 0, sweep, out);
        } else {
            out.segs.push_back({plan(p0), plan(p1)});
        }
    }
    return true;
}

// An old-style polyline: as a lightweight one when flat, else its vertices
// joined by straight segments.
bool addPolylineBase(const Area& area, const AcDbPolylineBase* pb, Outline& out) {
    AcDbPolyline flat;
    if (pb->toPolyline(flat) == Acad::eOk) return addPolyline(area, flat, out);
    double start = 0, end = 0;
    if (pb->getStartParam(start) != Acad::eOk || pb->getEndParam(end) != Acad::eOk) return false;
    std::vector<Pt> pts;
    for (double t = start; t <= end + ge::kParamTol; t += 1) {
        AcGePoint3d p;
        if (pb->getPointAtParam(std::min(t, end), p) == Acad::eOk) pts.push_back(plan(p));
    }
    if (pts.empty()) return false;
    if (pb->isClosed() && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() == 1) out.segs.push_back({pts[0], pts[0]});
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        out.segs.push_back({pts[i], pts[i + 1]});
    return true;
}

bool addBox(const AcDbEntity* e, Outline& out) {
    AcDbExtents ext;
    if (e->getGeomExtents(ext) != Acad::eOk || ext.isEmpty()) return false;
    out.boxes.push_back({plan(ext.minPoint()), plan(ext.maxPoint())});
    return true;
}

bool addOutline(const Area& area, const AcDbEntity* e, Outline& out, int depth = 0) {
    if (const AcDbLine* l = AcDbLine::cast(e)) {
        out.segs.push_back({plan(l->startPoint()), plan(l->endPoint())});
        return true;
    }
    if (const AcDbRay* r = AcDbRay::cast(e)) {
        out.rays.push_back({plan(r->basePoint()), Vec(r->unitDir().x, r->unitDir().y), false});
        return true;
    }
    if (const AcDbXline* x = AcDbXline::cast(e)) {
        out.rays.push_back({plan(x->basePoint()), Vec(x->unitDir().x, x->unitDir().y), true});
        return true;
    }
    if (const AcDbArc* a = AcDbArc::cast(e)) {
        addArc(area, a->center(), a->radius(), a->startAngle(), a->totalAngle(), a->normal(), out);
        return true;
    }
    if (const AcDbCircle* c = AcDbCircle::cast(e)) {
        addArc(area, c->center(), c->radius(), 0, ge::kTwoPi, c->normal(), out);
        return true;
    }
    if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) return addPolyline(area, *pl, out);
    if (const AcDbPolylineBase* pb = AcDbPolylineBase::cast(e)) return addPolylineBase(area, pb, out);
    if (const AcDbEllipse* el = AcDbEllipse::cast(e)) {
        addConic(area, el->center(), el->majorAxis(), el->minorAxis(), el->startAngle(), el->endAngle(), out);
        return true;
    }
    if (const AcDbSpline* s = AcDbSpline::cast(e)) return addSpline(area, s, out) || addBox(e, out);
    if (const AcDbPoint* p = AcDbPoint::cast(e)) {
        out.segs.push_back({plan(p->position()), plan(p->position())});
        return true;
    }
    if (AcDbCurve::cast(e) && depth < 4) {
        // A curve of a class the host does not know: the pieces it is made of.
        AcDbVoidPtrArray parts;
        bool any = false;
        if (e->explode(parts) == Acad::eOk)
            for (void* p : parts) {
                auto* part = static_cast<AcDbEntity*>(p);
                any = addOutline(area, part, out, depth + 1) || any;
                delete part;
            }
        if (any) return true;
    }
    return addBox(e, out);
}

} // namespace

namespace ed::detail {

bool EntityInSelectionArea(const AcDbEntity* e, const double (*pts)[2], std::size_t count, SelectionArea how) {
    if (!e || !pts || count < (how == SelectionArea::kFence ? 2u : 3u)) return false;
    const Area area(pts, count, how != SelectionArea::kFence);
    Outline outline;
    if (!addOutline(area, e, outline) || outline.empty()) return false;
    switch (how) {
    case SelectionArea::kWindow:
        return inWindow(area, outline);
    case SelectionArea::kCrossing:
        return crosses(area, outline);
    case SelectionArea::kFence:
        return fenceMeets(area, outline);
    }
    return false;
}

bool SelectionAreaBox(const double (*pts)[2], std::size_t count, double box[4]) {
    if (!pts || count == 0) return false;
    const Area area(pts, count, true);
    box[0] = box[2] = pts[0][0];
    box[1] = box[3] = pts[0][1];
    for (std::size_t i = 1; i < count; ++i) {
        box[0] = std::min(box[0], pts[i][0]), box[1] = std::min(box[1], pts[i][1]);
        box[2] = std::max(box[2], pts[i][0]), box[3] = std::max(box[3], pts[i][1]);
    }
    const double t = area.tolerance() * 2;
    box[0] -= t, box[1] -= t, box[2] += t, box[3] += t;
    return true;
}

} // namespace ed::detail

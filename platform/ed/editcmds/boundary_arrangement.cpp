// The planar arrangement behind BOUNDARY: pieces split at their crossings,
// nodes merged within the tolerance, faces traced with the leftmost turn.
#include "boundary_arrangement.h"

#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace ed::detail::boundary {
namespace {

using ge::kPi;
using ge::kTwoPi;
// Tangent directions closer than this (radians) leave at the same angle;
// their curvature decides the order.
constexpr double kAngleTol = ge::kParamTol;
// A sweep this near a whole turn is a full circle.
constexpr double kFullTurnTol = ge::kFullTurnTol;
// Two arcs of one circle join only while together they stay this far
// (radians) short of a whole turn.
constexpr double kJoinTurnMargin = ge::kOnCurveTol;

Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Pt operator*(Pt a, double s) {
    return {a.x * s, a.y * s};
}
double dot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Pt a, Pt b) {
    return a.x * b.y - a.y * b.x;
}
double norm(Pt a) {
    return std::hypot(a.x, a.y);
}
double dist(Pt a, Pt b) {
    return norm(a - b);
}
AcGePoint2d gp(Pt p) {
    return {p.x, p.y};
}
// The side of the directed line a -> b that p lies on, exactly.
int sideOf(Pt a, Pt b, Pt p) {
    return ge::sideOfLine(gp(a), gp(b), gp(p));
}
// The tolerance of the arrangement: points within tol are one.
AcGeTol tolOf(double tol) {
    return AcGeTol(tol, ge::kTightTol.equalVector());
}
Pt polar(Pt c, double r, double ang) {
    return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
}
// Into [0, 2π).
double wrap(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a = 0;
    return a;
}

// A piece as the arrangement uses it: arcs always counter-clockwise.
struct Prim {
    bool arc = false;
    bool full = false; // a whole circle
    Pt a, b, c;
    double r = 0, a0 = 0, sw = 0;
    double len = 0;
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    int index = 0;   // position among the pieces kept
    int source = -1; // the caller's tag

    Pt at(double t) const {
        if (!arc) return a + (b - a) * t;
        return polar(c, r, a0 + t * sw);
    }
    // The parameter of the point of this piece nearest to p; outside [0, 1]
    // when the nearest point of the unbounded line or circle lies beyond
    // an end.
    double param(Pt p) const {
        if (!arc) {
            Pt d = b - a;
            double l2 = dot(d, d);
            return l2 > 0 ? dot(p - a, d) / l2 : 0;
        }
        double delta = wrap(std::atan2(p.y - c.y, p.x - c.x) - a0);
        if (full || delta <= sw) return delta / sw;
        double beyond = delta - sw, before = kTwoPi - delta;
        return beyond < before ? 1 + beyond / sw : -before / sw;
    }
    double distanceTo(Pt p) const {
        double t = param(p);
        if (t >= 0 && t <= 1) return arc ? std::fabs(dist(p, c) - r) : dist(p, at(t));
        return std::min(dist(p, a), dist(p, b));
    }
};

Prim makePrim(const Piece& q, int index) {
    Prim p;
    p.index = index;
    p.source = q.source;
    p.arc = q.arc;
    if (!q.arc) {
        p.a = q.a;
        p.b = q.b;
        p.len = dist(p.a, p.b);
        p.minx = std::min(p.a.x, p.b.x);
        p.maxx = std::max(p.a.x, p.b.x);
        p.miny = std::min(p.a.y, p.b.y);
        p.maxy = std::max(p.a.y, p.b.y);
        return p;
    }
    p.c = q.c;
    p.r = std::fabs(q.r);
    double sw = q.sweep, a0 = q.a0;
    if (sw < 0) {
        a0 += sw;
        sw = -sw;
    }
    if (sw >= kTwoPi - kFullTurnTol) {
        sw = kTwoPi;
        p.full = true;
    }
    p.a0 = wrap(a0);
    p.sw = sw;
    p.a = polar(p.c, p.r, p.a0);
    p.b = p.full ? p.a : polar(p.c, p.r, p.a0 + p.sw);
    p.len = p.r * p.sw;
    p.minx = p.c.x - p.r;
    p.maxx = p.c.x + p.r;
    p.miny = p.c.y - p.r;
    p.maxy = p.c.y + p.r;
    return p;
}

// Split parameters found for each piece.
struct Splits {
    std::vector<std::vector<double>> at;
    const std::vector<Prim>& prims;
    double tol;
    // Whether t lies on piece i (within the tolerance along it).
    bool onPiece(int i, double t) const {
        double slack = prims[i].len > 0 ? tol / prims[i].len : 0;
        return t >= -slack && t <= 1 + slack;
    }
    void add(int i, double t) { at[i].push_back(std::clamp(t, 0.0, 1.0)); }
    void pair(int i, double ti, int j, double tj) {
        if (!onPiece(i, ti) || !onPiece(j, tj)) return;
        add(i, ti);
        add(j, tj);
    }
};

void splitLines(const Prim& p, const Prim& q, Splits& s) {
    // Parallel lines meet only where one's end lies on the other; the end
    // checks find those.
    double t, u;
    if (!ge::intersectLines(gp(p.a), gp(p.b) - gp(p.a), gp(q.a), gp(q.b) - gp(q.a), ge::kTightTol, t, u))
        return;
    s.pair(p.index, t, q.index, u);
}

void splitLineAndArc(const Prim& ln, const Prim& ar, Splits& s) {
    double ts[2];
    const int n = ge::intersectLineCircle(gp(ln.a), gp(ln.b) - gp(ln.a), gp(ar.c), ar.r, tolOf(s.tol), ts);
    for (int k = 0; k < n; ++k)
        s.pair(ln.index, ts[k], ar.index, ar.param(ln.at(ts[k])));
}

void splitArcs(const Prim& p, const Prim& q, Splits& s) {
    // Arcs of one circle overlap where an end lies on the other arc (the
    // end checks); concentric circles of different radii never meet.
    AcGePoint2d pts[2];
    const int n = ge::intersectCircles(gp(p.c), p.r, gp(q.c), q.r, tolOf(s.tol), pts);
    for (int k = 0; k < n; ++k) {
        const Pt at{pts[k].x, pts[k].y};
        s.pair(p.index, p.param(at), q.index, q.param(at));
    }
}

void intersect(const Prim& p, const Prim& q, Splits& s) {
    if (!p.arc && !q.arc)
        splitLines(p, q, s);
    else if (!p.arc)
        splitLineAndArc(p, q, s);
    else if (!q.arc)
        splitLineAndArc(q, p, s);
    else
        splitArcs(p, q, s);
    // An end lying on the other piece (T-junctions, overlaps, touching).
    const Prim* both[2] = {&p, &q};
    for (int k = 0; k < 2; ++k) {
        const Prim& from = *both[k];
        const Prim& onto = *both[1 - k];
        for (Pt e : {from.a, from.b})
            if (onto.distanceTo(e) <= s.tol) s.add(onto.index, onto.param(e));
    }
}

// Calls fn once for every two pieces whose boxes (grown by tol) meet. The
// pieces are filed in a grid of square cells and a pair is looked at in
// the first cell both boxes cover; pieces that would cover many cells are
// paired with every piece instead.
template <class Fn> void forEachPair(const std::vector<Prim>& prims, double tol, Fn fn) {
    if (prims.size() < 2) return;
    double minx = prims[0].minx, miny = prims[0].miny, maxx = prims[0].maxx, maxy = prims[0].maxy;
    double sizes = 0;
    for (const auto& p : prims) {
        minx = std::min(minx, p.minx);
        miny = std::min(miny, p.miny);
        maxx = std::max(maxx, p.maxx);
        maxy = std::max(maxy, p.maxy);
        sizes += std::max(p.maxx - p.minx, p.maxy - p.miny);
    }
    auto meet = [tol](const Prim& p, const Prim& q) {
        return q.minx <= p.maxx + tol && q.maxx >= p.minx - tol && q.miny <= p.maxy + tol &&
               q.maxy >= p.miny - tol;
    };
    double n = static_cast<double>(prims.size());
    // About one piece per cell, and cells no smaller than the pieces are
    // on average.
    constexpr std::int64_t kMaxCellsPerPiece = 64;
    double cell =
        std::max({std::sqrt((maxx - minx) * (maxy - miny) / n), sizes / n, 4 * tol, ge::kZeroLength});
    auto cellOf = [&](double v, double from) {
        return static_cast<std::int64_t>(std::floor((v - from) / cell)) + 2;
    };
    struct Span {
        std::int64_t x0, y0, x1, y1;
    };
    std::vector<Span> spans(prims.size());
    std::vector<int> big;
    std::unordered_map<std::uint64_t, std::vector<int>> grid;
    auto key = [](std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint64_t>(y);
    };
    for (size_t i = 0; i < prims.size(); ++i) {
        const Prim& p = prims[i];
        Span& sp = spans[i];
        sp = {cellOf(p.minx - tol, minx), cellOf(p.miny - tol, miny), cellOf(p.maxx + tol, minx),
              cellOf(p.maxy + tol, miny)};
        if ((sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1) > kMaxCellsPerPiece) {
            big.push_back(static_cast<int>(i));
            continue;
        }
        for (std::int64_t x = sp.x0; x <= sp.x1; ++x)
            for (std::int64_t y = sp.y0; y <= sp.y1; ++y)
                grid[key(x, y)].push_back(static_cast<int>(i));
    }
    for (const auto& [k, list] : grid)
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b) {
                const Span &sa = spans[list[a]], &sb = spans[list[b]];
                if (key(std::max(sa.x0, sb.x0), std::max(sa.y0, sb.y0)) != k) continue;
                if (meet(prims[list[a]], prims[list[b]])) fn(prims[list[a]], prims[list[b]]);
            }
    std::vector<char> isBig(prims.size(), 0);
    for (int i : big)
        isBig[i] = 1;
    for (int i : big)
        for (size_t j = 0; j < prims.size(); ++j)
            if ((!isBig[j] || static_cast<int>(j) > i) && meet(prims[i], prims[j])) fn(prims[i], prims[j]);
}

// Nodes: points nearer than the tolerance are one.
class NodeTable {
public:
    explicit NodeTable(double tol) : mTol(tol), mCell(tol > 0 ? tol : ge::kZeroLength) {}
    int find(Pt p) {
        std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
        int best = -1;
        double bestDist = mTol;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = mGrid.find(key(cx + dx, cy + dy));
                if (it == mGrid.end()) continue;
                for (int n : it->second) {
                    double d = dist(points[n], p);
                    if (d <= bestDist) {
                        bestDist = d;
                        best = n;
                    }
                }
            }
        if (best >= 0) return best;
        points.push_back(p);
        mGrid[key(cx, cy)].push_back(static_cast<int>(points.size()) - 1);
        return static_cast<int>(points.size()) - 1;
    }
    std::vector<Pt> points;

private:
    double mTol, mCell;
    std::unordered_map<std::uint64_t, std::vector<int>> mGrid;
    std::int64_t cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / mCell)); }
    static std::uint64_t key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
    }
};

// An edge of the arrangement between two nodes; arcs run counter-clockwise
// from u to v.
struct Edge {
    int u = 0, v = 0;
    bool arc = false;
    Pt dir; // a line's direction, from its piece (not from the merged nodes)
    Pt c;
    double r = 0, a0 = 0, sw = 0;
    int source = -1;
    bool alive = true;
};

// A directed segment of a loop: from a to b, an arc turning by sw (signed)
// about c.
struct Seg {
    Pt a, b;
    bool arc = false;
    Pt c;
    double r = 0, sw = 0;
};

// The area the segment sweeps seen from ref (a point of its loop, so that
// survey coordinates keep their digits).
double segArea(const Seg& s, Pt ref) {
    double area = cross(s.a - ref, s.b - ref) / 2;
    if (s.arc) {
        double t = std::fabs(s.sw);
        area += (s.sw > 0 ? 1 : -1) * s.r * s.r / 2 * (t - std::sin(t));
    }
    return area;
}

// The angle the segment turns round p, arcs exactly: the chord's angle,
// plus a whole turn when p lies between the chord and the arc.
double segWinding(const Seg& s, Pt p) {
    Pt da = s.a - p, db = s.b - p;
    double ang = std::atan2(cross(da, db), dot(da, db));
    if (!s.arc || dist(p, s.c) >= s.r) return ang;
    // An arc turning counter-clockwise from a to b bulges to the right of
    // the chord a -> b, a clockwise one to its left, however far it turns.
    // A point of the arc would not tell: on a nearly straight arc (a
    // polyline segment with a tiny bulge, its centre kilometres away) the
    // arc's middle lies nearer the chord than its own rounding.
    const int side = sideOf(s.a, s.b, p), arcSide = s.sw > 0 ? -1 : 1;
    // p on the chord itself (inside the circle, so between its ends): the
    // chord's angle is ±π either way, the arc turns half a turn away from
    // the side it bulges to.
    if (side == 0) return arcSide > 0 ? -kPi : (arcSide < 0 ? kPi : ang);
    if (side == arcSide) ang += s.sw > 0 ? kTwoPi : -kTwoPi;
    return ang;
}

double area(const std::vector<Seg>& segs) {
    double a = 0;
    for (const auto& s : segs)
        a += segArea(s, segs.front().a);
    return a;
}

bool inside(const std::vector<Seg>& segs, Pt p) {
    double w = 0;
    for (const auto& s : segs)
        w += segWinding(s, p);
    return std::lround(w / kTwoPi) != 0;
}

// The arc of a bulged segment: false when it is straight.
bool arcOf(Pt a, Pt b, double bulge, Pt& c, double& r, double& a0, double& sw) {
    ge::BulgeArc arc;
    if (!ge::bulgeToArc(gp(a), gp(b), bulge, ge::kTightTol, arc)) return false;
    c = {arc.center.x, arc.center.y};
    r = arc.radius;
    a0 = arc.startAngle;
    sw = arc.sweep;
    return true;
}

std::vector<Seg> loopSegs(const Loop& loop) {
    std::vector<Seg> segs;
    size_t n = loop.pts.size();
    for (size_t i = 0; i < n; ++i) {
        Seg s;
        s.a = loop.pts[i];
        s.b = loop.pts[(i + 1) % n];
        double bulge = i < loop.bulges.size() ? loop.bulges[i] : 0.0;
        double a0;
        s.arc = arcOf(s.a, s.b, bulge, s.c, s.r, a0, s.sw);
        segs.push_back(s);
    }
    return segs;
}

// The arrangement with its faces.
class Arrangement {
public:
    Arrangement(const std::vector<Piece>& pieces, double tol) : mTol(tol), mNodes(tol) {
        build(pieces);
        traceWithoutDanglingEdges();
    }

    // Faces as half-edge cycles (half-edge h runs along edge h/2, forwards
    // when even).
    std::vector<std::vector<int>> faces;

    std::vector<Seg> segs(const std::vector<int>& cycle) const {
        std::vector<Seg> out;
        out.reserve(cycle.size());
        for (int h : cycle)
            out.push_back(seg(h));
        return out;
    }
    int origin(int h) const { return h % 2 ? mEdges[h / 2].v : mEdges[h / 2].u; }
    Pt point(int node) const { return mNodes.points[node]; }
    int component(int node) { return findRoot(node); }
    int sourceOf(int h) const { return mEdges[h / 2].source; }

    Loop loop(const std::vector<int>& cycle, bool reversed) const {
        Loop l;
        std::vector<int> hs = cycle;
        if (reversed) {
            std::reverse(hs.begin(), hs.end());
            for (int& h : hs)
                h ^= 1;
        }
        for (int h : hs) {
            const Edge& e = mEdges[h / 2];
            l.pts.push_back(point(origin(h)));
            double bulge = e.arc ? std::tan(e.sw / 4) : 0.0;
            l.bulges.push_back(h % 2 ? -bulge : bulge);
        }
        if (!hs.empty()) l.source = mEdges[hs.front() / 2].source;
        return l;
    }

private:
    double mTol;
    NodeTable mNodes;
    std::vector<Edge> mEdges;
    std::vector<int> mParent;

    Seg seg(int h) const {
        const Edge& e = mEdges[h / 2];
        Seg s;
        bool fwd = h % 2 == 0;
        s.a = point(fwd ? e.u : e.v);
        s.b = point(fwd ? e.v : e.u);
        if (e.arc) {
            s.arc = true;
            s.c = e.c;
            s.r = e.r;
            s.sw = fwd ? e.sw : -e.sw;
        }
        return s;
    }

    void build(const std::vector<Piece>& pieces) {
        std::vector<Prim> prims;
        for (size_t i = 0; i < pieces.size(); ++i) {
            Prim p = makePrim(pieces[i], static_cast<int>(i));
            if (!(p.len > mTol) || !std::isfinite(p.len)) continue;
            prims.push_back(p);
        }
        // Pieces are addressed by their position in prims from here on.
        for (size_t i = 0; i < prims.size(); ++i)
            prims[i].index = static_cast<int>(i);
        Splits s{std::vector<std::vector<double>>(prims.size()), prims, mTol};
        for (auto& p : prims) {
            s.at[p.index] = {0.0, 1.0};
            if (p.full) s.at[p.index].push_back(0.5); // a circle is two arcs at least
        }
        forEachPair(prims, mTol, [&](const Prim& p, const Prim& q) { intersect(p, q, s); });
        // Pieces between consecutive splits become edges.
        for (const auto& p : prims) {
            auto& ts = s.at[p.index];
            std::sort(ts.begin(), ts.end());
            std::vector<double> kept{0.0};
            for (double t : ts)
                if ((t - kept.back()) * p.len >= mTol) kept.push_back(t);
            if ((1.0 - kept.back()) * p.len < mTol)
                kept.back() = 1.0;
            else
                kept.push_back(1.0);
            if (kept.size() < 2) continue;
            std::vector<int> nodes;
            for (double t : kept)
                nodes.push_back(mNodes.find(t == 0.0 ? p.a : t == 1.0 ? p.b : p.at(t)));
            for (size_t k = 0; k + 1 < kept.size(); ++k) {
                Edge e;
                e.u = nodes[k];
                e.v = nodes[k + 1];
                if (e.u == e.v) continue; // shorter than the tolerance
                e.arc = p.arc;
                e.dir = p.b - p.a;
                e.c = p.c;
                e.r = p.r;
                e.a0 = p.a0 + kept[k] * p.sw;
                e.sw = (kept[k + 1] - kept[k]) * p.sw;
                e.source = p.source;
                addEdge(e);
            }
        }
    }

    Pt midOf(const Edge& e) const {
        if (!e.arc) return (point(e.u) + point(e.v)) * 0.5;
        return polar(e.c, e.r, e.a0 + e.sw / 2);
    }

    // Overlapping pieces give the same edge twice: it is kept once.
    void addEdge(const Edge& e) {
        auto key = std::minmax(e.u, e.v);
        auto& same = mByEnds[{key.first, key.second}];
        Pt m = midOf(e);
        for (int k : same)
            if (dist(midOf(mEdges[k]), m) <= mTol) return;
        same.push_back(static_cast<int>(mEdges.size()));
        mEdges.push_back(e);
    }
    std::map<std::pair<int, int>, std::vector<int>> mByEnds;

    // The direction a half-edge leaves its origin and how it bends (its
    // signed curvature).
    void leaving(int h, double& angle, double& curvature) const {
        const Edge& e = mEdges[h / 2];
        bool fwd = h % 2 == 0;
        if (!e.arc) {
            Pt d = fwd ? e.dir : e.dir * -1.0;
            angle = std::atan2(d.y, d.x);
            curvature = 0;
        } else if (fwd) {
            angle = e.a0 + kPi / 2;
            curvature = 1 / e.r;
        } else {
            angle = e.a0 + e.sw - kPi / 2;
            curvature = -1 / e.r;
        }
        angle = wrap(angle);
        if (kTwoPi - angle < kAngleTol) angle = 0;
    }

    int findRoot(int n) {
        while (mParent[n] != n)
            n = mParent[n] = mParent[mParent[n]];
        return n;
    }

    // Faces lie to the left of their half-edges: bounded faces run
    // counter-clockwise, the outside of each connected part clockwise.
    // Arriving at a node, the walk takes the leftmost turn: the edge next
    // clockwise from the one it came along.
    void trace() {
        size_t nNodes = mNodes.points.size();
        std::vector<std::vector<int>> around(nNodes);
        std::vector<double> ang(mEdges.size() * 2), curv(mEdges.size() * 2);
        for (size_t e = 0; e < mEdges.size(); ++e) {
            if (!mEdges[e].alive) continue;
            for (int h : {static_cast<int>(2 * e), static_cast<int>(2 * e + 1)}) {
                leaving(h, ang[h], curv[h]);
                around[origin(h)].push_back(h);
            }
        }
        std::vector<int> pos(mEdges.size() * 2, -1);
        for (auto& list : around) {
            std::sort(list.begin(), list.end(), [&](int a, int b) { return ang[a] < ang[b]; });
            // Edges leaving at one angle: the one bending right comes first
            // counter-clockwise.
            for (size_t i = 0; i < list.size();) {
                size_t j = i + 1;
                while (j < list.size() && ang[list[j]] - ang[list[j - 1]] < kAngleTol)
                    ++j;
                std::stable_sort(list.begin() + static_cast<long>(i), list.begin() + static_cast<long>(j),
                                 [&](int a, int b) { return curv[a] < curv[b]; });
                i = j;
            }
            for (size_t i = 0; i < list.size(); ++i)
                pos[list[i]] = static_cast<int>(i);
        }
        faces.clear();
        mFaceOf.assign(mEdges.size() * 2, -1);
        for (size_t e = 0; e < mEdges.size(); ++e) {
            if (!mEdges[e].alive) continue;
            for (int start : {static_cast<int>(2 * e), static_cast<int>(2 * e + 1)}) {
                if (mFaceOf[start] >= 0) continue;
                std::vector<int> cycle;
                int h = start;
                int face = static_cast<int>(faces.size());
                for (size_t guard = 0; guard <= mEdges.size() * 2; ++guard) {
                    mFaceOf[h] = face;
                    cycle.push_back(h);
                    int twin = h ^ 1;
                    const auto& list = around[origin(twin)];
                    int n = static_cast<int>(list.size());
                    h = list[(pos[twin] - 1 + n) % n];
                    if (h == start || mFaceOf[h] >= 0) break;
                }
                faces.push_back(std::move(cycle));
            }
        }
    }

    // Edges with one face on both sides close nothing (dangling ends,
    // bridges between loops): they are dropped and the faces traced again.
    void traceWithoutDanglingEdges() {
        for (int round = 0; round < 64; ++round) {
            trace();
            bool dropped = false;
            for (size_t e = 0; e < mEdges.size(); ++e)
                if (mEdges[e].alive && mFaceOf[2 * e] == mFaceOf[2 * e + 1]) {
                    mEdges[e].alive = false;
                    dropped = true;
                }
            if (!dropped) break;
        }
        mParent.resize(mNodes.points.size());
        std::iota(mParent.begin(), mParent.end(), 0);
        for (const auto& e : mEdges)
            if (e.alive) mParent[findRoot(e.u)] = findRoot(e.v);
    }

    std::vector<int> mFaceOf;
};

} // namespace

Piece Piece::Line(Pt a, Pt b, int source) {
    Piece p;
    p.a = a;
    p.b = b;
    p.source = source;
    return p;
}

Piece Piece::Arc(Pt c, double r, double a0, double sweep, int source) {
    Piece p;
    p.arc = true;
    p.c = c;
    p.r = r;
    p.a0 = a0;
    p.sweep = sweep;
    p.a = polar(c, r, a0);
    p.b = polar(c, r, a0 + sweep);
    p.source = source;
    return p;
}

Piece Piece::Bulged(Pt a, Pt b, double bulge, int source) {
    Pt c;
    double r, a0, sw;
    if (!std::isfinite(bulge) || !arcOf(a, b, bulge, c, r, a0, sw)) return Line(a, b, source);
    Piece p = Arc(c, r, a0, sw, source);
    p.a = a;
    p.b = b;
    return p;
}

double SignedArea(const Loop& loop) {
    return area(loopSegs(loop));
}

bool Contains(const Loop& loop, Pt p) {
    return inside(loopSegs(loop), p);
}

namespace {

// Joins segments that continue one another: lines along one line, arcs of
// one circle turning the same way (less than a whole turn).
void simplify(Loop& l, double tol) {
    bool changed = true;
    while (changed && l.pts.size() > 2) {
        changed = false;
        size_t n = l.pts.size();
        for (size_t i = 0; i < n && n > 2; ++i) {
            size_t prev = (i + n - 1) % n, next = (i + 1) % n;
            double bp = l.bulges[prev], bi = l.bulges[i];
            Pt a = l.pts[prev], m = l.pts[i], b = l.pts[next];
            bool join = false;
            double bulge = 0;
            if (bp == 0 && bi == 0) {
                if (n <= 3) continue;
                join = dist(a, b) > 0 && ge::sideOfLine(gp(a), gp(b), gp(m), tolOf(tol)) == 0 &&
                       dot(m - a, b - m) > 0;
            } else if (bp != 0 && bi != 0 && (bp > 0) == (bi > 0)) {
                Pt c1, c2;
                double r1, r2, s1, s2, t1;
                const bool arcs = arcOf(a, m, bp, c1, r1, t1, s1) && arcOf(m, b, bi, c2, r2, t1, s2);
                double total = arcs ? s1 + s2 : 0;
                join = arcs && dist(c1, c2) <= tol && std::fabs(r1 - r2) <= tol &&
                       std::fabs(total) < kTwoPi - kJoinTurnMargin && dist(a, b) > tol;
                bulge = std::tan(total / 4);
            }
            if (!join) continue;
            l.bulges[prev] = bulge;
            l.pts.erase(l.pts.begin() + static_cast<long>(i));
            l.bulges.erase(l.bulges.begin() + static_cast<long>(i));
            changed = true;
            break;
        }
    }
}

} // namespace

bool FindBoundary(const std::vector<Piece>& pieces, Pt p, bool withIslands, double tol, Boundary& out) {
    Arrangement arr(pieces, tol);
    const auto& faces = arr.faces;
    std::vector<double> areas(faces.size());
    for (size_t f = 0; f < faces.size(); ++f)
        areas[f] = area(arr.segs(faces[f]));
    // The face around p: the smallest counter-clockwise cycle holding it.
    int best = -1;
    double minArea = tol * tol;
    for (size_t f = 0; f < faces.size(); ++f) {
        if (!(areas[f] > minArea) || (best >= 0 && areas[f] >= areas[best])) continue;
        if (inside(arr.segs(faces[f]), p)) best = static_cast<int>(f);
    }
    if (best < 0) return false;
    out = Boundary();
    out.outer = arr.loop(faces[best], false);
    simplify(out.outer, tol);
    if (!withIslands) return true;
    // Islands: the other connected parts inside that face, each by its
    // outside cycle (the most negative one), unless it lies within another.
    int home = arr.component(arr.origin(faces[best].front()));
    std::map<int, int> outside; // part -> its outside face
    for (size_t f = 0; f < faces.size(); ++f) {
        int part = arr.component(arr.origin(faces[f].front()));
        if (part == home) continue;
        auto it = outside.find(part);
        if (it == outside.end() || areas[f] < areas[it->second]) outside[part] = static_cast<int>(f);
    }
    std::vector<Seg> around = arr.segs(faces[best]);
    std::vector<int> within;
    for (const auto& [part, f] : outside)
        if (inside(around, arr.point(arr.origin(faces[f].front())))) within.push_back(f);
    for (int f : within) {
        Pt probe = arr.point(arr.origin(faces[f].front()));
        bool nested = false;
        for (int g : within)
            if (g != f && inside(arr.segs(faces[g]), probe)) nested = true;
        if (nested) continue;
        Loop island = arr.loop(faces[f], true);
        simplify(island, tol);
        out.islands.push_back(std::move(island));
    }
    return true;
}

} // namespace ed::detail::boundary

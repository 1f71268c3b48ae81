// Wall outlines: the local vertices of each type, the wall placed at a base
// point of a section and mirrored to its side, and its exposed faces.
#include "roadstore/dtq.h"

#include "outlineheight.h"

#include "commonkit/debugtrace.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Dtq {
namespace {

using Pt = DL::Point2d;
using Pts = std::vector<Pt>;
constexpr double U = CDtq::m_dUnit;
// Elevations and offsets (m) within this are the same in the outlines.
constexpr double kOutlineTol = 0.0001;
// A size (mm) or a face height (m) at most this is absent or level.
constexpr double kSizeTol = 0.1;
// The width of the top of a balance-weight wall, mm.
constexpr double kHzsTop = 500;

bool SamePoint(const Pt& a, const Pt& b) {
    return std::fabs(a.x - b.x) < kOutlineTol && std::fabs(a.y - b.y) < kOutlineTol;
}

bool OnEdge(const Pt& p, const Pt& a, const Pt& b) {
    const AcGeTol tol(kOutlineTol, AcGeTol::kDefaultEqualVector);
    return ge::isOnSegment(AcGePoint2d(p.x, p.y), AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), tol);
}

// The slope (dx/dy) of a face through two vertices, or `fallback` when they
// are level within kSizeTol.
double FaceSlope(const Pt& a, const Pt& b, double fallback) {
    if (std::fabs(a.y - b.y) <= kSizeTol) return fallback;
    return (a.x - b.x) / (a.y - b.y);
}

Pts LocalOutline(DtqType type, const DtqSize& s) {
    Pts p;
    p.emplace_back(0, 0);
    switch (type) {
    case kYXS:
    case kFXS:
    case kZLS: {
        p.emplace_back(s.b * U, -s.h2 * U);
        if (type == kYXS)
            p.emplace_back((s.b + s.h * s.N1) * U, (s.h - s.h2) * U);
        else if (type == kFXS)
            p.emplace_back((s.b - s.h * s.N2) * U, (s.h - s.h2) * U);
        else
            p.emplace_back(s.b * U, (s.h - s.h2) * U);
        const Pt p2 = p[2];
        p.emplace_back(p2.x - s.b1 * U, p2.y - s.b1 * s.N0 * U);
        const Pt p3 = p[3];
        const bool step = type == kYXS ? s.b2 != 0 : std::fabs(s.b2) > kSizeTol;
        if (!step) break;
        if (type == kFXS) {
            p.emplace_back(s.b2 * U, s.h1 * U);
            p.emplace_back(0, s.h1 * U);
        } else {
            Pt p4(p3.x - (p3.y - s.h1 * U) * s.N1, s.h1 * U);
            p.push_back(p4);
            p.emplace_back(p4.x - s.b2 * U, s.h1 * U);
        }
        break;
    }
    case kHZS: {
        p.emplace_back(s.b * U, 0);
        Pt p2((s.b + (s.h - s.h1) * s.N3) * U, (s.h - s.h1) * U);
        p.push_back(p2);
        Pt p3(p2.x - s.b1 * U, p2.y);
        p.push_back(p3);
        Pt p4(p3.x - s.h1 * s.N2 * U, s.h * U);
        p.push_back(p4);
        p.emplace_back(p4.x - kHzsTop * U, p4.y - kHzsTop * s.N0 * U);
        p.emplace_back(s.b4 * U, s.h4 * U);
        p.emplace_back(0, s.h4 * U);
        break;
    }
    default:
        break;
    }
    return p;
}

// Indexes of the top corners T and T′ and the top width W of a standard type.
struct Top {
    int t, t2;
    double w;
};

Top TopOf(DtqType type) {
    return type == kHZS ? Top{5, 4, kHzsTop} : Top{3, 2, 0};
}

// The indexes of the exposed front of a standard wall's local outline, from
// the face's foot P0 up over its toe step to the face's top corner T.
std::vector<std::size_t> FrontFromFoot(DtqType type, std::size_t vertices) {
    if (type == kHZS) return {0, 7, 6, 5};
    if (vertices >= 6) return {0, 5, 4, 3};
    return {0, 3};
}

// Where the level `g` meets the front (`front` into `p`) from the foot up:
// the index in `front` of the piece's lower end, and the point; -1 when the
// level lies below the foot or above T.
long FrontAtLevel(const Pts& p, const std::vector<std::size_t>& front, double g, Pt& at) {
    for (std::size_t k = 0; k + 1 < front.size(); ++k) {
        const Pt& a = p[front[k]];
        const Pt& b = p[front[k + 1]];
        if (std::fabs(g - a.y) <= kOutlineTol) {
            at = a;
            return static_cast<long>(k);
        }
        if (std::fabs(b.y - a.y) <= kOutlineTol || g < std::min(a.y, b.y) || g > std::max(a.y, b.y)) continue;
        at = Pt(a.x + (b.x - a.x) * (g - a.y) / (b.y - a.y), g);
        return static_cast<long>(k);
    }
    return -1;
}

// The steps' rises.
std::vector<double> Rises(const PointArray& steps) {
    std::vector<double> rises;
    for (INT_PTR i = 0; i < steps.GetSize(); ++i)
        rises.push_back(steps[i].y);
    return rises;
}

void AddAll(PointArray& out, const Pts& pts) {
    for (const Pt& p : pts)
        out.Add(p);
}

Pts ToVector(const PointArray& a) {
    Pts v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

// The placed outline as a ring: each corner once, a vertex that repeats the
// one before it (the closing vertex of a user-defined outline among them)
// left out.
Pts Ring(const PointArray& placed) {
    Pts t;
    for (INT_PTR i = 0; i < placed.GetSize(); ++i)
        if (t.empty() || !SamePoint(t.back(), placed[i])) t.push_back(placed[i]);
    while (t.size() > 1 && SamePoint(t.front(), t.back()))
        t.pop_back();
    return t;
}

// Where `p` lies on the ring: true with `at` its vertex (`onVertex`) or the
// vertex that starts the edge it lies on.
bool LocateOnRing(const Pts& t, const Pt& p, std::size_t& at, bool& onVertex) {
    const std::size_t n = t.size();
    for (at = 0; at < n; ++at)
        if (SamePoint(t[at], p)) {
            onVertex = true;
            return true;
        }
    onVertex = false;
    for (at = 0; at < n; ++at)
        if (OnEdge(p, t[at], t[(at + 1) % n])) return true;
    return false;
}

// The first vertex from `base` (located at `at`) the one way round the ring:
// `forward` by rising index.
std::size_t FirstFrom(std::size_t n, std::size_t at, bool onVertex, bool forward) {
    if (forward) return (at + 1) % n;
    return onVertex ? (at + n - 1) % n : at;
}

std::size_t NextOn(std::size_t n, std::size_t k, bool forward) {
    return forward ? (k + 1) % n : (k + n - 1) % n;
}

// The ring from `base` (located at `at`) the one way round to `end`, a
// vertex or a point on an edge, appended to `points` after the base.
void WalkRing(const Pts& t, const Pt& base, std::size_t at, bool onVertex, bool forward, const Pt& end,
              PointArray& points) {
    const std::size_t n = t.size();
    std::size_t k = FirstFrom(n, at, onVertex, forward);
    points.Add(base);
    for (std::size_t step = 0; step < n; ++step) {
        const Pt from = points[points.GetSize() - 1];
        if (!SamePoint(from, end) && OnEdge(end, from, t[k]) && !SamePoint(end, t[k])) {
            points.Add(end);
            return;
        }
        if (!SamePoint(from, t[k])) points.Add(t[k]);
        if (SamePoint(t[k], end)) return;
        k = NextOn(n, k, forward);
    }
}

// The foot of a user-defined wall's face: from its lowest vertex (the one
// nearest the road of those) round along its base toward the road, over
// edges flatter than they are steep, each nearer the road than the last.
// The road lies toward +x when `roadAtPlusX`. `t` is the placed outline
// with its closing vertex.
Pt RoadSideFoot(const Pts& t, bool roadAtPlusX) {
    const std::size_t ring = t.size() > 1 ? t.size() - 1 : t.size();
    auto toRoad = [roadAtPlusX](const Pt& a) { return roadAtPlusX ? a.x : -a.x; };
    std::size_t low = 0;
    for (std::size_t i = 1; i < ring; ++i)
        if (t[i].y < t[low].y - kOutlineTol ||
            (std::fabs(t[i].y - t[low].y) <= kOutlineTol && toRoad(t[i]) > toRoad(t[low])))
            low = i;
    Pt foot = t[low];
    for (bool forward : {true, false}) {
        Pt from = t[low];
        std::size_t k = low;
        for (std::size_t step = 0; step < ring; ++step) {
            k = NextOn(ring, k, forward);
            const Pt& b = t[k];
            if (SamePoint(b, from)) continue;
            const double along = toRoad(b) - toRoad(from);
            if (along <= kOutlineTol || std::fabs(b.y - from.y) > along) break;
            from = b;
        }
        if (toRoad(from) > toRoad(foot)) foot = from;
    }
    return foot;
}

} // namespace

int CDtq::For_GetPingJuGaoChengArr_wf(const DL::Point2d& a, const DL::Point2d& b, const DL::Point2d&) const {
    if (std::fabs(a.y - b.y) < kOutlineTol) return 2;
    return b.y > a.y ? 1 : 3;
}

DL::Point2d CDtq::GetPointArr(const DL::Point2d& base, PointArray& points, double xScale, double yScale,
                              bool side) const {
    if (m_nType >= kYXS && m_nType <= kHZS) return PlaceStandard(base, points, xScale, yScale, side);
    if (m_nType == kCustom) return GetPointArr_Custom(base, points, xScale, yScale, side);
    return Pt(0, 0);
}

double CDtq::StandardConnectionDistance() const {
    // The connection distance and ratio are measured from the back's top
    // corner T′, where the road's fill meets the wall; the rest of the top
    // lies outward of the base point.
    const double W = m_nType == kHZS ? kHzsTop : m_size.b1;
    if (m_nDingWeiMode != 0) {
        const double rest = 1 - m_dDingWeiRatio;
        return W * (m_nType == kYXS ? rest : std::fabs(rest));
    }
    if (m_nType != kYXS && m_dDingWeiDist - W > kSizeTol) return 0;
    return W - m_dDingWeiDist;
}

DL::Point2d CDtq::PlaceStandard(const DL::Point2d& base, PointArray& points, double xScale, double yScale,
                                bool side) const {
    const DtqSize& s = m_size;
    Pts p = LocalOutline(m_nType, s);
    Top top = TopOf(m_nType);
    const Pt T = p[static_cast<std::size_t>(top.t)];
    double d = 0, e = 0;
    if (m_bFill) {
        // On the top, the rest of it outward to the face's top corner T.
        const double L = StandardConnectionDistance();
        d = T.x + L * U;
        e = T.y + L * s.N0 * U;
    } else if (Pt at; FrontAtLevel(p, FrontFromFoot(m_nType, p.size()), p[1].y + m_nMaiShen * U, at) >= 0) {
        // On the exposed front the burial above the heel: on the toe's
        // front where the burial is less than the toe step's height, so
        // that the toe lies under the road's side, not above it.
        d = at.x;
        e = at.y;
    } else if (const double g = p[1].y + m_nMaiShen * U; g < p[0].y - kOutlineTol) {
        // Buried less than its foot stands above its heel: the foot stands
        // over the road's edge, the wall outward of it, its heel the burial
        // under the road's level.
        d = p[0].x;
        e = g;
    } else {
        const double V = std::fabs(T.y - p[1].y) - m_nMaiShen * U;
        double slope = 1;
        const bool step = std::fabs(s.b2) > kSizeTol;
        if (m_nType == kHZS)
            slope = FaceSlope(p[5], p[6], 1);
        else if (m_nType == kFXS && step)
            slope = FaceSlope(p[3], p[4], 0);
        else if (step)
            slope = s.N1;
        else
            slope = FaceSlope(p[3], p[0], 1);
        // Buried deeper than it is high, it stands wholly below the road's
        // level: the face's top corner under the edge, the wall outward of
        // it, not under the road.
        d = V < 0 ? T.x : T.x - slope * V;
        e = T.y - V;
    }
    // The local outline has the wall's back (P1–P2, the heel P1, the top's
    // high corner T′) on +x. A fill wall stands with its back against the
    // road's fill and its face outward, a cut wall with its back against
    // the cut slope and its face toward the road; the side flag is true on
    // the right, where the offsets grow outward.
    const bool mirror = side == m_bFill;
    for (Pt& q : p) {
        const double x = q.x * xScale, y = q.y * yScale;
        q.x = mirror ? base.x - (x - d * xScale) : base.x + (x - d * xScale);
        q.y = base.y + (y - e * yScale);
    }
    AddAll(points, p);
    if (m_bFill) return Pt(0, 0);
    return p[static_cast<std::size_t>(top.t2)];
}

double CDtq::CustomOutlineScale() const {
    const double S = OutlineExtent(Rises(m_ptArr));
    return S == 0 ? 0 : m_size.h / S;
}

DL::Point2d CDtq::GetPointArr_Custom(const DL::Point2d& base, PointArray& points, double xScale,
                                     double yScale, bool side) const {
    const double k = CustomOutlineScale();
    if (k == 0) return Pt(0, 0);
    // The connection distance and the burial are lengths on site, drawn at
    // the drawing's scales; the steps are drawn at the wall's height too.
    const double siteX = xScale * U, siteY = yScale * U;
    xScale *= k;
    yScale *= k;
    // The steps draw the wall as the library's sketches draw one: its face
    // on the left, its back on the right. Like a standard wall it is
    // mirrored when the side flag equals the fill flag, so that a fill wall
    // stands with its back against the road's fill and its face outward, a
    // cut wall with its back against the cut slope and its face toward the
    // road.
    const bool mirror = side == m_bFill;

    Pts t;
    t.emplace_back(0, 0);
    Pt run(0, 0), high(0, 0);
    std::size_t hi = 0;
    double leastY = 0;
    for (INT_PTR i = 0; i < m_ptArr.GetSize(); ++i) {
        const double dx = m_ptArr[i].x * xScale * U;
        run.x += mirror ? -dx : dx;
        run.y += m_ptArr[i].y * yScale * U;
        t.push_back(run);
        if (run.y > high.y - kOutlineTol) {
            high = run;
            hi = static_cast<std::size_t>(i);
        }
        leastY = std::min(leastY, run.y);
    }
    t.emplace_back(0, 0);
    const std::size_t m = hi + 1;

    bool found = true;
    Pt at = t[m];
    if (m_bFill) {
        auto level = [&](const Pt& a, const Pt& b) {
            return std::fabs(a.y - b.y) < kOutlineTol && std::fabs(a.x - b.x) > kOutlineTol;
        };
        auto onEdge = [&](const Pt& a, const Pt& b) {
            const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            const double v = m_nDingWeiMode == 0 ? m_dDingWeiDist * siteX : m_dDingWeiRatio * (right - left);
            return mirror ? left + v : right - v;
        };
        // Its neighbours round the ring, whichever vertex the steps start
        // from (the closing vertex is the first one again).
        const std::size_t ring = t.size() - 1;
        auto other = [&](std::size_t from, bool forward) {
            std::size_t k = from;
            for (std::size_t step = 0; step < ring; ++step) {
                k = forward ? (k + 1) % ring : (k + ring - 1) % ring;
                if (!SamePoint(t[k], t[from])) return k;
            }
            return from;
        };
        const Pt before = t[other(m % ring, false)], after = t[other(m % ring, true)];
        if (level(before, t[m])) at.x = onEdge(before, t[m]);
        if (level(at, after)) at.x = onEdge(at, after);
        at.y = t[m].y;
    } else {
        const double G = leastY + m_nMaiShen * siteY;
        Pts hits;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            const Pt& a = t[i];
            const Pt& b = t[i + 1];
            if (std::fabs(a.y - G) < kOutlineTol) hits.push_back(a);
            if (std::fabs(b.y - G) < kOutlineTol) hits.push_back(b);
            const bool across = (a.y > G + kOutlineTol && b.y < G - kOutlineTol) ||
                                (a.y < G - kOutlineTol && b.y > G + kOutlineTol);
            if (across) hits.emplace_back(a.x + (G - a.y) / (b.y - a.y) * (b.x - a.x), G);
        }
        if (hits.empty()) {
            DebugPrintf(L"\n 没有计算出插入点");
            found = false;
        } else {
            at = hits[0];
            for (const Pt& h : hits)
                if (mirror ? h.x > at.x - kOutlineTol : h.x < at.x + kOutlineTol) at = h;
            // Buried less than its face's foot stands above its lowest
            // point, the level meets only its base and back: the foot
            // stands over the road's edge, the wall outward of it.
            const Pt foot = RoadSideFoot(t, mirror);
            const double nearer = mirror ? foot.x - at.x : at.x - foot.x;
            if (G < foot.y - kOutlineTol && nearer > kOutlineTol) at = Pt(foot.x, G);
        }
    }
    const double mx = found ? base.x - at.x : 0, my = found ? base.y - at.y : 0;
    Pt least, most;
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].x += mx;
        t[i].y += my;
        if (i == 0 || t[i].x < least.x + kOutlineTol) least = t[i];
        if (i == 0 || t[i].x > most.x - kOutlineTol) most = t[i];
    }
    AddAll(points, t);
    if (m_bFill) return mirror ? least : most;
    return t[m];
}

void CDtq::GetPingJuGaoChengArr(const DL::Point2d& base, PointArray& points, bool side) const {
    if (m_nType == kCustom) {
        GetPingJuGaoChengArr_Custom(base, points, side);
        return;
    }
    if (m_nType < kYXS || m_nType > kHZS) return;
    PointArray placed;
    PlaceStandard(base, placed, 1, 1, side);
    const Pts t = ToVector(placed);
    const Top top = TopOf(m_nType);
    points.Add(base);
    auto add = [&points](const Pt& p) {
        if (!SamePoint(points[points.GetSize() - 1], p)) points.Add(p);
    };
    if (m_bFill) {
        // Outward along the top to the face's top corner T, then down the
        // face (and its toe step) to its foot P0.
        for (std::size_t i = static_cast<std::size_t>(top.t); i < t.size(); ++i)
            add(t[i]);
        add(t[0]);
        return;
    }
    // Up the face from the base (over the toe step when the base lies on
    // the toe's front) to T, then over the top to the back's corner T′,
    // where the cut slope goes on.
    const std::vector<std::size_t> front = FrontFromFoot(m_nType, t.size());
    Pt at;
    const long below = FrontAtLevel(t, front, base.y, at);
    // Where the base lies under the foot, from the foot up.
    const std::size_t from = below >= 0                                  ? static_cast<std::size_t>(below) + 1
                             : base.y < t[front[0]].y - kOutlineTol ? 0
                                                                    : front.size();
    for (std::size_t k = from; k < front.size(); ++k)
        add(t[front[k]]);
    add(t[static_cast<std::size_t>(top.t)]);
    add(t[static_cast<std::size_t>(top.t2)]);
}

void CDtq::GetHiddenFaces(const DL::Point2d& base, PointArray& points, bool side) const {
    PointArray placed, exposed;
    GetPointArr(base, placed, 1, 1, side);
    GetPingJuGaoChengArr(base, exposed, side);
    const Pts t = Ring(placed);
    if (t.size() < 3 || exposed.GetSize() < 2) return;
    INT_PTR first = 1;
    while (first < exposed.GetSize() && SamePoint(exposed[first], base))
        ++first;
    if (first == exposed.GetSize()) return;
    const Pt next = exposed[first], end = exposed[exposed.GetSize() - 1];
    std::size_t at = 0;
    bool onVertex = false;
    if (LocateOnRing(t, base, at, onVertex)) {
        // The exposed faces leave the base toward the vertex after it: the
        // hidden ones go the other way.
        const std::size_t after = (at + 1) % t.size();
        const bool exposedForward = SamePoint(next, t[after]) || OnEdge(next, base, t[after]);
        WalkRing(t, base, at, onVertex, !exposedForward, end, points);
        return;
    }
    // The base off the outline: a cut wall buried less than its foot
    // stands above the base, its exposed faces rising from there to the
    // outline; a fill wall set farther from its face than its top is wide
    // stands outward of the base, its exposed faces crossing the gap to the
    // top. The hidden ones go on from where the exposed ones first meet the
    // outline, the way round that passes none of the exposed ones.
    const AcGeLineSeg2d rise(AcGePoint2d(base.x, base.y), AcGePoint2d(next.x, next.y));
    const AcGeTol tol(kOutlineTol, AcGeTol::kDefaultEqualVector);
    const std::size_t n = t.size();
    double nearest = 0;
    bool met = false;
    Pt meet;
    auto consider = [&](const Pt& p) {
        const double along = std::hypot(p.x - base.x, p.y - base.y);
        if (met && along >= nearest) return;
        nearest = along;
        meet = p;
        met = true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        AcGePoint2d hit;
        const AcGeLineSeg2d edge(AcGePoint2d(t[i].x, t[i].y), AcGePoint2d(t[(i + 1) % n].x, t[(i + 1) % n].y));
        if (rise.intersectWith(edge, hit, tol)) consider(Pt(hit.x, hit.y));
        // A corner on the way (the way along an edge meets no single point).
        if (OnEdge(t[i], base, next)) consider(t[i]);
    }
    if (!met || !LocateOnRing(t, meet, at, onVertex)) return;
    // Where the exposed faces go on from the meeting.
    Pt following = next;
    for (INT_PTR k = first; k + 1 < exposed.GetSize(); ++k)
        if (SamePoint(exposed[k], meet)) following = exposed[k + 1];
    for (bool forward : {true, false}) {
        PointArray walk;
        WalkRing(t, meet, at, onVertex, forward, end, walk);
        bool passes = walk.GetSize() > 1 && OnEdge(following, walk[0], walk[1]) && !SamePoint(following, walk[0]);
        for (INT_PTR i = 1; i + 1 < walk.GetSize(); ++i)
            for (INT_PTR k = first; k + 1 < exposed.GetSize(); ++k)
                passes = passes || (SamePoint(walk[i], exposed[k]) && !SamePoint(exposed[k], meet));
        if (passes) continue;
        points.Add(base);
        points.Append(walk);
        return;
    }
}

void CDtq::GetPingJuGaoChengArr_Custom(const DL::Point2d& base, PointArray& points, bool side) const {
    PointArray placed;
    GetPointArr_Custom(base, placed, 1, 1, side);
    const Pts t = Ring(placed);
    const std::size_t n = t.size();
    std::size_t at = 0;
    bool onVertex = false;
    if (n < 3) return;
    // A cut wall buried less than its face's foot stands with the foot
    // straight above the base: its faces rise from the base to the foot.
    bool underFoot = false;
    if (!LocateOnRing(t, base, at, onVertex)) {
        if (m_bFill) return;
        for (std::size_t i = 0; i < n; ++i)
            if (std::fabs(t[i].x - base.x) < kOutlineTol && t[i].y > base.y &&
                (!underFoot || t[i].y < t[at].y)) {
                at = i;
                underFoot = true;
            }
        if (!underFoot) return;
        onVertex = true;
    }
    AcGePoint2dArray ring;
    for (const Pt& p : t)
        ring.append(AcGePoint2d(p.x, p.y));
    // The exposed faces run outward from the base: along the top and down
    // the face in fill, up the face and over the top in cut. Either way the
    // wall's body lies on their left on the left side (outward −x), on their
    // right on the right.
    const bool forward = (ge::polygonArea(ring) > 0) != side;
    const double outward = side ? 1 : -1;
    std::size_t end = FirstFrom(n, at, onVertex, forward);
    if (m_bFill) {
        // Down to the face's foot: of the wall's lower half the vertex
        // farthest out, the lowest of those.
        double least = t[0].y, most = t[0].y;
        for (const Pt& p : t) {
            least = std::min(least, p.y);
            most = std::max(most, p.y);
        }
        const double half = (least + most) / 2;
        bool found = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (t[i].y > half + kOutlineTol) continue;
            const double beyond = outward * (t[i].x - t[end].x);
            if (!found || beyond > kOutlineTol || (beyond > -kOutlineTol && t[i].y < t[end].y)) end = i;
            found = true;
        }
    } else {
        // To the back's top corner, where the cut slope goes on: the
        // highest vertex on the way round, the later of those level.
        for (std::size_t k = end, step = 0; step < n; ++step, k = NextOn(n, k, forward))
            if (t[k].y > t[end].y - kOutlineTol) end = k;
    }
    if (underFoot) points.Add(base);
    WalkRing(t, underFoot ? t[at] : base, at, onVertex, forward, t[end], points);
}

void CDtq::GetPingJuGaoChengArr_wf(const DL::Point2d& base, PointArray& points, int& index, bool side) const {
    index = 0;
    if (m_bFill) return;
    if (m_nType == kCustom) {
        // Its exposed faces, which start at the base.
        GetPingJuGaoChengArr_Custom(base, points, side);
        return;
    }
    if (m_nType >= kYXS && m_nType <= kHZS) {
        PointArray placed;
        PlaceStandard(base, placed, 1, 1, side);
        const Pts t = ToVector(placed);
        if (m_nType == kHZS) {
            index = For_GetPingJuGaoChengArr_wf(base, t[7], t[6]);
            AddAll(points, {t[0], t[7], t[6], t[5], t[4]});
        } else if (std::fabs(m_size.b2) < kSizeTol || t.size() < 6) {
            index = 1;
            AddAll(points, {t[0], base, t[3], t[2]});
        } else {
            index = For_GetPingJuGaoChengArr_wf(base, t[5], t[4]);
            AddAll(points, {t[0], t[5], t[4], t[3], t[2]});
        }
    }
    if (points.GetSize() == 5) points.InsertAt(index, base);
}

} // namespace Dtq

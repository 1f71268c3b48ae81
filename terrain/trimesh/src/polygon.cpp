/*
 * Reduces most questions about a closed ring of corners to the sign of Orient2d, so crossings and
 * side tests do not depend on rounding; SignedArea2 and the fold-back dot product in IsSimple stay
 * in plain doubles. The offset moves the region to a local origin, scales it to integers, lets
 * Clipper grow it and maps the contours back. It relies on IsClockwise and ReverseOrientation to
 * give Clipper the ring directions it needs.
 */
#include "polygon.h"

#include "predicates.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace trimesh {

namespace {

int Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Positive when a, b, c turn counter-clockwise. The predicate reads y as the double after x, so
// the two must stay adjacent and in that order in KvPoint2d.
int Orient(const KvPoint2d& a, const KvPoint2d& b, const KvPoint2d& c) {
    return Sign(Orient2d(&a.x, &b.x, &c.x));
}

// c on the closed segment a-b (exact).
bool OnSeg(const KvPoint2d& a, const KvPoint2d& b, const KvPoint2d& c) {
    return Orient(a, b, c) == 0 && std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(const KvPoint2d& a, const KvPoint2d& b, const KvPoint2d& c, const KvPoint2d& d) {
    int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    // Opposite strict signs both ways mean a proper crossing; touching and collinear overlap leave
    // a zero and are found by the endpoint tests.
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return OnSeg(a, b, c) || OnSeg(a, b, d) || OnSeg(c, d, a) || OnSeg(c, d, b);
}

} // namespace

double CKvCGALPolygon::SignedArea2() const {
    double s = 0;
    std::size_t n = pts_.size();
    // A fan of triangles from the first corner; writing i + 1 < n avoids the unsigned wrap of n -
    // 1 on an empty ring. Corners (0,0), (2,0), (2,1), (0,1) add 2 and 2, giving 4.
    for (std::size_t i = 1; i + 1 < n; ++i)
        s += (pts_[i].x - pts_[0].x) * (pts_[i + 1].y - pts_[0].y) -
             (pts_[i].y - pts_[0].y) * (pts_[i + 1].x - pts_[0].x);
    return s;
}

bool CKvCGALPolygon::IsClockwise() const {
    // the orientation at the lowest-leftmost corner decides, exactly
    std::size_t n = pts_.size();
    if (n < 3) return false;
    std::size_t m = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (pts_[i].x < pts_[m].x || (pts_[i].x == pts_[m].x && pts_[i].y < pts_[m].y)) m = i;
    // skip corners equal to the extreme one
    std::size_t p = (m + n - 1) % n, q = (m + 1) % n;
    while (p != m && pts_[p].x == pts_[m].x && pts_[p].y == pts_[m].y)
        p = (p + n - 1) % n;
    while (q != m && pts_[q].x == pts_[m].x && pts_[q].y == pts_[m].y)
        q = (q + 1) % n;
    int o = Orient(pts_[p], pts_[m], pts_[q]);
    if (o != 0) return o < 0;
    // A zero turn at the extreme corner, as at a spike, leaves the rounded area to decide.
    return SignedArea2() < 0;
}

void CKvCGALPolygon::ReverseOrientation() {
    // The first corner keeps its place: 0, 1, 2, 3 becomes 0, 3, 2, 1.
    if (pts_.size() > 1) std::reverse(pts_.begin() + 1, pts_.end());
}

bool CKvCGALPolygon::IsSimple() const {
    std::size_t n = pts_.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const KvPoint2d& a = pts_[i];
        const KvPoint2d& b = pts_[(i + 1) % n];
        if (a.x == b.x && a.y == b.y) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const KvPoint2d& c = pts_[j];
            const KvPoint2d& d = pts_[(j + 1) % n];
            bool next = j == i + 1, prev = i == 0 && j == n - 1;
            if (next || prev) {
                // neighbours share one corner: they must not fold back on each other
                const KvPoint2d& shared = next ? b : a;
                const KvPoint2d& u = next ? a : b;
                const KvPoint2d& w = next ? d : c;
                // In a triangle all edges are neighbours; flatness is left to the final return.
                if (n == 3) continue;
                // Collinear with a positive dot product means both edges leave the shared corner
                // the same way and overlap; a straight continuation gives a negative one and
                // passes.
                if (Orient(u, shared, w) == 0 &&
                    ((w.x - shared.x) * (u.x - shared.x) + (w.y - shared.y) * (u.y - shared.y)) > 0)
                    return false;
                continue;
            }
            if (SegmentsMeet(a, b, c, d)) return false;
        }
    }
    return Orient(pts_[0], pts_[1], pts_[2]) != 0 || SignedArea2() != 0;
}

int CKvCGALPolygon::BoundedSide(const KvPoint2d& p) const {
    std::size_t n = pts_.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const KvPoint2d& a = pts_[j];
        const KvPoint2d& b = pts_[i];
        if (OnSeg(a, b, p)) return 0;
        // crossing number with exact side decisions
        bool up = a.y <= p.y, upb = b.y <= p.y;
        // Counts edges crossed by a ray towards smaller x. The <= on one side makes a corner level
        // with p count once and skips horizontal edges. For the square (0,0) to (2,2) and p (1,1),
        // only the left edge toggles, so the result is 1.
        if (up != upb) {
            int o = Orient(a, b, p);
            if ((upb && o > 0) || (!upb && o < 0)) inside = !inside;
        }
    }
    return inside ? 1 : -1;
}

namespace KvCGAL {

bool Polygon_Offset1(const CKvCGALPolygonWithHoles& region, double distance,
                     std::vector<CKvCGALPolygonWithHoles>& out) {
    out.clear();
    CKvCGALPolygon outer = region.OuterBoundary();
    std::vector<CKvCGALPolygon> holes;
    region.GetHoles(holes);
    // Written as !(distance > 0) so that NaN is refused too.
    if (outer.Size() < 3 || !(distance > 0) || !std::isfinite(distance)) return false;
    // local origin and a scale that keeps the integer coordinates well inside
    // the range of the clipper's exact arithmetic
    double x0 = outer.Points()[0].x, y0 = outer.Points()[0].y, reach = distance;
    for (const KvPoint2d& p : outer.Points())
        reach = std::max({reach, std::fabs(p.x - x0), std::fabs(p.y - y0)});
    if (!std::isfinite(reach)) return false;
    // The cap of 1e9 holds while reach + distance is at most 1e5; a sum of 1e6 gives a scale of
    // 1e8.
    double scale = std::min(1e9, 1e14 / (reach + distance));
    auto toPath = [&](CKvCGALPolygon p, bool ccw) {
        // Outer ring counter-clockwise, holes clockwise: with these directions one positive delta
        // grows the outline and shrinks the holes.
        if (p.IsClockwise() == ccw) p.ReverseOrientation();
        ClipperLib::Path path;
        for (const KvPoint2d& q : p.Points())
            path.emplace_back(ClipperLib::cInt(std::llround((q.x - x0) * scale)),
                              ClipperLib::cInt(std::llround((q.y - y0) * scale)));
        return path;
    };
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPath(toPath(outer, true), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    for (const CKvCGALPolygon& h : holes)
        if (h.Size() >= 3) offset.AddPath(toPath(h, false), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    offset.Execute(tree, distance * scale);
    auto toPolygon = [&](const ClipperLib::Path& path) {
        CKvCGALPolygon p;
        for (const ClipperLib::IntPoint& q : path)
            p.Add(KvPoint2d(double(q.X) / scale + x0, double(q.Y) / scale + y0));
        return p;
    };
    // Top-level nodes are outer contours and their children the holes in them; a hole that the
    // growth closes has no node.
    for (ClipperLib::PolyNode* node : tree.Childs) {
        CKvCGALPolygonWithHoles r;
        r.SetBoundary(toPolygon(node->Contour));
        for (ClipperLib::PolyNode* hole : node->Childs)
            r.AddHole(toPolygon(hole->Contour));
        out.push_back(std::move(r));
    }
    return !out.empty();
}

} // namespace KvCGAL

} // namespace trimesh

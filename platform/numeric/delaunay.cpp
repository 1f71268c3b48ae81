#include "delaunay.h"

#include "ge/predicates.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace numeric {

namespace {

// The position of (x, y) on a Hilbert curve through a 2^16 x 2^16 grid.
std::uint64_t hilbertIndex(std::uint32_t x, std::uint32_t y) {
    constexpr std::uint32_t kSide = 1u << 16;
    std::uint64_t d = 0;
    for (std::uint32_t s = kSide / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0;
        const std::uint32_t ry = (y & s) ? 1 : 0;
        d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = kSide - 1 - x;
                y = kSide - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// p strictly between a and b, the three on one line.
bool strictlyBetween(const double* a, const double* b, const double* p) {
    if (a[0] != b[0]) return (a[0] < p[0] && p[0] < b[0]) || (b[0] < p[0] && p[0] < a[0]);
    return (a[1] < p[1] && p[1] < b[1]) || (b[1] < p[1] && p[1] < a[1]);
}

} // namespace

bool Delaunay::conflicts(const Triangle& t, const double* p) const {
    const auto& pts = *mPoints;
    const int g = ghostIndex(t);
    if (g >= 0) {
        // The ghost's "circumcircle": the open half-plane beyond its hull
        // edge and the open edge itself.
        const double* a = pts[t.v[(g + 1) % 3]].data();
        const double* b = pts[t.v[(g + 2) % 3]].data();
        const double o = ge::orient2d(a, b, p);
        return o > 0 || (o == 0 && strictlyBetween(a, b, p));
    }
    return ge::inCircle(pts[t.v[0]].data(), pts[t.v[1]].data(), pts[t.v[2]].data(), p) > 0;
}

bool Delaunay::build(const std::vector<PlanePoint>& points) {
    mPoints = &points;
    mTris.clear();
    const std::size_t n = points.size();
    if (n < 3) return false;

    // Insertion order along a Hilbert curve over the points' extents.
    double lo[2] = {points[0][0], points[0][1]}, hi[2] = {lo[0], lo[1]};
    for (const auto& p : points)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    std::vector<std::pair<std::uint64_t, int>> keyed(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t c[2];
        for (int k = 0; k < 2; ++k) {
            const double span = hi[k] - lo[k];
            const double f = span > 0 ? (points[i][k] - lo[k]) / span : 0.0;
            c[k] = static_cast<std::uint32_t>(std::min(65535.0, std::max(0.0, f * 65535.0)));
        }
        keyed[i] = {hilbertIndex(c[0], c[1]), static_cast<int>(i)};
    }
    std::sort(keyed.begin(), keyed.end());

    // The first triangle: the first two points and the first one off their line.
    const int a = keyed[0].second, b = keyed[1].second;
    std::size_t third = 2;
    while (third < n && ge::orient2d(points[a].data(), points[b].data(), points[keyed[third].second].data()) == 0)
        ++third;
    if (third == n) return false;
    int v0 = a, v1 = b;
    const int v2 = keyed[third].second;
    if (ge::orient2d(points[v0].data(), points[v1].data(), points[v2].data()) < 0) std::swap(v0, v1);
    // Triangle 0 and the ghosts of its edges v1-v2, v2-v0, v0-v1.
    mTris.push_back({{v0, v1, v2}, {1, 2, 3}});
    mTris.push_back({{v2, v1, kGhost}, {3, 2, 0}});
    mTris.push_back({{v0, v2, kGhost}, {1, 3, 0}});
    mTris.push_back({{v1, v0, kGhost}, {2, 1, 0}});

    mMark.assign(4, 0);
    mByStart.assign(n + 1, -1);
    mByEnd.assign(n + 1, -1);
    int hint = 0;
    for (std::size_t k = 2; k < n; ++k)
        if (k != third) insert(keyed[k].second, hint);
    mMark.clear();
    mMark.shrink_to_fit();
    return true;
}

int Delaunay::walk(const double* p, int t) const {
    const auto& pts = *mPoints;
    if (t < 0 || t >= static_cast<int>(mTris.size())) t = 0;
    if (const int g = ghostIndex(mTris[t]); g >= 0) t = mTris[t].n[g];
    // A visibility walk ends in a Delaunay triangulation; the bound guards it.
    const std::size_t limit = 4 * mTris.size() + 16;
    unsigned turn = 0;
    for (std::size_t step = 0; step < limit; ++step) {
        const Triangle& tri = mTris[t];
        if (ghostIndex(tri) >= 0) return t;
        int next = -1;
        for (int e = 0; e < 3 && next < 0; ++e) {
            const int i = static_cast<int>((e + turn) % 3);
            if (ge::orient2d(pts[tri.v[(i + 1) % 3]].data(), pts[tri.v[(i + 2) % 3]].data(), p) < 0) next = tri.n[i];
        }
        if (next < 0) return t;
        t = next;
        ++turn;
    }
    // Not reached for a Delaunay triangulation: look at every triangle.
    for (std::size_t k = 0; k < mTris.size(); ++k) {
        const Triangle& tri = mTris[k];
        if (ghostIndex(tri) >= 0) continue;
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i)
            inside = ge::orient2d(pts[tri.v[(i + 1) % 3]].data(), pts[tri.v[(i + 2) % 3]].data(), p) >= 0;
        if (inside) return static_cast<int>(k);
    }
    for (std::size_t k = 0; k < mTris.size(); ++k)
        if (ghostIndex(mTris[k]) >= 0 && conflicts(mTris[k], p)) return static_cast<int>(k);
    return 0;
}

int Delaunay::locate(const double* p, int& hint) const {
    hint = walk(p, hint);
    return hint;
}

void Delaunay::insert(int vertex, int& hint) {
    const double* p = (*mPoints)[vertex].data();
    const int start = walk(p, hint);
    if (!conflicts(mTris[start], p)) return; // only a duplicate point gets here
    struct Edge {
        int u, w, outside;
    };
    static thread_local std::vector<int> cavity, stack;
    static thread_local std::vector<Edge> boundary;
    cavity.clear();
    stack.clear();
    boundary.clear();
    mStamp += 2;
    const unsigned in = mStamp, out = mStamp + 1;
    mMark[start] = in;
    stack.push_back(start);
    while (!stack.empty()) {
        const int t = stack.back();
        stack.pop_back();
        cavity.push_back(t);
        for (int i = 0; i < 3; ++i) {
            const int nb = mTris[t].n[i];
            if (mMark[nb] == in) continue;
            if (mMark[nb] != out && conflicts(mTris[nb], p)) {
                mMark[nb] = in;
                stack.push_back(nb);
            } else {
                mMark[nb] = out;
                boundary.push_back({mTris[t].v[(i + 1) % 3], mTris[t].v[(i + 2) % 3], nb});
            }
        }
    }
    // One new triangle (u, w, p) per boundary edge, in the cavity's slots and
    // two more.
    const int ghostSlot = static_cast<int>(mByStart.size()) - 1;
    auto slotOf = [ghostSlot](int v) { return v == kGhost ? ghostSlot : v; };
    std::vector<int>& slots = cavity;
    while (slots.size() < boundary.size()) {
        slots.push_back(static_cast<int>(mTris.size()));
        mTris.push_back({});
        mMark.push_back(0);
    }
    for (std::size_t k = 0; k < boundary.size(); ++k) {
        mByStart[slotOf(boundary[k].u)] = slots[k];
        mByEnd[slotOf(boundary[k].w)] = slots[k];
    }
    for (std::size_t k = 0; k < boundary.size(); ++k) {
        const Edge& e = boundary[k];
        const int t = slots[k];
        mTris[t].v = {e.u, e.w, vertex};
        mTris[t].n = {mByStart[slotOf(e.w)], mByEnd[slotOf(e.u)], e.outside};
        Triangle& o = mTris[e.outside];
        for (int j = 0; j < 3; ++j)
            if (o.v[(j + 1) % 3] == e.w && o.v[(j + 2) % 3] == e.u) o.n[j] = t;
        if (e.u != kGhost && e.w != kGhost) hint = t;
    }
}

std::vector<std::vector<int>> Delaunay::neighbours() const {
    std::vector<std::vector<int>> adj(mPoints ? mPoints->size() : 0);
    for (const Triangle& t : mTris)
        for (int i = 0; i < 3; ++i) {
            const int u = t.v[i], w = t.v[(i + 1) % 3];
            if (u != kGhost && w != kGhost) adj[u].push_back(w);
        }
    return adj;
}

} // namespace numeric

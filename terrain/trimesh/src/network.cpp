// Triangle list, overlay, small-polygon triangulation and the triangle network.
#include "network.h"

#include "parallel.h"
#include "predicates.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace trimesh {

// ---------------------------------------------------------------- overlay

namespace {

// The direction (dx, dy) as a number in [0, 4) that grows with its angle
// counter-clockwise from the x axis (a quarter turn a unit): sorts and
// compares directions as the angle does, without the arc tangent.
double PseudoAngle(double dx, double dy) {
    if (dy >= 0) return dx >= 0 ? dy / (dx + dy) : 1 - dx / (dy - dx);
    return dx < 0 ? 2 - dy / (-dx - dy) : 3 + dx / (dx - dy);
}

} // namespace

namespace {

bool Less(const P3& a, const P3& b) {
    return (a.x < b.x) | ((a.x == b.x) & (a.y < b.y));
}

bool Same(const P3& a, const P3& b) {
    return (a.x == b.x) & (a.y == b.y);
}

// The overlay asks twenty orientations a pair, and their signs follow no
// pattern a branch predictor could learn: the filter without sign branches.
[[gnu::always_inline]] inline double Orient(const P3& a, const P3& b, const P3& c) {
    return ge::orient2dUnbranched(&a.x, &b.x, &c.x);
}

// p when `first`, q otherwise, coordinate by coordinate (a select, not a
// branch: the choice follows no pattern).
P3 Pick(bool first, const P3& p, const P3& q) {
    const P3* from[2] = {&q, &p};
    return *from[first];
}

// The crossing of segment p-q (of the first triangle) with r-s (of the
// second), z = first's elevation minus second's. The ends are put in a fixed
// order first, so every piece that meets this crossing gets the same point
// to the last bit.
P3 Crossing(const P3& p0, const P3& q0, const P3& r0, const P3& s0) {
    const bool swap1 = Less(q0, p0), swap2 = Less(s0, r0);
    const P3 p = Pick(swap1, q0, p0), q = Pick(swap1, p0, q0);
    const P3 r = Pick(swap2, s0, r0), s = Pick(swap2, r0, s0);
    const double d1x = q.x - p.x, d1y = q.y - p.y, d2x = s.x - r.x, d2y = s.y - r.y;
    const double wx = r.x - p.x, wy = r.y - p.y;
    const double den = d1x * d2y - d1y * d2x;
    const double t = (wx * d2y - wy * d2x) / den, u = (wx * d1y - wy * d1x) / den;
    return {p.x + t * d1x, p.y + t * d1y, (p.z + t * (q.z - p.z)) - (r.z + u * (s.z - r.z))};
}

// Side of c against the line p -> q (positive on the left); 0 within `tol2`
// (a squared distance) of the line. The ends are ordered first so that the
// answer for one point and one edge is the same in every piece.
// One edge's ends in that order and its squared tolerance band, taken once
// for the three corners tested against it.
// (Written to compile to selects: which end comes first follows no pattern.)
struct SideOf {
    SideOf(const P3& u0, const P3& v0, double sign0, double lim) : u(u0), v(v0), sign(sign0), limit(lim) {}
    SideOf(const P3& p, const P3& q, double tol2) {
        const bool swap = Less(q, p);
        u = Pick(swap, q, p);
        v = Pick(swap, p, q);
        constexpr double kSign[2] = {1.0, -1.0};
        sign = kSign[swap];
        limit = tol2 > 0 ? tol2 * ((v.x - u.x) * (v.x - u.x) + (v.y - u.y) * (v.y - u.y)) : -1;
    }
    double operator()(const P3& c) const {
        const double o = Orient(u, v, c);
        return (((o != 0) & (o * o <= limit)) ? 0.0 : o) * sign;
    }
    P3 u, v;
    double sign = 1;
    double limit = -1;
};

// Bit 3k + i set where sides[k][i] < 0 (corner i outside edge k).
int Outside(const double (&sides)[3][3]) {
    const double* side = &sides[0][0];
    int bits = 0;
    for (int b = 0; b < 9; ++b)
        bits |= int(side[b] < 0) << b;
    return bits;
}

// Whether one edge has all three corners outside it (bits of Outside).
bool Separated(int outside) {
    return ((outside & 7) == 7) | (((outside >> 3) & 7) == 7) | (((outside >> 6) & 7) == 7);
}

// The plane through a, b, c as PlaneHeight takes it: the same operations in
// the same order (the same bits), with the slopes worked out once for the
// several points asked of one triangle.
struct PlaneOf {
    PlaneOf() = default;
    PlaneOf(const P3& a, const P3& b, const P3& c) : o(a) {
        const double d1 = (c.x - a.x) * (b.y - a.y), d2 = (b.x - a.x) * (c.y - a.y);
        A = ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / (d1 - d2);
        B = ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / (d2 - d1);
    }
    double operator()(double qx, double qy) const { return o.z + A * (qx - o.x) + B * (qy - o.y); }
    P3 o;
    double A = 0, B = 0;
};

// The smallest angle, in radians, between two neighbours of the order below
// that lets the cross products stand in for the arc tangents: the products'
// rounding is below 4 * 2^-53 of their bound, and std::atan2 errs by an ulp
// or so (about 4e-16 near pi), both far below it.
constexpr double kAngleGap = 0x1p-30;

// The corners' order (a permutation of 0 .. n-1) by the angle of
// (x - cx, y - cy) as std::atan2 gives it, equal angles in index order.
// Sorted by exact-enough comparisons (the lower half plane first, then by
// cross products): when every two neighbours of that order lie more than
// kAngleGap apart in angle, and no corner lies on the x axis through the
// centre (where the arc tangent's sign follows a signed zero) or at it,
// their arc tangents rise strictly in the same order. Otherwise the arc
// tangents decide.
void OrderByAngle(const P3* pts, int n, double cx, double cy, int* order) {
    double dx[12], dy[12];
    bool fast = true;
    for (int i = 0; i < n; ++i) {
        dx[i] = pts[i].x - cx;
        dy[i] = pts[i].y - cy;
        fast = fast && dy[i] != 0;
        order[i] = i;
    }
    auto before = [&](int i, int j) { // i turns to j counter-clockwise
        const bool li = dy[i] < 0, lj = dy[j] < 0;
        if (li != lj) return li;
        return dx[i] * dy[j] - dy[i] * dx[j] > 0;
    };
    if (fast) {
        for (int i = 1; i < n; ++i) {
            const int v = order[i];
            int k = i;
            for (; k > 0 && before(v, order[k - 1]); --k)
                order[k] = order[k - 1];
            order[k] = v;
        }
        for (int k = 0; k + 1 < n && fast; ++k) {
            const int i = order[k], j = order[k + 1];
            if (dy[j] < 0 && !(dy[i] < 0)) fast = false; // the upper half plane comes last
            const double bound =
                (std::fabs(dx[i]) + std::fabs(dy[i])) * (std::fabs(dx[j]) + std::fabs(dy[j]));
            // sin of the angle from i to j, times the lengths, above the gap
            if (!(dx[i] * dy[j] - dy[i] * dx[j] > kAngleGap * bound)) fast = false;
        }
        if (fast) return;
    }
    double ang[12];
    for (int i = 0; i < n; ++i) {
        ang[i] = std::atan2(dy[i], dx[i]);
        order[i] = i;
    }
    std::sort(order, order + n, [&](int i, int j) { return ang[i] < ang[j]; });
}

} // namespace

// The pieces of two triangulations are decided by exact orientation tests on
// the input corners only: a corner in or on the other triangle, and proper
// crossings of an edge of each. Neighbouring pieces therefore agree on every
// point they share, which a clip on rounded intermediate points does not.
bool OverlayTriangles(const GeTriangle& first, const GeTriangle& second, std::vector<P3>& out, double tol) {
    const P3 a[3] = {first.Corner(0), first.Corner(1), first.Corner(2)};
    const P3 b[3] = {second.Corner(0), second.Corner(1), second.Corner(2)};
    return OverlayTriangles(a, b, out, tol);
}

bool OverlayTriangles(const P3 (&first)[3], const P3 (&second)[3], std::vector<P3>& out, double tol) {
    return OverlayTriangles(OverlayFirst(first, tol), second, out);
}

OverlayFirst::OverlayFirst(const P3 (&c)[3], double tol) : tol2_(tol * tol) {
    a_[0] = c[0];
    a_[1] = c[1];
    a_[2] = c[2];
    const double oa = Orient(a_[0], a_[1], a_[2]);
    if (oa == 0) return;
    if (oa < 0) std::swap(a_[1], a_[2]);
    for (int k = 0; k < 3; ++k) {
        const SideOf side(a_[k], a_[(k + 1) % 3], tol2_);
        u_[k] = side.u;
        v_[k] = side.v;
        sign_[k] = side.sign;
        limit_[k] = side.limit;
    }
    usable_ = true;
}

bool OverlayTriangles(const OverlayFirst& first, const P3 (&second)[3], std::vector<P3>& out) {
    out.clear();
    if (!first.usable_) return false;
    const P3(&a)[3] = first.a_;
    const double tol2 = first.tol2_;
    const double ob = Orient(second[0], second[1], second[2]);
    if (ob == 0) return false;
    const bool flip = ob < 0;
    const P3 b[3] = {second[0], Pick(flip, second[2], second[1]), Pick(flip, second[1], second[2])};
    // Side of every corner against every edge of the other triangle; an edge
    // with the whole other triangle strictly outside it separates them. All
    // nine sides of one triangle are taken before one test of them, the
    // second's edges first: the callers' gate has already dropped most pairs
    // that an edge of the first separates.
    double sa[3][3], sb[3][3]; // sa[k][i]: corner i of a against edge k of b
    for (int k = 0; k < 3; ++k) {
        const SideOf side(b[k], b[(k + 1) % 3], tol2);
        for (int i = 0; i < 3; ++i)
            sa[k][i] = side(a[i]);
    }
    const int outA = Outside(sa);
    if (Separated(outA)) return false;
    for (int k = 0; k < 3; ++k) {
        const SideOf side(first.u_[k], first.v_[k], first.sign_[k], first.limit_[k]);
        for (int i = 0; i < 3; ++i)
            sb[k][i] = side(b[i]);
    }
    const int outB = Outside(sb);
    if (Separated(outB)) return false;
    P3 pts[12];
    int n = 0;
    auto add = [&](const P3& p) {
        bool seen = false;
        for (int i = 0; i < n; ++i)
            seen |= Same(pts[i], p);
        pts[n] = p;
        n += !seen;
    };
    // corners in or on the other triangle: outside none of its edges
    const int inA = ~(outA | outA >> 3 | outA >> 6) & 7, inB = ~(outB | outB >> 3 | outB >> 6) & 7;
    if (inA) {
        const PlaneOf plane(b[0], b[1], b[2]);
        for (int i = 0; i < 3; ++i)
            if (inA >> i & 1) add({a[i].x, a[i].y, a[i].z - plane(a[i].x, a[i].y)});
    }
    if (inB) {
        const PlaneOf plane(a[0], a[1], a[2]);
        for (int i = 0; i < 3; ++i)
            if (inB >> i & 1) add({b[i].x, b[i].y, plane(b[i].x, b[i].y) - b[i].z});
    }
    // proper crossings of edge k of a with edge l of b (bit 3k + l), taken in
    // that order
    int cross = 0;
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
            const double s1 = sa[l][k], s2 = sa[l][(k + 1) % 3];
            const double s3 = sb[k][l], s4 = sb[k][(l + 1) % 3];
            const bool apart = ((s1 > 0) & (s2 < 0)) | ((s1 < 0) & (s2 > 0));
            const bool across = ((s3 > 0) & (s4 < 0)) | ((s3 < 0) & (s4 > 0));
            cross |= int(apart & across) << (3 * k + l);
        }
    for (; cross != 0; cross &= cross - 1) {
        const int bit = std::countr_zero(unsigned(cross)), k = bit / 3, l = bit % 3;
        add(Crossing(a[k], a[(k + 1) % 3], b[l], b[(l + 1) % 3]));
    }
    if (n < 3) return false;
    // a convex piece: its corners in order of angle about their mean
    double cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
        cx += pts[i].x - pts[0].x;
        cy += pts[i].y - pts[0].y;
    }
    cx = pts[0].x + cx / n;
    cy = pts[0].y + cy / n;
    int order[12];
    OrderByAngle(pts, n, cx, cy, order);
    double area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += PlanCross(pts[order[0]], pts[order[i]], pts[order[i + 1]]);
    // Even a tiny piece is kept: dropping it leaves a hole among its neighbours.
    if (!(area > 0)) return false;
    out.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = pts[order[i]];
    return true;
}

bool TriangulateSmallPolygon(const std::vector<P3>& poly, std::vector<int>& triples) {
    triples.clear();
    const int n = int(poly.size());
    if (n < 3) return false;
    // The corners still to cut, in a fixed array for the polygons of an overlay
    // (at most a dozen corners), in a vector beyond.
    constexpr int kFixed = 16;
    int fixed[kFixed];
    std::vector<int> more;
    int* idx = fixed;
    if (n > kFixed) {
        more.resize(std::size_t(n));
        idx = more.data();
    }
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    // shoelace about the first corner: absolute survey coordinates would
    // cancel away the area of a small piece
    double area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += PlanCross(poly[0], poly[std::size_t(i)], poly[std::size_t(i + 1)]);
    if (area < 0) std::reverse(idx, idx + n);
    auto orient = [&](int a, int b, int c) {
        return Orient(poly[std::size_t(a)], poly[std::size_t(b)], poly[std::size_t(c)]);
    };
    triples.reserve(3 * std::size_t(n - 2));
    int m = n;
    while (m > 3) {
        bool cut = false;
        for (int i = 0; i < m && !cut; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (orient(a, b, c) <= 0) continue;
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                int p = idx[j];
                if (p == a || p == b || p == c) continue;
                if (orient(a, b, p) >= 0 && orient(b, c, p) >= 0 && orient(c, a, p) >= 0) empty = false;
            }
            if (!empty) continue;
            triples.insert(triples.end(), {a, b, c});
            std::copy(idx + i + 1, idx + m, idx + i);
            --m;
            cut = true;
        }
        if (!cut) {
            triples.clear();
            return false;
        }
    }
    if (orient(idx[0], idx[1], idx[2]) <= 0) return !triples.empty();
    triples.insert(triples.end(), {idx[0], idx[1], idx[2]});
    return true;
}

// ---------------------------------------------------------------- cell index

void CellTable::Clear() {
    slots_.clear();
    mask_ = 0;
    shift_ = 64;
    used_ = 0;
}

void CellTable::Grow() {
    Rehash(slots_.empty() ? 64 : 2 * slots_.size());
}

void CellTable::Reserve(std::size_t count) {
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 64));
    if (size > slots_.size()) Rehash(size);
}

void CellTable::Rehash(std::size_t size) {
    std::vector<Entry> old;
    old.swap(slots_);
    slots_.assign(size, Entry{0, -1});
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    for (const Entry& e : old) {
        if (e.id < 0) continue;
        std::size_t i = Slot(e.key);
        while (slots_[i].id >= 0)
            i = (i + 1) & mask_;
        slots_[i] = e;
    }
}

int CellTable::Insert(std::uint64_t key) {
    if (2 * std::size_t(used_ + 1) > slots_.size()) Grow(); // at most half full
    std::size_t i = Slot(key);
    for (;; i = (i + 1) & mask_) {
        if (slots_[i].id < 0) break;
        if (slots_[i].key == key) return slots_[i].id;
    }
    slots_[i] = {key, used_};
    return used_++;
}

void CellFrame::Reset(double x0, double y0, double cell) {
    x0_ = x0;
    y0_ = y0;
    cell_ = cell > 0 && std::isfinite(cell) ? cell : 1.0;
}

void CellIndex::Reset(double x0, double y0, double cell) {
    frame_.Reset(x0, y0, cell);
    table_.Clear();
    cells_.clear();
}

void CellIndex::Add(double xmin, double ymin, double xmax, double ymax, int item) {
    int c0, r0, c1, r1;
    frame_.Range(xmin, ymin, xmax, ymax, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int id = table_.Insert(CellTable::Key(c, r));
            if (std::size_t(id) == cells_.size()) cells_.emplace_back();
            cells_.push_back(std::size_t(id), item);
        }
}

void CellIndex::Remove(double xmin, double ymin, double xmax, double ymax, int item) {
    int c0, r0, c1, r1;
    frame_.Range(xmin, ymin, xmax, ymax, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int id = table_.Find(CellTable::Key(c, r));
            if (id < 0) continue;
            const auto& cell = cells_[std::size_t(id)];
            const int* pos = std::find(cell.begin(), cell.end(), item);
            if (pos != cell.end()) cells_.erase(std::size_t(id), std::size_t(pos - cell.begin()));
        }
}

void CellIndex::MovePoint(double x0, double y0, double x1, double y1, int item) {
    int c0, r0, c1, r1;
    frame_.Range(x0, y0, x0, y0, c0, r0, c1, r1);
    int c, r;
    frame_.Range(x1, y1, x1, y1, c, r, c1, r1);
    const int id = c == c0 && r == r0 ? table_.Find(CellTable::Key(c, r)) : -1;
    if (id < 0) {
        Remove(x0, y0, x0, y0, item);
        Add(x1, y1, x1, y1, item);
        return;
    }
    auto& cell = cells_[std::size_t(id)];
    int* pos = std::find(cell.begin(), cell.end(), item);
    if (pos == cell.end()) {
        cells_.push_back(std::size_t(id), item);
        return;
    }
    std::rotate(pos, pos + 1, cell.end()); // erased and appended again
}

void CellIndex::AddPoints(const std::vector<P3>& points, std::vector<std::uint32_t>& scratch) {
    // By chunks of the points on the machine's threads: each chunk finds
    // its points' cells (two divisions a point) and lists the cells it uses
    // in the order it first uses them, with their counts. One thread then
    // numbers those cells chunk by chunk (the numbers of first use over all
    // points) and gives each chunk its place in each cell's list, so a
    // chunk writes its points in order after those of the chunks before it.
    struct Use {
        std::uint64_t key;
        std::uint32_t count; // then the chunk's next place in the cell's list
        int id;
    };
    constexpr std::size_t kChunk = 16384;
    const std::size_t n = points.size();
    std::vector<std::vector<Use>> used((n + kChunk - 1) / kChunk);
    ParallelChunks(n, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<Use>& uses = used[begin / kChunk];
        CellTable local;
        for (std::size_t i = begin; i < end; ++i) {
            int c0, r0, c1, r1;
            frame_.Range(points[i].x, points[i].y, points[i].x, points[i].y, c0, r0, c1, r1);
            const std::uint64_t key = CellTable::Key(c0, r0);
            const int k = local.Insert(key);
            if (std::size_t(k) == uses.size()) uses.push_back({key, 0, -1});
            ++uses[std::size_t(k)].count;
            scratch[i] = std::uint32_t(k);
        }
    });
    std::vector<std::uint32_t> sizes;
    for (auto& uses : used)
        for (Use& u : uses) {
            u.id = table_.Insert(u.key);
            if (std::size_t(u.id) == cells_.size()) {
                cells_.emplace_back();
                sizes.push_back(0);
            }
            const std::uint32_t at = sizes[std::size_t(u.id)];
            sizes[std::size_t(u.id)] += u.count;
            u.count = at;
        }
    for (std::size_t id = 0; id < sizes.size(); ++id) {
        cells_.Reserve(id, sizes[id]);
        cells_[id].resize(sizes[id]);
    }
    ParallelChunks(n, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<Use>& uses = used[begin / kChunk];
        for (std::size_t i = begin; i < end; ++i) {
            Use& u = uses[scratch[i]];
            cells_[std::size_t(u.id)][u.count++] = int(i);
        }
    });
}

namespace {

// Boxes spanning more cells than this are wide; the coarse grid of the wide
// boxes has cells of 32 x 32 cells.
constexpr std::uint64_t kNarrowCells = 16;
constexpr int kCoarseShift = 5;

std::uint64_t CellCount(int c0, int r0, int c1, int r1) {
    return std::uint64_t(std::int64_t(r1) - r0 + 1) * std::uint64_t(std::int64_t(c1) - c0 + 1);
}

// Items listed per cell (a counting sort by cell): rangeOf(i, c0, r0, c1, r1)
// gives item i's cells, or false to leave it out.
template <class RangeOf>
void FillCells(CellTable& table, std::vector<std::size_t>& first, std::vector<int>& items, std::size_t n,
               RangeOf rangeOf) {
    table.Clear();
    std::vector<int> cellOf;
    cellOf.reserve(2 * n);
    std::vector<std::size_t> count;
    int c0, r0, c1, r1;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rangeOf(i, c0, r0, c1, r1)) continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const int id = table.Insert(CellTable::Key(c, r));
                if (std::size_t(id) == count.size()) count.push_back(0);
                ++count[std::size_t(id)];
                cellOf.push_back(id);
            }
    }
    first.assign(count.size() + 1, 0);
    for (std::size_t k = 0; k < count.size(); ++k)
        first[k + 1] = first[k] + count[k];
    items.assign(cellOf.size(), 0);
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rangeOf(i, c0, r0, c1, r1)) continue;
        for (std::uint64_t k = CellCount(c0, r0, c1, r1); k > 0; --k)
            items[fill[std::size_t(cellOf[at++])]++] = int(i);
    }
}

} // namespace

bool FixedCellIndex::BuildDense(const std::vector<double>& boxes) {
    const std::size_t n = boxes.size() / 4;
    if (n == 0 || n > std::size_t(INT_MAX)) return false;
    // Each box's first cell and its extent in cells (columns in the high
    // nibble, rows in the low one; kWideSpan for a wide box), in chunks.
    constexpr std::uint8_t kWideSpan = 0xFF; // 16 x 16 cells: never narrow
    constexpr std::size_t kChunk = std::size_t(1) << 15;
    std::vector<int> cs(n), rs(n);
    std::vector<std::uint8_t> span(n);
    struct alignas(64) Tally { // a cache line of its own
        std::uint64_t entries = 0;
        std::int64_t lo = INT64_MAX, hi = INT64_MIN;
    };
    std::vector<Tally> tallies((n + kChunk - 1) / kChunk);
    ParallelChunks(n, kChunk, [&](int, std::size_t begin, std::size_t end) {
        Tally& p = tallies[begin / kChunk];
        for (std::size_t i = begin; i < end; ++i) {
            int c0, r0, c1, r1;
            frame_.Range(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], c0, r0, c1, r1);
            cs[i] = c0;
            rs[i] = r0;
            const std::uint64_t count = CellCount(c0, r0, c1, r1);
            if (count > kNarrowCells) {
                span[i] = kWideSpan;
                continue;
            }
            span[i] = std::uint8_t((c1 - c0) << 4 | (r1 - r0));
            p.entries += count;
            p.lo = std::min<std::int64_t>(p.lo, r0);
            p.hi = std::max<std::int64_t>(p.hi, r1);
        }
    });
    std::uint64_t entries = 0;
    std::int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (const Tally& p : tallies) {
        entries += p.entries;
        lo = std::min(lo, p.lo);
        hi = std::max(hi, p.hi);
    }
    // Every used cell holds an entry: at most twice as many cells as
    // entries (and a little) keeps the dense form about as small as the
    // hashed one, whose table is at most half full.
    const std::uint64_t limit = 2 * entries + 4096;
    if (entries == 0 || entries >= UINT32_MAX || std::uint64_t(hi - lo) + 1 > limit) return false;
    const std::size_t rowCount = std::size_t(hi - lo + 1);
    // The rows go in bands, one a thread: each band reads every box and
    // writes only its own rows and cells, so what a cell gets (and in which
    // order) does not depend on the number of bands.
    const std::size_t bands = std::min(rowCount, std::size_t(WorkerCount()));
    auto forBand = [&](std::size_t k, bool reverse, auto g) { // g(item, first row, last row) in the band
        const std::int64_t b0 = lo + std::int64_t(rowCount * k / bands);
        const std::int64_t b1 = lo + std::int64_t(rowCount * (k + 1) / bands) - 1;
        auto one = [&](std::size_t i) {
            if (span[i] == kWideSpan) return;
            const std::int64_t r0 = rs[i], r1 = r0 + (span[i] & 15);
            if (r1 < b0 || r0 > b1) return;
            g(i, int(std::max(r0, b0)), int(std::min(r1, b1)));
        };
        if (reverse) {
            for (std::size_t i = n; i-- > 0;)
                one(i);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                one(i);
        }
    };
    auto eachBand = [&](bool reverse, auto g) {
        ParallelChunks(bands, 1, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t k = begin; k < end; ++k)
                forBand(k, reverse, g);
        });
    };
    std::vector<Row> rows(rowCount, Row{INT_MAX, INT_MIN, 0});
    eachBand(false, [&](std::size_t i, int ra, int rb) {
        const int c0 = cs[i], c1 = c0 + (span[i] >> 4);
        for (int r = ra; r <= rb; ++r) {
            Row& w = rows[std::size_t(r - lo)];
            w.c0 = std::min(w.c0, c0);
            w.c1 = std::max(w.c1, c1);
        }
    });
    std::uint64_t cells = 0;
    for (Row& w : rows) {
        w.at = std::size_t(cells);
        if (w.c0 > w.c1) {
            w.c0 = 1; // no column
            w.c1 = 0;
            continue;
        }
        cells += std::uint64_t(std::int64_t(w.c1) - w.c0 + 1);
        if (cells > limit) return false;
    }
    // A counting sort by cell: each cell's count, then its end, then its
    // items placed from the back in reverse item order, so that every cell
    // lists its items in item order and start_ ends at each cell's first.
    auto eachCell = [&](std::size_t i, int ra, int rb, auto g) {
        const int c0 = cs[i], c1 = c0 + (span[i] >> 4);
        for (int r = ra; r <= rb; ++r) {
            const Row& w = rows[std::size_t(r - lo)];
            for (int c = c0; c <= c1; ++c)
                g(w.at + std::size_t(c - w.c0));
        }
    };
    start_.assign(std::size_t(cells) + 1, 0);
    eachBand(false, [&](std::size_t i, int ra, int rb) {
        eachCell(i, ra, rb, [&](std::size_t k) { ++start_[k]; });
    });
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < std::size_t(cells); ++k)
        start_[k] = sum += start_[k];
    start_[std::size_t(cells)] = sum;
    items_.resize(std::size_t(entries));
    eachBand(true, [&](std::size_t i, int ra, int rb) {
        eachCell(i, ra, rb, [&](std::size_t k) { items_[--start_[k]] = int(i); });
    });
    for (std::size_t i = 0; i < n; ++i) {
        if (span[i] != kWideSpan) continue;
        int c0, r0, c1, r1;
        frame_.Range(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], c0, r0, c1, r1);
        wide_.push_back({int(i), c0, r0, c1, r1});
    }
    rows_ = std::move(rows);
    rowLo_ = lo;
    return true;
}

void FixedCellIndex::Build(double x0, double y0, double cell, const std::vector<double>& boxes) {
    frame_.Reset(x0, y0, cell);
    wide_.clear();
    rows_.clear();
    start_.clear();
    table_.Clear();
    first_.clear();
    const std::size_t n = boxes.size() / 4;
    dense_ = BuildDense(boxes);
    if (!dense_) {
        FillCells(table_, first_, items_, n, [&](std::size_t i, int& c0, int& r0, int& c1, int& r1) {
            frame_.Range(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], c0, r0, c1, r1);
            return CellCount(c0, r0, c1, r1) <= kNarrowCells;
        });
        for (std::size_t i = 0; i < n; ++i) {
            int c0, r0, c1, r1;
            frame_.Range(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], c0, r0, c1, r1);
            if (CellCount(c0, r0, c1, r1) > kNarrowCells) wide_.push_back({int(i), c0, r0, c1, r1});
        }
    }
    FillCells(coarseTable_, coarseFirst_, coarseItems_, wide_.size(),
              [&](std::size_t i, int& c0, int& r0, int& c1, int& r1) {
                  const Wide& w = wide_[i];
                  c0 = w.c0 >> kCoarseShift;
                  r0 = w.r0 >> kCoarseShift;
                  c1 = w.c1 >> kCoarseShift;
                  r1 = w.r1 >> kCoarseShift;
                  return true;
              });
}

std::size_t FixedCellIndex::CollectWide(int c0, int r0, int c1, int r1, std::vector<Pending>& pending) const {
    pending.clear();
    if (wide_.empty()) return 0;
    for (int r = r0 >> kCoarseShift; r <= r1 >> kCoarseShift; ++r)
        for (int c = c0 >> kCoarseShift; c <= c1 >> kCoarseShift; ++c) {
            const int id = coarseTable_.Find(CellTable::Key(c, r));
            if (id < 0) continue;
            for (std::size_t k = coarseFirst_[std::size_t(id)]; k < coarseFirst_[std::size_t(id) + 1]; ++k) {
                const Wide& w = wide_[std::size_t(coarseItems_[k])];
                if (w.c0 > c1 || w.c1 < c0 || w.r0 > r1 || w.r1 < r0) continue;
                pending.push_back({std::max(r0, w.r0), std::max(c0, w.c0), w.item});
            }
        }
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return a.r != b.r ? a.r < b.r : a.c != b.c ? a.c < b.c : a.item < b.item;
    });
    pending.erase(std::unique(pending.begin(), pending.end(),
                              [](const Pending& a, const Pending& b) { return a.item == b.item; }),
                  pending.end());
    return pending.size();
}

// ---------------------------------------------------------------- triangle list

bool LiveExtents(CTinImp& tin, double box[4]) {
    bool any = false;
    tin.ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        for (Vertex* v : t->v) {
            if (!any) {
                box[0] = box[2] = v->x;
                box[1] = box[3] = v->y;
                any = true;
            }
            box[0] = std::min(box[0], v->x);
            box[1] = std::min(box[1], v->y);
            box[2] = std::max(box[2], v->x);
            box[3] = std::max(box[3], v->y);
        }
    });
    return any;
}

void TriangleList::Build(CTinImp& tin, const double* window) {
    tris.clear();
    boxes.clear();
    xmin = ymin = xmax = ymax = 0;
    const double t = tin.Tolerance();
    // In chunks of the pool on the machine's threads: the live triangles of
    // each chunk are counted, so that a chunk knows where its triangles go,
    // then each chunk writes their corners and boxes (the corners' reads
    // are the cost: the vertices lie scattered) and the extent of those in
    // the window; the calling thread closes the gaps of the triangles
    // outside the window, in pool order.
    Pool<Triangle>& pool = tin.mesh.triangles;
    const std::size_t n = pool.Handed();
    constexpr std::size_t kChunk = std::size_t(1) << 14;
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    const auto listed = [](const Triangle* tr) { return !Mesh::IsDead(tr) && tr->attr == 0.0; };
    std::vector<std::size_t> before(chunks + 1, 0);
    ParallelChunks(n, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::size_t count = 0;
        for (std::size_t i = begin; i < end; ++i)
            count += listed(pool.ItemAt(i)) ? 1 : 0;
        before[begin / kChunk + 1] = count;
    });
    for (std::size_t c = 1; c <= chunks; ++c)
        before[c] += before[c - 1];
    const std::size_t live = before[chunks];
    tris.reserve(live);
    boxes.reserve(4 * live);
    PopulateReservedInChunks(tris);
    PopulateReservedInChunks(boxes);
    tris.resize(live);
    boxes.resize(4 * live);
    // a triangle's box against the window (the compaction asks again)
    const auto in = [&](const double* b) {
        return !(window && (b[0] - t > window[2] || b[1] - t > window[3] || window[0] > b[2] + t ||
                            window[1] > b[3] + t));
    };
    // per chunk the triangles in the window and their extent: put together
    // in pool order, an equal later bound leaves the earlier one, as the
    // one-by-one std::min and std::max do
    struct Span {
        std::size_t kept = 0;
        double box[4];
    };
    std::vector<Span> spans(chunks);
    ParallelChunks(n, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::size_t at = before[begin / kChunk];
        Span& span = spans[begin / kChunk];
        for (std::size_t i = begin; i < end; ++i) {
            const Triangle* tr = pool.ItemAt(i);
            if (!listed(tr)) continue;
            double* b = &boxes[4 * at];
            Take(tr, tris[at], b);
            if (in(b)) ExtendBox(span.kept, span.box, b);
            ++at;
        }
    });
    std::size_t kept = 0;
    double box[4] = {0, 0, 0, 0};
    for (const Span& span : spans) {
        if (span.kept == 0) continue;
        std::size_t seen = kept;
        ExtendBox(seen, box, span.box);
        kept += span.kept;
    }
    xmin = box[0];
    ymin = box[1];
    xmax = box[2];
    ymax = box[3];
    if (kept == live) return;
    std::size_t to = 0;
    for (std::size_t i = 0; i < live; ++i) {
        if (!in(&boxes[4 * i])) continue;
        if (to != i) {
            tris[to] = tris[i];
            std::copy(&boxes[4 * i], &boxes[4 * i] + 4, &boxes[4 * to]);
        }
        ++to;
    }
    tris.resize(kept);
    boxes.resize(4 * kept);
}

void TriangleList::BuildGrid() {
    // Cells about twice the mean triangle box: a few triangles per cell
    // whatever the shape of the covered area.
    double sum = 0;
    for (std::size_t i = 0; i < tris.size(); ++i)
        sum += (boxes[4 * i + 2] - boxes[4 * i]) + (boxes[4 * i + 3] - boxes[4 * i + 1]);
    double cell = tris.empty() ? 1.0 : sum / double(tris.size());
    double span = std::max(xmax - xmin, ymax - ymin);
    cell = std::max(cell, span / 65536.0);
    grid_.Build(xmin, ymin, cell > 0 ? cell : 1.0, boxes);
}

void TriangleList::Query(double qx0, double qy0, double qx1, double qy1, std::vector<int>& out,
                         QueryScratch& scratch) const {
    out.clear();
    if (tris.empty() || qx0 > xmax || qy0 > ymax || qx1 < xmin || qy1 < ymin) return;
    grid_.VisitOnce(std::max(qx0, xmin), std::max(qy0, ymin), std::min(qx1, xmax), std::min(qy1, ymax),
                    scratch.pending, [&](int i) {
                        const double* b = &boxes[4 * std::size_t(i)];
                        if (b[0] > qx1 || b[1] > qy1 || b[2] < qx0 || b[3] < qy0)
                            return; // shares a cell only
                        out.push_back(i);
                    });
}

// ---------------------------------------------------------------- network

TriangleNetwork::TriangleNetwork(int hint, double x0, double y0, double x1, double y1, double tol,
                                 double cell)
    : xmin(x0), ymin(y0), xmax(x1), ymax(y1), tolerance(tol) {
    if (hint < 1) hint = 1;
    nodes.reserve(std::size_t(hint));
    edges.reserve(std::size_t(hint));
    tris.reserve(std::size_t(hint) * 6);
    if (!(cell > 0)) {
        double area = std::max((x1 - x0) * (y1 - y0), 1e-12);
        cell = std::sqrt(area / hint) * 2.0;
    }
    cell = std::max(cell, 4.0 * tol);
    grid_.Reset(x0, y0, cell);
}

TriangleNetwork::TriangleNetwork(CTinImp& tin, double tol)
    : xmin(0), ymin(0), xmax(0), ymax(0), tolerance(tol) {
    // One walk for the extents (as LiveExtents folds them) and the mean
    // length of the first edges.
    std::size_t n = 0;
    double sum = 0;
    tin.ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        if (n == 0) {
            xmin = xmax = t->v[0]->x;
            ymin = ymax = t->v[0]->y;
        }
        for (const Vertex* v : t->v) {
            xmin = std::min(xmin, v->x);
            ymin = std::min(ymin, v->y);
            xmax = std::max(xmax, v->x);
            ymax = std::max(ymax, v->y);
        }
        ++n;
        sum += std::hypot(t->v[0]->x - t->v[1]->x, t->v[0]->y - t->v[1]->y);
    });
    double cell = n ? std::max(2.0 * sum / double(n), 4.0 * tol) : 1.0;
    grid_.Reset(xmin, ymin, cell);
    nodes.reserve(n / 2 + 3);
    edges.reserve(n / 2 + 3);
    tris.reserve(3 * n);
    GrowingNodes growing(xmin, ymin, cell / 4);
    // A vertex met again takes the node its first meeting made, from a small
    // table of the vertices met lately (a triangle's neighbours lie near it
    // in the walk). Only a node made for the vertex is kept: it stands
    // exactly on the vertex, and no node can come to stand at distance 0
    // from it later (a point there finds it within the tolerance), so the
    // look-up would give it again. (With a tolerance above sqrt(DBL_MIN), a
    // point at distance 0 from a node lies inside every look-up box that
    // sees either; below it, or at no number, every meeting looks up.)
    struct Met {
        const Vertex* v;
        int node;
    };
    constexpr int kMetBits = 16;
    std::vector<Met> met(tolerance > std::sqrt(DBL_MIN) ? std::size_t(1) << kMetBits : 0, Met{nullptr, -1});
    auto slot = [](const Vertex* v) {
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(v)) * 0x9E3779B97F4A7C15ull) >>
                           (64 - kMetBits));
    };
    // The walk takes a window of triangles at a time and asks for the
    // corners of the triangles a few ahead (the vertices lie scattered).
    constexpr std::size_t kWindow = std::size_t(1) << 12, kAhead = 8;
    std::vector<const Triangle*> window;
    window.reserve(kWindow);
    Pool<Triangle>::Cursor cursor(tin.mesh.triangles);
    for (CTinImp::NextLiveWindow(cursor, window, kWindow); !window.empty();
         CTinImp::NextLiveWindow(cursor, window, kWindow)) {
        for (std::size_t i = 0; i < window.size(); ++i) {
            if (i + kAhead < window.size())
                for (const Vertex* v : window[i + kAhead]->v)
                    __builtin_prefetch(v);
            const Triangle* t = window[i];
            int k[3];
            for (int j = 0; j < 3; ++j) {
                const Vertex* v = t->v[j];
                Met* m = met.empty() ? nullptr : &met[slot(v)];
                if (m && m->v == v) {
                    k[j] = m->node;
                    continue;
                }
                const int before = NodeCount();
                k[j] = AddPointGrowing({v->x, v->y, v->z}, growing);
                if (m && k[j] == before) *m = {v, k[j]};
            }
            if (k[0] >= 0 && k[1] >= 0 && k[2] >= 0 && k[0] != k[1] && k[1] != k[2] && k[0] != k[2])
                AddTri(k[0], k[1], k[2]);
        }
    }
}

int TriangleNetwork::FindNode(double x, double y) const {
    const double t2 = tolerance * tolerance;
    int best = -1;
    double bestD = 0;
    grid_.Visit(x - tolerance, y - tolerance, x + tolerance, y + tolerance, [&](int i) {
        const P3& p = nodes[std::size_t(i)];
        double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (d <= t2 && (best < 0 || d < bestD)) {
            best = i;
            bestD = d;
        }
    });
    return best;
}

int TriangleNetwork::CountNodesAt(double x, double y) const {
    int count = 0;
    grid_.Visit(x - tolerance, y - tolerance, x + tolerance, y + tolerance, [&](int i) {
        const P3& p = nodes[std::size_t(i)];
        if ((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) == 0) ++count;
    });
    return count;
}

int TriangleNetwork::AddPoint(const P3& p, bool replace) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
    int n = FindNode(p.x, p.y);
    if (n >= 0) {
        if (replace) MoveNode(n, p);
        return n;
    }
    return NewNode(p);
}

int TriangleNetwork::NewNode(const P3& p) {
    const int n = int(nodes.size());
    nodes.push_back(p);
    if (!deferLists_) CatchUpEdgeLists(n + 1);
    if (!deferGrid_) grid_.Add(p.x, p.y, p.x, p.y, n);
    return n;
}

void TriangleNetwork::GridNodes(int from, int to) {
    for (std::size_t n = std::size_t(from); n < std::size_t(to); ++n)
        grid_.Add(nodes[n].x, nodes[n].y, nodes[n].x, nodes[n].y, int(n));
}

int TriangleNetwork::FindNodeGrowing(double x, double y, const GrowingNodes& g) const {
    // FindNode visits the node grid's cells of the box round (x, y) row by
    // row, each cell's nodes in node order (the order they were added), and
    // keeps the first node at the least distance: the same choice among the
    // nodes of the fine cells round the point (every node FindNode could
    // take is there, see AddPointGrowing) that lie in those cells.
    const double t2 = tolerance * tolerance;
    const CellFrame& coarse = grid_.Frame();
    int cx0, cy0, cx1, cy1;
    coarse.Range(x - tolerance, y - tolerance, x + tolerance, y + tolerance, cx0, cy0, cx1, cy1);
    const double reach = 2 * tolerance + 8 * DBL_EPSILON * (std::fabs(x) + std::fabs(y));
    int c0, r0, c1, r1;
    g.frame.Range(x - reach, y - reach, x + reach, y + reach, c0, r0, c1, r1);
    int best = -1, bestC = 0, bestR = 0;
    double bestD = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            for (int i = g.First(c, r); i >= 0; i = g.next[std::size_t(i)]) {
                const P3& p = nodes[std::size_t(i)];
                const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
                if (!(d <= t2)) continue;
                int nc, nr, nc1, nr1;
                coarse.Range(p.x, p.y, p.x, p.y, nc, nr, nc1, nr1);
                if (nc < cx0 || nc > cx1 || nr < cy0 || nr > cy1) continue; // a cell FindNode skips
                const bool first = best < 0 || d < bestD ||
                                   (d == bestD && std::tie(nr, nc, i) < std::tie(bestR, bestC, best));
                if (!first) continue;
                best = i;
                bestD = d;
                bestC = nc;
                bestR = nr;
            }
        }
    return best;
}

void TriangleNetwork::CatchUpEdgeLists(int count) {
    // A list takes its first run (room for four records: a node keeps
    // about three edges) with its first record, beside the runs of the
    // lists booked at the same time, where the next records of those nodes
    // find it; a node that keeps no edge takes none.
    if (edges.size() < std::size_t(count)) edges.resize(std::size_t(count));
}

GrowingNodes::GrowingNodes(double x0, double y0, double cell)
    : recent(std::size_t(1) << 2 * kRecentBits), exact(std::size_t(1) << kExactBits, Exact{0, 0, -1}) {
    frame.Reset(x0, y0, cell);
    // an empty slot holds a key whose own slot is another one
    for (std::size_t s = 0; s < recent.size(); ++s)
        recent[s] = {CellTable::Key(int(s ^ 1) & ((1 << kRecentBits) - 1), int(s >> kRecentBits)), -1};
}

void GrowingNodes::Reserve(std::size_t nodes, std::size_t cells) {
    table.Reserve(cells);
    head.reserve(cells);
    next.reserve(nodes);
}

void GrowingNodes::Reserve(std::size_t nodes, std::size_t cells, double xmax, double ymax) {
    int c0, r0, c1, r1;
    frame.Range(xmax, ymax, xmax, ymax, c0, r0, c1, r1);
    // The directory's pointers take no more room than the hashed table's
    // slots would (16 bytes a cell, twice the cells): a corridor whose
    // extent is far larger than its area keeps the table.
    const std::size_t cols = c0 < 0 ? 0 : std::size_t(c0) + 1, rows = r0 < 0 ? 0 : std::size_t(r0) + 1;
    const std::size_t blockCols = (cols + (1u << kBlockBits) - 1) >> kBlockBits,
                      blockRows = (rows + (1u << kBlockBits) - 1) >> kBlockBits;
    if (cols == 0 || rows == 0 || c0 >= 1 << 30 || r0 >= 1 << 30 ||
        blockCols * blockRows * sizeof(int*) > 32 * std::max<std::size_t>(cells, 1024)) {
        Reserve(nodes, cells);
        return;
    }
    next.reserve(nodes);
    // cells outside the extent (a point a tolerance beyond it) stay hashed
    table.Reserve(1024);
    empty_ = std::make_unique<int[]>(std::size_t(1) << 2 * kBlockBits);
    std::fill_n(empty_.get(), std::size_t(1) << 2 * kBlockBits, -1);
    blocks_.assign(blockCols * blockRows, empty_.get());
    blockCols_ = blockCols;
    // and its blocks no more than the table (plus a few blocks)
    blockRoom_ = 32 * cells / (sizeof(int) << 2 * kBlockBits) + 64;
    denseCols_ = unsigned(cols);
    denseRows_ = unsigned(rows);
}

void GrowingNodes::Push(int c, int r, int n) {
    if (next.size() <= std::size_t(n)) next.resize(std::size_t(n) + 1, -1);
    if (int* block = Block(c, r)) {
        if (block == empty_.get()) {
            int*& entry =
                blocks_[(std::size_t(unsigned(r) >> kBlockBits) * blockCols_) + (unsigned(c) >> kBlockBits)];
            if (owned_.size() < blockRoom_) {
                owned_.push_back(std::make_unique_for_overwrite<int[]>(std::size_t(1) << 2 * kBlockBits));
                block = entry = owned_.back().get();
                std::fill_n(block, std::size_t(1) << 2 * kBlockBits, -1);
            } else {
                entry = block = nullptr; // empty so far: hashed from now on
            }
        }
        if (block) {
            int& first = block[InBlock(c, r)];
            next[std::size_t(n)] = first;
            first = n;
            return;
        }
    }
    const int id = Insert(c, r);
    if (std::size_t(id) == head.size()) head.push_back(-1);
    next[std::size_t(n)] = head[std::size_t(id)];
    head[std::size_t(id)] = n;
}

inline int TriangleNetwork::LookUpGrowing(const P3& p, GrowingNodes& g) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
    // a point met again (an overlay meets each corner in every piece round it)
    GrowingNodes::Exact& known = g.exact[GrowingNodes::ExactSlot(p.x, p.y)];
    if (known.node >= 0 && known.x == p.x && known.y == p.y) return known.node;
    // Any node FindNode could take (squared distance within the squared
    // tolerance, by the same expression) lies within twice the tolerance
    // in each coordinate, rounding of the box included.
    const double t2 = tolerance * tolerance;
    const double reach = 2 * tolerance + 8 * DBL_EPSILON * (std::fabs(p.x) + std::fabs(p.y));
    int c0, r0, c1, r1;
    g.frame.Range(p.x - reach, p.y - reach, p.x + reach, p.y + reach, c0, r0, c1, r1);
    bool near = false;
    int at = -1, zeros = 0; // the node at p's exact position; nodes at distance 0
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            for (int i = g.First(c, r); i >= 0; i = g.next[std::size_t(i)]) {
                const P3& q = nodes[std::size_t(i)];
                const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
                if (!(d <= t2)) continue;
                near = true;
                if (d != 0) continue;
                ++zeros;
                if (q.x == p.x && q.y == p.y) at = i;
            }
        }
    // the node at p itself is the nearest, unless another one's distance
    // rounds to 0 as well (then the look-up's order decides)
    if (at >= 0 && zeros == 1) {
        known = {p.x, p.y, at};
        return at;
    }
    const int before = NodeCount();
    int n;
    if (!near)
        n = NewNode(p);
    else if (!deferGrid_)
        n = AddPoint(p, false);
    else if ((n = FindNodeGrowing(p.x, p.y, g)) < 0)
        n = NewNode(p);
    if (n != before) return n; // merged: a node made later could be nearer
    known = {p.x, p.y, n};
    // p's cell: the look-round's one cell where it has one (the cell of
    // x - reach and of x + reach bound that of x)
    if (c0 != c1 || r0 != r1) g.frame.Range(p.x, p.y, p.x, p.y, c0, r0, c1, r1);
    g.Push(c0, r0, n);
    return n;
}

int TriangleNetwork::AddPointGrowing(const P3& p, GrowingNodes& g) {
    return LookUpGrowing(p, g);
}

void TriangleNetwork::AddPointsGrowing(const P3* points, std::size_t count, int* out, GrowingNodes& g) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = LookUpGrowing(points[i], g);
}

namespace {

// The record of edge a-b (a < b) in a's list: through the table for a long
// list, else by a scan. Here, not through FindEdge, for the network's own
// passes: a call to an exported member of the library goes through its
// procedure table and is never inlined.
template <class Record, class Lists>
Record* LookUpEdge(Lists& edges, const CellTable& longLists, const std::vector<int>& longPlace,
                   std::size_t listed, int a, int b) {
    auto& list = edges[std::size_t(a)];
    if (list.size() > listed) { // a node's edges are distinct: the one record either way
        const int id = longLists.Find(CellTable::Key(a, b));
        return id < 0 ? nullptr : &list[std::size_t(longPlace[std::size_t(id)])];
    }
    for (Record& r : list)
        if (r.other == b) return &r;
    return nullptr;
}

} // namespace

const TriangleNetwork::EdgeRecord* TriangleNetwork::FindEdge(int a, int b) const {
    if (a > b) std::swap(a, b);
    return LookUpEdge<const EdgeRecord>(edges, longLists_, longPlace_, kListedEdges, a, b);
}

void TriangleNetwork::AppendEdge(int a, const EdgeRecord& r) {
    edges.push_back(std::size_t(a), r);
    const auto& list = edges[std::size_t(a)];
    if (list.size() <= kListedEdges) return;
    // the list has just become long: every record goes into the table
    for (std::size_t i = list.size() == kListedEdges + 1 ? 0 : list.size() - 1; i < list.size(); ++i) {
        const int id = longLists_.Insert(CellTable::Key(a, list[i].other));
        if (std::size_t(id) == longPlace_.size()) longPlace_.push_back(0);
        longPlace_[std::size_t(id)] = int(i);
    }
}

TriangleNetwork::EdgeRecord* TriangleNetwork::Record(int a, int b) {
    if (a > b) std::swap(a, b);
    return LookUpEdge<EdgeRecord>(edges, longLists_, longPlace_, kListedEdges, a, b);
}

void TriangleNetwork::Book(int a, int b, int t, int k, EdgeRecord* r) {
    if (!r) {
        AppendEdge(std::min(a, b), {std::max(a, b), {t, -1}, {short(k), 0}});
        return;
    }
    int slot = r->tri[0] == -1 ? 0 : 1;
    r->tri[slot] = t;
    r->edge[slot] = short(k);
}

int TriangleNetwork::AddTri(int a, int b, int c) {
    const int n = NodeCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n || a == b || b == c || a == c) return -1;
    return AddTriOfNodes(a, b, c);
}

namespace {

// Kept out of the booking's loop: refusals are rare.
[[gnu::noinline, gnu::cold]] void TraceUsedEdge(int a, int b) {
    KernelTrace(L"KV::Err 边%d,%d已被使用!", a, b);
}

// Three nodes in ascending order, without a call.
inline void SortThree(int& a, int& b, int& c) {
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
}

} // namespace

inline int TriangleNetwork::BookAscending(int s0, int s1, int s2) {
    // the edges s0-s1, s1-s2 and s2-s0 (edge k of the triangle), kept by
    // s0, s1 and s0; each looked up once, and the records found are filled
    // in before new ones are appended (an append can move the records of its
    // node's list)
    const int lo[3] = {s0, s1, s0}, hi[3] = {s1, s2, s2};
    EdgeRecord* found[3];
    for (int k = 0; k < 3; ++k) {
        auto& list = edges[std::size_t(lo[k])];
        EdgeRecord* r = nullptr;
        if (list.size() > kListedEdges) {
            const int id = longLists_.Find(CellTable::Key(lo[k], hi[k]));
            if (id >= 0) r = &list[std::size_t(longPlace_[std::size_t(id)])];
        } else {
            for (EdgeRecord& e : list)
                if (e.other == hi[k]) {
                    r = &e;
                    break;
                }
        }
        if (r && r->tri[0] != -1 && r->tri[1] != -1) {
            TraceUsedEdge(lo[k], hi[k]);
            return -1;
        }
        found[k] = r;
    }
    // booked here as Book books them (its call, like the look-up's, would
    // go through the library's procedure table)
    const int t = TriangleCount();
    for (int k = 0; k < 3; ++k) {
        EdgeRecord* r = found[k];
        if (!r) continue;
        const int slot = r->tri[0] == -1 ? 0 : 1;
        r->tri[slot] = t;
        r->edge[slot] = short(k);
    }
    for (int k = 0; k < 3; ++k) {
        if (found[k]) continue;
        const EdgeRecord r{hi[k], {t, -1}, {short(k), 0}};
        if (edges[std::size_t(lo[k])].size() < kListedEdges)
            edges.push_back(std::size_t(lo[k]), r); // stays short: no table entry
        else
            AppendEdge(lo[k], r);
    }
    const int s[3] = {s0, s1, s2};
    tris.insert(tris.end(), s, s + 3);
    removed_.push_back(0);
    if (triGridBuilt_) {
        double box[4];
        TriangleBox(t, box);
        triGrid_.Add(box[0], box[1], box[2], box[3], t);
    }
    return t;
}

int TriangleNetwork::AddTriOfNodes(int a, int b, int c) {
    SortThree(a, b, c);
    return BookAscending(a, b, c);
}

std::size_t TriangleNetwork::BookTriangles(const std::array<int, 3>* list, std::size_t count) {
    if (count == 0) return 0;
    int top = 0;
    for (std::size_t i = 0; i < count; ++i)
        top = std::max({top, list[i][0], list[i][1], list[i][2]});
    CatchUpEdgeLists(top + 1);
    // The triangles go into room reserved ahead (the composite reserves it
    // for the whole overlay), still fresh: a helper faults the room of this
    // list's triangles in while the loop writes from its start, instead of
    // a trap per page on this thread; the removal flags get room to match,
    // so that they are not copied again and again as they grow.
    BlockFillerHandle filler;
    if (count >= kFilledFrom && tris.capacity() - tris.size() >= 3 * count)
        filler = FillInBackground(tris.data() + tris.size(), 3 * count * sizeof(int));
    if (removed_.capacity() < tris.capacity() / 3) removed_.reserve(tris.capacity() / 3);
    // A triangle's edge lists (those of its two smaller nodes, scattered
    // over the network) are fetched ahead: their heads kBookAfter
    // triangles before it is booked, their records kFetchAfter later.
    constexpr std::size_t kFetchAfter = 8, kBookAfter = 16;
    const auto owners = [&](std::size_t i, int& a, int& b) {
        int c;
        a = list[i][0], b = list[i][1], c = list[i][2];
        SortThree(a, b, c);
    };
    std::size_t added = 0;
    int a, b;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kBookAfter < count) {
            owners(i + kBookAfter, a, b);
            __builtin_prefetch(&edges[std::size_t(a)]);
            __builtin_prefetch(&edges[std::size_t(b)]);
        }
        if (i + kBookAfter - kFetchAfter < count) {
            owners(i + kBookAfter - kFetchAfter, a, b);
            __builtin_prefetch(edges[std::size_t(a)].begin());
            __builtin_prefetch(edges[std::size_t(b)].begin());
        }
        int s0 = list[i][0], s1 = list[i][1], s2 = list[i][2];
        SortThree(s0, s1, s2);
        if (BookAscending(s0, s1, s2) >= 0) ++added;
    }
    return added;
}

void TriangleNetwork::RemoveTri(int t) {
    if (t < 0 || t >= TriangleCount() || removed_[std::size_t(t)]) return;
    removed_[std::size_t(t)] = 1;
    ++removedCount_;
    if (triGridBuilt_) {
        double box[4];
        TriangleBox(t, box);
        triGrid_.Remove(box[0], box[1], box[2], box[3], t);
    }
    const int* s = &tris[3 * std::size_t(t)];
    for (int k = 0; k < 3; ++k) {
        EdgeRecord* r =
            LookUpEdge<EdgeRecord>(edges, longLists_, longPlace_, kListedEdges,
                                   std::min(s[k], s[(k + 1) % 3]), std::max(s[k], s[(k + 1) % 3]));
        if (!r) continue;
        for (int& f : r->tri)
            if (f == t) f = -1;
    }
}

void TriangleNetwork::TriangleBox(int t, double box[4]) const {
    const int* c = &tris[3 * std::size_t(t)];
    const P3& a = nodes[std::size_t(c[0])];
    const P3& b = nodes[std::size_t(c[1])];
    const P3& d = nodes[std::size_t(c[2])];
    box[0] = std::min({a.x, b.x, d.x}) - tolerance;
    box[1] = std::min({a.y, b.y, d.y}) - tolerance;
    box[2] = std::max({a.x, b.x, d.x}) + tolerance;
    box[3] = std::max({a.y, b.y, d.y}) + tolerance;
}

void TriangleNetwork::BuildTriangleGrid() {
    if (triGridBuilt_) return;
    triGridBuilt_ = true;
    triGrid_.Reset(xmin, ymin, grid_.Cell());
    double box[4];
    for (int t = 0; t < TriangleCount(); ++t) {
        if (IsRemoved(t)) continue;
        TriangleBox(t, box);
        triGrid_.Add(box[0], box[1], box[2], box[3], t);
    }
}

bool TriangleNetwork::FindTriangles(double x0, double y0, double x1, double y1, std::vector<int>& found) {
    if (!triGridBuilt_) return false;
    if (triSeen_.size() < std::size_t(TriangleCount())) triSeen_.resize(std::size_t(TriangleCount()), 0);
    if (++triStamp_ == 0) {
        std::fill(triSeen_.begin(), triSeen_.end(), 0);
        triStamp_ = 1;
    }
    const std::size_t before = found.size();
    triGrid_.Visit(x0 - tolerance, y0 - tolerance, x1 + tolerance, y1 + tolerance, [&](int t) {
        if (triSeen_[std::size_t(t)] == triStamp_) return;
        triSeen_[std::size_t(t)] = triStamp_;
        found.push_back(t);
    });
    return found.size() > before;
}

void TriangleNetwork::Compact() {
    if (removedCount_ == 0) return;
    if (triGridBuilt_) { // renumbered: built again on the next use
        triGrid_.Reset(xmin, ymin, grid_.Cell());
        triGridBuilt_ = false;
    }
    if (CompactInChunks()) return;
    std::vector<P3> oldNodes;
    std::vector<int> oldTris;
    oldNodes.swap(nodes);
    oldTris.swap(tris);
    std::vector<char> oldRemoved;
    oldRemoved.swap(removed_);
    edges.clear();
    longLists_.Clear();
    longPlace_.clear();
    removedCount_ = 0;
    grid_.Reset(xmin, ymin, grid_.Cell());
    std::vector<int> map(oldNodes.size(), -1);
    GrowingNodes growing(xmin, ymin, grid_.Cell() / 4); // the network only grows here
    for (std::size_t t = 0; t < oldRemoved.size(); ++t) {
        if (oldRemoved[t]) continue;
        int k[3];
        for (int i = 0; i < 3; ++i) {
            int o = oldTris[3 * t + std::size_t(i)];
            if (map[std::size_t(o)] < 0)
                map[std::size_t(o)] = AddPointGrowing(oldNodes[std::size_t(o)], growing);
            k[i] = map[std::size_t(o)];
        }
        AddTri(k[0], k[1], k[2]);
    }
}

namespace {

// v holds n values, its fresh pages faulted in by chunks on the machine's
// threads first (the arrays of a pass over millions of triangles: on one
// thread the kernel's clearing of their pages takes a good part of the pass).
template <class T> void SizeFaulted(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    PopulateReservedInChunks(v);
    v.resize(n);
}

} // namespace

bool TriangleNetwork::CompactInChunks() {
    constexpr std::size_t kChunk = 16384;
    const std::size_t oldCount = removed_.size();
    // The nodes in the order the live triangles first meet them, the live
    // triangles in their order: the numbers the one-by-one rebuild gives
    // when no node merges.
    // (found in chunks of the triangles: each node's first use, a place
    // 3 * triangle + corner, is the smallest of its places; each chunk then
    // lists the nodes it uses first, in order, and counts its live
    // triangles, and numbers both from the counts of the chunks before)
    const std::size_t chunks = (oldCount + kChunk - 1) / kChunk;
    if (3 * oldCount >= std::size_t(UINT32_MAX)) return false;
    std::vector<std::uint32_t> firstUse(nodes.size(), UINT32_MAX);
    ParallelChunks(oldCount, kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t) {
            if (removed_[t]) continue;
            for (std::size_t i = 0; i < 3; ++i) {
                std::atomic_ref<std::uint32_t> at(firstUse[std::size_t(tris[3 * t + i])]);
                const std::uint32_t place = std::uint32_t(3 * t + i);
                for (std::uint32_t seen = at.load(std::memory_order_relaxed);
                     place < seen && !at.compare_exchange_weak(seen, place, std::memory_order_relaxed);)
                    ;
            }
        }
    });
    std::vector<std::vector<int>> firstMet(chunks); // the nodes a chunk uses first, in order
    std::vector<std::size_t> liveBefore(chunks + 1, 0), newBefore(chunks + 1, 0);
    std::vector<char> notFinite(chunks, 0);
    ParallelChunks(oldCount, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<int>& met = firstMet[begin / kChunk];
        std::size_t lives = 0;
        for (std::size_t t = begin; t < end; ++t) {
            if (removed_[t]) continue;
            ++lives;
            for (std::size_t i = 0; i < 3; ++i) {
                const int o = tris[3 * t + i];
                if (firstUse[std::size_t(o)] != 3 * t + i) continue;
                const P3& p = nodes[std::size_t(o)];
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) notFinite[begin / kChunk] = 1;
                met.push_back(o);
            }
        }
        liveBefore[begin / kChunk + 1] = lives;
        newBefore[begin / kChunk + 1] = met.size();
    });
    for (char m : notFinite)
        if (m) return false;
    for (std::size_t c = 0; c < chunks; ++c) {
        liveBefore[c + 1] += liveBefore[c];
        newBefore[c + 1] += newBefore[c];
    }
    // old node -> new node in the first uses' room (no longer read): a node
    // no live triangle uses keeps kUnused there
    constexpr std::uint32_t kUnused = UINT32_MAX;
    std::vector<std::uint32_t>& map = firstUse;
    std::vector<int> order(newBefore.back()); // new node -> old node
    ParallelChunks(oldCount, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::size_t news = newBefore[begin / kChunk];
        for (int o : firstMet[begin / kChunk]) {
            map[std::size_t(o)] = std::uint32_t(news);
            order[news++] = o;
        }
    });
    std::vector<std::vector<int>>().swap(firstMet);
    const std::size_t N = order.size();
    const std::size_t T = liveBefore.back();
    if (3 * T >= (std::size_t(1) << 30)) return false; // a use's number and its marks in 32 bits
    // Would a node merge with another live node? The node grid holds every
    // node where it stands; the box reaches every node the squared tolerance
    // takes, as in AddPointGrowing.
    // (first cell by cell: a node whose box lies in the one cell it stands
    // in sees that cell's nodes only, and those are compared from one copy
    // of the cell's live points instead of a hashed look-up and a scattered
    // read of every node for every node; the nodes whose box reaches
    // another cell then look round them as before. The pairs compared are
    // those of the look-round, so the answer is the same.)
    const double t2 = tolerance * tolerance;
    std::vector<char> merges((N + kChunk - 1) / kChunk, 0);
    const auto reachOf = [this](const P3& p) {
        return 2 * tolerance + 8 * DBL_EPSILON * (std::fabs(p.x) + std::fabs(p.y));
    };
    constexpr std::size_t kCells = 1024;
    const std::size_t cells = std::size_t(grid_.CellCount());
    std::vector<char> inCell(nodes.size(), 0);
    std::vector<char> cellMerges((cells + kCells - 1) / kCells, 0);
    const double wide = 2 * tolerance;
    // A tolerance below this (or a huge one) gives no search window.
    constexpr double kNoWindow = 1e-100;
    const bool window = tolerance > kNoWindow && tolerance < 1e100;
    ParallelChunks(cells, kCells, [&](int, std::size_t begin, std::size_t end) {
        struct Point {
            double x, y;
            int node;
            bool alone; // its box lies in this cell
        };
        std::vector<Point> pts;
        const CellFrame& frame = grid_.Frame();
        for (std::size_t id = begin; id < end; ++id) {
            pts.clear();
            bool known = false; // the cell's own column and row found
            int cc = 0, cr = 0, alone = 0;
            for (int i : grid_.CellItems(int(id))) {
                if (map[std::size_t(i)] == kUnused) continue;
                const P3& p = nodes[std::size_t(i)];
                const double reach = reachOf(p);
                int c0, r0, c1, r1;
                frame.Range(p.x - reach, p.y - reach, p.x + reach, p.y + reach, c0, r0, c1, r1);
                bool one = c0 == c1 && r0 == r1;
                if (one && !known && grid_.FindCell(c0, r0) == int(id)) {
                    known = true;
                    cc = c0;
                    cr = r0;
                }
                one = one && known && c0 == cc && r0 == cr;
                alone += one;
                pts.push_back({p.x, p.y, i, one});
            }
            if (alone == 0) continue;
            // Sorted by x, a node is compared only with the nodes less than
            // twice the tolerance away in x: one farther off (by the rounded
            // difference, which grows along the order) has a squared
            // distance above the squared tolerance, where that square is far
            // from the underflow; else every pair is compared.
            if (window)
                std::sort(pts.begin(), pts.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
            const auto near = [&](const Point& p, const Point& q) {
                if (q.node == p.node) return false;
                const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
                return d <= t2;
            };
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Point& p = pts[i];
                if (!p.alone) continue;
                inCell[std::size_t(p.node)] = 1;
                bool found = false;
                if (window) {
                    for (std::size_t j = i + 1; !found && j < pts.size() && pts[j].x - p.x <= wide; ++j)
                        found = near(p, pts[j]);
                    for (std::size_t j = i; !found && j-- > 0 && p.x - pts[j].x <= wide;)
                        found = near(p, pts[j]);
                } else {
                    for (std::size_t j = 0; !found && j < pts.size(); ++j)
                        found = near(p, pts[j]);
                }
                if (found) {
                    cellMerges[begin / kCells] = 1;
                    return;
                }
            }
        }
    });
    for (char m : cellMerges)
        if (m) return false;
    ParallelChunks(N, kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n) {
            const int o = order[n];
            if (inCell[std::size_t(o)]) continue;
            const P3& p = nodes[std::size_t(o)];
            const double reach = reachOf(p);
            bool near = false;
            grid_.Visit(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int i) {
                if (i == o || near || map[std::size_t(i)] == kUnused) return;
                const P3& q = nodes[std::size_t(i)];
                const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
                if (d <= t2) near = true;
            });
            if (near) {
                merges[begin / kChunk] = 1;
                return;
            }
        }
    });
    std::vector<char>().swap(inCell);
    for (char m : merges)
        if (m) return false;
    // The triangles renumbered, ascending as AddTri keeps them (each chunk
    // of the old ones writes from the count of live triangles before it).
    std::vector<int> newTris;
    SizeFaulted(newTris, 3 * T);
    ParallelChunks(oldCount, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::size_t t = liveBefore[begin / kChunk];
        for (std::size_t old = begin; old < end; ++old) {
            if (removed_[old]) continue;
            const int* c = &tris[3 * old];
            int s[3] = {int(map[std::size_t(c[0])]), int(map[std::size_t(c[1])]),
                        int(map[std::size_t(c[2])])};
            std::sort(s, s + 3);
            std::copy(s, s + 3, &newTris[3 * t++]);
        }
    });
    // Every triangle's three edges by their smaller node, each node's in
    // triangle and edge order: the order AddTri books them.
    // (in chunks of the triangles on the machine's threads: the counts and
    // places by atomic steps, each node's uses then put in order by the
    // chunk of nodes that takes it below)
    std::vector<std::uint32_t> first(N + 1, 0);
    std::vector<std::uint32_t> uses; // 3 * triangle + edge
    SizeFaulted(uses, 3 * T);
    const auto byTriangle = [&](const auto& step) {
        ParallelChunks(T, kChunk, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t t = begin; t < end; ++t) {
                const int* s = &newTris[3 * t];
                // edges 0 and 2 belong to the smallest corner, edge 1 to the middle one
                step(std::size_t(s[0]), 3 * t);
                step(std::size_t(s[0]), 3 * t + 2);
                step(std::size_t(s[1]), 3 * t + 1);
            }
        });
    };
    byTriangle([&](std::size_t n, std::size_t) {
        std::atomic_ref<std::uint32_t>(first[n + 1]).fetch_add(1, std::memory_order_relaxed);
    });
    for (std::size_t n = 0; n < N; ++n)
        first[n + 1] += first[n];
    std::vector<std::uint32_t> slot(first.begin(), first.end() - 1);
    byTriangle([&](std::size_t n, std::size_t use) {
        uses[std::atomic_ref<std::uint32_t>(slot[n]).fetch_add(1, std::memory_order_relaxed)] =
            std::uint32_t(use);
    });
    std::vector<std::uint32_t>().swap(slot);
    // (the storage moves into `tris` below, and the pointer with it)
    const int* triangles = newTris.data();
    const auto otherOf = [triangles](std::uint32_t u) {
        const int* s = triangles + 3 * std::size_t(u / 3);
        return u % 3 == 0 ? s[1] : u % 3 == 1 ? s[2] : s[2];
    };
    // Each node's records: the first use of an edge opens the next record
    // of the node's list, the second fills the record's second side (a third
    // would be refused: then not here). at[use]: the record's place in its
    // node's list, with kFills set for a second use; count: each list's length.
    constexpr std::uint32_t kFills = 1u << 31;
    std::vector<std::uint32_t> at;
    SizeFaulted(at, 3 * T);
    std::vector<std::uint32_t> count(N, 0);
    std::vector<char> thirds(merges.size(), 0);
    ParallelChunks(N, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<std::pair<int, std::uint32_t>> byOther; // other node, use
        // A short list (nearly every node keeps about three edges) is
        // taken in use order against the uses before it, without a sort.
        constexpr std::uint32_t kShort = 16;
        int others[kShort];
        std::uint32_t opens[kShort]; // the record a use opened; kFills: none, or filled
        for (std::size_t n = begin; n < end; ++n) {
            const std::uint32_t u0 = first[n], u1 = first[n + 1];
            std::sort(uses.begin() + u0, uses.begin() + u1);
            if (u1 - u0 <= kShort) {
                std::uint32_t opened = 0;
                for (std::uint32_t i = 0; i < u1 - u0; ++i) {
                    const int other = otherOf(uses[u0 + i]);
                    others[i] = other;
                    std::uint32_t j = 0;
                    while (j < i && others[j] != other)
                        ++j;
                    if (j == i) { // the edge's first use opens the next record
                        opens[i] = opened;
                        at[u0 + i] = opened++;
                        continue;
                    }
                    if (opens[j] & kFills) { // the first use of the edge was filled already
                        thirds[begin / kChunk] = 1;
                        return;
                    }
                    at[u0 + i] = opens[j] | kFills;
                    opens[j] |= kFills;
                    opens[i] = kFills;
                }
                count[n] = opened;
                continue;
            }
            byOther.clear();
            for (std::uint32_t u = u0; u < u1; ++u)
                byOther.push_back({otherOf(uses[u]), u});
            std::sort(byOther.begin(), byOther.end());
            for (std::size_t i = 0; i < byOther.size();) {
                std::size_t j = i + 1;
                while (j < byOther.size() && byOther[j].first == byOther[i].first)
                    ++j;
                if (j - i > 2) {
                    thirds[begin / kChunk] = 1;
                    return;
                }
                at[byOther[i].second] = 0;
                if (j - i == 2) at[byOther[i + 1].second] = kFills;
                i = j;
            }
            std::uint32_t opened = 0;
            for (std::uint32_t u = u0; u < u1; ++u)
                if (at[u] == 0) at[u] = opened++ | (1u << 30); // marked until the fills take it
            for (std::size_t i = 0; i + 1 < byOther.size(); ++i)
                if (byOther[i + 1].first == byOther[i].first)
                    at[byOther[i + 1].second] = (at[byOther[i].second] & ~(1u << 30)) | kFills;
            for (std::uint32_t u = u0; u < u1; ++u)
                at[u] &= ~(1u << 30);
            count[n] = opened;
        }
    });
    for (char m : thirds)
        if (m) return false;
    // Nothing can refuse now: the network takes the new numbers.
    if (triGridBuilt_) { // renumbered: built again on the next use
        triGrid_.Reset(xmin, ymin, grid_.Cell());
        triGridBuilt_ = false;
    }
    std::vector<P3> newNodes;
    SizeFaulted(newNodes, N);
    ParallelChunks(N, kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n)
            newNodes[n] = nodes[std::size_t(order[n])];
    });
    nodes.swap(newNodes);
    std::vector<P3>().swap(newNodes);
    std::vector<std::uint32_t>().swap(firstUse);
    tris.swap(newTris);
    std::vector<int>().swap(newTris);
    removed_.assign(T, 0);
    removedCount_ = 0;
    // The lists are laid out anew, on the calling thread, in the blocks the
    // old ones took (no list is longer than it was).
    edges.clear();
    edges.resize(N);
    std::vector<int>().swap(order);
    for (std::size_t n = 0; n < N; ++n)
        edges.Reserve(n, std::max<std::size_t>(count[n], 4));
    ParallelChunks(N, kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n) {
            auto& list = edges[n];
            list.resize(count[n]);
            for (std::uint32_t u = first[n]; u < first[n + 1]; ++u) {
                const std::uint32_t t = uses[u] / 3;
                const short k = short(uses[u] % 3);
                EdgeRecord& r = list[at[u] & ~kFills];
                if (at[u] & kFills) {
                    r.tri[1] = int(t);
                    r.edge[1] = k;
                } else {
                    r = {otherOf(uses[u]), {int(t), -1}, {k, 0}};
                }
            }
        }
    });
    longLists_.Clear();
    longPlace_.clear();
    for (std::size_t n = 0; n < N; ++n) {
        const auto& list = edges[n];
        if (list.size() <= kListedEdges) continue;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int id = longLists_.Insert(CellTable::Key(int(n), list[i].other));
            if (std::size_t(id) == longPlace_.size()) longPlace_.push_back(0);
            longPlace_[std::size_t(id)] = int(i);
        }
    }
    grid_.Reset(xmin, ymin, grid_.Cell());
    if (at.size() < N) at.resize(N);
    grid_.AddPoints(nodes, at); // `at` is no longer read: room for a number a node
    return true;
}

bool TriangleNetwork::GetNeighbour(int t, int k, int& n, int& nk) const {
    n = -1;
    nk = -1;
    const int* s = &tris[3 * std::size_t(t)];
    const EdgeRecord* r = FindEdge(s[k], s[(k + 1) % 3]);
    if (!r) return false;
    if (r->tri[0] == t) {
        n = r->tri[1];
        nk = r->edge[1];
    } else if (r->tri[1] == t) {
        n = r->tri[0];
        nk = r->edge[0];
    }
    return n != -1;
}

bool TriangleNetwork::IsFlat(int t) const {
    const int* s = &tris[3 * std::size_t(t)];
    return HasCornerOnOppositeSide(nodes[std::size_t(s[0])], nodes[std::size_t(s[1])],
                                   nodes[std::size_t(s[2])], tolerance * tolerance);
}

int TriangleNetwork::IsClockwise(int t) const {
    auto cross = [&](int tt) {
        const int* s = &tris[3 * std::size_t(tt)];
        return Orient2d(&nodes[std::size_t(s[0])].x, &nodes[std::size_t(s[1])].x,
                        &nodes[std::size_t(s[2])].x);
    };
    if (IsFlat(t)) {
        for (int k = 0; k < 3; ++k) {
            int n, m;
            if (!GetNeighbour(t, k, n, m) || IsFlat(n)) continue;
            int r = cross(n) < 0 ? 1 : 0;
            // edges 0 and 1 run from the smaller node to the larger, edge 2 back:
            // the same direction in both triangles means opposite orientations
            bool sameDir = (k == 2) == (m == 2);
            return sameDir ? 1 - r : r;
        }
    }
    return cross(t) < 0 ? 1 : 0;
}

void TriangleNetwork::GetBoundaryTriangles(std::vector<TriangleMask>& out) const {
    out.clear();
    std::unordered_map<int, std::size_t> at;
    for (int v = NodeCount() - 1; v >= 0; --v) {
        const auto& list = edges[std::size_t(v)];
        for (std::size_t i = list.size(); i-- > 0;) {
            const EdgeRecord& r = list[i];
            if ((r.tri[0] == -1) == (r.tri[1] == -1)) continue;
            int slot = r.tri[0] != -1 ? 0 : 1;
            int bit = 1 << r.edge[slot];
            auto it = at.find(r.tri[slot]);
            if (it == at.end()) {
                at.emplace(r.tri[slot], out.size());
                out.push_back({r.tri[slot], bit});
            } else {
                out[it->second].mask |= bit;
            }
        }
    }
}

int TriangleNetwork::GetNodeStar(int a, int b, std::vector<int>& list, std::vector<int>& positions) {
    list.clear();
    positions.clear();
    // the edge look-ups here, not through FindEdge and GetNeighbour (see
    // LookUpEdge): the fixes of flat triangles walk hundreds of thousands of stars
    const auto edgeOf = [&](int u, int v) {
        return LookUpEdge<const EdgeRecord>(edges, longLists_, longPlace_, kListedEdges, std::min(u, v),
                                            std::max(u, v));
    };
    const auto neighbour = [&](int t, int k, int& n, int& nk) {
        n = -1;
        const int* s = &tris[3 * std::size_t(t)];
        const EdgeRecord* e = edgeOf(s[k], s[(k + 1) % 3]);
        if (!e) return false;
        if (e->tri[0] == t) {
            n = e->tri[1];
            nk = e->edge[1];
        } else if (e->tri[1] == t) {
            n = e->tri[0];
            nk = e->edge[0];
        }
        return n != -1;
    };
    const EdgeRecord* r = edgeOf(a, b);
    if (!r) return 0;
    int t0 = r->tri[0] != -1 ? r->tri[0] : r->tri[1];
    if (t0 < 0) return 0;
    auto posOf = [&](int t) {
        for (int k = 0; k < 3; ++k)
            if (tris[3 * std::size_t(t) + std::size_t(k)] == a) return k;
        return -1;
    };
    const int p0 = posOf(t0);
    if (p0 < 0) return 0;
    list.push_back(t0);
    positions.push_back(p0);
    // the two edges of a triangle at corner p are p (p -> p + 1) and p + 2 (p + 2 -> p)
    for (int sweep = 0; sweep < 2; ++sweep) {
        int t = t0, e = sweep == 0 ? p0 : (p0 + 2) % 3;
        while (true) {
            int n, m;
            if (!neighbour(t, e, n, m) || IsRemoved(n)) break;
            if (std::find(list.begin(), list.end(), n) != list.end()) {
                if (sweep == 1) KernelTrace(L"KV::三角网关系错乱!");
                return 1;
            }
            int p = posOf(n);
            if (p < 0) return 1;
            list.push_back(n);
            positions.push_back(p);
            e = m == p ? (p + 2) % 3 : p;
            t = n;
        }
    }
    return 0;
}

void TriangleNetwork::CollapseNode(int a, int b, int via) {
    std::vector<int> list, positions;
    GetNodeStar(a, via < 0 ? b : via, list, positions);
    std::vector<std::array<int, 2>> keep;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int* c = &tris[3 * std::size_t(list[i])];
        int p = positions[i];
        keep.push_back({c[(p + 1) % 3], c[(p + 2) % 3]});
    }
    for (int t : list)
        RemoveTri(t);
    for (auto [x, y] : keep)
        if (x != b && y != b) AddTri(b, x, y);
}

void TriangleNetwork::MoveNode(int n, const P3& p) {
    P3& q = nodes[std::size_t(n)];
    grid_.MovePoint(q.x, q.y, p.x, p.y, n);
    q = p;
}

int TriangleNetwork::RemoveHullSlivers(double distance) {
    const double d2 = distance * distance;
    int removed = 0;
    std::vector<TriangleMask> border;
    for (int pass = 0; pass < 100; ++pass) {
        GetBoundaryTriangles(border);
        int now = 0;
        for (const TriangleMask& m : border) {
            if (IsRemoved(m.triangle)) continue;
            const int j = m.mask == 1 ? 0 : m.mask == 2 ? 1 : m.mask == 4 ? 2 : -1;
            if (j < 0) continue;
            const int* c = &tris[3 * std::size_t(m.triangle)];
            const P3& a = nodes[std::size_t(c[j])];
            const P3& b = nodes[std::size_t(c[(j + 1) % 3])];
            const int apex = c[(j + 2) % 3];
            const P3 p = nodes[std::size_t(apex)];
            const Line l = LineThroughPoints(a.x, a.y, b.x, b.y);
            double fx, fy;
            if (!IntersectLines(l, PerpendicularThrough(l, p.x, p.y), fx, fy)) continue;
            if ((fx - p.x) * (fx - p.x) + (fy - p.y) * (fy - p.y) >= d2) continue;
            RemoveTri(m.triangle);
            MoveNode(apex, {fx, fy, p.z});
            ++now;
        }
        removed += now;
        if (now == 0) break;
    }
    return removed;
}

int TriangleNetwork::AbsorbFlatCorner(int t, double tol2, std::vector<int>& added) {
    if (t < 0 || IsRemoved(t)) return -1;
    const int* c = &tris[3 * std::size_t(t)];
    for (int i = 0; i < 3; ++i) {
        const int p = c[i], u = c[(i + 1) % 3], v = c[(i + 2) % 3];
        const P3& P = nodes[std::size_t(p)];
        const P3& U = nodes[std::size_t(u)];
        const P3& V = nodes[std::size_t(v)];
        const double len2 = (V.x - U.x) * (V.x - U.x) + (V.y - U.y) * (V.y - U.y);
        const double f = ((P.x - U.x) * (V.x - U.x) + (P.y - U.y) * (V.y - U.y)) / len2;
        if (!(f > 0 && f < 1)) continue;
        const double o = Orient2d(&U.x, &V.x, &P.x);
        if (o * o > tol2 * len2) continue;
        // the edge u-v becomes the path u-p-v
        int n, m;
        const int e = (i + 1) % 3;
        const bool across = GetNeighbour(t, e, n, m) && !IsRemoved(n);
        const int s = across ? tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)] : -1;
        RemoveTri(t);
        if (across && s != p) {
            RemoveTri(n);
            for (int r : {AddTri(u, p, s), AddTri(p, v, s)})
                if (r >= 0) added.push_back(r);
        }
        return int(added.size());
    }
    return -1;
}

int TriangleNetwork::RepairFolds(double snap) {
    const double snap2 = snap * snap;
    auto folded = [&](int t, int k, int& a, int& b, int& p, int& q) {
        int n, m;
        if (!GetNeighbour(t, k, n, m) || IsRemoved(n)) return false;
        const int* c = &tris[3 * std::size_t(t)];
        a = c[k];
        b = c[(k + 1) % 3];
        p = c[(k + 2) % 3];
        q = tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)];
        const double s1 =
            Orient2d(&nodes[std::size_t(a)].x, &nodes[std::size_t(b)].x, &nodes[std::size_t(p)].x);
        const double s2 =
            Orient2d(&nodes[std::size_t(a)].x, &nodes[std::size_t(b)].x, &nodes[std::size_t(q)].x);
        return (s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0);
    };
    auto d2 = [&](int i, int j) {
        const P3& u = nodes[std::size_t(i)];
        const P3& v = nodes[std::size_t(j)];
        return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y);
    };
    // Cracks first: a border edge shorter than `snap` (two overlay nodes just
    // beyond the tolerance, a zero-width gap behind them) is merged away.
    {
        // The scans over the nodes read the network only: each chunk of
        // nodes keeps what it finds, taken in node order.
        constexpr std::size_t kNodeChunk = 16384;
        const std::size_t chunks = (nodes.size() + kNodeChunk - 1) / kNodeChunk;
        std::vector<std::vector<std::array<int, 2>>> found(chunks);
        auto scan = [&](const auto& visit) {
            for (auto& f : found)
                f.clear();
            ParallelChunks(nodes.size(), kNodeChunk, [&](int, std::size_t begin, std::size_t end) {
                auto& out = found[begin / kNodeChunk];
                for (std::size_t a = begin; a < end; ++a)
                    visit(int(a), out);
            });
        };
        const auto border = [](const EdgeRecord& r) { return (r.tri[0] == -1) != (r.tri[1] == -1); };
        scan([&](int a, std::vector<std::array<int, 2>>& out) {
            for (const EdgeRecord& r : edges[std::size_t(a)])
                if (border(r) && d2(a, r.other) <= snap2) out.push_back({a, r.other});
        });
        std::vector<std::array<int, 2>> shortEdges;
        for (const auto& f : found)
            shortEdges.insert(shortEdges.end(), f.begin(), f.end());
        for (auto [a, b] : shortEdges) {
            const EdgeRecord* r = FindEdge(a, b);
            if (!r || (r->tri[0] == -1) == (r->tri[1] == -1)) continue;
            CollapseNode(b, a);
        }
        // border nodes that close but are not joined (a crack running past
        // them): the larger goes into the smaller
        std::vector<int> borderNext(nodes.size(), -1);
        scan([&](int a, std::vector<std::array<int, 2>>& out) {
            for (const EdgeRecord& r : edges[std::size_t(a)])
                if (border(r)) out.push_back({a, r.other});
        });
        for (const auto& f : found) // in the order of the edges, as the later one wins
            for (auto [a, b] : f) {
                borderNext[std::size_t(a)] = b;
                borderNext[std::size_t(b)] = a;
            }
        scan([&](int a, std::vector<std::array<int, 2>>& out) {
            if (borderNext[std::size_t(a)] < 0) return;
            const P3& p = nodes[std::size_t(a)];
            grid_.Visit(p.x - snap, p.y - snap, p.x + snap, p.y + snap, [&](int b) {
                if (b > a && borderNext[std::size_t(b)] >= 0 && d2(a, b) <= snap2 && !FindEdge(a, b))
                    out.push_back({a, b});
            });
        });
        std::vector<std::array<int, 2>> close;
        for (const auto& f : found)
            close.insert(close.end(), f.begin(), f.end());
        for (auto [a, b] : close) {
            const int via = borderNext[std::size_t(b)];
            const EdgeRecord* r = FindEdge(b, via);
            if (!r || (r->tri[0] == -1 && r->tri[1] == -1) || FindEdge(a, b)) continue;
            CollapseNode(b, a, via);
        }
    }
    // The first pass looks at every triangle. Which of them have a folded
    // edge is found for all of them at once, on the network as the pass
    // begins: by the edge records in chunks of nodes (each edge's two
    // triangles by one pair of exact signs, no look-up of a neighbour), then
    // the triangles to look at by windows of triangles in chunks. The pass
    // looks at a triangle again only where that found a fold or where a
    // triangle added since has a corner of it (its neighbours can have
    // changed only there: nodes do not move here). Once a window's walk adds
    // a triangle, the rest of the window is tested one by one as it comes.
    const int startCount = TriangleCount();
    constexpr std::size_t kFoldChunk = 8192;
    const bool byMask = std::size_t(LiveTriangleCount()) > kFoldChunk;
    std::vector<int> todo;
    std::vector<std::uint8_t> foldFlag;
    std::vector<char> touched;
    int markedUpTo = startCount;
    if (byMask) {
        SizeFaulted(foldFlag, std::size_t(startCount)); // all clear
        constexpr std::size_t kNodeChunk = 16384;
        ParallelChunks(nodes.size(), kNodeChunk, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t a = begin; a < end; ++a)
                for (const EdgeRecord& r : edges[a]) {
                    const int t0 = r.tri[0], t1 = r.tri[1];
                    if (t0 < 0 || t1 < 0 || IsRemoved(t0) || IsRemoved(t1)) continue;
                    const int p = tris[3 * std::size_t(t0) + std::size_t((r.edge[0] + 2) % 3)];
                    const int q = tris[3 * std::size_t(t1) + std::size_t((r.edge[1] + 2) % 3)];
                    const double* A = &nodes[a].x;
                    const double* B = &nodes[std::size_t(r.other)].x;
                    const double s1 = Orient2d(A, B, &nodes[std::size_t(p)].x);
                    const double s2 = Orient2d(A, B, &nodes[std::size_t(q)].x);
                    if (!((s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0))) continue;
                    // a triangle's three edges can lie in other chunks
                    std::atomic_ref<std::uint8_t>(foldFlag[std::size_t(t0)])
                        .store(1, std::memory_order_relaxed);
                    std::atomic_ref<std::uint8_t>(foldFlag[std::size_t(t1)])
                        .store(1, std::memory_order_relaxed);
                }
        });
    } else {
        todo.reserve(std::size_t(LiveTriangleCount()));
        for (int t = 0; t < startCount; ++t)
            if (!IsRemoved(t)) todo.push_back(t);
    }
    int left = 0;
    std::vector<int> next;
    // one triangle's folds undone; what they add goes to `next`
    const auto repair = [&](int t) {
        for (int k = 0; k < 3 && !IsRemoved(t); ++k) {
            int a, b, p, q;
            if (!folded(t, k, a, b, p, q)) continue;
            // the nodes joined by an edge: a-b, a-p, b-p, a-q, b-q
            const int pairs[5][2] = {{a, b}, {p, a}, {p, b}, {q, a}, {q, b}};
            int best = -1;
            double bestD = snap2;
            for (int i = 0; i < 5; ++i) {
                double d = d2(pairs[i][0], pairs[i][1]);
                if (d <= bestD) {
                    best = i;
                    bestD = d;
                }
            }
            if (best < 0) {
                // no short edge: a corner of a sliver lies on its opposite edge
                int nb, mb;
                GetNeighbour(t, k, nb, mb);
                int added = AbsorbFlatCorner(t, snap2, next);
                if (added < 0) added = AbsorbFlatCorner(nb, snap2, next);
                if (added < 0) {
                    ++left;
                    next.push_back(t);
                }
                continue;
            }
            const int from = std::max(pairs[best][0], pairs[best][1]);
            const int to = std::min(pairs[best][0], pairs[best][1]);
            const int before = TriangleCount();
            CollapseNode(from, to);
            for (int u = before; u < TriangleCount(); ++u)
                next.push_back(u);
        }
    };
    if (byMask) {
        const auto catchUp = [&] {
            if (markedUpTo == TriangleCount()) return;
            if (touched.empty()) touched.assign(nodes.size(), 0);
            for (; markedUpTo < TriangleCount(); ++markedUpTo)
                for (int k = 0; k < 3; ++k)
                    touched[std::size_t(tris[3 * std::size_t(markedUpTo) + std::size_t(k)])] = 1;
        };
        const auto due = [&](std::size_t t) {
            if (foldFlag[t]) return true;
            if (touched.empty()) return false;
            const int* c = &tris[3 * t];
            return touched[std::size_t(c[0])] || touched[std::size_t(c[1])] || touched[std::size_t(c[2])];
        };
        // a window's triangles due are marked in their flags (the threads
        // allocate nothing: what they would keep stays in their arenas)
        constexpr std::size_t kWindow = std::size_t(1) << 16, kDueChunk = std::size_t(1) << 12;
        for (std::size_t w = 0; w < std::size_t(startCount); w += kWindow) {
            const std::size_t end = std::min(std::size_t(startCount), w + kWindow);
            if (!touched.empty())
                ParallelChunks(end - w, kDueChunk, [&](int, std::size_t b, std::size_t e) {
                    for (std::size_t t = w + b; t < w + e; ++t)
                        foldFlag[t] = std::uint8_t(!removed_[t] && due(t));
                });
            std::size_t t = w; // the walk's place: before it, every triangle looked at
            for (; t < end && markedUpTo == TriangleCount(); ++t)
                if (foldFlag[t] && !IsRemoved(int(t))) repair(int(t));
            if (markedUpTo == TriangleCount()) continue; // the window's walk added nothing
            for (; t < end; ++t) {
                if (IsRemoved(int(t))) continue;
                catchUp();
                if (due(t)) repair(int(t));
            }
            catchUp();
        }
    } else {
        for (int t : todo)
            if (!IsRemoved(t)) repair(t);
    }
    for (int pass = 1; pass < 20; ++pass) {
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        todo.swap(next);
        if (todo.empty()) break;
        // later passes look at their few triangles one by one
        next.clear();
        left = 0;
        for (int t : todo)
            if (!IsRemoved(t)) repair(t);
    }
    return left;
}

void TriangleNetwork::FindOverlapsAtNodes(std::vector<std::array<int, 3>>& pairs) const {
    pairs.clear();
    const std::size_t N = nodes.size();
    // Each node's live triangles in triangle order, and each live
    // triangle's turn (the sign of the exact orientation of its corners in
    // order, which every rotation of them shares), in chunks of the
    // triangles on the machine's threads: the counts and places by atomic
    // steps, each node's triangles then put in order by the chunk of nodes
    // that takes it.
    std::vector<int> first(N + 1, 0), list;
    const std::size_t T = std::size_t(TriangleCount());
    std::vector<signed char> turns;
    SizeFaulted(turns, T);
    constexpr int kAsk = 2;
    {
        constexpr std::size_t kTriangles = 16384;
        ParallelChunks(T, kTriangles, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t t = begin; t < end; ++t) {
                if (removed_[t]) continue;
                const int* c = &tris[3 * t];
                const P3 &p = nodes[std::size_t(c[0])], &q = nodes[std::size_t(c[1])],
                         &r = nodes[std::size_t(c[2])];
                // (a corner that is no number or infinite: each corner asks for itself)
                if (!std::isfinite(p.x + p.y + q.x + q.y + r.x + r.y)) {
                    turns[t] = kAsk;
                } else {
                    const double o = Orient2d(&p.x, &q.x, &r.x);
                    turns[t] = static_cast<signed char>(o > 0 ? 1 : o < 0 ? -1 : 0);
                }
                for (std::size_t k = 0; k < 3; ++k)
                    std::atomic_ref<int>(first[std::size_t(c[k]) + 1])
                        .fetch_add(1, std::memory_order_relaxed);
            }
        });
        for (std::size_t i = 0; i < N; ++i)
            first[i + 1] += first[i];
        SizeFaulted(list, std::size_t(first[N]));
        std::vector<int> fill(first.begin(), first.end() - 1);
        ParallelChunks(T, kTriangles, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t t = begin; t < end; ++t) {
                if (removed_[t]) continue;
                for (std::size_t k = 0; k < 3; ++k) {
                    const int at = std::atomic_ref<int>(fill[std::size_t(tris[3 * t + k])])
                                       .fetch_add(1, std::memory_order_relaxed);
                    list[std::size_t(at)] = int(t);
                }
            }
        });
    }
    // the other two corners of t seen from n, counter-clockwise; answers
    // whether the triangle has area (the exact sign decides both)
    auto sector = [&](int t, int n, int& a, int& b) {
        const int* c = &tris[3 * std::size_t(t)];
        const int k = c[0] == n ? 0 : c[1] == n ? 1 : 2;
        a = c[(k + 1) % 3];
        b = c[(k + 2) % 3];
        const int turn = turns[std::size_t(t)];
        const double s = turn != kAsk ? turn
                                      : Orient2d(&nodes[std::size_t(n)].x, &nodes[std::size_t(a)].x,
                                                 &nodes[std::size_t(b)].x);
        if (s < 0) std::swap(a, b);
        return s != 0;
    };
    auto o = [&](int n, int a, int b) {
        return Orient2d(&nodes[std::size_t(n)].x, &nodes[std::size_t(a)].x, &nodes[std::size_t(b)].x);
    };
    // direction n->x strictly inside the sector a..b
    auto inside = [&](int n, int a, int b, int x) {
        return x != a && x != b && o(n, a, x) > 0 && o(n, x, b) > 0;
    };
    auto sameRay = [&](int n, int a, int b) {
        if (a == b) return true;
        if (o(n, a, b) != 0) return false;
        const P3& p = nodes[std::size_t(n)];
        const P3& u = nodes[std::size_t(a)];
        const P3& v = nodes[std::size_t(b)];
        return (u.x - p.x) * (v.x - p.x) + (u.y - p.y) * (v.y - p.y) > 0;
    };
    // Per node: each triangle's angle there (a to b counter-clockwise), as a
    // rounded start and width (pseudo-angles, a quarter turn a unit) for a
    // quick filter; pairs whose rounded angles come within 1e-6 of each
    // other get the exact tests.
    struct Sector {
        int t, a, b;
        double start, width;
    };
    constexpr double turn = 4, margin = 1e-6;
    // A large fan (the hull slivers of a corridor meet at a few nodes by the
    // thousand, and their nearly equal angles pass the filter pair by pair)
    // is first put in order round the node by exact tests: where every
    // triangle's angle ends before the next one's begins, no two overlap and
    // the pairs are not looked at. Otherwise the pairs are tested as below.
    constexpr std::size_t kManySectors = 16;
    auto upper = [&](int n, int a) {
        const P3& p = nodes[std::size_t(n)];
        const P3& q = nodes[std::size_t(a)];
        return q.y > p.y || (q.y == p.y && q.x > p.x);
    };
    auto Tiled = [&](int n, const std::vector<Sector>& f, std::vector<int>& order) {
        order.resize(f.size());
        for (std::size_t i = 0; i < f.size(); ++i)
            order[i] = int(i);
        // counter-clockwise from the x axis by the ray to the first corner
        std::sort(order.begin(), order.end(), [&](int i, int j) {
            const int a = f[std::size_t(i)].a, b = f[std::size_t(j)].a;
            const bool ua = upper(n, a), ub = upper(n, b);
            if (ua != ub) return ua;
            return o(n, a, b) > 0;
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Sector& s = f[std::size_t(order[i])];
            const Sector& u = f[std::size_t(order[(i + 1) % order.size()])];
            // two angles from one ray, or the next one beginning inside this one
            if (upper(n, s.a) == upper(n, u.a) && o(n, s.a, u.a) == 0) return false;
            if (inside(n, s.a, s.b, u.a)) return false;
        }
        return true;
    };
    // The nodes are independent: each chunk of nodes keeps its own pairs,
    // and the chunks are put together in node order.
    constexpr std::size_t kChunk = 4096;
    std::vector<std::vector<std::array<int, 3>>> found((N + kChunk - 1) / kChunk);
    ParallelChunks(N, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<std::array<int, 3>>& out = found[begin / kChunk];
        std::vector<Sector> fan;
        std::vector<int> order;
        for (std::size_t n = begin; n < end; ++n) {
            const int m = int(n);
            const P3& c = nodes[n];
            fan.clear();
            std::sort(list.begin() + first[n], list.begin() + first[n + 1]);
            for (int i = first[n]; i < first[n + 1]; ++i) {
                Sector f{list[std::size_t(i)], 0, 0, 0, 0};
                if (!sector(f.t, m, f.a, f.b)) continue; // no area: not a fold here
                const P3& pa = nodes[std::size_t(f.a)];
                const P3& pb = nodes[std::size_t(f.b)];
                f.start = PseudoAngle(pa.x - c.x, pa.y - c.y);
                double w = PseudoAngle(pb.x - c.x, pb.y - c.y) - f.start;
                if (w < 0) w += turn;
                f.width = w;
                fan.push_back(f);
            }
            if (fan.size() > kManySectors && Tiled(m, fan, order)) continue;
            for (std::size_t i = 0; i < fan.size(); ++i)
                for (std::size_t j = i + 1; j < fan.size(); ++j) {
                    const Sector& s = fan[i];
                    const Sector& u = fan[j];
                    double d = u.start - s.start;
                    if (d < 0) d += turn;
                    if (d > s.width + margin && d < turn - u.width - margin) continue;
                    // Neighbours across an edge from n (one's end ray the other's
                    // start ray) never overlap here: both sectors run
                    // counter-clockwise with area, so their far corners lie on
                    // either side of the shared edge by the exact signs already
                    // taken. A fold of two triangles on one side of an edge
                    // gives them the same start or end ray, tested below.
                    if (s.b == u.a || s.a == u.b) continue;
                    const bool overlap = inside(m, s.a, s.b, u.a) || inside(m, s.a, s.b, u.b) ||
                                         inside(m, u.a, u.b, s.a) || inside(m, u.a, u.b, s.b) ||
                                         sameRay(m, s.a, u.a) || sameRay(m, s.b, u.b);
                    if (overlap) out.push_back({m, s.t, u.t});
                }
        }
    });
    for (const auto& chunk : found)
        pairs.insert(pairs.end(), chunk.begin(), chunk.end());
}

bool TriangleNetwork::CanFlip(int t, int e) const {
    int n, m;
    if (!GetNeighbour(t, e, n, m) || IsRemoved(n)) return false;
    const int* c = &tris[3 * std::size_t(t)];
    const P3& p = nodes[std::size_t(c[e])];
    const P3& q = nodes[std::size_t(c[(e + 1) % 3])];
    const P3& r = nodes[std::size_t(c[(e + 2) % 3])];
    const P3& s = nodes[std::size_t(tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)])];
    const double t2 = tolerance * tolerance;
    GeSegment rs = MakeSegment(r.x, r.y, s.x, s.y);
    if (PointNearSegment(p.x, p.y, rs, t2) || PointNearSegment(q.x, q.y, rs, t2)) return false;
    double x, y;
    if (CrossSegments(MakeSegment(p.x, p.y, q.x, q.y), rs, x, y, t2) != 3) return false;
    // r may lie within the tolerance on s's side of p-q (a flat triangle
    // folded into its neighbour: the swap undoes the fold), but p and q must
    // lie strictly on either side of the new diagonal, or the two new
    // triangles would overlap.
    const double orp = Orient2d(&r.x, &s.x, &p.x), orq = Orient2d(&r.x, &s.x, &q.x);
    return (orp > 0 && orq < 0) || (orp < 0 && orq > 0);
}

void TriangleNetwork::FlipEdge(int t, int e, int& first, int& second) {
    int n, m;
    first = second = -1;
    if (!GetNeighbour(t, e, n, m)) return;
    const int* c = &tris[3 * std::size_t(t)];
    int p = c[e], q = c[(e + 1) % 3], r = c[(e + 2) % 3];
    int s = tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)];
    RemoveTri(t);
    RemoveTri(n);
    first = AddTri(p, r, s);
    second = AddTri(q, r, s);
}

bool TriangleNetwork::TryCollapseNode(int a, int b) {
    struct New {
        int x, y;
    };
    // Kept from call to call: the flat-triangle fix makes hundreds of
    // thousands of them, and their allocations were a fifth of its time.
    // (One thread-local look-up a call: in the library each costs a call.)
    struct Scratch {
        std::vector<int> list, positions;
        std::vector<New> made;
        std::vector<std::array<int, 3>> uses; // smaller node, larger node, new triangles on it
    };
    static thread_local Scratch scratch;
    Scratch& kept = scratch;
    std::vector<int>& list = kept.list;
    std::vector<int>& positions = kept.positions;
    GetNodeStar(a, b, list, positions);
    if (list.empty()) return false;
    auto orient = [&](int u, int v, int w) {
        return Orient2d(&nodes[std::size_t(u)].x, &nodes[std::size_t(v)].x, &nodes[std::size_t(w)].x);
    };
    // live triangles on u-v, those of the fan counted or not
    auto live = [&](int u, int v, bool fanToo) {
        const EdgeRecord* r = LookUpEdge<const EdgeRecord>(edges, longLists_, longPlace_, kListedEdges,
                                                           std::min(u, v), std::max(u, v));
        int n = 0;
        if (r)
            for (int f : r->tri)
                if (f != -1 && !IsRemoved(f) &&
                    (fanToo || std::find(list.begin(), list.end(), f) == list.end()))
                    ++n;
        return n;
    };
    std::vector<New>& made = kept.made;
    made.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int* c = &tris[3 * std::size_t(list[i])];
        const int p = positions[i];
        const int x = c[(p + 1) % 3], y = c[(p + 2) % 3];
        // A border edge a-e of the fan becomes b-e (or goes with its
        // triangle when that lies on a-b): a must lie on b-e within the
        // tolerance, or the network would lose a sliver along its border,
        // and never on the side of the new triangle b-e-z, or it would widen
        // over the notch at a, where other triangles may lie.
        for (auto [e, z] : {std::pair{x, y}, std::pair{y, x}}) {
            if (e == b || live(a, e, true) != 1) continue;
            const P3& A = nodes[std::size_t(a)];
            const P3& B = nodes[std::size_t(b)];
            const P3& E = nodes[std::size_t(e)];
            if (!PointNearSegment(A.x, A.y, MakeSegment(B.x, B.y, E.x, E.y), tolerance * tolerance))
                return false;
            if (z == b) continue;
            const double oa = orient(b, e, a), oz = orient(b, e, z);
            if (oa != 0 && (oa > 0) == (oz > 0)) return false;
        }
        if (x == b || y == b) continue;
        // a triangle that would lose its area or turn over
        const double o = orient(a, x, y), u = orient(b, x, y);
        if (u == 0 || (o > 0 && u < 0) || (o < 0 && u > 0)) return false;
        made.push_back({x, y});
    }
    // No edge may end up with more than two triangles.
    std::vector<std::array<int, 3>>& uses = kept.uses;
    uses.clear();
    auto use = [&](int u, int v) {
        if (u > v) std::swap(u, v);
        for (auto& e : uses)
            if (e[0] == u && e[1] == v) {
                ++e[2];
                return;
            }
        uses.push_back({u, v, 1});
    };
    for (const New& t : made) {
        use(b, t.x);
        use(t.x, t.y);
        use(t.y, b);
    }
    for (const auto& e : uses)
        if (e[2] + live(e[0], e[1], false) > 2) return false;
    for (int t : list)
        RemoveTri(t);
    for (const New& t : made)
        AddTri(b, t.x, t.y);
    return true;
}

bool TriangleNetwork::FixFlatTriangles(double tol) {
    const double t2 = tol * tol;
    int changes = 0;
    std::vector<std::array<int, 2>> swaps;
    // The first corner of a triangle within the tolerance of its opposite
    // edge: nodes do not move here and a triangle's corners never change,
    // so it is found ahead in chunks for the triangles there are now (3: none).
    const auto flatCorner = [&](int t) {
        const int* c = &tris[3 * std::size_t(t)];
        for (int i = 0; i < 3; ++i) {
            const P3& P = nodes[std::size_t(c[i])];
            const P3& A = nodes[std::size_t(c[(i + 1) % 3])];
            const P3& B = nodes[std::size_t(c[(i + 2) % 3])];
            if (PointNearSegment(P.x, P.y, MakeSegment(A.x, A.y, B.x, B.y), t2)) return i;
        }
        return 3;
    };
    // A triangle whose every corner lies clearly farther than the tolerance
    // from the line of its opposite edge (its least height, twice its area
    // over its longest edge, beyond twice the tolerance and the rounding of
    // the foot at survey coordinates) has no flat corner: most of them are
    // passed by this one test before the three exact ones.
    constexpr double kFootRounding = 1e-6;
    const double far2 = (2 * tol + kFootRounding) * (2 * tol + kFootRounding);
    const auto clearlyNotFlat = [&](int t) {
        const int* c = &tris[3 * std::size_t(t)];
        const P3& P = nodes[std::size_t(c[0])];
        const P3& A = nodes[std::size_t(c[1])];
        const P3& B = nodes[std::size_t(c[2])];
        const double ux = A.x - P.x, uy = A.y - P.y, vx = B.x - P.x, vy = B.y - P.y;
        const double cross = ux * vy - uy * vx;
        const double longest2 =
            std::max({ux * ux + uy * uy, vx * vx + vy * vy, (vx - ux) * (vx - ux) + (vy - uy) * (vy - uy)});
        return cross * cross > far2 * longest2;
    };
    const int before = TriangleCount();
    // the first flat corner of each triangle there is now (3: none), in
    // chunks into storage of the calling thread
    constexpr std::size_t kChunk = 16384;
    std::vector<std::uint8_t> corner;
    SizeFaulted(corner, std::size_t(before));
    ParallelChunks(std::size_t(before), kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t)
            corner[t] = std::uint8_t(IsRemoved(int(t)) || clearlyNotFlat(int(t)) ? 3 : flatCorner(int(t)));
    });
    const auto fix = [&](int t, int first) {
        for (int i = first; i < 3; ++i) {
            const int* c = &tris[3 * std::size_t(t)];
            const int pi = c[i], a = c[(i + 1) % 3], b = c[(i + 2) % 3];
            const P3& P = nodes[std::size_t(pi)];
            const P3& A = nodes[std::size_t(a)];
            const P3& B = nodes[std::size_t(b)];
            if (!PointNearSegment(P.x, P.y, MakeSegment(A.x, A.y, B.x, B.y), t2)) continue;
            double da = (P.x - A.x) * (P.x - A.x) + (P.y - A.y) * (P.y - A.y);
            double db = (P.x - B.x) * (P.x - B.x) + (P.y - B.y) * (P.y - B.y);
            // A merge that would fold, overlap or cut off a neighbour, or put
            // a third triangle on an edge, is not made; the two nodes may
            // still merge the other way round (a border corner into an inner
            // node), or else the corner is swapped away where the neighbour
            // allows.
            if ((da <= t2 && (TryCollapseNode(pi, a) || TryCollapseNode(a, pi))) ||
                (db <= t2 && (TryCollapseNode(pi, b) || TryCollapseNode(b, pi))))
                ++changes;
            else
                swaps.push_back({t, (i + 1) % 3});
            break;
        }
    };
    // in triangle order: those found, then those the fix adds
    for (int t = 0; t < before; ++t)
        if (corner[std::size_t(t)] < 3 && !IsRemoved(t)) fix(t, corner[std::size_t(t)]);
    for (int t = before; t < TriangleCount(); ++t)
        if (!IsRemoved(t)) fix(t, flatCorner(t));
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = swaps.size(); k-- > 0;) {
            auto [t, e] = swaps[k];
            if (t < 0 || IsRemoved(t)) continue;
            if (!CanFlip(t, e)) continue;
            int f, g;
            FlipEdge(t, e, f, g);
            ++changes;
            changed = true;
            swaps[k][0] = -1; // done
        }
    }
    return changes > 0;
}

bool TriangleNetwork::TraceBoundaries() {
    boundaries.clear();
    // Border edges directed with their triangle on the left, found in chunks
    // of the triangles over the threads (the network is only read) and
    // listed in triangle order.
    constexpr std::size_t kChunk = std::size_t(1) << 14;
    const std::size_t count = std::size_t(TriangleCount());
    // (first each node's own records mark the side of their one triangle
    // where they are border edges: one read of every list instead of three
    // look-ups a triangle, and only the few triangles with a border side
    // need their orientation)
    std::vector<std::uint8_t> sides(count, 0); // bit k: edge k of the triangle
    ParallelChunks(edges.size(), kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t a = begin; a < end; ++a)
            for (const EdgeRecord& r : edges[a]) {
                if ((r.tri[0] == -1) == (r.tri[1] == -1)) continue;
                const int i = r.tri[0] == -1 ? 1 : 0;
                std::atomic_ref<std::uint8_t>(sides[std::size_t(r.tri[i])])
                    .fetch_or(std::uint8_t(1u << r.edge[i]), std::memory_order_relaxed);
            }
    });
    std::vector<std::vector<std::pair<int, int>>> found((count + kChunk - 1) / kChunk);
    ParallelChunks(count, kChunk, [&](int, std::size_t begin, std::size_t end) {
        std::vector<std::pair<int, int>> border;
        for (std::size_t t = begin; t < end; ++t) {
            if (removed_[t] || sides[t] == 0) continue;
            int s[3] = {tris[3 * t], tris[3 * t + 1], tris[3 * t + 2]};
            // turned clockwise, edge k runs along the ascending triple's edge 2 - k
            const bool clockwise = IsClockwise(int(t));
            if (clockwise) std::swap(s[1], s[2]);
            for (int k = 0; k < 3; ++k)
                if (sides[t] >> (clockwise ? 2 - k : k) & 1) border.push_back({s[k], s[(k + 1) % 3]});
        }
        found[begin / kChunk] = std::move(border);
    });
    std::unordered_map<int, std::vector<std::pair<int, int>>> out; // node -> (next node, edge id)
    std::vector<std::pair<int, int>> list;
    for (const auto& border : found)
        for (auto [a, b] : border) {
            out[a].push_back({b, int(list.size())});
            list.push_back({a, b});
        }
    found = {};
    // Chain them: at each node the first unused edge clockwise from the way
    // back, which keeps to the fan of triangles the chain arrived along. When
    // the chain comes back to a node it passed (a pinch), the loop since then
    // is a ring of its own: no ring passes a node twice.
    Rings rings;
    std::vector<char> used(list.size(), 0);
    std::vector<int> where(nodes.size(), -1); // position of a node in the chain
    std::vector<int> chain;
    for (std::size_t e0 = 0; e0 < list.size(); ++e0) {
        if (used[e0]) continue;
        used[e0] = 1;
        chain = {list[e0].first, list[e0].second};
        where[std::size_t(chain[0])] = 0;
        where[std::size_t(chain[1])] = 1;
        std::size_t e = e0;
        while (chain.back() != chain.front()) {
            const int a = list[e].first, b = list[e].second;
            const P3& pb = nodes[std::size_t(b)];
            const P3& pa = nodes[std::size_t(a)];
            const double back = std::atan2(pa.y - pb.y, pa.x - pb.x);
            int best = -1;
            double bestTurn = 0;
            auto it = out.find(b);
            if (it != out.end())
                for (auto [w, id] : it->second) {
                    if (used[std::size_t(id)]) continue;
                    const P3& pw = nodes[std::size_t(w)];
                    double turn = back - std::atan2(pw.y - pb.y, pw.x - pb.x);
                    while (turn <= 0)
                        turn += 2 * M_PI;
                    while (turn > 2 * M_PI)
                        turn -= 2 * M_PI;
                    if (best < 0 || turn < bestTurn) {
                        best = id;
                        bestTurn = turn;
                    }
                }
            if (best < 0) {
                // nothing leaves the node the chain reached: the border is not closed
                std::wstring text;
                wchar_t buf[96];
                for (int n : chain) {
                    std::swprintf(buf, sizeof buf / sizeof buf[0], L"%.9f,%.9f ", nodes[std::size_t(n)].x,
                                  nodes[std::size_t(n)].y);
                    text += buf;
                }
                KernelTrace(L"KV::错误, 发现断头边界!!!");
                KernelTrace(L"KV::出错的边界 pl %ls", text.c_str());
                return false;
            }
            e = std::size_t(best);
            used[e] = 1;
            const int w = list[e].second;
            const int k = where[std::size_t(w)];
            if (k > 0) {
                // a pinch at w: the loop from w round to w goes off as a ring
                rings.emplace_back(chain.begin() + k, chain.end());
                rings.back().push_back(w);
                for (std::size_t m = std::size_t(k) + 1; m < chain.size(); ++m)
                    where[std::size_t(chain[m])] = -1;
                chain.resize(std::size_t(k) + 1);
            } else {
                if (k < 0) where[std::size_t(w)] = int(chain.size());
                chain.push_back(w);
            }
        }
        for (int n : chain)
            where[std::size_t(n)] = -1;
        rings.push_back(chain);
    }
    MergeTouchingRings(rings);
    return RingsToPolygons(rings, boundaries);
}

void TriangleNetwork::MergeTouchingRings(Rings& rings) const {
    // Rings are kept under ids in the order they were made. Taking two rings
    // out keeps the order of the others and new rings go to the end, so ids
    // compare as list positions do. Every node lists the rings that hold it:
    // the rings sharing nodes with one ring are found from its own nodes,
    // without passing over all the others.
    Rings ring(std::make_move_iterator(rings.begin()), std::make_move_iterator(rings.end()));
    std::vector<int> next, prev;
    std::unordered_map<int, std::vector<int>> holders;
    auto book = [&](int id) {
        const std::vector<int>& r = ring[std::size_t(id)];
        for (std::size_t p = 0; p + 1 < r.size(); ++p) {
            std::vector<int>& h = holders[r[p]];
            if (h.empty() || h.back() != id) h.push_back(id);
        }
    };
    const int count = int(ring.size());
    next.resize(std::size_t(count));
    prev.resize(std::size_t(count));
    for (int id = 0; id < count; ++id) {
        next[std::size_t(id)] = id + 1 < count ? id + 1 : -1;
        prev[std::size_t(id)] = id - 1;
        book(id);
    }
    int head = count > 0 ? 0 : -1, tail = count - 1;
    std::vector<char> alive(std::size_t(count), 1);
    std::vector<int> shared(std::size_t(count), 0); // per ring: positions of the current ring it holds
    std::vector<int> touched;
    auto unlink = [&](int id) {
        const int p = prev[std::size_t(id)], n = next[std::size_t(id)];
        (p >= 0 ? next[std::size_t(p)] : head) = n;
        (n >= 0 ? prev[std::size_t(n)] : tail) = p;
        alive[std::size_t(id)] = 0;
    };
    auto append = [&](std::vector<int> r) {
        const int id = int(ring.size());
        ring.push_back(std::move(r));
        next.push_back(-1);
        prev.push_back(tail);
        alive.push_back(1);
        shared.push_back(0);
        (tail >= 0 ? next[std::size_t(tail)] : head) = id;
        tail = id;
        book(id);
    };
    int n = count;
    for (int i = 0, cur = head; i < n - 1 && cur >= 0;) {
        const std::vector<int>& ri = ring[std::size_t(cur)];
        const int li = int(ri.size()) - 1;
        // the first ring after this one holding two or more of its positions
        int j = -1;
        for (int p = 0; p < li; ++p)
            for (int id : holders[ri[std::size_t(p)]]) {
                if (id <= cur || !alive[std::size_t(id)]) continue;
                if (shared[std::size_t(id)]++ == 0) touched.push_back(id);
                if (shared[std::size_t(id)] == 2 && (j < 0 || id < j)) j = id;
            }
        for (int id : touched)
            shared[std::size_t(id)] = 0;
        touched.clear();
        if (j < 0) {
            ++i;
            cur = next[std::size_t(cur)];
            continue;
        }
        const std::vector<int>& rj = ring[std::size_t(j)];
        const int lj = int(rj.size()) - 1;
        std::unordered_map<int, int> first; // node -> its first position in ring j
        for (int q = 0; q < lj; ++q)
            first.emplace(rj[std::size_t(q)], q);
        std::vector<std::pair<int, int>> match; // (position in ring i, first position in ring j)
        for (int p = 0; p < li; ++p) {
            auto f = first.find(ri[std::size_t(p)]);
            if (f != first.end()) match.push_back({p, f->second});
        }
        // ring k: ring i from match k to match k + 1, then ring j back from
        // after match k + 1 to before match k
        const std::size_t m = match.size();
        Rings made(m);
        for (std::size_t k = 0; k < m; ++k) {
            const auto [pk, qk] = match[k];
            const auto [pn, qn] = match[(k + 1) % m];
            std::vector<int>& r = made[k];
            for (int p = pk;; p = (p + 1) % li) {
                r.push_back(ri[std::size_t(p)]);
                if (p == pn) break;
            }
            for (int q = (qn + 1) % lj; q != qk; q = (q + 1) % lj)
                r.push_back(rj[std::size_t(q)]);
            r.push_back(r.front());
        }
        for (std::vector<int>& r : made)
            append(std::move(r));
        // the same position again: the ring after this one, ring j aside
        int after = next[std::size_t(cur)];
        if (after == j) after = next[std::size_t(j)];
        unlink(j);
        unlink(cur);
        n -= 2;
        cur = after;
    }
    rings.clear();
    for (int id = head; id >= 0; id = next[std::size_t(id)])
        rings.push_back(std::move(ring[std::size_t(id)]));
}

bool TriangleNetwork::RingsToPolygons(const Rings& rings, std::vector<CKvCGALPolygonWithHoles>& out) const {
    out.clear();
    struct Outer {
        CKvCGALPolygon polygon;
        double area2, box[4];
        std::vector<std::size_t> holes;
    };
    std::vector<Outer> outers;
    std::vector<CKvCGALPolygon> holes;
    for (const std::vector<int>& r : rings) {
        if (r.empty()) continue;
        CKvCGALPolygon poly;
        const std::size_t count = r.size() - 1 + (r.back() != r.front() ? 1 : 0);
        for (std::size_t k = 0; k < count; ++k)
            poly.Add(KvPoint2d(nodes[std::size_t(r[k])].x, nodes[std::size_t(r[k])].y));
        if (poly.IsClockwise()) {
            holes.push_back(std::move(poly));
            continue;
        }
        Outer o{std::move(poly), 0, {1e300, 1e300, -1e300, -1e300}, {}};
        o.area2 = o.polygon.SignedArea2();
        for (const KvPoint2d& q : o.polygon.Points()) {
            o.box[0] = std::min(o.box[0], q.x);
            o.box[1] = std::min(o.box[1], q.y);
            o.box[2] = std::max(o.box[2], q.x);
            o.box[3] = std::max(o.box[3], q.y);
        }
        outers.push_back(std::move(o));
    }
    // A hole goes to the smallest outline round it: with outlines nested
    // (an island in a hole), the larger ones hold it as well.
    bool placed = true;
    for (std::size_t h = 0; h < holes.size(); ++h) {
        const auto& pts = holes[h].Points();
        const KvPoint2d probe((pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2);
        Outer* best = nullptr;
        for (Outer& o : outers)
            if (probe.x > o.box[0] && probe.y > o.box[1] && probe.x < o.box[2] && probe.y < o.box[3] &&
                (!best || o.area2 < best->area2) && o.polygon.HasOnBoundedSide(probe))
                best = &o;
        if (best)
            best->holes.push_back(h);
        else
            placed = false;
    }
    for (const Outer& o : outers) {
        CKvCGALPolygonWithHoles p;
        p.SetBoundary(o.polygon);
        for (std::size_t h : o.holes)
            p.AddHole(holes[h]);
        out.push_back(std::move(p));
    }
    return placed;
}

} // namespace trimesh

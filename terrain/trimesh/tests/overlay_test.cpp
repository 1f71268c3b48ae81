// The overlay of two triangles and the small-polygon triangulation against
// the straightforward forms they replaced (kept here as the reference): the
// same answer, the same corners in the same order from the same first
// corner, the same elevations and the same triples, to the last bit, on
// random and degenerate pairs at survey coordinates.
#include "geom.h"
#include "network.h"
#include "predicates.h"
#include "surveyorigin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace trimesh;

namespace {

// ---------------------------------------------------------------- the reference

namespace reference {

// Orders by x, then y, and ignores z. Crossing and SideOf use it to give a segment one fixed
// direction, so that its two ways round are computed from the same operands.
bool Less(const P3& a, const P3& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Exact comparison in plan only: corners a rounding step apart stay distinct, while two that
// differ only in elevation count as one.
bool Same(const P3& a, const P3& b) {
    return a.x == b.x && a.y == b.y;
}

// Passes the address of x for each point, so y must directly follow x in P3. Positive means c lies
// left of a to b.
double Orient(const P3& a, const P3& b, const P3& c) {
    return Orient2d(&a.x, &b.x, &c.x);
}

// Twice the signed area in plain floating point. It serves only for summed polygon areas;
// decisions about single corners go through Orient2d.
double Cross(const P3& o, const P3& a, const P3& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Returns the crossing point of pq and rs, with z the height of the first segment minus that of
// the second. For p=(0,0), q=(2,0), r=(1,-1), s=(1,3): den = 8, t = 4/8 = 0.5, u = 2/8 = 0.25,
// giving the point (1,0). The endpoint swaps come first because the rounding of t and u depends on
// direction.
P3 Crossing(P3 p, P3 q, P3 r, P3 s) {
    if (Less(q, p)) std::swap(p, q);
    if (Less(s, r)) std::swap(r, s);
    const double d1x = q.x - p.x, d1y = q.y - p.y, d2x = s.x - r.x, d2y = s.y - r.y;
    const double wx = r.x - p.x, wy = r.y - p.y;
    const double den = d1x * d2y - d1y * d2x;
    const double t = (wx * d2y - wy * d2x) / den, u = (wx * d1y - wy * d1x) / den;
    return {p.x + t * d1x, p.y + t * d1y, (p.z + t * (q.z - p.z)) - (r.z + u * (s.z - r.z))};
}

// Gives the side of the line pq on which a point lies, with points within the tolerance counted as
// on it. It keeps references to p and q, so both must outlive it and stay unchanged.
struct SideOf {
    SideOf(const P3& p, const P3& q, double tol2) : swap(Less(q, p)), u(swap ? q : p), v(swap ? p : q) {
        // The orientation value is distance times edge length, so comparing squares avoids a root.
        // With length 10 and tolerance 0.001 the limit is 1e-4; a point 0.0005 away has o = 0.005,
        // o*o = 2.5e-5, and becomes 0. A limit of -1 turns the snapping off, as no square is that
        // small.
        limit = tol2 > 0 ? tol2 * ((v.x - u.x) * (v.x - u.x) + (v.y - u.y) * (v.y - u.y)) : -1;
    }
    double operator()(const P3& c) const {
        double o = Orient(u, v, c);
        if (o != 0 && o * o <= limit) o = 0;
        // The value was computed along the sorted direction; the sign is turned back to that of p
        // to q.
        return swap ? -o : o;
    }
    // Must stay declared before u and v: members are initialised in declaration order, and both
    // references are chosen by this flag.
    bool swap;
    const P3& u;
    const P3& v;
    double limit;
};

// The corners sorted by std::atan2 about their mean.
bool Overlay(const P3 (&first)[3], const P3 (&second)[3], std::vector<P3>& out, double tol) {
    const double tol2 = tol * tol;
    // Cleared before the first early return, so a false result leaves the output empty.
    out.clear();
    // Working copies, because the corners are reordered below to make both triangles
    // counterclockwise.
    P3 a[3] = {first[0], first[1], first[2]};
    P3 b[3] = {second[0], second[1], second[2]};
    const double oa = Orient(a[0], a[1], a[2]), ob = Orient(b[0], b[1], b[2]);
    if (oa == 0 || ob == 0) return false;
    if (oa < 0) std::swap(a[1], a[2]);
    if (ob < 0) std::swap(b[1], b[2]);
    double sa[3][3], sb[3][3];
    // sa[k][i] is the side of a's corner i against b's edge k. If all three corners are strictly
    // outside one edge, that edge separates the triangles; a zero does not separate them.
    for (int k = 0; k < 3; ++k) {
        const SideOf side(b[k], b[(k + 1) % 3], tol2);
        for (int i = 0; i < 3; ++i)
            sa[k][i] = side(a[i]);
        if (sa[k][0] < 0 && sa[k][1] < 0 && sa[k][2] < 0) return false;
    }
    for (int k = 0; k < 3; ++k) {
        const SideOf side(a[k], a[(k + 1) % 3], tol2);
        for (int i = 0; i < 3; ++i)
            sb[k][i] = side(b[i]);
        if (sb[k][0] < 0 && sb[k][1] < 0 && sb[k][2] < 0) return false;
    }
    P3 pts[12];
    int n = 0;
    auto add = [&](const P3& p) {
        // The first point at a position wins, so the order of the three passes below decides which
        // elevation is kept: corners of a, then corners of b, then crossings.
        for (int i = 0; i < n; ++i)
            if (Same(pts[i], p)) return;
        pts[n++] = p;
    };
    // Corners of a inside or on b. The z of a result corner is the elevation of the first triangle
    // minus that of the second, here and in the next two passes.
    for (int i = 0; i < 3; ++i)
        if (sa[0][i] >= 0 && sa[1][i] >= 0 && sa[2][i] >= 0)
            add({a[i].x, a[i].y, a[i].z - PlaneHeight(b[0], b[1], b[2], a[i].x, a[i].y)});
    for (int i = 0; i < 3; ++i)
        if (sb[0][i] >= 0 && sb[1][i] >= 0 && sb[2][i] >= 0)
            add({b[i].x, b[i].y, PlaneHeight(a[0], a[1], a[2], b[i].x, b[i].y) - b[i].z});
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
            // Both edges must pass strictly from one side of the other to the other side. A zero
            // means a corner on the edge line, which is left to the corner passes above.
            const double s1 = sa[l][k], s2 = sa[l][(k + 1) % 3];
            const double s3 = sb[k][l], s4 = sb[k][(l + 1) % 3];
            if (((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0)))
                add(Crossing(a[k], a[(k + 1) % 3], b[l], b[(l + 1) % 3]));
        }
    if (n < 3) return false;
    // The mean is summed as offsets from the first point, which keeps low digits that large
    // coordinates would lose.
    double cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
        cx += pts[i].x - pts[0].x;
        cy += pts[i].y - pts[0].y;
    }
    cx = pts[0].x + cx / n;
    cy = pts[0].y + cy / n;
    double ang[12];
    int order[12];
    for (int i = 0; i < n; ++i) {
        ang[i] = std::atan2(pts[i].y - cy, pts[i].x - cx);
        order[i] = i;
    }
    // Sorts indices by rising angle, so the corners come out counterclockwise, starting with the
    // smallest angle, just past the negative x direction.
    std::sort(order, order + n, [&](int i, int j) { return ang[i] < ang[j]; });
    double area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += Cross(pts[order[0]], pts[order[i]], pts[order[i + 1]]);
    // Written as a negation so that a NaN area is refused along with zero and negative ones.
    if (!(area > 0)) return false;
    for (int i = 0; i < n; ++i)
        out.push_back(pts[order[i]]);
    return true;
}

// Cuts ears off the outline until three corners remain. For (0,0), (1,0), (2,0), (2,2), (0,2) it
// gives 4,0,1 then 4,1,2 then 2,3,4.
bool Triangulate(const std::vector<P3>& poly, std::vector<int>& triples) {
    triples.clear();
    const int n = int(poly.size());
    if (n < 3) return false;
    std::vector<int> idx(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        idx[std::size_t(i)] = i;
    double area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += Cross(poly[0], poly[std::size_t(i)], poly[std::size_t(i + 1)]);
    // Only the index list is reversed, so the triples still refer to positions in the caller's
    // polygon.
    if (area < 0) std::reverse(idx.begin(), idx.end());
    auto orient = [&](int a, int b, int c) {
        return Orient2d(&poly[std::size_t(a)].x, &poly[std::size_t(b)].x, &poly[std::size_t(c)].x);
    };
    while (idx.size() > 3) {
        const std::size_t m = idx.size();
        bool cut = false;
        for (std::size_t i = 0; i < m && !cut; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // A collinear corner is no ear; it stays in the list until a neighbouring cut makes it
            // convex.
            if (orient(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                int p = idx[j];
                // Compares indices, not positions. A repeated corner with another index is
                // therefore tested, and lying on the ear's boundary it blocks the cut.
                if (p == a || p == b || p == c) continue;
                if (orient(a, b, p) >= 0 && orient(b, c, p) >= 0 && orient(c, a, p) >= 0) empty = false;
            }
            if (!empty) continue;
            triples.insert(triples.end(), {a, b, c});
            // Setting cut ends the scan, and the next round starts again from the front of the
            // list; this fixes the order of the triples.
            idx.erase(idx.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        // No ear left: the triples already cut are dropped, so a refusal gives an empty list.
        if (!cut) {
            triples.clear();
            return false;
        }
    }
    // A flat remainder is left out, and the result still counts as success if an ear was cut
    // before it.
    if (orient(idx[0], idx[1], idx[2]) <= 0) return !triples.empty();
    triples.insert(triples.end(), {idx[0], idx[1], idx[2]});
    return true;
}

} // namespace reference

// ---------------------------------------------------------------- generated pairs

bool SameBits(const std::vector<P3>& a, const std::vector<P3>& b) {
    // Comparing bytes also tells 0.0 from -0.0, which == would not. The empty check keeps possibly
    // null data pointers out of memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(P3)) == 0);
}

// Pairs of a kind: two random triangles, and the degenerate meetings of the
// triangles of two triangulations.
enum class Kind {
    Random,
    SharedCorner,
    SharedEdge,
    CornerOnEdge,
    OnEdgeLine,
    Tiny,
    Sliver,
    Congruent,
    Lattice
};

class Pairs {
public:
    explicit Pairs(unsigned seed) : rng_(seed) {}

    // Starts from two random triangles near one origin, then overwrites the corners that make the
    // kind; those not overwritten stay random.
    void Make(Kind kind, P3 (&a)[3], P3 (&b)[3]) {
        const double size = std::pow(10.0, Uniform(-3, 1.7)); // 1 mm to 50 m
        const P3 o{kX0 + Uniform(0, 1000), kY0 + Uniform(0, 1000), 100};
        for (P3& p : a)
            p = Near(o, size);
        for (P3& p : b)
            p = Near(o, size);
        const int i = Index(), j = (i + 1) % 3;
        switch (kind) {
        case Kind::Random:
            break;
        case Kind::SharedCorner:
            b[Index()] = a[i];
            break;
        case Kind::SharedEdge: // the neighbour across, or a triangle on the same side
            b[0] = a[j];
            b[1] = a[i];
            break;
        case Kind::CornerOnEdge:
            // Rounding usually leaves this point slightly off the edge line, which brings the
            // tolerance into play.
            b[0] = Along(a[i], a[j], Uniform(0, 1));
            break;
        case Kind::OnEdgeLine: // a's corner on (or next to) b's edge line
            b[0] = a[i];
            // A factor from 1 to 3 puts b[1] at or beyond a[j], so b's edge covers the whole of
            // a's edge.
            b[1] = Along(a[i], a[j], Uniform(1, 3));
            break;
        case Kind::Tiny: // a polygon of micrometres at a's corner
            for (P3& p : b)
                p = Near(a[i], std::pow(10.0, Uniform(-7, -4)));
            break;
        case Kind::Sliver: { // a needle across a
            const P3 m = Along(a[i], a[j], 0.5);
            // b[1] mirrors b[0] through the midpoint m, so the needle passes through a's edge. The
            // small shift of b[2] in x gives it its width.
            b[0] = Near(m, 2 * size);
            b[1] = Along(b[0], m, 2.0);
            b[2] = Along(b[0], b[1], Uniform(0, 1));
            b[2].x += std::pow(10.0, Uniform(-9, -5));
            break;
        }
        case Kind::Congruent:
            // The reversed corner order gives b the opposite orientation to a, so one of the two
            // has to be turned round.
            b[0] = a[2];
            b[1] = a[1];
            b[2] = a[0];
            for (P3& p : b)
                p.z -= Uniform(-1, 1);
            break;
        case Kind::Lattice: { // corners on a half-metre lattice: exact collinear runs, axis-parallel edges
            const P3 base{std::floor(o.x), std::floor(o.y), 100};
            for (P3* t : {a, b})
                for (int k = 0; k < 3; ++k)
                    t[k] = {base.x + 0.5 * Small(), base.y + 0.5 * Small(), Uniform(90, 110)};
            break;
        }
        }
    }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Index() { return int(rng_() % 3); }
    int Small() { return int(rng_() % 5); }
    // Braces evaluate their elements left to right, so the order of the random draws is fixed.
    P3 Near(const P3& c, double r) { return {c.x + Uniform(-r, r), c.y + Uniform(-r, r), Uniform(95, 105)}; }
    static P3 Along(const P3& p, const P3& q, double t) {
        return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
    }

private:
    std::mt19937_64 rng_;
};

TEST(OverlayExact, GivesTheReferencePolygonsToTheLastBit) {
    const Kind kinds[] = {Kind::Random,       Kind::SharedCorner, Kind::SharedEdge,
                          Kind::CornerOnEdge, Kind::OnEdgeLine,   Kind::Tiny,
                          Kind::Sliver,       Kind::Congruent,    Kind::Lattice};
    Pairs gen(20261218);
    std::vector<P3> want, got;
    std::vector<int> wantTriples, gotTriples;
    for (Kind kind : kinds)
        for (double tol : {0.0, 1e-7, 1e-3}) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << ", tolerance " << tol);
            int shared = 0;
            for (int n = 0; n < 800; ++n) {
                P3 a[3], b[3];
                gen.Make(kind, a, b);
                for (int turn = 0; turn < 2; ++turn) { // each triangle as the first
                    const P3(&p)[3] = turn == 0 ? a : b;
                    const P3(&q)[3] = turn == 0 ? b : a;
                    const bool r = reference::Overlay(p, q, want, tol);
                    ASSERT_EQ(OverlayTriangles(p, q, got, tol), r) << n;
                    ASSERT_TRUE(SameBits(got, want)) << n;
                    // The prepared form takes the tolerance here, so the call below passes none;
                    // it must give the same polygon as the direct call.
                    const OverlayFirst first(p, tol);
                    ASSERT_EQ(OverlayTriangles(first, q, got), r) << n;
                    ASSERT_TRUE(SameBits(got, want)) << n;
                    if (!r) continue;
                    ++shared;
                    ASSERT_EQ(TriangulateSmallPolygon(want, gotTriples),
                              reference::Triangulate(want, wantTriples));
                    ASSERT_EQ(gotTriples, wantTriples) << n;
                }
            }
            // Guards against a kind whose pairs all miss, where only refusals would be compared.
            EXPECT_GT(shared, 0); // every kind meets
        }
}

// Polygons the overlay does not make: corners given clockwise, non-convex
// outlines, collinear runs, repeated corners, more corners than an overlay
// gives (the general path).
TEST(OverlayExact, SmallPolygonTriangulationGivesTheReferenceTriples) {
    std::mt19937_64 rng(7);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<int> want, got;
    int tiled = 0, refused = 0;
    for (int k = 0; k < 6000; ++k) {
        // From 3 to 24 corners. Sorted angles round one centre give a counterclockwise outline
        // before the changes below.
        const int n = 3 + int(rng() % 22);
        const double cx = kX0 + uniform(0, 1000), cy = kY0 + uniform(0, 1000),
                     size = std::pow(10.0, uniform(-3, 2));
        std::vector<double> angle(static_cast<std::size_t>(n));
        for (double& t : angle)
            t = uniform(0, 6.283185307179586);
        std::sort(angle.begin(), angle.end());
        std::vector<P3> poly;
        for (double t : angle) {
            const double r = size * (k % 3 == 0 ? 1.0 : uniform(0.2, 1.0)); // convex or star-shaped
            poly.push_back({cx + r * std::cos(t), cy + r * std::sin(t), 0});
        }
        // Convexity goes by k % 3 and the change by k % 5, so 15 successive rounds go through
        // every combination. Remainder 0 leaves the outline as it is.
        switch (k % 5) {
        case 1: // a collinear run: a midpoint between two corners
            poly.insert(poly.begin() + 1, Pairs::Along(poly[0], poly[1], 0.5));
            break;
        case 2: // a repeated corner
            poly.insert(poly.begin() + 1, poly[1]);
            break;
        case 3:
            std::reverse(poly.begin(), poly.end());
            break;
        case 4: // a self-crossing outline
            std::swap(poly[0], poly[poly.size() / 2]);
            break;
        }
        const bool r = reference::Triangulate(poly, want);
        ASSERT_EQ(TriangulateSmallPolygon(poly, got), r) << k;
        ASSERT_EQ(got, want) << k;
        (r ? tiled : refused)++;
    }
    // Both outcomes must occur, or the comparison would have covered only one of them.
    EXPECT_GT(tiled, 0);
    EXPECT_GT(refused, 0);
}

} // namespace

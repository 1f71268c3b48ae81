// The triangle network, its boundary tracing, the overlay and small-polygon
// triangulation, and the builds on them: from triangles, composite, paste,
// volumes between surfaces. The mesh check runs after every change.
#include "check.h"
#include "network.h"
#include "networkcheck.h"
#include "parallel.h"
#include "predicates.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace trimesh;

namespace {

// An nx by ny grid of spacing `step` from (kX0 + x0, kY0 + y0), z = f(local x, local y).
void Grid(CTin& tin, double x0, double y0, int nx, int ny, double step,
          const std::function<double(double, double)>& f) {
    tin.SetTolerance(1e-7);
    AcGePoint3dArray a;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            double x = x0 + i * step, y = y0 + j * step;
            a.append(AcGePoint3d(kX0 + x, kY0 + y, f(x, y)));
        }
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(a, last, status, nullptr), 1);
}

void Check(CTin& tin) {
    EXPECT_EQ(CheckMesh(tin.Imp()->mesh, false), "");
}

// Plan area of the live triangles, and their elevation range.
struct Cover {
    double area = 0, zmin = 1e300, zmax = -1e300;
    int triangles = 0;
};
Cover Measure(CTin& tin) {
    Cover c;
    tin.Imp()->ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        const Vertex *a = t->v[0], *b = t->v[1], *d = t->v[2];
        c.area += 0.5 * ((b->x - a->x) * (d->y - a->y) - (b->y - a->y) * (d->x - a->x));
        for (const Vertex* v : t->v) {
            c.zmin = std::min(c.zmin, v->z);
            c.zmax = std::max(c.zmax, v->z);
        }
        ++c.triangles;
    });
    return c;
}

double At(CTin& tin, double x, double y) {
    double z = -999;
    tin.Interpolate(kX0 + x, kY0 + y, z);
    return z;
}

double Zero(double, double) {
    return 0;
}

// ---------------------------------------------------------------- network records

TEST(TriangleNetworkTest, TrianglesAreStoredAscendingWithEdgeRecordsAtTheSmallerNode) {
    TriangleNetwork net(16, 0, 0, 10, 10, 1e-7);
    for (int i = 0; i < 10; ++i)
        net.AddPoint({double(i), double(i * i % 7), 0}, false);
    ASSERT_EQ(net.AddTri(5, 2, 9), 0);
    EXPECT_EQ(std::vector<int>(net.tris.begin(), net.tris.end()), (std::vector<int>{2, 5, 9}));
    struct Row {
        int a, b, edge;
    } rows[] = {{2, 5, 0}, {5, 9, 1}, {9, 2, 2}};
    for (const Row& r : rows) {
        const auto* rec = net.FindEdge(r.a, r.b);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->tri[0], 0);
        EXPECT_EQ(rec->tri[1], -1);
        EXPECT_EQ(rec->edge[0], r.edge);
    }
    EXPECT_EQ(net.edges[2].size(), 2u);
    EXPECT_EQ(net.edges[5].size(), 1u);
    EXPECT_TRUE(net.edges[9].empty());
    // a repeated node is refused
    EXPECT_EQ(net.AddTri(1, 1, 3), -1);
}

// Every node pair's record, as a scan of the smaller node's list finds it.
const TriangleNetwork::EdgeRecord* ScanEdge(const TriangleNetwork& net, int a, int b) {
    const auto& list = net.edges[std::size_t(std::min(a, b))];
    for (const auto& r : list)
        if (r.other == std::max(a, b)) return &r;
    return nullptr;
}

void ExpectEdgesAsScanned(const TriangleNetwork& net) {
    for (int a = 0; a < net.NodeCount(); ++a)
        for (int b = 0; b < net.NodeCount(); ++b)
            ASSERT_EQ(net.FindEdge(a, b), ScanEdge(net, a, b)) << a << "-" << b;
}

TEST(TriangleNetworkTest, EdgesOfAHubWithManyTrianglesAreFoundAsInItsList) {
    // a hub (node 0) with a closed fan of 40 triangles, a second fan of 24 on
    // the ring's node 1, growing past the hub's list length one at a time
    const int n = 40;
    TriangleNetwork net(128, kX0 - 20, kY0 - 20, kX0 + 40, kY0 + 20, 1e-7);
    net.AddPoint({kX0, kY0, 1}, false);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.141592653589793 * i / n;
        net.AddPoint({kX0 + 10 * std::cos(a), kY0 + 10 * std::sin(a), 0}, false);
    }
    for (int i = 0; i < n; ++i) {
        ASSERT_GE(net.AddTri(0, 1 + i, 1 + (i + 1) % n), 0);
        ExpectEdgesAsScanned(net);
    }
    EXPECT_EQ(net.edges[0].size(), std::size_t(n));
    // a third triangle on a hub edge is refused
    EXPECT_EQ(net.AddTri(0, 1, 20), -1);
    const auto* rec = net.FindEdge(7, 0);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->other, 7);
    EXPECT_NE(rec->tri[1], -1);
    // a second fan outside the ring, on node 1
    const int first = net.NodeCount();
    for (int i = 0; i < 24; ++i)
        net.AddPoint({kX0 + 20 + i, kY0 - 5 - (i % 3), 0}, false);
    for (int i = 0; i + 1 < 24; ++i)
        ASSERT_GE(net.AddTri(1, first + i, first + i + 1), 0);
    ExpectEdgesAsScanned(net);
    EXPECT_EQ(net.FindEdge(0, first), nullptr);
    // neighbours round the hub (the last triangle's first edge is 0-1), then
    // the network compacted after removals
    for (int t = 0; t + 1 < n; ++t) {
        int m = -1, mk = -1;
        ASSERT_TRUE(net.GetNeighbour(t, 0, m, mk));
        EXPECT_EQ(m, (t + n - 1) % n);
    }
    for (int t = 0; t < n; t += 3)
        net.RemoveTri(t);
    ExpectEdgesAsScanned(net);
    net.Compact();
    EXPECT_EQ(net.LiveTriangleCount(), net.TriangleCount());
    ExpectEdgesAsScanned(net);
    EXPECT_GT(net.edges[0].size(), 16u);
}

TEST(TriangleNetworkTest, MergesWithinToleranceNearestWins) {
    TriangleNetwork net(4, 0, 0, 10, 10, 0.25);
    int a = net.AddPoint({1, 1, 5}, false);
    int b = net.AddPoint({1.375, 1, 6}, false);
    struct Row {
        P3 p;
        bool replace;
        int expect;
        double z;
    } rows[] = {
        {{1.125, 1, 7}, false, a, 5}, // merged, elevation kept
        {{1, 1.25, 8}, false, a, 5},  // exactly at the tolerance: merged
        {{1.25, 1, 9}, false, b, 6},  // within both, nearer to b
        {{1.5, 1, 3}, true, b, 3},    // with replace: takes the new point
    };
    for (const Row& r : rows) {
        EXPECT_EQ(net.AddPoint(r.p, r.replace), r.expect);
        EXPECT_EQ(net.nodes[std::size_t(r.expect)].z, r.z);
    }
    EXPECT_EQ(net.NodeCount(), 2);
    EXPECT_EQ(net.FindNode(5, 5), -1);
}

// A unit square of two triangles (nodes 0..3 counter-clockwise from (0, 0)).
void Square(TriangleNetwork& net, double x, double y, int& t1, int& t2) {
    int a = net.AddPoint({x, y, 0}, false), b = net.AddPoint({x + 1, y, 0}, false);
    int c = net.AddPoint({x + 1, y + 1, 0}, false), d = net.AddPoint({x, y + 1, 0}, false);
    t1 = net.AddTri(a, b, c);
    t2 = net.AddTri(a, c, d);
}

TEST(TriangleNetworkTest, ThirdTriangleOnAnEdgeIsRefusedAndNeighboursAreFound) {
    TriangleNetwork net(8, -1, -1, 2, 2, 1e-7);
    int t1, t2;
    Square(net, 0, 0, t1, t2);
    int e = net.AddPoint({2, 2, 0}, false);
    EXPECT_EQ(net.AddTri(0, 2, e), -1); // the diagonal has two triangles already
    EXPECT_EQ(net.TriangleCount(), 2);
    int n, k;
    // t1 = (0, 1, 2): edge 2 runs 2 -> 0, the diagonal
    ASSERT_TRUE(net.GetNeighbour(t1, 2, n, k));
    EXPECT_EQ(n, t2);
    EXPECT_EQ(k, 0); // t2 = (0, 2, 3): edge 0 is (0, 2)
    EXPECT_FALSE(net.GetNeighbour(t1, 0, n, k));
    std::vector<TriangleNetwork::TriangleMask> masks;
    net.GetBoundaryTriangles(masks);
    ASSERT_EQ(masks.size(), 2u);
    for (const auto& m : masks)
        EXPECT_EQ(m.mask, m.triangle == t1 ? 3 : 6); // every edge but the diagonal
    // removal makes the diagonal a border edge of the other triangle
    net.RemoveTri(t2);
    net.GetBoundaryTriangles(masks);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0].triangle, t1);
    EXPECT_EQ(masks[0].mask, 7);
    // the diagonal's record stays with one triangle; an edge with none is no border
    net.RemoveTri(t1);
    const auto* diagonal = net.FindEdge(0, 2);
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->tri[0], -1);
    EXPECT_EQ(diagonal->tri[1], -1);
    EXPECT_TRUE(net.TraceBoundaries());
    EXPECT_TRUE(net.boundaries.empty());
}

TEST(TriangleNetworkTest, CompactRenumbersAndDropsUnusedNodes) {
    TriangleNetwork net(8, -1, -1, 3, 3, 1e-7);
    int t1, t2, t3, t4;
    Square(net, 0, 0, t1, t2);
    Square(net, 1, 0, t3, t4);
    std::vector<int> before = net.tris;
    net.Compact(); // nothing removed: unchanged
    EXPECT_EQ(net.tris, before);
    net.RemoveTri(t3);
    net.RemoveTri(t4);
    net.Compact();
    EXPECT_EQ(net.TriangleCount(), 2);
    EXPECT_EQ(net.NodeCount(), 4);
    EXPECT_TRUE(net.TraceBoundaries());
    ASSERT_EQ(net.boundaries.size(), 1u);
    EXPECT_DOUBLE_EQ(net.boundaries[0].OuterBoundary().SignedArea2(), 2.0);
}

TEST(TriangleNetworkTest, FlatTriangleTakesItsOrientationFromANeighbour) {
    // the regular neighbour's apex above or below the shared edge (0, 0)-(2, 0)
    for (double apexY : {1.0, -1.0}) {
        SCOPED_TRACE(apexY);
        TriangleNetwork net(8, -1, -2, 3, 3, 1e-7);
        int a = net.AddPoint({0, 0, 0}, false), b = net.AddPoint({1, 0, 0}, false);
        int c = net.AddPoint({2, 0, 0}, false), d = net.AddPoint({1, apexY, 0}, false);
        int flat = net.AddTri(a, b, c);
        int regular = net.AddTri(a, c, d);
        EXPECT_TRUE(net.IsFlat(flat));
        EXPECT_FALSE(net.IsFlat(regular));
        const int r = apexY > 0 ? 0 : 1;
        EXPECT_EQ(net.IsClockwise(regular), r);
        // the shared edge runs 2 -> 0 in the flat triangle and 0 -> 2 in the
        // regular one: opposite directions, the same orientation
        EXPECT_EQ(net.IsClockwise(flat), r);
    }
}

TEST(TriangleNetworkTest, FlatTrianglesAreCollapsedOrSwapped) {
    // node 3 near the end (2, 0) of the edge (0, 0)-(2, 0), or in its middle
    struct Row {
        const char* name;
        double x, y;
        bool neighbour; // a triangle below the edge
        bool changed;
        int flatLeft; // live triangles with a corner on the opposite edge afterwards
    } rows[] = {
        {"near the end", 1.9995, 0.0002, true, true, 0},
        {"middle, swapped", 1.0, 0.0002, true, true, 0},
        {"middle on the border", 1.0, 0.0002, false, false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -1, -3, 3, 3, 1e-7);
        int a = net.AddPoint({0, 0, 0}, false), b = net.AddPoint({2, 0, 0}, false);
        int top = net.AddPoint({1, 2, 0}, false), p = net.AddPoint({r.x, r.y, 0}, false);
        net.AddTri(a, b, p);   // the flat one
        net.AddTri(a, p, top); // above it
        net.AddTri(p, b, top);
        if (r.neighbour) net.AddTri(a, b, net.AddPoint({1, -2, 0}, false));
        EXPECT_EQ(net.FixFlatTriangles(0.001), r.changed);
        int flatLoose = 0;
        for (int t = 0; t < net.TriangleCount(); ++t) {
            if (net.IsRemoved(t)) continue;
            const int* c = &net.tris[3 * std::size_t(t)];
            double o = std::fabs(Orient2d(&net.nodes[std::size_t(c[0])].x, &net.nodes[std::size_t(c[1])].x,
                                          &net.nodes[std::size_t(c[2])].x));
            if (o < 0.001) ++flatLoose;
        }
        EXPECT_EQ(flatLoose, r.flatLeft);
        net.Compact();
        EXPECT_TRUE(net.TraceBoundaries());
    }
}

// ---------------------------------------------------------------- boundary tracing

// A traced ring: its signed plan area and its number of corners.
struct TracedRing {
    double area;
    int corners;
    bool operator==(const TracedRing& o) const {
        return std::fabs(area - o.area) < 1e-9 && corners == o.corners;
    }
};
struct TracedRegion {
    TracedRing outer;
    std::vector<TracedRing> holes;
    bool operator==(const TracedRegion& o) const { return outer == o.outer && holes == o.holes; }
};
void PrintTo(const TracedRegion& r, std::ostream* os) {
    *os << "{" << r.outer.area << "/" << r.outer.corners << " holes";
    for (const TracedRing& h : r.holes)
        *os << " " << h.area << "/" << h.corners;
    *os << "}";
}

TracedRing Traced(const CKvCGALPolygon& p) {
    return {p.SignedArea2() / 2, p.Size()};
}

// The traced regions, largest outline first.
std::vector<TracedRegion> Regions(const std::vector<CKvCGALPolygonWithHoles>& polygons) {
    std::vector<TracedRegion> out;
    for (const auto& r : polygons) {
        TracedRegion t{Traced(r.OuterBoundary()), {}};
        std::vector<CKvCGALPolygon> h;
        r.GetHoles(h);
        for (const auto& p : h)
            t.holes.push_back(Traced(p));
        out.push_back(t);
    }
    std::stable_sort(out.begin(), out.end(), [](const TracedRegion& a, const TracedRegion& b) {
        return a.outer.area > b.outer.area;
    });
    return out;
}

// Eight triangles between an outer square (lo..hi) and an inner one (a..b):
// the points (outer corners, then inner) go after those already in `points`.
void Frame(double lo, double hi, double a, double b, std::vector<std::array<double, 2>>& points,
           std::vector<std::array<int, 3>>& triangles) {
    const int o = int(points.size());
    for (auto p :
         {std::array<double, 2>{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {a, a}, {b, a}, {b, b}, {a, b}})
        points.push_back(p);
    for (auto t : {std::array<int, 3>{0, 1, 5},
                   {0, 5, 4},
                   {1, 2, 6},
                   {1, 6, 5},
                   {2, 3, 7},
                   {2, 7, 6},
                   {3, 0, 4},
                   {3, 4, 7}})
        triangles.push_back({o + t[0], o + t[1], o + t[2]});
}

// Plan points (z = 0) and triangles of them into the network.
void AddAll(TriangleNetwork& net, const std::vector<std::array<double, 2>>& points,
            const std::vector<std::array<int, 3>>& triangles) {
    for (auto p : points)
        net.AddPoint({p[0], p[1], 0}, false);
    for (auto t : triangles)
        ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
}

struct TraceCase {
    const char* name;
    std::vector<std::array<double, 2>> points;
    std::vector<std::array<int, 3>> triangles;
    std::vector<TracedRegion> regions; // largest outline first; holes in trace order
};

TEST(TriangleNetworkTest, TracesOutlinesHolesAndPinches) {
    TraceCase nested{"nested outlines", {}, {}, {{{100, 4}, {{-36, 4}}}, {{16, 4}, {{-1, 4}}}}};
    // an outline with a hole, an island in the hole with a hole of its own:
    // each hole lies in both outlines and belongs to the smaller one
    Frame(0, 10, 2, 8, nested.points, nested.triangles);
    Frame(3, 7, 4.5, 5.5, nested.points, nested.triangles);
    const TraceCase cases[] = {
        {"single triangle", {{0, 0}, {2, 0}, {0, 2}}, {{0, 1, 2}}, {{{2, 3}, {}}}},
        {"clockwise triangle", {{0, 0}, {0, 2}, {2, 0}}, {{0, 1, 2}}, {{{2, 3}, {}}}},
        // two triangles meeting at one node: two rings cut apart at the node
        {"pinch node",
         {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}},
         {{0, 1, 2}, {0, 3, 4}},
         {{{0.5, 3}, {}}, {{0.5, 3}, {}}}},
        // a diamond hole touching the outline left and right: the two parts
        // above and below it share two nodes and become the outline round
        // the diamond
        {"rings sharing two nodes",
         {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}, {4, 1}, {2, 1.5}, {2, 0.5}},
         {{0, 1, 7}, {1, 5, 7}, {0, 7, 4}, {4, 6, 3}, {6, 5, 2}, {6, 2, 3}},
         {{{8, 6}, {{-2, 4}}}}},
        // two triangular holes side by side across the square, touching
        // each other and the outline: the parts below and above them share
        // three nodes and become the outline with its two holes
        {"rings sharing three nodes",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {2, 2}, {4, 2}, {1, 2.5}, {3, 2.5}},
         {{0, 1, 5}, {1, 6, 5}, {0, 5, 4}, {4, 7, 3}, {7, 5, 8}, {7, 8, 3}, {8, 2, 3}, {8, 6, 2}},
         {{{16, 6}, {{-0.5, 3}, {-0.5, 3}}}}},
        // a ring of eight triangles round a square hole
        {"hole",
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}},
         {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}},
         {{{9, 4}, {{-1, 4}}}}},
        {"one-triangle hole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {2, 3}},
         {{0, 1, 5}, {0, 5, 4}, {1, 2, 5}, {2, 6, 5}, {2, 3, 6}, {3, 0, 4}, {3, 4, 6}},
         {{{16, 4}, {{-2, 3}}}}},
        // the hole reaches the outline at its corner (0, 3): the border passes
        // that node twice and is cut there into the outline and the hole
        {"hole touching the outline at one node",
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}},
         {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 6}, {3, 0, 4}},
         {{{9, 4}, {{-2, 4}}}}},
        nested,
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleNetwork net(8, -5, -5, 15, 15, 1e-7);
        ASSERT_NO_FATAL_FAILURE(AddAll(net, c.points, c.triangles));
        ASSERT_TRUE(net.TraceBoundaries());
        EXPECT_EQ(Regions(net.boundaries), c.regions);
    }
}

// Rings given as node lists: the positions of ring i whose nodes ring j
// holds, in ring i's order, cut both rings into as many new rings; these go
// to the end of the list in place of the two.
TEST(TriangleNetworkTest, RingsSharingTwoOrMoreNodesAreRecombined) {
    using Rings = TriangleNetwork::Rings;
    const std::vector<int> a = {0, 1, 2, 3, 4, 5, 0}, b = {6, 3, 7, 0, 6};
    const std::vector<int> x = {10, 11, 12, 10}, y = {20, 21, 22, 20};
    struct Case {
        const char* name;
        Rings rings, merged;
    } cases[] = {
        {"one shared node stays", {x, {12, 13, 14, 12}}, {x, {12, 13, 14, 12}}},
        {"two shared nodes", {a, b}, {{0, 1, 2, 3, 7, 0}, {3, 4, 5, 0, 6, 3}}},
        // the rings between keep their places
        {"among others", {x, a, y, b}, {x, y, {0, 1, 2, 3, 7, 0}, {3, 4, 5, 0, 6, 3}}},
        {"three shared nodes",
         {a, {4, 6, 2, 7, 0, 8, 4}},
         {{0, 1, 2, 7, 0}, {2, 3, 4, 6, 2}, {4, 5, 0, 8, 4}}},
    };
    TriangleNetwork net(8, 0, 0, 1, 1, 1e-7);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.MergeTouchingRings(c.rings);
        EXPECT_EQ(c.rings, c.merged);
    }
}

TEST(TriangleNetworkTest, RingsBecomeOutlinesAndHoles) {
    TriangleNetwork net(8, -5, -5, 15, 15, 1e-7);
    for (auto p : {std::array<double, 2>{0, 0},
                   {4, 0},
                   {4, 4},
                   {0, 4},
                   {1, 1},
                   {1, 2},
                   {2, 1},
                   {6, 1},
                   {6, 2},
                   {7, 1}})
        net.AddPoint({p[0], p[1], 0}, false);
    const std::vector<int> square = {0, 1, 2, 3, 0}, inside = {4, 5, 6, 4}, outside = {7, 8, 9, 7};
    struct Case {
        const char* name;
        TriangleNetwork::Rings rings;
        bool ok;
        std::vector<TracedRegion> regions;
    } cases[] = {
        {"outline with a hole", {inside, square}, true, {{{16, 4}, {{-0.5, 3}}}}},
        // a ring need not be closed: its last node counts when it is not its first
        {"open rings", {{0, 1, 2, 3}, {4, 5, 6}}, true, {{{16, 4}, {{-0.5, 3}}}}},
        {"clockwise ring outside every outline", {square, outside}, false, {{{16, 4}, {}}}},
        {"clockwise rings only", {inside}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CKvCGALPolygonWithHoles> out(2);
        EXPECT_EQ(net.RingsToPolygons(c.rings, out), c.ok);
        EXPECT_EQ(Regions(out), c.regions);
    }
}

std::vector<std::wstring> g_traceLines;
void CollectTrace(const wchar_t* text) {
    g_traceLines.push_back(text);
}

TEST(TriangleNetworkTest, DeferredEdgeListsBookTheRecordsOfDirectAdds) {
    // a hub with a closed fan of 40 triangles (its list grows long) beside a
    // strip, a third triangle on a booked edge and a repeated triangle, at
    // survey coordinates: booked with the lists deferred and caught up,
    // the same triangles, answers, records and traces as added directly
    const double x0 = 500000, y0 = 3000000, kPi = std::acos(-1.0);
    std::vector<P3> points{{x0, y0, 1}};
    for (int i = 0; i < 40; ++i)
        points.push_back({x0 + 10 * std::cos(i * 2 * kPi / 40), y0 + 10 * std::sin(i * 2 * kPi / 40), 2});
    for (int i = 0; i < 12; ++i)
        points.push_back({x0 + 20 + 3 * (i / 2), y0 + 4 * (i % 2), 3});
    std::vector<std::array<int, 3>> tris;
    for (int i = 0; i < 40; ++i)
        tris.push_back({0, 1 + i, 1 + (i + 1) % 40});
    for (int i = 0; i + 2 < 12; ++i)
        tris.push_back({41 + i, 42 + i, 43 + i});
    tris.push_back({42, 43, 50}); // a third triangle on 42-43
    tris.push_back({0, 1, 2});    // the fan's first triangle again
    auto build = [&](bool deferred, std::vector<int>& answers, std::vector<std::wstring>& traced) {
        auto net = std::make_unique<TriangleNetwork>(64, x0 - 20, y0 - 20, x0 + 40, y0 + 20, 1e-7);
        g_traceLines.clear();
        const TraceSink before = SetKernelTraceSink(CollectTrace);
        net->DeferEdgeLists(deferred);
        for (const P3& p : points)
            net->AddPoint(p, false);
        for (const auto& t : tris)
            answers.push_back(deferred ? (net->CatchUpEdgeLists(std::max({t[0], t[1], t[2]}) + 1),
                                          net->AddTriOfNodes(t[0], t[1], t[2]))
                                       : net->AddTri(t[0], t[1], t[2]));
        net->CatchUpEdgeLists(net->NodeCount());
        net->DeferEdgeLists(false);
        SetKernelTraceSink(before);
        traced = g_traceLines;
        return net;
    };
    std::vector<int> directAnswers, deferredAnswers;
    std::vector<std::wstring> directTrace, deferredTrace;
    const auto direct = build(false, directAnswers, directTrace);
    const auto deferred = build(true, deferredAnswers, deferredTrace);
    EXPECT_EQ(deferredAnswers, directAnswers);
    EXPECT_EQ(directAnswers[std::size_t(tris.size() - 2)], -1);
    EXPECT_EQ(deferredTrace, directTrace);
    EXPECT_EQ(deferred->tris, direct->tris);
    ASSERT_EQ(deferred->edges.size(), direct->edges.size());
    for (std::size_t a = 0; a < direct->edges.size(); ++a) {
        ASSERT_EQ(deferred->edges[a].size(), direct->edges[a].size()) << a;
        for (std::size_t k = 0; k < direct->edges[a].size(); ++k) {
            const auto &d = direct->edges[a][k], &e = deferred->edges[a][k];
            EXPECT_EQ(e.other, d.other);
            EXPECT_EQ(e.tri[0], d.tri[0]);
            EXPECT_EQ(e.tri[1], d.tri[1]);
            EXPECT_EQ(e.edge[0], d.edge[0]);
            EXPECT_EQ(e.edge[1], d.edge[1]);
        }
    }
    ExpectEdgesAsScanned(*deferred);
}

// The booking of triangles one by one as the network has always done it,
// kept apart from the network's code: per node its records in the order
// they were booked, an edge's record found by a scan, a triangle refused
// (with its trace line) where an edge already has two.
struct OneByOneBooking {
    struct Record {
        int other, tri[2];
        short edge[2];
    };
    std::vector<std::vector<Record>> lists;
    std::vector<int> tris;
    std::vector<std::wstring> trace;
    int Add(int a, int b, int c) {
        int s[3] = {a, b, c};
        std::sort(s, s + 3);
        const int pairs[3][2] = {{s[0], s[1]}, {s[1], s[2]}, {s[0], s[2]}};
        if (lists.size() <= std::size_t(s[2])) lists.resize(std::size_t(s[2]) + 1);
        Record* found[3];
        for (int k = 0; k < 3; ++k) {
            found[k] = nullptr;
            for (Record& r : lists[std::size_t(pairs[k][0])])
                if (r.other == pairs[k][1]) found[k] = &r;
            if (found[k] && found[k]->tri[0] != -1 && found[k]->tri[1] != -1) {
                trace.push_back(L"KV::Err 边" + std::to_wstring(pairs[k][0]) + L"," +
                                std::to_wstring(pairs[k][1]) + L"已被使用!");
                return -1;
            }
        }
        const int t = int(tris.size() / 3);
        for (int k = 0; k < 3; ++k)
            if (found[k]) {
                const int slot = found[k]->tri[0] == -1 ? 0 : 1;
                found[k]->tri[slot] = t;
                found[k]->edge[slot] = short(k);
            }
        for (int k = 0; k < 3; ++k)
            if (!found[k]) lists[std::size_t(pairs[k][0])].push_back({pairs[k][1], {t, -1}, {short(k), 0}});
        tris.insert(tris.end(), s, s + 3);
        return t;
    }
};

// Triangles over an nx by ny grid of nodes numbered in a shuffled order
// (so that a triangle's smallest node lies anywhere among its corners), two
// per cell with their corners rotated at random; then, at random places,
// triangles that take an edge met before with a node from elsewhere (a
// second or a third triangle on it) and repeats of earlier triangles.
std::vector<std::array<int, 3>> GridTriangles(int nx, int ny, int extra, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> number(std::size_t(nx * ny));
    for (std::size_t i = 0; i < number.size(); ++i)
        number[i] = int(i);
    std::shuffle(number.begin(), number.end(), random);
    auto at = [&](int i, int j) { return number[std::size_t(j * nx + i)]; };
    std::vector<std::array<int, 3>> out;
    auto rotated = [&](std::array<int, 3> t) {
        std::rotate(t.begin(), t.begin() + random() % 3, t.end());
        return t;
    };
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            out.push_back(rotated({at(i, j), at(i + 1, j), at(i + 1, j + 1)}));
            out.push_back(rotated({at(i, j), at(i + 1, j + 1), at(i, j + 1)}));
        }
    for (int e = 0; e < extra; ++e) {
        const std::size_t place = 1 + random() % out.size();
        const std::array<int, 3> earlier = out[random() % place];
        if (e % 3 == 0) {
            out.insert(out.begin() + std::ptrdiff_t(place), earlier);
            continue;
        }
        int far = int(random() % number.size());
        while (far == earlier[0] || far == earlier[1] || far == earlier[2])
            far = int(random() % number.size());
        const int k = int(random() % 3);
        out.insert(out.begin() + std::ptrdiff_t(place),
                   rotated({earlier[std::size_t(k)], earlier[std::size_t((k + 1) % 3)], far}));
    }
    return out;
}

// Fans of `count` triangles round a hub whose neighbours are all larger
// (its list outgrows the scan and goes into the long-list table), then a
// third triangle on a fan edge and a second on the fan's last border edge.
std::vector<std::array<int, 3>> Fan(int hub, int first, int count) {
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < count; ++i)
        out.push_back({first + i, hub, first + (i + 1) % count});
    out.push_back({hub, first + count / 2, first + count + 1});
    out.push_back({first + count + 2, first + count - 1, hub});
    return out;
}

TEST(TriangleNetworkTest, BookingAListGivesTheRecordsOfOneByOneBooking) {
    // lists at survey coordinates booked window by window with the lists
    // deferred: the same triangles, numbers, records in order, refusals
    // with their trace lines in order, and look-ups (the long-list table)
    // as the triangles booked one by one
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> tris;
        int nodes;
        std::size_t window;
        std::size_t refusals; // at least
    };
    std::vector<std::array<int, 3>> hubs = Fan(0, 1, 60);
    for (const auto& t : Fan(70, 71, 30))
        hubs.push_back(t);
    for (const auto& t : GridTriangles(9, 9, 12, 7)) // nodes 110..190 beside the fans
        hubs.push_back({t[0] + 110, t[1] + 110, t[2] + 110});
    const Case cases[] = {
        {"grid, whole list", GridTriangles(30, 30, 0, 1), 900, 1 << 20, 0},
        // a window large enough that its room is faulted in beside the booking
        {"grid of 48 by 48 with second and third triangles, whole list", GridTriangles(48, 48, 90, 5), 2304,
         1 << 20, 10},
        {"grid with second and third triangles, windows of 7", GridTriangles(30, 30, 300, 2), 900, 7, 40},
        {"grid with second and third triangles, windows of 256", GridTriangles(30, 30, 300, 3), 900, 256, 40},
        {"grid with second and third triangles, one a window", GridTriangles(12, 12, 60, 4), 144, 1, 8},
        {"hubs with long lists among a grid", hubs, 191, 33, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneByOneBooking reference;
        std::size_t accepted = 0;
        for (const auto& t : c.tris)
            accepted += reference.Add(t[0], t[1], t[2]) >= 0 ? 1 : 0;
        ASSERT_GE(reference.trace.size(), c.refusals);
        reference.lists.resize(std::size_t(c.nodes));

        TriangleNetwork net(c.nodes, kX0, kY0, kX0 + 400, kY0 + 1000, 1e-7);
        for (int i = 0; i < c.nodes; ++i)
            net.AddPoint({kX0 + 10.0 * (i % 37), kY0 + 10.0 * (i / 37), 1.0}, false);
        ASSERT_EQ(net.NodeCount(), c.nodes);
        net.DeferEdgeLists(true);
        g_traceLines.clear();
        const TraceSink before = SetKernelTraceSink(CollectTrace);
        std::size_t booked = 0;
        for (std::size_t b = 0; b < c.tris.size(); b += c.window)
            booked += net.BookTriangles(c.tris.data() + b, std::min(c.window, c.tris.size() - b));
        booked += net.BookTriangles(c.tris.data(), 0); // an empty window books nothing
        net.CatchUpEdgeLists(net.NodeCount());
        net.DeferEdgeLists(false);
        SetKernelTraceSink(before);

        EXPECT_EQ(booked, accepted);
        EXPECT_EQ(g_traceLines, reference.trace);
        EXPECT_EQ(net.tris, reference.tris);
        EXPECT_EQ(net.LiveTriangleCount(), int(accepted));
        ASSERT_EQ(net.edges.size(), reference.lists.size());
        for (std::size_t a = 0; a < reference.lists.size(); ++a) {
            const auto& want = reference.lists[a];
            ASSERT_EQ(net.edges[a].size(), want.size()) << a;
            for (std::size_t k = 0; k < want.size(); ++k) {
                const auto& e = net.edges[a][k];
                ASSERT_TRUE(e.other == want[k].other && e.tri[0] == want[k].tri[0] &&
                            e.tri[1] == want[k].tri[1] && e.edge[0] == want[k].edge[0] &&
                            e.edge[1] == want[k].edge[1])
                    << "node " << a << " record " << k;
                EXPECT_EQ(net.FindEdge(want[k].other, int(a)), &e);
            }
        }
        if (c.nodes < 256) ExpectEdgesAsScanned(net); // every pair: the hubs' table answers absent edges too
    }
}

TEST(TriangleNetworkTest, DeadEndOfTheBorderFailsWithTheChain) {
    // The second triangle lies on the first one's side of their shared edge
    // (a fold): both border paths end at node 0, and none leaves it.
    TriangleNetwork net(8, -5, -5, 5, 5, 1e-7);
    for (auto p : {std::array<double, 2>{0, 0}, {1, 0}, {0.5, 1}, {0.5, 0.5}})
        net.AddPoint({p[0], p[1], 0}, false);
    ASSERT_EQ(net.AddTri(0, 1, 2), 0);
    ASSERT_EQ(net.AddTri(0, 1, 3), 1);
    g_traceLines.clear();
    TraceSink previous = SetKernelTraceSink(&CollectTrace);
    const bool ok = net.TraceBoundaries();
    SetKernelTraceSink(previous);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(net.boundaries.empty());
    EXPECT_EQ(g_traceLines, (std::vector<std::wstring>{
                                L"KV::错误, 发现断头边界!!!",
                                L"KV::出错的边界 pl 1.000000000,0.000000000 0.500000000,1.000000000 "
                                L"0.000000000,0.000000000 ",
                            }));
}

// ---------------------------------------------------------------- triangle list

TEST(TriangleListTest, WindowAndQueriesYieldEachTriangleOnce) {
    CTin tin;
    Grid(tin, 0, 0, 5, 5, 10, Zero); // 32 triangles over (0..40)^2
    TriangleList all, empty, window;
    all.Build(*tin.Imp(), nullptr);
    all.BuildGrid();
    EXPECT_EQ(all.Count(), 32);
    std::vector<int> found;
    all.Query(all.xmin - 100, all.ymin - 100, all.xmax + 100, all.ymax + 100, found);
    EXPECT_EQ(found.size(), 32u);
    EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), 32u);
    all.Query(all.xmax + 1, all.ymin, all.xmax + 5, all.ymax, found); // right of everything
    EXPECT_TRUE(found.empty());
    all.Query(kX0 + 15, kY0 + 15, kX0 + 15, kY0 + 15, found); // a point: the two triangles of its square
    EXPECT_EQ(found.size(), 2u);
    // a window touching the first column of squares within the tolerance
    const double w[4] = {kX0 - 5, kY0 - 5, kX0 + 1e-8, kY0 + 45};
    window.Build(*tin.Imp(), w);
    EXPECT_EQ(window.Count(), 8);
    CTin none;
    empty.Build(*none.Imp(), nullptr);
    empty.BuildGrid();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.xmin, 0.0);
    empty.Query(-1, -1, 1, 1, found);
    EXPECT_TRUE(found.empty());
}

// ---------------------------------------------------------------- cell grids

TEST(CellIndexTest, CellTableKeepsOneNumberPerCell) {
    CellTable table;
    EXPECT_EQ(table.Find(CellTable::Key(0, 0)), -1);
    // a diagonal band with negative rows and columns, enough to grow the table several times
    int next = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int c = -300; c < 300; ++c)
            for (int r = c - 3; r <= c + 3; ++r) {
                const int id = table.Insert(CellTable::Key(c, r));
                if (pass == 0) {
                    EXPECT_EQ(id, next++);
                } else {
                    EXPECT_EQ(id, table.Find(CellTable::Key(c, r)));
                }
            }
    EXPECT_EQ(table.Size(), 600 * 7);
    EXPECT_EQ(table.Find(CellTable::Key(0, 10)), -1);
    EXPECT_EQ(table.Find(CellTable::Key(-301, -301)), -1);
    table.Clear();
    EXPECT_EQ(table.Size(), 0);
    EXPECT_EQ(table.Find(CellTable::Key(5, 5)), -1);
}

// Room reserved up front, part way or below what is used changes no
// number: cells are numbered by first use whatever the table's size.
TEST(CellIndexTest, ReservedCellTableNumbersAsOneThatGrows) {
    struct Row {
        std::size_t after, room; // Reserve(room) once `after` cells are in
    };
    const Row rows[] = {{0, 4200}, {0, 100}, {1000, 5000}, {4000, 10}, {0, 1 << 16}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.after << " " << row.room);
        CellTable plain, reserved;
        for (int c = -300, n = 0; c < 300; ++c)
            for (int r = c - 3; r <= c + 3; ++r, ++n) {
                if (std::size_t(n) == row.after) reserved.Reserve(row.room);
                ASSERT_EQ(reserved.Insert(CellTable::Key(c, r)), plain.Insert(CellTable::Key(c, r)));
            }
        for (int c = -302; c < 302; c += 3)
            for (int r = c - 5; r <= c + 5; ++r)
                ASSERT_EQ(reserved.Find(CellTable::Key(c, r)), plain.Find(CellTable::Key(c, r)));
        EXPECT_EQ(reserved.Size(), plain.Size());
    }
}

TEST(CellIndexTest, RemovalKeepsTheOrderOfTheRest) {
    CellIndex index;
    index.Reset(0, 0, 1);
    for (int i = 0; i < 5; ++i)
        index.Add(0.5, 0.5, 0.5, 0.5, i);
    index.Add(0.5, -0.5, 1.5, 0.5, 9); // cells (0, -1) to (1, 0)
    index.Remove(0.5, 0.5, 0.5, 0.5, 2);
    std::vector<int> seen;
    index.Visit(0.2, 0.2, 0.8, 0.8, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4, 9}));
    index.Remove(0.5, -0.5, 1.5, 0.5, 9);
    seen.clear();
    index.Visit(-5, -5, 5, 5, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4}));
}

// A point's move leaves every cell as the removal and the append left it:
// within a cell, to another cell, into a new cell, for an item not listed.
TEST(CellIndexTest, MovingAPointGivesTheOrderOfRemovalThenAppend) {
    struct Row {
        double x0, y0, x1, y1;
        int item;
    } rows[] = {
        {kX0 + 0.5, kY0 + 0.5, kX0 + 0.7, kY0 + 0.2, 1}, // same cell
        {kX0 + 0.5, kY0 + 0.5, kX0 + 0.5, kY0 + 0.5, 0}, // not moved at all
        {kX0 + 0.5, kY0 + 0.5, kX0 + 1.5, kY0 + 0.5, 2}, // to a listed cell
        {kX0 + 0.5, kY0 + 0.5, kX0 - 3.5, kY0 + 7.5, 3}, // to a new cell
        {kX0 + 0.5, kY0 + 0.5, kX0 + 0.6, kY0 + 0.6, 7}, // not in the cell
        {kX0 + 5.5, kY0 + 5.5, kX0 + 5.6, kY0 + 5.6, 4}, // a cell without a list
    };
    for (const Row& r : rows) {
        CellIndex moved, plain;
        for (CellIndex* index : {&moved, &plain}) {
            index->Reset(kX0, kY0, 1);
            for (int i = 0; i < 4; ++i)
                index->Add(kX0 + 0.5, kY0 + 0.5, kX0 + 0.5, kY0 + 0.5, i);
            index->Add(kX0 + 1.5, kY0 + 0.5, kX0 + 1.5, kY0 + 0.5, 5);
        }
        moved.MovePoint(r.x0, r.y0, r.x1, r.y1, r.item);
        plain.Remove(r.x0, r.y0, r.x0, r.y0, r.item);
        plain.Add(r.x1, r.y1, r.x1, r.y1, r.item);
        for (int c = -4; c <= 6; ++c)
            for (int q = -1; q <= 8; ++q) {
                std::vector<int> a, b;
                const double x = kX0 + c + 0.5, y = kY0 + q + 0.5;
                moved.Visit(x, y, x, y, [&](int i) { a.push_back(i); });
                plain.Visit(x, y, x, y, [&](int i) { b.push_back(i); });
                EXPECT_EQ(a, b) << "row " << r.item << " cell " << c << "," << q;
            }
    }
}

// The fixed grid keeps wide boxes apart; every visit must still give the
// items in the order a plain grid of every box in every cell gives them
// (first appearance, row by row), which decides the order of the overlay.
TEST(CellIndexTest, FixedIndexVisitsInThePlainGridOrder) {
    std::vector<double> boxes;
    std::uint32_t seed = 12345;
    auto random = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 600; ++i) {
        // mostly boxes of a cell or two; every seventh spans tens of cells
        const double x = random(-40, 60), y = random(-40, 60);
        const double w = i % 7 == 0 ? random(5, 60) : random(0, 1.5),
                     h = i % 7 == 0 ? random(5, 60) : random(0, 1.5);
        boxes.insert(boxes.end(), {x, y, x + w, y + h});
    }
    boxes.insert(boxes.end(), {-100, -100, 200, 200}); // one box over everything
    const double x0 = -3.7, y0 = 2.2, cell = 1.3;
    FixedCellIndex fixed;
    fixed.Build(x0, y0, cell, boxes);
    CellIndex plain;
    plain.Reset(x0, y0, cell);
    for (std::size_t i = 0; i < boxes.size() / 4; ++i)
        plain.Add(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], int(i));
    auto firstSeen = [](auto& index, const double* q) {
        std::vector<int> out;
        std::set<int> seen;
        index.Visit(q[0], q[1], q[2], q[3], [&](int i) {
            if (seen.insert(i).second) out.push_back(i);
        });
        return out;
    };
    // each box once without marks, on the caller's scratch
    std::vector<FixedCellIndex::Pending> pending;
    auto once = [&](const double* q) {
        std::vector<int> out;
        fixed.VisitOnce(q[0], q[1], q[2], q[3], pending, [&](int i) { out.push_back(i); });
        return out;
    };
    const double queries[][4] = {
        {10, 10, 10, 10},     {10.2, 9.1, 11.9, 10.4}, {-39, -39, -38, -38}, {0, 0, 30, 2},
        {-50, -50, 120, 120}, {55, -30, 58, 70},       {150, 150, 151, 151}, // the box over everything alone
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q[0]);
        const std::vector<int> want = firstSeen(plain, q);
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(firstSeen(fixed, q), want);
        EXPECT_EQ(once(q), want);
    }
    for (int k = 0; k < 300; ++k) {
        const double x = random(-45, 65), y = random(-45, 65), w = k % 10 == 0 ? random(0, 40) : random(0, 2);
        const double q[4] = {x, y, x + w, y + random(0, 2)};
        ASSERT_EQ(firstSeen(fixed, q), firstSeen(plain, q)) << k;
        ASSERT_EQ(once(q), firstSeen(plain, q)) << k;
    }
}

// The grid keeps its cells row by row where that is about as small as the
// hashed table, and hashed otherwise; either way a visit gives the plain
// grid's order. Fixtures at survey coordinates: a diagonal corridor band
// with long slivers, clusters far apart (side by side, one above the other,
// diagonally apart), boxes of every width.
TEST(CellIndexTest, FixedIndexGivesThePlainOrderInBothForms) {
    std::uint32_t seed = 777;
    auto random = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    auto box = [](std::vector<double>& b, double x, double y, double w, double h) {
        b.insert(b.end(), {kX0 + x, kY0 + y, kX0 + x + w, kY0 + y + h});
    };
    auto cluster = [&](std::vector<double>& b, double x, double y) {
        for (int i = 0; i < 1500; ++i)
            box(b, x + random(0, 100), y + random(0, 100), random(0, 6), random(0, 6));
    };
    struct Row {
        const char* name;
        std::function<void(std::vector<double>&)> make;
        double cell;
        bool dense;
    } rows[] = {
        {"diagonal corridor band",
         [&](std::vector<double>& b) {
             for (int i = 0; i < 4000; ++i) {
                 const double t = random(0, 2000), across = random(-20, 20);
                 box(b, t - across, t + across, random(0, 9), random(0, 9));
             }
             for (int i = 0; i < 40; ++i) { // hull slivers along the band
                 const double t = random(0, 1800);
                 box(b, t, t, random(50, 200), random(50, 200));
             }
         },
         8, true},
        {"clusters side by side", [&](std::vector<double>& b) { cluster(b, 0, 0), cluster(b, 40000, 50); }, 5,
         false},
        {"clusters one above the other",
         [&](std::vector<double>& b) { cluster(b, 0, 0), cluster(b, 30, 200000); }, 5, false},
        {"clusters diagonally apart",
         [&](std::vector<double>& b) { cluster(b, 0, 0), cluster(b, 3000, 3000); }, 5, true},
        {"boxes of every width",
         [&](std::vector<double>& b) {
             for (int i = 0; i < 600; ++i) {
                 const bool wide = i % 7 == 0;
                 box(b, random(-40, 60), random(-40, 60), wide ? random(5, 30) : random(0, 2),
                     wide ? random(5, 30) : random(0, 2));
             }
             box(b, -50, -50, 150, 150); // over everything
         },
         1.3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> boxes;
        row.make(boxes);
        const std::size_t n = boxes.size() / 4;
        double lo[2] = {boxes[0], boxes[1]}, hi[2] = {boxes[2], boxes[3]};
        for (std::size_t i = 0; i < n; ++i)
            for (int a = 0; a < 2; ++a) {
                lo[a] = std::min(lo[a], boxes[4 * i + a]);
                hi[a] = std::max(hi[a], boxes[4 * i + 2 + a]);
            }
        CellIndex plain;
        plain.Reset(lo[0], lo[1], row.cell);
        for (std::size_t i = 0; i < n; ++i)
            plain.Add(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3], int(i));
        FixedCellIndex fixed;
        std::vector<FixedCellIndex::Pending> pending;
        auto check = [&](const double* q) {
            std::vector<int> want, once;
            std::set<int> seen;
            plain.Visit(q[0], q[1], q[2], q[3], [&](int i) {
                if (seen.insert(i).second) want.push_back(i);
            });
            fixed.VisitOnce(q[0], q[1], q[2], q[3], pending, [&](int i) { once.push_back(i); });
            return want == once;
        };
        // built in bands of rows on the threads: the same cells for any number
        for (int workers : {1, 3, 8}) {
            SCOPED_TRACE(workers);
            SetWorkerLimit(workers);
            fixed.Build(lo[0], lo[1], row.cell, boxes);
            SetWorkerLimit(0);
            EXPECT_EQ(fixed.IsDense(), row.dense);
            // every fifth box's own box (every twentieth on more threads), as
            // the overlay asks, then boxes anywhere over the extent and beyond
            // it, some of them tens of cells wide
            for (std::size_t i = 0; i < n; i += workers == 1 ? 5 : 20)
                ASSERT_TRUE(check(&boxes[4 * i])) << "box " << i;
            for (int k = 0; k < (workers == 1 ? 400 : 100); ++k) {
                const double x = random(lo[0] - 50, hi[0] + 50), y = random(lo[1] - 50, hi[1] + 50);
                const double w = k % 10 == 0 ? random(0, 40 * row.cell) : random(0, 2 * row.cell);
                const double q[4] = {x, y, x + w, y + random(0, 3 * row.cell)};
                ASSERT_TRUE(check(q)) << "query " << k;
            }
        }
    }
}

// The recent cells' copy answers as the hashed table does: cells that share
// a slot (128 apart), a cell asked for before it was inserted, negative rows
// and columns.
TEST(CellIndexTest, GrowingNodesRecentCellsAnswerAsTheTable) {
    GrowingNodes g(kX0, kY0, 0.5);
    CellTable plain;
    const int cells[][3] = {
        // c, r, insert (else find)
        {0, 0, 0},   {0, 0, 1},    {0, 0, 0},     {128, 0, 0}, {128, 0, 1},   {0, 0, 0},
        {128, 0, 0}, {0, 128, 1},  {0, 0, 0},     {-1, -1, 0}, {-1, -1, 1},   {127, 127, 0},
        {-1, -1, 0}, {-129, 1, 0}, {-129, -1, 1}, {-1, -1, 0}, {-129, -1, 0}, {1, 0, 0},
        {1, 0, 1},   {0, 0, 0},    {1, 0, 0},     {129, 0, 1}, {1, 0, 0},     {129, 0, 0},
    };
    for (const auto& k : cells) {
        SCOPED_TRACE(testing::Message() << k[0] << "," << k[1]);
        if (k[2]) {
            EXPECT_EQ(g.Insert(k[0], k[1]), plain.Insert(CellTable::Key(k[0], k[1])));
        } else {
            EXPECT_EQ(g.Find(k[0], k[1]), plain.Find(CellTable::Key(k[0], k[1])));
        }
    }
    // and over a walk of thousands of cells, inserting as it goes
    for (int i = 0; i < 20000; ++i) {
        const int c = (i * 37) % 700 - 350, r = (i * 11) % 500 - 250;
        ASSERT_EQ(g.Find(c, r), plain.Find(CellTable::Key(c, r))) << i;
        if (i % 3 == 0) {
            ASSERT_EQ(g.Insert(c, r), plain.Insert(CellTable::Key(c, r))) << i;
        }
    }
}

// The growing look-up answers every point as AddPoint does: points met
// again (answered from the table of exact points), points merged into a
// node within the tolerance and met again after a nearer node came (a
// merged answer must not be kept), points one unit in the last place off a
// node, and more distinct points than the table has slots.
TEST(TriangleNetworkTest, GrowingLookUpAnswersAsAddPoint) {
    const double tol = 1e-3;
    std::vector<P3> points{
        {kX0, kY0, 1},
        {kX0 + 0.0009, kY0, 2},             // merges into the first
        {kX0 + 0.00175, kY0, 3},            // a node of its own, nearer to the second
        {kX0 + 0.0009, kY0, 4},             // now the third's
        {kX0, kY0, 5},                      // met again
        {std::nextafter(kX0, 1e9), kY0, 6}, // one ulp off the first: merges
        {kX0 + 5, kY0 + 5, 7},
        {kX0 + 5, std::nextafter(kY0 + 5, 1e9), 8},
        {kX0 + 5, kY0 + 5, 9},
    };
    for (int i = 0; i < 90000; ++i) // a grid walked twice, in two orders
        points.push_back({kX0 + 10 + 0.25 * (i % 300), kY0 + 0.25 * (i / 300), 0});
    for (int i = 90000; i-- > 0;)
        points.push_back({kX0 + 10 + 0.25 * (i % 300), kY0 + 0.25 * (i / 300), 1});
    TriangleNetwork plain(1000, kX0 - 1, kY0 - 1, kX0 + 100, kY0 + 100, tol, 1.0);
    TriangleNetwork growing(1000, kX0 - 1, kY0 - 1, kX0 + 100, kY0 + 100, tol, 1.0);
    GrowingNodes g(kX0 - 1, kY0 - 1, 0.25);
    for (std::size_t i = 0; i < points.size(); ++i)
        ASSERT_EQ(growing.AddPointGrowing(points[i], g), plain.AddPoint(points[i], false)) << i;
    ASSERT_EQ(growing.NodeCount(), plain.NodeCount());
    for (int n = 0; n < plain.NodeCount(); ++n) {
        ASSERT_EQ(growing.nodes[std::size_t(n)].x, plain.nodes[std::size_t(n)].x);
        ASSERT_EQ(growing.nodes[std::size_t(n)].y, plain.nodes[std::size_t(n)].y);
        ASSERT_EQ(growing.nodes[std::size_t(n)].z, plain.nodes[std::size_t(n)].z);
    }
    // the second point went to node 0 at first, then to node 1 (the third point's)
    EXPECT_EQ(plain.AddPoint(points[1], false), 1);
}

// The look-ups' network holds the nodes of the plain one, in the same
// order, and its node grid answers as the plain one's.
void ExpectSameNodes(const TriangleNetwork& net, const TriangleNetwork& plain,
                     const std::vector<P3>& points) {
    ASSERT_EQ(net.NodeCount(), plain.NodeCount());
    for (std::size_t n = 0; n < net.nodes.size(); ++n) {
        ASSERT_EQ(net.nodes[n].x, plain.nodes[n].x);
        ASSERT_EQ(net.nodes[n].y, plain.nodes[n].y);
    }
    for (const P3& p : points)
        ASSERT_EQ(net.FindNode(p.x, p.y), plain.FindNode(p.x, p.y));
}

// With the node grid deferred, the growing look-up answers a point near
// nodes from its own fine grid with FindNode's choice (the nearest; at equal
// distance the first in FindNode's visit: row by row, column by column, a
// cell's nodes in node order), and the grid, filled in node order beside the
// look-ups as the composite's take fills it, answers as the grid NewNode
// fills. Ties across a column and a row boundary of the node grid (the later
// node wins) and within a cell (the earlier wins), then a cloud of points
// within a few tolerances of each other, each met three times; one thread,
// three and eight.
TEST(TriangleNetworkTest, DeferredNodeGridAnswersAsAddPoint) {
    const double tol = std::ldexp(1.0, -10), h = 1.5 * std::ldexp(1.0, -11); // 2h > tol > h
    struct Row {
        double x, y;
        int node; // the plain look-up's answer, -1 unchecked
    };
    std::vector<Row> rows{
        {kX0 + h, kY0 + 0.5, 0},       {kX0 - h, kY0 + 0.5, 1},       {kX0, kY0 + 0.5, 1},
        {kX0 + 5.5, kY0 + h, 2},       {kX0 + 5.5, kY0 - h, 3},       {kX0 + 5.5, kY0, 3},
        {kX0 + 10.5 + h, kY0 + .5, 4}, {kX0 + 10.5 - h, kY0 + .5, 5}, {kX0 + 10.5, kY0 + .5, 4},
        {kX0 + 20.5, kY0 + .5, 6},     {kX0 + 20.5015, kY0 + .5, 7},  {kX0 + 20.5009, kY0 + .5, 7},
    };
    unsigned seed = 5;
    auto jitter = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (double((seed >> 8) & 0xffff) / 65535.0 - 0.5) * 0.004;
    };
    for (int i = 0; i < 3000; ++i) {
        const double x = kX0 + 30 + 0.01 * (i % 60) + jitter(), y = kY0 + 0.01 * (i / 60) + jitter();
        for (int k = 0; k < 3; ++k)
            rows.push_back({x, y, -1});
    }
    std::vector<P3> points;
    for (const Row& r : rows)
        points.push_back({r.x, r.y, 0});
    auto make = [&] {
        auto net = std::make_unique<TriangleNetwork>(1000, kX0 - 1, kY0 - 1, kX0 + 40, kY0 + 2, tol, 1.0);
        net->nodes.reserve(points.size()); // the look-ups never move the nodes under the grid's reads
        return net;
    };
    const auto plain = make();
    std::vector<int> answers;
    for (const P3& p : points)
        answers.push_back(plain->AddPoint(p, false));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].node >= 0) {
            EXPECT_EQ(answers[i], rows[i].node) << i;
        }
    struct Restore {
        ~Restore() { SetWorkerLimit(0); }
    } restore;
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        SetWorkerLimit(limit);
        const auto net = make();
        GrowingNodes g(kX0 - 1, kY0 - 1, 0.25);
        net->DeferNodeGrid(true);
        std::vector<int> got;
        int gridded = 0;
        for (std::size_t b = 0; b < points.size(); b += 64) {
            const int numbered = net->NodeCount();
            ParallelChunks(
                1, 1, [&](int, std::size_t, std::size_t) { net->GridNodes(gridded, numbered); },
                [&] {
                    for (std::size_t i = b; i < std::min(points.size(), b + 64); ++i)
                        got.push_back(net->AddPointGrowing(points[i], g));
                });
            gridded = numbered;
        }
        net->GridNodes(gridded, net->NodeCount());
        net->DeferNodeGrid(false);
        ASSERT_EQ(got, answers);
        ExpectSameNodes(*net, *plain, points);
        for (const P3& p : points)
            ASSERT_EQ(net->CountNodesAt(p.x, p.y), plain->CountNodesAt(p.x, p.y));
    }
}

// Within an extent the fine cells' first nodes lie in blocks of 64 x 64
// cells: cells on either side of a block's border, at the extent's edges and
// outside it (hashed), over a walk that pushes as it goes, answer as a plain
// map of cells does; an extent whose directory would outgrow the hashed
// table keeps every cell hashed.
TEST(CellIndexTest, GrowingNodesDenseCellsAnswerAsAMap) {
    struct Row {
        const char* name;
        double xmax, ymax;
        std::size_t cells;
        bool dense;
        std::size_t blocks; // at most
    } rows[] = {
        {"three blocks a side", kX0 + 40, kY0 + 40, 100, true, 9},
        {"one cell", kX0 - 0.9, kY0 - 0.9, 1, true, 1},
        {"diagonal corridor's extent", kX0 + 40000, kY0 + 40000, 1000, false, 0},
        {"extent before the origin", kX0 - 5, kY0 - 5, 100, false, 0},
        {"nodes thinly over more blocks than their room", kX0 + 400, kY0 + 400, 1, true, 64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GrowingNodes g(kX0 - 1, kY0 - 1, 0.25);
        g.Reserve(1000, row.cells, row.xmax, row.ymax);
        EXPECT_EQ(g.DirectorySize() > 0, row.dense);
        std::map<std::pair<int, int>, int> plain;
        auto first = [&](int c, int r) {
            const auto it = plain.find({c, r});
            return it == plain.end() ? -1 : it->second;
        };
        int n = 0;
        auto push = [&](int c, int r) {
            ASSERT_EQ(g.First(c, r), first(c, r)) << c << "," << r;
            g.Push(c, r, n);
            const int before = first(c, r);
            plain[{c, r}] = n;
            ASSERT_EQ(g.next[std::size_t(n)], before);
            ++n;
        };
        const int cells[][2] = {{0, 0},   {63, 0},    {64, 0},    {63, 63}, {64, 64}, {127, 128},
                                {0, 0},   {-1, 0},    {0, -1},    {-1, -1}, {163, 0}, {164, 0},
                                {0, 164}, {164, 164}, {163, 163}, {165, 0}, {0, 165}, {165, 165},
                                {-64, 5}, {5, -65},   {1000, 3},  {-1, -1}, {64, 0}};
        for (const auto& k : cells)
            push(k[0], k[1]);
        for (int i = 0; i < 3000; ++i) // a walk back and forth over the extent and past it
            push((i * 37) % 200 - 20, (i * 11) % 190 - 15);
        for (int i = 0; i < 300; ++i) // a node here and there in many blocks
            push((i * 379) % 1600, (i * 613) % 1600);
        EXPECT_LE(g.BlockCount(), row.blocks);
        for (int i = 0; i < 300; ++i) {
            const int c = (i * 379) % 1600, r = (i * 613) % 1600;
            ASSERT_EQ(g.First(c, r), first(c, r)) << c << "," << r;
        }
        for (int c = -70; c < 240; ++c)
            for (int r = -70; r < 240; r += 7) {
                ASSERT_EQ(g.First(c, r), first(c, r)) << c << "," << r;
                ASSERT_EQ(std::as_const(g).First(c, r), first(c, r)) << c << "," << r;
            }
    }
}

// The growing look-up answers as AddPoint does with the fine cells in blocks
// (one call per polygon's corners): clusters of points within a few
// tolerances of each other across the blocks' borders, at the extent's
// edges and beyond them (cells hashed beside the blocks), each met three
// times; extents that keep the blocks, one smaller than the points' spread,
// and a diagonal corridor's that keeps every cell hashed. With the node grid
// filled beside the look-ups on one thread, three and eight.
TEST(TriangleNetworkTest, GrowingLookUpInBlocksAnswersAsAddPoint) {
    const double tol = std::ldexp(1.0, -10);
    const double x0 = kX0 - 1, y0 = kY0 - 1, fine = 0.25; // blocks of 16 m
    unsigned seed = 11;
    auto jitter = [&seed](double size) {
        seed = seed * 1103515245u + 12345u;
        return (double((seed >> 8) & 0xffff) / 65535.0 - 0.5) * size;
    };
    std::vector<P3> points;
    auto cluster = [&](double x, double y) {
        for (int i = 0; i < 40; ++i) {
            const P3 p{x + jitter(0.006), y + jitter(0.006), 0};
            for (int k = 0; k < 3; ++k)
                points.push_back(p);
        }
    };
    for (int i = 0; i <= 3; ++i) // block borders, the corners where four blocks meet
        for (int j = 0; j <= 3; ++j)
            cluster(x0 + 16 * i, y0 + 16 * j);
    cluster(x0, y0 + 7);              // the origin's edge: cells -1 and 0
    cluster(x0 + 61.25, y0 + 61.25);  // the first extent's far corner: its last cells and the next
    cluster(x0 + 20.25, y0 + 20.25);  // the small extent's
    cluster(x0 - 30, y0 + 100);       // far outside
    cluster(x0 + 2 * fine, y0 + 0.5); // a cell's border within a block
    std::vector<P3> again(points.rbegin(), points.rend());
    points.insert(points.end(), again.begin(), again.end());
    auto make = [&] {
        auto net = std::make_unique<TriangleNetwork>(1000, x0, y0, kX0 + 60, kY0 + 60, tol, 1.0);
        net->nodes.reserve(points.size()); // the look-ups never move the nodes under the grid's reads
        return net;
    };
    const auto plain = make();
    std::vector<int> answers;
    for (const P3& p : points)
        answers.push_back(plain->AddPoint(p, false));
    ASSERT_LT(plain->NodeCount(), int(points.size()) / 6); // the clusters' points merge
    struct Extent {
        const char* name;
        double xmax, ymax;
        bool dense;
    } extents[] = {
        {"blocks over every point but the far ones", kX0 + 60, kY0 + 60, true},
        {"blocks over a corner", kX0 + 19, kY0 + 19, true},
        {"diagonal corridor's extent", kX0 + 40000, kY0 + 40000, false},
    };
    struct Restore {
        ~Restore() { SetWorkerLimit(0); }
    } restore;
    for (const Extent& e : extents)
        for (int limit : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << e.name << ", " << limit << " threads");
            SetWorkerLimit(limit);
            const auto net = make();
            GrowingNodes g(x0, y0, fine);
            g.Reserve(points.size(), 1000, e.xmax, e.ymax);
            ASSERT_EQ(g.DirectorySize() > 0, e.dense);
            net->DeferNodeGrid(true);
            std::vector<int> got(points.size());
            int gridded = 0;
            for (std::size_t b = 0; b < points.size(); b += 60) {
                const int numbered = net->NodeCount();
                const std::size_t count = std::min<std::size_t>(60, points.size() - b);
                ParallelChunks(
                    1, 1, [&](int, std::size_t, std::size_t) { net->GridNodes(gridded, numbered); },
                    [&] {
                        for (std::size_t i = b; i < b + count; i += 5) // polygons of five corners
                            net->AddPointsGrowing(&points[i], std::min<std::size_t>(5, b + count - i),
                                                  &got[i], g);
                    });
                gridded = numbered;
            }
            net->GridNodes(gridded, net->NodeCount());
            net->DeferNodeGrid(false);
            ASSERT_EQ(got, answers);
            ExpectSameNodes(*net, *plain, points);
        }
}

// ---------------------------------------------------------------- overlay and small polygons

TEST(OverlayTest, SharedPlanPolygonCarriesTheElevationDifference) {
    GeTriangle a({0, 0, 5}, {4, 0, 5}, {0, 4, 5});
    GeTriangle b({0, 0, 2}, {0, 4, 2}, {4, 0, 2}); // the same, clockwise, lower
    GeTriangle far({10, 10, 0}, {11, 10, 0}, {10, 11, 0});
    GeTriangle square({1, -1, 0}, {3, -1, 0}, {1, 1, 0});
    std::vector<P3> out;
    ASSERT_TRUE(OverlayTriangles(a, b, out));
    EXPECT_EQ(out.size(), 3u);
    for (const P3& p : out)
        EXPECT_NEAR(p.z, 3.0, 1e-12);
    EXPECT_FALSE(OverlayTriangles(a, far, out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(OverlayTriangles(a, square, out));
    double area = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        area += out[i].x * out[(i + 1) % out.size()].y - out[(i + 1) % out.size()].x * out[i].y;
    EXPECT_NEAR(area / 2, 0.5, 1e-12); // the part of `square` above y = 0
    for (const P3& p : out)
        EXPECT_NEAR(p.z, 5.0, 1e-12);
}

TEST(SmallPolygonTest, TrianglesTileThePolygon) {
    struct Row {
        const char* name;
        std::vector<P3> poly;
        int triangles;
        double area;
    } rows[] = {
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, 0.5},
        {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 2, 1},
        {"L shape", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 4, 3},
        {"hexagon", {{2, 0, 0}, {1, 1.7, 0}, {-1, 1.7, 0}, {-2, 0, 0}, {-1, -1.7, 0}, {1, -1.7, 0}}, 4, 10.2},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<int> t;
        EXPECT_EQ(TriangulateSmallPolygon(r.poly, t), r.triangles > 0);
        ASSERT_EQ(int(t.size()), 3 * r.triangles);
        double area = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            double o = Orient2d(&r.poly[std::size_t(t[i])].x, &r.poly[std::size_t(t[i + 1])].x,
                                &r.poly[std::size_t(t[i + 2])].x);
            EXPECT_GT(o, 0);
            area += o / 2;
        }
        EXPECT_NEAR(area, r.area, 1e-9);
    }
}

// ---------------------------------------------------------------- builds

TEST(BuildFromTrianglesTest, ExactlyTheGivenTrianglesCounterClockwise) {
    AcGePoint3dArray pts;
    const double p[][3] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {5, 5, 5}, {20, 5, 6}};
    for (auto& q : p)
        pts.append(AcGePoint3d(kX0 + q[0], kY0 + q[1], q[2]));
    AcArray<int> tris;
    // two counter-clockwise, two clockwise, one beyond the square
    for (int i : {0, 1, 4, 1, 4, 2, 2, 4, 3, 3, 4, 0, 1, 5, 2})
        tris.append(i);
    const double initial = CTin().GetTolerance();
    CTin tin(pts, tris);
    Check(tin);
    std::set<std::array<int, 3>> want = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 4}, {1, 2, 5}};
    std::set<std::array<int, 3>> got;
    tin.Imp()->ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        EXPECT_GT(Orient2d(&t->v[0]->x, &t->v[1]->x, &t->v[2]->x), 0);
        std::array<int, 3> key{};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 6; ++i)
                if (t->v[k]->x == kX0 + p[i][0] && t->v[k]->y == kY0 + p[i][1]) {
                    key[std::size_t(k)] = i;
                    EXPECT_EQ(t->v[k]->z, p[i][2]);
                }
        std::sort(key.begin(), key.end());
        got.insert(key);
    });
    EXPECT_EQ(got, want);
    EXPECT_DOUBLE_EQ(tin.GetTolerance(), initial); // the build tolerance was temporary
}

TEST(BuildFromTrianglesTest, OutlinesTouchingAtNodesAreFilledWhole) {
    // Parts that touch at two or three nodes (one outline round holes once
    // their rings are recombined: one seed inside it would carve only the
    // part it lies in) and an outline whose hole reaches it at one node.
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> points;
        std::vector<int> triangles;
        double area;
    } cases[] = {
        {"two parts round a diamond",
         {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}, {4, 1}, {2, 1.5}, {2, 0.5}},
         {0, 1, 7, 1, 5, 7, 0, 7, 4, 4, 6, 3, 6, 5, 2, 6, 2, 3},
         6},
        {"two parts across two holes",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {2, 2}, {4, 2}, {1, 2.5}, {3, 2.5}},
         {0, 1, 5, 1, 6, 5, 0, 5, 4, 4, 7, 3, 7, 5, 8, 7, 8, 3, 8, 2, 3, 8, 6, 2},
         15},
        {"hole reaching the outline",
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}},
         {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 6, 3, 0, 4},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3dArray pts;
        for (auto q : c.points)
            pts.append(AcGePoint3d(kX0 + q[0], kY0 + q[1], 1));
        AcArray<int> tris;
        for (int i : c.triangles)
            tris.append(i);
        CTin tin(pts, tris);
        Check(tin);
        const Cover cover = Measure(tin);
        EXPECT_EQ(cover.triangles, int(c.triangles.size() / 3));
        EXPECT_NEAR(cover.area, c.area, 1e-6);
    }
}

TEST(BuildFromTrianglesTest, WorksAtEveryCoordinateMagnitude) {
    // the build tolerance follows the magnitude (1e-8 below 1e6, 1e-7 below
    // 1e7, 1e-6 below 1e8, else the terrain's own)
    for (double base : {0.0, 500000.0, 3000000.0, 50000000.0, 2e8}) {
        SCOPED_TRACE(base);
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(base, base, 0));
        pts.append(AcGePoint3d(base + 10, base, 0));
        pts.append(AcGePoint3d(base, base + 10, 0));
        AcArray<int> tris;
        for (int i : {0, 1, 2})
            tris.append(i);
        CTin tin(pts, tris);
        Check(tin);
        EXPECT_EQ(Measure(tin).triangles, 1);
    }
}

TEST(BuildFromTrianglesTest, RefusedInputGivesAnEmptyTerrain) {
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    AcArray<int> tris;
    for (int i : {0, 0, 0})
        tris.append(i);
    CTin tin(pts, tris);
    Check(tin);
    EXPECT_EQ(Measure(tin).triangles, 0);
}

TEST(CompositeTest, WithItselfIsFlatAtZero) {
    CTin a;
    Grid(a, 0, 0, 6, 6, 10, [](double x, double y) { return 3 + 0.1 * x + 0.02 * x * y; });
    CTin c;
    c.SetTolerance(1e-7);
    ASSERT_EQ(c.Composite(&a, &a), 1);
    Check(c);
    Cover m = Measure(c);
    EXPECT_NEAR(m.area, 2500, 1e-6);
    EXPECT_NEAR(m.zmin, 0, 1e-9);
    EXPECT_NEAR(m.zmax, 0, 1e-9);
}

TEST(CompositeTest, DesignMinusGroundCoversTheOverlapWithCutAndFill) {
    CTin ground, design;
    Grid(ground, 0, 0, 6, 6, 10, [](double x, double) { return 10 + 0.05 * x; });
    // the design is a level at 11.5 over a shifted, finer grid: fill at the
    // low end, cut at the high end
    Grid(design, 15, 15, 9, 9, 7.5, [](double, double) { return 11.5; });
    CTin c;
    c.SetTolerance(1e-7);
    ASSERT_EQ(c.Composite(&design, &ground), 1);
    Check(c);
    Cover m = Measure(c);
    EXPECT_NEAR(m.area, 35.0 * 35.0, 1e-6); // (15..50) squared
    EXPECT_NEAR(At(c, 20, 30), 11.5 - (10 + 1.0), 1e-9);
    EXPECT_GT(At(c, 20, 30), 0);
    EXPECT_LT(At(c, 45, 30), 0);
    // no overlap: refused, the terrain unchanged
    CTin away;
    Grid(away, 500, 500, 3, 3, 10, Zero);
    EXPECT_EQ(c.Composite(&away, &ground), 0);
    Check(c);
    EXPECT_NEAR(Measure(c).area, 35.0 * 35.0, 1e-6);
}

TEST(PasteTest, SourceInsideOutsideAndWithAHole) {
    struct Row {
        const char* name;
        double x0, y0;
        bool hole;
        double area;
        bool touching = false; // two parts above and below a diamond hole, touching at its ends
    } rows[] = {
        {"inside", 20, 20, false, 80 * 80},
        {"outside", 200, 0, false, 80 * 80 + 20 * 20},
        {"with a hole", 20, 20, true, 80 * 80},
        {"two parts touching at two nodes", 20, 20, false, 80 * 80, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTin dest;
        Grid(dest, 0, 0, 9, 9, 10, Zero);
        std::unique_ptr<CTin> made;
        if (r.touching) {
            AcGePoint3dArray pts;
            for (auto q :
                 {std::array<double, 2>{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}, {4, 1}, {2, 1.5}, {2, 0.5}})
                pts.append(AcGePoint3d(kX0 + r.x0 + 10 * q[0], kY0 + r.y0 + 10 * q[1], 7));
            AcArray<int> tris;
            for (int i : {0, 1, 7, 1, 5, 7, 0, 7, 4, 4, 6, 3, 6, 5, 2, 6, 2, 3})
                tris.append(i);
            made = std::make_unique<CTin>(pts, tris);
            made->SetTolerance(1e-7);
            ASSERT_EQ(Measure(*made).triangles, 6);
        } else {
            made = std::make_unique<CTin>();
            Grid(*made, r.x0, r.y0, 5, 5, 5, [](double, double) { return 7; });
        }
        CTin& source = *made;
        if (r.hole) {
            AcGePoint3dArray hole;
            for (auto q : {std::array<double, 2>{26, 26}, {34, 26}, {34, 34}, {26, 34}})
                hole.append(AcGePoint3d(kX0 + q[0], kY0 + q[1], 7));
            ASSERT_EQ(source.SetInnerBoundary(hole, 0, 1, 1, 0, 0), 1);
            Check(source);
        }
        ASSERT_EQ(dest.PasteFrom(source, false), 1);
        Check(dest);
        Cover m = Measure(dest);
        EXPECT_NEAR(m.area, r.area, 1e-6);
        EXPECT_NEAR(At(dest, r.x0 + 2, r.y0 + 3), 7, 1e-9); // the source inside its outline
        if (r.x0 < 100) {
            EXPECT_NEAR(At(dest, 5, 5), 0, 1e-9);                 // the destination outside it
            EXPECT_NEAR(At(dest, r.x0, r.y0 + 13), 7, 1e-9);      // the seam at the source's elevation
            EXPECT_NEAR(At(dest, r.x0 - 10, r.y0 + 13), 0, 1e-9); // the destination's next vertices
        }
        if (r.hole) { // the destination inside the hole
            EXPECT_NEAR(At(dest, 30, 30), 0, 1e-9);
        }
        if (r.touching) {
            EXPECT_NEAR(At(dest, r.x0 + 20, r.y0 + 10), 0, 1e-9); // the destination in the diamond
            EXPECT_NEAR(At(dest, r.x0 + 20, r.y0 + 18), 7, 1e-9); // the upper part
        }
    }
}

TEST(PasteTest, SourceAcrossTheDestinationBorder) {
    CTin dest, source;
    Grid(dest, 0, 0, 9, 9, 10, Zero);
    Grid(source, 63, 23, 5, 5, 10, [](double, double) { return 7; });
    ASSERT_EQ(dest.PasteFrom(source, false), 1);
    Check(dest);
    EXPECT_NEAR(At(dest, 70, 40), 7, 1e-9); // the source over the destination
    EXPECT_NEAR(At(dest, 95, 40), 7, 1e-9); // the source beyond it
    EXPECT_NEAR(At(dest, 70, 10), 0, 1e-9); // the destination beside it
    EXPECT_NEAR(At(dest, 30, 40), 0, 1e-9);
    // the union of the two, no triangle twice over
    EXPECT_NEAR(Measure(dest).area, 80 * 80 + 40 * 40 - 17 * 40, 1e-6);
}

TEST(PasteTest, OffsetSwitchAddsEdgesAlongTheGrownOutline) {
    CTin dest, source;
    Grid(dest, 0, 0, 9, 9, 10, Zero);
    Grid(source, 20, 20, 3, 3, 10, [](double, double) { return 7; });
    ASSERT_EQ(dest.PasteFrom(source, true), 1);
    Check(dest);
    // vertices on the parallel 0.01 outside the outline
    int onOffset = 0;
    dest.Imp()->ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        for (const Vertex* v : t->v)
            if (std::fabs(v->x - (kX0 + 19.99)) < 1e-6 && v->y > kY0 + 19.98 && v->y < kY0 + 40.02)
                ++onOffset;
    });
    EXPECT_GT(onOffset, 0);
    EXPECT_NEAR(Measure(dest).area, 80 * 80, 1e-6);
}

TEST(VolumesBetweenTest, PlanesAndOverlap) {
    struct Row {
        const char* name;
        double dz;
        double x0;
        double below, above;
    } rows[] = {
        {"identical", 0, 0, 0, 0},
        {"two above over 10 by 10", 2, 0, 0, 200},
        {"two below", -2, 0, 200, 0},
        {"no overlap", 2, 100, 0, 0},
    };
    CTin base;
    Grid(base, 0, 0, 3, 3, 5, Zero);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTin other;
        Grid(other, r.x0, 0, 3, 3, 5, [&](double, double) { return r.dz; });
        AcArray<CTin*> others;
        others.append(&other);
        AcGeDoubleArray below, above;
        base.VolumesBetween(others, below, above);
        ASSERT_EQ(below.length(), 1);
        EXPECT_NEAR(below[0], r.below, 1e-9);
        EXPECT_NEAR(above[0], r.above, 1e-9);
    }
    AcArray<CTin*> none;
    AcGeDoubleArray below, above;
    base.VolumesBetween(none, below, above);
    EXPECT_EQ(below.length(), 0);
}

} // namespace

// ---------------------------------------------------------------- overlay consistency and repairs

TEST(OverlayTest, NeighbouringPiecesShareTheirCrossingsToTheLastBit) {
    // two triangles of one surface sharing the edge p-q, one triangle of the
    // other surface across that edge; survey coordinates with awkward digits
    const P3 p{kX0 + 0.123456789, kY0 + 0.987654321, 1}, q{kX0 + 3.314159265, kY0 + 2.718281828, 2};
    const GeTriangle left(p, q, {kX0 - 1.1, kY0 + 4.3, 3}), right(q, p, {kX0 + 4.7, kY0 - 0.9, 4});
    const GeTriangle other({kX0 + 0.9, kY0 - 0.4, 0}, {kX0 + 2.6, kY0 + 0.2, 0}, {kX0 + 1.4, kY0 + 3.9, 0});
    std::vector<P3> a, b;
    ASSERT_TRUE(OverlayTriangles(left, other, a));
    ASSERT_TRUE(OverlayTriangles(right, other, b));
    int shared = 0;
    for (const P3& u : a)
        for (const P3& v : b)
            if (u.x == v.x && u.y == v.y) {
                ++shared;
                EXPECT_NEAR(u.z, v.z, 1e-9);
            }
    EXPECT_EQ(shared, 2); // where the edge p-q enters and leaves `other`
}

TEST(OverlayTest, StarGivesAHexagonAndACornerWithinToleranceOfAnEdgeIsOnIt) {
    std::vector<P3> out;
    GeTriangle up({0, 0, 0}, {6, 0, 0}, {3, 6, 0}), down({0, 4, 0}, {3, -2, 0}, {6, 4, 0});
    ASSERT_TRUE(OverlayTriangles(up, down, out));
    EXPECT_EQ(out.size(), 6u);
    // a corner 1e-9 across the edge y = 0: with the tolerance the lower
    // triangle only touches, without it the piece is a sliver
    GeTriangle below({2, 1e-9, 0}, {5, -3, 0}, {-1, -3, 0});
    EXPECT_TRUE(OverlayTriangles(up, below, out));
    EXPECT_FALSE(OverlayTriangles(up, below, out, 1e-7));
    EXPECT_TRUE(out.empty());
}

TEST(SmallPolygonTest, TinyPieceAtSurveyCoordinates) {
    // a piece of 2.6e-5 m2 whose shoelace on absolute coordinates has the wrong sign
    const std::vector<P3> poly = {{500020.883266904, 2999997.925449478, 0},
                                  {500020.883304899, 2999997.915672165, 0},
                                  {500020.888618872, 2999997.920585535, 0}};
    std::vector<int> t;
    ASSERT_TRUE(TriangulateSmallPolygon(poly, t));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_GT(Orient2d(&poly[std::size_t(t[0])].x, &poly[std::size_t(t[1])].x, &poly[std::size_t(t[2])].x),
              0);
}

// The plan area of the live triangles.
double PlanArea(const TriangleNetwork& net) {
    double a = 0;
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        const int* c = &net.tris[3 * std::size_t(t)];
        a += std::fabs(Orient2d(&net.nodes[std::size_t(c[0])].x, &net.nodes[std::size_t(c[1])].x,
                                &net.nodes[std::size_t(c[2])].x)) /
             2;
    }
    return a;
}

// True when two neighbouring triangles lie on the same side of their edge.
bool HasFold(const TriangleNetwork& net) {
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        for (int k = 0; k < 3; ++k) {
            int n, m;
            if (!net.GetNeighbour(t, k, n, m)) continue;
            const int* c = &net.tris[3 * std::size_t(t)];
            const P3& a = net.nodes[std::size_t(c[k])];
            const P3& b = net.nodes[std::size_t(c[(k + 1) % 3])];
            const P3& p = net.nodes[std::size_t(c[(k + 2) % 3])];
            const P3& q = net.nodes[std::size_t(net.tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)])];
            if (Orient2d(&a.x, &b.x, &p.x) * Orient2d(&a.x, &b.x, &q.x) > 0) return true;
        }
    }
    return false;
}

TEST(TriangleNetworkTest, FoldsAreRepairedByMergingOrTakingAFlatCornerIntoItsEdge) {
    struct Row {
        const char* name;
        std::vector<std::array<double, 2>> points;
        std::vector<std::array<int, 3>> triangles;
        int live;    // live triangles after the repair
        double area; // their plan area
    } rows[] = {
        // node 3 lies 1.4e-6 from node 0 on the far side: the sliver 0-1-3
        // folds over 0-1-2; node 3 merges into node 0
        {"short edge",
         {{0, 0}, {2, 0}, {1, 1}, {1e-6, 1e-6}, {-1, 1}},
         {{0, 1, 2}, {0, 1, 3}, {3, 2, 4}},
         2,
         2},
        // node 2 lies 1e-9 below the edge 0-1, its flat triangle folds over
        // the one below; the edge 0-1 becomes 0-2-1
        {"flat corner",
         {{0, 0}, {2, 0}, {1, -1e-9}, {1, -1}, {0.5, 1}, {1.5, 1}},
         {{0, 1, 2}, {0, 1, 3}, {0, 2, 4}, {2, 5, 4}, {2, 1, 5}},
         5,
         2.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -5, -5, 5, 5, 1e-7);
        ASSERT_NO_FATAL_FAILURE(AddAll(net, r.points, r.triangles));
        ASSERT_TRUE(HasFold(net));
        EXPECT_EQ(net.RepairFolds(1e-5), 0);
        net.Compact();
        EXPECT_FALSE(HasFold(net));
        EXPECT_EQ(net.LiveTriangleCount(), r.live);
        const double area = PlanArea(net);
        EXPECT_NEAR(area, r.area, 1e-5);
        EXPECT_TRUE(net.TraceBoundaries());
    }
}

TEST(TriangleNetworkTest, FlatTriangleRepairMakesNoFoldOrOverlap) {
    // Node P (0.0005, 0.0002), numbered first, is a corner of the flat
    // triangle A-B-P, 0.54 mm from A. Merging P into A would fold, overlap or
    // cut off a neighbour; the repair must leave a sound network of the same
    // plan area.
    struct Row {
        const char* name;
        std::vector<std::array<double, 2>> points; // P, A, B, ...
        std::vector<std::array<int, 3>> triangles;
        bool changed;
    } rows[] = {
        // P inside the link A, B, C, D, E whose reflex corner D, between the
        // lines A-C and P-C, hides the edge C-D from A: the merge into A
        // would turn A-C-D over (the flat P-C-D is swapped away instead)
        {"interior node behind a reflex corner",
         {{0.0005, 0.0002}, {0, 0}, {2, 0}, {2, 2}, {1, 0.9999}, {0.0002, 2}},
         {{1, 2, 0}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 1}},
         true},
        // P on the border E-P-A: the merge would move the border past P over
        // the triangle A-Q-W that reaches into the notch
        {"border node next to a notch",
         {{0.0005, 0.0002}, {0, 0}, {2, 0}, {2, 1}, {0.0004, 1}, {0.0004, 0.8}, {-1, 0.5}},
         {{1, 2, 0}, {0, 2, 3}, {0, 3, 4}, {1, 5, 6}},
         false},
        // P on the border E-P-A bent outwards: the merge into A would cut the
        // sliver E-P-A off the network
        {"border node on a bend",
         {{0.0005, 0.0002}, {0, 0}, {2, 0}, {2, 1}, {0.0002, 1}},
         {{1, 2, 0}, {0, 2, 3}, {0, 3, 4}},
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -5, -5, 5, 5, 1e-7);
        ASSERT_NO_FATAL_FAILURE(AddAll(net, r.points, r.triangles));
        std::vector<std::array<int, 3>> overlaps;
        net.FindOverlapsAtNodes(overlaps);
        ASSERT_TRUE(overlaps.empty());
        const double before = PlanArea(net);
        EXPECT_EQ(net.FixFlatTriangles(0.001), r.changed);
        EXPECT_FALSE(HasFold(net));
        net.FindOverlapsAtNodes(overlaps);
        EXPECT_TRUE(overlaps.empty());
        EXPECT_NEAR(PlanArea(net), before, 1e-12);
        net.Compact();
        EXPECT_TRUE(net.TraceBoundaries());
    }
}

TEST(TriangleNetworkTest, ZeroWidthCracksBetweenNodesJustBeyondTheToleranceClose) {
    struct Row {
        const char* name;
        std::vector<P3> points;
        std::vector<std::array<int, 3>> triangles;
        int live;
        double area;
    } rows[] = {
        // a square round a thin hole 4-6-5 whose nodes 4 and 5 are 2e-7 apart
        // (joined by a border edge)
        {"short border edge",
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}, {1, 1.0000002, 0}, {1.8, 1, 0}},
         {{0, 1, 4}, {1, 6, 4}, {1, 2, 6}, {2, 5, 6}, {2, 3, 5}, {3, 4, 5}, {3, 0, 4}},
         6,
         4},
        // a thin diamond hole 4-5-6-7 whose bottom and top nodes 4 and 6 are
        // 1.5e-7 apart and not joined
        {"close nodes across a crack",
         {{0, 0, 0},
          {4, 0, 0},
          {4, 4, 0},
          {0, 4, 0},
          {2, 2, 0},
          {1, 2.0000001, 0},
          {2, 2.00000015, 0},
          {3, 2.0000001, 0}},
         {{0, 1, 4}, {0, 4, 5}, {1, 7, 4}, {3, 5, 6}, {3, 6, 2}, {2, 6, 7}, {0, 5, 3}, {1, 2, 7}},
         8,
         16},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -5, -5, 5, 5, 1e-7);
        for (const P3& p : r.points)
            net.AddPoint(p, false);
        for (auto t : r.triangles)
            ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
        ASSERT_TRUE(net.TraceBoundaries());
        ASSERT_EQ(net.boundaries[0].NumberOfHoles(), 1);
        EXPECT_EQ(net.RepairFolds(1e-5), 0);
        net.Compact();
        EXPECT_EQ(net.LiveTriangleCount(), r.live);
        EXPECT_FALSE(HasFold(net));
        ASSERT_TRUE(net.TraceBoundaries());
        ASSERT_EQ(net.boundaries.size(), 1u);
        EXPECT_EQ(net.boundaries[0].NumberOfHoles(), 0);
        EXPECT_NEAR(net.boundaries[0].OuterBoundary().SignedArea2() / 2, r.area, 1e-12);
    }
}

TEST(TriangleNetworkTest, HullSliversGoAndTheirApexMovesOntoTheBorder) {
    // the sliver 0-1-2 (apex 0.00005 above the border 0-1) under two regular triangles
    TriangleNetwork net(8, -5, -5, 15, 15, 1e-7);
    for (P3 p : {P3{0, 0, 1}, P3{10, 0, 2}, P3{5, 0.00005, 7}, P3{5, 5, 3}})
        net.AddPoint(p, false);
    ASSERT_GE(net.AddTri(0, 1, 2), 0);
    ASSERT_GE(net.AddTri(0, 2, 3), 0);
    ASSERT_GE(net.AddTri(2, 1, 3), 0);
    EXPECT_EQ(net.RemoveHullSlivers(0.00001), 0); // farther than the distance: stays
    EXPECT_EQ(net.RemoveHullSlivers(0.0002), 1);
    EXPECT_TRUE(net.IsRemoved(0));
    EXPECT_EQ(net.nodes[2].x, 5.0);
    EXPECT_NEAR(net.nodes[2].y, 0.0, 1e-15);
    EXPECT_EQ(net.nodes[2].z, 7.0);
    EXPECT_EQ(net.FindNode(5, 0), 2);
    // a triangle with two or three border edges is never taken
    TriangleNetwork single(8, -5, -5, 15, 15, 1e-7);
    for (P3 p : {P3{0, 0, 0}, P3{10, 0, 0}, P3{5, 0.00005, 0}})
        single.AddPoint(p, false);
    ASSERT_GE(single.AddTri(0, 1, 2), 0);
    EXPECT_EQ(single.RemoveHullSlivers(0.0002), 0);
    EXPECT_EQ(single.LiveTriangleCount(), 1);
}

// A ground and a design surface of n points each along a diagonal corridor.
void Corridor(CTin& ground, CTin& design, int n) {
    auto points = [n](double start, double length, double width, unsigned seed, double (*f)(double, double)) {
        int across = std::max(2, int(std::sqrt(double(n) * width / length)));
        int along = std::max(2, n / across);
        double su = length / along, sv = width / across, c = std::sqrt(0.5);
        unsigned s = seed;
        auto jitter = [&s] {
            s = s * 1103515245u + 12345u;
            return (double((s >> 8) & 0xffff) / 65535.0 - 0.5) * 0.6;
        };
        AcGePoint3dArray a;
        for (int i = 0; i < along; ++i)
            for (int k = 0; k < across; ++k) {
                double u = start + (i + 0.5 + jitter()) * su, v = (k + 0.5 + jitter()) * sv - width / 2;
                a.append(AcGePoint3d(kX0 + c * u - c * v, kY0 + c * u + c * v, f(u, v)));
            }
        return a;
    };
    CTerrainPoint last;
    AcArray<int> status;
    ground.SetTolerance(1e-7);
    design.SetTolerance(1e-7);
    ground.InsertPoints(
        points(-20, 1040, 20, 7,
               [](double u, double v) { return 100 + 0.002 * u + 0.01 * v + 0.5 * std::sin(u / 9.7); }),
        last, status, nullptr);
    design.InsertPoints(
        points(0, 1000, 12, 8, [](double u, double v) { return 100 + 0.002 * u + 0.02 * std::fabs(v); }),
        last, status, nullptr);
}

TEST(CompositeTest, CorridorOfSurveyPointsGivesAConsistentDifference) {
    CTin ground, design;
    Corridor(ground, design, 8000);
    CTin c;
    c.SetTolerance(1e-7);
    ASSERT_EQ(c.Composite(&design, &ground), 1);
    Check(c);
    // along the middle line the composite is the design minus the ground
    const double s = std::sqrt(0.5);
    for (double u = 50; u < 1000; u += 97.3) {
        const double x = s * u, y = s * u;
        double zd = 0, zg = 0, zc = 0;
        ASSERT_EQ(design.Interpolate(kX0 + x, kY0 + y, zd), 1);
        ASSERT_EQ(ground.Interpolate(kX0 + x, kY0 + y, zg), 1);
        ASSERT_EQ(c.Interpolate(kX0 + x, kY0 + y, zc), 1);
        EXPECT_NEAR(zc, zd - zg, 1e-6) << "u " << u;
    }
    // and it covers the design, which lies inside the ground
    double plan = 0;
    design.Imp()->ForEachLive([&](Triangle* t) {
        if (t->attr == 0.0) plan += Orient2d(&t->v[0]->x, &t->v[1]->x, &t->v[2]->x) / 2;
    });
    EXPECT_NEAR(Measure(c).area, plan, 1e-3);
}

TEST(PasteTest, CorridorSeamAlongLongHullEdges) {
    // The design's hull has edges of tens of metres along the corridor; the
    // ground's seam nodes on them stand off the edges by more than the
    // tolerance, and its slivers must neither overlap nor leave gaps.
    for (int n : {3000, 12000}) {
        SCOPED_TRACE(n);
        CTin ground, design;
        Corridor(ground, design, n);
        const double before = Measure(ground).area;
        CTin pasted(ground);
        ASSERT_EQ(pasted.PasteFrom(design, false), 1);
        Check(pasted);
        // the design lies inside the ground: the plan area stays, no triangle twice over
        EXPECT_NEAR(Measure(pasted).area, before, 1e-3);
        const double s = std::sqrt(0.5);
        for (double u = 50; u < 1000; u += 97.3) {
            double zd = 0, zp = 0;
            ASSERT_EQ(design.Interpolate(kX0 + s * u, kY0 + s * u, zd), 1);
            ASSERT_EQ(pasted.Interpolate(kX0 + s * u, kY0 + s * u, zp), 1);
            EXPECT_NEAR(zp, zd, 1e-6) << "u " << u;
        }
    }
}

TEST(TriangleNetworkTest, OverlapsAtANodeAreFoundWithoutASharedEdge) {
    struct Row {
        const char* name;
        std::vector<P3> points;
        std::vector<std::array<int, 3>> triangles;
        std::size_t pairs;
    } rows[] = {
        // four triangles round node 0, each sharing an edge with the next
        {"proper fan",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
         {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}},
         0},
        // two triangles meeting only at node 0, their angles side by side
        {"touching along a ray",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}},
         {{0, 1, 2}, {0, 3, 4}},
         0},
        // two slivers along the x axis from node 0, one a micro-radian inside the other
        {"slivers one inside the other",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 0.01, 0}, {500, 0.000001, 0}, {500, 0.004, 0}},
         {{0, 1, 2}, {0, 3, 4}},
         1},
        // the same ray on both sides: the angles overlap from the common side on
        {"a common first side",
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 0, 0}, {20, 4, 0}},
         {{0, 1, 2}, {0, 3, 4}},
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -5, -5, 1005, 5, 1e-7);
        for (const P3& p : r.points)
            net.AddPoint(p, false);
        for (auto t : r.triangles)
            ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
        std::vector<std::array<int, 3>> pairs;
        net.FindOverlapsAtNodes(pairs);
        EXPECT_EQ(pairs.size(), r.pairs);
        for (const auto& p : pairs)
            EXPECT_EQ(p[0], 0);
    }
}

TEST(TriangleNetworkTest, OverlapsInALargeFanOfSliversAreFoundAsPairByPair) {
    // Forty slivers from node 0 to a line 1 km off, each 1e-4 m wide there
    // (a tenth of a micro-radian: their rounded angles pass the quick filter
    // pair by pair), as the hull slivers of a corridor meet at a node.
    auto fan = [](TriangleNetwork& net) {
        net.AddPoint({kX0, kY0, 0}, false);
        for (int i = 0; i <= 40; ++i)
            net.AddPoint({kX0 + 1000, kY0 + i * 1e-4, 0}, false);
        for (int i = 1; i <= 40; ++i)
            ASSERT_GE(net.AddTri(0, i, i + 1), 0);
    };
    struct Row {
        const char* name;
        std::vector<P3> extra; // a triangle with node 0
        std::size_t pairs;
    } rows[] = {
        {"the fan alone", {}, 0},
        {"a sliver inside the fourth", {{kX0 + 500, kY0 + 1.6e-4, 0}, {kX0 + 500, kY0 + 1.9e-4, 0}}, 1},
        {"a triangle over the whole fan", {{kX0 + 900, kY0 - 1e-3, 0}, {kX0 + 900, kY0 + 5e-3, 0}}, 40},
        {"a sliver from the fan's first side", {{kX0 + 2000, kY0, 0}, {kX0 + 2000, kY0 + 1e-4, 0}}, 1},
        {"beside the fan's last side", {{kX0 + 100, kY0 + 5e-4, 0}, {kX0 + 100, kY0 + 1e-3, 0}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(64, kX0 - 5, kY0 - 5, kX0 + 2005, kY0 + 5, 1e-7);
        ASSERT_NO_FATAL_FAILURE(fan(net));
        if (!r.extra.empty()) {
            const int a = net.AddPoint(r.extra[0], false), b = net.AddPoint(r.extra[1], false);
            ASSERT_GE(net.AddTri(0, a, b), 0);
        }
        std::vector<std::array<int, 3>> pairs;
        net.FindOverlapsAtNodes(pairs);
        EXPECT_EQ(pairs.size(), r.pairs);
        for (const auto& p : pairs)
            EXPECT_EQ(p[0], 0);
    }
}

namespace {} // namespace

TEST(TriangleNetworkTest, OverlapsAreFoundInNodeOrderWhateverTheThreadCount) {
    // A grid of 100 x 100 nodes a metre apart (the nodes fall into several
    // chunks of the check), with a sliver inside a grid triangle's angle at
    // three nodes far apart: one pair at each, in node order.
    auto build = [](TriangleNetwork& net) {
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                net.AddPoint({kX0 + i, kY0 + j, 0}, false);
        for (int i = 0; i < 99; ++i)
            for (int j = 0; j < 99; ++j) {
                const int a = 100 * i + j, b = a + 100, c = b + 1, d = a + 1;
                ASSERT_GE(net.AddTri(a, b, c), 0);
                ASSERT_GE(net.AddTri(a, c, d), 0);
            }
        for (int m : {9000, 10, 5000}) {
            const P3& at = net.nodes[std::size_t(m)];
            const int p = net.AddPoint({at.x + 0.3, at.y + 0.1, 0}, false);
            const int q = net.AddPoint({at.x + 0.3, at.y + 0.2, 0}, false);
            ASSERT_GE(net.AddTri(m, p, q), 0);
        }
    };
    std::vector<std::array<int, 3>> first;
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        TriangleNetwork net(10100, kX0, kY0, kX0 + 99, kY0 + 99, 1e-7);
        ASSERT_NO_FATAL_FAILURE(build(net));
        std::vector<std::array<int, 3>> pairs;
        net.FindOverlapsAtNodes(pairs);
        ASSERT_EQ(pairs.size(), 3u);
        EXPECT_EQ(pairs[0][0], 10);
        EXPECT_EQ(pairs[1][0], 5000);
        EXPECT_EQ(pairs[2][0], 9000);
        if (limit == 1) first = pairs;
        EXPECT_EQ(pairs, first);
    }
}

TEST(TriangleNetworkTest, RepairAndTracingGiveTheSameNetworkWhateverTheThreadCount) {
    // A grid of 120 x 120 nodes at survey coordinates with a hole, and
    // between its rows (so that their triangles fall into several chunks of
    // the passes) three islands, each with a fold the repair must undo: a
    // sliver over its neighbour whose corner merges, and a flat corner taken
    // into the edge below it.
    auto build = [](TriangleNetwork& net) {
        const int side = 120;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                net.AddPoint({kX0 + i + 0.01 * ((i * 7 + j * 3) % 5), kY0 + j, 0}, false);
        for (int i = 0; i + 1 < side; ++i) {
            for (int j = 0; j + 1 < side; ++j) {
                if (i >= 60 && i < 63 && j >= 50 && j < 52) continue; // the hole
                const int a = side * i + j, b = a + side, c = b + 1, d = a + 1;
                ASSERT_GE(net.AddTri(a, b, c), 0);
                ASSERT_GE(net.AddTri(a, c, d), 0);
            }
            if (i != 10 && i != 60 && i != 110) continue;
            const double x = kX0 + 200 + i, y = kY0;
            auto node = [&](double dx, double dy) { return net.AddPoint({x + dx, y + dy, 0}, false); };
            // node s3 lies 1.4e-6 from s0 on the far side of s0-s1
            const int s0 = node(0, 0), s1 = node(2, 0), s2 = node(1, 1), s3 = node(1e-6, 1e-6),
                      s4 = node(-1, 1);
            ASSERT_GE(net.AddTri(s0, s1, s2), 0);
            ASSERT_GE(net.AddTri(s0, s1, s3), 0);
            ASSERT_GE(net.AddTri(s3, s2, s4), 0);
            // node f2 lies 1e-9 below the edge f0-f1
            const int f0 = node(0, 10), f1 = node(2, 10), f2 = node(1, 10 - 1e-9), f3 = node(1, 9),
                      f4 = node(0.5, 11), f5 = node(1.5, 11);
            for (auto t :
                 {std::array<int, 3>{f0, f1, f2}, {f0, f1, f3}, {f0, f2, f4}, {f2, f5, f4}, {f2, f1, f5}})
                ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
        }
    };
    struct Result {
        int left = -1;
        std::vector<P3> nodes;
        std::vector<int> tris;
        std::vector<std::vector<KvPoint2d>> rings; // outline then holes, by region
    };
    auto same = [](const P3& a, const P3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    Result first;
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        TriangleNetwork net(20000, kX0, kY0, kX0 + 340, kY0 + 120, 1e-7);
        ASSERT_NO_FATAL_FAILURE(build(net));
        ASSERT_TRUE(HasFold(net));
        Result r;
        r.left = net.RepairFolds(1e-5);
        net.Compact();
        EXPECT_FALSE(HasFold(net));
        ASSERT_TRUE(net.TraceBoundaries());
        r.nodes = net.nodes;
        r.tris = net.tris;
        for (const CKvCGALPolygonWithHoles& region : net.boundaries) {
            r.rings.push_back(region.OuterBoundary().Points());
            std::vector<CKvCGALPolygon> holes;
            region.GetHoles(holes);
            for (const CKvCGALPolygon& h : holes)
                r.rings.push_back(h.Points());
        }
        EXPECT_EQ(r.left, 0);
        // the grid, and three outlines an island: the sliver goes, and its two
        // neighbours are left meeting at a node
        EXPECT_EQ(net.boundaries.size(), 10u);
        EXPECT_EQ(r.rings.size(), 11u); // the grid's hole
        if (limit == 1) {
            first = r;
            continue;
        }
        EXPECT_EQ(r.left, first.left);
        EXPECT_EQ(r.tris, first.tris);
        ASSERT_EQ(r.nodes.size(), first.nodes.size());
        for (std::size_t i = 0; i < r.nodes.size(); ++i)
            ASSERT_TRUE(same(r.nodes[i], first.nodes[i])) << "node " << i;
        ASSERT_EQ(r.rings.size(), first.rings.size());
        for (std::size_t i = 0; i < r.rings.size(); ++i) {
            ASSERT_EQ(r.rings[i].size(), first.rings[i].size()) << "ring " << i;
            for (std::size_t k = 0; k < r.rings[i].size(); ++k)
                ASSERT_TRUE(r.rings[i][k].x == first.rings[i][k].x && r.rings[i][k].y == first.rings[i][k].y)
                    << "ring " << i << " point " << k;
        }
    }
}

// ---------------------------------------------------------------- splits and feature lines

TEST(SplitTest, ChainingSegments) {
    std::vector<P3> square = {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0},
                              {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    ASSERT_TRUE(ChainSegments(square));
    ASSERT_EQ(square.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) // consecutive corners are one side apart
        EXPECT_NEAR(std::hypot(square[i].x - square[(i + 1) % 4].x, square[i].y - square[(i + 1) % 4].y), 1,
                    1e-12);
    std::vector<P3> seven(14, P3{0, 0, 0});
    for (std::size_t i = 0; i < seven.size(); ++i)
        seven[i].x = double(i);
    const std::vector<P3> before = seven;
    EXPECT_FALSE(ChainSegments(seven));
    ASSERT_EQ(seven.size(), before.size());
    EXPECT_EQ(seven[13].x, 13.0);
    EXPECT_TRUE(IsSegmentMidpoint(0.5, 0.5, {{0, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(IsSegmentMidpoint(0.5, 0.6, {{0, 0, 0}, {1, 1, 0}}));
}

TEST(SplitTest, TriangleSplitBySegment) {
    const GeTriangle t({0, 0, 0}, {4, 0, 4}, {0, 4, 8}); // z = x + 2y
    struct Row {
        const char* name;
        P3 s, e;
        bool touches;
        int points, triples, entry, exit;
    } rows[] = {
        {"across two edges", {-1, 1, 0}, {5, 1, 0}, true, 5, 3, 3, 4},
        {"through a corner and the opposite edge", {-1, -1, 0}, {3, 3, 0}, true, 4, 2, 0, 3},
        {"ending inside", {1, 1, 0}, {-1, 1, 0}, true, 5, 4, 3, 4},
        {"missing", {5, 5, 0}, {6, 6, 0}, false, 0, 0, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<P3> points;
        std::vector<int> triples;
        int entry = -2, exit = -2;
        EXPECT_EQ(SplitTriangleBySegment(t, r.s, r.e, points, triples, entry, exit, 1e-8), r.touches);
        EXPECT_EQ(int(points.size()), r.points);
        EXPECT_EQ(int(triples.size()), 3 * r.triples);
        EXPECT_EQ(entry, r.entry);
        EXPECT_EQ(exit, r.exit);
        double area = 0;
        for (std::size_t i = 0; i + 2 < triples.size(); i += 3) {
            const double o =
                Orient2d(&points[std::size_t(triples[i])].x, &points[std::size_t(triples[i + 1])].x,
                         &points[std::size_t(triples[i + 2])].x);
            EXPECT_NE(o, 0);
            area += std::fabs(o) / 2;
        }
        if (r.touches) {
            EXPECT_NEAR(area, 8, 1e-12);
        }
        for (const P3& p : points) // inserted points lie on the plane
            EXPECT_NEAR(p.z, p.x + 2 * p.y, 1e-12);
    }
}

// A 4 x 4 node grid of spacing 1 on the plane z = x + 2y.
void GridNetwork(TriangleNetwork& net) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            net.AddPoint({double(i), double(j), i + 2.0 * j}, false);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int a = 4 * i + j, b = 4 * (i + 1) + j;
            net.AddTri(a, b, b + 1);
            net.AddTri(a, b + 1, a + 1);
        }
}

TEST(TriangleNetworkTest, TriangleGridFindsTrianglesAndFollowsChanges) {
    TriangleNetwork net(16, 0, 0, 3, 3, 1e-7);
    GridNetwork(net);
    std::vector<int> found;
    EXPECT_FALSE(net.FindTriangles(0, 0, 3, 3, found)); // no grid yet
    net.BuildTriangleGrid();
    ASSERT_TRUE(net.FindTriangles(-1, -1, 4, 4, found));
    EXPECT_EQ(found.size(), 18u);
    EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), 18u);
    // every triangle whose box meets a small box is among those found
    found.clear();
    ASSERT_TRUE(net.FindTriangles(1.2, 1.2, 1.4, 1.4, found));
    EXPECT_TRUE(std::find(found.begin(), found.end(), 8) != found.end()); // square (1,1)
    EXPECT_TRUE(std::find(found.begin(), found.end(), 9) != found.end());
    net.RemoveTri(8);
    found.clear();
    net.FindTriangles(-1, -1, 4, 4, found);
    EXPECT_EQ(found.size(), 17u);
    EXPECT_TRUE(std::find(found.begin(), found.end(), 8) == found.end());
    const int c[3] = {net.tris[24], net.tris[25], net.tris[26]};
    const int again = net.AddTri(c[0], c[1], c[2]);
    found.clear();
    net.FindTriangles(1.2, 1.2, 1.4, 1.4, found);
    EXPECT_TRUE(std::find(found.begin(), found.end(), again) != found.end());
    net.RemoveTri(again);
    net.Compact(); // renumbered: the grid is dropped
    found.clear();
    EXPECT_FALSE(net.FindTriangles(-1, -1, 4, 4, found));
}

TEST(FeatureLineTest, LinesBecomeNetworkEdgesWithChains) {
    struct Row {
        const char* name;
        std::vector<P3> line;
        int newNodes;
        int chainNodes; // of the single joined chain
        bool closed;
    } rows[] = {
        {"along existing edges", {{0, 1, 0}, {3, 1, 0}}, 0, 4, false},
        {"a vertex inside a triangle", {{0.5, 0.2, 0}, {2.6, 0.3, 0}, {2.6, 2.8, 0}}, -1, -1, false},
        {"closed ring",
         {{0.5, 0.5, 0}, {2.5, 0.5, 0}, {2.5, 2.5, 0}, {0.5, 2.5, 0}, {0.5, 0.5, 0}},
         -1,
         -1,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(16, 0, 0, 3, 3, 1e-7);
        GridNetwork(net);
        const int before = net.NodeCount();
        std::vector<std::vector<int>> chains;
        net.InsertFeatureLine(r.line, &chains);
        if (r.newNodes >= 0) {
            EXPECT_EQ(net.NodeCount() - before, r.newNodes);
        }
        ASSERT_EQ(chains.size(), 1u);
        const std::vector<int>& chain = chains[0];
        if (r.chainNodes >= 0) {
            EXPECT_EQ(int(chain.size()), r.chainNodes);
        }
        EXPECT_EQ(chain.front() == chain.back(), r.closed);
        // the chain runs along network edges, and every polyline vertex is a node
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const TriangleNetwork::EdgeRecord* e = net.FindEdge(chain[i], chain[i + 1]);
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->tri[0] >= 0 && e->tri[1] >= 0);
        }
        for (const P3& p : r.line) {
            const int n = net.FindNode(p.x, p.y);
            ASSERT_GE(n, 0);
            EXPECT_NEAR(net.nodes[std::size_t(n)].z, p.x + 2 * p.y, 1e-9); // from the plane, not the line
        }
        // the network still covers the square once
        net.Compact();
        EXPECT_FALSE(HasFold(net));
        const double area = PlanArea(net);
        EXPECT_NEAR(area, 9, 1e-9);
        ASSERT_TRUE(net.TraceBoundaries());
        EXPECT_EQ(net.boundaries.size(), 1u);
        EXPECT_EQ(net.boundaries[0].NumberOfHoles(), 0);
    }
}

// ---------------------------------------------------------------- cut-out and border points

double LiveArea(const TriangleNetwork& net, double cx = 1e300, double cy = 0, double* inside = nullptr) {
    double area = 0;
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        const int* c = &net.tris[3 * std::size_t(t)];
        const P3 &a = net.nodes[std::size_t(c[0])], &b = net.nodes[std::size_t(c[1])],
                 &d = net.nodes[std::size_t(c[2])];
        area += std::fabs(Orient2d(&a.x, &b.x, &d.x)) / 2;
        if (inside && std::fabs((a.x + b.x + d.x) / 3 - cx) < 1 && std::fabs((a.y + b.y + d.y) / 3 - cy) < 1)
            *inside += 1;
    }
    return area;
}

CKvCGALPolygon Square(double x0, double y0, double x1, double y1, bool clockwise) {
    CKvCGALPolygon p;
    for (KvPoint2d q : {KvPoint2d(x0, y0), KvPoint2d(x1, y0), KvPoint2d(x1, y1), KvPoint2d(x0, y1)})
        p.Add(q);
    if (clockwise) p.ReverseOrientation();
    return p;
}

TEST(CutOutTest, SquareHoleAndIsland) {
    // a 6 x 6 node grid of spacing 1 (area 25)
    auto grid = [](TriangleNetwork& net) {
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                net.AddPoint({double(i), double(j), 0}, false);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                const int a = 6 * i + j, b = 6 * (i + 1) + j;
                net.AddTri(a, b, b + 1);
                net.AddTri(a, b + 1, a + 1);
            }
    };
    {
        SCOPED_TRACE("square");
        TriangleNetwork net(64, 0, 0, 5, 5, 1e-7);
        grid(net);
        CKvCGALPolygonWithHoles region;
        region.SetBoundary(Square(1.5, 1.5, 3.5, 3.5, false));
        std::vector<std::vector<int>> chains;
        net.CutOutRegion(region, &chains);
        double inside = 0;
        EXPECT_NEAR(LiveArea(net, 2.5, 2.5, &inside), 21, 1e-9);
        EXPECT_EQ(inside, 0); // nothing left round the square's centre
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0].front(), chains[0].back());
        net.Compact();
        EXPECT_FALSE(HasFold(net));
        ASSERT_TRUE(net.TraceBoundaries());
        ASSERT_EQ(net.boundaries.size(), 1u);
        EXPECT_EQ(net.boundaries[0].NumberOfHoles(), 1);
    }
    {
        SCOPED_TRACE("with a hole");
        TriangleNetwork net(64, 0, 0, 5, 5, 1e-7);
        grid(net);
        CKvCGALPolygonWithHoles region;
        region.SetBoundary(Square(0.5, 0.5, 4.5, 4.5, false));
        region.AddHole(Square(1.5, 1.5, 3.5, 3.5, true));
        net.CutOutRegion(region, nullptr);
        double inside = 0;
        EXPECT_NEAR(LiveArea(net, 2.5, 2.5, &inside), 25 - 16 + 4, 1e-9);
        EXPECT_GT(inside, 0); // the hole keeps its triangles
    }
    {
        SCOPED_TRACE("island");
        // a frame round a hole with a lone triangle in it; the region's ring
        // runs through the frame only
        TriangleNetwork net(64, 0, 0, 10, 10, 1e-7);
        std::vector<std::array<double, 2>> points;
        std::vector<std::array<int, 3>> triangles;
        Frame(0, 10, 1, 9, points, triangles);
        points.insert(points.end(), {{4, 4}, {6, 4}, {5, 6}});
        triangles.push_back({8, 9, 10});
        ASSERT_NO_FATAL_FAILURE(AddAll(net, points, triangles));
        CKvCGALPolygonWithHoles region;
        region.SetBoundary(Square(0.5, 0.5, 9.5, 9.5, false));
        net.CutOutRegion(region, nullptr);
        double island = 0;
        EXPECT_NEAR(LiveArea(net, 5, 4.7, &island), 100 - 81, 1e-9);
        EXPECT_EQ(island, 0);
    }
}

TEST(BorderPointsTest, PointsOnBorderEdgesMakeAFan) {
    struct Row {
        const char* name;
        std::vector<P3> points;
        int live, outline; // triangles, outline corners
    } rows[] = {
        {"a quarter along edge 0", {{1, 0, 99}}, 4, 4},
        {"two on one edge, far one first", {{3, 0, 99}, {1, 0, 99}}, 5, 5},
        {"within the tolerance of a corner", {{4 + 1e-8, 0, 99}}, 1, 3},
        {"off every border edge", {{1, 1, 99}, {9, 9, 99}}, 1, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TriangleNetwork net(8, -1, -1, 10, 10, 1e-7);
        for (P3 p : {P3{0, 0, 0}, P3{4, 0, 4}, P3{0, 4, 8}})
            net.AddPoint(p, false);
        ASSERT_GE(net.AddTri(0, 1, 2), 0);
        net.AddBoundaryPoints(r.points);
        net.Compact();
        EXPECT_EQ(net.LiveTriangleCount(), r.live);
        EXPECT_FALSE(HasFold(net));
        EXPECT_NEAR(LiveArea(net), 8, 1e-9);
        for (const P3& p : r.points) {
            const int n = net.FindNode(p.x, p.y);
            if (r.live > 1 && n >= 0) { // along edge 0: z = x
                EXPECT_NEAR(net.nodes[std::size_t(n)].z, p.x, 1e-12);
            }
        }
        ASSERT_TRUE(net.TraceBoundaries());
        EXPECT_EQ(net.boundaries[0].OuterBoundary().Size(), r.outline);
    }
    // a point on the edge two triangles share is not on the border
    TriangleNetwork net(8, -1, -1, 10, 10, 1e-7);
    for (P3 p : {P3{0, 0, 0}, P3{4, 0, 0}, P3{0, 4, 0}, P3{4, 4, 0}})
        net.AddPoint(p, false);
    net.AddTri(0, 1, 2);
    net.AddTri(1, 3, 2);
    net.AddBoundaryPoints({{2, 2, 0}});
    EXPECT_EQ(net.LiveTriangleCount(), 2);
    EXPECT_EQ(net.NodeCount(), 4);
}

TEST(TriangleNetworkTest, SimplifiedOutlinesDropPointsNearTheChord) {
    struct Row {
        const char* name;
        std::vector<KvPoint2d> in;
        std::size_t kept;
    } rows[] = {
        {"a point 0.00005 off the chord", {{0, 0}, {5, 0.00005}, {10, 0}}, 2},
        {"a point 0.001 off the chord", {{0, 0}, {5, 0.001}, {10, 0}}, 3},
        {"a repeated point", {{0, 0}, {0, 0}, {5, 5}, {10, 0}}, 3},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<KvPoint2d> pts = r.in;
        SimplifyRing(pts, 0.0001);
        ASSERT_EQ(pts.size(), r.kept);
        EXPECT_EQ(pts.front().x, r.in.front().x); // the ends stay
        EXPECT_EQ(pts.back().x, r.in.back().x);
        EXPECT_EQ(pts.back().y, r.in.back().y);
    }
    // the outline of a 4 x 4 grid: its side nodes go, the four corners stay
    TriangleNetwork net(16, 0, 0, 3, 3, 0.0001);
    GridNetwork(net);
    ASSERT_TRUE(net.TraceBoundaries());
    std::vector<CKvCGALPolygonWithHoles> plain, simple;
    net.GetBoundaries(plain, false);
    net.GetBoundaries(simple, true);
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(plain[0].OuterBoundary().Size(), 12);
    EXPECT_LE(simple[0].OuterBoundary().Size(), 5);
    EXPECT_NEAR(simple[0].OuterBoundary().SignedArea2() / 2, 9, 1e-12);
}

TEST(BuildFromTrianglesTest, OutlineNodesCloserThanTheMagnitudeToleranceStayApart) {
    // at 3,000,000 the surround's tolerance by magnitude is 1e-7; a terrain
    // with a finer tolerance keeps outline nodes 5e-8 apart
    const std::vector<P3> points = {
        {3e6, 3e6, 1}, {3e6 + 5e-8, 3e6, 2}, {3e6, 3e6 + 10, 3}, {3e6 + 10, 3e6, 4}};
    CTin tin;
    tin.SetTolerance(1e-9);
    ASSERT_EQ(tin.Imp()->BuildFromTriangles(points, {0, 1, 2, 1, 3, 2}), 1);
    Check(tin);
    EXPECT_EQ(Measure(tin).triangles, 2);
    EXPECT_NEAR(Measure(tin).area, 50, 1e-6);
}

namespace {

// A network of many chunks at survey coordinates: a 150 x 150 grid (every
// seventh of its triangles removed), a hub node with a fan of 40 triangles (a long
// edge list) and flat triangles.
void BuildChunkedNetwork(TriangleNetwork& net) {
    const int side = 150;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            net.AddPoint({kX0 + i + 0.01 * ((i * 7 + j * 3) % 5), kY0 + j, 0.5 * i}, false);
    for (int i = 0; i + 1 < side; ++i)
        for (int j = 0; j + 1 < side; ++j) {
            const int a = side * i + j, b = a + side, c = b + 1, d = a + 1;
            ASSERT_GE(net.AddTri(a, b, c), 0);
            ASSERT_GE(net.AddTri(a, c, d), 0);
        }
    const int hub = net.AddPoint({kX0 + 300, kY0 + 50, 1}, false);
    int prev = -1, first = -1;
    for (int k = 0; k < 40; ++k) {
        const double w = 2 * 3.141592653589793 * k / 40;
        const int n = net.AddPoint({kX0 + 300 + 10 * std::cos(w), kY0 + 50 + 10 * std::sin(w), 2}, false);
        if (prev >= 0) {
            ASSERT_GE(net.AddTri(hub, prev, n), 0);
        }
        if (first < 0) first = n;
        prev = n;
    }
    ASSERT_GE(net.AddTri(hub, prev, first), 0);
    for (int k = 0; k < 3; ++k) { // a flat triangle, a corner 2e-4 over its edge, swapped with the one below
        const double x = kX0 + 200 + 20 * k, y = kY0 + 20;
        const int f0 = net.AddPoint({x, y, 0}, false), f1 = net.AddPoint({x + 2, y, 0}, false),
                  f2 = net.AddPoint({x + 1, y + 2, 0}, false),
                  f3 = net.AddPoint({x + 1, y + 0.0002, 0}, false),
                  f4 = net.AddPoint({x + 1, y - 2, 0}, false);
        for (auto t : {std::array<int, 3>{f0, f1, f3}, {f0, f3, f2}, {f3, f1, f2}, {f0, f1, f4}})
            ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
    }
    for (int t = 0; t < 2 * (side - 1) * (side - 1); t += 7) // of the grid
        net.RemoveTri(t);
}

} // namespace

TEST(TriangleNetworkTest, CompactGivesTheOneByOneRebuildWhateverTheThreadCount) {
    // The rebuild Compact stands for: the live triangles in order, their
    // corners as nodes where first met (merged within the tolerance), each
    // triangle added. Without merges and with two nodes moved within the
    // tolerance of their neighbours (they merge).
    for (bool merge : {false, true}) {
        for (int limit : {1, 3, 8}) {
            if (merge && limit != 3) continue; // the merges are made one by one
            SCOPED_TRACE(std::string(merge ? "merge " : "") + std::to_string(limit));
            WorkerLimit workers(limit);
            TriangleNetwork net(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7);
            ASSERT_NO_FATAL_FAILURE(BuildChunkedNetwork(net));
            if (merge) {
                const P3 at = net.nodes[151];
                net.MoveNode(152, {at.x + 5e-8, at.y, at.z});
                net.MoveNode(7000, {net.nodes[7001].x, net.nodes[7001].y, 4});
            }
            TriangleNetwork expected(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7);
            const int used = AddLiveTrianglesOneByOne(net, expected);
            net.Compact();
            ASSERT_NO_FATAL_FAILURE(ExpectSameNetwork(net, expected));
            EXPECT_EQ(net.NodeCount() < used, merge);
        }
    }
}

TEST(TriangleNetworkTest, PointsAddedInChunksNumberAndListTheCellsAsOneByOne) {
    // 50,000 points (several chunks) on a walk that comes back to cells it
    // left, points on cell borders and repeated points, at survey
    // coordinates: the cells' numbers (by first use) and each cell's items
    // as adding them one by one gives.
    std::vector<P3> points;
    unsigned s = 7;
    for (int i = 0; i < 50000; ++i) {
        s = s * 1103515245u + 12345u;
        const double w = 0.001 * i;
        double x = kX0 + 40 * std::cos(w) + double(s >> 20) / 4096.0, y = kY0 + 30 * std::sin(3 * w);
        if (i % 11 == 0) x = kX0 + 2.5 * std::floor((x - kX0) / 2.5); // on a border
        if (i % 13 == 0 && i > 0) x = points.back().x, y = points.back().y;
        points.push_back({x, y, 0});
    }
    CellIndex expected;
    expected.Reset(kX0 - 50, kY0 - 50, 2.5);
    for (std::size_t i = 0; i < points.size(); ++i)
        expected.Add(points[i].x, points[i].y, points[i].x, points[i].y, int(i));
    ASSERT_GT(expected.CellCount(), 100);
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        CellIndex grid;
        grid.Reset(kX0 - 50, kY0 - 50, 2.5);
        std::vector<std::uint32_t> scratch(points.size());
        grid.AddPoints(points, scratch);
        ASSERT_EQ(grid.CellCount(), expected.CellCount());
        for (int id = 0; id < grid.CellCount(); ++id)
            ASSERT_TRUE(std::equal(grid.CellItems(id).begin(), grid.CellItems(id).end(),
                                   expected.CellItems(id).begin(), expected.CellItems(id).end()))
                << "cell " << id;
    }
}

TEST(TriangleNetworkTest, CompactFindsMergesInACellAndAcrossCellBordersWhateverTheThreadCount) {
    // The chunked network on a node grid of 2 m cells from kX0 (its cell
    // borders known), against the one-by-one rebuild: nodes moved within
    // the tolerance of a neighbour inside one cell and on either side of a
    // cell border (each then looks round two cells), and two nodes just
    // beyond the tolerance in one cell, with a point halfway between them
    // whose look-up ties (the grid's lists decide).
    const double half = std::ldexp(1.0, -24); // exact steps at survey coordinates
    struct Row {
        const char* name;
        std::function<void(TriangleNetwork&)> move;
        bool merges;
    } rows[] = {
        {"nothing moved", [](TriangleNetwork&) {}, false},
        {"within a cell",
         [](TriangleNetwork& net) {
             const P3 at = net.nodes[151];
             net.MoveNode(152, {at.x + 5e-8, at.y, at.z});
         },
         true},
        {"across a cell border", // node 302 stands on the border x = kX0 + 2
         [](TriangleNetwork& net) {
             const P3 at = net.nodes[302];
             net.MoveNode(303, {at.x - 4e-8, at.y, at.z});
         },
         true},
        {"beyond the tolerance, a tie between them",
         [half](TriangleNetwork& net) {
             const P3 at = net.nodes[160];
             net.MoveNode(161, {at.x + 2 * half, at.y, at.z});
         },
         false},
    };
    ASSERT_EQ(500002.0 - kX0, 2.0);
    for (const Row& row : rows) {
        for (int limit : {1, 3, 8}) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(limit));
            WorkerLimit workers(limit);
            TriangleNetwork net(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7, 2.0);
            ASSERT_NO_FATAL_FAILURE(BuildChunkedNetwork(net));
            ASSERT_EQ(net.nodes[302].x, kX0 + 2);
            row.move(net);
            const P3 probe{net.nodes[160].x + half, net.nodes[160].y, 0};
            TriangleNetwork expected(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7, 2.0);
            const int used = AddLiveTrianglesOneByOne(net, expected);
            net.Compact();
            ASSERT_NO_FATAL_FAILURE(ExpectSameNetwork(net, expected));
            EXPECT_EQ(net.NodeCount() < used, row.merges);
            EXPECT_GE(expected.FindNode(probe.x, probe.y), 0);
            EXPECT_EQ(net.FindNode(probe.x, probe.y), expected.FindNode(probe.x, probe.y));
            for (int n = 0; n < net.NodeCount(); n += 97) // the node grid answers as the rebuild's
                ASSERT_EQ(net.FindNode(net.nodes[std::size_t(n)].x, net.nodes[std::size_t(n)].y), n);
        }
    }
}

namespace {

// The overlap check at the nodes as it was first written, one node after
// the other: each node's live triangles in triangle order, each one's
// angle there by the exact orientation from that node, the large fans put
// in order first; the reference for the check in chunks.
double ReferencePseudoAngle(double dx, double dy) {
    if (dy >= 0) return dx >= 0 ? dy / (dx + dy) : 1 - dx / (dy - dx);
    return dx < 0 ? 2 - dy / (-dx - dy) : 3 + dx / (dx - dy);
}

std::vector<std::array<int, 3>> ReferenceOverlapsAtNodes(const TriangleNetwork& net) {
    const std::vector<P3>& nodes = net.nodes;
    std::vector<std::vector<int>> at(nodes.size());
    for (int t = 0; t < net.TriangleCount(); ++t)
        if (!net.IsRemoved(t))
            for (int k = 0; k < 3; ++k)
                at[std::size_t(net.tris[3 * std::size_t(t) + std::size_t(k)])].push_back(t);
    auto o = [&](int n, int a, int b) {
        return Orient2d(&nodes[std::size_t(n)].x, &nodes[std::size_t(a)].x, &nodes[std::size_t(b)].x);
    };
    auto inside = [&](int n, int a, int b, int x) {
        return x != a && x != b && o(n, a, x) > 0 && o(n, x, b) > 0;
    };
    auto sameRay = [&](int n, int a, int b) {
        if (a == b) return true;
        if (o(n, a, b) != 0) return false;
        const P3 &p = nodes[std::size_t(n)], &u = nodes[std::size_t(a)], &v = nodes[std::size_t(b)];
        return (u.x - p.x) * (v.x - p.x) + (u.y - p.y) * (v.y - p.y) > 0;
    };
    auto upper = [&](int n, int a) {
        const P3 &p = nodes[std::size_t(n)], &q = nodes[std::size_t(a)];
        return q.y > p.y || (q.y == p.y && q.x > p.x);
    };
    struct Sector {
        int t, a, b;
        double start, width;
    };
    std::vector<std::array<int, 3>> pairs;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const int m = int(n);
        const P3& c = nodes[n];
        std::vector<Sector> fan;
        for (int t : at[n]) {
            const int* s = &net.tris[3 * std::size_t(t)];
            const int k = s[0] == m ? 0 : s[1] == m ? 1 : 2;
            Sector f{t, s[(k + 1) % 3], s[(k + 2) % 3], 0, 0};
            const double turn = o(m, f.a, f.b);
            if (turn < 0) std::swap(f.a, f.b);
            if (turn == 0) continue;
            const P3 &pa = nodes[std::size_t(f.a)], &pb = nodes[std::size_t(f.b)];
            f.start = ReferencePseudoAngle(pa.x - c.x, pa.y - c.y);
            double w = ReferencePseudoAngle(pb.x - c.x, pb.y - c.y) - f.start;
            if (w < 0) w += 4;
            f.width = w;
            fan.push_back(f);
        }
        if (fan.size() > 16) {
            std::vector<int> order(fan.size());
            for (std::size_t i = 0; i < fan.size(); ++i)
                order[i] = int(i);
            std::sort(order.begin(), order.end(), [&](int i, int j) {
                const int a = fan[std::size_t(i)].a, b = fan[std::size_t(j)].a;
                if (upper(m, a) != upper(m, b)) return upper(m, a);
                return o(m, a, b) > 0;
            });
            bool tiled = true;
            for (std::size_t i = 0; tiled && i < order.size(); ++i) {
                const Sector& s = fan[std::size_t(order[i])];
                const Sector& u = fan[std::size_t(order[(i + 1) % order.size()])];
                if ((upper(m, s.a) == upper(m, u.a) && o(m, s.a, u.a) == 0) || inside(m, s.a, s.b, u.a))
                    tiled = false;
            }
            if (tiled) continue;
        }
        for (std::size_t i = 0; i < fan.size(); ++i)
            for (std::size_t j = i + 1; j < fan.size(); ++j) {
                const Sector &s = fan[i], &u = fan[j];
                double d = u.start - s.start;
                if (d < 0) d += 4;
                if (d > s.width + 1e-6 && d < 4 - u.width - 1e-6) continue;
                if (s.b == u.a || s.a == u.b) continue;
                if (inside(m, s.a, s.b, u.a) || inside(m, s.a, s.b, u.b) || inside(m, u.a, u.b, s.a) ||
                    inside(m, u.a, u.b, s.b) || sameRay(m, s.a, u.a) || sameRay(m, s.b, u.b))
                    pairs.push_back({m, s.t, u.t});
            }
    }
    return pairs;
}

} // namespace

TEST(TriangleNetworkTest, OverlapsAtNodesAreTheNodeByNodeCheckWhateverTheThreadCount) {
    // The chunked network (removed triangles, a hub of 40 triangles put in
    // order round it, flat triangles) with slivers inside grid angles, a
    // fan of 30 slivers with one more inside it (too close for the order
    // round the node), triangles without area and a clockwise one, against
    // the check node by node.
    auto build = [](TriangleNetwork& net) {
        ASSERT_NO_FATAL_FAILURE(BuildChunkedNetwork(net));
        auto node = [&](double x, double y) { return net.AddPoint({kX0 + x, kY0 + y, 0}, false); };
        for (int m : {160, 4000, 12345, 22000}) {
            const P3& at = net.nodes[std::size_t(m)];
            const int p = node(at.x - kX0 + 0.3, at.y - kY0 + 0.1),
                      q = node(at.x - kX0 + 0.3, at.y - kY0 + 0.2);
            ASSERT_GE(net.AddTri(m, p, q), 0);
        }
        const int hub = node(250, 100);
        for (int i = 0; i < 30; ++i) {
            const int a = node(260, 100 + i * 1e-4), b = node(260, 100 + (i + 1) * 1e-4);
            ASSERT_GE(net.AddTri(hub, a, b), 0);
        }
        ASSERT_GE(net.AddTri(hub, node(255, 100 + 5.2e-5), node(255, 100 + 5.8e-5)), 0);
        ASSERT_GE(net.AddTri(hub, node(240, 100), node(230, 100)), 0); // no area, on the fan's ray back
        ASSERT_GE(net.AddTri(node(240, 120), node(250, 120), node(245, 125)), 0);
        ASSERT_GE(net.AddTri(node(240, 130), node(245, 135), node(250, 130)), 0);
        for (int t = 5; t < net.TriangleCount(); t += 1009)
            net.RemoveTri(t);
    };
    std::vector<std::array<int, 3>> expected;
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        TriangleNetwork net(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7);
        ASSERT_NO_FATAL_FAILURE(build(net));
        if (expected.empty()) expected = ReferenceOverlapsAtNodes(net);
        std::vector<std::array<int, 3>> pairs;
        net.FindOverlapsAtNodes(pairs);
        EXPECT_EQ(expected.size(),
                  4u); // three slivers in grid angles (one lies on a removed triangle), the fan's
        EXPECT_EQ(pairs, expected);
    }
}

TEST(TriangleNetworkTest, FlatTrianglesAreFixedTheSameWhateverTheThreadCount) {
    std::unique_ptr<TriangleNetwork> first;
    for (int limit : {1, 3, 8}) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        auto net = std::make_unique<TriangleNetwork>(40000, kX0, kY0, kX0 + 320, kY0 + 160, 1e-7);
        ASSERT_NO_FATAL_FAILURE(BuildChunkedNetwork(*net));
        auto flat = [&] { // live triangles with a corner near the opposite edge
            int count = 0;
            for (int t = 0; t < net->TriangleCount(); ++t) {
                if (net->IsRemoved(t)) continue;
                const int* c = &net->tris[3 * std::size_t(t)];
                if (std::fabs(Orient2d(&net->nodes[std::size_t(c[0])].x, &net->nodes[std::size_t(c[1])].x,
                                       &net->nodes[std::size_t(c[2])].x)) < 0.001)
                    ++count;
            }
            return count;
        };
        EXPECT_EQ(flat(), 3);
        ASSERT_TRUE(net->FixFlatTriangles(0.001));
        EXPECT_EQ(flat(), 0);
        net->Compact();
        if (limit == 1)
            first = std::move(net);
        else
            ASSERT_NO_FATAL_FAILURE(ExpectSameNetwork(*net, *first));
    }
}

TEST(TriangleNetworkTest, NetworkFromATerrainNumbersItsCornersAsTheLookUpDoes) {
    // The network of a terrain against the one the look-up of every corner
    // builds (the same cell, the corners of the shown live triangles in
    // order, merged within the tolerance): a fine tolerance, two that
    // merge neighbouring points (the node a corner merges into is not its
    // own, and at 0.45 a nearer node comes later for some), and one below
    // which every corner is looked up.
    CTin tin;
    tin.SetTolerance(1e-7);
    AcGePoint3dArray a;
    unsigned s = 11;
    auto jitter = [&s] {
        s = s * 1103515245u + 12345u;
        return double((s >> 8) & 0xffff) / 65535.0 - 0.5;
    };
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 40; ++j)
            a.append(AcGePoint3d(kX0 + i + 0.8 * jitter(), kY0 + j + 0.8 * jitter(), 0.1 * i + jitter()));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(a, last, status, nullptr), 1);
    CTinImp& imp = *tin.Imp();
    int k = 0;
    imp.ForEachLive([&](Triangle* t) { // hidden triangles are left out
        if (++k % 9 == 0) t->attr = 1;
    });
    for (double tol : {1e-7, 0.25, 0.45, 1e-160}) {
        SCOPED_TRACE(tol);
        std::size_t n = 0;
        double sum = 0;
        imp.ForEachLive([&](Triangle* t) {
            if (t->attr != 0.0) return;
            ++n;
            sum += std::hypot(t->v[0]->x - t->v[1]->x, t->v[0]->y - t->v[1]->y);
        });
        double box[4];
        ASSERT_TRUE(LiveExtents(imp, box));
        TriangleNetwork looked(int(n), box[0], box[1], box[2], box[3], tol, 2.0 * sum / double(n));
        int merged = 0;
        imp.ForEachLive([&](Triangle* t) {
            if (t->attr != 0.0) return;
            int c[3];
            for (int i = 0; i < 3; ++i) {
                const int before = looked.NodeCount();
                c[i] = looked.AddPoint({t->v[i]->x, t->v[i]->y, t->v[i]->z}, false);
                if (c[i] != before && looked.nodes[std::size_t(c[i])].x != t->v[i]->x) ++merged;
            }
            if (c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) looked.AddTri(c[0], c[1], c[2]);
        });
        EXPECT_EQ(merged > 0, tol > 0.1);
        TriangleNetwork net(imp, tol);
        EXPECT_TRUE(net.xmin == box[0] && net.ymin == box[1] && net.xmax == box[2] && net.ymax == box[3]);
        ASSERT_NO_FATAL_FAILURE(ExpectSameNetwork(net, looked));
    }
}

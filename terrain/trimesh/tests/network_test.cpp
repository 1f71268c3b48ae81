// The triangle network, its boundary tracing, the overlay and small-polygon
// triangulation, and the builds on them: from triangles, composite, paste,
// volumes between surfaces. The mesh check runs after every change.
#include "check.h"
#include "network.h"
#include "predicates.h"
#include "tinimp.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace trimesh;

namespace {

constexpr double kX0 = 500000.0, kY0 = 3000000.0;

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

struct TraceCase {
    const char* name;
    std::vector<std::array<double, 2>> points;
    std::vector<std::array<int, 3>> triangles;
    int outers, holes;
    double area; // total of the outer rings minus the holes
};

TEST(TriangleNetworkTest, TracesOutlinesHolesAndPinches) {
    const TraceCase cases[] = {
        {"single triangle", {{0, 0}, {2, 0}, {0, 2}}, {{0, 1, 2}}, 1, 0, 2},
        {"clockwise triangle", {{0, 0}, {0, 2}, {2, 0}}, {{0, 1, 2}}, 1, 0, 2},
        // two triangles meeting at one node: two rings through the pinch node
        {"pinch node", {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {{0, 1, 2}, {0, 3, 4}}, 2, 0, 1},
        // a diamond hole touching the outline left and right: two rings
        // sharing those two nodes
        {"rings sharing two nodes",
         {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}, {4, 1}, {2, 1.5}, {2, 0.5}},
         {{0, 1, 7}, {1, 5, 7}, {0, 7, 4}, {4, 6, 3}, {6, 5, 2}, {6, 2, 3}},
         2,
         0,
         6},
        // a ring of eight triangles round a square hole
        {"hole",
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}},
         {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}},
         1,
         1,
         8},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleNetwork net(8, -5, -5, 5, 5, 1e-7);
        for (auto p : c.points)
            net.AddPoint({p[0], p[1], 0}, false);
        for (auto t : c.triangles)
            EXPECT_GE(net.AddTri(t[0], t[1], t[2]), 0);
        ASSERT_TRUE(net.TraceBoundaries());
        int holes = 0;
        double area = 0;
        for (const auto& r : net.boundaries) {
            area += r.OuterBoundary().SignedArea2() / 2;
            std::vector<CKvCGALPolygon> h;
            r.GetHoles(h);
            holes += int(h.size());
            for (const auto& p : h)
                area += p.SignedArea2() / 2;
        }
        EXPECT_EQ(int(net.boundaries.size()), c.outers);
        EXPECT_EQ(holes, c.holes);
        EXPECT_NEAR(area, c.area, 1e-9);
    }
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
    } rows[] = {
        {"inside", 20, 20, false, 80 * 80},
        {"outside", 200, 0, false, 80 * 80 + 20 * 20},
        {"with a hole", 20, 20, true, 80 * 80},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTin dest, source;
        Grid(dest, 0, 0, 9, 9, 10, Zero);
        Grid(source, r.x0, r.y0, 5, 5, 5, [](double, double) { return 7; });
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
        if (r.hole) EXPECT_NEAR(At(dest, 30, 30), 0, 1e-9); // the destination inside the hole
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

// Pools, point location with tolerance snapping, live-triangle helpers.
#include "check.h"
#include "parallel.h"
#include "surveyorigin.h"
#include "tinimp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace trimesh;

namespace {}

TEST(Core, PoolsRecycleLastFreedFirstAndTraversalSkipsTheFreed) {
    Mesh m;
    EXPECT_EQ(m.triangles.Live(), 1u); // the bounding triangle
    EXPECT_EQ(m.HullStart().t->attr, -1.0);
    OTri a = m.NewTriangle(), b = m.NewTriangle(), c = m.NewTriangle();
    m.FreeTriangle(a.t);
    m.FreeTriangle(c.t);
    EXPECT_EQ(m.NewTriangle().t, c.t);
    int seen = 0;
    Pool<Triangle>::Cursor cur(m.triangles);
    while (Triangle* t = cur.Next())
        seen += Mesh::IsDead(t) ? 0 : 1;
    EXPECT_EQ(seen, 3); // bounding, b and the reused c
    (void)b;
    Vertex* v = m.NewVertex();
    Vertex* w = m.NewVertex();
    v->type = kUndeadVertex;
    m.FreeVertex(w);
    int vertices = 0;
    Pool<Vertex>::Cursor vc(m.vertices);
    while (Vertex* x = vc.Next())
        vertices += x->type != kDeadVertex;
    EXPECT_EQ(vertices, 1); // the undead one is still walked
}

TEST(Core, PlacedRunsKeepPoolOrderApartFromMemoryOrder) {
    // Two runs laid out back to front and shuffled in one block, a plain
    // record between them: pool order (the cursor, ItemAt, the run walk) is
    // the order the records were handed out in, memory order follows `place`.
    Pool<Vertex> pool;
    const std::uint32_t reversed[] = {3, 2, 1, 0}, shuffled[] = {1, 2, 0};
    Vertex* first = pool.AllocPlaced(4, reversed);
    ASSERT_NE(first, nullptr);
    for (int k = 0; k < 4; ++k)
        first[reversed[k]].mark = k;
    pool.Alloc()->mark = 4;
    Vertex* second = pool.AllocPlaced(3, shuffled);
    ASSERT_NE(second, nullptr);
    for (int k = 0; k < 3; ++k)
        second[shuffled[k]].mark = 5 + k;
    std::vector<int> cursor, at, runs;
    Pool<Vertex>::Cursor c(pool);
    while (Vertex* x = c.Next())
        cursor.push_back(x->mark);
    for (std::size_t i = 0; i < pool.Handed(); ++i)
        at.push_back(pool.ItemAt(i)->mark);
    pool.ForEachRun([&](const Vertex* run, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            runs.push_back(run[i].mark);
    });
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(cursor, expected);
    EXPECT_EQ(at, expected);
    EXPECT_EQ(runs, expected);
    // A freed record waits for reuse: no run is placed then.
    pool.Free(pool.ItemAt(2));
    EXPECT_EQ(pool.AllocPlaced(2, shuffled), nullptr);
    EXPECT_EQ(pool.Handed(), 8u);
    // After a restart the memory is reused in plain order.
    pool.Restart();
    pool.Alloc()->mark = 10;
    pool.Alloc()->mark = 11;
    Pool<Vertex>::Cursor again(pool);
    EXPECT_EQ(again.Next()->mark, 10);
    EXPECT_EQ(again.Next()->mark, 11);
    EXPECT_EQ(again.Next(), nullptr);
}

TEST(Core, LocationSnapsWithinTheTolerance) {
    CTinImp tin;
    std::vector<P3> pts = {{kX0, kY0, 0}, {kX0 + 10, kY0, 0}, {kX0 + 10, kY0 + 10, 0}, {kX0, kY0 + 10, 0}};
    std::vector<Vertex*> v;
    std::vector<int> r;
    tin.InsertVertices(pts.data(), 4, v, r);
    const double tol = tin.Tolerance();
    OTri t;
    double near[2] = {kX0 + 10 - 0.5 * tol, kY0 + 10};
    EXPECT_EQ(tin.mesh.Locate(near, t, {}), kOnVertex);
    EXPECT_EQ(Mesh::Org(t), v[2]);
    double onEdge[2] = {kX0 + 5, kY0 + 0.5 * tol};
    EXPECT_EQ(tin.mesh.Locate(onEdge, t, {}), kOnEdge);
    EXPECT_EQ(std::min(Mesh::Org(t)->y, Mesh::Dest(t)->y), kY0);
    EXPECT_EQ(std::max(Mesh::Org(t)->y, Mesh::Dest(t)->y), kY0);
    double inside[2] = {kX0 + 3, kY0 + 6};
    EXPECT_EQ(tin.mesh.Locate(inside, t, {}), kInTriangle);
    // a point close to a vertex is merged: nothing is added
    P3 dup{kX0 + 10 - 0.5 * tol, kY0 + 10, 4};
    tin.InsertVertices(&dup, 1, v, r);
    EXPECT_EQ(r[0], kDuplicate);
    EXPECT_EQ(v[0]->z, 4.0);
    EXPECT_EQ(CheckMesh(tin.mesh), "");
}

TEST(Core, LiveLocationAndPointInTriangle) {
    CTinImp tin;
    std::vector<P3> pts = {{kX0, kY0, 0},
                           {kX0 + 10, kY0, 0},
                           {kX0 + 10, kY0 + 10, 0},
                           {kX0, kY0 + 10, 0},
                           {kX0 + 5, kY0 + 5, 1}};
    std::vector<Vertex*> v;
    std::vector<int> r;
    tin.InsertVertices(pts.data(), int(pts.size()), v, r);
    OTri t;
    ASSERT_EQ(tin.LocateLive(kX0 + 5, kY0 + 2, t), kInTriangle);
    const Vertex* o = Mesh::Org(t);
    const Vertex* d = Mesh::Dest(t);
    const Vertex* a = Mesh::Apex(t);
    for (const Vertex* c : {o, d, a})
        EXPECT_TRUE(CTinImp::PointInTriangle(c->x, c->y, t));
    EXPECT_TRUE(CTinImp::PointInTriangle((o->x + d->x) / 2, (o->y + d->y) / 2, t));
    EXPECT_FALSE(CTinImp::PointInTriangle(kX0 + 5, kY0 - 0.001, t));
    // the triangle holding another point is found by turning around the corners
    OTri w = t;
    double x = kX0 + 8, y = kY0 + 5;
    if (!CTinImp::PointInTriangle(x, y, w)) {
        ASSERT_TRUE(tin.FindContainingNearby(x, y, w));
        EXPECT_TRUE(CTinImp::PointInTriangle(x, y, w));
    }
    OTri keep = t;
    EXPECT_FALSE(tin.FindContainingNearby(kX0 + 50, kY0 + 50, keep));
    EXPECT_TRUE(keep == t);
    // a hidden triangle: inside it is outside; on its edge with a live one, on the live side
    t.t->attr = -1.0;
    OTri u;
    EXPECT_EQ(tin.LocateLive(kX0 + 5, kY0 + 2, u), kOutside);
    double mx = (o->x + d->x) / 2, my = (o->y + d->y) / 2;
    LocateResult edge = tin.LocateLive(mx, my, u);
    bool hullEdge = (o->y == kY0 && d->y == kY0);
    EXPECT_EQ(edge, hullEdge ? kOutside : kOnEdge);
    tin.UpdateElevationRange();
    EXPECT_EQ(tin.m_zMax, 1.0);
}

// Deleting a hull vertex whose star reaches the far corners of the bounding
// triangle. With a coarse tolerance a neighbour can lie within it of the line
// from another neighbour to a far corner while on the wrong side: refilling
// the hole round the vertex used to turn a triangle clockwise there.
TEST(Core, DeletingAHullVertexNextToTheBoundingCornersKeepsTrianglesCounterClockwise) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        int deleted;
    } cases[] = {
        {{{20, 42}, {42, 45}, {10, 76}, {34, 41}, {81, 75}, {75, 85}, {88, 39}, {39, 94}, {79, 42}, {40, 41}},
         3},
        {{{67, 99}, {89, 13}, {96, 42}, {31, 49}, {20, 20}, {76, 59}, {73, 10}, {87, 13}, {23, 53}, {89, 11}},
         9},
        {{{62, 30}, {44, 34}, {32, 40}, {77, 69}, {73, 95}, {5, 65}, {78, 76}, {85, 79}, {75, 51}, {70, 31}},
         2},
    };
    for (const Case& c : cases) {
        CTinImp tin;
        std::vector<P3> pts;
        for (auto [x, y] : c.points)
            pts.push_back({kX0 + x, kY0 + y, 0});
        std::vector<Vertex*> v;
        std::vector<int> r;
        tin.InsertVertices(pts.data(), static_cast<int>(pts.size()), v, r);
        ASSERT_EQ(CheckMesh(tin.mesh), "");
        tin.SetTolerance(3.0);
        const int before = static_cast<int>(tin.mesh.triangles.Live());
        OTri t;
        double p[2] = {v[c.deleted]->x, v[c.deleted]->y};
        ASSERT_EQ(tin.mesh.Locate(p, t, {}), kOnVertex);
        ASSERT_EQ(Mesh::Org(t), v[c.deleted]);
        bool nextToCorner = false;
        OTri w = t;
        do {
            nextToCorner |= tin.mesh.IsBounding(Mesh::Dest(w));
            w = Mesh::Onext(w);
        } while (w.t != t.t);
        ASSERT_TRUE(nextToCorner) << c.deleted;
        EXPECT_EQ(tin.mesh.DeleteVertex(t), 1) << c.deleted;
        EXPECT_EQ(static_cast<int>(tin.mesh.triangles.Live()), before - 2) << c.deleted;
        EXPECT_EQ(CheckMesh(tin.mesh, false), "") << c.deleted;
    }
}

// The insertion order: a 16 x 16 grid given in scrambled order is walked from
// its lowest corner to a neighbouring point at every step (a Hilbert curve),
// and points at the same place follow each other in input order.
TEST(Core, SpatialOrderWalksAGridCellByCellAndKeepsTiesInInputOrder) {
    std::vector<P3> pts;
    for (int k = 0; k < 256; ++k) {
        const int cell = (k * 97) % 256; // every cell once, scrambled
        pts.push_back({kX0 + 10.0 * (cell % 16), kY0 + 10.0 * (cell / 16), 0});
    }
    pts.push_back(pts[40]); // two copies of one point after it
    pts.push_back(pts[40]);
    const std::vector<int> order = SpatialOrder(pts.data(), int(pts.size()));
    ASSERT_EQ(order.size(), pts.size());
    std::vector<int> seen(pts.size(), 0);
    for (int i : order)
        ++seen[std::size_t(i)];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::ptrdiff_t(pts.size()));
    const P3& first = pts[std::size_t(order[0])];
    EXPECT_EQ(first.x, kX0);
    EXPECT_EQ(first.y, kY0);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const P3& a = pts[std::size_t(order[k - 1])];
        const P3& b = pts[std::size_t(order[k])];
        const double step = std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
        EXPECT_TRUE(step == 10.0 || (step == 0.0 && order[k - 1] < order[k])) << k;
    }
}

// The order is sorted in chunks over the machine's threads: the same order
// whatever their number, ties (many points at each place of a coarse
// lattice) in input order.
TEST(Core, SpatialOrderIsTheSameOnAnyNumberOfThreads) {
    std::vector<P3> pts;
    std::uint64_t s = 12345;
    for (int k = 0; k < 100000; ++k) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const int cell = int(s >> 40) % 900;
        pts.push_back({kX0 + 3.5 * (cell % 30), kY0 + 3.5 * (cell / 30), 0});
    }
    SetWorkerLimit(1);
    const std::vector<int> one = SpatialOrder(pts.data(), int(pts.size()));
    std::vector<int> seen(pts.size(), 0);
    for (int i : one)
        ++seen[std::size_t(i)];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::ptrdiff_t(pts.size()));
    for (std::size_t k = 1; k < one.size(); ++k) {
        const P3& a = pts[std::size_t(one[k - 1])];
        const P3& b = pts[std::size_t(one[k])];
        if (a.x == b.x && a.y == b.y) {
            EXPECT_LT(one[k - 1], one[k]) << k;
        }
    }
    for (int workers : {3, 8}) {
        SetWorkerLimit(workers);
        EXPECT_TRUE(SpatialOrder(pts.data(), int(pts.size())) == one) << workers << " threads";
    }
    SetWorkerLimit(0);
}

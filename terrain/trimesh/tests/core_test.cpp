// Pools, point location with tolerance snapping, live-triangle helpers.
#include "check.h"
#include "tinimp.h"

#include <gtest/gtest.h>

using namespace trimesh;

namespace {
constexpr double kX0 = 500000.0, kY0 = 3000000.0;
}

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

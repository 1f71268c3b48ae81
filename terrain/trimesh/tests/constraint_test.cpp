// Constraint segments: following edges, passing through vertices, crossing
// other constraints, refusing nearly parallel crossings; carving regions and
// deleting vertices.
#include "check.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tinerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace trimesh;

namespace {

struct Fixture {
    CTinImp tin;
    std::vector<Vertex*> v;
    explicit Fixture(const std::vector<P3>& pts) {
        std::vector<int> results;
        tin.InsertVertices(pts.data(), int(pts.size()), v, results);
        tin.mesh.BuildVertexMap();
    }
    // Is there a constrained mesh edge between a and b with this mark?
    bool Constrained(const Vertex* a, const Vertex* b, int mark = -1) {
        // Scans every constraint record and accepts the ends in either order. The first live match
        // decides, and a negative mark accepts any mark.
        Pool<Subseg>::Cursor c(tin.mesh.subsegs);
        while (Subseg* s = c.Next()) {
            if (Mesh::IsDead(s)) continue;
            if ((s->v[0] == a && s->v[1] == b) || (s->v[0] == b && s->v[1] == a))
                return mark < 0 || s->mark == mark;
        }
        return false;
    }
    // Coordinates are compared exactly, so a caller must arrive at the same double that was
    // stored. Gives null when no usable vertex lies there.
    Vertex* At(double x, double y) {
        Pool<Vertex>::Cursor c(tin.mesh.vertices);
        while (Vertex* w = c.Next())
            if (w->type != kDeadVertex && w->type != kUndeadVertex && w->x == x && w->y == y) return w;
        return nullptr;
    }
};

// Point (i, j) gets index i * side + j, and its elevation is i, so the surface rises along x only.
std::vector<P3> Grid(int side, double step) {
    std::vector<P3> p;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            p.push_back({kX0 + i * step, kY0 + j * step, double(i)});
    return p;
}

} // namespace

TEST(Constraint, AlongExistingEdgesOnlyMarks) {
    Fixture f(Grid(5, 10));
    Vertex* a = f.At(kX0, kY0 + 20);
    Vertex* b = f.At(kX0 + 40, kY0 + 20);
    std::size_t triangles = f.tin.mesh.triangles.Live();
    // The line meets the grid points at x + 10, + 20 and + 30, so it falls into four pieces. Sides
    // of grid squares are Delaunay edges whichever diagonal a square takes, so no triangle has to
    // change.
    f.tin.mesh.InsertSegment(a, b, 5);
    EXPECT_EQ(f.tin.mesh.triangles.Live(), triangles);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(f.Constrained(f.At(kX0 + 10 * i, kY0 + 20), f.At(kX0 + 10 * i + 10, kY0 + 20), 5));
    EXPECT_EQ(a->mark, 5);
    EXPECT_EQ(CheckMesh(f.tin.mesh), "");
}

TEST(Constraint, ThroughAVertexMakesTwoPieces) {
    std::vector<P3> pts = {{kX0, kY0, 0},          {kX0 + 30, kY0 + 30, 0}, {kX0 + 15, kY0 + 15, 7},
                           {kX0 + 30, kY0, 0},     {kX0, kY0 + 30, 0},      {kX0 + 5, kY0 + 20, 0},
                           {kX0 + 20, kY0 + 4, 0}, {kX0 + 24, kY0 + 12, 0}, {kX0 + 8, kY0 + 27, 0}};
    Fixture f(pts);
    // v[2] at (15, 15) is the exact midpoint of this line, so the constraint must come out as two
    // records that meet there.
    f.tin.mesh.InsertSegment(f.v[0], f.v[1], 3);
    EXPECT_TRUE(f.Constrained(f.v[0], f.v[2], 3));
    EXPECT_TRUE(f.Constrained(f.v[2], f.v[1], 3));
    EXPECT_EQ(CheckMesh(f.tin.mesh), "");
}

TEST(Constraint, CrossingAnotherConstraintSplitsBoth) {
    std::vector<P3> pts;
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> u(0, 100);
    for (int i = 0; i < 120; ++i)
        pts.push_back({kX0 + u(rng), kY0 + u(rng), 0});
    pts.push_back({kX0 - 1, kY0 + 50, 10}); // first line: z 10 -> 20
    pts.push_back({kX0 + 101, kY0 + 50, 20});
    pts.push_back({kX0 + 50, kY0 - 1, 0}); // second line, across it
    pts.push_back({kX0 + 50, kY0 + 101, 0});
    Fixture f(pts);
    std::size_t n = pts.size();
    // The last four points are the line ends, so they are addressed from the end of the list.
    f.tin.mesh.InsertSegment(f.v[n - 4], f.v[n - 3], 2);
    ASSERT_EQ(CheckMesh(f.tin.mesh), "");
    f.tin.mesh.InsertSegment(f.v[n - 2], f.v[n - 1], 3);
    ASSERT_EQ(CheckMesh(f.tin.mesh), "");
    Vertex* cross = f.At(kX0 + 50, kY0 + 50);
    ASSERT_NE(cross, nullptr);
    // The crossing is 51 along a line of 102, which gives 15. The second line is at 0 throughout,
    // so its elevation cannot pass for the first line's.
    EXPECT_NEAR(cross->z, 10.0 + 10.0 * 51.0 / 102.0, 1e-9); // interpolated along the first line
    // both lines continue through the crossing
    int marks2 = 0, marks3 = 0;
    Pool<Subseg>::Cursor c(f.tin.mesh.subsegs);
    while (Subseg* s = c.Next()) {
        if (Mesh::IsDead(s) || (s->v[0] != cross && s->v[1] != cross)) continue;
        marks2 += s->mark == 2;
        marks3 += s->mark == 3;
    }
    // Each line must have one piece on either side of the crossing, hence two records of each mark
    // ending at it.
    EXPECT_EQ(marks2, 2);
    EXPECT_EQ(marks3, 2);
}

TEST(Constraint, NearlyParallelCrossingsAreGivenUp) {
    // vertical lines included: an angle of 0.0005 rad between the two
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        // a runs along the first line and b across it; swapping them turns the same layout
        // vertical.
        auto P = [&](double a, double b, double z) {
            return vertical ? P3{kX0 + b, kY0 + a, z} : P3{kX0 + a, kY0 + b, z};
        };
        std::vector<P3> pts = {P(0, 0, 0),    P(100, 0, 0),  P(0, -20, 0),
                               P(100, 20, 0), P(50, -10, 0), P(50, 10, 0)};
        // The second line goes from 0.02 on one side to 0.03 on the other over a length of 100, so
        // it would cross the first at 40 along.
        pts.push_back(P(0, 0.02, 0));
        pts.push_back(P(100, -0.03, 0));
        Fixture f(pts);
        f.tin.mesh.InsertSegment(f.v[0], f.v[1], 2);
        f.tin.mesh.InsertSegment(f.v[6], f.v[7], 3);
        EXPECT_EQ(CheckMesh(f.tin.mesh, false), "");
        Pool<Vertex>::Cursor c(f.tin.mesh.vertices);
        int count = 0;
        while (Vertex* v = c.Next())
            count += v->type != kDeadVertex;
        // Six points of the layout plus the two ends of the second line; a crossing vertex would
        // make nine.
        EXPECT_EQ(count, 8); // no crossing vertex was made
    }
}

TEST(Constraint, RandomBreakLinesKeepTheMeshConstrainedDelaunay) {
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> u(0, 200);
    std::vector<P3> pts;
    for (int i = 0; i < 300; ++i)
        pts.push_back({kX0 + u(rng), kY0 + u(rng), u(rng) * 0.1});
    Fixture f(pts);
    for (int k = 0; k < 40; ++k) {
        Vertex* a = f.v[std::size_t(rng() % 300)];
        Vertex* b = f.v[std::size_t(rng() % 300)];
        // A segment needs two different ends that still have triangles, so such draws are skipped.
        if (a == b || a->type == kUndeadVertex || b->type == kUndeadVertex) continue;
        f.tin.mesh.InsertSegment(a, b, k + 2);
        ASSERT_EQ(CheckMesh(f.tin.mesh), "") << "after segment " << k;
    }
}

TEST(Constraint, BuildConstrainedCarvesTheSeededRegion) {
    CTinImp tin;
    std::vector<P3> pts = Grid(6, 10);
    std::size_t base = pts.size();
    // a square ring inside, from (12,12) to (38,38)
    pts.push_back({kX0 + 12, kY0 + 12, 0});
    pts.push_back({kX0 + 38, kY0 + 12, 0});
    pts.push_back({kX0 + 38, kY0 + 38, 0});
    pts.push_back({kX0 + 12, kY0 + 38, 0});
    // Appended after the ring, so the ring corners keep the indices 36 to 39.
    pts.push_back(pts[0]); // a duplicate point
    std::vector<int> segs;
    for (int k = 0; k < 4; ++k) {
        // Ends are stored as flat index pairs: 36 37, 37 38, 38 39, 39 36. The modulo closes the
        // ring.
        segs.push_back(int(base) + k);
        segs.push_back(int(base) + (k + 1) % 4);
    }
    std::vector<double> seeds = {kX0 + 25, kY0 + 25, kX0 + 26, kY0 + 24}; // twice the same region
    ASSERT_EQ(tin.BuildConstrained(pts, segs, seeds), 1);
    EXPECT_EQ(CheckMesh(tin.mesh), "");
    OTri w;
    EXPECT_EQ(tin.LocateLive(kX0 + 25, kY0 + 25, w), kOutside);
    EXPECT_NE(tin.LocateLive(kX0 + 5, kY0 + 5, w), kOutside);
    // The grid points at 20 and 30 in both directions, four in all, lie inside the ring.
    EXPECT_GT(tin.mesh.undeads, 0); // the vertices inside lost every triangle
    EXPECT_EQ(tin.nextConstraintMark, 3);
    // Builds again in the same object without seeds. The mark counter runs on instead of starting
    // over, and the loop below shows that no live constraint keeps the first build's mark.
    ASSERT_EQ(tin.BuildConstrained(pts, segs, {}), 1);
    EXPECT_EQ(tin.nextConstraintMark, 4);
    Pool<Subseg>::Cursor c(tin.mesh.subsegs);
    while (Subseg* s = c.Next())
        if (!Mesh::IsDead(s)) {
            EXPECT_EQ(s->mark, 3);
        }
}

TEST(Constraint, VertexDeletion) {
    std::vector<P3> pts = {{kX0, kY0, 0}, {kX0 + 10, kY0, 0}, {kX0 + 5, kY0 + 9, 0}, {kX0 + 5, kY0 + 3, 1}};
    // Eight points on a circle around (40, 40) take indices 4 to 11, so the centre added next is
    // v[12].
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        pts.push_back({kX0 + 40 + 10 * std::cos(a), kY0 + 40 + 10 * std::sin(a), 0});
    }
    pts.push_back({kX0 + 40, kY0 + 40, 5});
    pts.push_back({kX0 - 30, kY0 - 30, 0});
    pts.push_back({kX0 + 90, kY0 - 30, 0});
    pts.push_back({kX0 + 30, kY0 + 90, 0});
    Fixture f(pts);
    // v[3] has three triangles around it and v[12] has eight, so both a small and a larger hole
    // get filled.
    for (Vertex* v : {f.v[3], f.v[12]}) {
        OTri t = Mesh::Dec(v->tri);
        ASSERT_EQ(Mesh::Org(t), v);
        EXPECT_EQ(f.tin.mesh.DeleteVertex(t), 1);
        EXPECT_EQ(v->type, kDeadVertex);
        EXPECT_EQ(CheckMesh(f.tin.mesh, false), "");
        // Deletion changes the triangles around the hole, so the vertex-to-triangle links are
        // renewed before the next pass decodes v->tri.
        f.tin.mesh.BuildVertexMap();
    }
    // a vertex on the mesh boundary (a bounding corner's neighbourhood) cannot be deleted
    OTri b = f.tin.mesh.HullStart();
    EXPECT_THROW(
        {
            try {
                f.tin.mesh.DeleteVertex(b);
            } catch (CException* e) {
                // MFC exceptions are thrown as pointers that the handler must release. Throwing an
                // int afterwards gives EXPECT_THROW a type to match without leaking the object.
                e->Delete();
                throw 1;
            }
        },
        int);
}

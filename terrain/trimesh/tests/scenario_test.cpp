// Generated insertion scenarios: after every step the mesh must pass the
// consistency check (links, orientation, constraint glue, Delaunay).
#include "check.h"
#include "surveyorigin.h"
#include "tinimp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace trimesh;

namespace {

// Draws x, y and z from one seeded generator in braces, whose order of evaluation is fixed left to
// right, so a seed names one point set. Heights stay within a hundredth of the side: 0 to 10 for a
// size of 1000.
std::vector<P3> RandomPoints(int n, double size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, size);
    std::vector<P3> v;
    for (int i = 0; i < n; ++i)
        v.push_back({kX0 + u(rng), kY0 + u(rng), u(rng) * 0.01});
    return v;
}

// Node (i, j) lands at index side * i + j. With a jitter of 0 every offset is 0, so each cell is
// an exact square whose four corners lie on one circle and either diagonal is Delaunay.
std::vector<P3> JitteredGrid(int side, double step, double jitter, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-jitter, jitter);
    std::vector<P3> v;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            v.push_back({kX0 + i * step + u(rng), kY0 + j * step + u(rng), double(i + j)});
    return v;
}

std::vector<P3> Corridor(int n, unsigned seed) {
    // a thin winding strip, as survey points along a road
    std::mt19937 rng(seed);
    // The offset is cut to 0.4 along x and kept at 4 across. Stations are 2.5 apart, so x still
    // rises from point to point.
    std::uniform_real_distribution<double> u(-4.0, 4.0);
    std::vector<P3> v;
    for (int i = 0; i < n; ++i) {
        double s = i * 2.5;
        double cx = kX0 + s, cy = kY0 + 40.0 * std::sin(s / 60.0);
        v.push_back({cx + u(rng) * 0.1, cy + u(rng), 10.0 + 0.01 * s});
    }
    return v;
}

std::vector<P3> WithDuplicates(unsigned seed) {
    std::vector<P3> v = RandomPoints(150, 200.0, seed);
    // Copied out first, as a vector may not insert a range of itself. The result is 150 points, 40
    // exact repeats one unit higher and 20 near repeats: 210 in all.
    std::vector<P3> dup(v.begin(), v.begin() + 40);
    for (auto& p : dup)
        p.z += 1.0;
    v.insert(v.end(), dup.begin(), dup.end());
    // nearly coinciding points (within the tolerance)
    for (int i = 40; i < 60; ++i)
        v.push_back({v[std::size_t(i)].x + 2e-6, v[std::size_t(i)].y, 5.0});
    return v;
}

// The first 60 points have no area between them; the 61st, at (10, 0) from the origin, is the
// first off their line, which passes there at height 5. The lines cross without sharing a point.
std::vector<P3> Collinear() {
    std::vector<P3> v;
    for (int i = 0; i < 60; ++i)
        v.push_back({kX0 + i * 1.5, kY0 + i * 0.75, double(i)}); // one line
    for (int i = 0; i < 30; ++i)
        v.push_back({kX0 + 10.0, kY0 + i * 3.0, 1.0}); // a vertical line
    for (int i = 0; i < 30; ++i)
        v.push_back({kX0 + i * 3.0, kY0 + 50.0, 2.0}); // a horizontal line
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            v.push_back({kX0 + 100 + i, kY0 + 100 + j, 0.0}); // exact grid: cocircular
    return v;
}

struct Scenario {
    const char* name;
    std::vector<P3> points;
};

std::vector<Scenario> Scenarios() {
    return {{"random", RandomPoints(300, 1000.0, 7)},
            {"grid", JitteredGrid(16, 10.0, 2.0, 3)},
            {"exact_grid", JitteredGrid(12, 10.0, 0.0, 3)},
            {"corridor", Corridor(250, 5)},
            {"duplicates", WithDuplicates(11)},
            {"collinear", Collinear()}};
}

// Points that merge count too: the duplicates scenario expects all 210, not the number of distinct
// places.
void ExpectVertexCount(CTinImp& tin, std::size_t inserted) {
    EXPECT_EQ(std::size_t(tin.CountVertices()), inserted);
}

// Every point stands in the mesh within the tolerance of where it was given.
void ExpectPlacedWhereGiven(const std::vector<P3>& pts, std::size_t at, const std::vector<Vertex*>& verts,
                            double tol) {
    // The vertices are those of the latest call alone, while the points are the whole scenario, so
    // `at` shifts between them: in the second batch verts[0] belongs to pts[97].
    for (std::size_t i = 0; i < verts.size(); ++i) {
        double d = std::hypot(verts[i]->x - pts[at + i].x, verts[i]->y - pts[at + i].y);
        EXPECT_LE(d, tol) << "point " << at + i;
    }
}

} // namespace

TEST(Scenario, OnePointAtATimeStaysConsistent) {
    for (const Scenario& s : Scenarios()) {
        SCOPED_TRACE(s.name);
        CTinImp tin;
        tin.SetTolerance(1e-5);
        std::vector<Vertex*> verts;
        std::vector<int> results;
        std::size_t step = 0;
        for (const P3& p : s.points) {
            tin.InsertVertices(&p, 1, verts, results);
            ExpectPlacedWhereGiven(s.points, step, verts, 1e-5);
            std::string fault = CheckMesh(tin.mesh);
            // Stops the whole test at the first fault, since later insertions would only build on
            // a broken mesh; the step is the index of the point that caused it.
            ASSERT_EQ(fault, "") << "after point " << step;
            ++step;
        }
        ExpectVertexCount(tin, s.points.size());
    }
}

TEST(Scenario, BatchesStayConsistent) {
    for (const Scenario& s : Scenarios()) {
        SCOPED_TRACE(s.name);
        CTinImp tin;
        std::vector<Vertex*> verts;
        std::vector<int> results;
        // In the duplicates scenario the batches hold 97, 97 and 16 points. The repeats start at
        // index 150 and their originals end at 59, so each merge here meets a vertex from an
        // earlier call.
        for (std::size_t at = 0; at < s.points.size(); at += 97) {
            int n = int(std::min<std::size_t>(97, s.points.size() - at));
            tin.InsertVertices(s.points.data() + at, n, verts, results);
            ExpectPlacedWhereGiven(s.points, at, verts, 1e-5);
            ASSERT_EQ(CheckMesh(tin.mesh), "") << "after batch at " << at;
        }
        ExpectVertexCount(tin, s.points.size());
    }
}

TEST(Scenario, DuplicatesMergeAndTheLastElevationWins) {
    CTinImp tin;
    std::vector<P3> pts = {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}};
    // These 70 points differ in x by 0.1 and lie inside the square away from its corners, so none
    // merges with another.
    for (int i = 0; i < 70; ++i)
        pts.push_back({1.0 + i * 0.1, 2.0 + (i % 7), 0.5});
    pts.push_back({0, 0, 9});  // same as the first point
    pts.push_back({0, 0, 11}); // and again
    std::vector<Vertex*> verts;
    std::vector<int> results;
    // Originals and repeats go in with one call, so the last elevation must win by the order
    // given: 1, then 9, then 11.
    tin.InsertVertices(pts.data(), int(pts.size()), verts, results);
    ASSERT_EQ(CheckMesh(tin.mesh), "");
    std::size_t n = pts.size();
    EXPECT_EQ(results[0], kInserted);
    EXPECT_EQ(results[n - 2], kDuplicate);
    EXPECT_EQ(results[n - 1], kDuplicate);
    EXPECT_EQ(verts[0], verts[n - 1]);
    EXPECT_EQ(verts[0]->z, 11.0);
    for (std::size_t i = 0; i + 2 < n; ++i)
        EXPECT_EQ(results[i], kInserted) << i;
    EXPECT_EQ(tin.mesh.undeads, 2);
}

TEST(Scenario, APointFarOutsideMovesTheBoundingTriangle) {
    CTinImp tin;
    std::vector<P3> pts = JitteredGrid(6, 10.0, 1.0, 4);
    std::vector<Vertex*> verts;
    std::vector<int> results;
    tin.InsertVertices(pts.data(), int(pts.size()), verts, results);
    // Kept as a number, because the insertion below changes the bounding corner in place.
    double before = tin.mesh.bounding[1].x;
    P3 far{kX0 + 100000.0, kY0 - 50000.0, 3.0};
    tin.InsertVertices(&far, 1, verts, results);
    EXPECT_EQ(results[0], kInserted);
    EXPECT_GT(tin.mesh.bounding[1].x, before);
    EXPECT_EQ(CheckMesh(tin.mesh), "");
    double z = 0;
    EXPECT_EQ(tin.Interpolate(far.x, far.y, z), 1);
    EXPECT_EQ(z, 3.0);
    // an empty run changes nothing but re-hides the bounding fan
    tin.InsertVertices(nullptr, 0, verts, results);
    EXPECT_EQ(CheckMesh(tin.mesh), "");
}

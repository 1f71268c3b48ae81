// The triangulation behind griddata: on random and on degenerate point sets
// at survey coordinates, every triangle runs counter-clockwise, holds no
// point inside its circumcircle, meets its neighbours edge to edge, and the
// triangles cover the hull (their count is 2n − 2 − h for h hull vertices).
#include "delaunay.h"

#include "ge/predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

using numeric::Delaunay;
using numeric::PlanePoint;

constexpr double kEast0 = 500000.0, kNorth0 = 3000000.0;

std::vector<PlanePoint> randomPoints(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<PlanePoint> p;
    for (int k = 0; k < n; ++k) p.push_back({kEast0 + u(rng), kNorth0 + u(rng)});
    return p;
}

std::vector<PlanePoint> gridPoints(int side) {
    std::vector<PlanePoint> p;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) p.push_back({kEast0 + 2.5 * i, kNorth0 + 2.5 * j});
    return p;
}

std::vector<PlanePoint> circlePoints(int n) {
    std::vector<PlanePoint> p{{kEast0, kNorth0}};
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * k / n;
        p.push_back({kEast0 + 50 * std::cos(a), kNorth0 + 50 * std::sin(a)});
    }
    return p;
}

std::vector<PlanePoint> lineAndOne() {
    std::vector<PlanePoint> p;
    for (int k = 0; k < 30; ++k) p.push_back({kEast0 + k * 0.75, kNorth0 + k * 0.25});
    p.push_back({kEast0 + 3, kNorth0 + 7});
    return p;
}

// The hull's vertex count, from the ghosts.
std::size_t hullSize(const Delaunay& dt) {
    std::size_t h = 0;
    for (std::size_t t = 0; t < dt.triangleCount(); ++t) h += dt.isGhost(static_cast<int>(t)) ? 1 : 0;
    return h;
}

TEST(Delaunay, TrianglesAreDelaunayAndCoverTheHull) {
    struct Row {
        std::string name;
        std::vector<PlanePoint> points;
    } rows[] = {
        {"random", randomPoints(400, 7)},
        {"grid (cocircular and collinear)", gridPoints(15)},
        {"circle and centre", circlePoints(24)},
        {"a line and one point", lineAndOne()},
        {"three points", {{kEast0, kNorth0}, {kEast0 + 1, kNorth0}, {kEast0, kNorth0 + 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Delaunay dt;
        ASSERT_TRUE(dt.build(r.points));
        std::size_t real = 0;
        std::set<int> used;
        for (std::size_t t = 0; t < dt.triangleCount(); ++t) {
            const auto& tri = dt.triangle(static_cast<int>(t));
            // Neighbours share the edge, reversed.
            for (int i = 0; i < 3; ++i) {
                const auto& o = dt.triangle(tri.n[i]);
                const int a = tri.v[(i + 1) % 3], b = tri.v[(i + 2) % 3];
                bool shared = false;
                for (int j = 0; j < 3; ++j)
                    shared = shared || (o.v[(j + 1) % 3] == b && o.v[(j + 2) % 3] == a && o.n[j] == static_cast<int>(t));
                EXPECT_TRUE(shared) << t << " " << i;
            }
            if (dt.isGhost(static_cast<int>(t))) continue;
            ++real;
            const double* a = dt.point(tri.v[0]).data();
            const double* b = dt.point(tri.v[1]).data();
            const double* c = dt.point(tri.v[2]).data();
            EXPECT_GT(ge::orient2d(a, b, c), 0) << t;
            for (std::size_t k = 0; k < r.points.size(); ++k) {
                EXPECT_LE(ge::inCircle(a, b, c, r.points[k].data()), 0) << t << " " << k;
            }
            used.insert(tri.v.begin(), tri.v.end());
        }
        EXPECT_EQ(used.size(), r.points.size());
        EXPECT_EQ(real, 2 * r.points.size() - 2 - hullSize(dt));

        // Every point is found in a triangle that holds it.
        int hint = 0;
        for (const auto& p : r.points) {
            const int t = dt.locate(p.data(), hint);
            ASSERT_FALSE(dt.isGhost(t));
        }
    }
}

TEST(Delaunay, CollinearOrTooFewPointsAreRefused) {
    Delaunay dt;
    EXPECT_FALSE(dt.build({}));
    EXPECT_FALSE(dt.build({{kEast0, kNorth0}, {kEast0 + 1, kNorth0 + 1}}));
    EXPECT_FALSE(dt.build({{kEast0, kNorth0}, {kEast0 + 1, kNorth0 + 1}, {kEast0 + 3, kNorth0 + 3}, {kEast0 - 2, kNorth0 - 2}}));
}

TEST(Delaunay, PointsOutsideTheHullLandInGhosts) {
    const std::vector<PlanePoint> square{{kEast0, kNorth0}, {kEast0 + 10, kNorth0}, {kEast0 + 10, kNorth0 + 10}, {kEast0, kNorth0 + 10}};
    Delaunay dt;
    ASSERT_TRUE(dt.build(square));
    int hint = 0;
    const double outside[][2] = {{kEast0 - 1e-7, kNorth0 + 5}, {kEast0 + 5, kNorth0 + 10.000001}, {kEast0 + 50, kNorth0 - 50}};
    for (const auto& p : outside) EXPECT_TRUE(dt.isGhost(dt.locate(p, hint)));
    const double edge[2] = {kEast0 + 10, kNorth0 + 3};
    EXPECT_FALSE(dt.isGhost(dt.locate(edge, hint)));
}

} // namespace

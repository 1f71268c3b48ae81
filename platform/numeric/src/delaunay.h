// The Delaunay triangulation of distinct plane points, built incrementally
// (Bowyer–Watson: each point, in the order of a Hilbert curve through the
// points, replaces the triangles whose circumcircle holds it, found from a
// walk from the last point's triangles). Signs come from the exact predicates
// of ge, so the result is right at any coordinates.
//
// The outside of the convex hull is covered by ghost triangles: one a hull
// edge and kGhost, a vertex at infinity beyond it. Triangles run counter-clockwise;
// neighbour i of a triangle lies across the edge opposite its vertex i.
// Private to the library; exported for its tests.
#pragma once
#pragma GCC visibility push(default)

#include <array>
#include <cstddef>
#include <vector>

namespace numeric {

using PlanePoint = std::array<double, 2>;

class Delaunay {
public:
    static constexpr int kGhost = -1;
    struct Triangle {
        std::array<int, 3> v;
        std::array<int, 3> n;
    };

    // Triangulates the points (distinct; they are kept by reference). False
    // when they are fewer than three or all on one line.
    bool build(const std::vector<PlanePoint>& points);

    // The triangle holding p: a real one when p lies in the hull (its
    // boundary included), else a ghost whose hull edge p lies outside of.
    // hint is a triangle to start the walk from and becomes the answer.
    int locate(const double* p, int& hint) const;

    bool isGhost(int t) const { return ghostIndex(mTris[t]) >= 0; }
    const Triangle& triangle(int t) const { return mTris[t]; }
    std::size_t triangleCount() const { return mTris.size(); }
    const PlanePoint& point(int v) const { return (*mPoints)[v]; }

    // The vertices joined to each vertex by an edge.
    std::vector<std::vector<int>> neighbours() const;

private:
    static int ghostIndex(const Triangle& t) {
        return t.v[0] == kGhost ? 0 : t.v[1] == kGhost ? 1 : t.v[2] == kGhost ? 2 : -1;
    }
    bool conflicts(const Triangle& t, const double* p) const;
    int walk(const double* p, int start) const;
    void insert(int vertex, int& hint);

    const std::vector<PlanePoint>* mPoints = nullptr;
    std::vector<Triangle> mTris;
    // Scratch of insert: a mark a triangle, new triangles by their boundary
    // edge's first and second vertex (the ghost at the end).
    std::vector<unsigned> mMark;
    unsigned mStamp = 0;
    std::vector<int> mByStart, mByEnd;
};

} // namespace numeric

#pragma GCC visibility pop

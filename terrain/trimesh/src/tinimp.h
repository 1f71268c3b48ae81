// CTinImp: one triangulated terrain (the mesh plus the terrain-level members)
// and the operations behind CTin.
#pragma once

#include "mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trimesh {

struct P3 {
    double x, y, z;
};

using Polyline = std::vector<P3>;

// Flat copy of a mesh: numbered vertices (0..2 the bounding ones), triangles
// as vertex-number triples with their state, constraint pieces with marks.
struct Snapshot {
    int version = 3;
    int property = 1;
    double bounding[6] = {0, 0, 0, 0, 0, 0};
    int hullTriangle = -1;
    int hullOrientation = -1;
    std::vector<double> points; // x, y, z per point
    std::vector<int> corners;   // 3 per triangle
    std::vector<int> states;    // 1 per triangle
    std::vector<int> segments;  // 2 per segment
    std::vector<int> marks;     // 1 per segment
    int PointCount() const { return int(points.size() / 3); }
    int TriangleCount() const { return int(states.size()); }
    int SegmentCount() const { return int(marks.size()); }
};

// The stream form of a snapshot (little-endian, version 3 written).
std::vector<std::uint8_t> WriteSnapshot(const Snapshot& s);
// Reads and checks a stream; false (and `out` untouched) when it is refused.
bool ReadSnapshot(const std::uint8_t* data, std::size_t size, Snapshot& out);

class CTinImp {
public:
    CTinImp();
    ~CTinImp();
    CTinImp(const CTinImp&) = delete;
    CTinImp& operator=(const CTinImp&) = delete;

    double m_zMin;
    double m_zMax;
    Mesh mesh;
    double drapeTolerance = 1e-5;
    int nextConstraintMark = 2;
    int property = 1;
    int editCount = 0;
    std::wstring folder, name;
    // Set when an operation that changes the mesh failed half-way: every later
    // query and change refuses until the terrain is reset or reloaded.
    bool broken = false;

    double Tolerance() const { return mesh.tolerance; }
    void SetTolerance(double t) { mesh.tolerance = t; }

    // ---- construction paths
    void Reset();
    // Points, then every break line's points, inserted; line p gets mark p + 2.
    bool BuildFromPointsAndBreaklines(const std::vector<P3>& points, const std::vector<Polyline>& lines);
    // Constrained build: segments are index pairs into points; seeds carve.
    int BuildConstrained(const std::vector<P3>& points, const std::vector<int>& segments,
                         const std::vector<double>& seeds);

    // ---- snapshot
    void TakeSnapshot(Snapshot& out);
    // Replaces this mesh by the snapshot's; false when the snapshot is not a
    // consistent mesh (this object is then left reset and must be discarded).
    bool RebuildFrom(const Snapshot& s);
    std::vector<std::uint8_t> SaveToBuffer();
    int CountVertices();

    // ---- insertion into the surface
    bool AddVertices(int count, const P3* points, Vertex** out);
    void UpdateBoundingTriangle() { mesh.PlaceBoundingVertices(); }
    int HideBoundingTriangles() { return mesh.HullSizeAfterHide(); }
    void CollectRemovedRegion(OTri start, std::vector<Triangle*>& out, bool& reachedOuter);
    void InsertVertices(const P3* points, int count, std::vector<Vertex*>& vertices,
                        std::vector<int>& results);
    int InsertPoints(const std::vector<P3>& points, Vertex*& last, std::vector<int>& status);

    // ---- live triangles
    LocateResult LocateLive(double x, double y, OTri& where);
    static bool PointInTriangle(double x, double y, OTri t);
    // From a triangle near (x, y), a triangle that holds it, found by turning
    // around the start's origin and then its destination through live
    // triangles; false (and `where` unchanged) when none does.
    bool FindContainingNearby(double x, double y, OTri& where);
    void UpdateElevationRange();
    bool IsLive(const Triangle* t) const { return t != &dummyRef() && !Mesh::IsDead(t) && t->attr == 0.0; }
    template <class F> void ForEachLive(F f) {
        Pool<Triangle>::Cursor c(mesh.triangles);
        while (Triangle* t = c.Next())
            if (!Mesh::IsDead(t) && t->attr != -1.0) f(t);
    }

    // ---- queries
    int Interpolate(double x, double y, double& z);
    int SetElevation(double x, double y, double z);
    int FindPoint(double x, double y, double z, Vertex*& out);
    int FindTriangle(double x, double y, OTri& out);
    int FindEdge(double x, double y, OTri& out);
    int GetAdjacentTriangle(OTri edge, OTri& out, int& visible);
    int GetOppositeEdge(OTri edge, OTri& out);
    void GetBoundaries(std::vector<Polyline>& out, bool outer);
    void GetEdges(std::vector<OTri>& out);
    bool GetNeighbourPoints(double x, double y, std::vector<Vertex*>& out);
    bool FlipEdge(double ax, double ay, double bx, double by, Vertex*& c, Vertex*& d);
    void Contour(double z, std::vector<Polyline>& out);

    // Every change of the topology calls this: it drops the location hints.
    void Touch() {
        ++version_;
        hint_ = {};
        queries_ = 0;
    }

private:
    const Triangle& dummyRef() const { return *const_cast<Mesh&>(mesh).dummytri(); }
    OTri StartNear(double x, double y);

    OTri hint_{};
    // A coarse grid of vertices to start point location from, rebuilt lazily
    // once a run of queries follows a change.
    std::vector<Vertex*> grid_;
    int gridSide_ = 0;
    double gridX0_ = 0, gridY0_ = 0, gridCell_ = 1;
    std::uint64_t version_ = 0, gridVersion_ = ~std::uint64_t(0);
    int queries_ = 0;
};

// Spatial order (Hilbert curve over the points' bounding box).
std::vector<int> SpatialOrder(const P3* points, int count);

} // namespace trimesh

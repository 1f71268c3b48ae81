// CTinImp: one triangulated terrain (the mesh plus the terrain-level members)
// and the operations behind CTin.
#pragma once
#pragma GCC visibility push(default)

#include "mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trimesh {

class TriangleNetwork;

struct P3 {
    double x, y, z;
};

// Twice the signed plan area of o, a, b (positive counter-clockwise).
inline double PlanCross(const P3& o, const P3& a, const P3& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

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

// The composite overlays and takes its first terrain's triangles a window
// of this many at a time (rounded up to whole chunks; 0: the default). The
// tests set small windows to run many windows through the take's rings.
void SetCompositeWindow(std::size_t triangles);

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

    // ---- builds over a triangle network (combine.cpp)
    // The region between the network's outlines and a large enclosing
    // triangle, the inside of every outline carved; `corners` receives the
    // enclosing triangle (x, y per corner).
    static int TriangulateBoundaries(TriangleNetwork& net, CTinImp& target, double corners[6]);
    // The network's triangles as the live part of the target, the rest of the
    // enclosing triangle removed; 0 (target untouched) on failure. With
    // `filled`, the snapshot the target was built from (a checked mesh to
    // rebuild from, without a second copy of the target).
    static int FillFromNetwork(CTinImp& target, TriangleNetwork& net, Snapshot* filled = nullptr);
    // A terrain of exactly the given triangles (index triples into points).
    int BuildFromTriangles(const std::vector<P3>& points, const std::vector<int>& triangles);
    // This terrain becomes the surface a - b over the plan overlap of a and b.
    int Composite(CTinImp& a, CTinImp& b);
    // The source's triangles replace this terrain's under the source's outline.
    int PasteFrom(CTinImp& source, bool offset);
    void VolumesBetween(const std::vector<CTinImp*>& others, std::vector<double>& below,
                        std::vector<double>& above);
    bool HasDegenerateTriangle();

    // ---- snapshot
    void TakeSnapshot(Snapshot& out);
    // Replaces this mesh by the snapshot's; false when the snapshot is not a
    // consistent mesh (checked before anything changes: this terrain is then
    // left as it was). With `recycle` (a mesh about to go), the build reuses
    // its record storage, and `recycle` is left empty.
    bool RebuildFrom(const Snapshot& s, Mesh* recycle = nullptr);
    std::vector<std::uint8_t> SaveToBuffer();
    int CountVertices();

    // ---- insertion into the surface
    // With `placed`, out[i] already holds point i's fresh record (see
    // Mesh::NewVertexRun).
    // With `run`, the records are run[k] for the points order[k], written in
    // that (memory) order, each record whole; `out` already holds them.
    bool AddVertices(int count, const P3* points, Vertex** out, bool placed = false, Vertex* run = nullptr,
                     const int* order = nullptr);
    // The run's share of AddVertices, spread over the machine's threads.
    bool AddVertexRun(int count, const P3* points, Vertex** out, Vertex* run, const int* order);
    void UpdateBoundingTriangle() { mesh.PlaceBoundingVertices(); }
    int HideBoundingTriangles() { return mesh.HullSizeAfterHide(); }
    void CollectRemovedRegion(OTri start, std::vector<Triangle*>& out, bool& reachedOuter);
    // With `revive`, a point that lands in a removed region makes the region live.
    void InsertVertices(const P3* points, int count, std::vector<Vertex*>& vertices,
                        std::vector<int>& results, bool revive = true);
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
    // The next shown live triangles (attr 0) the cursor reaches, at most
    // `size`, into `window` (cleared first): the windows of the passes that
    // walk a terrain on one thread while others work on the window before.
    // An empty window ends the walk.
    static void NextLiveWindow(Pool<Triangle>::Cursor& c, std::vector<const Triangle*>& window,
                               std::size_t size) {
        window.clear();
        while (window.size() < size) {
            const Triangle* t = c.Next();
            if (!t) return;
            if (!Mesh::IsDead(t) && t->attr == 0.0) window.push_back(t);
        }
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

    // ---- plan walks (walk.cpp)
    // A point of a walk: inside a triangle, on an edge (`edge`) or on a vertex.
    struct WalkPoint {
        double x = 0, y = 0;
        int kind = 0; // 0 inside, 1 on `edge`, 2 on `vertex`
        OTri edge{};
        Vertex* vertex = nullptr;
    };
    // One stretch of a plan segment within one triangle (`alongEdge`: the
    // stretch runs along the edge `t` from its origin side).
    struct WalkLeg {
        OTri t{};
        WalkPoint from, to;
        bool alongEdge = false;
        bool crossesConstraint = false; // `to` lies on a constrained edge that the walk crosses
    };
    // Walks the plan segment a-b through the mesh (removed triangles
    // included), calling leg(const WalkLeg&) for each stretch in order. With
    // snap > 0, a corner within snap of the segment counts as passed through.
    // False when the walk could not start or ran out of the mesh.
    template <class F> bool WalkSegment(double ax, double ay, double bx, double by, double snap, F leg);
    bool WalkSegmentImpl(double ax, double ay, double bx, double by, double snap, void* ctx,
                         void (*leg)(void*, const WalkLeg&));
    double ElevationAt(const WalkPoint& p, OTri t) const;
    bool LegLive(const WalkLeg& l) const;
    // Plan polyline -> 3-D pieces over live triangles; 1 when the walk
    // completed (0 for fewer than two points).
    int DrapePolyline(const std::vector<P3>& plan, std::vector<Polyline>& out);
    bool FindPath(double x1, double y1, double x2, double y2, std::vector<OTri>& out);
    bool SectionLine(const P3& from, const P3& to, std::vector<Polyline>& out);
    bool SectionPolyline(const std::vector<P3>& line, std::vector<Polyline>& out);
    bool IntersectRay(const P3& origin, const P3& direction, P3& hit);

    // ---- surface edits (edit.cpp)
    int InsertBreakline(const std::vector<P3>& points, int revive, int mark);
    int InsertDrapedSegment(const P3& from, const P3& to);
    int InsertDrapedPolyline(const std::vector<P3>& points, int mark);
    int SetInnerBoundary(const std::vector<P3>& polygon, int show, int insert, int inside,
                         int deleteVertices);
    int BuildFromBoundary(const std::vector<P3>& polygon);
    int FindFreeMark();
    int DeletePoint(double x, double y);
    int RemoveThinTriangles(int detach, double factor);
    void RemoveConstraints();
    void DissolveSegment(OTri t);
    bool InsertInterpolatedPoint(double x, double y, double& z);

    // ---- measures and selection (measure.cpp)
    void AdjustElevations(double dz);
    // 0 done; 2 a boundary of fewer than three points or not simple.
    int Volume(double level, const std::vector<P3>& boundary, double& below, double& above, double& total);
    int Area(double level, const std::vector<P3>& boundary, double& below, double& above, double& total);
    int SurfaceArea(double& area);
    // The number selected; -1 (and `out` untouched) for a polygon that crosses itself.
    int TrianglesInPolygon(const std::vector<P3>& polygon, int mode, std::vector<OTri>& out);

    // Every change of the topology calls this: it drops the location hints.
    void Touch() {
        ++version_;
        hint_ = {};
        queries_ = 0;
        contours_ = {};
    }
    // Every change through CTin calls this (elevations and triangle states
    // included): it raises the edit counter and drops the contour index.
    void Edited() {
        ++editCount;
        contours_ = {};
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

    // Live triangles by elevation range, built by the first contour after a
    // change: bucket b lists, in pool order, the live triangles whose range
    // meets the bucket's slice of elevations, in a chain of chunks (slot 0 of
    // a chunk links the next chunk). The pool is read in groups of kGroup
    // positions; a group whose range lies in at most kTallGroup buckets is
    // one entry (kGroupEntry | its first position), a taller group's live
    // triangles are entries of their own (their positions).
    struct FreeBlock {
        void operator()(void* p) const;
    };
    struct ContourIndex {
        static constexpr std::uint32_t kEnd = ~std::uint32_t(0);
        static constexpr std::uint32_t kGroup = 8, kTallGroup = 4, kGroupEntry = 0x80000000u;
        bool built = false;
        double lo = 0, hi = 0;                        // range of the live triangles
        double base = 0, scale = 0;                   // bucket of z: (z - base) * scale
        unsigned chunkShift = 0, blockShift = 0;      // slots per chunk, chunks per block (powers of 2)
        std::vector<std::uint32_t> first, last, used; // per bucket: chunks, entries in the last
        std::vector<std::unique_ptr<std::uint32_t[], FreeBlock>> blocks;
        std::uint32_t* Chunk(std::uint32_t id) const {
            return blocks[id >> blockShift].get() +
                   (std::size_t(id & ((1u << blockShift) - 1)) << chunkShift);
        }
    };
    ContourIndex contours_;
    void BuildContourIndex();
};

template <class F> bool CTinImp::WalkSegment(double ax, double ay, double bx, double by, double snap, F leg) {
    return WalkSegmentImpl(ax, ay, bx, by, snap, &leg,
                           [](void* c, const WalkLeg& l) { (*static_cast<F*>(c))(l); });
}

// Per-triangle cut and fill against a level: plan areas and volumes below
// and above (all >= 0) of the triangle with corners p[i] and heights h[i].
struct CutFill {
    double areaBelow = 0, areaAbove = 0, volumeBelow = 0, volumeAbove = 0;
};
CutFill TriangleCutFill(const P3 p[3], const double h[3]);

// Spatial order (Hilbert curve over the points' bounding box).
std::vector<int> SpatialOrder(const P3* points, int count);

} // namespace trimesh

#pragma GCC visibility pop

// The land model's triangulated terrain: the kernel's CTin at the land
// model's tolerance, with the operations the land model calls under its own
// names. Kernel failures are thrown as CException* (CTrimeshException*);
// the land model catches them where it fills a terrain.
#pragma once
#pragma GCC visibility push(default)

#include "trimesh/tin.h"

using TinEdge = CTinEdge;
using TinLocation = CTinLocation;

// The neighbours of a vertex in their order around it.
class TinVertexCirculator {
public:
    TinVertexCirculator() = default;
    TinVertexCirculator(const TinVertexCirculator&) = delete;
    TinVertexCirculator& operator=(const TinVertexCirculator&) = delete;
    // Non-zero while neighbours remain, the next one out.
    int Next(CTerrainPoint& out) { return m_points.NextPoint(out); }

private:
    friend class Tin;
    CTerrainPointIterator m_points;
};

class Tin : public CTin {
public:
    // The land model's point tolerance.
    static constexpr double kTolerance = 1e-7;

    Tin();
    ~Tin() override;
    Tin(const Tin&) = delete;
    Tin& operator=(const Tin&) = delete;

    // Reads the terrain file "<baseName>.tin" in the folder (the one the TIN
    // agent writes); non-zero on success.
    int LoadFiles(const wchar_t* folder, const wchar_t* baseName);
    // Non-zero when the terrain has points.
    int TestState();
    // The outline polylines; non-zero on success.
    int GetBoundary(CSetOfPolylinesIterator& out) { return GetOuterBoundary(out); }
    // The break line between the two points (their elevations kept); 1 on
    // success.
    int InsertSegment(AcGePoint3d from, AcGePoint3d to, CTerrainPoint& vertex, CTinErrorReporter* reporter);
    // A boundary ring: (0, 1, 0) keeps what lies inside the outer ring,
    // (1, 1, 1) removes what lies inside a further ring; the first number
    // says on which side of the ring triangles go, the second whether the
    // ring becomes a break line first. 1 on success.
    int AddBoundary(const AcGePoint3dArray& ring, int inside, int insert, int further, CTinErrorReporter* reporter);
    // A constrained edge between two inserted vertices; non-zero on success.
    int InsertConstraint(const CTerrainPoint& from, const CTerrainPoint& to, TinEdge& edge,
                         CTinErrorReporter* reporter, int kind);
    // Takes a triangle out of the surface and puts it back.
    int MarkOutside(const CTinTriangle& triangle) { return HideTriangle(triangle); }
    int MarkInside(const CTinTriangle& triangle) { return ShowTriangle(triangle); }
    // Starts the walk over the neighbours of the vertex; non-zero when it
    // is a vertex of the surface.
    int CirculateVertex(const CTerrainPoint& vertex, TinVertexCirculator& out);
    // The edge opposite (its twin) and the triangle across the edge; non-zero
    // when there is one.
    int GetTwin(const TinEdge& edge, TinEdge& twin) { return GetOppositeEdge(edge, twin); }
    int GetOppositeTriangle(const TinEdge& edge, CTinTriangle& triangle) { return GetAdjacentTriangle(edge, triangle); }
    void Clear() { Reset(); }
    // The drape tolerance: a shorter segment is sampled at its midpoint only.
    double SampleLength() { return GetDrapeTolerance(); }

    // The target (a new, empty terrain) filled from the source; 1 on
    // success, 0 when the kernel failed.
    using CTin::CopyFrom;
    static int CopyFrom(Tin& target, const Tin& source);
    // The source's triangles pasted into the target; 1 on success.
    static int PasteFrom(Tin& target, const Tin& source);
    // The target (a new, empty terrain) becomes first - second over their
    // overlap; 1 on success.
    static int Combine(Tin& target, const Tin& first, const Tin& second);
};

#pragma GCC visibility pop

// CTin: a triangulated terrain surface (a constrained Delaunay mesh of survey
// points and break lines with removed regions), its terrain file and stream,
// and the queries the road modules ask of it.
//
// Callers create a CTin with new, set the tolerance (1e-7 in practice), insert
// points or load a stream, query it and delete it. Internal failures of the
// kernel are thrown as CTrimeshException* (catch CException*); a terrain whose
// change failed half-way refuses every later call until it is reset or
// reloaded. Operations that change the surface raise the edit counter first.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "trimesh/tinerror.h"
#include "trimesh/tinhandles.h"

#include <vector>

namespace trimesh {
class CTinImp;
}

typedef int TerrainStat;
typedef int TinStat;

class CTerrain {
public:
    CTerrain() = default;
    CTerrain(const CTerrain&) = default;
    virtual ~CTerrain() = default;
    CTerrain& operator=(const CTerrain&) { return *this; }
};

class TrimeshPointDatas {
public:
    TrimeshPointDatas& operator=(const TrimeshPointDatas&) { return *this; }
    int IsValid() const { return 0; }
};
class TrimeshTriangleDatas {
public:
    TrimeshTriangleDatas& operator=(const TrimeshTriangleDatas&) { return *this; }
    int IsValid() const { return 0; }
};
struct WatershedInfo {};

class CTin {
public:
    CTin();
    CTin(CTin& other);
    // Triangulates the points and the break polylines (each element points to
    // an AcGePoint3dArray); the three numbers are not used.
    CTin(const AcGePoint3dArray& points, const AcGeVoidPointerArray& breaklines, double, double, double);
    CTin(const wchar_t* folder, const wchar_t* name);
    // Placeholder constructors: they show their signature and leave an empty terrain.
    CTin(const wchar_t* folder, const wchar_t* name, AcGePoint3d, AcGePoint3d);
    CTin(AcGePoint3d, AcGePoint3d);
    CTin(const wchar_t* folder, const wchar_t* name, const AcGePoint3dArray&, const AcGeVoidPointerArray&,
         const AcGePoint3dArray&, const AcGeVoidPointerArray&, double, double);
    CTin(TrimeshPointDatas&, TrimeshTriangleDatas&);
    // A terrain of exactly the given triangles (three point indices each, made
    // counter-clockwise); an empty terrain when they do not form a surface.
    CTin(const AcGePoint3dArray& points, const AcArray<int>& triangles);

    virtual ~CTin();
    virtual int GetProperty();
    virtual void SetProperty(int value);
    virtual const wchar_t* GetFileName();
    virtual int SetFilePath(const wchar_t* folder, const wchar_t* name);
    virtual const wchar_t* GetFolder();
    virtual int Load(const wchar_t* folder, const wchar_t* name);
    virtual int Load();
    virtual int Load(const AcArray<BYTE>& data);
    virtual int Save();
    virtual int Save(AcArray<BYTE>& data);
    virtual int Save(const wchar_t* folder, const wchar_t* name);
    virtual int GetPointCount();
    virtual int Interpolate(double x, double y, double& z);
    virtual int SetElevation(AcGePoint3d point, double z);
    virtual int SetElevation(AcGePoint3d point, double z, int);
    virtual void GetExtents(AcGePoint3d& min, AcGePoint3d& max);
    virtual int GetOuterBoundary(CSetOfPolylinesIterator& out);
    virtual int GetInnerBoundary(CSetOfPolylinesIterator& out);
    virtual int FindPoint(double x, double y, double z, CTerrainPoint& out);
    virtual void GetPoints(CTerrainPointIterator& out);
    virtual int GetEditCount();
    virtual int GetTrianglesInWatershed(int, CTinTriangleIterator&);
    virtual int IsModified();
    virtual int Contour(double z, CSetOfPolylinesIterator& out);
    // The levels of every contour map of the suite between a surface's lowest
    // and highest elevation: base + k × interval for every whole k, from the
    // first not below the lowest to the last below the highest (a bound within
    // a billionth of a step of a level counts as that level), ascending. None
    // for an interval that is not positive or bounds that are not numbers.
    static std::vector<double> ContourLevels(double lowest, double highest, double interval, double base = 0);
    // An index contour (the wider, labelled one) lies at a multiple of five
    // intervals from the base: elevation 0 for the plan's and the site's maps,
    // the lowest contour where a map counts from it (the junction's); false
    // for an interval that is not positive.
    static bool IsIndexLevel(double level, double interval, double base = 0);
    virtual int Waterdrop(double, double, CSetOfPolylinesIterator&);
    virtual int GetOneWatershed(double x, double y, WatershedInfo&);
    virtual int GetOneWatershed(int, WatershedInfo&);
    virtual int GetWatersheds(AcGeVoidPointerArray&);
    virtual int GetWatershedBoundary(double, double, CPolygonIterator&);
    virtual int HasAHydrologyModel();
    virtual int BuildHydrologyModel(double, int, int, int);
    virtual int BuildHydrologyModel(double value, int count);
    // Live triangles overlapping (mode 1) or inside (other modes) the plan
    // polygon; their number, 0 for a polygon that crosses itself.
    virtual int GetTrianglesInPolygon(const AcGePoint3dArray& polygon, int, int mode,
                                      CTinTriangleIterator& out);
    // A vertex at (x, y) whose elevation (returned in z) is weighted from its
    // neighbours; an existing vertex answers its own elevation.
    virtual int InsertInterpolatedPoint(double x, double y, double& z);
    // The first point where the ray meets the live surface.
    virtual int IntersectRay(AcGePoint3d origin, AcGeVector3d direction, AcGePoint3d& hit);
    // Sections of the surface under each segment of the plan polyline, and
    // under the plan segment from-to (0 when it crosses no live triangle).
    virtual int Section(const AcGePoint3dArray& polyline, CSetOfPolylinesIterator& out);
    virtual int Section(AcGePoint3d from, AcGePoint3d to, CSetOfPolylinesIterator& out);
    virtual void AdjustElevations(double dz);
    // Volumes and plan areas below and above the level inside the boundary
    // (empty: the whole surface); 2 for a boundary of fewer than three points
    // or one that crosses itself, else 0.
    virtual TerrainStat Volume(double level, const AcGePoint3dArray& boundary, double& below, double& above,
                               double& total);
    virtual TerrainStat Area(double level, const AcGePoint3dArray& boundary, double& below, double& above,
                             double& total);
    virtual TerrainStat SurfaceArea(double& area);

    CTin& operator=(const CTin& other);
    void CopyFrom(const CTin& other);
    // Back to the empty bounding triangle.
    void Reset();
    // status: per point 0 inserted, 1 coincides with an existing vertex, 2 not
    // inserted cleanly (on or against a constraint, or refused); 0 for an
    // empty array, else 1.
    int InsertPoints(const AcGePoint3dArray& points, CTerrainPoint& last, AcArray<int>& status,
                     CTinErrorReporter* reporter);
    TinStat InsertPoint(AcGePoint3d point, CTerrainPoint& vertex, CTinErrorReporter* reporter);
    int InsertBreakline(int, int, int, int, int); // placeholder
    // The 3-D polyline as a break line (removed triangles it reaches become
    // live again); 0 for fewer than two points.
    int InsertBreakline(const AcGePoint3dArray& points, CTerrainPoint& vertex, CTinErrorReporter* reporter);
    // The plan polyline (segment) draped on the surface, as break lines.
    int InsertBreakline(const AcGePoint3dArray& plan, int, int);
    int InsertBreakline(AcGePoint3d from, AcGePoint3d to, int, int);
    // Clips the surface by the plan polygon: show (inside triangles become
    // live, else removed), insert (the polygon becomes a break line first),
    // inside (act inside, else outside), deleteVertices (on the acted side).
    // 0 for an unusable polygon (the terrain is unchanged).
    int SetInnerBoundary(const AcGePoint3dArray& polygon, int show, int insert, int inside,
                         int deleteVertices, int);
    // Removes the vertex at the plan position when all its triangles are live.
    int DeletePoint(AcGePoint3d point);
    int RemoveThinTriangles(int detach, double factor);
    void RemoveConstraints();
    // The live triangles crossed by the plan segment, in walking order.
    int FindPath(double x1, double y1, double x2, double y2, CTinLocationIterator& out);
    // The plan polyline draped onto the live surface.
    int DrapePolyline(const AcGePoint2dArray& plan, CSetOfPolylinesIterator& out);
    int Constrain(int, int, int); // placeholder
    int HideTriangle(CTinTriangle triangle);
    int ShowTriangle(CTinTriangle triangle);
    int FlipEdge(AcGePoint3d a, AcGePoint3d b, CTerrainPoint& c, CTerrainPoint& d);
    double GetTolerance();
    void SetTolerance(double tolerance);
    double GetDrapeTolerance();
    void SetDrapeTolerance(double tolerance);
    void GetTriangles(CTinTriangleIterator& out, int liveOnly);
    void GetEdges(CTinEdgeIterator& out);
    int GetNeighbourPoints(CTerrainPoint& vertex, CTerrainPointIterator& out);
    int Locate(double x, double y, CTinLocation& out);
    int FindTriangle(double x, double y, CTinTriangle& out);
    int FindEdge(double x, double y, CTinEdge& out);
    int GetOppositeEdge(const CTinEdge& edge, CTinEdge& out);
    int GetAdjacentTriangle(const CTinEdge& edge, CTinTriangle& out);
    void GetEdgeTriangle(const CTinEdge& edge, CTinTriangle& out);
    void NextEdge(const CTinEdge& edge, CTinEdge& out);
    void MakePointHandle(void* vertex, CTerrainPoint& out);
    void MakeTriangleHandle(void* triangle, CTinTriangle& out);
    int operator==(CTin&);
    TerrainStat DifferenceGrid(const CTin*, const CTin*, double, double, int, int, double, double, double);
    int NextCcwEdge(CTerrainPoint*, CTinEdge*, CTinEdge&);
    int MinimizeFlatTriangles(const AcGePoint3dArray&, CTinErrorReporter*);
    TerrainStat IsValidBoundary(const AcGePoint3dArray&, double&, double&);

    // This terrain becomes a - b over the plan overlap of a and b; 0 (and the
    // terrain unchanged) when they do not overlap.
    int Composite(const CTin* a, const CTin* b);
    // The source's triangles replace this terrain's under the source's
    // outline (with `offset`, this terrain's edges also follow the outline
    // grown a little); 0 (and the terrain unchanged) on failure.
    int PasteFrom(const CTin& source, bool offset);
    // Per other terrain, the volumes where it lies below and above this one.
    int VolumesBetween(const AcArray<CTin*>& others, AcGeDoubleArray& below, AcGeDoubleArray& above);

    // The implementation object (for the kernel's own tools and tests).
    trimesh::CTinImp* Imp() const { return m_pImp; }

private:
    trimesh::CTinImp* m_pImp = nullptr;
};

#pragma GCC visibility pop

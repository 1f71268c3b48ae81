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

#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "trimesh/tinerror.h"
#include "trimesh/tinhandles.h"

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
    virtual int Waterdrop(double, double, CSetOfPolylinesIterator&);
    virtual int GetOneWatershed(double x, double y, WatershedInfo&);
    virtual int GetOneWatershed(int, WatershedInfo&);
    virtual int GetWatersheds(AcGeVoidPointerArray&);
    virtual int GetWatershedBoundary(double, double, CPolygonIterator&);
    virtual int HasAHydrologyModel();
    virtual int BuildHydrologyModel(double, int, int, int);
    virtual int BuildHydrologyModel(double value, int count);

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
    int Constrain(int, int, int);                 // placeholder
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

    // The implementation object (for the kernel's own tools and tests).
    trimesh::CTinImp* Imp() const { return m_pImp; }

private:
    trimesh::CTinImp* m_pImp = nullptr;
};

// Polygon meshes: a POLYLINE (flag 16) owning an M × N grid of vertices
// (VERTEX flag 64) in row order, each row N vertices long, optionally closed
// in M (the last row joins the first) and in N (each row's last vertex joins
// its first). A smoothed mesh is drawn at its surface densities.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents2.h"

namespace AcDb {
enum PolyMeshType {
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 5,
    kCubicSurfaceMesh = 6,
    kBezierSurfaceMesh = 8,
};
} // namespace AcDb

// A vertex of a polygon mesh (world coordinates).
class AcDbPolygonMeshVertex : public AcDbVertex {
    ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);

public:
    AcDbPolygonMeshVertex();
    explicit AcDbPolygonMeshVertex(const AcGePoint3d& position);
    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    // A vertex of a smoothed mesh is a frame (control) vertex or one the
    // smoothing made (a drawing file's vertex flags 16 and 8).
    AcDb::Vertex3dType vertexType() const { return mType; }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    AcDb::Vertex3dType mType = AcDb::k3dSimpleVertex;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
};

class AcDbPolygonMesh : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);

public:
    AcDbPolygonMesh();
    ~AcDbPolygonMesh() override;

    AcDb::PolyMeshType polyMeshType() const { return mType; }
    Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);
    // Grid sizes: 2 to 256 each (eInvalidInput otherwise).
    Adesk::Int16 mSize() const { return mM; }
    Acad::ErrorStatus setMSize(Adesk::Int16 size);
    Adesk::Int16 nSize() const { return mN; }
    Acad::ErrorStatus setNSize(Adesk::Int16 size);
    bool isMClosed() const { return mMClosed; }
    Acad::ErrorStatus makeMClosed();
    Acad::ErrorStatus makeMOpen();
    bool isNClosed() const { return mNClosed; }
    Acad::ErrorStatus makeNClosed();
    Acad::ErrorStatus makeNOpen();
    // Densities of a smoothed mesh: 2 to 256 each (eInvalidInput otherwise).
    Adesk::Int16 mSurfaceDensity() const { return mMDensity; }
    Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density);
    Adesk::Int16 nSurfaceDensity() const { return mNDensity; }
    Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density);

    Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* pVertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbPolygonMeshVertex* pVertex);
    // eKeyNotFound for an id that is not one of the mesh's vertices.
    Acad::ErrorStatus openVertex(AcDbVertex*& pVertex, AcDbObjectId vertId, AcDb::OpenMode mode,
                                 bool openErased = false) const;
    // The vertices in row order (owned by the caller).
    AcDbObjectIterator* vertexIterator() const;
    AcDbObjectIdArray vertexIds() const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subErase(bool erasing) override;
    void subAddedToDatabase() override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    // Sizes or densities out of range are refused (eInvalidInput).
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    friend struct dbimpl::VertexAccess;
    struct Data;
    Data* mData;
    AcDb::PolyMeshType mType = AcDb::kSimpleMesh;
    Adesk::Int16 mM = 2, mN = 2, mMDensity = 6, mNDensity = 6;
    bool mMClosed = false, mNClosed = false;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
    // The surface type (75) its file gave, kept as the flags are.
    Adesk::Int32 mFileSurfaceType = -1;
    void settle() const;
};

#pragma GCC visibility pop

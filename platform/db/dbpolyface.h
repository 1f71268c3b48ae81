// Polyface meshes: a POLYLINE (flag 64) owning its position vertices
// (VERTEX flag 128|64) and its face records (VERTEX flag 128, groups 71 to
// 74 the 1-based vertex numbers of the face, negative for an invisible
// edge, 0 for an unused corner), ended by SEQEND in files and entity lists.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents2.h"

#include <array>
#include <vector>

// A position vertex of a polyface mesh (world coordinates).
class AcDbPolyFaceMeshVertex : public AcDbVertex {
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);

public:
    AcDbPolyFaceMeshVertex();
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
};

// A face of a polyface mesh: up to four vertex numbers (1-based, 0 for no
// corner) with a visibility per edge (edge i runs from corner i to the
// next).
class AcDbFaceRecord : public AcDbVertex {
    ACRX_DECLARE_MEMBERS(AcDbFaceRecord);

public:
    AcDbFaceRecord();
    // Signed indexes as in files: negative hides the edge from that corner.
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
    // The vertex number of a corner (0..3), without its sign.
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16& vtxIdx) const;
    // vtxIdx is 0 (no corner) or a vertex number; its sign is ignored.
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16 vtxIdx);
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIdx, bool& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIdx);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIdx);
    // The corner as filed (negative when its edge is hidden).
    Adesk::Int16 signedIndexAt(Adesk::UInt16 faceIdx) const { return faceIdx < 4 ? mIdx[faceIdx] : 0; }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d&) override { return Acad::eOk; }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    Adesk::Int16 mIdx[4] = {0, 0, 0, 0};
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
};

class AcDbPolyFaceMesh : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);

public:
    AcDbPolyFaceMesh();
    ~AcDbPolyFaceMesh() override;
    // Position vertices come before the face records (eInvalidInput when a
    // vertex follows a face record).
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* pVertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbPolyFaceMeshVertex* pVertex);
    // A face without any corner, or one naming a vertex the mesh does not
    // have, is refused (eInvalidInput, eInvalidIndex).
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* pFaceRec);
    Acad::ErrorStatus appendFaceRecord(AcDbObjectId& objId, AcDbFaceRecord* pFaceRec);
    Acad::ErrorStatus openVertex(AcDbVertex*& pVertex, AcDbObjectId vertId, AcDb::OpenMode mode,
                                 bool openErased = false) const;
    // The position vertices, then the face records.
    AcDbObjectIterator* vertexIterator() const;
    AcDbObjectIdArray vertexIds() const;
    // Counts (groups 71 and 72 of the header).
    Adesk::Int16 numVertices() const;
    Adesk::Int16 numFaces() const;
    // Positions and signed face indexes, resident or not.
    void meshData(std::vector<AcGePoint3d>& positions, std::vector<std::array<Adesk::Int16, 4>>& faces) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // One AcDbFace per face record (a three-corner face repeats its last
    // corner), edge visibility kept.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subErase(bool erasing) override;
    void subAddedToDatabase() override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    friend struct dbimpl::VertexAccess;
    struct Data;
    Data* mData;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
    // The surface type (75) its file gave, which the mesh does not use.
    Adesk::Int32 mFileCurveType = -1;
    Acad::ErrorStatus append(AcDbObjectId& id, AcDbVertex* v);
    void settle() const;
    void counts() const;
};

#pragma GCC visibility pop

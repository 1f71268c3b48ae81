// The stream that turns what an entity draws into ordinary host entities
// (lines, arcs, circles, ellipses, lightweight and 3-D polylines, 3-D faces,
// texts, copies of host entities), each with the traits in force.
//
// Array mode (an entity array given): the new entities are collected, not
// in a drawing, with the selection marker of each when a marker array is
// given; WrapInBlock then replaces them by one reference to an anonymous
// block holding them.
//
// Database mode (the entities and groups of an earlier conversion given):
// each new entity is placed in the block on top of the owner stack (the
// current space when none) and takes over the handle of the next earlier
// entity of that block, so a converted object keeps its handles from one
// conversion to the next; BeginGroup reuses the earlier groups in order and
// BeginBlock the earlier anonymous blocks and their references. Entities in
// a layout join the group in force; entities inside a block do not. What
// the conversion did not reuse is erased when the stream ends: earlier
// entities, block references, groups and anonymous blocks.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/stream.h"

#include "db/dbmain.h"

namespace Tarvel {

class CStreamExplode : public CStreamAcad {
public:
    ACRX_DECLARE_MEMBERS(CStreamExplode);
    CStreamExplode();
    // Array mode.
    CStreamExplode(AcDbDatabase* db, AcDbVoidPtrArray& entities);
    CStreamExplode(AcDbDatabase* db, AcDbVoidPtrArray& entities, AcArray<int>& markers);
    // Database mode.
    CStreamExplode(AcDbDatabase* db, const AcDbObjectIdArray& earlierEntities,
                   const AcDbObjectIdArray& earlierGroups);
    ~CStreamExplode() override;

    // Places one new entity (the stream's from now on).
    void AddEntity(AcDbEntity* entity);
    // z 0 in the defining points of lines, circles, block references, texts
    // and multiline texts.
    static void FlattenEntity(AcDbEntity* entity);
    void ApplyThickness(AcDbEntity* entity);
    // Array mode: the collected entities into a new anonymous block, the
    // array then holding one reference to it at the base point.
    Acad::ErrorStatus WrapInBlock(const AcGePoint3d& basePoint);
    void SetFlatten(bool flatten) { m_flatten = flatten; }
    bool GetFlatten() const { return m_flatten; }
    AcDbObjectIdArray& GetCreatedEntities() { return m_createdEntities; }
    AcDbObjectIdArray& GetCreatedGroups() { return m_createdGroups; }
    void GetCurrentGroup(AcDbObjectId& id) const;
    void GetCurrentOwner(AcDbObjectId& id) const;
    // The index of the first earlier entity owned by the block, or -1.
    int FindSourceOwner(const AcDbObjectId& blockId) const;
    // Database mode, for a conversion that failed: what it did not reuse
    // of the earlier conversion stays when the stream ends.
    void KeepEarlier();

    virtual Acad::ErrorStatus BeginGroup();
    virtual void PushGroup(const AcDbObjectId& groupId);
    virtual void PopGroup();
    virtual void BeginBlock(const AcGePoint3d& origin);
    virtual void PushOwner(const AcDbObjectId& blockId);
    virtual void PopOwner();

    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
    void CircArc2d(const AcGeCircArc2d& arc) override;
    void CircArc3d(const AcGeCircArc3d& arc) override;
    void EllipArc2d(const AcGeEllipArc2d& arc) override;
    void EllipArc3d(const AcGeEllipArc3d& arc) override;
    void PolylinePoints(const AcGePoint3d* points, int count, bool closed, int kind, int unused = 0) override;
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) override;
    void BrokenPolyline(const AcGePoint3d* points, const AcArray<int>& flags, int count) override;
    void Entity(AcDbEntity* entity, bool keepOwnProperties = false) override;
    void shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
               const Adesk::Int32* faceList, const AcGiEdgeData* edgeData = nullptr,
               const AcGiFaceData* faceData = nullptr, const AcGiVertexData* vertexData = nullptr,
               const resbuf* data = nullptr, bool autoGenerateNormals = true) override;
    void text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
              const wchar_t* string, Adesk::Int32 length, Adesk::Boolean raw,
              const AcGiTextStyle& style) override;
    using CStreamAcad::text;
    void pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0) override;
    void circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                     AcGiArcType arcType = kAcGiArcSimple) override;
    void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle,
                     AcGiArcType arcType = kAcGiArcSimple) override;

private:
    void MakePolyline(const AcGePoint3d* points, int count, bool closed, int kind, double width);
    void ApplyBlockTraits(AcDbEntity* entity);
    AcDbDatabase* Db() const;

    bool m_flatten = false;
    AcArray<int>* m_markers = nullptr;
    AcDbVoidPtrArray* m_entities = nullptr;
    AcDbObjectIdArray m_owners;
    AcDbObjectIdArray m_groups;
    AcDbObjectIdArray m_layoutBlocks;
    AcDbObjectIdArray m_sourceOwners;
    AcDbObjectIdArray m_groupQueue;
    AcDbObjectIdArray m_sourceEntities;
    AcDbObjectIdArray m_createdGroups;
    AcDbObjectIdArray m_createdEntities;
    AcDbObjectIdArray m_reusableBlocks;
    AcDbObjectIdArray m_reusableReferences;
};

} // namespace Tarvel

#pragma GCC visibility pop

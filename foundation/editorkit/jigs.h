// Geometry shown while it is not (yet) in the drawing.
//
// CAcDbContainerEntity: an in-memory host entity (never added to a
// drawing) that draws a set of framework wrappers, or what its jig draws,
// through the framework's drawing stream. The graphic preview control
// shows one.
//
// CAcEdCustomDrawJig: a drag jig whose picture a derived class draws into
// the stream (draw) and which can turn that picture into real entities
// (appendToDatabase).
//
// inputPolygon: the user enters a simple polygon point by point, with a
// rubber band (CAcEdJigPointArray) and "Undo".
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/jig.h"
#include "ge/acarray.h"

class AcDbPolyline;
class AcGePlane;

namespace Tarvel {

class CAcEdCustomDrawJig;
class CCivilEntity;
class CStreamAcad;

class CAcDbContainerEntity : public AcDbEntity {
public:
    CAcDbContainerEntity(CAcEdCustomDrawJig* jig, bool explodeAsBlock, bool viewportDraw);
    CAcDbContainerEntity(bool explodeAsBlock, bool viewportDraw);
    ~CAcDbContainerEntity() override;

    // The members are the caller's; adding one already present does nothing.
    void addMember(CCivilEntity* member);
    // True when the member was present.
    bool removeMember(CCivilEntity* member);
    // Empties the list; deletes nothing.
    void clearMembers();
    const AcArray<CCivilEntity*>& members() const { return m_members; }

    CAcEdCustomDrawJig* jig() const { return m_jig; }
    bool explodeAsBlock() const { return m_explodeAsBlock; }
    bool isViewportDraw() const { return m_viewportDraw; }
    const AcGePoint3d& basePoint() const { return m_basePoint; }

    // With the viewport-draw flag: false, nothing drawn (the host then asks
    // viewportDraw). True at once when the host aborts the regeneration.
    bool worldDraw(AcGiWorldDraw* mode) override;
    // Each member draws with its own traits pushed.
    void viewportDraw(AcGiViewportDraw* mode) override;
    // What is drawn, as new entities (the caller's); with the
    // explode-as-block flag one reference to a new anonymous block at the
    // base point. The jig's draw result, or eOk without a jig.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    bool isPlanar() const { return false; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const;

private:
    friend class CAcEdCustomDrawJig;
    // The container's traits, then the jig's picture or every member's.
    Acad::ErrorStatus drawInto(CStreamAcad& stream, int fillType, bool memberTraits) const;
    AcDbDatabase* drawingDatabase() const;

    CAcEdCustomDrawJig* m_jig = nullptr;
    AcArray<CCivilEntity*> m_members;
    bool m_viewportDraw = false;
    bool m_explodeAsBlock = false;
    AcGePoint3d m_basePoint;
};

class CAcEdCustomDrawJig : public AcEdJig {
public:
    CAcEdCustomDrawJig();
    CAcEdCustomDrawJig(bool explodeAsBlock, bool viewportDraw);
    ~CAcEdCustomDrawJig() override;

    bool update() override { return true; }
    // The container (the jig's).
    AcDbEntity* entity() const override;
    // Explodes the container and hands the pieces to addEntities (null
    // database: the working one); the explode error or addEntities' result.
    virtual Acad::ErrorStatus appendToDatabase(AcDbDatabase* db = nullptr);
    // The picture, drawn into the stream.
    virtual Acad::ErrorStatus draw(CStreamAcad* stream) = 0;
    // Adds each entity to the current space of the database and closes it.
    virtual Acad::ErrorStatus addEntities(AcDbVoidPtrArray& entities, AcDbDatabase* db);

    void setBasePoint(const AcGePoint3d& point);
    CAcDbContainerEntity* container() const { return m_container; }

private:
    CAcDbContainerEntity* m_container;
};

// The rubber band of the polygon input: drags the polyline's last vertex.
class CAcEdJigPointArray : public AcEdJig {
public:
    explicit CAcEdJigPointArray(AcDbPolyline* polyline);
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;
    const AcGePoint3d& currentPoint() const { return m_point; }

private:
    AcDbPolyline* m_polyline; // the caller's
    AcGePoint3d m_point;
};

// A simple polygon entered point by point: true when it was ended with
// Enter, its points (world coordinates) then appended to `points`.
bool inputPolygon(AcGePoint3dArray& points);

} // namespace Tarvel

#pragma GCC visibility pop

// CCivilEntity: the wrapper of civil content drawn as ordinary host
// entities. A wrapper is no database resident: a module makes it, sets its
// data, adds it to a drawing (AddToDatabase), later opens it again from the
// entity that represents it (dbframe/wrapperstore.h), changes it and closes
// it (Close writes it back). Between openings it lives on its bound entity
// as extended data of AppName and an extended record of the ids it refers
// to. Every host-like query (extents, snaps, intersections, explode) is
// answered from one Draw into a drawing stream.
//
// Draw kinds (GetEntityDrawType): 1 its own anonymous block drawn by Draw
// and shown by one block reference; 2 one reference to a block the wrapper
// chooses (SetBlock), optionally a dynamic block whose properties carry the
// wrapper's parameters; 3 a set of separate entities in the current space,
// one of them the bound entity, the others marked with "KvSubEntity".
//
// A derived class repeats one pattern: DECLARE_DYNCREATE, static
// GetAppName / GetFullAppName and the virtual AppName / SubEntityAppName
// answering "class" + its class name (+ "SubEntity"), and DwgOutFields /
// DwgInFields filing the base first, then its own version and fields.
//
// Filing of the base: UInt32 version 2, position, rotation, scale. A stored
// version above 2 answers eMakeMeProxy before anything else is read. A
// version-1 record of a kind-3 wrapper has no placement (the wrapper keeps
// its own); version 1 filed ids as handles in the extended data.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class AcCmColor;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcDbObject;
class AcGeMatrix3d;
class AcGePlane;
class AcGeScale3d;
class AcGeVector3d;
class CXTPPropExchange;

namespace Tarvel {

class CObjReferenceMap;
class CPropFiler;
class CStreamAcad;

class CCivilEntity : public CObject {
    DECLARE_DYNCREATE(CCivilEntity)

public:
    enum EntityDrawType { kOwnBlock = 1, kBlockInsert = 2, kEntitySet = 3 };
    static constexpr Adesk::UInt32 kVersion = 2;

    // Both take the working drawing's current properties.
    CCivilEntity();
    explicit CCivilEntity(const AcDbObjectId& boundEntity);
    ~CCivilEntity() override;
    CCivilEntity(const CCivilEntity&) = delete;
    CCivilEntity& operator=(const CCivilEntity&) = delete;

    // "classCCivilEntity" / "classCCivilEntitySubEntity"; a derived class
    // answers with its own class name.
    virtual CString AppName() const;
    virtual CString SubEntityAppName() const;
    static CString GetAppName();
    // AppName and SubEntityAppName joined by "," (a selection-filter list).
    static CString GetFullAppName();

    // A new wrapper of the same class with the same filed data and traits,
    // bound to nothing, in no drawing; null when the class cannot be made.
    virtual CCivilEntity* Clone() const;

    virtual AcGePoint3d GetPosition() const;
    virtual Acad::ErrorStatus SetPosition(const AcGePoint3d& position);
    virtual double GetRotation() const;
    virtual Acad::ErrorStatus SetRotation(double rotation);
    virtual Acad::ErrorStatus SetColor(const AcCmColor& color);
    virtual Acad::ErrorStatus SetColorIndex(Adesk::UInt16 index);
    virtual Acad::ErrorStatus SetPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id);
    virtual Acad::ErrorStatus SetLayerId(const AcDbObjectId& id);
    // Looked up in the wrapper's drawing (the working one while it has
    // none); the lookup's status, the field unchanged on failure.
    virtual Acad::ErrorStatus SetLayer(const wchar_t* name);
    virtual Acad::ErrorStatus SetLinetypeId(const AcDbObjectId& id);
    virtual Acad::ErrorStatus SetLinetype(const wchar_t* name);
    virtual Acad::ErrorStatus SetLinetypeScale(double scale);
    virtual Acad::ErrorStatus SetLineWeight(AcDb::LineWeight weight);
    // Kinds 1 and 3 move the position; kind 2 also turns the rotation with
    // the transformed X direction. The scale stays.
    virtual Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus Highlight();
    virtual Acad::ErrorStatus Unhighlight();
    // "\n%12s  %12s: 应用程序名: %s" with a blank, the class name, AppName.
    virtual void List();
    // The base draws kind 2 only (dbframe/blockwrapper.h).
    virtual Acad::ErrorStatus Draw(CStreamAcad* stream);
    // Recompute from what the wrapper depends on.
    virtual Acad::ErrorStatus Update();
    // The objects the wrapper depends on, with their relation kinds.
    virtual void CollectReferences(CObjReferenceMap& references);
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus ReservedQuery(void* out);
    virtual Acad::ErrorStatus GetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat);
    virtual Acad::ErrorStatus GetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds);
    virtual Acad::ErrorStatus GetGripPoints(AcGePoint3dArray& points, AcDbIntArray& snapModes,
                                            AcDbIntArray& geomIds);
    virtual Acad::ErrorStatus MoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // The extents Draw gives; the caller's extents untouched when it fails.
    virtual Acad::ErrorStatus GetGeomExtents(AcDbExtents& extents);
    virtual Acad::ErrorStatus IntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker);
    virtual Acad::ErrorStatus IntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisMarker = 0,
                                            Adesk::GsMarker otherMarker = 0);
    virtual Acad::ErrorStatus GetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy);
    // New entities (the caller's) appended to the array.
    virtual Acad::ErrorStatus Explode(AcDbVoidPtrArray& entities);
    // Hooks of kind 2: the wrapper's parameters from / into a dynamic block
    // reference's properties.
    virtual Acad::ErrorStatus DynBlockPropsIn(CPropFiler* filer);
    virtual Acad::ErrorStatus DynBlockPropsOut(CPropFiler* filer);
    // XML (dbframe/xmlexport.h).
    virtual Acad::ErrorStatus DoPropExchange(CXTPPropExchange* px);
    virtual Acad::ErrorStatus ExportXml(CXTPPropExchange* px);
    virtual void SubSetDatabaseDefaults(AcDbDatabase* db);
    virtual Acad::ErrorStatus OnLoaded(AcDbEntity* entity);
    virtual Acad::ErrorStatus OnSaved(AcDbObject* object);
    // Whether what the wrapper draws into its block or set is put at z 0.
    virtual bool DrawFlat() const;
    virtual EntityDrawType GetEntityDrawType() const;
    // Kind 1: the base point of its own block definition.
    virtual AcGePoint3d GetBasePoint() const;
    // Kind 3: which member becomes the bound entity.
    virtual int GetMainEntityIndex() const;

    AcDbObjectId GetObjectId() const;
    void SetObjectId(const AcDbObjectId& id);
    AcDbDatabase* GetDatabase() const;
    AcCmColor GetColor() const;
    Adesk::UInt16 GetColorIndex() const;
    AcDbObjectId GetLayerId() const;
    AcDbObjectId GetLinetypeId() const;
    AcDb::LineWeight GetLineWeight() const;
    double GetLinetypeScale() const;
    // "0" / "Continuous" when the record cannot be opened.
    CString GetLayerName() const;
    CString GetLinetypeName() const;
    AcDb::PlotStyleNameType GetPlotStyleName(AcDbObjectId& id) const;
    AcGeScale3d GetScale() const;
    Acad::ErrorStatus SetScale(const AcGeScale3d& scale);
    AcDbObjectId GetBlockId() const;
    bool IsOpenForWrite() const;
    Acad::ErrorStatus UpgradeOpen();
    Acad::ErrorStatus DowngradeOpen();
    // Fills what is unset from the drawing's current values (null: the
    // working drawing): CLAYER, CECOLOR, CELTYPE, CELWEIGHT, CELTSCALE (for
    // a scale of exactly 1), the current plot style; then
    // SubSetDatabaseDefaults.
    Acad::ErrorStatus SetDatabaseDefaults(AcDbDatabase* db);
    // Selection marker 0, layer, colour, linetype, fill type 2, lineweight,
    // linetype scale, thickness 0, plot style.
    void PushTraits(CStreamAcad* stream) const;
    // Kinds 1 and 2: the bound entity's erase status; kind 3: every member, 0.
    Acad::ErrorStatus Erase();
    static CString DistanceToString(double value);
    static CString AngleToString(double value);

    // --- storage, opening and closing (dbframe/wrapperstore.h) --------------
    // 26 when the wrapper is already in a drawing. Kinds 1 and 2 append a
    // block reference (kind 1 to a new anonymous block); a failed append
    // answers its status and leaves the wrapper outside any drawing.
    Acad::ErrorStatus AddToDatabase(AcDbDatabase* db = nullptr);
    // Writes the wrapper back when open for write and its entity not erased:
    // the drawing entities are refreshed, the data saved on the bound
    // entity, the members marked, the dependent wrappers updated.
    Acad::ErrorStatus Close();
    Acad::ErrorStatus UpdateGraphics();
    Acad::ErrorStatus UpdateBlockDefinition();
    Acad::ErrorStatus UpdateEntitySet();
    Acad::ErrorStatus SaveTo(AcDbObject* object);
    Acad::ErrorStatus LoadFrom(AcDbEntity* entity);
    // Read-only after the one-argument form; the object open for read.
    Acad::ErrorStatus Attach(AcDbObject* object);
    Acad::ErrorStatus Attach(AcDbObject* object, AcDb::OpenMode mode);
    Acad::ErrorStatus AttachById(const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased = false);
    Acad::ErrorStatus MarkSubEntities(const AcDbObjectIdArray& members);
    void GetEntityIds(AcDbObjectIdArray& ids) const;

    // --- block inserts and dynamic blocks (dbframe/blockwrapper.h) ----------
    // The block field is set in any case; the first failing status of
    // making the private copy of the block (1 without editor services).
    Acad::ErrorStatus SetBlock(const AcDbObjectId& blockId, bool readDefaults = false);
    Acad::ErrorStatus SetBlockByName(const wchar_t* name, bool readDefaults = false);
    void ReadDefaultDynProps();
    Acad::ErrorStatus WriteDynBlockProps();

    // --- relations (dbframe/wrapperrel.h) ------------------------------------
    Acad::ErrorStatus RegisterRelations();
    void GetRelatedObjects(AcDbObjectIdArray& ids) const;
    void UpdateRelated();

    struct Data;

protected:
    Acad::ErrorStatus DrawInsert(CStreamAcad* stream);
    Data* m_data;
};

} // namespace Tarvel

#pragma GCC visibility pop

// The drawing database: AcDbObject, AcDbEntity, AcDbDatabase, opening and
// closing objects, and the reactors that watch them.
//
// Opening: acdbOpenObject(pObj, id, mode, openErased) opens an object of a
// database. Many readers or one writer: a second kForWrite, or kForWrite
// while readers hold the object, fails (eWasOpenForWrite /
// eWasOpenForRead), and kForRead while it is open for write fails with
// eWasOpenForWrite. kForNotify always succeeds. An erased object opens only
// with openErased (else eWasErased); the null id gives eNullObjectId; an
// object of another class than asked gives eNotThatKindOfClass; an entity
// on a locked layer opens for read only (kForWrite and upgradeOpen give
// eOnLockedLayer, db/lockedlayer.h). Every
// successful open is matched by one close() (or cancel(), which also undoes
// what was changed since the object was opened for write).
//
// Objects in a database belong to it: close them, never delete them. An
// object not yet added to a database belongs to its creator.
#pragma once
#pragma GCC visibility push(default)

#include "db/acstring.h"
#include "db/adsdef.h"
#include "db/cmcolor.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "rx/rxobject.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbDatabase;
namespace dbimpl {
struct EntityAccess; // the database's own access to an entity's properties
} // namespace dbimpl
class AcDbObjectReactor;
class AcDbEntity;
class AcDbEntityReactor;
class AcDbDatabaseReactor;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbDimStyleTable;
class AcDbRegAppTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbSymbolTable;
class AcDbDictionary;
class AcDbBlockTableRecord;
class AcDbTransactionManager;
class AcDbIdMapping;
class AcDbLayoutManager;
class AcGeBoundBlock3d;

class AcDbObject : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbObject);

public:
    AcDbObject();
    ~AcDbObject() override;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    // Identity.
    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const;
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId objId);
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbDatabase* database() const;
    AcDbDatabase* databaseToUse() const;

    // Erasing: erase(true) marks the object erased (it keeps its id and can
    // be opened with openErased); erase(false) brings it back. Needs the
    // object open for write.
    Acad::ErrorStatus erase(bool erasing = true);
    bool isErased() const;

    // Open state.
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isModified() const;
    bool isNewObject() const;
    bool isNotifying() const;
    bool isUndoing() const;
    bool isCancelling() const;
    bool isTransactionResident() const;
    bool isAProxy() const;
    // Objects outside a database are always readable and writable. The
    // asserts record that the object changed (for notifications); they do not
    // stop a caller that forgot to open for write.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    void assertNotifyEnabled() const;

    // Partial undo. A change made after assertWriteEnabled(false, ...) can
    // record its own undo data: the object writes into undoFiler() its class
    // (writeAddress(Class::desc())) and then what it needs to take the change
    // back. undoFiler() is null when nothing is recorded (not open for write,
    // not in a database, undo recording off, a new object). When every change
    // of a write open was recorded this way, UNDO calls applyPartialUndo once
    // per record, last first, with the filer placed after the class and that
    // class, instead of restoring the whole object; a class passes records of
    // its base classes to its base. While an undo or redo runs isUndoing() is
    // true and what the object records (through its setters) redoes the
    // change. A change made with automatic undo in the same open restores the
    // whole object instead.
    AcDbDwgFiler* undoFiler();
    virtual Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj);
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
    Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);
    Acad::ErrorStatus close();
    Acad::ErrorStatus cancel();
    int numReaders() const;

    // Extended data. xData(app) answers a copy the caller frees with
    // acutRelRb: the app's 1001 group and its items, or every app's when app
    // is null; null when there is none. setXData replaces the data of the
    // applications named in the chain (a 1001 group with no items removes
    // that application's data) and leaves the others; every application must
    // be registered in the database (eRegappIdNotFound).
    virtual resbuf* xData(const wchar_t* regappName = nullptr) const;
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);
    Acad::ErrorStatus xDataTransformBy(const AcGeMatrix3d& xform);

    // The extension dictionary (null id until created). Creating it when it
    // already exists answers eAlreadyInDb and changes nothing.
    AcDbObjectId extensionDictionary() const;
    Acad::ErrorStatus createExtensionDictionary();
    Acad::ErrorStatus releaseExtensionDictionary();

    // Reactors: transient ones are pointers the caller keeps alive;
    // persistent ones are ids of objects whose notification members are
    // called (groups find their entities' changes this way).
    void addReactor(AcDbObjectReactor* newObj) const;
    void removeReactor(AcDbObjectReactor* newObj) const;
    virtual void addPersistentReactor(AcDbObjectId objId);
    virtual Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId);
    bool hasPersistentReactor(AcDbObjectId objId) const;
    AcDbObjectIdArray getPersistentReactors() const;
    Acad::ErrorStatus getPersistentReactors(AcDbObjectIdArray& ids) const {
        ids = getPersistentReactors();
        return Acad::eOk;
    }

    // Filing: the wrappers file the base data (handle, owner, reactors,
    // extension dictionary, extended data) and call the ...Fields virtuals.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* pFiler);
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* pFiler) const;
    Acad::ErrorStatus dxfIn(AcDbDxfFiler* pFiler);
    Acad::ErrorStatus dxfOut(AcDbDxfFiler* pFiler) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const;
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const;
    virtual AcDb::DuplicateRecordCloning mergeStyle() const { return AcDb::kDrcIgnore; }

    // Copies the other object's class data (not its id, owner or database)
    // through a copy filer.
    Acad::ErrorStatus copyFrom(const AcRxObject* pSrc) override;
    // A copy of this object (and what it owns) added to pOwner (a block
    // table record or dictionary); the copy is left closed and its id is in
    // idMap. wblockClone does the same into pOwner's database when that is
    // another database (see AcDbDatabase::wblockCloneObjects).
    virtual Acad::ErrorStatus deepClone(AcDbObject* pOwner, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary = true) const;
    virtual Acad::ErrorStatus wblockClone(AcRxObject* pOwner, AcDbObject*& pClonedObject,
                                          AcDbIdMapping& idMap, Adesk::Boolean isPrimary = true) const;
    // Puts newObject in this object's place in the database (same id and
    // owner); this object leaves the database and belongs to the caller.
    virtual Acad::ErrorStatus handOverTo(AcDbObject* newObject, bool keepXData = true,
                                         bool keepExtDict = true);

    // Hooks for derived classes.
    virtual Acad::ErrorStatus subErase(bool erasing) { return Acad::eOk; }
    virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode) { return Acad::eOk; }
    virtual Acad::ErrorStatus subClose() { return Acad::eOk; }
    virtual Acad::ErrorStatus subCancel() { return Acad::eOk; }
    // Called once the object has its id in a database (it is open for write):
    // objects that own others made before (a polyline's vertices) add them.
    virtual void subAddedToDatabase() {}

    // Notifications this object receives as a persistent reactor.
    virtual void cancelled(const AcDbObject* dbObj) {}
    virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj) {}
    virtual void erased(const AcDbObject* dbObj, bool pErasing = true) {}
    virtual void goodbye(const AcDbObject* dbObj) {}
    virtual void openedForModify(const AcDbObject* dbObj) {}
    virtual void modified(const AcDbObject* dbObj) {}
    virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj) {}
    virtual void modifyUndone(const AcDbObject* dbObj) {}
    virtual void modifiedXData(const AcDbObject* dbObj) {}
    virtual void unappended(const AcDbObject* dbObj) {}
    virtual void reappended(const AcDbObject* dbObj) {}
    virtual void objectClosed(const AcDbObjectId objId) {}

    struct Impl;
    Impl* impl() const { return mImpl; }

private:
    Impl* mImpl;
};

class AcDbObjectReactor : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbObjectReactor);

public:
    virtual void cancelled(const AcDbObject* dbObj) {}
    virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj) {}
    virtual void erased(const AcDbObject* dbObj, bool pErasing = true) {}
    virtual void goodbye(const AcDbObject* dbObj) {}
    virtual void openedForModify(const AcDbObject* dbObj) {}
    virtual void modified(const AcDbObject* dbObj) {}
    virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj) {}
    virtual void modifyUndone(const AcDbObject* dbObj) {}
    virtual void modifiedXData(const AcDbObject* dbObj) {}
    virtual void unappended(const AcDbObject* dbObj) {}
    virtual void reappended(const AcDbObject* dbObj) {}
    virtual void objectClosed(const AcDbObjectId objId) {}
};

class AcDbEntityReactor : public AcDbObjectReactor {
    ACRX_DECLARE_MEMBERS(AcDbEntityReactor);

public:
    virtual void modifiedGraphics(const AcDbEntity* dbEnt) {}
};

class AcDbDatabaseReactor : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);

public:
    virtual void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectUnAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectReAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectOpenedForModify(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}
    virtual void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, bool pErased = true) {}
    virtual void headerSysVarWillChange(const AcDbDatabase* dwg, const wchar_t* name) {}
    virtual void headerSysVarChanged(const AcDbDatabase* dwg, const wchar_t* name, bool bSuccess) {}
    virtual void proxyResurrectionCompleted(const AcDbDatabase* dwg, const wchar_t* appname,
                                            AcDbObjectIdArray& objects) {}
    virtual void goodbye(const AcDbDatabase* dwg) {}
};

// Axis-aligned extents of an entity.
class AcDbExtents {
public:
    AcDbExtents(); // empty: min above max
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);
    AcGePoint3d minPoint() const { return mMin; }
    AcGePoint3d maxPoint() const { return mMax; }
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    void addPoint(const AcGePoint3d& pt);
    void addExt(const AcDbExtents& src);
    Acad::ErrorStatus addBlockExt(AcDbBlockTableRecord* pBTR);
    void expandBy(const AcGeVector3d& vec);
    void transformBy(const AcGeMatrix3d& mat);
    bool isEmpty() const { return mMin.x > mMax.x; }

private:
    AcGePoint3d mMin, mMax;
};

class AcDbFullSubentPath;
class AcDbSubentId;
class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;

// The host's automation class for entities.
extern const CLSID CLSID_AcadEntity;

class AcDbEntity : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbEntity);

public:
    ~AcDbEntity() override;

    AcDbObjectId blockId() const { return ownerId(); }

    // Properties.
    AcCmColor color() const;
    virtual Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    Adesk::UInt16 colorIndex() const;
    virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
    AcCmEntityColor::ColorMethod colorMethod() const { return color().colorMethod(); }
    // The layer's name ("" when unset or not resident).
    AcString layer() const;
    AcDbObjectId layerId() const;
    // A name the layer table lacks gives eKeyNotFound and changes nothing.
    virtual Acad::ErrorStatus setLayer(const wchar_t* newVal, bool doSubents = true,
                                       bool allowHiddenLayer = false);
    virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true,
                                       bool allowHiddenLayer = false);
    AcString linetype() const;
    AcDbObjectId linetypeId() const;
    virtual Acad::ErrorStatus setLinetype(const wchar_t* newVal, bool doSubents = true);
    virtual Acad::ErrorStatus setLinetype(AcDbObjectId newVal, bool doSubents = true);
    double linetypeScale() const;
    virtual Acad::ErrorStatus setLinetypeScale(double newval, bool doSubents = true);
    AcDb::LineWeight lineWeight() const;
    virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, bool doSubents = true);
    AcDb::Visibility visibility() const;
    virtual Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, bool doSubents = true);
    AcString plotStyleName() const;
    virtual Acad::ErrorStatus setPlotStyleName(const wchar_t* newName, bool doSubents = true);
    // The plot style as a type and id. This host keeps plot styles by name
    // and has no plot-style dictionary: "ByLayer", "ByBlock" and "Normal"
    // (the dictionary default) are their types; any other name is by id
    // with the null id.
    AcDb::PlotStyleNameType getPlotStyleNameId(AcDbObjectId& id) const;
    // By layer, by block or the default; by id answers eInvalidInput (no
    // style has an id here) and changes nothing.
    virtual Acad::ErrorStatus setPlotStyleName(AcDb::PlotStyleNameType type,
                                               AcDbObjectId newId = AcDbObjectId(), bool doSubents = true);
    AcCmTransparency transparency() const;
    virtual Acad::ErrorStatus setTransparency(const AcCmTransparency& trans, bool doSubents = true);
    AcString material() const;
    // The class id of the automation object that stands for this entity
    // (the host's entity object, CLSID_AcadEntity, unless a class serves
    // its own).
    virtual Acad::ErrorStatus getClassID(CLSID* pClsid) const;
    // Copies layer, colour, linetype, linetype scale, lineweight, visibility
    // and plot style from another entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* pEntity, bool doSubents = true);
    // The database's current layer, colour, linetype, linetype scale and
    // lineweight (null: the entity's database, else the working database).
    void setDatabaseDefaults();
    void setDatabaseDefaults(AcDbDatabase* pDb);
    virtual void subSetDatabaseDefaults(AcDbDatabase* pDb) {}
    // Gives the database's current values to the properties never set on
    // this entity (what appending to a block does); explicit ones stay.
    void applyMissingDefaults(AcDbDatabase* pDb);

    // Geometry.
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // A new entity (the caller's) of this one transformed; the default
    // clones and transforms.
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const;
    // The simpler entities this one is made of (new, the caller's).
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Intersection points with another entity. With a projection plane both
    // are projected on it first (curves at different elevations meet "in
    // plan" through AcGePlane::kXYPlane) and the points lie on this entity.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // The grip-data form: records the host owns (it tells the entity
    // through gripStatus before it frees them). The default wraps the points
    // of the point form, each record carrying its index as application data,
    // and moves those through the point form.
    virtual Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                            const int gripSize, const AcGeVector3d& curViewDir,
                                            const int bitflags) const;
    virtual Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                               const int bitflags);
    virtual void gripStatus(const AcDb::GripStat status);
    virtual Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
    virtual Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);

    // Display state (a headless host keeps the flags only).
    virtual Acad::ErrorStatus highlight(const AcDbFullSubentPath* subId = nullptr,
                                        bool highlightAll = false) const;
    virtual Acad::ErrorStatus unhighlight(const AcDbFullSubentPath* subId = nullptr,
                                          bool highlightAll = false) const;
    bool isHighlighted() const;
    virtual Acad::ErrorStatus draw() { return Acad::eOk; }
    virtual void recordGraphicsModified(bool setModified = true) {}
    // Drawing through the drawing-output interface (platform/gi). The
    // default hands the entity to the world-draw hook (see
    // acdbSetWorldDrawHook), which draws the database's own entity types, so
    // a custom entity calling its base class's worldDraw gets the base
    // geometry; without a hook it draws nothing. Answers true (done).
    virtual bool worldDraw(AcGiWorldDraw* mode);
    virtual void viewportDraw(AcGiViewportDraw* mode) {}
    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return 0; }
    // Writes the entity's description to the command line (through the
    // interaction transcript).
    virtual void list() const;
    // The DXF type name of the entity ("LINE", "LWPOLYLINE"); the class's
    // DXF name by default.
    const wchar_t* dxfTypeName() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcDbEntity();
    // Lines of list() output common to all entities.
    void listBase() const;

private:
    friend struct dbimpl::EntityAccess;
    struct EntityData;
    EntityData* mEnt;
};

// The drawing of the database's own entity types lives in the drawing-output
// library; it registers itself here when it loads. The hook answers what
// worldDraw answers (true: done). Null removes it.
using AcDbWorldDrawHook = bool (*)(AcDbEntity*, AcGiWorldDraw*);
void acdbSetWorldDrawHook(AcDbWorldDrawHook hook);
AcDbWorldDrawHook acdbWorldDrawHook();

// Opening objects by id.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedObject = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    pObj = nullptr;
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(p, id, mode, openErased);
    if (es != Acad::eOk) return es;
    T* typed = T::cast(p);
    if (typed == nullptr) {
        p->close();
        return Acad::eNotThatKindOfClass;
    }
    pObj = typed;
    return Acad::eOk;
}

// An open object closed at the end of a scope.
template <class T> class AcDbObjectPointer {
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
        mStatus = acdbOpenObject(mPtr, id, mode, openErased);
    }
    ~AcDbObjectPointer() {
        if (mPtr) mPtr->close();
    }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;
    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
        close();
        return mStatus = acdbOpenObject(mPtr, id, mode, openErased);
    }
    Acad::ErrorStatus close() {
        if (mPtr == nullptr) return Acad::eOk;
        Acad::ErrorStatus es = mPtr->close();
        mPtr = nullptr;
        return es;
    }
    Acad::ErrorStatus openStatus() const { return mStatus; }
    T* object() const { return mPtr; }
    T* operator->() const { return mPtr; }
    operator T*() const { return mPtr; }

private:
    T* mPtr = nullptr;
    Acad::ErrorStatus mStatus = Acad::eNullObjectId;
};
template <class T> using AcDbSmartObjectPointer = AcDbObjectPointer<T>;
typedef AcDbObjectPointer<AcDbEntity> AcDbEntityPointer;

// Entity names (ads_name) for ids: each id gets a name of two 32-bit words
// for the life of the process.
Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

// Header values of a database.
struct AcDbHeaderVars;

class AcDbDatabase : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

public:
    // With buildDefaultDrawing the tables, model and paper space, layer "0",
    // the "Standard" text and dimension styles, the linetypes ByLayer,
    // ByBlock and Continuous, the "ACAD" application, the named-object
    // dictionary with its group and layout dictionaries are created.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // Objects.
    Acad::ErrorStatus addAcDbObject(AcDbObject* pObj);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj);
    // The id of a handle; with createIfNotFound a new (empty) id is made for
    // a handle not yet used, so that references read before their object
    // resolve.
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                      Adesk::UInt32 xRefId = 0);
    AcDbObjectId getObjectId(bool createIfNotFound, const AcDbHandle& objHandle) {
        AcDbObjectId id;
        getAcDbObjectId(id, createIfNotFound, objHandle);
        return id;
    }
    AcDbHandle handseed() const;
    Acad::ErrorStatus setHandseed(const AcDbHandle& handle);
    // Every id in handle order (erased ones included when asked).
    void getAllIds(AcDbObjectIdArray& ids, bool includeErased = false) const;
    int approxNumObjects() const;

    // Tables and dictionaries.
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewTable(AcDbViewTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getUCSTable(AcDbUCSTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& p, AcDb::OpenMode mode) {
        return getBlockTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& p, AcDb::OpenMode mode) {
        return getLayerTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& p, AcDb::OpenMode mode) {
        return getTextStyleTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& p, AcDb::OpenMode mode) {
        return getLinetypeTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& p, AcDb::OpenMode mode) {
        return getDimStyleTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& p, AcDb::OpenMode mode) {
        return getRegAppTable(p, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& p, AcDb::OpenMode mode) { return getViewTable(p, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& p, AcDb::OpenMode mode) { return getUCSTable(p, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& p, AcDb::OpenMode mode) {
        return getViewportTable(p, mode);
    }
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode = AcDb::kForRead);

    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId viewTableId() const;
    AcDbObjectId UCSTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId namedObjectsDictionaryId() const;
    AcDbObjectId groupDictionaryId() const;
    AcDbObjectId layoutDictionaryId() const;
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    AcDbObjectId currentSpaceId() const;
    Acad::ErrorStatus setCurrentSpaceId(AcDbObjectId id);
    AcDbObjectId layerZero() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;

    // Header variables. Setting one (the current space with TILEMODE too) is
    // a change for undo as an object's is: recorded in the step it is made
    // in, or a step of its own outside steps, and put back by the undo of
    // that step. The extents are not recorded: they follow what is drawn.
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId objId);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId objId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId objId);
    AcCmColor cecolor() const;
    Acad::ErrorStatus setCecolor(const AcCmColor& color);
    double celtscale() const;
    Acad::ErrorStatus setCeltscale(double scale);
    AcDb::LineWeight celweight() const;
    Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
    AcDbObjectId dimstyle() const;
    Acad::ErrorStatus setDimstyle(AcDbObjectId objId);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    AcDb::UnitsValue insunits() const;
    Acad::ErrorStatus setInsunits(AcDb::UnitsValue units);
    bool tilemode() const;
    Acad::ErrorStatus setTilemode(bool mode);
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    Acad::ErrorStatus setExtmin(const AcGePoint3d& pt);
    Acad::ErrorStatus setExtmax(const AcGePoint3d& pt);
    // Recomputes EXTMIN/EXTMAX from the entities model space draws: those
    // of frozen layers left out, those of layers that are only off kept.
    Acad::ErrorStatus updateExt(bool doBestFit = false);
    AcGePoint2d limmin() const;
    AcGePoint2d limmax() const;
    Acad::ErrorStatus setLimmin(const AcGePoint2d& pt);
    Acad::ErrorStatus setLimmax(const AcGePoint2d& pt);
    Adesk::Int16 pdmode() const;
    Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
    double pdsize() const;
    Acad::ErrorStatus setPdsize(double size);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elev);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    double angbase() const;
    Acad::ErrorStatus setAngbase(double angle);
    bool angdir() const;
    Acad::ErrorStatus setAngdir(bool dir);
    Adesk::Int16 lunits() const;
    Acad::ErrorStatus setLunits(Adesk::Int16 units);
    Adesk::Int16 luprec() const;
    Acad::ErrorStatus setLuprec(Adesk::Int16 prec);
    Adesk::Int16 aunits() const;
    Acad::ErrorStatus setAunits(Adesk::Int16 units);
    Adesk::Int16 auprec() const;
    Acad::ErrorStatus setAuprec(Adesk::Int16 prec);
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double scale);
    bool orthomode() const;
    Acad::ErrorStatus setOrthomode(bool mode);
    bool fillmode() const;
    Acad::ErrorStatus setFillmode(bool mode);
    double plinewid() const;
    Acad::ErrorStatus setPlinewid(double width);
    bool lwdisplay() const;
    Acad::ErrorStatus setLwdisplay(bool display);
    Adesk::Int16 measurement() const; // 0 imperial, 1 metric
    Acad::ErrorStatus setMeasurement(Adesk::Int16 type);
    AcGePoint3d ucsorg() const;
    AcGeVector3d ucsxdir() const;
    AcGeVector3d ucsydir() const;
    Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
    // The base point of the drawing inserted as a block (INSBASE).
    AcGePoint3d insbase() const;
    Acad::ErrorStatus setInsbase(const AcGePoint3d& base);
    // Other header variables by name ("$ACADVER" or "ACADVER"): a copy the
    // caller frees, or null.
    resbuf* headerVariable(const wchar_t* name) const;
    Acad::ErrorStatus setHeaderVariable(const wchar_t* name, const resbuf* value);
    const AcDbHeaderVars& headerVars() const;

    // Files: drawings are saved and opened as DXF text whatever the name's
    // extension (db/dxffile.h). saveAs and dxfOut write the database to the
    // file (saveAs also makes it the database's file name); readDwgFile and
    // dxfIn read a drawing into a database made without its default drawing
    // (new AcDbDatabase(false, true)); a database that is not empty answers
    // eInvalidInput and is left as it was.
    Acad::ErrorStatus saveAs(const wchar_t* fileName);
    Acad::ErrorStatus dxfOut(const wchar_t* fileName);
    Acad::ErrorStatus readDwgFile(const wchar_t* fileName);
    Acad::ErrorStatus dxfIn(const wchar_t* fileName);
    const wchar_t* filename() const;
    void setFilename(const wchar_t* name);
    bool isPartiallyOpened() const { return false; }
    int approxNumModified() const;

    // Undo journal: changes made while recording is on can be undone back
    // to a mark. Marks nest as numbers; undoBack(mark) reverts every change
    // recorded after mark was set.
    void disableUndoRecording(bool disable);
    bool undoRecording() const;
    bool isUndoing() const;
    int setUndoMark();
    int undoMarkCount() const;
    // Reverts to the last mark (and removes it); false without marks.
    bool undoBack();
    // Reverts everything recorded after the given mark (a number setUndoMark
    // answered) and removes the marks from it on.
    bool undoBackTo(int mark);
    // Undo steps: what is recorded from beginUndoStep() until endUndoStep()
    // with the token it answered goes back together (a step begun inside
    // another is part of it; one ended while steps begun inside it are still
    // open becomes part of the innermost of them). A step that records no
    // change is none. Outside steps a change is one: from the first object
    // opened for write until no object is open for write any more (an
    // entity appended to a block, say), and each call of the entity-data
    // functions (acdbEntMake …) and of the cloning functions.
    int beginUndoStep();
    void endUndoStep(int token);
    // A step that goes on with the last step closed, while nothing has been
    // recorded since that step closed and it began when the journal held
    // `since` entries or more (what reactors change as they hear that a
    // command or a LISP expression ended goes back with what it did);
    // otherwise a new step. Ended with endUndoStep.
    int resumeUndoStep(int since);
    // Reverts the last step, and the marks set after it; false when there
    // is no change to revert.
    bool undoOneStep();
    int journalSize() const;
    // Reverts everything recorded since the journal had `size` entries
    // (marks set since then go too): one command's changes at once.
    bool undoToJournalSize(int size);
    // Redo: each of the undo calls above that reverted something is one redo
    // step, kept until a new change is recorded. redo() does the last step
    // again (recording it as a change that can be undone); false when there
    // is nothing to redo.
    bool redo();
    int redoStepCount() const;
    // The drawing as it is now is where undo begins: what was recorded can be
    // neither undone nor redone any more (what modules write into a drawing
    // as it is made or opened is its starting state). Nothing is dropped
    // while an object is open for write or a transaction is active.
    void clearUndoHistory();

    AcDbTransactionManager* transactionManager() const;

    // Cloning (db/dbidmap.h). deepCloneObjects copies objects of this
    // database into the owner (a block table record or dictionary of this
    // database), with what they own; references between the copies are
    // translated, others stay. wblockCloneObjects (called on the
    // destination) copies objects of another database into owner, with the
    // symbol table records they use (a record of the same name already there
    // is used as it is, kDrcIgnore) and the blocks their references need;
    // handles in extended data (1005) are translated too. The mapping
    // answers every source id with its copy.
    Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, bool deferXlation = false);
    Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                         AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);
    // A new block newBlockName made of pDb's model space.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const wchar_t* newBlockName, AcDbDatabase* pDb,
                             bool preserveSourceDatabase = true);
    // pDb's model space copied into this drawing's current space (with the
    // symbol table records and blocks it uses), each copy transformed by
    // xform; pDb is left as it was. A copy that cannot take the transform is
    // taken out again and its status answered.
    Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* pDb, bool preserveSourceDatabase = true);
    // Write blocks: a new database (the caller's). Of the given entities
    // (model or paper space) in its model space, moved so that basePoint
    // becomes the origin; of the entities of a block, moved so that the
    // block's origin becomes the origin; or of the whole drawing (the
    // entities of model and paper space). Each takes the symbol table records
    // and blocks its entities use. Reactors of acrxEvent hear, in order:
    // wblockNotice, (the new database constructed), beginDeepClone, the
    // beginWblock form of the call (the whole drawing's once model space is
    // copied), otherWblock, beginDeepCloneXlation, endDeepClone, endWblock;
    // a failure ends with abortDeepClone and abortWblock instead and answers
    // its status (one a reactor set at beginDeepCloneXlation included).
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                             const AcGePoint3d& basePoint);
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId);
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb);

    // Reactors.
    void addReactor(AcDbDatabaseReactor* pReactor) const;
    void removeReactor(AcDbDatabaseReactor* pReactor) const;

    struct Impl;
    Impl* impl() const { return mImpl; }

private:
    Impl* mImpl;
};

// The host's view of "the current drawing" for code that has no database at
// hand: the working database.
class AcDbHostApplicationServices {
public:
    // What a looked-for file is (the host searches every kind alike).
    enum FindFileHint { kDefault = 0, kFontFile, kCompiledShapeFile, kTrueTypeFontFile };

    AcDbDatabase* workingDatabase() const { return mWorking; }
    void setWorkingDatabase(AcDbDatabase* pDatabase) { mWorking = pDatabase; }
    // The layouts of the databases (db/dblayout.h).
    AcDbLayoutManager* layoutManager() const;
    // The full path of a support file: the name as given, else in the folder
    // of the drawing's file (db, else the working drawing) and in the
    // folders of the ACAD environment variable (";"-separated), in that
    // order. eFileNotFound when there is none, eBufferTooSmall when the path
    // does not fit (with its terminating 0), eInvalidInput for a null or
    // empty name or no buffer.
    Acad::ErrorStatus findFile(wchar_t* fullPathOut, int bufferLength, const wchar_t* fileName,
                               AcDbDatabase* db = nullptr, FindFileHint hint = kDefault) const;

private:
    AcDbDatabase* mWorking = nullptr;
};
AcDbHostApplicationServices* acdbHostApplicationServices();
inline AcDbDatabase* acdbCurDwg() {
    return acdbHostApplicationServices()->workingDatabase();
}

// Transactions: objects got through a transaction stay open until it ends;
// aborting restores everything changed since it started (and removes
// objects added).
class AcTransaction : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcTransaction);

public:
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                bool openErased = false);
    Acad::ErrorStatus addNewlyCreatedDBRObject(AcDbObject* obj, bool add = true);
    int numOpenedObjects() const;

    struct Impl;
    AcTransaction();
    ~AcTransaction() override;
    Impl* mImpl;
};

class AcDbTransactionManager : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbTransactionManager);

public:
    explicit AcDbTransactionManager(AcDbDatabase* db = nullptr);
    ~AcDbTransactionManager() override;

    AcTransaction* startTransaction();
    Acad::ErrorStatus endTransaction();
    Acad::ErrorStatus abortTransaction();
    int numActiveTransactions() const;
    AcTransaction* topTransaction() const;
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                bool openErased = false);
    Acad::ErrorStatus addNewlyCreatedDBRObject(AcDbObject* obj, bool add = true);
    Acad::ErrorStatus queueForGraphicsFlush() { return Acad::eOk; }
    Acad::ErrorStatus flushGraphics() { return Acad::eOk; }
    AcDbDatabase* database() const { return mDb; }

private:
    AcDbDatabase* mDb;
    struct Impl;
    Impl* mImpl;
};

// The working database's transaction manager.
AcDbTransactionManager* acdbTransactionManagerPtr();
#define acdbTransactionManager (acdbTransactionManagerPtr())
#define actrTransactionManager (acdbTransactionManagerPtr())

// Registers every database class (called once, automatically, when the
// first database is made).
void acdbRegisterClasses();

#include "db/dbproxy.h"

#pragma GCC visibility pop

/*
 * Helpers over a drawing database: they convert between UCS, WCS and object coordinates, open or
 * create dictionaries, symbol tables and block records, place, erase and highlight entities, and
 * build wipeouts. A null database stands for the current drawing wherever a function passes it
 * through Resolve. Dictionary and symbol table pointers are handed over open, so the caller must
 * close them, while functions that give back an id close what they opened. Small internal
 * templates share the sequence of open, act, close and report. Matrices are read from the
 * drawing's UCS at each call and nothing is kept between calls.
 */
#include "dbframe/dbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbsubent.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "modulekit/modelspacebatch.h"
#include "ed/aced.h"
#include "ge/gegbl.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <algorithm>

namespace Tarvel {
namespace {

// The arbitrary-axis rule's bound on |Nx| and |Ny|.
constexpr double kArbitraryAxisBound = 1.0 / 64.0;

// The result can still be null when there is no current drawing, which is why callers test it
// again after resolving.
AcDbDatabase* Resolve(AcDbDatabase* db) {
    return db ? db : acdbCurDwg();
}

// The UCS-to-WCS matrix; false (and the identity) when the drawing gives none.
bool UcsMatrix(AcDbDatabase* db, AcGeMatrix3d& m) {
    // Set before the two failing returns, because WcsToUcs and UcsToWcs ignore the status and rely
    // on a usable matrix. Without a drawing, points therefore come back unchanged.
    m.setToIdentity();
    db = Resolve(db);
    if (!db) return false;
    const AcGeVector3d x = db->ucsxdir();
    const AcGeVector3d y = db->ucsydir();
    const AcGeVector3d z = x.crossProduct(y);
    // Parallel or zero axes span no plane. A matrix built from them would have no inverse, and
    // WcsToUcs inverts whatever it gets from here.
    if (z.isZeroLength(AcGeContext::gTol)) return false;
    m.setCoordSystem(db->ucsorg(), x, y, z);
    return true;
}

AcGeMatrix3d WcsToUcs(AcDbDatabase* db) {
    AcGeMatrix3d m;
    UcsMatrix(db, m);
    return m.inverse();
}

AcGeMatrix3d UcsToWcs(AcDbDatabase* db) {
    AcGeMatrix3d m;
    UcsMatrix(db, m);
    return m;
}

// The cast also accepts classes derived from AcDbDictionary. Null gives false, so callers can test
// an entry without checking the pointer first.
bool IsDictionary(AcDbObject* obj) {
    return obj && AcDbDictionary::cast(obj) != nullptr;
}

// Upgrades an open object to write; having it open for write already is success.
Acad::ErrorStatus MakeWritable(AcDbObject* obj) {
    // The object must already be open. An upgrade fails while another reader holds the same object
    // open, and that status goes back to the caller.
    if (obj->isWriteEnabled()) return Acad::eOk;
    const Acad::ErrorStatus es = obj->upgradeOpen();
    return es == Acad::eWasOpenForWrite ? Acad::eOk : es;
}

// Builds straight segments only, since the bulge is 0 at each vertex. The polyline belongs to no
// database yet, so the caller owns it until it is appended.
AcDbPolyline* NewPolyline(const AcArray<AcGePoint2d>& points) {
    auto* pline = new AcDbPolyline;
    for (int i = 0; i < points.length(); ++i)
        pline->addVertexAt(static_cast<unsigned>(i), points[i], 0.0, -1.0, -1.0);
    return pline;
}

// Takes ownership of the entity in both outcomes: it is closed after a successful append and
// deleted after a failed one. Callers can therefore pass a new entity directly and must not touch
// it afterwards.
Acad::ErrorStatus AddAndClose(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db) {
    const Acad::ErrorStatus es = addToCurrentSpace(ent, id, db);
    if (es != Acad::eOk) {
        delete ent;
        return es;
    }
    return ent->close();
}

// Opens the entity, runs fn on it and closes it even when fn fails, so fn must not close it
// itself. An error from fn wins over the status of close, and a failed opening returns before fn
// is called.
template <class Fn> Acad::ErrorStatus WithEntity(const AcDbObjectId& id, AcDb::OpenMode mode, Fn fn) {
    AcDbEntity* ent = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(ent, id, mode);
    if (es != Acad::eOk) return es;
    const Acad::ErrorStatus done = fn(ent);
    es = ent->close();
    return done != Acad::eOk ? done : es;
}

// Goes through the whole array even if a call fails on the way. The status is that of the last
// call, and an empty array gives eOk.
template <class Fn> Acad::ErrorStatus ForEach(const AcDbObjectIdArray& ids, Fn fn) {
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < ids.length(); ++i)
        es = fn(ids[i]);
    return es;
}

} // namespace

// --- UCS ---------------------------------------------------------------------------

AcGeVector3d getUcsXAxis(AcDbDatabase* db) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    // With no usable UCS the matrix is the identity, so the result is then the WCS X axis.
    UcsToWcs(db).getCoordSystem(o, x, y, z);
    return x;
}

AcGeVector3d getUcsYAxis(AcDbDatabase* db) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    UcsToWcs(db).getCoordSystem(o, x, y, z);
    return y;
}

AcGeVector3d getUcsZAxis(AcDbDatabase* db) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    UcsToWcs(db).getCoordSystem(o, x, y, z);
    return z;
}

double getUcsAngle(AcDbDatabase* db) {
    // The default AcGePlane is the WCS XY plane, so this is the angle of the projected UCS X axis.
    // A UCS turned by 90 degrees about Z has the X axis (0,1,0) and gives pi/2.
    return getUcsXAxis(db).angleOnPlane(AcGePlane());
}

AcGePlane getUcsPlane(AcDbDatabase* db) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    UcsToWcs(db).getCoordSystem(o, x, y, z);
    // The three points fix the plane's own axes: u runs from o towards o + x and v towards o + y.
    // A plane made from an origin and a normal would choose its own u and v, and plane parameters
    // would no longer match UCS coordinates.
    return AcGePlane(o + x, o, o + y);
}

void getUcsMatrix(AcGeMatrix3d& m, AcDbDatabase* db) {
    UcsMatrix(db, m);
}

void getWcsToUcsMatrix(AcGeMatrix3d& m, AcDbDatabase* db) {
    m = WcsToUcs(db);
}

void getUcsAlignMatrix(AcGeMatrix3d& m, const AcGePoint3d& offset, AcDbDatabase* db) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    UcsToWcs(db).getCoordSystem(o, x, y, z);
    // Maps the shifted UCS frame onto the WCS frame. The offset is added in WCS components, not
    // along the UCS axes. With the UCS origin at (10,0,0) and the offset (0,5,0), the point
    // (10,5,0) lands on (0,0,0).
    m.setToAlignCoordSys(o + offset.asVector(), x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                         AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
}

AcGePoint3d& ucsToWcs(AcGePoint3d& out, const AcGePoint3d& p, AcDbDatabase* db) {
    // The product is complete before it is assigned, so out and p may be the same object.
    return out = UcsToWcs(db) * p;
}

AcGeVector3d& ucsToWcs(AcGeVector3d& out, const AcGeVector3d& v, AcDbDatabase* db) {
    // For a vector the translation part of the matrix has no effect: only the axes count, not the
    // UCS origin.
    return out = UcsToWcs(db) * v;
}

void ucsToWcs(AcArray<AcGePoint3d>& points, AcDbDatabase* db) {
    // The matrix is fetched once for the whole array, which spares reading the UCS again for each
    // point. The points are replaced in place.
    const AcGeMatrix3d m = UcsToWcs(db);
    for (int i = 0; i < points.length(); ++i)
        points[i] = m * points[i];
}

AcGePoint3d& wcsToUcs(AcGePoint3d& out, const AcGePoint3d& p, AcDbDatabase* db) {
    return out = WcsToUcs(db) * p;
}

AcGeVector3d& wcsToUcs(AcGeVector3d& out, const AcGeVector3d& v, AcDbDatabase* db) {
    return out = WcsToUcs(db) * v;
}

void wcsToUcs(AcArray<AcGePoint3d>& points, AcDbDatabase* db) {
    // Building this matrix includes an inversion, so it is done once, outside the loop.
    const AcGeMatrix3d m = WcsToUcs(db);
    for (int i = 0; i < points.length(); ++i)
        points[i] = m * points[i];
}

Acad::ErrorStatus transformUcsToWcs(AcDbEntity* ent, AcDbDatabase* db) {
    // The entity has to be open for write, or not yet in a database, for transformBy to change it.
    return ent ? ent->transformBy(UcsToWcs(db)) : Acad::eNullEntityPointer;
}

Acad::ErrorStatus transformWcsToUcs(AcDbEntity* ent, AcDbDatabase* db) {
    return ent ? ent->transformBy(WcsToUcs(db)) : Acad::eNullEntityPointer;
}

// --- object coordinate system --------------------------------------------------------

void ecsMatrix(const AcGePoint3d& origin, const AcGeVector3d& normal, AcGeMatrix3d& m) {
    m.setToIdentity();
    // For the plain Z normal the object axes are the world axes, so the identity is already the
    // answer.
    if (normal.isEqualTo(AcGeVector3d::kZAxis, AcGeContext::gTol)) return;
    // A normal close to Z would make Z x N too short to give a stable direction, so Y x N is used
    // there. The normal (1,0,0) takes the second branch: x = (0,1,0) and y = (0,0,1). The normal
    // (0,0,-1) takes the first: x = (-1,0,0) and y = (0,1,0).
    AcGeVector3d x = std::abs(normal.x) < kArbitraryAxisBound && std::abs(normal.y) < kArbitraryAxisBound
                         ? AcGeVector3d::kYAxis.crossProduct(normal)
                         : AcGeVector3d::kZAxis.crossProduct(normal);
    // The cross product of two unit vectors is shorter than 1 unless they are perpendicular, so x
    // has to be scaled before it serves as an axis.
    x.normalize(AcGeContext::gTol);
    AcGeVector3d y = normal.crossProduct(x);
    y.normalize(AcGeContext::gTol);
    m.setCoordSystem(origin, x, y, normal);
}

AcGePoint3d& ecsToWcs(AcGePoint3d& out, const AcGePoint3d& p, const AcGeVector3d& normal) {
    AcGeMatrix3d m;
    // Object coordinates are measured from the WCS origin, so the matrix only turns the point and
    // does not shift it.
    ecsMatrix(AcGePoint3d::kOrigin, normal, m);
    return out = m * p;
}

AcGeVector3d& ecsToWcs(AcGeVector3d& out, const AcGeVector3d& v, const AcGeVector3d& normal) {
    AcGeMatrix3d m;
    ecsMatrix(AcGePoint3d::kOrigin, normal, m);
    return out = m * v;
}

void ecsXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis) {
    AcGeMatrix3d m;
    // The X axis does not depend on where the frame sits, so the origin passed here is arbitrary.
    ecsMatrix(AcGePoint3d::kOrigin, normal, m);
    AcGePoint3d o;
    AcGeVector3d y, z;
    m.getCoordSystem(o, xAxis, y, z);
}

void ecsPlane(const AcGeVector3d& normal, AcGePlane& plane) {
    AcGeVector3d x;
    // The X axis that the longer overload also reports is dropped here.
    ecsPlane(AcGePoint3d::kOrigin, normal, plane, x);
}

void ecsPlane(const AcGePoint3d& origin, const AcGeVector3d& normal, AcGePlane& plane, AcGeVector3d& xAxis) {
    AcGeMatrix3d m;
    ecsMatrix(origin, normal, m);
    AcGePoint3d o;
    AcGeVector3d y, z;
    m.getCoordSystem(o, xAxis, y, z);
    // Built from the origin argument and the two axes, so that u and v of the plane follow the
    // object coordinate system. The o read back from the matrix is not used.
    plane = AcGePlane(origin + xAxis, origin, origin + y);
}

// --- dictionaries ------------------------------------------------------------------

AcDbObjectId getSubDictionaryId(const wchar_t* name, bool create, AcDbDictionary* parent) {
    AcDbObjectId id;
    // A null id is the answer for missing arguments, without any message.
    if (!parent || !name) return id;
    Acad::ErrorStatus es = parent->getAt(name, id);
    if (es == Acad::eOk) return id;
    // After a failed lookup the id is cleared, so that the returns below cannot hand out anything
    // but a null id.
    id.setNull();
    // Only a missing key may lead to creation. Any other error is shown and ends the call, because
    // the entry may exist without being readable now.
    if (es != Acad::eKeyNotFound) {
        ShowAcadError(es);
        return id;
    }
    if (!create) return id;
    // The parent may have been opened for read, and setAt needs it open for write. It stays open
    // for write after this call.
    if ((es = MakeWritable(parent)) != Acad::eOk) {
        ShowAcadError(es);
        return id;
    }
    auto* dict = new AcDbDictionary;
    // On success the database takes over the new dictionary and leaves it open, hence the close
    // below. On failure it still belongs to this function and must be deleted.
    if (parent->setAt(name, dict, id) != Acad::eOk) {
        delete dict;
        id.setNull();
        return id;
    }
    dict->close();
    return id;
}

AcDbDictionary* getSubDictionary(const wchar_t* name, AcDbDictionary* parent) {
    if (!parent || !name) return nullptr;
    AcDbObject* obj = nullptr;
    // Opens the entry itself for read. A dictionary that is returned stays open and the caller
    // must close it.
    if (parent->getAt(name, obj, AcDb::kForRead) != Acad::eOk) return nullptr;
    if (IsDictionary(obj)) return AcDbDictionary::cast(obj);
    // An entry of another class was opened too, so it has to be closed before null is returned.
    obj->close();
    return nullptr;
}

AcDbDictionary* getOrAddSubDictionary(const wchar_t* name, bool create, AcDbDictionary* parent) {
    if (!parent || !name) return nullptr;
    AcDbObject* obj = nullptr;
    // Opened for write, so the caller gets a writable dictionary whether it was found here or
    // newly added.
    const Acad::ErrorStatus es = parent->getAt(name, obj, AcDb::kForWrite);
    if (es == Acad::eOk) {
        if (IsDictionary(obj)) return AcDbDictionary::cast(obj);
        obj->close();
        return nullptr;
    }
    if (es != Acad::eKeyNotFound) {
        printAcadError(es);
        return nullptr;
    }
    if (!create) return nullptr;
    auto* dict = new AcDbDictionary;
    AcDbObjectId id;
    // Unlike getSubDictionaryId, this function does not upgrade the parent: a caller that wants an
    // entry created must have it open for write.
    const Acad::ErrorStatus added = parent->setAt(name, dict, id);
    if (added != Acad::eOk) {
        acutPrintf(L"\n错误: 不能创建字典 \"%s\" (%s)", name, acadErrorStatusText(added));
        delete dict;
        return nullptr;
    }
    return dict;
}

AcDbDictionary* getSubDictionary(const wchar_t* name, const AcDbObjectId& parentId) {
    if (parentId.isNull()) return nullptr;
    AcDbDictionary* parent = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(parent, parentId, AcDb::kForRead);
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    AcDbDictionary* dict = getSubDictionary(name, parent);
    // Closing the parent does not affect the child, which stays open for the caller.
    parent->close();
    return dict;
}

AcDbDictionary* getOrAddSubDictionary(const wchar_t* name, bool create, const AcDbObjectId& parentId) {
    if (parentId.isNull()) return nullptr;
    AcDbDictionary* parent = nullptr;
    // Opened for write from the start, because the pointer overload may add an entry and does not
    // upgrade the parent itself.
    const Acad::ErrorStatus es = acdbOpenObject(parent, parentId, AcDb::kForWrite);
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    AcDbDictionary* dict = getOrAddSubDictionary(name, create, parent);
    parent->close();
    return dict;
}

AcDbObjectId getNamedDictionaryId(const wchar_t* name, bool create, AcDbDatabase* db) {
    AcDbObjectId id;
    db = Resolve(db);
    if (!db) return id;
    AcDbDictionary* nod = nullptr;
    const Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    if (es != Acad::eOk) {
        printAcadError(es);
        return id;
    }
    // The lookup needs only read access, so finding an existing dictionary does not take write
    // access to the named objects dictionary.
    if (AcDbDictionary* dict = getSubDictionary(name, nod)) {
        id = dict->objectId();
        dict->close();
    } else if (create && MakeWritable(nod) == Acad::eOk) {
        // The name is looked up again for write. If it is held by an object that is not a
        // dictionary, this returns null as well, and the id stays null.
        if (AcDbDictionary* added = getOrAddSubDictionary(name, true, nod)) {
            id = added->objectId();
            added->close();
        }
    }
    nod->close();
    return id;
}

AcDbDictionary* getNamedDictionary(const wchar_t* name, AcDbDatabase* db) {
    db = Resolve(db);
    if (!db) return nullptr;
    AcDbDictionary* nod = nullptr;
    const Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    AcDbDictionary* dict = getSubDictionary(name, nod);
    // Only the named objects dictionary is closed here; the dictionary that was found is still
    // open for read and must be closed by the caller.
    nod->close();
    return dict;
}

AcDbDictionary* getOrAddNamedDictionary(const wchar_t* name, bool create, AcDbDatabase* db) {
    db = Resolve(db);
    if (!db) return nullptr;
    AcDbDictionary* nod = nullptr;
    const Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    // With create false this still returns an existing dictionary, open for write, or null when
    // the name is missing.
    AcDbDictionary* dict = getOrAddSubDictionary(name, create, nod);
    nod->close();
    return dict;
}

// --- symbol tables ---------------------------------------------------------------

AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db) {
    AcDbSymbolTable* table = nullptr;
    // This value remains when no branch below matches, so an unknown record class is reported as
    // invalid input.
    Acad::ErrorStatus es = Acad::eInvalidInput;
    // The argument only carries a static type: it selects the getSymbolTable overload for that
    // table, which then fills the pointer. The class to pass is that of the record, such as
    // AcDbLayerTableRecord, not of the table.
    auto open = [&](auto* typed) {
        es = db->getSymbolTable(typed, mode);
        table = typed;
    };
    // Null is not replaced by the current drawing here. Callers that want this have to resolve the
    // database first, as SymbolTableGetAt does.
    if (!db || !recordClass) {
        es = db ? Acad::eInvalidInput : Acad::eNoDatabase;
    } else if (recordClass == AcDbBlockTableRecord::desc()) {
        open(static_cast<AcDbBlockTable*>(nullptr));
    } else if (recordClass == AcDbDimStyleTableRecord::desc()) {
        open(static_cast<AcDbDimStyleTable*>(nullptr));
    } else if (recordClass == AcDbLayerTableRecord::desc()) {
        open(static_cast<AcDbLayerTable*>(nullptr));
    } else if (recordClass == AcDbLinetypeTableRecord::desc()) {
        open(static_cast<AcDbLinetypeTable*>(nullptr));
    } else if (recordClass == AcDbTextStyleTableRecord::desc()) {
        open(static_cast<AcDbTextStyleTable*>(nullptr));
    } else if (recordClass == AcDbRegAppTableRecord::desc()) {
        open(static_cast<AcDbRegAppTable*>(nullptr));
    } else if (recordClass == AcDbUCSTableRecord::desc()) {
        open(static_cast<AcDbUCSTable*>(nullptr));
    } else if (recordClass == AcDbViewTableRecord::desc()) {
        open(static_cast<AcDbViewTable*>(nullptr));
    } else if (recordClass == AcDbViewportTableRecord::desc()) {
        open(static_cast<AcDbViewportTable*>(nullptr));
    }
    if (es != Acad::eOk) {
        printAcadError(es);
        return nullptr;
    }
    return table;
}

// --- draw order and block records --------------------------------------------------

Acad::ErrorStatus getSortentsTable(AcDbBlockTableRecord* record, AcDbSortentsTable*& table,
                                   AcDb::OpenMode mode, bool create) {
    table = nullptr;
    if (!record) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = Acad::eOk;
    // A record without an extension dictionary cannot have the table. With create false that gives
    // eNullObjectId, while a dictionary lacking the entry gives eKeyNotFound further down.
    if (record->extensionDictionary().isNull()) {
        if (!create) return Acad::eNullObjectId;
        // Creating the extension dictionary changes the record, which the caller may have opened
        // for read only. The record then stays open for write.
        if ((es = MakeWritable(record)) != Acad::eOk) return es;
        if ((es = record->createExtensionDictionary()) != Acad::eOk) return es;
        if (record->extensionDictionary().isNull()) return Acad::eNullObjectId;
    }
    AcDbDictionary* ext = nullptr;
    if ((es = acdbOpenObject(ext, record->extensionDictionary(), AcDb::kForRead)) != Acad::eOk) return es;
    AcDbObject* obj = nullptr;
    if (ext->getAt(L"ACAD_SORTENTS", obj, mode) != Acad::eOk) {
        obj = nullptr;
        if (!create) {
            ext->close();
            return Acad::eKeyNotFound;
        }
        // The dictionary was opened for read, since an existing table needs no more. Only adding
        // an entry calls for the upgrade.
        if ((es = MakeWritable(ext)) != Acad::eOk) {
            ext->close();
            return es;
        }
        auto* sortents = new AcDbSortentsTable;
        AcDbObjectId id;
        // A table created here is open for write whatever mode was asked for.
        if ((es = ext->setAt(L"ACAD_SORTENTS", sortents, id)) != Acad::eOk) {
            delete sortents;
            ext->close();
            return es;
        }
        // Ties the table to the block whose entities it orders; a new table does not know its
        // block yet.
        sortents->setBlockId(record->objectId());
        obj = sortents;
    }
    ext->close();
    // The entry could be an object of another class. It is then closed and reported, so table is
    // set only together with eOk.
    table = AcDbSortentsTable::cast(obj);
    if (table) return Acad::eOk;
    obj->close();
    return Acad::eNotThatKindOfClass;
}

Acad::ErrorStatus createBlockRecord(const wchar_t* name, AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                    AcDbDatabase* db) {
    record = nullptr;
    db = Resolve(db);
    if (!db) return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // On success the record is returned open and the caller must close it, usually after filling
    // it. On failure it is deleted and the pointer reset to null.
    record = new AcDbBlockTableRecord;
    record->setPathName(L"");
    es = record->setName(name ? name : L"");
    // The name is set before the record is added, because the block table files the record under
    // it.
    if (es == Acad::eOk) es = table->add(id, record);
    if (es != Acad::eOk) {
        printAcadError(es);
        delete record;
        record = nullptr;
    }
    table->close();
    return es;
}

Acad::ErrorStatus createAnonymousBlock(AcDbBlockTableRecord*& record, AcDbObjectId& id, AcDbDatabase* db) {
    // For the name *U the host assigns a numbered anonymous name when the record is added, so
    // repeated calls do not clash.
    return createBlockRecord(L"*U", record, id, db);
}

// --- entities in spaces -----------------------------------------------------------

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db) {
    db = Resolve(db);
    if (!db) return Acad::eNoDatabase;
    if (!ent) return Acad::eNullEntityPointer;
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    // The entity still belongs to the caller after an error. After eOk it is in the drawing and
    // still open, so the caller closes it.
    if (es != Acad::eOk) return es;
    es = space->appendAcDbEntity(id, ent);
    space->close();
    return es;
}

Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db) {
    const Acad::ErrorStatus es = addToCurrentSpace(ent, id, db);
    // Unlike AddAndClose, a failed append does not delete the entity, so the caller keeps
    // ownership in that case.
    return es != Acad::eOk ? es : ent->close();
}

Acad::ErrorStatus addToModelSpace(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db) {
    db = Resolve(db);
    if (!db) return Acad::eNoDatabase;
    if (!ent) return Acad::eNullEntityPointer;
    // When a batch is found for this database it receives the entity, and its status is the
    // result. The block table and model space are then not opened here.
    if (modulekit::ModelSpaceBatch* batch = modulekit::ModelSpaceBatch::Of(db)) return batch->Append(ent, id);
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* model = nullptr;
    es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
    // The table is needed only to find the model space record. Closing it before the status test
    // covers the failing return too.
    table->close();
    if (es != Acad::eOk) return es;
    es = model->appendAcDbEntity(id, ent);
    model->close();
    return es;
}

Acad::ErrorStatus addToModelSpaceAndClose(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db) {
    const Acad::ErrorStatus es = addToModelSpace(ent, id, db);
    // After an error the entity has not been closed or deleted, so that is left to the caller.
    return es != Acad::eOk ? es : ent->close();
}

Acad::ErrorStatus addLineToCurrentSpace(const AcGePoint2d& start, const AcGePoint2d& end, AcDbObjectId& id,
                                        AcDbDatabase* db) {
    AcArray<AcGePoint2d> points;
    points.append(start);
    points.append(end);
    // The result is a polyline with two vertices, not an AcDbLine.
    return AddAndClose(NewPolyline(points), id, db);
}

Acad::ErrorStatus addPolylineToCurrentSpace(const AcArray<AcGePoint2d>& points, AcDbObjectId& id,
                                            AcDbDatabase* db) {
    return AddAndClose(NewPolyline(points), id, db);
}

Acad::ErrorStatus eraseEntity(const AcDbObjectId& id) {
    // An entity that is already erased cannot be opened this way, so a second erase returns the
    // error from the opening.
    return WithEntity(id, AcDb::kForWrite, [](AcDbEntity* ent) { return ent->erase(); });
}

Acad::ErrorStatus eraseEntities(const AcDbObjectIdArray& ids) {
    // A duplicate id fails on its second turn because the entity is gone by then. For the ids a, a
    // the result is that error, although a has been erased.
    return ForEach(ids, [](const AcDbObjectId& id) { return eraseEntity(id); });
}

Acad::ErrorStatus highlightEntity(const AcDbObjectId& id) {
    // Highlighting changes only the display, so read access is enough. The null path stands for
    // the whole entity.
    return WithEntity(id, AcDb::kForRead, [](AcDbEntity* ent) { return ent->highlight(nullptr, false); });
}

Acad::ErrorStatus unhighlightEntity(const AcDbObjectId& id) {
    return WithEntity(id, AcDb::kForRead, [](AcDbEntity* ent) { return ent->unhighlight(nullptr, false); });
}

Acad::ErrorStatus highlightEntities(const AcDbObjectIdArray& ids) {
    return ForEach(ids, [](const AcDbObjectId& id) { return highlightEntity(id); });
}

Acad::ErrorStatus unhighlightEntities(const AcDbObjectIdArray& ids) {
    return ForEach(ids, [](const AcDbObjectId& id) { return unhighlightEntity(id); });
}

namespace {

template <class Fn>
Acad::ErrorStatus EachSubent(const AcDbEntity* ent, int count, const AcDbFullSubentPath* paths, Fn fn) {
    // Tested before the pointers, so a call with a count of 0 and null pointers succeeds with
    // nothing to do.
    if (count <= 0) return Acad::eOk;
    if (!ent || !paths) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < count; ++i)
        es = fn(ent, paths[i]);
    return es;
}

template <class Fn>
Acad::ErrorStatus EachSubentId(const AcDbObjectId& id, const AcArray<AcDbSubentId>& subentIds, Fn fn) {
    return WithEntity(id, AcDb::kForRead, [&](AcDbEntity* ent) {
        AcDbObjectIdArray path;
        // The path holds just the entity itself, so the subentities are taken as belonging
        // directly to it and not to something nested in a block.
        path.append(id);
        for (int i = 0; i < subentIds.length(); ++i)
            fn(ent, AcDbFullSubentPath(path, subentIds[i]));
        // The status reflects opening and closing the entity; what fn returns for single
        // subentities does not enter into it.
        return Acad::eOk;
    });
}

Acad::ErrorStatus Highlight(const AcDbEntity* ent, const AcDbFullSubentPath& path) {
    return ent->highlight(&path, false);
}

Acad::ErrorStatus Unhighlight(const AcDbEntity* ent, const AcDbFullSubentPath& path) {
    return ent->unhighlight(&path, false);
}

} // namespace

Acad::ErrorStatus highlightSubents(const AcDbEntity* ent, int count, const AcDbFullSubentPath* paths) {
    return EachSubent(ent, count, paths, Highlight);
}

Acad::ErrorStatus unhighlightSubents(const AcDbEntity* ent, int count, const AcDbFullSubentPath* paths) {
    return EachSubent(ent, count, paths, Unhighlight);
}

Acad::ErrorStatus highlightSubentIds(const AcDbObjectId& id, const AcArray<AcDbSubentId>& subentIds) {
    return EachSubentId(id, subentIds, Highlight);
}

Acad::ErrorStatus unhighlightSubentIds(const AcDbObjectId& id, const AcArray<AcDbSubentId>& subentIds) {
    return EachSubentId(id, subentIds, Unhighlight);
}

Acad::ErrorStatus createLayer(const wchar_t* name, AcDbDatabase* db) {
    // A null database is an error here and does not stand for the current drawing.
    if (!db) return Acad::eNullObjectPointer;
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // An existing layer counts as success and keeps its properties, so the call can be repeated.
    if (table->has(name)) {
        table->close();
        return Acad::eOk;
    }
    // Write access is requested only once a layer really has to be added, so the usual case of an
    // existing layer needs just a read.
    if ((es = table->upgradeOpen()) != Acad::eOk) {
        table->close();
        return es;
    }
    auto* layer = new AcDbLayerTableRecord;
    if (layer->setName(name) != Acad::eOk) {
        delete layer;
        table->close();
        return Acad::eInvalidInput;
    }
    // The linetype id must come from the same database as the layer, hence db and not the current
    // drawing.
    layer->setLinetypeObjectId(db->continuousLinetype());
    // Once added, the layer belongs to the table and is closed. If adding fails it is still owned
    // here and is deleted.
    es = table->add(layer);
    if (es == Acad::eOk)
        layer->close();
    else
        delete layer;
    table->close();
    return es;
}

// --- wipeouts ----------------------------------------------------------------------

bool setWipeoutFrame(bool show, AcDbDatabase* db) {
    // The host's frame switch is drawing-wide here.
    if (!Resolve(db)) return false;
    acdbSetWipeoutFrames(show);
    return true;
}

bool isWipeout(const AcDbObject* obj) {
    // Also true for classes derived from AcDbWipeout.
    return obj && obj->isKindOf(AcDbWipeout::desc());
}

AcDbWipeout* createWipeout(const AcArray<AcGePoint3d>& polygon) {
    auto* wipeout = new AcDbWipeout;
    // No points means no outline and no elevation to read, so a default wipeout is returned. The
    // caller owns the result in each case.
    if (polygon.length() == 0) return wipeout;
    AcArray<AcGePoint2d> plan;
    double minZ = polygon[0].z;
    for (int i = 0; i < polygon.length(); ++i) {
        plan.append(AcGePoint2d(polygon[i].x, polygon[i].y));
        // The outline below is flat, so the lowest point sets the elevation. Heights of 5, 3 and 4
        // give 3.
        minZ = std::min(minZ, polygon[i].z);
    }
    if (wipeout->setFrom(plan, AcGeVector3d::kZAxis) != Acad::eOk)
        return wipeout; // degenerate: as the host makes it
    // setFrom gets only x and y, so the elevation is put back through the origin. The u and v
    // vectors are written back as they were read.
    AcGePoint3d origin;
    AcGeVector3d u, v;
    wipeout->getOrientation(origin, u, v);
    origin.z = minZ;
    wipeout->setOrientation(origin, u, v);
    AcArray<AcGePoint2d> boundary = wipeout->clipBoundary();
    boundary.append(boundary[0]); // closed
    wipeout->setClipBoundary(boundary);
    return wipeout;
}

AcDbWipeout* createWipeout(const AcArray<AcGePoint2d>& polygon) {
    AcArray<AcGePoint3d> points;
    for (int i = 0; i < polygon.length(); ++i)
        points.append(AcGePoint3d(polygon[i].x, polygon[i].y, 0.0));
    return createWipeout(points);
}

Acad::ErrorStatus addWipeoutToCurrentSpace(const AcArray<AcGePoint2d>& polygon, AcDbObjectId& id,
                                           AcDbDatabase* db) {
    return AddAndClose(createWipeout(polygon), id, db);
}

Acad::ErrorStatus addWipeoutToCurrentSpace(const AcArray<AcGePoint3d>& polygon, AcDbObjectId& id,
                                           AcDbDatabase* db) {
    return AddAndClose(createWipeout(polygon), id, db);
}

Acad::ErrorStatus callRasterImage(const AcDbObject* obj, void* arg) {
    // The cast also accepts a wipeout, whose class derives from the raster image. Null and other
    // classes give eNotThatKindOfClass.
    const AcDbRasterImage* image = obj ? AcDbRasterImage::cast(obj) : nullptr;
    if (!image) return Acad::eNotThatKindOfClass;
    if (!arg) return Acad::eInvalidInput;
    // The untyped argument must point to an AcDbExtents; the cast cannot check that.
    return image->getGeomExtents(*static_cast<AcDbExtents*>(arg));
}

} // namespace Tarvel

Acad::ErrorStatus SymbolTableGetAt(AcRxClass* recordClass, const wchar_t* name, AcDbObjectId& id,
                                   AcDbDatabase* db) {
    AcDbSymbolTable* table = Tarvel::openSymbolTable(recordClass, AcDb::kForRead, db ? db : acdbCurDwg());
    // Whatever made the opening fail was already printed by openSymbolTable; the caller gets
    // eInvalidInput for all of it.
    if (!table) return Acad::eInvalidInput;
    // The false keeps erased records out of the lookup.
    const Acad::ErrorStatus es = table->getAt(name, id, false);
    table->close();
    return es;
}

bool SymbolTableHas(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* db) {
    AcDbSymbolTable* table = Tarvel::openSymbolTable(recordClass, AcDb::kForRead, db ? db : acdbCurDwg());
    // False therefore also covers a table that could not be opened.
    if (!table) return false;
    const bool has = table->has(name);
    table->close();
    return has;
}

bool IsEntityOnLockedLayer(const AcDbEntity* ent, bool report) {
    if (!ent) return false;
    AcDbObject* obj = nullptr;
    // Opened as a plain AcDbObject and cast afterwards, so an id of another class leads to "not
    // locked" and the object is still closed below.
    const Acad::ErrorStatus es = acdbOpenObject(obj, ent->layerId(), AcDb::kForRead);
    if (es != Acad::eOk) {
        Tarvel::printAcadError(es);
        return false;
    }
    const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(obj);
    const bool locked = layer && layer->isLocked();
    obj->close();
    if (locked && report) acutPrintf(L"\n所选的实体位于锁定的图层上。");
    return locked;
}

bool IsEntityOnLockedLayer(const AcDbObjectId& id, bool report) {
    AcDbEntity* ent = nullptr;
    // An entity that cannot be opened is treated as locked, so a caller that skips locked entities
    // leaves it alone.
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return true;
    const bool locked = IsEntityOnLockedLayer(ent, report);
    ent->close();
    return locked;
}

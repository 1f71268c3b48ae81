/*
 * Adds entities and block definitions to a drawing database, and closes splines. A null database
 * argument stands for the host's working database, so each function that takes one resolves it
 * first and gives up when there is still none. Objects are opened, used and closed in short steps,
 * with a container such as the block table closed as soon as the record in it is open. Ownership
 * follows the status: what the database has accepted belongs to it and must be closed, what it has
 * refused is still the caller's to delete.
 */
#include "roadcore/frame/dbbasics.h"

#include "blockrecord.h"

#include "commonkit/fileutil.h"
#include "modulekit/modelspacebatch.h"

#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"

#include <memory>

namespace {

// The result can still be null when the host has no working database, so callers test it.
AcDbDatabase* Target(AcDbDatabase* db) {
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

} // namespace

namespace DL {

// On success the entity belongs to the database, and with `close` false it stays open for the
// caller to close. On failure it is neither closed nor deleted, so the caller still owns it.
Acad::ErrorStatus postToDatabase(AcDbEntity* entity, bool close, AcDbObjectId& id, AcDbDatabase* db) {
    db = Target(db);
    if (db == nullptr || entity == nullptr) return Acad::eNullObjectPointer;
    // A batch running on this database takes the entity instead of the block table being opened
    // here; the closing rule is the same on both ways.
    if (modulekit::ModelSpaceBatch* batch = modulekit::ModelSpaceBatch::Of(db)) {
        const Acad::ErrorStatus es = batch->Append(entity, id);
        if (es == Acad::eOk && close) entity->close();
        return es;
    }
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* space = nullptr;
    es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return es;
    es = space->appendAcDbEntity(id, entity);
    if (es == Acad::eOk && close) entity->close();
    space->close();
    return es;
}

// The elements must have been stored as AcDbObject pointers, since the cast from void* checks
// nothing. The array is emptied afterwards so that no deleted pointer stays in it.
void DeleteAcDbObjectPtrArray(AcArray<void*>& objects) {
    for (int i = 0; i < objects.length(); ++i)
        delete static_cast<AcDbObject*>(objects[i]);
    objects.setLogicalLength(0);
}

void DeleteAcDbObjectPtrArray(AcArray<AcDbCurve*>& curves) {
    for (int i = 0; i < curves.length(); ++i)
        delete curves[i];
    curves.setLogicalLength(0);
}

} // namespace DL

namespace CurvePub {

void setClosed(AcDbSpline* spline) {
    if (spline == nullptr) return;
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double controlTol = 0, knotTol = 0;
    // A spline whose data cannot be read, or that is closed already, is left untouched.
    if (spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol,
                             knotTol) != Acad::eOk ||
        closed)
        return;
    // The data goes back as it was read, with the closed flag alone changed.
    spline->setNurbsData(degree, rational, true, periodic, controlPoints, knots, weights, controlTol,
                         knotTol);
}

} // namespace CurvePub

// Returns the record open for write, found or new, and the caller must close it; null means
// failure. `existed` tells whether the record was there before.
AcDbBlockTableRecord* OpenOrAddBlockRecord(const wchar_t* name, bool& existed, AcDbDatabase* db) {
    existed = false;
    db = Target(db);
    if (db == nullptr) return nullptr;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (name != nullptr && table->getAt(name, record, AcDb::kForWrite) == Acad::eOk) {
        existed = true;
        table->close();
        return record;
    }
    record = new AcDbBlockTableRecord();
    // Without a name the record gets "*U", for which the database makes up an anonymous block
    // name. A record that was refused has no owner yet and is deleted here.
    if (record->setName(name != nullptr ? name : L"*U") != Acad::eOk || table->add(record) != Acad::eOk) {
        delete record;
        record = nullptr;
    }
    table->close();
    return record;
}

namespace BlockPub {

// Reads the file into a side database and clones its model space into the named block, or into one
// named after the file when `name` is null. The file is read first, so an unreadable one leaves
// the target database unchanged.
Acad::ErrorStatus InsertBlockRecord(const wchar_t* path, const wchar_t* name, AcDbObjectId& blockId,
                                    AcDbDatabase* db) {
    db = Target(db);
    if (db == nullptr || path == nullptr) return Acad::eNullObjectPointer;
    const CString blockName = name != nullptr ? CString(name) : KV::GetFileTitle(path);
    auto side = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = side->readDwgFile(path);
    if (es != Acad::eOk) return es;

    bool existed = false;
    AcDbBlockTable* table = nullptr;
    es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(blockName, record, AcDb::kForWrite) == Acad::eOk) {
        existed = true;
    } else {
        record = new AcDbBlockTableRecord();
        es = record->setName(blockName);
        if (es == Acad::eOk) es = table->add(record);
        if (es != Acad::eOk) {
            delete record;
            table->close();
            return es;
        }
    }
    table->close();
    // The id is handed out before the cloning, so it can be set even when the status returned is
    // an error.
    blockId = record->objectId();
    if (existed) { // a redefinition: the old contents go
        // The ids are collected before anything is erased, so the record is not walked while its
        // contents change.
        const AcDbObjectIdArray old = record->entityIds();
        for (const AcDbObjectId& id : old) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
                entity->erase();
                entity->close();
            }
        }
    }
    record->close();

    AcDbBlockTableRecord* space = nullptr;
    es = acdbOpenObject(space, side->modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const AcDbObjectIdArray ids = space->entityIds();
    space->close();
    AcDbIdMapping map;
    return db->wblockCloneObjects(ids, blockId, map, AcDb::kDrcIgnore);
}

} // namespace BlockPub

// Entities on locked layers (db/lockedlayer.h).
#include "db/lockedlayer.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

namespace {
// The host runs on one thread; a worker opening objects keeps its own count.
thread_local int tWritesAllowed = 0;

// Whether the object belongs to a block definition (not a layout), directly
// or as the vertex or attribute of one of its entities.
bool inBlockDefinition(const AcDbObject* obj) {
    for (int depth = 0; depth < 2 && obj != nullptr; ++depth) {
        const AcDbObject* owner = dbimpl::peek(obj->ownerId());
        if (const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner)) return !block->isLayout();
        if (AcDbEntity::cast(owner) == nullptr) return false;
        obj = owner;
    }
    return false;
}
} // namespace

namespace db {

bool isOnLockedLayer(const AcDbEntity* entity) {
    if (entity == nullptr || entity->database() == nullptr) return false;
    const AcDbObjectId layer = entity->layerId();
    // The record is read where it stands: it may be open for write itself.
    const AcDbStub* stub = layer.stub();
    const AcDbLayerTableRecord* record =
        stub != nullptr && stub->obj != nullptr ? AcDbLayerTableRecord::cast(stub->obj) : nullptr;
    return record != nullptr && record->isLocked();
}

bool isOnLockedLayer(const AcDbObjectId& entityId) {
    const AcDbStub* stub = entityId.stub();
    if (stub == nullptr || stub->obj == nullptr) return false;
    return isOnLockedLayer(AcDbEntity::cast(stub->obj));
}

LockedLayerWrites::LockedLayerWrites() {
    ++tWritesAllowed;
}
LockedLayerWrites::~LockedLayerWrites() {
    --tWritesAllowed;
}

} // namespace db

namespace dbimpl {
bool writeRefusedOnLockedLayer(const AcDbObject* obj) {
    // The content of a block definition is the block's: a program (or the
    // host) that redefines the block replaces it whatever layer it is on.
    return tWritesAllowed == 0 && db::isOnLockedLayer(AcDbEntity::cast(obj)) && !inBlockDefinition(obj);
}
} // namespace dbimpl

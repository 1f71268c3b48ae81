// Entities on locked layers (db/lockedlayer.h).
#include "db/lockedlayer.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

namespace {
// The host runs on one thread; a worker opening objects keeps its own count.
thread_local int tWritesAllowed = 0;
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
    return tWritesAllowed == 0 && db::isOnLockedLayer(AcDbEntity::cast(obj));
}
} // namespace dbimpl

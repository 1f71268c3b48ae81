/*
 * Copies a batch's settings and entity ids, gives it a fresh group id, and hands out its emptied
 * id list by reference for refilling.
 */
#include "sectionwork/sectiondraw/batchunit.h"

#include "roadcore/frame/layers.h"

BatchUnit::BatchUnit() : entityIds(0, 8) {}

BatchUnit::BatchUnit(const BatchUnit& other) : entityIds(0, 8) {
    *this = other;
}

BatchUnit& BatchUnit::operator=(const BatchUnit& other) {
    // Without this test, self-assignment would empty entityIds before appending it to itself.
    if (this == &other) return *this;
    entityIds.setLogicalLength(0);
    entityIds.append(other.entityIds);
    sources = other.sources;
    batchId = other.batchId;
    stakeRange = other.stakeRange;
    mode = other.mode;
    basePoint = other.basePoint;
    frameKind = other.frameKind;
    adaptive = other.adaptive;
    return *this;
}

void BatchUnit::NewGroupId() {
    batchId = DL::NewGUIDStr();
}

AcDbObjectIdArray& BatchUnit::ClearEntities() {
    entityIds.setLogicalLength(0);
    return entityIds;
}

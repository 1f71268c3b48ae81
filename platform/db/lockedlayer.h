// Entities on locked layers: what a user may look at but not change. An
// entity whose layer is locked opens for read, but not for write: acdbOpenObject
// (and acdbOpenAcDbEntity, the block iterators, transactions) and upgradeOpen
// answer eOnLockedLayer. New entities may still be added on a locked layer and
// an entity may be put onto one. The content of a block definition (not a
// layout) is the block's, not an entity of the drawing's spaces: it opens for
// write whatever its layer, so that the host and programs that redefine a
// block replace all of it. The database's own upkeep of what an entity
// opened for write owns (the vertices and attributes that follow it, a
// dimension's picture), the saving of a drawing, deep clones, and undo are
// not refused. Shared with the editor, which skips such entities in its editing
// commands (not for modules).
#pragma once
#pragma GCC visibility push(default)

class AcDbEntity;
class AcDbObjectId;

namespace db {

// Whether the entity's layer is locked (false for an entity without a layer
// or outside a database).
bool isOnLockedLayer(const AcDbEntity* entity);
// The same for an entity by its id (false when it names no entity).
bool isOnLockedLayer(const AcDbObjectId& entityId);

// While one lives, entities on locked layers open for write: the host's own
// work on what it made or what follows an entity already open.
class LockedLayerWrites {
public:
    LockedLayerWrites();
    ~LockedLayerWrites();
    LockedLayerWrites(const LockedLayerWrites&) = delete;
    LockedLayerWrites& operator=(const LockedLayerWrites&) = delete;
};

} // namespace db
#pragma GCC visibility pop

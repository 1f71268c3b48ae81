// The upkeep of the extents index (db/dbspindex.h): the calls by which the
// database tells it what changed. Each costs a look-up or two and does
// nothing until a block of the database has been asked for; the index reads
// what changed when it is next asked.
#pragma once
#pragma GCC visibility push(default)

class AcDbBlockTableRecord;
class AcDbObjectId;
class AcDbStub;

namespace dbimpl {

class SpatialIndex;
struct SpatialIndexDeleter {
    void operator()(SpatialIndex* index) const;
};

// An entity went into a block's list (at its end), or out of it.
void spatialEntityAdded(const AcDbBlockTableRecord* block, AcDbObjectId id);
void spatialEntityRemoved(const AcDbBlockTableRecord* block, AcDbObjectId id);
// A block's list was read anew (undo, cancel): its members and their order.
void spatialEntitiesReplaced(const AcDbBlockTableRecord* block);
// The object of the stub changed (closed after write, erased or unerased,
// restored by cancel or undo), or is about to leave the database or has come
// back into it (undo and redo of its append).
void spatialObjectChanged(AcDbStub* stub);

} // namespace dbimpl
#pragma GCC visibility pop

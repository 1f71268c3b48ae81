// The extents index of a drawing's blocks: which entities of a block may lie
// in a box of the plan, found without reading every entity. The database
// keeps it up to date as entities are appended, changed, moved, erased,
// cancelled, undone and redone and as drawing files are read; a block is
// indexed from the first time it is asked for. The same index knows which
// entities carry extended data of an application. Shared with the editor's
// area selections and its selections by application (not for modules).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace db {

// How an entity's plan extents must stand to the box: meet it, or lie within
// it; the box's sides count as inside.
enum class BoxTest { kMeets, kWithin };

// The entities of the block table record (not erased) whose plan extents
// (world x and y, a box that surely holds the entity's outline) meet or lie
// within the box from (xmin, ymin) to (xmax, ymax), in the block's order.
// Entities whose extents are unknown or unbounded (rays, construction lines)
// are always among them. eOk; eNullObjectId, or eWrongObjectType when the id
// names no block table record of a database (ids is then empty).
Acad::ErrorStatus entitiesInBox(AcDbObjectId blockId, double xmin, double ymin, double xmax, double ymax,
                                BoxTest test, AcDbObjectIdArray& ids);

// The entities of the block table record (not erased) that carry extended
// data of the application (its ASCII letters compared without case), in
// the block's order. eOk; eNullObjectId, or eWrongObjectType when the id
// names no block table record of a database (ids is then empty).
Acad::ErrorStatus entitiesWithApp(AcDbObjectId blockId, const wchar_t* app, AcDbObjectIdArray& ids);

} // namespace db
#pragma GCC visibility pop

// What the boundary methods share inside the part.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace junctionwork {

// The drawing's newest entity (null when it has none).
AcDbObjectId LastEntityId();
// Erases the entity when it opens.
void EraseEntity(AcDbObjectId id);

} // namespace junctionwork

#pragma GCC visibility pop

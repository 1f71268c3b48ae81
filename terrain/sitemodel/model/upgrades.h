// The objects of each drawing that were read in an older form and await
// their upgrade by the drawing's initialisation, in the order they were
// read. A drawing being constructed starts with an empty list; the other
// drawings keep theirs.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

#include <vector>

class AcDbDatabase;

namespace sitemodel {

// Nothing for a null drawing or id.
void AddPendingUpgrade(const AcDbDatabase* db, const AcDbObjectId& id);
const std::vector<AcDbObjectId>& PendingUpgrades(const AcDbDatabase* db);
void ClearPendingUpgrades(const AcDbDatabase* db);

} // namespace sitemodel

#pragma GCC visibility pop

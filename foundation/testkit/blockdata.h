// Drawing fixtures the module tests share: an empty block definition to
// reference, extended data set on an entity, and a layer taken out.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"

class AcDbDatabase;

namespace suitetest {

// The empty block definition of the name in the drawing, made at the first
// call; null when the block table cannot be opened.
AcDbObjectId EmptyBlock(AcDbDatabase* db, const wchar_t* name);
// Sets the entity's extended data of one application to the chain (taken
// over; its first item is the 1001 application name, registered here).
// False when the entity cannot be opened for write.
bool SetXData(AcDbObjectId id, resbuf* chain);
// Erases the drawing's layer of that name (a drawing that lacks it); false
// when there is none or it cannot be erased.
bool EraseLayer(AcDbDatabase* db, const wchar_t* name);

} // namespace suitetest

#pragma GCC visibility pop

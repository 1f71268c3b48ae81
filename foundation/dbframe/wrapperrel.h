// Relations of civil entity wrappers (dbframe/wrapper.h) and the user's
// dynamic-update switch.
//
// An object that wrappers depend on keeps the extended record
// "ObjRelGraph" in its extension dictionary: UInt32 version 1, a UInt32
// count, then per dependent wrapper its bound entity (soft pointer) and the
// relation kind (Int16; 1 displayed from the object, 5 owned by it). A
// wrapper enters itself with RegisterRelations; closing a wrapper updates
// the wrappers listed on its own entity (each once per cascade), and the
// relation graph reacts to changes of the object through the same record
// while dynamic update is on.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/acarray.h"

class AcDbObject;

namespace Tarvel {

extern const wchar_t* const kObjRelGraphKey; // "ObjRelGraph"

// The pairs of the object's record appended (the object opened for read,
// erased ones too); eKeyNotFound without a record, eMakeMeProxy for a newer
// one (no pairs).
Acad::ErrorStatus readObjRelGraph(const AcDbObjectId& id, AcDbObjectIdArray& ids, AcArray<int>& kinds);
// The same on an object open for read or write.
Acad::ErrorStatus readObjRelGraph(AcDbObject* object, AcDbObjectIdArray& ids, AcArray<int>& kinds);
// Replaces the object's record by the parallel arrays.
Acad::ErrorStatus writeObjRelGraph(const AcDbObjectId& id, const AcDbObjectIdArray& ids,
                                   const AcArray<int>& kinds);

// The registry value "DynUpdate" (current user, under corelib's product
// key), read once while the module is loaded; on when it is missing or
// cannot be read.
bool isDynUpdate();
// Writes the value; the answer of isDynUpdate changes only when the write
// succeeded.
void setDynUpdate(bool on);

} // namespace Tarvel

#pragma GCC visibility pop

// The version word the module's database classes file first in their own
// fields. Private to the module.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbfiler.h"

namespace Tarvel {

// Reads a version and answers eMakeMeProxy when it is above `current`,
// else the filer's status.
inline Acad::ErrorStatus ReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 current, Adesk::UInt32& version) {
    version = 0;
    filer->readUInt32(&version);
    if (version > current) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

} // namespace Tarvel

#pragma GCC visibility pop

// Reading a custom entity's DXF groups in a fixed order.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbfiler.h"

namespace roadobjects {

// Reads the next item into rb when its group code is `code`. Otherwise the
// item goes back, the filer's status becomes eInvalidDxfCode and the
// message (the version one for a version item) goes to the command line.
bool ReadExpected(AcDbDxfFiler* filer, int code, resbuf& rb, bool versionItem = false);

} // namespace roadobjects

#pragma GCC visibility pop

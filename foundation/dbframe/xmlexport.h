// The XML export of civil entity wrappers (dbframe/wrapper.h): one file
// "XmlDatabase" / "Objects" / one "Object" item per id, in id order, each
// with "Class" (the wrapper's run-time class), "Id" (the bound entity's
// handle) and the section "CCivilEntity" ("LayerId", "LinetypeId",
// "LinetypeScale", "Rotation", "Position").
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

namespace Tarvel {

// Writes the file (through a temporary file: nothing is left behind on a
// failure). An id that does not open as a wrapper cancels the export with
// the status of its open (eNotThatKindOfClass for an entity without a
// wrapper) and its index in `failedIndex` (when given; -1 otherwise); a
// file that cannot be saved answers eFileAccessErr.
Acad::ErrorStatus exportCivilEntitiesXml(const wchar_t* path, const AcDbObjectIdArray& ids,
                                         int* failedIndex = nullptr);

} // namespace Tarvel

#pragma GCC visibility pop

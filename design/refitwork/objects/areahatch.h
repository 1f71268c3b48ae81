// Hatching rebuild areas: one hatch made by the host's HATCH on an area,
// an area's hatch taken away, and the two LISP functions on selected areas.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace refitwork {

// Hatches the area with the pattern ("Solid", any case, without scale and
// angle); true with `hatch` set when the command made one.
bool HatchArea(AcDbObjectId area, const wchar_t* pattern, double scale, int angle, AcDbObjectId& hatch);

// Erases the area's hatch (1005 #0, only when it names a hatch); with
// `strip` also removes the extended data of every application from the area
// (without it the tag stays, its hatch handle stale).
void RemoveAreaHatch(AcDbObjectId area, bool strip);

// plv_hatch: hatches the selected rebuild areas that have no hatch with
// their type's pattern, colour and layer; an area whose type left the
// catalogue is skipped. The standard variable set is saved and restored.
void HatchSelectedAreas();
// plv_offhatch: erases the hatches of the selected rebuild areas; the tags
// stay.
void RemoveSelectedHatches();

} // namespace refitwork

#pragma GCC visibility pop

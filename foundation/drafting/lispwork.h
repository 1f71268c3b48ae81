// The work behind some of the library's LISP functions: the intersection of
// a line with a polyline, and the layer and entity-type filters.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

namespace KV {

// The intersections of the line p1-p2 (world points) with the segments of
// a POLYLINE or LWPOLYLINE, computed in the current user coordinate system
// and returned as world points: those within p1-p2 in `within`, the others
// in `beyond` (null when empty; the caller releases both). A point equal to
// the one put into the same list just before it is not put in twice.
// Bit 0 of markFlags marks the points within, bit 1 the others.
// 1 done; 0 the polyline could not be read or p1 equals p2 (told on the
// command line); -1 the work lists could not be freed (no result).
int LinePlineIntersect(const ads_name pline, const double p1[3], const double p2[3], int markFlags,
                       resbuf*& within, resbuf*& beyond);

// The entity's layer name (group 8) or type name (group 0) matches the
// wildcard pattern as a whole.
bool IsEntOnLayer(const ads_name ent, const wchar_t* pattern);
bool IsEntOfType(const ads_name ent, const wchar_t* pattern);

} // namespace KV

#pragma GCC visibility pop

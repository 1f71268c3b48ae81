// What polyquery gives callers outside it: trimming and breaking a
// selection set of entities at a closed boundary curve.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

namespace polyquery {

// Trims the members of set at boundary: keepInside 1 keeps the parts inside,
// 0 those outside; keepCrossing nonzero keeps entities that are not curves
// and cross the boundary (or cannot be placed). result is freed and made the
// set of the new entities. RTNORM, or RTERROR when the boundary's or a
// member's object id cannot be had, the set's length cannot be read or
// keepInside is neither 0 nor 1 (the drawing is then unchanged).
int DwgTrimObj(ads_name set, ads_name boundary, int keepInside, int keepCrossing, ads_name result);
// Breaks every curve of set where it crosses boundary; the pieces replace
// it and make result.
int DwgBreakObj(ads_name set, ads_name boundary, ads_name result);

} // namespace polyquery

#pragma GCC visibility pop

// A grid point's elevations: natural ("ZRBG", also its Z), design ("SJBG")
// and optimised ("YHBG"), each one real of its application, and the colour
// that shows which it has: 1 natural and design, 2 natural only, 5 design
// only.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <string>

namespace cutfill {

// kind "ZR" natural (Z and colour too), "SJ" design (colour too), anything
// else optimised; compared without regard to case. False when the point
// could not be changed (its message printed).
bool set_point_elevation(const wchar_t* kind, const ads_name point, double value);
// As set_point_elevation, the kind compared exactly ("zr", "sj").
bool SetPointElevationExact(const std::wstring& kind, const ads_name point, double value);
// The area's optimised elevations adopted as design elevations, every such
// point red; points without an optimised elevation are left and counted.
// False when the points could not be selected or one not changed.
bool AdoptOptimisedElevations(const std::wstring& area, int& skipped);

} // namespace cutfill

#pragma GCC visibility pop

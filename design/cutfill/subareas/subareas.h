// The geometric work of an earthwork grid's sub-areas: a polygon clipped by
// the region boundary it overlaps, grid lines stretched or cut to a
// boundary.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"

namespace cutfill {

// Whether an application names a region: "A" followed by digits only.
bool IsRegionApp(const wchar_t* app);
// The polygon's part inside the region boundary ("PP-TF-BJ", a region's
// application) it crosses, or the polygon itself when one holds it wholly;
// false for none.
bool ClipByRegionBoundary(const AcGePoint3dArray& polygon, AcGePoint3dArray& clipped);
// Each line of the set set to run between the boundary's crossings nearest
// its own start and end (the line extended), keeping its direction. False
// when the boundary is no curve.
bool FitLinesToBoundary(AcDbObjectId boundary, const ads_name lines, bool& badSet);

} // namespace cutfill

#pragma GCC visibility pop

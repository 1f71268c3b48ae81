// The geometric work of an earthwork grid's sub-areas: a polygon clipped by
// the region boundary it overlaps, grid lines stretched or cut to a
// boundary.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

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

// Two corners are one within this in x and in y.
inline constexpr double kPolygonCornerTol = 0.001;
// The elevation no point or network gives.
inline constexpr double kNoCornerElevation = 9999.0;

// tf_calnewjdbg's work on the sub-area polygon (without its closing point):
// the boundary drawn on "TF-SUB-BJ", and the answer ((region boundary
// next-sub-number centroid) corners) as a chain for acedRetList; null when
// the work stops early (its message printed).
resbuf* SubAreaCorners(const AcGePoint3dArray& polygon);
// Whether a 2-D or 3-D point element of the chain lies at the point's x and
// y within 0.001 each.
bool IsPointInResultList(const AcGePoint3d& point, const resbuf* list);

} // namespace cutfill

#pragma GCC visibility pop

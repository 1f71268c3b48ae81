// Elevation points from drawing symbols: blocks, circles, arcs, ellipses
// and other curves like a sample turned into natural or design elevation
// points (d_blockdef), the symbol that belongs to an elevation text
// (getlocatept), and whether a set holds a point entity at a plan position
// (IsPtInList_PlaneXY).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "modulekit/rbchain.h"

namespace cutfill {

// d_blockdef's loop for "ZRBG" or "SJBG" (upper case): RTCAN at its end.
int DefineElevationPoints(const wchar_t* app);
// getlocatept's search: the location of the entity like `reference` nearest
// the text's box, grown by the scale; false for none. The view comes back.
bool LocateSymbol(AcDbObjectId text, const ads_name reference, double scale, AcGePoint3d& location);

// The selection filter of entities like the reference (type, layer and the
// values that make it alike); false for an entity of no such kind.
bool MakeSampleFilter(const ads_name entity, modulekit::RbChain& filter);
// The location of a symbol: 0, 3 for a kind without one, or the open error.
int GetEntityLocation(AcDbObjectId id, AcGePoint3d& location);
// The closed outline L, (L.x, H.y), H, (H.x, L.y), L of a box; the array is
// cleared first. Always true.
bool MakeRectanglePolygon(const AcGePoint3d& low, const AcGePoint3d& high, AcGePoint3dArray& points);
// Whether the set holds a point entity at the plan position.
bool HasPointAt(const ads_name set, const AcGePoint3d& at);

} // namespace cutfill

#pragma GCC visibility pop

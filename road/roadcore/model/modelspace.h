// Selection and model-space helpers of the road-joining, road-information
// and width-transition code: the curves ending at a point, a selection
// polygon hugging a curve between two points, appending to model space and
// erasing by id.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbEntity;

namespace RoadPub {

// How near a curve's start or end must come to the point (drawing units).
constexpr double kNearEndTol = 0.1;

// The curves matching the filter that start or end within kNearEndTol of the
// point, among those a crossing square of half size `halfSize` about the
// point selects (the view is zoomed to take the square in first). True with
// a new set in `out` (the caller frees it); false, and no set, when none.
bool GetSsNearPt(const resbuf* filter, const double* point, double halfSize, ads_name out);

// A closed outline for a window or crossing selection of what lies along a
// curve: the curve extended at its ends near P2 and P1 up to 3 units beyond
// them (along a2, and against a1), offset 1 unit to either side, each offset
// divided into 100 parts (GetDivideEntPt), the second list reversed behind
// the first. Worked on copies in memory: the drawing is never touched. The
// caller frees the list; null when nothing could be built.
resbuf* GetSsWin(const ads_name curve, AcGePoint3d p1, AcGePoint3d p2, double a1, double a2);

// Appends the entity to model space of the working drawing; `id` is its new
// id, or null when nothing was appended. The entity stays open.
void addToModelSpace(AcDbObjectId& id, AcDbEntity* entity);
// The same, closing the entity once appended.
void addToModelSpaceAndClose(AcDbObjectId& id, AcDbEntity* entity);
// Erases the entity; nothing when it cannot be opened for write.
void RemoveObject(AcDbObjectId id);

} // namespace RoadPub

#pragma GCC visibility pop

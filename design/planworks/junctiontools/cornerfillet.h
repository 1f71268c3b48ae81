// Fillets at the corner of two crossing roads: the centre lines with the
// radius the user accepts, every board edge with that radius less or more
// its offset so that the filleted edges stay parallel (road_jcdl, and the
// corners of a road drawn point by point).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point3d.h"

namespace planworks {

// Two crossing roads whose centre lines at the corner are lines, picked on
// the sides to keep. False, the drawing as it was, when they are parallel,
// their edges or boards do not match, no radius fits, the user cancels or a
// fillet fails.
bool FilletRoadLines(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo);
// The same where one centre line is a line and the other an arc (either
// first); false also when the line touches the arc's circle (within 1.0).
bool FilletRoadLineArc(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo);
// The corner of a road drawn point by point: piece 1 ends at the vertex and
// piece 2 starts there (either may be stored reversed; ends within the
// tolerance count). A circle marks the vertex while the radius is asked; the
// centre arc takes piece 1's road information. False for two arcs, a line
// within 1.0 of touching the arc's circle, or as the corner above.
bool FilletRoadVertex(const ads_name one, const ads_name two, AcGePoint3d vertex, double tolerance);

} // namespace planworks

#pragma GCC visibility pop

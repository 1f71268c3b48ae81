// Fillets at the corner of two crossing roads: the centre lines with the
// radius the user accepts, every board edge with that radius less or more
// its offset so that the filleted edges stay parallel (road_jcdl).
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

} // namespace planworks

#pragma GCC visibility pop

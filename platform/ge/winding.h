// The winding number of a plan polygon about a point: whether a filled
// outline covers the point. Kept beside ge/planegeom.h (whose function it
// is, defined with it) so that the few libraries that ask it need not make
// every user of the plane geometry build again.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point2d.h"

namespace ge {

// How many times the closed polygon through the points (the last back to
// the first) turns round p: counter-clockwise turns count +1, clockwise
// ones -1; 0 outside. Under the non-zero rule a filled polygon covers p when
// it is not 0. Each edge's side is exact (sideOfLine), so a point a hair
// inside or outside counts as it lies; a point exactly on an edge may count
// either way (it is at distance 0 from the outline).
int windingNumber(const AcGePoint2dArray& polygon, const AcGePoint2d& p);

} // namespace ge

#pragma GCC visibility pop

// The direction arrow the automatic alignment shows along a centre line
// before asking whether it points the right way. The drawer is the
// module's shared curve-design function, set where the module starts;
// without one no arrow is drawn and the question is still asked.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

class AcGePoint3d;
class AcGeVector3d;

namespace routeplan::alignment {

using DirectionArrowDrawer = AcDbObjectId (*)(const AcGePoint3d& base, const AcGeVector3d& direction);
// The previous drawer; null takes none.
DirectionArrowDrawer SetDirectionArrowDrawer(DirectionArrowDrawer drawer);
// The arrow's id (the caller erases it); null when none was drawn.
AcDbObjectId DrawDirection(const AcGePoint3d& base, const AcGeVector3d& direction);

} // namespace routeplan::alignment

#pragma GCC visibility pop

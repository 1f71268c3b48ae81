// The junction's design surface: a triangulation of its calculation lines,
// control points or contours (with the grid fitted over them when the
// attributes ask for it), from which board corners and picked points take
// their design elevation (the entity set's CalcBoardCornerDesignElev,
// QueryCrosswayPointElev and the builders, crosswayset.h). The control
// points and the corner elevations are gathered by the contours step
// (contours.h).
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

class AcDbEntity;

namespace junctionwork {

// The circle's centre; false for any other entity.
bool GetCornerCenter(const AcDbEntity* entity, AcGePoint3d& centre);

} // namespace junctionwork

#pragma GCC visibility pop

// The junction's design surface: a triangulation of its calculation lines
// or control points, from which board corners and picked points take their
// design elevation (the entity set's CalcBoardCornerDesignElev,
// QueryCrosswayPointElev and the builders, crosswayset.h).
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbEntity;

namespace junctionwork {

class CCrosswayEntitySet;

// The position in plan and the elevation of every control point of the
// junction; blocks without an elevation are passed over.
void CollectControlPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points);
// The centre and elevation of every corner mark of the junction that
// carries one.
void CollectBoardCornerPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points);
// The circle's centre; false for any other entity.
bool GetCornerCenter(const AcDbEntity* entity, AcGePoint3d& centre);

} // namespace junctionwork

#pragma GCC visibility pop

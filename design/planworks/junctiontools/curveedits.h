// The host's OFFSET and FILLET on curves of the drawing, as the junction
// designs and the plan facilities use them: an offset copy towards a side
// and a fillet arc between two curves with its two tangent points.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

namespace planworks {

// The last entity of the drawing; null when it has none.
AcDbObjectId LastEntity();
// Whether the entity is an arc that joins the two curves tangentially: one
// end on each (within the on-curve tolerance) with the curve's direction
// there. What a host FILLET must have made to count as done.
bool IsFilletArcOf(AcDbObjectId arc, AcDbObjectId one, AcDbObjectId two);
// The host FILLET of the two curves with the radius (FILLETRAD), each picked
// at its point; true with the arc only when the drawing's last entity is a
// new arc that joins both (IsFilletArcOf).
bool HostFilletCurves(AcDbObjectId one, AcGePoint3d pickOne, AcDbObjectId two, AcGePoint3d pickTwo,
                      double radius, AcDbObjectId& arc);

// OFFSET of the curve by the distance towards the side point; the copy
// keeps the source's layer and is given colour ByLayer. False when the
// command fails or made no new entity (the drawing's last entity is taken
// only when it changed), or the copy is no curve.
bool OffsetCurve(AcDbObjectId curve, double distance, AcGePoint3d sidePoint, AcDbObjectId& copy);

// A fillet arc of the radius between the two curves picked at the points:
// through the kerb fillet when the curves cross as they are, else (apart,
// or meeting only at an end of each) through HostFilletCurves. `end1` is the arc's end on curve 1,
// `end2` the other. False when the fillet fails or no arc was made.
bool FilletCurves(const ads_name curve1, const ads_name curve2, double radius, AcGePoint3d pick1, AcGePoint3d pick2,
                  ads_name arc, AcGePoint3d& end1, AcGePoint3d& end2);
bool FilletCurves(AcDbObjectId curve1, AcDbObjectId curve2, double radius, AcGePoint3d pick1, AcGePoint3d pick2,
                  AcDbObjectId& arc, AcGePoint3d& end1, AcGePoint3d& end2);

} // namespace planworks

#pragma GCC visibility pop

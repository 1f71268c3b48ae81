// The channelising islands' constructions once their checks have passed:
// the corners of the islands between three lines filleted, with the group
// and the dimensions they leave for the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/islands/islandchecks.h"
#include "planworks/junctiontools/junctiondims.h"

#include "db/dbid.h"

namespace planworks {

// What a construction leaves for the dialog: the entities of its group and,
// with the dimension switch on, the dimensions waiting to be drawn.
struct IslandDrawn {
    AcDbObjectIdArray group;
    CAliDimArray aligned;
    CRadiuDimArray radial;
};

// Types c and d: the third offset filleted with the first (R1) and with the
// second (R2), then the first with the second (R); type c picked at the
// kerb offset's middle and the lane edges' points nearest it, type d
// between the tangent points its check found on each curve. The offsets and the arcs join the group;
// with `dimensions` the lists are emptied and the widths (each offset
// against its pick) and the three radii recorded. False at the first
// fillet that fails (what was made stays for the caller's undo).
bool FilletIslandCorners(int type, const AcDbObjectId (&offsets)[3], const AcDbObjectId (&picks)[3],
                         const IslandCornerValues& values, const IslandTangentPoints& tangents, bool dimensions,
                         IslandDrawn& drawn);

} // namespace planworks

#pragma GCC visibility pop

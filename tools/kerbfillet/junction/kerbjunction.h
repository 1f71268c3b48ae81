// The junction kerb command KERBFILLET: the user picks the centre of a
// junction and drags the range circle; then, for the kerb lines of the main
// road ("ROAD") and afterwards of the crossing road ("XROAD"), the command
// trims each kerb line at the other road's centre line ("AXIS"), lists the
// points where kerb lines meet, breaks each kerb line between its two
// farthest meeting points, erases the pieces left inside the range and hands
// the corners of the pass on to be filleted.
#pragma once
#pragma GCC visibility push(default)

#include "kerbfillet/records/kerbrecords.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ge/gearrays.h"

namespace kerbfillet {

// Fillets the corners of a pass in list order; false ends the command at once.
using CornerFilleter = bool (*)(const AcGePoint3dArray& corners, JunctionPass& pass);
// Sets what the passes hand their corners to (FilletCorners until changed;
// null: nothing) and answers the one set before.
CornerFilleter SetCornerFilleter(CornerFilleter filleter);

// The command (LISP "c:kerbfillet"); RTNORM always.
int DoKerbFillet();

// The first point where the edge meets a member of the set, both taken as
// bounded, trying the members in set order; false when none meets it or the
// edge is no curve.
bool FirstCrossingWithSet(const ads_name set, const ads_name edge, double point[3]);

// The range polygon: the points of the range circle at the angles k·π/6,
// k = 0 … 11, z = 0, as a list of RT3DPOINT buffers.
modulekit::RbChain RangePolygon(const double centre[3], double radius);

// The drag callback of the range circle: moves the rubber band from the
// junction centre to the cursor and scales the 0.001 circle about the centre
// through the cursor. RTNORM.
int DragRangeCircle(ads_point cursor, ads_matrix matrix);

} // namespace kerbfillet

#pragma GCC visibility pop

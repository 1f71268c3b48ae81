// Stake ranges of centre-line pieces made by cutting one piece up: a
// staked centre-line polyline exploded into lines and arcs, each getting its
// own part of the polyline's range, and the range of a piece broken in two
// split between the parts. Ranges are the group 1010 point of the pieces'
// stake record ("DOZI_*": low stake, high stake, 0.0).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

namespace RoadPub {

// Explodes a staked centre-line polyline (lightweight or old style, not a
// curve-element polyline) and gives each of its pieces, in stake order,
// the stakes of its segment: the first starts at the polyline's low stake,
// each ends at its start plus its length, the last at the high stake. `out`
// receives the pieces (a new set the caller frees; none on failure). 1 done,
// 0 not done; the explosion is taken back when a piece cannot be written.
int ExplodePL_Wr1010(const ads_name polyline, ads_name out);

// Splits the range (r0, r1) of a piece broken at the stake `stake` into its
// two parts: (r0, stake) goes to the part whose length is nearer stake − r0
// (the first part on a tie), (stake, r1) to the other; both under the first
// part's application. `breakPoint` is where the piece was broken. 1 done, 0
// when the first part has no stake record or a part has no length.
int Breaked_WriteX1010(const ads_name first, const ads_name second, double stake, const double* breakPoint);

} // namespace RoadPub

#pragma GCC visibility pop

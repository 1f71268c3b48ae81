// Changing the radius of kerb fillet arcs (LISP "mod_rad"): the user picks
// an arc, the kerb piece ending at each end of it is found, the new radius
// is asked within the largest that fits, and the two pieces are filleted
// again in place of the arc; until Enter at the selection prompt.
#pragma once
#pragma GCC visibility push(default)

namespace kerbfillet {

// The search for the kerb piece at an arc's end: a piece counts when its
// nearer end lies closer than this to the arc's end.
inline constexpr double kPieceReach = 49.364;

// The LISP function; its result is nil. RTNORM.
int ModifyKerbRadius();

} // namespace kerbfillet

#pragma GCC visibility pop

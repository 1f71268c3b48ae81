// What every alignment file reader checks of a record before it hands it on:
// the record holds only finite numbers, turns to a side, and its elements are
// elements a road can have; and where the road bends between two records so
// that an IP file needs an angle point there.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ge/planegeom.h"

namespace HhQx {

// An element may turn less than this: a turn-back curve, the most any curve
// kind turns, turns less than a full turn.
inline constexpr double kMostElementTurning = ge::kTwoPi;

// Empties `reason` and returns true for a record a reader may hand on;
// false with the reason (a sentence without the row, for the reader's own
// message) when a number of it is not finite (points, traverse, directions,
// stake, deflections, an element's values or an end point reached along its
// elements from the start) or lies beyond what a road can have (a point of
// the road beyond road::kMostCoordinate, a stake or an element's length
// beyond road::kMostStake; an IP and the traverse only need be finite), a curve has no turn side of 1 or −1, an arc has no
// finite radius above 0, a spiral has no parameter above 0 or no radius of
// it is finite, an arc or spiral turns a full turn or more, or a turn-back
// curve's start and end lie farther apart than its elements are long.
bool CheckReadRecord(const CQxData& record, CString& reason);

// Whether the road bends where `before` ends, heading `endDirection`, and
// `after` starts (in its dAng0) so that the bend needs an angle point: a turn
// of a right angle or more always does (a reversal too); a smaller one when
// turning the two records about the junction by it would move a point of
// them (their far ends, anything along them) by the stake precision or more.
// The position, not the angle, decides: a bend of 0.0009 rad between
// straights of a kilometre moves their IP by 0.45 m, one of 1e-8 rad (what
// directions recomputed from coordinates of six decimals differ by) moves
// nothing that far.
bool BendsBetween(const CQxData& before, double endDirection, const CQxData& after);

} // namespace HhQx

#pragma GCC visibility pop

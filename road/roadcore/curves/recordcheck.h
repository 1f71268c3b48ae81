// What every alignment file reader checks of a record before it hands it on:
// the record holds only finite numbers, turns to a side, and its elements are
// elements a road can have; where the road bends between two records so
// that an IP file needs an angle point there; and whether two record arrays
// are the same road, as a save and a second read must leave it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ge/planegeom.h"

#include <string>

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

// Whether the two arrays are the same road, as a save and a second read must
// leave it: the writers check what they wrote with it before they replace
// a file. The road is its elements laid one after the other, each from its
// record's start point in its record's start direction, with their stakes:
// how the elements are grouped into records and of which curve kind a record
// is do not count (a block-method arc saved at its IP reads back as a basic
// curve), nor do straights split at a point on them (a straight that turns
// back over itself is two pieces). Points (start, middle, end of each
// element) agree within road::kSamePoint, lengths within road::kSameLength,
// stakes within road::kSameStake; pieces of no length are left out. False
// and, when given, what differs first in `difference`.
bool SameRoad(const CArray<CQxData, const CQxData&>& a, const CArray<CQxData, const CQxData&>& b,
              std::string* difference = nullptr);

// The records with the stakes an alignment file holds: the first record's
// start stake, every later record starting where the one before ends
// (GetEndStake). A centre line taken from a drawing without stakes has every
// record at 0: the writers refuse records whose stakes a file cannot hold,
// so such a caller saves these, which are the bytes the file had always
// been given.
CArray<CQxData, const CQxData&> RunningStakes(const CArray<CQxData, const CQxData&>& curves);

} // namespace HhQx

#pragma GCC visibility pop

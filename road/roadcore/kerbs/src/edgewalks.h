// The kerb processing's own walks along chains of connected edge entities
// (joined end to end on one layer, RoadPub::GetConectEnt): where two chains
// cross, where a chain meets one of a set of targets, and a chain cut back to
// the first target it meets. Every walk takes at most kMaxWalk steps and
// never visits an entity twice.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbEntity;

namespace roadkerbs {
// How many entities a walk visits at most; how many a crossing search of
// two edge chains follows on each side.
inline constexpr int kMaxWalk = 100;
inline constexpr int kMaxCrossChain = 10;
// An end of a walked entity this near a target meets it; two walked
// entities this near share an end.
inline constexpr double kMeetTol = 0.0001;
} // namespace roadkerbs

// A crossing of the chains through A and B: A and B themselves, else the
// chains followed from their ends facing each other.
bool CalEnt_EntJd(const AcDbObjectId& a, const AcDbObjectId& b, AcGePoint3d& result);
// The first crossing of the probe with the chain from `start` walked toward
// `direction`; `visited` the entities walked.
bool SearchEntInr(const AcDbEntity* probe, AcDbObjectId start, AcGePoint3d direction, AcGePoint3d& result,
                  AcDbObjectIdArray& visited);
// The entity meets a target: their first crossing, else the entity's end
// (the end point on a tie) lying within kMeetTol of the target; `hit` the
// last target looked at.
bool EntsMeetPt(const AcDbObjectIdArray& targets, AcDbObjectId entity, AcGePoint3d& result,
                AcDbObjectId& hit);
// Walks the chain from `start` toward `direction` until an entity meets a
// target (EntsMeetPt).
bool WalkToMeet(const AcDbObjectIdArray& targets, AcDbObjectId start, AcGePoint3d direction,
                AcGePoint3d& result, AcDbObjectIdArray& visited);
// The chain from `start` toward the point as long as it comes nearer, then
// the walk from `other` until it meets that chain.
bool ChainMeetPt(AcDbObjectId start, AcDbObjectId other, AcGePoint3d point, AcDbObjectIdArray& chain,
                 AcDbObjectIdArray& visited, AcGePoint3d& result);
// Walks the chain from `start` toward `direction` to the first target it
// meets, cuts the last walked entity there (the side of `side` removed),
// erases the entities walked between, and gives the start entity's end
// facing `direction`. False, nothing changed, when the start itself meets a
// target (its meeting point given), the chain ends or breaks first (the
// point of the last entity nearest `direction` given) or comes back on
// itself.
bool CutChainToMeet(const AcDbObjectIdArray& targets, AcDbObjectId start, AcGePoint3d direction,
                    AcGePoint3d side, AcGePoint3d& result);
// Erases the curve when it is shorter than the minimum.
void EraseShortCurve(const AcDbObjectId& id, double minimum);

#pragma GCC visibility pop

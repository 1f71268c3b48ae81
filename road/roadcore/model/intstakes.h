// Intersection stakes of a road: where other centre lines on "AXIS" cross a
// centre-line piece, and the continuous stakes of those points for a piece
// or a whole road. Only real crossings count: an entity continuing the
// piece at one of its ends (the only candidate there) and one touching or
// running along the piece where they meet are left out. Directions compare
// modulo π with wrap-around, so directions just above 0 and just below π
// run along each other.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/roadtol.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

class CRoadStake;

namespace RoadStakes {

// Ends joined, and crossing points the same, within this.
constexpr double kJointTol = road::kJoinedEnds;
// Half the side of the square searched for entities at a piece's end.
constexpr double kJointSearchReach = 0.01;
// Directions (radians, modulo π) within this run along each other.
constexpr double kParallelTol = 0.1;

// The points where other centre lines cross the piece, without repeats
// within kJointTol, in the order of their distance from `ref`; `crossings`
// keeps the records that count.
void GetCrossZhArr(AcDbObjectId piece, const AcGePoint3d& ref, AcGePoint3dArray& points,
                   CArray<IntEnt, IntEnt&>& crossings);
// The stakes of the piece's crossing points on its road, rounded to three
// decimals, appended; nothing when the piece's road has no stake model.
void GetCrossZhArr(AcDbObjectId piece, CArray<double, double>& stakes);
// The crossing stakes of every piece of the road, appended unrounded and
// unsorted (a crossing at the joint of two pieces can come twice).
void GetCrossZhArr(const CRoadStake& road, CArray<double, double>& stakes);

// The second curve starts or ends within the tolerance of the first's start
// or end; false (and a trace line) when either is no curve.
bool IsCurveConnected(AcDbObjectId first, AcDbObjectId second, double tolerance);

} // namespace RoadStakes

#pragma GCC visibility pop

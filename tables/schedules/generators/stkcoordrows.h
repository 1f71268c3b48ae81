// The stake coordinate table's rows, made once for both table modules: the
// schedule's generator (CDrawStkCoordTable) and the report table's job
// (CZzzbbTable) ask for the point, azimuth and row of each stake here.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/stkcoordtable.h"

#include "ge/point3d.h"

class CBrokenChain;
class CRoadStake;
class CStakeDimBaseSet;

namespace schedules::gen {

// How the rows are written.
struct StakeCoordRules {
    // Metres beside the centre line, right of the road positive; within
    // 0.0001 of zero the centre line.
    double offset = 0.0;
    // Decimals of X and Y (trailing zeros cut).
    int decimals = 3;
    int angleFormat = 0;
    int angleDecimals = 0;
    // Stakes in the chain's numbering (none: continuous), written by the
    // stake format (the stake label settings when null) with their
    // kilometre (DL::StakeToFullDimStr).
    const CBrokenChain* brokenChain = nullptr;
    const CStakeDimBaseSet* stakeFormat = nullptr;
};

// The survey point and the azimuth (radians from north, clockwise, in
// [0, 2π)) of the road at the stake, `offset` to its side; false beyond
// the road's ends (by more than the drawing's precision step) and where it
// has no point or direction.
bool StakeCoordinate(const CRoadStake& road, double stake, double offset, AcGePoint3d& survey, double& azimuth);

// The row of the stake: its stake text, X, Y and the azimuth with "%%d" as
// the degree mark; false as StakeCoordinate.
bool StakeCoordRow(const CRoadStake& road, double stake, const StakeCoordRules& rules, ZZZBB_STRUCT& row);

} // namespace schedules::gen

#pragma GCC visibility pop

// The stakes of a road at which elevations are entered or extracted: the
// road's start and end, its whole stakes at the stake labelling interval and
// its feature stakes (horizontal curve main points, intersections,
// superelevation and widening changes), and the stakes of a stake list file.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// Whole stakes lying within this of a feature stake or an earlier whole
// stake are dropped: the drawing's text height times its scale / 1000.
double StakeThinningTolerance();

// Appends to `stakes` the road's start and end (three decimals), the feature
// stakes in the order curve points, intersections along each piece,
// superelevation changes, widening changes (each first removing the whole
// stakes within the thinning tolerance of it), then the whole stakes left;
// finally every stake of `stakes` within the dimension rounding step of an
// earlier one goes. `road` is built from `pieces`; `stakeApp` is "DOZI_" and
// the stake code.
void AppendRoadStakeList(const CRoadStake& road, const AcDbObjectIdArray& pieces, const CString& stakeApp,
                         const CBrokenChain& chain, CArray<double, double>& stakes);

// The centre-line pieces of the road of `stakeApp` (entities on "AXIS"
// carrying that application, its wildcard characters taken literally) in
// the whole drawing; false when there is none.
bool SelectRoadPieces(const CString& stakeApp, AcDbObjectIdArray& pieces);

// The continuous stakes of a stake list file's lines (";" comments), each
// line's stake text converted with the chains; a line that is no stake of
// the road is skipped. False when the file cannot be read.
bool ReadStakeListStakes(const CString& path, const CBrokenChain& chain, CArray<double, double>& stakes);

// The filter of road centre-line picks: layer "AXIS" with an application
// matching "DOZI_*" (the caller owns the chain).
struct resbuf* RoadPickFilter();

#pragma GCC visibility pop

// The point elevation dialog's list of calculation points: kept sorted by
// stake (mode 0) or by offset (any other mode), without two points that are
// the same within the comparison step (CalPntStep).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/pointelev/elevcalutil.h"

#include "mfc/collections.h"

// Ascending: by stake, equal stakes by offset (mode 0); by offset, equal
// offsets by stake (other modes). Values within the step are equal.
void SortCalPnts(CalPntArray& points, int mode);
// A new point without elevations: -1 when the same point is already there
// (next to where it sorts, the last point included), else the new number of
// points.
int InsertCalPnt(CalPntArray& points, double stake, double offset, int mode);
// A point at `offset` at each stake that has none there yet, each stake
// once; an empty `stakes` is filled first with the distinct stakes of the
// points in list order. How many were added.
int AddOffsetToStakes(CalPntArray& points, int mode, double offset, CArray<double, double>& stakes);
// The points at the indices, taken from the last index given to the first;
// indices outside the list are skipped. How many were removed.
int EraseCalPnts(CalPntArray& points, const CArray<int, int>& indices);

#pragma GCC visibility pop

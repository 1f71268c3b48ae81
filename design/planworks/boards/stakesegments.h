// The check of a road's stake segments in line-to-road mode: at least one
// segment, each within the road's stake range (one step of the drawing's
// stake precision of tolerance), none starting 0.0001 or more above its
// end, no two overlapping (ranges that only touch do not overlap).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;

using CRdSesDataArray = CArray<CRdSesData, const CRdSesData&>;

// A segment's start may lie this far above its end.
inline constexpr double kSegmentOrderTol = 0.0001;

// A segment's stake as the road's broken-chain text at the drawing's
// default stake precision.
CString SegmentStakeText(const CBrokenChain& chains, double stake);

// True when the segments pass. Otherwise the message box (OK) names the
// breach, `faulty` the segment at fault (the later one of an overlapping
// pair; -1 when there is no segment) and the answer is false.
bool CheckStakeSegments(const CRdSesDataArray& segments, double roadStart, double roadEnd, int& faulty);

#pragma GCC visibility pop

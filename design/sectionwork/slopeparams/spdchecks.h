// The checks of the slope parameter dialog before it saves a road's slope
// parameters (.spd): one side's segments sorted by start stake, their stake
// ranges, and the fill and cut height ranges within each segment. Error
// texts begin with the side's prefix, "左侧数据:" or "右侧数据:".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/slpdata.h"

#include "mfc/cstring.h"

namespace sectionwork {

// Sorts one side's segments by start stake; segments whose starts lie within
// the step of each other keep their order.
void SortSpdSegments(HDM::CNewSpdArray& segments, double step);

// One side's segments, in order: empty ones (start and end within the step
// of 0) are removed; a start not below its end, or two neighbours that
// overlap or share a start or an end, fail with the error text. With a
// stake range (the largest stake beyond the smallest), a segment outside it
// asks whether to go on (No fails, with the text). True when all pass.
bool CheckSpdSegments(CString& error, HDM::CNewSpdArray& segments, bool left, double minStake, double maxStake,
                      double step);

// Every height range of every segment: a range whose heights are both 0, or
// whose lower height is not below the upper, fails; so does any pair of
// ranges of one segment that overlap or share a lower or an upper height.
bool CheckSpdRanges(CString& error, const HDM::CNewSpdArray& segments, bool left);

} // namespace sectionwork

#pragma GCC visibility pop

// The rows of the intersection range dialog (CHdmXsCrossRangeDlg) checked
// before they become ranges: empty cells, ranges of no length, and ranges
// that overlap or touch a neighbour in centre-stake order.
#pragma once

#include "mfc/cstring.h"

#include <vector>

class CBrokenChain;

// One table row as shown: the centre as chain text, the distances as typed.
struct CrossRangeRow {
    CString centre{}, front{}, back{}, left{}, right{}, interval{};
};

// True when the rows can be taken; else false with the first fault's
// message (rows numbered from 1). Left, right and interval are required in
// mode 2 only. Neighbours are compared in centre-stake order, so any two
// overlapping rows are found; ranges that touch overlap.
bool CheckCrossRangeRows(const std::vector<CrossRangeRow>& rows, int mode, const CBrokenChain& chains,
                         CString& message);

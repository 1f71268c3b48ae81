// The grade-pulling reference points of a road: the reference point file
// (".rfd" text "VORL80&LBL" then "stake elevation remark" lines; any other
// extension is the sheet "拉坡参考点" of a workbook), and the older binary
// ".rfd" archive, read only.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

namespace ZDM {

// Reads the points into `points` (emptied first; left as it was when the file
// is refused). The remark is the rest of the line after the elevation,
// trimmed. Stakes convert through the chain when one is given. False for a
// missing, empty or unreadable file, a damaged binary form (counts and
// lengths beyond its bytes) and a workbook that does not read.
bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain);
// Writes the tag line and one line a point: with a chain the stake text at
// the drawing's dimension decimals, else the continuous stake with three
// decimals; the elevation with three. ".rfd" (any case) is text, anything
// else a workbook. False when it cannot be written (the old file kept).
bool ZdmSaveRfd(const CString& path, const CRfdDataArray& points, CBrokenChain* chain);
// By stake, stable.
void SortRfdArray(CRfdDataArray& points);

} // namespace ZDM

#pragma GCC visibility pop

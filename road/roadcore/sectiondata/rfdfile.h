// The grade-pulling reference points of a road: the reference point file
// (".rfd" text "VORL80&LBL" then "stake elevation remark" lines; any other
// extension is the sheet "拉坡参考点" of a workbook), and the older binary
// ".rfd" archive, read only.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include <vector>

namespace ZDM {

// Reads the points into `points` (emptied first; left as it was when the file
// is refused). The remark is the rest of the line after the elevation,
// trimmed. Stakes convert through the chain when one is given; without one
// a stake is a plain number. False for a missing, empty or unreadable file,
// a damaged binary form (counts and lengths beyond its bytes) and a
// workbook that does not read.
//
// No word is read by its leading digits. A reference point stands alone, so
// a line whose stake or elevation is no number ("1O2.5", "12OO"; a stake
// neither a number nor a stake text of the chains' form, within the stakes
// a road has), or that has a stake and no elevation, is left out and named
// on the command line (RefusedRfdLinesText); the other points are read.
// A caller that writes the points back would lose such a line.
bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain);
// The same, the lines left out told in `refused` (emptied first) instead of
// on the command line.
bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain, std::vector<CBgzRefusal>& refused);
// The reader's words for the lines it left out: each as "参考点文件PATH第N行
// 有错:  高程 1O2.5 表示有问题，该行未读入。", one a line.
CString RefusedRfdLinesText(const CString& path, const std::vector<CBgzRefusal>& refused);
// Writes the tag line and one line a point: with a chain the stake text at
// the drawing's dimension decimals, else the continuous stake with three
// decimals; the elevation with three. ".rfd" (any case) is text, anything
// else a workbook. False when it cannot be written (the old file kept) and
// for a stake or elevation that is no finite number (nothing written).
bool ZdmSaveRfd(const CString& path, const CRfdDataArray& points, CBrokenChain* chain);
// By stake, stable.
void SortRfdArray(CRfdDataArray& points);

} // namespace ZDM

#pragma GCC visibility pop

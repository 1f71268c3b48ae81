// The slope parameter file (.spd): an archive that begins with its version.
//   100        one bare CSpdData (read with 901 in force), no count, no range
//   200-802    int count, then that many CRoadSpd
//   900-902    a CNewRoadSpd (900 and 901: middle-layout records)
//   903-904    int option value, then a CNewRoadSpd
// This library writes 904. Old-layout data read into a CNewRoadSpd is
// converted: each set gives a record per side with the bands 0-1 (low lists)
// and 1-1000.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/slpdata.h"

namespace HDM {

// Writes 904, the option value and the road, through a temporary file;
// false when it cannot be written (no message; the old file is kept).
bool WriteSpdFile(CString path, CNewRoadSpd& road, int option);
// Any valid version into `road` (replaced) and `option` (1 when the file has
// none). A refused, newer or damaged file shows its message and gives false
// with road and option unchanged.
bool ReadSpdFile(CString path, CNewRoadSpd& road, int& option);
// Versions 100 and 200-802, appended to `sets`; false (sets unchanged) for
// the others and for a damaged file.
bool ReadSpdFile(CString path, CRoadSpdArray& sets);
// The old sets as the road's records (the road's flag 0, its version that of
// the first set).
void ConvertToNewSpdData(const CRoadSpdArray& sets, CNewRoadSpd& road);
// The first record of the side whose range holds the stake (ends within
// kSpdRangeTol); -1 when none.
int FindSpdData(const CNewRoadSpd& road, double stake, bool left);
int FindSpdData(const CRoadSpdArray& sets, double stake);

} // namespace HDM

#pragma GCC visibility pop

// The entries of the plan's sheet cutting and of the design terrain: the
// staked road picking that the sheets' `dlpm_cutdwg` and
// `planworks_planplot` share, `rx_pmcutdwg` the cutting's envelope check
// (`dlpm_cutdwg`, `planworks_planplot` and the test settings'
// `dlpm_debug_cutdwg` are the sheets' own, `RoadCrosswayDefine` the
// junctions' and `planworks_CreateDGX`, the design contours' entry, the
// contours').
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

int EnvelopeTestFn();   // (rx_pmcutdwg)

// The staked road picked at the prompt ("Axis" pieces with "DOZI_*" data;
// a miss asks again): its stake application, its pieces on "AXIS" and
// their model (`built` false when it could not be made). False on Enter or
// Esc, and for a centre line without stake code (after its message box).
bool PickStakedRoad(const wchar_t* prompt, CString& app, AcDbObjectIdArray& pieces, CRoadStake& road, bool& built);

// The sheet segments of the stakes where the cut lines cross the road, in
// the order the lines were met: a stake within `step` of one already taken
// is dropped (whichever came first), the rest sorted; neighbours make the
// segments, each reaching `overlap` into the next sheet and back (the first
// only forward, the last only back; two stakes give (s0, s1 + overlap)).
std::vector<StakeSeg> CutLineSegments(const std::vector<double>& stakes, double overlap, double step);
// The segments of a cut mode: 0 the dialog's fixed-length list as it is, 1
// those of the cut-line stakes, any other (2, the frame mode) none.
std::vector<StakeSeg> SheetSegmentsByMode(int mode, const std::vector<StakeSeg>& fixedLength,
                                          const std::vector<double>& cutLineStakes, double overlap,
                                          double step);

} // namespace planworks

#pragma GCC visibility pop

// The annotations added to a profile segment after its lines: the ground
// and design line named on leaders in the label style of the job, and the
// composite data's stake notes on leaders rising from the design line.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

namespace gradeworks {

// The design line's label (when a design file is set, tagged as design
// line) and the ground line's (when a ground file is set, tagged as ground
// line), the upper line's leaning up, each label an anonymous group, the
// design label's first. A null or unreadable line counts as lying at the
// drawing's origin.
void DrawLineLabels(CZdmDraw& job, AcDbObjectId groundLine, AcDbObjectId designLine);
// Each note within the segment (by the stake tolerance) on a leader 15 mm
// up and 15 mm right from the design line, its stake upright beside it, on
// "纵断_标注" (made current), tagged as design line. 0, nothing drawn, with
// fewer than two stakes or without a design file; else 1.
int DrawStakeNotes(CZdmDraw& job, const std::vector<ZDM::ZHInfo>& notes, const AcGePoint3d& origin,
                   const std::vector<double>& stakes, double rulerBase);

} // namespace gradeworks

#pragma GCC visibility pop

// The retaining-wall plan and elevation sheets of a road side
// (dlhdm_dtqpmlmdraw): the wall elevation result and the road's
// intersection points made into the drawing model of the sheets (the road
// axis, the wall's offset line, the ground and design lines, one segment a
// wall run with the parameters of its two end subassemblies, the data bands)
// and the layout settings of "挡土墙平立面出图", drawn by the wall share's
// sheets (sectionwork/walls/wallsheet.h). The side is chosen in the wall
// elevation design's start dialog (RunSectionChooser, dialogs.h).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walls/wallsheet.h"

#include "roadcore/curves/curvedata.h"
#include "roadstore/dtq.h"

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <string>
#include <utility>
#include <vector>

namespace sectionwork::shell {

// The sheets' model is the wall share's (sectionwork/walls/wallsheet.h).
using walls::WallAxisElement;
using walls::WallSheetBand;
using walls::WallSheetModel;
using walls::WallSheetRun;
using walls::WallSheetSettings;
using walls::WallSubassembly;

// The subassembly of `section` as one end of a run whose start section has
// `type` (1 to 5; the class and the parameter rows), on the given side.
WallSubassembly WallSubassemblyOf(const Dtq::CDtq& section, int type, bool left);

// The axis of the intersection-point records: each record's elements in
// order from its start point and direction, an element shorter than 0.001
// skipped (the next one goes on from the direction before it); the element
// kinds the alignment takes (lines, arcs, polylines of enough points).
std::vector<WallAxisElement> WallAxisOf(const CArray<HhQx::CQxData, const HhQx::CQxData&>& records);

// Cuts the model into sheets and draws them. Null: the wall share's
// DrawWallSheets.
using WallSheetDrawer = void (*)(const WallSheetModel& model);
WallSheetDrawer SetWallSheetDrawer(WallSheetDrawer drawer);

// The side chooser in its wall-sheet mode (CSelLeftRightDlg, mode 2): IDOK
// with the side (0 left, 1 right), the elevation result file and the
// intersection-point file, or IDCANCEL. Null: the start dialog
// CSelLeftRightDlg.
using WallSheetChooser = int (*)(const CString& mainStakeCode, int& side, CString& resultPath,
                                 CString& ipPath);
WallSheetChooser SetWallSheetChooser(WallSheetChooser chooser);

} // namespace sectionwork::shell

#pragma GCC visibility pop

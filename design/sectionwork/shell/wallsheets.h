// The retaining-wall plan and elevation sheets of a road side
// (dlhdm_dtqpmlmdraw): the wall elevation result and the road's
// intersection points made into the drawing model of the sheets (the road
// axis, the wall's offset line, the ground and design lines, one segment a
// wall run with the parameters of its two end subassemblies, the data bands)
// and the layout settings of "挡土墙平立面出图". The side chooser and the sheet
// model that cuts and draws the sheets come with the module's wall share;
// until they are in place their stand-ins record the call (dialogs.h): the
// chooser's answers Cancel.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadstore/dtq.h"

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <string>
#include <utility>
#include <vector>

namespace sectionwork::shell {

// The section "挡土墙平立面出图" of the project's kvvrcfg.ini.
struct WallSheetSettings {
    int sheetLength = 200;     // "分图长度", stations
    int horizontalScale = 200; // "横向比例"
    int verticalScale = 200;   // "竖向比例"
    double jointWidth = 0.02;  // "伸缩缝宽度"
    int arrangement = 1;       // "排列方式": 1 rows ("横排", any case), 2 columns
    int firstGap = 20;         // "行间距"
    int secondGap = 500;       // fixed
    int sheetsPerRow = 6;      // "每行幅数"
    int sheetsPerColumn = 6;   // "每列幅数"
};

// The wall subassembly of one end of a run: its class (1 to 5, Barrier1 to
// Barrier5) and the parameters set on its integer and its real list, in
// the order they were set (the outline points "X<i>", "Y<i>" added).
struct WallSubassembly {
    int type = 0;
    std::vector<std::pair<std::wstring, int>> ints;
    std::vector<std::pair<std::wstring, double>> reals;
};

// The subassembly of `section` as one end of a run whose start section has
// `type` (1 to 5; the class and the parameter rows), on the given side.
WallSubassembly WallSubassemblyOf(const Dtq::CDtq& section, int type, bool left);

// One wall run: its stakes, its end subassemblies and its joint stakes.
struct WallSheetRun {
    double start = 0, end = 0;
    WallSubassembly first, second;
    std::vector<double> joints;
};

// An element of the road axis: 0 a tangent (two points), 1 an arc (start,
// middle, end), 2 a polyline.
struct WallAxisElement {
    int kind = 0;
    std::vector<AcGePoint2d> points;
};

// A data band of the profile view: title, band kind and whether it reads
// the ground line (else the design line).
struct WallSheetBand {
    std::wstring title;
    int kind = 0;
    bool ground = false;
};

// The axis of the intersection-point records: each record's elements in
// order from its start point and direction, an element shorter than 0.001
// skipped (the next one goes on from the direction before it); the element
// kinds the alignment takes (lines, arcs, polylines of enough points).
std::vector<WallAxisElement> WallAxisOf(const CArray<HhQx::CQxData, const HhQx::CQxData&>& records);

// What the sheet model draws.
struct WallSheetModel {
    bool left = false;
    CString stakeCode;         // the stake band's broken chains
    double alignmentStart = 0; // the result's start stake
    std::vector<WallAxisElement> axis;
    std::vector<AcGePoint2d> baseline; // (stake, offset)
    std::vector<AcGePoint2d> ground;   // (station, elevation)
    std::vector<AcGePoint2d> design;
    std::vector<WallSheetRun> runs;
    std::vector<WallSheetBand> bands;
    double textHeight = 2.5;
    int drawingScale = 1000;
    AcGePoint3d origin; // the first sheet's lower left corner
    WallSheetSettings settings;
};

// Cuts the model into sheets and draws them (the sheet group). Null: the
// recording stand-in ("CCivilProfileViewGroupSegment runs=<n> sheet=<length>").
using WallSheetDrawer = void (*)(const WallSheetModel& model);
WallSheetDrawer SetWallSheetDrawer(WallSheetDrawer drawer);

// The side chooser in its wall-sheet mode (CSelLeftRightDlg, mode 2): IDOK
// with the side (0 left, 1 right), the elevation result file and the
// intersection-point file, or IDCANCEL. Null: the recording stand-in
// ("CSelLeftRightDlg mode=2 stakeCode=<code>").
using WallSheetChooser = int (*)(const CString& mainStakeCode, int& side, CString& resultPath,
                                 CString& ipPath);
WallSheetChooser SetWallSheetChooser(WallSheetChooser chooser);

} // namespace sectionwork::shell

#pragma GCC visibility pop

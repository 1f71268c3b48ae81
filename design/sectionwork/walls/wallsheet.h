// The retaining-wall plan and elevation sheets of a road side drawn from
// their model: the road axis, the wall's offset line, the ground and design
// lines, one run a wall with the parameters of its two end subassemblies,
// the data bands and the layout settings of "挡土墙平立面出图". The module's
// LISP function dlhdm_dtqpmlmdraw fills the model from the wall elevation
// result; DrawWallSheets composes the civil drawing model from it and draws
// the pages.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <string>
#include <utility>
#include <vector>

namespace sectionwork::walls {

// The section "挡土墙平立面出图" of the project's kvvrcfg.ini.
struct WallSheetSettings {
    int sheetLength = 200;      // "分图长度", stations
    int horizontalScale = 1000; // "横向比例"
    int verticalScale = 200;    // "竖向比例"
    double jointWidth = 0.02;   // "伸缩缝宽度"
    int arrangement = 1;        // "排列方式": 1 rows ("横排", any case), 2 columns
    int firstGap = 20;          // "行间距"
    int secondGap = 500;        // fixed
    int sheetsPerRow = 6;       // "每行幅数"
    int sheetsPerColumn = 6;    // "每列幅数"
};

// The wall subassembly of one end of a run: its class (1 to 5, Barrier1 to
// Barrier5) and the parameters set on its integer and its real list, in
// the order they were set (the outline points "X<i>", "Y<i>" added).
struct WallSubassembly {
    int type = 0;
    std::vector<std::pair<std::wstring, int>> ints;
    std::vector<std::pair<std::wstring, double>> reals;
};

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

// What the sheets are drawn from.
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

// Composes the civil drawing model (axis on "DTQ-AXIS", ground "DTQ-ZRX",
// design "DTQ-SJX", walls "DTQ-LM", joints "DTQ-SSF", dimensions "DTQ-BZ"
// in style "DTQ", rule and bands "DTQ-BT") and draws the pages into model
// space: the stations [start, end] of each page drawn, in order. A run whose
// two custom ends differ in their outlines is named on the command line and
// drawn with its dimensions only.
std::vector<std::pair<double, double>> DrawWallSheets(const WallSheetModel& model);

} // namespace sectionwork::walls

#pragma GCC visibility pop

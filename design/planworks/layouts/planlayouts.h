// The plan on paper-space layouts: sheet view frames ("CIVIL_VIEW_FRAME")
// placed in model space, edited and numbered, then cut into layouts with one
// viewport and one title frame per frame ("平面裁图", or "平面裁图N" one
// layout a sheet).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <utility>
#include <vector>

namespace planworks {

int EditFrameFn();        // (planworks_buju_editframe)
int CutToLayoutsFn();     // (planworks_buju_caitu)

// What the trimming dialog gives for the frames along a road.
struct RangeFrameSettings {
    double startExtension = 0; // 首桩延伸长度
    double endExtension = 0;   // 尾桩延伸长度
    double leftWidth = 50;     // 道路左侧宽度
    double rightWidth = 50;    // 道路右侧宽度
    int plotScale = 1000;
    bool multipleLayouts = false; // 出图方式 多布局空间
};

// One sheet view frame per stake range (pairs start, end) of the road, on
// "PP-PM-BJCTK", numbered from 1: the first range reaches back by the start
// extension and the last forward by the end extension (a single range gets
// both); a range that starts (ends) at the road's start (end) reaches back
// (forward) at least a text height past every entity lying wholly within the
// band's larger width of that end (the end's stake label, mark and name), so
// that its sheet holds them; attachment middle left, across the road the
// left and right widths at the drawing scale. The frames' ids; none for a
// road point that cannot be found.
AcDbObjectIdArray MakeRangeFrames(const CRoadStake& road,
                                  const std::vector<std::pair<double, double>>& ranges,
                                  const RangeFrameSettings& settings, int drawingScale);

// A new layout of the name with a paper-space block of its own, with the
// plot device and paper when given; current (an existing one made current).
bool MakeSheetLayout(const CString& name, const CString& device, const CString& media);

// The number of the next layout "平面裁图N": one past the largest N of the
// layouts named so (case ignored); 1 when none.
int NextSheetLayoutNumber(const CStringArray& layoutNames);

// The drawing's sheets labelled afresh: each sheet's copies of the road's
// labels go, and those its frame shows now are copied (its texts read on
// the sheet, whole inside its viewport, its marks cut at the border), drawn
// as at the cut: over the viewport, their masks under their marks and texts,
// all under the sheet's frame line, north arrow and whatever else was drawn
// over the copies that went, which the block's draw order brings over them
// (each stays the entity it is, with its handle);
// the copies of a sheet whose viewport went go too. The number of sheets.
int RefreshSheetLabels();

// While on, the sheets follow the road's labels: when a command or a LISP
// evaluation that appended, changed or erased a label of the model (or
// took one off the label layers) ends, the drawing's sheets are labelled
// afresh (RefreshSheetLabels), in the same undo step.
void WatchSheetLabels(bool on);

} // namespace planworks

#pragma GCC visibility pop

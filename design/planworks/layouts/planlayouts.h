// The plan on paper-space layouts: sheet view frames ("CIVIL_VIEW_FRAME")
// placed in model space, edited and numbered, then cut into layouts with one
// viewport and one title frame per frame ("平面裁图", or "平面裁图N" one
// layout a sheet).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace planworks {

int EditFrameFn();        // (planworks_buju_editframe)
int CutToLayoutsFn();     // (planworks_buju_caitu)
int TrimToPaperSpaceFn(); // (planworks_TrimDwgToPaperSpace)

// The number of the next layout "平面裁图N": one past the largest N of the
// layouts named so (case ignored); 1 when none.
int NextSheetLayoutNumber(const CStringArray& layoutNames);

} // namespace planworks

#pragma GCC visibility pop

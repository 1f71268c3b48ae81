// The command procedure of the traverse design: the centre line picked and
// read in its direction of travel, one run's session, and the run kept or
// undone with the way the design window ends.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/collections.h"

namespace HhQx {
class CQxData;
using CurveArray = CArray<CQxData, const CQxData&>;
} // namespace HhQx

class TraverseSession;

namespace routeplan::traverse {

// Prompts "请选择路线或导线" for an arc, polyline or line and reads the
// alignment through it. Without a stake definition the user confirms the
// direction at an arrow ("S" reverses; "未搜索到曲线！" when nothing was
// read); with one the list runs the way its stakes rise. False when the
// pick, the read or the question is cancelled or fails.
bool PickTraverse(HhQx::CurveArray& list, AcDbObjectId& picked);

// The design window of a run: true when the user kept the run (OK).
using TraverseDesignWindow = bool (*)(TraverseSession& session);
// Sets the window the command runs; returns the previous one.
TraverseDesignWindow SetTraverseDesignWindow(TraverseDesignWindow window);

// The command: pick, session, drawing backup, the window; the drawing
// changes are undone back to the command's undo mark unless the window
// ended with OK. True on OK.
bool RunTraverseDesign();

} // namespace routeplan::traverse

#pragma GCC visibility pop

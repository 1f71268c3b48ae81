// The vertical section design's sketch commands, the LISP functions its
// dialog queues (codes 39 to 65 of the module's table but VSD_ElevGetStake,
// which the shell holds): the sketch as a whole (drawing, selecting, data
// files, saving, grids, pulling, a polyline as the design line, restore
// points) and one grade change point (add, delete, modify, vertical curve,
// sight distance, list click, radius back-calculation and the nine value
// edits).
//
// Every command but vsd_drawsketch, vsd_selsketch and vsd_predata first
// brings dialog and sketch together (UpdateDesignFromSketch) and fails
// silently (RTERROR) without them; it then works on a sketch object
// prepared from the drawing for this call, and a step that changed the
// design leaves one restore point.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketchcmds/designdialog.h"

#include "db/dbid.h"

namespace gradeworks::sketchcmds {

// The common precondition: the dialog exists and holds a sketch of the
// working drawing (its settings then written onto the sketch, the stored
// elevation band option kept), or the user selects one (the dialog then
// shows its settings and design). False, the dialog and sketch unchanged,
// otherwise; a sketch in another drawing says so in a box.
bool UpdateDesignFromSketch();
// The picked entity checked as a design line: a lightweight polyline that
// neither closes nor turns back in x, drawn again with rising stakes (a
// box and false otherwise); the id then names the new polyline.
bool NormalizeDesignPolyline(AcDbObjectId& id);
// New-drawing mode: the ground read and the plan curves gathered from the
// IP file, else from the open drawing that holds the road's centre line
// (the current one first); the current drawing current again afterwards.
// False when the ground does not read.
bool PrepareSketchInAppContext(CVSectionSketchMap& sketch);

} // namespace gradeworks::sketchcmds

// The commands, one a LISP function (handlers in modulekit's form).
int VsdDrawSketchFn();
int VsdSelSketchFn();
int VsdDynamicPullGradeFn();
int VsdVCurveCraftFn();
int VsdDelGcpFn();
int VsdAddGcpFn();
int VsdCheckViewDistFn();
int VsdPreDataFn();
int VsdSaveFn();
int VsdMainGridFn();
int VsdHEncryptGridFn();
int VsdVEncryptGridFn();
int VsdEditStakeFn();
int VsdEditElevFn();
int VsdEditVCurveRadFn();
int VsdEditPreLenFn();
int VsdEditPreGradeFn();
int VsdEditNextLenFn();
int VsdEditNextGradeFn();
int VsdEditOutDistFn();
int VsdEditTangentFn();
int VsdOnClickGcpListFn();
int VsdModifyGcpFn();
int VsdBackCalcVCurveRadFn();
int VsdDefineDesignLineFn();
int VsdUndoFn();

#pragma GCC visibility pop

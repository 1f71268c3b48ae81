// The seams between the handlers and the designs they hand on to: the
// transition designs (C, S and egg-shaped between two arcs, line to arc),
// the four combination dialogs and the traverse-method arc dialog. Each
// runs through a runner put in place by name (as the tests put their
// doubles, and as the designs do once the module has them); with no runner
// in place a design answers as cancelled and traces that it is missing.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

namespace rampwork::shell {

// The transition designs of ic_c, ic_s, ic_l and ic_zy.
enum class TransitionDesign { kC, kS, kEgg, kLineArc };
// Runs the design from the passed curve (fromArgument) or from the
// elements it asks for: RTNORM, or RTERROR when it ended early.
using TransitionDesignRunner = int (*)(TransitionDesign design, AcDbObjectId curve, bool fromArgument);
int RunTransitionDesign(TransitionDesign design, AcDbObjectId curve, bool fromArgument);
// Puts a runner in place (null: none) and gives back the one that was there.
TransitionDesignRunner SetTransitionDesignRunner(TransitionDesignRunner runner);

// The combinations: line–arc–arc, line–arc–line, arc–line–arc, arc–arc–arc.
enum class Combination { kZyy, kZyz, kYzy, kYyy };

// What a combination dialog is handed and gives back. The element ids
// name on OK the elements the dialog leaves in the drawing, on cancel the
// picked ones; `curve1` and `curve2` are the current transition curves (on
// OK the final ones with the ids of their drawn pieces), `start1` and
// `start2` the starting state.
struct CombinationHandOver {
    AcDbObjectId ids[3];
    HhQx::CQxData curve1, curve2, start1, start2;
    // The circle elements' radii in element order (one for ic_zyz, three for
    // ic_yyy, else two).
    std::vector<double> radii;
    // ic_zyy: line start, line end, second centre, third centre; ic_zyz:
    // first line's start and end, second line's start and end, the centre;
    // ic_yzy: the line's two points, the two centres; ic_yyy: the three
    // centres.
    std::vector<AcGePoint3d> points;
    bool turnLeft = false; // the first curve turns left (k −1)
    int turn = 0;          // the same as 1 or 0
    // ic_zyy with a second curve that is not egg-shaped: the ratio of its
    // two clothoid parameters and the two lengths, cut to 3 decimals.
    bool hasValues = false;
    double ratio = 0, length1 = 0, length2 = 0;
};
// The modal dialog of the combination over the host's frame: IDOK or
// IDCANCEL.
using CombinationDialogRunner = int (*)(Combination combination, CombinationHandOver& handOver);
int RunCombinationDialog(Combination combination, CombinationHandOver& handOver);
CombinationDialogRunner SetCombinationDialogRunner(CombinationDialogRunner runner);

// What the traverse-method arc dialog is handed: L, R and T cut to 5
// decimals, the two lines, the start direction, the corner angle β, the
// intersection point and the drawn curve.
struct TraverseArcHandOver {
    double L = 0, R = 0, T = 0;
    AcDbObjectId line1, line2;
    double startDirection = 0;
    double beta = 0;
    AcGePoint3d intersection;
    HhQx::CQxData curve;
};
// The modal dialog: its result (not used by the handler).
using TraverseArcDialogRunner = int (*)(TraverseArcHandOver& handOver);
int RunTraverseArcDialog(TraverseArcHandOver& handOver);
TraverseArcDialogRunner SetTraverseArcDialogRunner(TraverseArcDialogRunner runner);

// What the element-method dialog is handed: the element kind (0 line, 1
// arc, 2 clothoid), the use-last flag, the redesign flag and the start
// curve, in the order the dialog takes them.
struct ElementDialogHandOver {
    int mode = 0;
    bool useLast = false;
    bool redesign = false;
    HhQx::CQxData start;
};
// The modal dialog (CAeamDlg, or the runner put in place): 1 OK (it has
// drawn the new element), 2 cancel, any other value a new pass from a new
// start.
using ElementDialogRunner = int (*)(ElementDialogHandOver& handOver);
int RunElementDialog(ElementDialogHandOver& handOver);
ElementDialogRunner SetElementDialogRunner(ElementDialogRunner runner);

} // namespace rampwork::shell

#pragma GCC visibility pop

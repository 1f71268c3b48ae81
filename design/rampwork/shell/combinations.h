// The four curve combinations (ic_zyy, ic_zyz, ic_yzy, ic_yyy): the picked
// elements, the two initial transition curves and the hand-over to the
// combination dialog with what is kept or put back after it.
#pragma once
#pragma GCC visibility push(default)

#include "designers.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace rampwork::shell {

// One picked element: a line (its two points) or an arc or circle (its
// radius and centre), as picked.
struct PickedElement {
    AcDbObjectId id;
    bool circle = false;
    double radius = 0;
    AcGePoint3d centre;
    AcGePoint3d start, end;
};

// The road of two picked transition curves (road mode).
struct RoadContext {
    bool roadMode = false;
    CString stakeApp; // "DOZI_" and the stake code, or empty
    HhQx::CurveArray curves; // the road's other curves
    AcDbObjectId firstPiece; // the first piece of the road's first curve
    double startStake = 0;
    CString roadName;
    AcDbObjectIdArray pieces; // the picked curves' pieces (hidden while the dialog runs)
};

// The second transition between two circles: 'S' when they lie apart,
// 'L' (egg-shaped) when one lies inside the other, else 'C' (they cut or
// touch).
char ArcArcKind(const AcGePoint3d& centre1, double radius1, const AcGePoint3d& centre2, double radius2);
// That transition from circle 1 to circle 2 into `curve`; false with the
// computation's text printed.
bool ArcArcTransition(const PickedElement& circle1, const PickedElement& circle2, HhQx::CQxData& curve);

// The dialog's slot of element i of the combination: its lines first, then
// its circles, each in element order (ic_zyz: line 1, line 2, circle;
// ic_yzy: line, circle 1, circle 2).
int DialogSlot(Combination combination, int element);

// Draws the preview, runs the dialog and keeps or puts back the work:
// RTNORM.
int HandOverCombination(Combination combination, const PickedElement (&elements)[3], HhQx::CQxData& curve1,
                        HhQx::CQxData& curve2, RoadContext& road);

} // namespace rampwork::shell

#pragma GCC visibility pop

// The road drawn again along a new curve: when a curve was designed on
// segments of a road whose edges are drawn, the edges of the old segments go and
// the road is drawn along line 1, every unit of the curve and line 2, in the
// road's direction, its edges joined at each joint.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/traversepick.h"

// After ConnectCurveToAxisLines: SEL_ARC erases the plain arc the curve
// replaces (`middle`); the road picks (SEL_ROAD_ARC, SEL_ROAD_CURVE,
// SEL_ROAD_LINE) redraw the road; the others do nothing. For SEL_ROAD_CURVE
// and SEL_ROAD_LINE the lines are the pick state's firstPick and rightLine
// when these are set. The road, the chain of the curve's units and the line
// at its start are all found before any edge is erased: when one is missing
// a warning is printed and the drawing is left as it was.
void UpdateRoadAfterCurve(const HhQx::CQxData& curve, SELTYPE pick, const ads_name line1,
                          const ads_name middle, const ads_name line2);

#pragma GCC visibility pop

// Calculation lines: straight lines on "PP-DL-JCKJSX" from a point of a
// road ridge line to a point of the junction boundary, each end carrying
// the design elevation of its point as z. A ridge line and a second curve
// are divided into matching points and joined (`CreateCalcLines`); a ring
// road's two circles get radial lines where the existing lines meet the
// outer one (`CreateRingCalcLines`); a ridge chain can be picked by hand
// (`PickRidgeLineChain`). The junction-wide builders are members of the
// entity set (crosswayset.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbEntity;

namespace junctionwork {

class CCrossWayStake;

// A pair of points this near in plan gives no line.
inline constexpr double kShortestCalcLine = 0.01;

// One line from start to end on "PP-DL-JCKJSX" in model space.
bool AppendCalcLine(const AcGePoint3d& start, const AcGePoint3d& end);
// Puts a line on "PP-DL-JCKJSX"; false for any other entity.
bool SetCalcLineLayer(AcDbEntity* entity);

// Divides the ridge curve by the spacing (a lightweight polyline piece by
// piece between the break points) and the second curve into as many parts,
// pairs the points from the ends nearest each other and appends a line for
// every pair farther apart than 0.01. The ridge points take the roads'
// design elevations when junction stakes are given, else the elevations
// along the ridge between its control points; the second curve's points
// those along it. False when a curve is missing, either lacks a control
// point at an end ("\n基本控制点不够!!!"), both are circles, or the point
// lists differ in length.
bool CreateCalcLines(const AcDbCurve* ridge, const AcDbCurve* second, double spacing, CCrossWayStake* stakes,
                     const AcGePoint3dArray& breaks);

// The points where any two of the ridge lines cross in plan, each once,
// that lie on the curve.
AcGePoint3dArray RidgeBreakPoints(const AcDbObjectIdArray& ridges, const AcDbCurve* curve);

// The calculation lines of one sub-area: the boundary split at its two
// boundary points (sorted along it) must give the piece between them (three
// pieces of an open boundary, two of a closed one), and that piece is
// joined to the sub-area's ridge line, broken where the junction's ridge
// lines cross it. False when the split gives another number of pieces or
// the lines cannot be made.
bool CreateSubareaCalcLines(const AcDbCurve* ridge, const AcDbCurve* boundary, const AcGePoint3d& first,
                            const AcGePoint3d& second, double spacing, CCrossWayStake* stakes,
                            const AcDbObjectIdArray& ridges);

// Radial lines between two concentric circles of a ring road: one from the
// inner circle to each point where an existing calculation line meets the
// outer circle, the ends at the circles' elevations between their control
// points. With `report`, the absence of such lines is told in a message
// box. False when nothing could be built.
bool CreateRingCalcLines(AcDbObjectId outer, AcDbObjectId inner, bool report);
// The junction's ring pair: the circles on "RROAD" (outer) and "road"
// (inner) inside the boundary's extents; false unless there is exactly one
// of each.
bool FindRingCircles(AcDbObjectId boundary, AcDbObjectId& outer, AcDbObjectId& inner);

// Lets the user pick ridge lines and joins them into a temporary chain on
// "RROAD" (width 0.5); false when the first pick is left with Enter or the
// first curve is of no usable type.
bool PickRidgeLineChain(AcDbObjectId boundary, AcDbObjectId& chain);

// "dljck_createcalcline": the junction's calculation lines by the chosen
// mode; T, or nil when cancelled or refused.
int CreateCalcLineFn();
// "dljck_createcalclinefromanytwolines": the lines between two picked
// curves; no value, nil without a junction or on a declined stake check.
int CreateCalcLineFromTwoLinesFn();

} // namespace junctionwork

#pragma GCC visibility pop

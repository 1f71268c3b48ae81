// What every curve design does around the drawn curve: the centre-line lines
// joined to the new curve's tangent points (and a neighbouring curve told
// about its line's new end), the drawn units of a discarded curve erased,
// and the temporary arrow that shows the user a direction along the centre
// line.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/traversepick.h"

#include "db/dbid.h"

class AcGePoint3d;
class AcGeVector3d;

// Joins the traverse lines on "AXIS" to the curve's tangent points T1 and
// T2: each line along a segment of the curve's traverse has its IP end moved
// to the tangent point, a line left shorter than 0.001 is erased, a segment
// without a line gets a new one on "Axis", the common tangent of two IPs is
// erased; the curve's traverse points and those of a neighbouring curve at
// the line's far end follow. For SEL_ROAD_CURVE the pick state's firstPick
// and rightLine take the joined lines. False when a line cannot be opened
// for writing.
bool ConnectCurveToAxisLines(HhQx::CQxData& curve, SELTYPE pick);

// Erases the entity of every unit and resets the record.
void EraseQxDataEnts(HhQx::CQxData& curve);

// A closed arrow of seven vertices at `base` along `direction` (any non-zero
// length), colour 6, on "pp-com" when the drawing has that layer, sized by
// the view: viewsize / 7 long, shaft a fifth of that wide. The new entity's
// id (null when it could not be appended); the caller erases it.
AcDbObjectId DrawDirectionArrow(const AcGePoint3d& base, const AcGeVector3d& direction);

#pragma GCC visibility pop

// The channelising islands' shared geometry: a two-vertex arc polyline made
// an arc, side points projected off the crossing of two centre lines, the
// bisector of two crossing curves away from a reference point, and the piece
// of a curve between two points.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbXline;

namespace planworks {

// The island types in the order of the type list; the number is the type.
enum IslandType : int { kIslandA = 0, kIslandB1 = 1, kIslandB2 = 2, kIslandC = 3, kIslandD = 4 };

// The points derived from an island's picks: on the entry line, on the exit
// line, on the third line (types b2 and c: the kerb's middle).
struct IslandSidePoints {
    AcGePoint3d first, second, third;
};

// The lines picked for an island (type a uses two) and the points derived
// from them; `corner` is where type b1's two entry edges meet.
struct IslandPicks {
    AcDbObjectId lines[3];
    IslandSidePoints sides;
    AcGePoint3d corner;
};

// Asks for the lines of the island type (entity picks of lines, arcs and
// polylines), each highlighted and appended to `picked` as it comes (a
// two-vertex arc polyline made an arc first where the type takes an arc),
// then derives the side points. False when a pick is not completed or the
// lines do not suit the type (type b1's two entry edges on one another or
// apart: a message box).
bool SelectDesignLines(int type, IslandPicks& picks, AcDbObjectIdArray& picked);

// The curve offset by the distance towards the point and put on "PP-COM".
bool OffsetIslandLine(AcDbObjectId curve, double distance, const AcGePoint3d& towards, AcDbObjectId& copy);
// Types a and b1: the entry edge offset by W1 towards the second side point
// and the exit edge by W2 towards the first, both put on "PP-COM". False
// when an offset fails (an earlier copy may remain for the caller's undo).
bool OffsetEntryExit(AcDbObjectId entry, AcDbObjectId exit, double W1, double W2, const IslandSidePoints& sides,
                     AcDbObjectId& entryOffset, AcDbObjectId& exitOffset);
// Types b2, c and d: the first and second picks offset by W1 and W2 towards
// the third side point, the third pick by W towards the first side point,
// each put on "PP-COM". False at the first failure.
bool OffsetThreeLines(const AcDbObjectId (&picks)[3], double W1, double W2, double W, const IslandSidePoints& sides,
                      AcDbObjectId (&offsets)[3]);

// A lightweight polyline of two vertices whose segment bulges (by more
// than 0.00001) is replaced by an arc with its layer and colour in the
// current space; `curve` then names the arc. False, nothing changed, for
// any other entity.
bool ConvertArcPolyline(AcDbObjectId& curve);

// The points of the two curves nearest the reference point. When the way
// from the reference point to side1 crosses curve 2 (extended), side1 goes
// to the point of curve 1 10 units past their first crossing, on the side
// away from where it was; side2 likewise. False when the curves do not
// cross or do not open.
bool ProjectSidePoints(AcDbObjectId curve1, AcDbObjectId curve2, AcGePoint3d reference, AcGePoint3d& side1,
                       AcGePoint3d& side2);

// The xline through the first crossing of the two curves (extended) that
// bisects the angle from curve 1 to curve 2 as seen from the reference
// point; when the way from the reference point to the xline meets either
// curve (extended), the other bisector. False when they do not cross.
bool SetBisectorXline(const AcDbCurve* curve1, const AcDbCurve* curve2, AcGePoint3d reference, AcDbXline& xline);

// The piece of the curve between its points nearest point1 and point2 (a new
// curve, the caller's, not in the drawing; null when no piece runs between
// them). False only when the curve cannot be measured or broken.
bool CurvePieceBetween(AcDbCurve* curve, AcGePoint3d point1, AcGePoint3d point2, AcDbCurve*& piece);

} // namespace planworks

#pragma GCC visibility pop

// A road drawn point by point kept consistent with the roads it meets: a new
// centre-line piece's ends moved onto the crossing roads' centre lines, and
// the other roads that end at the piece brought to it.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace planworks {

// How far along the piece either way a crossing centre line is looked for,
// and how near the point its nearest point must lie.
inline constexpr double kCrossingSearchReach = 50;
inline constexpr double kCrossingNearest = 35;

// The crossing of the piece (both extended) with the nearest centre line on
// "AXIS" of another road (names compared without case; the piece itself left
// out) that crosses the piece's tangent within kCrossingSearchReach of the
// point and comes within kCrossingNearest of it; of two crossings the one
// nearer the point. False when there is none.
bool FindCrossingAxisPoint(const ads_name piece, AcGePoint3d point, const CString& roadName, AcGePoint3d& found);
// Whether another centre-line piece of the same road starts or ends where
// the piece's end nearer the point is (the road goes on through it).
bool IsAxisConnectedAtEnd(const ads_name piece, AcGePoint3d point);
// Moves the new piece's ends onto the crossing roads' centre lines near the
// two points (a line's start at the first and end at the second; an arc's
// ends wherever they are, the second point following the end that lies
// there) and gives the moved points back. False only when the piece is no
// line or arc or cannot be written.
bool ExtendAxisToCrossings(const ads_name piece, const CString& roadName, AcGePoint3d& first, AcGePoint3d& second);
// Brings every unstaked centre line of another road that crosses the piece
// or its outermost edges, and does not go on past the crossing, to the
// piece (RoadPub::JZ_Road_Ent with the road's half width). False when the
// piece has no edges on a side.
bool ProcessCrossingRoads(const ads_name piece, const CString& roadName);

} // namespace planworks

#pragma GCC visibility pop

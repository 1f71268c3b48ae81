// Deleting a road around a picked point: the whole road when it meets no
// other road, else the stretch between the nearest junctions on either side
// of the pick. At each junction bounding the stretch the crossing road's
// interrupted edges are joined again and the deleted stretch is cut out of
// the centre line. What is cleared is everything on the road layers ("AXIS",
// "road", "Xroad", "road-1") inside an outline chained from the outermost
// edges, the entities met at the junctions and construction lines, grown by
// one unit; the construction lines never stay in the drawing. Each deletion
// is one undo group, taken back whole when a step fails.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

class AcDbPolyline;

namespace RoadPub {

// How far the outline is grown before it selects.
inline constexpr double kDelOutlineGrow = 1.0;
// Chords an arc of the outline is replaced by.
inline constexpr int kDelOutlineArcParts = 24;
// A junction's point lying on an end of a centre line.
inline constexpr double kDelEndTol = road::kSamePoint;

// Deletes the road of the picked entity (its centre line or an edge) around
// the pick. A T-junction next to the pick (the crossing centre line ending
// on this road) is refused ("\n丁字路口不做处理。", false). Where junctions
// remain the junction overload's result is the result. False when the
// entity does not read or no centre line is found for an edge. True with
// nothing erased when no edges are found at the pick.
bool DelRoad(const ads_name entity, const ads_point pick);

// Deletes the stretch of the centre line between the last junction of
// `startSide` (those from `point` towards the centre line's start) and the
// first of `endSide`, to the centre line's end where a side has none.
// False, nothing changed, when a side of the road has no edge at the point
// ("\n选择点不合适，请重新选择。") or when a junction's edge end meets neither a
// joined nor a crossing entity. True with nothing erased when no edges are
// found at the point. The pieces chained into the outline are erased with
// it; the outline's clearing itself may find nothing left to erase.
bool DelRoad(const ads_name centre, const AcGePoint3d& point, CArray<IntEnt, IntEnt&>& startSide,
             CArray<IntEnt, IntEnt&>& endSide);

// Closes the in-memory outline (the caller's) and erases what lies on the
// road layers inside it grown by kDelOutlineGrow. False when nothing is
// selected.
bool DelRoad(AcDbPolyline* outline);
// The same for a polyline of the drawing; false when it does not open.
bool DelRoad(AcDbObjectId outline);

} // namespace RoadPub

#pragma GCC visibility pop

// Road ends on the plan: a road's centre line brought to a boundary entity
// (extended or trimmed to the crossing) with the same end of every edge line
// moved alike, the ends of a road's straight or curved edges moved by a
// vector or an angle, and two lines or arcs filleted with a radius that is
// first checked to fit. Entities of the current drawing, by entity name.
//
// The moves of several entities run as one undo group: when a later step
// fails, the group is taken back and nothing stays moved.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

namespace RoadPub {

// A pick closer than this to the boundary decides nothing: the fallback
// distance stands for it.
inline constexpr double kPickOnBoundary = 0.01;
// How far from the new start point the "RAVOV" direction point is put.
inline constexpr double kDirectionPointDist = 10.0;

// Brings the end of the centre line that faces the boundary (decided by the
// pick's distance from the boundary against the two ends') to the crossing
// of the extended centre line with the boundary nearer the pick, and moves
// the same end of the road's edges alike (LengthenLine for a line,
// LengthenArc for an arc). A centre line without a stake definition keeps
// its "RAVOV" direction point 10 units from its start, pointing as before.
// False, nothing changed, when the boundary is crossed not once or twice,
// the pick lies no farther from the boundary than either end, the centre
// line is no line or arc, or the edges cannot be moved.
bool JZ_Road_Ent(const ads_name centre, const ads_name boundary, AcGePoint3d pick, double fallback);
// Adds the shift to the start (atStart) or end point of every straight edge
// of the road, found across the centre line 1.01 shifts back from that end.
// False, nothing changed, when no edge is found or one is no line.
bool LengthenLine(const ads_name centre, bool atStart, AcGeVector3d shift);
// Adds the angle change to the start (atStart) or end angle of every curved
// edge of the arc centre line's road; edges that are no arcs are left. False
// when the centre line is no arc or no edge is found.
bool LengthenArc(const ads_name centre, bool atStart, double change);
// Fillets the two lines or arcs with the radius through the host's FILLET,
// picked one fifth of the way along each from their crossing nearest the
// reference point, after the largest radius that fits was asked for
// (kv_js_f_max). The new arc, its point on the first entity and its point on
// the second, its extended data removed. False for polylines, entities that
// do not cross, a radius over the largest that fits, or no new arc; FILLETRAD
// is as it was afterwards.
bool LineArcDj(const ads_name e1, const ads_name e2, double radius, AcGePoint3d ref, ads_name arc,
               AcGePoint3d& onFirst, AcGePoint3d& onSecond);

} // namespace RoadPub

#pragma GCC visibility pop

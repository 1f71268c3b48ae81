// The kerb arc at a corner where two edge entities meet: the arc of the
// radius tangent to both, both entities trimmed back to its tangent points.
// Lines and arcs are filleted by the host's FILLET after the drafting
// library's "KV_js_f_max" has said how large a radius fits, picked just
// beyond the arc's tangent points on the parts kept; two polylines by
// way of their offset copies (the arc centred on their crossing); a polyline
// meeting a line or an arc segment by segment, each segment near the corner tried
// as a temporary copy.
//
// Tangent point one always lies on entity one, tangent point two on entity
// two. The host's FILLETRAD, TRIMMODE and current layer are as before when
// these return. A failure after the fillet has run keeps what was already
// trimmed.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

namespace JckPub {

// Fillet ends matching entity ends, the extension tolerance, a point lying
// on a polyline segment, and the shortest chord between two tangent points.
inline constexpr double kFilletPointTol = road::kSamePoint;
// A radius below this is a sharp corner: no arc, the two entities meet.
inline constexpr double kSharpCornerRadius = 0.0001;

// Two lines or arcs. False when either is no line or arc, the radius does
// not fit, or the host's fillet fails. A sharp corner leaves `arc` as it was
// and gives both tangent points at the crossing.
bool LineArcDj(const ads_name one, const ads_name two, double radius, ads_name arc, AcGePoint3d& tangentOne,
               AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo);
// Lines, arcs, lightweight or heavy polylines. `corner` lies on the side of
// the stretches removed, near the crossing. False, nothing drawn, when the two
// do not cross even extended.
bool EntDjCopy(const ads_name one, const ads_name two, double radius, AcGePoint3d corner, ads_name arc,
               AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo);
// The same on ids; `arc` null when no arc was made. On failure the outputs
// are untouched.
bool EntDjCopy(AcDbObjectId one, AcDbObjectId two, double radius, AcGePoint3d corner, AcDbObjectId& arc,
               AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo);

} // namespace JckPub

#pragma GCC visibility pop

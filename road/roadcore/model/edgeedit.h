// Edits of plain edge entities: a stretch cut out of a curve, two collinear
// lines or two touching arcs of one circle merged into the first, and lines,
// arcs and lightweight polylines meeting end to end chained into one
// lightweight polyline. Each edit that changes several entities is one undo
// group, taken back when a later step fails.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbPolyline;

namespace RoadPub {

// Ends of a curve nearer than this to a break point are kept whole.
inline constexpr double kBreakEndTol = 0.1;
// Radii and centres of arcs merged agree within this; their ends may lie
// this far apart along the circle (overlapping or touching).
inline constexpr double kArcJoinTol = 0.01;
// Chained pieces join where their ends lie nearer than this.
inline constexpr double kChainTol = road::kJoinedEnds;

// Breaks the entity at `pt` with the host's "break". True when the command
// ran.
bool EntBreak(const ads_name ent, const ads_point pt);
// Removes the stretch of the curve between its points nearest p1 and p2. A
// point within kBreakEndTol of an end cuts nothing there: both so, the curve
// is erased; one so, the end stretch goes and one piece stays; neither, the
// middle goes and two pieces stay. Points at the same curve point change
// nothing (true). False when the entity is no curve or does not split.
bool EntBreak(const ads_name ent, AcGePoint3d p1, AcGePoint3d p2);

// Merges two collinear lines into the first, which then spans both (in its
// own direction); the second is erased. False, nothing changed, when they
// are not collinear (the host's global tolerance) or do not open.
bool LineJoinLine(const ads_name line1, const ads_name line2);

// Merges two arcs of one circle (radii and centres within kArcJoinTol) that
// touch or overlap into the first, which then spans both; the second is
// erased. False, nothing changed, for other circles, a gap between the
// arcs, or arcs that would close the circle.
bool ArcJoinArc(const ads_name arc1, const ads_name arc2);

// Chains `first` and the members of `ss` (lines, arcs, lightweight
// polylines; others ignored) that join it end to end within kChainTol,
// growing at the start and then at the end, into `pline` (an in-memory
// polyline the caller owns). A line or arc first is erased and gives the
// polyline its first segment, layer and colour; a lightweight polyline first
// is grown in place instead and `pline` stays untouched. Joined pieces are
// erased. False, nothing changed, when `first` is none of these.
bool PLineJoin(const ads_name first, const ads_name ss, AcDbPolyline* pline);
// The same into a new lightweight polyline appended to model space, or the
// polyline `first` grown in place; `newId` names the result. False, nothing
// added, when `first` is none of these.
bool PLineJoin(const ads_name first, const ads_name ss, AcDbObjectId& newId);

} // namespace RoadPub

#pragma GCC visibility pop

// Draping plan curves over a triangulated surface: lines follow the
// surface's section along them; arcs are split where they cross a triangle
// edge, each piece a helix running between the surface elevations of its
// ends. DrapeFeatureLines redraws feature lines over a surface.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/tin.h"
#include "sitemodel/model/feature.h"

#include "db/dbents.h"
#include "ge/circarc2d.h"

#include <utility>
#include <vector>

namespace sitemodel {

// An edge of the terrain as its two vertices.
using TinEdgeEnds = std::pair<CTerrainPoint, CTerrainPoint>;
// The edges a walk over the terrain from the location may cross next: at a
// vertex the outline of its star, on an edge the other two edges of its
// triangle and of the live triangle across, in a triangle its three edges.
std::vector<TinEdgeEnds> CrossingCandidates(Tin& tin, const TinLocation& at);

// The feature lines draped over the surface: each line's pieces replace it
// (the first keeps its id) on the feature-line layer of its drawing, the
// further pieces go to the current space. The surface's open status when
// it cannot be opened; lines that cannot be opened, converted or draped
// stay as they are.
Acad::ErrorStatus DrapeFeatureLines(const AcDbObjectId& surfaceId, const AcDbObjectIdArray& featureLineIds);
// The plan polyline of a chain: a vertex at each member's start (bulge 0
// for a line, tan(sweep / 4) for a helix, negated clockwise) and one at the
// end; `points` gets the 3-D points. False, `polyline` null, without members.
bool CurveToPolyline(const CCivilGeCompositeCurve3d& chain, AcDbPolyline*& polyline, AcGePoint3dArray& points);
bool FeatureLineToPolyline(const CCivilDbFeatureLine& line, AcDbPolyline*& polyline);
// New feature lines (the caller's, in no drawing) of the polyline draped
// over the terrain: one a continuous piece; one closed line when the pieces
// meet round.
void DrapePolyline(const AcDbPolyline& polyline, Tin& tin, AcArray<CCivilDbFeatureLine*>& lines);
// Appends the draped arc to the chain; false when its start is off the
// surface or it crosses no edge without lying in one face or on one edge.
bool DrapeArc(Tin& tin, const AcGeCircArc2d& arc, CCivilGeCompositeCurve3d& chain);
// The walk along the arc from `from` (located at `at`) across the edges it
// crosses, a helix a crossing; the last point reached. Each edge is crossed
// once and the walk only goes forward along the arc.
AcGePoint3d DrapeArcFrom(Tin& tin, const AcGeCircArc2d& arc, const TinLocation& at, const AcGePoint3d& from,
                         CCivilGeCompositeCurve3d& chain);
// The first crossing of the arc with the segment's plan trace beyond the
// angle `after` along the arc, at the segment's elevation there.
bool NextArcCrossing(const AcGeCircArc2d& arc, const AcGePoint3d& segmentStart, const AcGePoint3d& segmentEnd,
                     double after, AcGePoint3d& crossing);
// The sweep from the arc's start to the point (its closest point on the
// arc) in the arc's turning sense.
double AngleOnArc(const AcGeCircArc2d& arc, const AcGePoint2d& point);
double AngleOnArc(const AcGeCircArc2d& arc, const AcGePoint3d& point);

} // namespace sitemodel

#pragma GCC visibility pop

// The edge search across a centre line, Road::GetRoadEnt (declared with the
// Road record in roadcore/frame/roadrecords.h): from the centre's point
// nearest the pick point, square to the centre line, up to a search width on
// each side, the edge segments on "ROAD", "ROAD-1" and "XROAD" that run along
// the road there, nearest first (equal distances in the crossing search's
// order). Left is left of the direction from start to end (increasing stake
// with stakeOrder). A width of at most kDefaultWidthLimit takes the drawing's
// road-width range, kDefaultSearchWidth without one. strict takes only segments
// square to the search line within kEdgeSquareTol; otherwise an oblique segment
// counts when a segment joined at its start or end belongs to the same road.
// An empty side gives an empty list; the search fails when both are empty,
// the centre is not on "Axis" (any case) or has no nearest point.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

namespace RoadPub {

inline constexpr double kDefaultWidthLimit = 0.001;
inline constexpr double kDefaultSearchWidth = 50.0;
inline constexpr double kEdgeSquareTol = 0.015;
// Points and vectors compare within this throughout the search.
inline constexpr double kEdgeSearchTol = 0.001;

} // namespace RoadPub

#pragma GCC visibility pop

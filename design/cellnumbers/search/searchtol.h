// The closed-region search's tolerances: the setting they come from, the two
// tolerances of a run made from it, and the module's own fixed distances.
#pragma once
#pragma GCC visibility push(default)

namespace cellnumbers {

// The setting "AreaSearchTol" (section "Waste-All" of kvvrcfg.ini) when it
// is missing or unusable.
inline constexpr double kDefaultAreaSearchTol = 0.01;
// The drawing scale the setting is given for (1:500): the tolerances below
// are the setting × kSearchScale / 1000.
inline constexpr double kSearchScale = 500.0;
// Two curves are one curve when their ends and middles lie this close
// (their copies on the network layer, found again by a later run).
inline constexpr double kSameCurveDistance = 0.1;
// A curve whose ends lie this close is closed: it is no way on from a
// junction.
inline constexpr double kClosedCurveEnds = 0.0001;
// A walk is back at its start when a step lands this close to it (the
// start point itself, reached again along the start curve).
inline constexpr double kWalkClosing = 0.00001;
// A point changes a polygon's area by more than this when it lies off the
// polygon (the inside and outside test).
inline constexpr double kAreaChange = 0.00001;

// The tolerance of the boundary-line network: setting / 3 × scale / 1000
// (0.0016667 with the default setting).
double NetworkTolerance(double areaSearchTol);
// The tolerance of the region search and what follows it: setting × scale /
// 1000 (0.005 with the default setting).
double RegionTolerance(double areaSearchTol);

} // namespace cellnumbers

#pragma GCC visibility pop

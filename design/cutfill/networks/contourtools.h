// Tools on the contours of the contour layers ("PP-DX-DGXZ" natural,
// "PP-DX-DGXS" design): elevation points placed along them, the curves of
// a sample's layer moved onto the natural contour layer, and the check of
// their elevations against a range with the review and deletion of the
// invalid ones (with their own labels and points).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"

namespace cutfill {

// tf_dispersecontour, CheckContourElev and tf_quickconvert after their
// argument checks; kind 0 natural, 1 design.
int DisperseContours(int kind);
int CheckContourElevations(int kind);
void QuickConvert();

// Erases the contours, the elevation points of the kind lying on them (in
// plan within kOnContour) and the labels of their elevations within twice
// their height of them. Always true.
bool EraseContoursWithLabels(const AcDbObjectIdArray& contours, int kind);
// Some element equals the value within the tolerance.
bool ContainsValue(const AcGeDoubleArray& values, double value, double tolerance);

// How near a point lies to a contour to be one of its points.
inline constexpr double kOnContour = 0.01;

} // namespace cutfill

#pragma GCC visibility pop

// The benching line of a drawn cross-section: from a start and an end point
// on the section's natural ground line, the stair-shaped line that runs from
// the start to the end on or below the ground, by treads of equal horizontal
// length or risers of equal height. Everything is in the section's drawing
// coordinates in the XY plane (z = 0); step lengths are in drawing units.
// The functions belong to the benching dialog CWTJDlg and use none of its
// state.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbPolyline;

class CWTJDlg {
public:
    // Coordinates and points within this are the same.
    static constexpr double kStairTol = 0.001;
    // A point is a peak or a valley of the profile by more than this.
    static constexpr double kTurnTol = 0.0001;

    // The point straight above or below `point` on the ground curve; when
    // the vertical misses the curve, the curve's end nearer the point. 0 on
    // success, 1 (the out point untouched, the reason on the command line)
    // when the vertical meets the curve more than once or both ends are
    // equally near.
    static int ProjectToGround(const AcGePoint3d& point, const AcDbCurve* ground, AcGePoint3d& out);
    // Appends the ground's vertices lying strictly between the x of the two
    // points, in vertex order, none equal to the list's last point.
    static void AddGroundPointsBetween(const AcDbPolyline* ground, const AcGePoint3d& start, const AcGePoint3d& end,
                                       AcGePoint3dArray& points);
    // Sorts the points by their horizontal distance from the start (a
    // stable exchange sort: distances within kStairTol keep their order).
    static void SortByOffsetFromStart(const AcGePoint3d& start, AcGePoint3dArray& points);
    // The points with the step cuts of each monotonic run laid in: every
    // `step` horizontally, or every `step` in height; level runs get none.
    // False (out empty) for a step below kStairTol or not a number.
    static bool GetHorizontalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points);
    static bool GetVerticalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points);
    // The stair through the points: each step cut vertically at its upper
    // end and horizontally at its lower end; mid points of verticals gone.
    static void BuildStairPoints(AcGePoint3dArray& out, const AcGePoint3dArray& points);
    // Removes each point whose neighbours lie on the same vertical with it.
    static void RemoveMidPointsOnVerticals(AcGePoint3dArray& points);

private:
    static bool GetStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points, bool vertical);
};

#pragma GCC visibility pop

// The road drawn while its centre line is picked (the road drawing dialog's
// drawing mode, "hzdl"): from a start point each straight or arc element is
// drawn on "AXIS" and made a road at once with the dialog's first layout,
// name, grade and design speed. Besides plain picks the next point comes
// from a direction and distance (F), a reference point and axis (P, D), a
// snap angle by a line (V), two lines moved by distances (X) or survey
// coordinates (R); "U" steps back one element, "A" drags an arc. It lives
// here beside the arc jig it drags.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadgrade.h"

#include "ge/point3d.h"

class CPlanviewFiles;

// Runs the command loop until Enter, a cancel or a construction that fails;
// the caller hides the dialog before and shows it after. The system
// variables come back at the end (a SNAPANG set by V lasts for the command
// only).
void DrawPlanInteractive(CPlanviewFiles& dialog, RoadPub::RoadGrade grade);

// The point constructions from the current point: true with the point,
// false when cancelled or failed (the command then ends).
// F: a direction ("V" a picked line's, plus an angle) and a distance.
bool GetPointByDirDist(const AcGePoint3d& current, AcGePoint3d& point);
// P: a reference point, an axis direction and the increments along and
// across it.
bool GetPointByRefAxis(const AcGePoint3d& current, AcGePoint3d& point);
// D: a reference point, the increments along and across the axis ("Z" a new
// axis angle or, with "X", a picked line's direction first).
bool GetPointByRefPoint(const AcGePoint3d& current, AcGePoint3d& point);
// V: SNAPANG set to a picked line's direction plus an added angle.
bool SetSnapAngleByLine();
// X: two picked lines, each moved by its distance towards the midpoint of
// the two picks; their intersection. Parallel lines fail.
bool GetPointByTwoLines(const AcGePoint3d& current, AcGePoint3d& point);
// R: the easting and northing of a survey point, in drawing coordinates by
// the drawing's coordinate relation.
bool GetPointBySurveyCoord(const AcGePoint3d& current, AcGePoint3d& point);

#pragma GCC visibility pop

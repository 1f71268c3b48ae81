// Tidying a junction's contours after they are drawn: closing nearly closed
// ones, turning polylines into splines, thinning their points and rounding
// their corners with arcs; and the point edits of one contour (vertices
// removed by picking, a fit point added to a spline).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"

#include <vector>

namespace junctionwork {

// The precisions the tidying commands offer when the user presses Enter.
inline constexpr double kDefaultCloseGap = 5.0;
inline constexpr double kDefaultPredigestPrecision = 0.1;

// The contours to tidy: all of the junction's (Enter or "All" at the
// keyword prompt) or the curves on "PP-DL-JCKDGX" the user selects
// ("Select"). False when there is no junction to take them from, nothing is
// selected or the user cancels.
bool SelectContoursToTidy(AcDbObjectIdArray& ids);

// Closes every curve whose start and end lie nearer than the gap: a
// lightweight polyline by its closed flag, a spline through fit points by
// ending it at its first fit point again, one of control points only by its
// closed flag. The number closed.
int CloseContourCurves(const AcDbObjectIdArray& ids, double gap);
// Replaces every lightweight polyline of the list by a spline through its
// vertices (fit points, order 4, fit tolerance 0; a closed polyline gives a
// spline that comes back to its first vertex) with its properties; other
// curves are passed over. The list then holds the new splines. The number
// made, or -1 when model space cannot be written; ESC keeps what was made.
int ConvertCurvesToSplines(AcDbObjectIdArray& ids);
// The tolerances the thinning runs at for a precision: 0.01, 0.11, 0.21 ...
// while they do not exceed it, then the precision itself.
std::vector<double> PredigestTolerances(double precision);
// Thins the fit points or vertices of every curve at each tolerance of
// PredigestTolerances (ids of replaced splines are updated). False when ESC
// stopped it.
bool PredigestContours(AcDbObjectIdArray& ids, double precision);

// The LISP functions: "dljck_contourclosed", "dljck_convertcurvetocontour",
// "dljck_contourpredigest" and "dljck_arccontour" (T, nil when no contours
// were chosen or a precision prompt was cancelled); "dljck_contourdeletepoint"
// and "dljck_contouraddpoint" (nil when nothing was picked).
int ContourClosedFn();
int ConvertCurveToContourFn();
int ContourPredigestFn();
int ArcContourFn();
int ContourDeletePointFn();
int ContourAddPointFn();

} // namespace junctionwork

#pragma GCC visibility pop

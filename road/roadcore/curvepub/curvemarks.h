// Drawing edits of curves: the extraction marks that tell the cross-section
// extraction which curves (and which of their ends) to take, offsets added
// to the drawing, the vertices of an offset polyline, the closed boundary
// around a point among given curves, and fit-point edits of splines.
//
// Marks are extended data of one application each (sharedconsts.h):
// g_strExtractPointMark holds a 1070 integer, the ExtractType;
// g_strExtractEntMark holds 1070 = 10 (not extracted), or 13 (extracted as a
// line) followed by a 1000 GUID text shared by the curves marked together.
// Writing a mark replaces the application's earlier data on the curve.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbPolyline;
class AcDbSpline;

namespace CurvePub {

// Which ends of a curve the extraction takes.
enum ExtractType {
    kExtractNoPoint = 0,
    kExtractStartPoint = 1,
    kExtractEndPoint = 2,
    kExtractBothPoints = 3
};

// The extraction-point mark; true when written. A curve open for read is
// upgraded to write. False for null, an id that does not open for write or
// a name without an id.
bool MarkExtractPoint(AcDbCurve* curve, ExtractType kind);
bool MarkExtractPoint(AcDbObjectId curve, ExtractType kind);
bool MarkExtractPoint(ads_name curve, ExtractType kind);
// The entity mark 10: not to be extracted.
bool MarkEntAsNotExtract(AcDbCurve* curve);
bool MarkEntAsNotExtract(AcDbObjectId curve);
// The entity mark 13 with one new GUID on every listed curve that opens for
// write (the others are passed over); true.
bool MarkEntsAsLine(const AcDbObjectIdArray& curves);

// The curve offset |distance| towards the reference point (curvemeasure.h)
// appended to a block: the given one when valid, else the source's owner,
// else the active layout's. True with the new entity.
bool OffsetCurve(ads_name curve, double distance, ads_point reference, ads_name result);
bool OffsetCurve(AcDbObjectId curve, double distance, AcGePoint3d reference, AcDbObjectId& result);
bool OffsetCurve(const AcDbCurve* curve, double distance, ads_point reference, ads_name result,
                 AcDbObjectId block);

// Appends the vertices of the polyline offset by the distance (outwards of
// a counter-clockwise outline, the other way of a clockwise or open one),
// each arc's interior divided into `arcParts`; a point within 0.5 in plan
// of one already in the array is not appended.
void AsPointArray(const AcDbPolyline* polyline, AcGePoint3dArray& points, int arcParts, double distance);

// The closed boundary the host's BOUNDARY command finds around the point
// among the curves (polylines taken apart for it), as a new curve of the
// caller's; false when none was found. The drawing keeps none of the
// temporary pieces nor the boundary.
bool CurveFindBoundary(const AcDbObjectIdArray& curves, const AcGePoint3d& point, AcDbCurve*& boundary);

// Inserts the point as a new fit point where it falls along the spline:
// after every fit point that lies no farther along than the point's foot on
// the spline, so a point behind the start comes first and one beyond the
// end last. The new fit point's index; -1 for null or a spline defined by
// control points only (left as it is).
int SplineAddPoint(AcDbSpline* spline, const AcGePoint3d& point);
// Removes the fit point nearest along the spline to the point's projection
// (the first of equally near ones); a spline without fit points is left as
// it is. 1, or 0 for null.
int SplineDelPoint(AcDbSpline* spline, const AcGePoint3d& point);

} // namespace CurvePub

#pragma GCC visibility pop

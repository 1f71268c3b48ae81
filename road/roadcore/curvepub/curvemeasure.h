// Measuring curves of the drawing: the direction of a curve or of a chain
// piece at a point, lengths along a curve, projections onto a curve (with
// the end correction), the ends and the middle of a curve, and the curve of
// a set nearest a point. Curves are opened for read by id, or by entity name
// (a name without an id fails at once), and closed before return. A curve
// that does not open, or a host query that fails, gives the failure result
// with the out-arguments unchanged.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class SptIdEpt;
template <class TYPE, class ARG_TYPE> class CArray;

namespace CurvePub {

// A new curve (the caller's, in no drawing) offset |distance| from the
// curve towards the reference point's side; true when one was made. Any
// curve `out` holds is deleted and `out` cleared first. The work is done
// with the reference point moved to the origin.
bool OffsetCurve(const AcDbCurve* curve, double distance, AcGePoint3d reference, AcDbCurve*& out);

// The direction angle (radians, 0 to 2π) at the curve point nearest the
// given point (no extension): along the curve's own direction in the forms
// without a piece; along the piece (from its start point towards its end
// point, which may run against the curve) in the others.
bool GetAngAtPt(ads_name curve, AcGePoint3d point, double& angle);
bool GetAngAtPt(AcDbObjectId curve, AcGePoint3d point, double& angle);
bool GetAngAtPt(ads_name curve, AcGePoint3d start, AcGePoint3d end, AcGePoint3d point, double& angle);
bool GetAngAtPt(AcDbObjectId curve, AcGePoint3d start, AcGePoint3d end, AcGePoint3d point, double& angle);
bool GetAngAtPt(const SptIdEpt& piece, AcGePoint3d point, double& angle);
// One angle a point, appended in order, projecting onto the curve extended;
// nothing appended when one point fails.
bool GetAngAtPt(const SptIdEpt& piece, const AcGePoint3dArray& points, CArray<double, double>& angles);

// The curve's length (the distance at its end parameter).
bool GetCurveLength(AcDbObjectId curve, double& length);
bool GetCurveLength(ads_name curve, double& length);
// The length between the projections P1, P2 of the two points: d(P2) when
// P1 is the start point (0.001; so on a closed curve), L − d(P2) when P1 is
// the end point, else d(P1) − d(P2), negative when P1 lies before P2.
bool GetCurveLength(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second, double& length);
bool GetCurveLength(ads_name curve, AcGePoint3d first, AcGePoint3d second, double& length);

// The curve point nearest the point: mode 0 on the curve itself; mode 1 on
// the curve extended, where a projection onto an end that is not square to
// the curve moves along the perpendicular through the point to where it
// meets the extended curve; any other mode on the extended curve.
bool GetPtOnCurve(AcDbObjectId curve, AcGePoint3d point, AcGePoint3d& result, int mode);
bool GetPtOnCurve(ads_name curve, AcGePoint3d point, AcGePoint3d& result, int mode);

// True unless the host rejects the point as invalid input for the curve's
// distance at a point (false for a null curve or one that does not open).
bool IsPtOnCurve(AcGePoint3d point, const AcDbCurve* curve);
bool IsPtOnCurve(AcGePoint3d point, AcDbObjectId curve);
bool IsPtOnCurve(AcGePoint3d point, ads_name curve);

// The start, the end and the point at half the curve's length.
bool GetCurvePt(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle);
bool GetCurvePt(AcDbObjectId curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle);
bool GetCurvePt(ads_name curve, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle);

// |d(P1) − d(P2)| for the projections (no extension) of the two points.
bool GetDistPt1ToPt2(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second, double& distance);
bool GetDistPt1ToPt2(ads_name curve, AcGePoint3d first, AcGePoint3d second, double& distance);

// The index of the curve nearest the point in plan (the earliest of equally
// near ones), its id and its nearest point (z = 0); -1 when none. Lines,
// arcs and lightweight, 2D and 3D polylines (the closing segment of a closed
// polyline not counted); any other kind gives -1 with the trace
// "\n不支持的路线数据格式(1)!".
int GetClosestObj_Pt(const AcDbObjectIdArray& curves, AcGePoint3d point, AcDbObjectId& nearestId,
                     AcGePoint3d& nearestPoint);
// The same over the pieces' entities; the index is the piece's.
int GetClosestObj_Pt(const CArray<SptIdEpt, SptIdEpt&>& pieces, AcGePoint3d point, AcDbObjectId& nearestId,
                     AcGePoint3d& nearestPoint);

} // namespace CurvePub

namespace PointPub {
// Whether the point equals the curve's start or end within the tolerance;
// false when the curve's ends do not read.
bool IsSptOrEpt(ads_name curve, AcGePoint3d point, double tolerance);
} // namespace PointPub

#pragma GCC visibility pop

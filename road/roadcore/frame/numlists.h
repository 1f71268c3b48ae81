// Small numeric helpers: a number's text without trailing zeros, a debugger
// trace, sorting and thinning number lists, an elevation between two points
// by plan position, and the point-array operations of PointPub. Stateless.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "ge/gearrays.h"
#include "ge/plane.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

template <class TYPE, class ARG_TYPE> class CArray;
template <class T> class AcArray;
namespace DL {
struct Point2d;
}

namespace DL {

// The value with that many decimals; when the text has a point, trailing
// zeros and then the point are removed ("1.5", "2", "10").
CString ConvertDoubleToString(double value, int decimals);

// The formatted text (at most 511 characters) to the debugger output.
void ArxTraceText(const wchar_t* text);
template <class... Args> void ArxTrace(const wchar_t* format, const Args&... args) {
    std::wstring text = platform::Format(format, args...);
    if (text.size() > 511) text.resize(511);
    ArxTraceText(text.c_str());
}

// Sorts ascending and removes values equal within the tolerance to one kept
// (a negative tolerance is the configured comparison tolerance).
void SortDoubleArray(CArray<double, double>& values, double tolerance);
// Of neighbours closer than the tolerance the earlier goes, repeatedly; not
// sorted.
void RemoveSameParam(AcArray<double>& values, double tolerance);

// The point's z between the two points' elevations by its plan position:
// kind 0 linear, 1 and 2 curved (others count as 0). P1 and P2 at one plan
// position give P1's z.
void CalcPoint(const AcGePoint3d& first, const AcGePoint3d& second, int kind, AcGePoint3d& point);
// The same with kind 3 taken as 0; another kind is traced and z kept.
void CalcPoint_New(const AcGePoint3d& first, const AcGePoint3d& second, int kind, AcGePoint3d& point);

} // namespace DL

namespace PointPub {

// Removes end points within the tolerance of their inner neighbour, keeping
// at least two points.
void ReducePointArrayAtEnd(AcGePoint3dArray& points, double tolerance);
// Removes each point nearer than the tolerance to the next (3D); the last
// point always stays.
void ReducePointArray(AcGePoint3dArray& points, double tolerance);
// For each of the others in turn, removes every point but the last nearer
// than the tolerance to it (3D).
void ReducePointArray(AcGePoint3dArray& points, const AcGePoint3dArray& others, double tolerance);
// The first point whose plan distance in the plane is at most the tolerance;
// -1 when none.
int FindPointAtPointArray(const AcGePoint3dArray& points, const AcGePoint3d& point, double tolerance,
                          AcGePlane plane = AcGePlane::kXYPlane);
// Keeps, in order, each point with no kept point within the tolerance in plan.
void RemoveRepeatPoint(AcGePoint3dArray& points, double tolerance);
// Leaves the array as it is.
void RemovaSamePoint(AcGePoint3dArray& points, double tolerance);

void AcGePoint3dArrayToAcGePoint2dArray(const AcGePoint3dArray& from, AcGePoint2dArray& to);
void AcGePoint2dArrayToAcGePoint3dArray(const AcGePoint2dArray& from, AcGePoint3dArray& to);
// The plan points of the road data files, appended as (x, y) and (x, y, 0).
void Point2dArrayToAcGePoint2dArray(const CArray<DL::Point2d, DL::Point2d&>& from, AcGePoint2dArray& to);
void Point2dArrayToAcGePoint3dArray(const CArray<DL::Point2d, DL::Point2d&>& from, AcGePoint3dArray& to);

// Distance of the two points projected into the plane.
double PlaneDist(const AcGePoint3d& a, const AcGePoint3d& b, AcGePlane plane = AcGePlane::kXYPlane);
// Angle (0 to 2π) in the plane of the vector from the second point to the
// first.
double PlaneAngle(const AcGePoint3d& first, const AcGePoint3d& second, AcGePlane plane = AcGePlane::kXYPlane);

} // namespace PointPub

#pragma GCC visibility pop

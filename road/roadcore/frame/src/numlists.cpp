#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"
#include "mfc/collections.h"
#include "roadstore/dlpoint.h"
#include "win/debugout.h"

#include <cmath>

namespace {

// Points this near in plan are one point for the elevation interpolation.
constexpr double kSamePlanPoint = 1e-6;

// The elevation of `point` between P1 and P2: the kinds' coefficients of the
// polynomial in the plan distance from P1 to P2.
void Interpolate(const AcGePoint3d& p1, const AcGePoint3d& p2, int kind, AcGePoint3d& point) {
    if (PointPub::PlaneDist(point, p1) < kSamePlanPoint) {
        point.z = p1.z;
        return;
    }
    if (PointPub::PlaneDist(point, p2) < kSamePlanPoint) {
        point.z = p2.z;
        return;
    }
    const double length = PointPub::PlaneDist(p1, p2);
    if (length < kSamePlanPoint) { // no direction between them: P1's elevation
        point.z = p1.z;
        return;
    }
    double r = PointPub::PlaneDist(point, p2);
    double c1 = 0, c2 = 0, c3 = 0;
    switch (kind) {
    case 1:
        r *= 2;
        c1 = 1 / r;
        c2 = 2 / (r * r);
        break;
    case 2:
        r *= 2;
        c1 = 1 / r;
        c3 = 4 / (r * r * r);
        break;
    default:
        c1 = 1 / r;
    }
    const double e = ((c3 * length + c2) * length + c1) * length;
    point.z = p2.z - (p2.z - p1.z) / e;
}

} // namespace

namespace DL {

CString ConvertDoubleToString(double value, int decimals) {
    CString text = KV::FloatToStr(value, decimals);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

void ArxTraceText(const wchar_t* text) {
    OutputDebugStringW(text);
}

void SortDoubleArray(CArray<double, double>& a, double tolerance) {
    for (INT_PTR i = 0; i < a.GetSize() - 1; ++i) {
        for (INT_PTR j = i + 1; j < a.GetSize();) {
            if (KV::IsDoubleEQ(a[i], a[j], tolerance)) {
                a.RemoveAt(j);
                continue;
            }
            if (a[j] < a[i]) {
                const double t = a[i];
                a[i] = a[j];
                a[j] = t;
            }
            ++j;
        }
    }
}

void RemoveSameParam(AcArray<double>& values, double tolerance) {
    if (values.length() < 2) return;
    for (int i = 0; i < values.length() - 1;) {
        if (std::fabs(values[i + 1] - values[i]) < tolerance)
            values.removeAt(i);
        else
            ++i;
    }
}

void CalcPoint(const AcGePoint3d& first, const AcGePoint3d& second, int kind, AcGePoint3d& point) {
    Interpolate(first, second, kind == 1 || kind == 2 ? kind : 0, point);
}

void CalcPoint_New(const AcGePoint3d& first, const AcGePoint3d& second, int kind, AcGePoint3d& point) {
    if (kind < 0 || kind > 3) {
        DebugPrintf(L"\nUnexpect CalcPoint_New kind:%d", kind);
        return;
    }
    Interpolate(first, second, kind == 3 ? 0 : kind, point);
}

} // namespace DL

namespace PointPub {

void ReducePointArrayAtEnd(AcGePoint3dArray& points, double tolerance) {
    for (int pass = 0; pass < 2; ++pass) {
        while (points.length() > 2 && points[0].distanceTo(points[1]) <= tolerance)
            points.removeAt(0);
        points.reverse();
    }
}

void ReducePointArray(AcGePoint3dArray& points, double tolerance) {
    for (int i = 0; i < points.length() - 1;) {
        if (points[i].distanceTo(points[i + 1]) < tolerance)
            points.removeAt(i);
        else
            ++i;
    }
}

void ReducePointArray(AcGePoint3dArray& points, const AcGePoint3dArray& others, double tolerance) {
    for (int k = 0; k < others.length(); ++k)
        for (int i = 0; i < points.length() - 1;) {
            if (points[i].distanceTo(others[k]) < tolerance)
                points.removeAt(i);
            else
                ++i;
        }
}

int FindPointAtPointArray(const AcGePoint3dArray& points, const AcGePoint3d& point, double tolerance,
                          AcGePlane plane) {
    for (int i = 0; i < points.length(); ++i)
        if (PlaneDist(points[i], point, plane) <= tolerance) return i;
    return -1;
}

void RemoveRepeatPoint(AcGePoint3dArray& points, double tolerance) {
    const AcGePoint3dArray all = points;
    points.setLogicalLength(0);
    for (int i = 0; i < all.length(); ++i)
        if (FindPointAtPointArray(points, all[i], tolerance) < 0) points.append(all[i]);
}

void RemovaSamePoint(AcGePoint3dArray&, double) {}

void AcGePoint3dArrayToAcGePoint2dArray(const AcGePoint3dArray& from, AcGePoint2dArray& to) {
    for (int i = 0; i < from.length(); ++i)
        to.append(AcGePoint2d(from[i].x, from[i].y));
}

void AcGePoint2dArrayToAcGePoint3dArray(const AcGePoint2dArray& from, AcGePoint3dArray& to) {
    for (int i = 0; i < from.length(); ++i)
        to.append(AcGePoint3d(from[i].x, from[i].y, 0.0));
}

void Point2dArrayToAcGePoint2dArray(const CArray<DL::Point2d, DL::Point2d&>& from, AcGePoint2dArray& to) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        to.append(AcGePoint2d(from[i].x, from[i].y));
}

void Point2dArrayToAcGePoint3dArray(const CArray<DL::Point2d, DL::Point2d&>& from, AcGePoint3dArray& to) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        to.append(AcGePoint3d(from[i].x, from[i].y, 0.0));
}

double PlaneDist(const AcGePoint3d& a, const AcGePoint3d& b, AcGePlane plane) {
    return plane.paramOf(a).distanceTo(plane.paramOf(b));
}

double PlaneAngle(const AcGePoint3d& first, const AcGePoint3d& second, AcGePlane plane) {
    return (plane.paramOf(first) - plane.paramOf(second)).angle();
}

} // namespace PointPub

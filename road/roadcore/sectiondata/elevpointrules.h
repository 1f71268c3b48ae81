// Elevation points: point entities tagged "ZRBG" (natural), "SJBG" (design)
// or "YHBG" (other), the elevation under group 1040; the rules that turn one,
// two or three of them into an elevation at a location.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point3d.h"

namespace elevpoints {

// The elevation at (x, y) of the plane through three points; nearly
// collinear points give z1 when the others agree within 0.001, else the
// mean.
double PlaneElevation(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2,
                      const AcGePoint3d& p3);
// The values of two points weighted by the foot of the perpendicular from
// `at` on P1P2; P1's values when both distances vanish.
void TwoPointValues(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2, double s1, double s2,
                    double& natural, double& design);
// True when the location lies in the triangle or on its border (areas
// within 0.001).
bool IsPointInTriangle(const AcGePoint3d& at, const AcGePoint3d& a, const AcGePoint3d& b,
                       const AcGePoint3d& c);
// The absolute area of the polygon through the list's points; 0 below three.
double ChainArea(const resbuf* points);
// The first real (1040) of the application's extended data, else -5001.0.
double GetXDataReal(const ads_name entity, const wchar_t* app);
bool HasXDataApp(const ads_name entity, const wchar_t* app);

} // namespace elevpoints

#pragma GCC visibility pop

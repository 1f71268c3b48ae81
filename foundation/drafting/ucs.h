// Conversions between the world coordinate system and the current user
// coordinate system of the drawing: points, point arrays, result-buffer
// lists and angles.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

struct resbuf;

namespace KV {

AcGePoint3d wcs2ucsPt3(const AcGePoint3d& p);
AcGePoint3d wcs2ucsPt3(const double p[3]);
AcGePoint3d ucs2wcsPt3(const AcGePoint3d& p);
AcGePoint3d ucs2wcsPt3(const double p[3]);
void ads_pt_u2w(double p[3]);
// Converts every 2D and 3D point item in place; returns the list.
resbuf* wcs2ucsRbRet(resbuf* list);
AcGePoint3dArray wcs2ucsAry(const AcGePoint3dArray& points);
// The angle (degrees) less the rotation of the UCS about Z.
double ucsAngleXZ(double angleDegrees);

} // namespace KV

#pragma GCC visibility pop

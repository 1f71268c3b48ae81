// World and user coordinate systems, from the UCS of the current drawing.
#include "drafting/ucs.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include "drafting/entcreate.h"

#include "db/dbmain.h"

#include <cmath>

namespace KV {

namespace {

// Converts points between world and user coordinates, reading the current drawing's UCS afresh for
// each point. CurrentUcs supplies an origin and three axes; wcs2ucsPt3 projects the offset from
// that origin onto the axes, and ucs2wcsPt3 adds the scaled axes back to it. The list, array and
// angle helpers go through these two.
struct Ucs {
    AcGePoint3d origin;
    AcGeVector3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

Ucs CurrentUcs() {
    Ucs u;
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return u;
    u.origin = db->ucsorg();
    AcGeVector3d x = db->ucsxdir(), y = db->ucsydir();
    // An axis too short to normalise leaves the world axes in place, while the origin already read
    // is kept.
    if (x.length() <= ge::kZeroLength || y.length() <= ge::kZeroLength) return u;
    u.x = x.normalize();
    u.y = y.normalize();
    u.z = u.x.crossProduct(u.y);
    u.z.normalize();
    return u;
}

} // namespace

AcGePoint3d wcs2ucsPt3(const AcGePoint3d& p) {
    Ucs u = CurrentUcs();
    AcGeVector3d d = p - u.origin;
    return AcGePoint3d(d.dotProduct(u.x), d.dotProduct(u.y), d.dotProduct(u.z));
}

AcGePoint3d wcs2ucsPt3(const double p[3]) {
    return wcs2ucsPt3(AcGePoint3d(p[0], p[1], p[2]));
}

AcGePoint3d ucs2wcsPt3(const AcGePoint3d& p) {
    Ucs u = CurrentUcs();
    return u.origin + u.x * p.x + u.y * p.y + u.z * p.z;
}

AcGePoint3d ucs2wcsPt3(const double p[3]) {
    return ucs2wcsPt3(AcGePoint3d(p[0], p[1], p[2]));
}

void ads_pt_u2w(double p[3]) {
    AcGePoint3d w = ucs2wcsPt3(p);
    p[0] = w.x;
    p[1] = w.y;
    p[2] = w.z;
}

resbuf* wcs2ucsRbRet(resbuf* list) {
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) continue;
        AcGePoint3d u = wcs2ucsPt3(rb->resval.rpoint);
        rb->resval.rpoint[0] = u.x;
        rb->resval.rpoint[1] = u.y;
        // A 2D point keeps its third number unchanged.
        if (rb->restype == RT3DPOINT) rb->resval.rpoint[2] = u.z;
    }
    return list;
}

AcGePoint3dArray wcs2ucsAry(const AcGePoint3dArray& points) {
    AcGePoint3dArray out;
    for (int i = 0; i < points.length(); ++i)
        out.append(wcs2ucsPt3(points[i]));
    return out;
}

// The origin cancels out in u1 - u0, so only the axes matter. With UCS X along world Y, (1, 1)
// reads as (1, -1): a is 45 - (-45) = 90 degrees, and 30 becomes -60.
double ucsAngleXZ(double angleDegrees) {
    AcGePoint3d w0(0, 0, 0), w1(1, 1, 0);
    AcGePoint3d u0 = wcs2ucsPt3(w0), u1 = wcs2ucsPt3(w1);
    AcGeVector3d du = u1 - u0, dw = w1 - w0;
    // Angle from the UCS direction to the WCS direction about Z.
    double a = std::atan2(dw.y, dw.x) - std::atan2(du.y, du.x);
    a = std::fmod(a, 2 * ge::kPi);
    if (std::fabs(a) <= ge::kOnCurveTol) return angleDegrees; // radians
    return angleDegrees - a * 180.0 / ge::kPi;
}

} // namespace KV

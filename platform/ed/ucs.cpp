// The current user coordinate system of a drawing and the conversions
// between the world, the UCS, the display and an entity's own system.
// Prompts answer in the UCS; the database holds world coordinates.
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "edimpl.h"
#include "editkit.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

// The UCS-to-world matrix of the current drawing (identity without one).
AcGeMatrix3d ucsToWorld() {
    AcGeMatrix3d m;
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return m;
    AcGeVector3d x = db->ucsxdir(), y = db->ucsydir();
    if (x.length() <= ge::kZeroLength || y.length() <= ge::kZeroLength) return m;
    m.setCoordSystem(db->ucsorg(), x, y, x.crossProduct(y));
    return m;
}

// The entity coordinate system of a normal (the arbitrary axis rule).
AcGeMatrix3d ecsToWorld(AcGeVector3d n) {
    AcGeMatrix3d m;
    if (n.length() <= ge::kZeroLength) return m;
    n.normalize();
    AcGeVector3d ax, ay;
    ge::arbitraryAxes(n, ax, ay);
    m.setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
    return m;
}

bool entityNormal(const ads_name en, AcGeVector3d& n) {
    resbuf* data = acdbEntGet(en);
    if (!data) return false;
    n = AcGeVector3d::kZAxis;
    for (resbuf* r = data; r; r = r->rbnext)
        if (r->restype == 210)
            n = AcGeVector3d(r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
    acutRelRb(data);
    return true;
}

// The matrix from a coordinate system named by a result buffer to the world.
bool systemToWorld(const resbuf* rb, AcGeMatrix3d& m) {
    if (!rb) return false;
    if (rb->restype == RTSHORT) {
        switch (rb->resval.rint) {
        case 0: // world
        case 2: // display: the view looks down on the world
        case 3: // paper-space display
            m = AcGeMatrix3d::kIdentity;
            return true;
        case 1:
            m = ucsToWorld();
            return true;
        default:
            return false;
        }
    }
    if (rb->restype == RT3DPOINT) {
        m = ecsToWorld(AcGeVector3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
        return true;
    }
    if (rb->restype == RTENAME) {
        AcGeVector3d n;
        if (!entityNormal(rb->resval.rlname, n)) return false;
        m = ecsToWorld(n);
        return true;
    }
    return false;
}

void apply(const AcGeMatrix3d& m, const double p[3], double out[3], bool displacement) {
    if (displacement) {
        AcGeVector3d v(p[0], p[1], p[2]);
        v.transformBy(m);
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    } else {
        AcGePoint3d q(p[0], p[1], p[2]);
        q.transformBy(m);
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
    }
}

} // namespace

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
    AcGeMatrix3d a, b;
    if (!pt || !result || !systemToWorld(from, a) || !systemToWorld(to, b)) return RTERROR;
    AcGeMatrix3d back;
    if (!b.inverse(back, ge::kZeroLength)) return RTERROR;
    double tmp[3];
    apply(back * a, pt, tmp, disp != 0);
    ads_point_set(tmp, result);
    return RTNORM;
}

bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec) {
    if (!p || !q) return false;
    double tmp[3];
    apply(ucsToWorld(), p, tmp, vec);
    ads_point_set(tmp, q);
    return true;
}

bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec) {
    if (!p || !q) return false;
    // A drawing may give axes that span no space.
    AcGeMatrix3d back;
    if (!ucsToWorld().inverse(back, ge::kZeroLength)) return false;
    double tmp[3];
    apply(back, p, tmp, vec);
    ads_point_set(tmp, q);
    return true;
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat) {
    mat = ucsToWorld();
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat) {
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return Acad::eNoDatabase;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    mat.getCoordSystem(origin, x, y, z);
    // Only orthonormal, right-handed systems are coordinate systems.
    const double tol = ge::kRelTol;
    if (std::fabs(x.length() - 1) > tol || std::fabs(y.length() - 1) > tol ||
        std::fabs(x.dotProduct(y)) > tol || (x.crossProduct(y) - z).length() > ge::kOnCurveTol)
        return Acad::eInvalidInput;
    return db->setUcs(origin, x, y);
}

namespace ed::detail {

AcGePoint3d ToPoint(const double p[3]) {
    double w[3];
    UcsToWcs(p, w);
    return AcGePoint3d(w[0], w[1], w[2]);
}

void UcsToWcs(const double in[3], double out[3]) {
    acdbUcs2Wcs(in, out, false);
}

bool UcsIsWorld() {
    return ucsToWorld().isEqualTo(AcGeMatrix3d::kIdentity);
}

} // namespace ed::detail

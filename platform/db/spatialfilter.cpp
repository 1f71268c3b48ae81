/*
 * Keeps a clip outline with its plane, two clip distances and an on/off switch, and carries them
 * through DWG and DXF. Callers change the definition as a whole through setDefinition, which
 * checks it before storing. The DWG pair reads and writes the members in one fixed order, so the
 * two methods must change together. The DXF reader gathers the groups into locals first and stores
 * them in one go once they make a usable outline.
 */
#include "db/dbfiler.h"
#include "db/dbspfilt.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbSpatialFilter, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        SPATIAL_FILTER, "Host Classes")

namespace {
// Points a file may give: enough for any real clip outline.
constexpr Adesk::Int32 kMaxPoints = 1000000;
// The twelve numbers of an identity 3×4 matrix, as the format writes the
// two transformations it keeps after the clip distances.
constexpr double kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
// Tells a real clip distance from the "no clip" marks, which are kInfinity in front and -kInfinity
// behind. The absolute value covers both, and a NaN counts as not clipping because the comparison
// fails.
bool Clips(double distance) {
    return std::fabs(distance) < AcDbSpatialFilter::kInfinity;
}
} // namespace

AcDbSpatialFilter::AcDbSpatialFilter() = default;
AcDbSpatialFilter::AcDbSpatialFilter(const AcGePoint2dArray& points, const AcGeVector3d& normal,
                                     double elevation, double frontClip, double backClip,
                                     Adesk::Boolean enabled) {
    setDefinition(points, normal, elevation, frontClip, backClip, enabled);
}
AcDbSpatialFilter::~AcDbSpatialFilter() = default;

Acad::ErrorStatus AcDbSpatialFilter::setDefinition(const AcGePoint2dArray& points, const AcGeVector3d& normal,
                                                   double elevation, double frontClip, double backClip,
                                                   Adesk::Boolean enabled) {
    // These checks come before assertWriteEnabled and the first assignment, so rejected input
    // leaves the former definition whole. The clip distances are not checked here: an infinite one
    // simply means no clip.
    if (points.length() < 2 || normal.isZeroLength() || !std::isfinite(elevation)) return Acad::eInvalidInput;
    for (const AcGePoint2d& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mPoints = points;
    // Stored at unit length, whatever length the caller gave: (0, 0, 5) is kept as (0, 0, 1).
    mNormal = normal.normal();
    mElevation = elevation;
    mFront = frontClip;
    mBack = backClip;
    mEnabled = enabled;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpatialFilter::getDefinition(AcGePoint2dArray& points, AcGeVector3d& normal,
                                                   double& elevation, double& frontClip, double& backClip,
                                                   Adesk::Boolean& enabled) const {
    assertReadEnabled();
    points = mPoints;
    normal = mNormal;
    elevation = mElevation;
    frontClip = mFront;
    backClip = mBack;
    enabled = mEnabled;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpatialFilter::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeInt32(mPoints.length());
    for (const AcGePoint2d& p : mPoints)
        f->writePoint2d(p);
    f->writeVector3d(mNormal);
    f->writeDouble(mElevation);
    f->writeDouble(mFront);
    f->writeDouble(mBack);
    f->writeBool(mEnabled);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbSpatialFilter::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    // The count is tested before the list is emptied, so a bad one leaves the members as they were
    // and stops the loop from running on it. The filer carries the error on to the caller.
    if (n < 0 || n > kMaxPoints) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mPoints.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcGePoint2d p;
        f->readPoint2d(&p);
        mPoints.append(p);
    }
    f->readVector3d(&mNormal);
    f->readDouble(&mElevation);
    f->readDouble(&mFront);
    f->readDouble(&mBack);
    f->readBool(&mEnabled);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbSpatialFilter::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbFilter");
    f->writeItem(100, L"AcDbSpatialFilter");
    f->writeInt16(70, static_cast<Adesk::Int16>(mPoints.length()));
    for (const AcGePoint2d& p : mPoints)
        f->writeItem(10, p);
    f->writeItem(210, mNormal);
    // The elevation travels as the z of a point on the z axis; the reader takes rpoint[2] back.
    f->writeItem(11, AcGePoint3d(0, 0, mElevation));
    f->writeInt16(71, mEnabled ? 1 : 0);
    f->writeInt16(72, Clips(mFront) ? 1 : 0);
    if (Clips(mFront)) f->writeItem(40, mFront);
    f->writeInt16(73, Clips(mBack) ? 1 : 0);
    if (Clips(mBack)) f->writeItem(41, mBack);
    // These 24 numbers share group 40 with the front distance, so the reader can tell them apart
    // by their position alone.
    for (int m = 0; m < 2; ++m)
        for (double v : kIdentity)
            f->writeItem(40, v);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbSpatialFilter::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbFilter") || !f->atSubclassData(L"AcDbSpatialFilter"))
        return f->filerStatus();
    // Locals hold the groups until the end, with defaults for those a file leaves out: the z axis,
    // elevation 0, no clipping and enabled.
    AcGePoint2dArray points;
    AcGeVector3d normal(0, 0, 1);
    double elevation = 0, front = kInfinity, back = -kInfinity;
    bool enabled = true, frontClips = false, frontRead = false;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 70:
            break;
        case 10:
            if (points.length() < kMaxPoints)
                points.append(AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]));
            break;
        case 210:
            normal = AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            break;
        case 11:
            elevation = rb.resval.rpoint[2];
            break;
        case 71:
            enabled = rb.resval.rint != 0;
            break;
        case 72:
            frontClips = rb.resval.rint != 0;
            break;
        case 40: // the front distance when it clips, then the matrices' numbers
            // Takes the first 40 after a 72 that says the front clips. With 72 = 1, 40 = 5 and 73
            // = 0, front becomes 5 and the matrices' numbers are passed over. With 72 = 0 the
            // distance stays kInfinity.
            if (frontClips && !frontRead) front = rb.resval.rreal;
            frontRead = true;
            break;
        case 73:
            // Group 73 follows the front distance, so from here on a 40 belongs to the matrices.
            frontRead = true;
            break;
        case 41:
            back = rb.resval.rreal;
            break;
        default:
            // Gives the group back for whoever reads next.
            f->pushBackItem();
            goto done;
        }
    }
done:
    // An outline of fewer than two points or a zero normal is not stored, and the object keeps its
    // earlier definition.
    if (points.length() >= 2 && !normal.isZeroLength()) {
        mPoints = points;
        mNormal = normal.normal();
        mElevation = elevation;
        mFront = front;
        mBack = back;
        mEnabled = enabled;
    }
    return f->filerStatus();
}

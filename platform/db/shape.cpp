/*
 * Holds a named shape placed by position, size, rotation and normal, and moves it between memory,
 * DWG and DXF. Setters that check their input do so before assertWriteEnabled, so a refused value
 * leaves the object untouched. Angles are held in radians and become degrees only in DXF. The DWG
 * pair relies on a fixed field order, while the DXF pair goes by group code and leaves out some
 * neutral values.
 */
#include "db/dbshape.h"

#include "db/dbfiler.h"
#include "dxfitems.h"
#include "ge/matrix3d.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbShape, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SHAPE,
                        "Host Classes")

namespace {
constexpr double kShapePi = 3.14159265358979323846;
using dxfimpl::pointOf;
} // namespace

void acdbRegisterShapeClass() {
    AcDbShape::rxInit();
}

AcDbShape::AcDbShape(const AcGePoint3d& position, double size, double rotation, double widthFactor)
    : mPos(position), mSize(size), mRotation(rotation), mWidth(widthFactor) {}

Acad::ErrorStatus AcDbShape::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setSize(double size) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mSize = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setName(const wchar_t* name) {
    if (!name) return Acad::eNullObjectPointer;
    assertWriteEnabled();
    mName = name;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setRotation(double r) {
    assertWriteEnabled();
    mRotation = r;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setWidthFactor(double w) {
    if (!(w > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mWidth = w;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setOblique(double o) {
    assertWriteEnabled();
    mOblique = o;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbShape::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbShape::getGeomExtents(AcDbExtents& ext) const {
    // The square of the size (times the width factor) from the position,
    // turned by the rotation.
    AcGeVector3d u(std::cos(mRotation), std::sin(mRotation), 0), v(-u.y, u.x, 0);
    ext = AcDbExtents();
    // With size 2, width factor 0.5, no rotation and the position at the origin, a takes 0 and 1,
    // b takes 0 and 2, and the box runs from (0, 0) to (1, 2).
    for (double a : {0.0, mSize * mWidth})
        for (double b : {0.0, mSize})
            ext.addPoint(mPos + u * a + v * b);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbShape::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    AcGeVector3d x(std::cos(mRotation), std::sin(mRotation), 0);
    // Size and rotation are read back from one transformed baseline vector. With size 2 and
    // rotation 0, a scale by 3 gives (6, 0, 0), so size 6 and rotation 0; a quarter turn about Z
    // gives (0, 2, 0), so size 2 and rotation pi/2.
    AcGeVector3d xs = m * (x * mSize);
    mPos = m * mPos;
    // A matrix that flattens the baseline to nothing keeps the old size and rotation, so the size
    // does not become 0.
    if (!xs.isZeroLength()) {
        mSize = xs.length();
        mRotation = std::atan2(xs.y, xs.x);
    }
    AcGeVector3d n = m * mNormal;
    if (!n.isZeroLength()) mNormal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbShape::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    f->writeDouble(mSize);
    f->writeString(mName.c_str());
    f->writeDouble(mRotation);
    f->writeDouble(mWidth);
    f->writeDouble(mOblique);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
// Reads in exactly the order dwgOutFields writes; a field added to one must go at the same place
// in the other.
Acad::ErrorStatus AcDbShape::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    f->readDouble(&mSize);
    wchar_t* name = nullptr;
    f->readString(&name);
    mName = name ? name : L"";
    acutDelString(name);
    f->readDouble(&mRotation);
    f->readDouble(&mWidth);
    f->readDouble(&mOblique);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbShape::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbShape");
    // Groups skipped here are not reset on reading: dxfInFields keeps whatever the member held, so
    // the object read into must start with these same values.
    if (mThickness != 0) f->writeItem(39, mThickness);
    f->writeItem(10, mPos);
    f->writeItem(40, mSize);
    f->writeItem(2, mName.c_str());
    if (mRotation != 0) f->writeItem(50, mRotation * 180 / kShapePi);
    if (mWidth != 1) f->writeItem(41, mWidth);
    if (mOblique != 0) f->writeItem(51, mOblique * 180 / kShapePi);
    if (!mNormal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbShape::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbShape")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 10:
            mPos = pointOf(rb);
            break;
        case 39:
            mThickness = rb.resval.rreal;
            break;
        case 40:
            mSize = rb.resval.rreal;
            break;
        case 2:
            mName = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 50:
            mRotation = rb.resval.rreal * kShapePi / 180;
            break;
        case 41:
            mWidth = rb.resval.rreal;
            break;
        case 51:
            mOblique = rb.resval.rreal * kShapePi / 180;
            break;
        case 210:
            mNormal = pointOf(rb).asVector();
            break;
        default:
            // The first group that is not handled here goes back to the filer for the next reader.
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}

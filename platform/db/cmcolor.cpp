#include "db/cmcolor.h"
#include "db/dbfiler.h"

#include "base/colorindex.h"
#include "dbimpl.h"

namespace {
// The filed form of an RGB colour with the index its file gave beside it:
// this method byte, the RGB value, then the index in a byte (other colours
// are filed as their packed value alone).
constexpr Adesk::UInt32 kByColorWithIndex = 0xCA;
} // namespace

Adesk::UInt32 AcCmColor::lookUpRGB(Adesk::UInt8 colorIndex) {
    return platform::ColorIndexRgb(colorIndex);
}

Adesk::UInt8 AcCmColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    return static_cast<Adesk::UInt8>(platform::NearestColorIndex(red, green, blue));
}

Acad::ErrorStatus AcCmColor::setColorMethod(AcCmEntityColor::ColorMethod method) {
    switch (method) {
    case AcCmEntityColor::kByLayer:
        mIndex = 256;
        break;
    case AcCmEntityColor::kByBlock:
        mIndex = 0;
        break;
    case AcCmEntityColor::kByACI:
        if (mIndex == 0 || mIndex > 255) mIndex = 7;
        break;
    case AcCmEntityColor::kByColor:
        mRgb = rgb();
        break;
    case AcCmEntityColor::kForeground:
        mIndex = 7;
        method = AcCmEntityColor::kByACI;
        break;
    case AcCmEntityColor::kNone:
        break;
    default:
        return Acad::eInvalidInput;
    }
    mMethod = method;
    return Acad::eOk;
}

Adesk::UInt16 AcCmColor::colorIndex() const {
    switch (mMethod) {
    case AcCmEntityColor::kByLayer:
        return 256;
    case AcCmEntityColor::kByBlock:
        return 0;
    case AcCmEntityColor::kByColor:
        if (mIndex >= 1 && mIndex <= 255) return mIndex;
        return lookUpACI(red(), green(), blue());
    case AcCmEntityColor::kNone:
        return 257;
    default:
        return mIndex;
    }
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index) {
    if (index > 256) return Acad::eInvalidInput;
    mIndex = index;
    mMethod = index == 256 ? AcCmEntityColor::kByLayer
              : index == 0 ? AcCmEntityColor::kByBlock
                           : AcCmEntityColor::kByACI;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b) {
    mMethod = AcCmEntityColor::kByColor;
    mRgb = (Adesk::UInt32(r) << 16) | (Adesk::UInt32(g) << 8) | b;
    mIndex = 0;
    return Acad::eOk;
}

Adesk::UInt32 AcCmColor::rgb() const {
    if (mMethod == AcCmEntityColor::kByColor) return mRgb;
    if (mMethod == AcCmEntityColor::kByACI && mIndex >= 1 && mIndex <= 255)
        return lookUpRGB(static_cast<Adesk::UInt8>(mIndex));
    return lookUpRGB(7);
}
Adesk::UInt8 AcCmColor::red() const {
    return static_cast<Adesk::UInt8>((rgb() >> 16) & 0xFF);
}
Adesk::UInt8 AcCmColor::green() const {
    return static_cast<Adesk::UInt8>((rgb() >> 8) & 0xFF);
}
Adesk::UInt8 AcCmColor::blue() const {
    return static_cast<Adesk::UInt8>(rgb() & 0xFF);
}

Adesk::UInt32 AcCmColor::color() const {
    Adesk::UInt32 payload = mMethod == AcCmEntityColor::kByColor ? mRgb : mIndex;
    return (Adesk::UInt32(mMethod) << 24) | (payload & 0xFFFFFF);
}

Acad::ErrorStatus AcCmColor::setColor(Adesk::UInt32 packed) {
    auto method = static_cast<AcCmEntityColor::ColorMethod>(packed >> 24);
    Adesk::UInt32 payload = packed & 0xFFFFFF;
    switch (method) {
    case AcCmEntityColor::kByColor:
        mMethod = method;
        mRgb = payload;
        mIndex = 0;
        return Acad::eOk;
    case AcCmEntityColor::kByLayer:
    case AcCmEntityColor::kByBlock:
    case AcCmEntityColor::kByACI:
    case AcCmEntityColor::kNone:
        mMethod = method;
        mIndex = static_cast<Adesk::UInt16>(payload);
        if (method == AcCmEntityColor::kByLayer) mIndex = 256;
        if (method == AcCmEntityColor::kByBlock) mIndex = 0;
        return Acad::eOk;
    default:
        return Acad::eInvalidInput;
    }
}

Acad::ErrorStatus AcCmColor::dwgOut(AcDbDwgFiler* filer) const {
    const Adesk::UInt16 beside = dbimpl::ColorAccess::indexBeside(*this);
    if (beside == 0) return filer->writeUInt32(color());
    filer->writeUInt32((kByColorWithIndex << 24) | (mRgb & 0xFFFFFF));
    return filer->writeUInt8(static_cast<Adesk::UInt8>(beside));
}
Acad::ErrorStatus AcCmColor::dwgIn(AcDbDwgFiler* filer) {
    Adesk::UInt32 v = 0;
    Acad::ErrorStatus es = filer->readUInt32(&v);
    if (es != Acad::eOk) return es;
    if ((v >> 24) != kByColorWithIndex) {
        setColor(v);
        return es;
    }
    Adesk::UInt8 index = 0;
    es = filer->readUInt8(&index);
    if (es == Acad::eOk) dbimpl::ColorAccess::setTrueColor(*this, v & 0xFFFFFF, index);
    return es;
}

Adesk::UInt16 dbimpl::ColorAccess::indexBeside(const AcCmColor& c) {
    return c.mMethod == AcCmEntityColor::kByColor && c.mIndex >= 1 && c.mIndex <= 255 ? c.mIndex : 0;
}
void dbimpl::ColorAccess::setTrueColor(AcCmColor& c, Adesk::UInt32 rgb, int indexBeside) {
    c.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF), static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF),
             static_cast<Adesk::UInt8>(rgb & 0xFF));
    if (indexBeside >= 1 && indexBeside <= 255) c.mIndex = static_cast<Adesk::UInt16>(indexBeside);
}

// ---------------------------------------------------------------------------
// AcCmEntityColor: the value lives in its packed form and goes through an
// AcCmColor, so both keep one rule.

namespace {
AcCmColor asColor(Adesk::UInt32 packed) {
    AcCmColor c;
    c.setColor(packed);
    return c;
}
} // namespace

AcCmEntityColor::AcCmEntityColor(ColorMethod method) {
    setColorMethod(method);
}
AcCmEntityColor::AcCmEntityColor(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b) {
    setRGB(r, g, b);
}
Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method) {
    AcCmColor c = asColor(mValue);
    Acad::ErrorStatus es = c.setColorMethod(method);
    if (es == Acad::eOk) mValue = c.color();
    return es;
}
Adesk::UInt16 AcCmEntityColor::colorIndex() const {
    return asColor(mValue).colorIndex();
}
Acad::ErrorStatus AcCmEntityColor::setColorIndex(Adesk::UInt16 index) {
    AcCmColor c;
    Acad::ErrorStatus es = c.setColorIndex(index);
    if (es == Acad::eOk) mValue = c.color();
    return es;
}
Acad::ErrorStatus AcCmEntityColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b) {
    AcCmColor c;
    c.setRGB(r, g, b);
    mValue = c.color();
    return Acad::eOk;
}
Adesk::UInt8 AcCmEntityColor::red() const {
    return asColor(mValue).red();
}
Adesk::UInt8 AcCmEntityColor::green() const {
    return asColor(mValue).green();
}
Adesk::UInt8 AcCmEntityColor::blue() const {
    return asColor(mValue).blue();
}
Acad::ErrorStatus AcCmEntityColor::setColor(Adesk::UInt32 packed) {
    AcCmColor c;
    Acad::ErrorStatus es = c.setColor(packed);
    if (es == Acad::eOk) mValue = c.color();
    return es;
}

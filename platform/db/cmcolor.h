// AcCmColor: an entity or layer colour.
//
// The colour method says how the colour is given: by layer, by block, by a
// colour index (ACI 1..255; 7 is white/black, 0 and 256 stand for by block
// and by layer) or by an RGB value (method kByColor, 194). The index
// palette is the host's standard 256-colour table; colorIndex() of an RGB
// colour is the index a drawing file gave beside it (programs that draw by
// index use that one), else the nearest index.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

class AcDbDwgFiler;
namespace dbimpl {
struct ColorAccess; // the index a drawing file gives beside a true colour
} // namespace dbimpl

class AcCmEntityColor {
public:
    enum ColorMethod {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kNone = 0xC8
    };
    enum ACIcolorMethod {
        kACIbyBlock = 0,
        kACIRed = 1,
        kACIYellow = 2,
        kACIGreen = 3,
        kACICyan = 4,
        kACIBlue = 5,
        kACIMagenta = 6,
        kACIforeground = 7,
        kACIbyLayer = 256
    };

    // A colour value: by layer unless set. The packed form (method << 24 |
    // payload) is the one AcCmColor files.
    AcCmEntityColor() = default;
    explicit AcCmEntityColor(ColorMethod method);
    AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

    ColorMethod colorMethod() const { return static_cast<ColorMethod>(mValue >> 24); }
    Acad::ErrorStatus setColorMethod(ColorMethod method);
    bool isByLayer() const { return colorMethod() == kByLayer; }
    bool isByBlock() const { return colorMethod() == kByBlock; }
    bool isByACI() const { return colorMethod() == kByACI; }
    bool isByColor() const { return colorMethod() == kByColor; }
    bool isForeground() const { return isByACI() && colorIndex() == kACIforeground; }
    bool isNone() const { return colorMethod() == kNone; }

    // As AcCmColor: 0 by block, 256 by layer, 1..255 an index, the nearest
    // index of an RGB value; setColorIndex refuses others.
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const;
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;
    Adesk::UInt32 color() const { return mValue; }
    Acad::ErrorStatus setColor(Adesk::UInt32 packed);

    bool operator==(const AcCmEntityColor& c) const { return mValue == c.mValue; }
    bool operator!=(const AcCmEntityColor& c) const { return mValue != c.mValue; }

private:
    Adesk::UInt32 mValue = (Adesk::UInt32(kByLayer) << 24) | 256;
};

class AcCmColor {
public:
    AcCmColor() = default; // by layer

    AcCmEntityColor::ColorMethod colorMethod() const { return mMethod; }
    Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method);
    bool isByLayer() const { return mMethod == AcCmEntityColor::kByLayer; }
    bool isByBlock() const { return mMethod == AcCmEntityColor::kByBlock; }
    bool isByACI() const { return mMethod == AcCmEntityColor::kByACI; }
    bool isByColor() const { return mMethod == AcCmEntityColor::kByColor; }
    bool isForeground() const { return mMethod == AcCmEntityColor::kByACI && mIndex == 7; }
    bool isNone() const { return mMethod == AcCmEntityColor::kNone; }

    // 0 by block, 256 by layer, 1..255 a colour index; for an RGB colour the
    // index its file gave beside it, else the nearest index.
    Adesk::UInt16 colorIndex() const;
    // 0 → by block, 256 → by layer, 1..255 → that index; others are refused.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const;
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;
    // The DXF 420 form 0x00RRGGBB of the colour (index colours through the
    // palette).
    Adesk::UInt32 rgb() const;
    // The packed value (method << 24 | payload), as filed.
    Adesk::UInt32 color() const;
    Acad::ErrorStatus setColor(Adesk::UInt32 packed);

    // The same colour as a value, and back.
    AcCmEntityColor entityColor() const {
        AcCmEntityColor c;
        c.setColor(color());
        return c;
    }
    Acad::ErrorStatus setEntityColor(const AcCmEntityColor& c) { return setColor(c.color()); }

    bool operator==(const AcCmColor& c) const { return color() == c.color(); }
    bool operator!=(const AcCmColor& c) const { return !(*this == c); }

    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);

    // The palette and its nearest-index search.
    static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex); // 0x00RRGGBB
    static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

private:
    friend struct dbimpl::ColorAccess;
    AcCmEntityColor::ColorMethod mMethod = AcCmEntityColor::kByLayer;
    // The index; of an RGB colour, the index given beside it (0: none).
    Adesk::UInt16 mIndex = 256;
    Adesk::UInt32 mRgb = 0;
};

// An entity's transparency (minimal: by layer, by block or an alpha).
class AcCmTransparency {
public:
    AcCmTransparency() = default;
    enum transparencyMethod { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };
    explicit AcCmTransparency(Adesk::UInt8 alpha) : mAlpha(alpha), mMethod(2) {}
    // ByLayer or ByBlock (the alpha is kept for kByAlpha).
    void setMethod(transparencyMethod m) {
        mMethod = m;
        if (m != kByAlpha) mAlpha = 255;
    }
    bool isByLayer() const { return mMethod == 0; }
    bool isByAlpha() const { return mMethod == 2; }
    bool isByBlock() const { return mMethod == 1; }
    Adesk::UInt8 alpha() const { return mAlpha; }
    void setAlpha(Adesk::UInt8 a) {
        mAlpha = a;
        mMethod = 2;
    }
    bool operator==(const AcCmTransparency& t) const { return mAlpha == t.mAlpha && mMethod == t.mMethod; }

private:
    Adesk::UInt8 mAlpha = 255;
    int mMethod = 0;
};

#pragma GCC visibility pop

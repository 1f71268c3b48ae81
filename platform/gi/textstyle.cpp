/*
 * Measures text in fixed-width cells and keeps the style settings that scale them. Each
 * measurement ends in textBox, which turns the string into its shown characters, adds up their
 * cell widths and applies size, X scale and slant. Character widths and control codes are
 * delegated to the database's functions, so both sides follow one rule. A style can be filled from
 * a database record, and acgiTextBox then lays explicit entity values over it before measuring.
 * Tracking, vertical, backward and line settings are stored but do not change the box.
 */
#include "gi/textstyle.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

// The overline flag comes before the underline flag; both are bool, so swapped arguments compile
// silently.
AcGiTextStyle::AcGiTextStyle(const wchar_t* fontName, const wchar_t* bigFontName, double textSize,
                             double xScale, double obliqueAngle, double trackPercent, bool isBackward,
                             bool isUpsideDown, bool isVertical, bool isOverlined, bool isUnderlined,
                             const wchar_t* styleName)
    : mSize(textSize), mXScale(xScale), mOblique(obliqueAngle), mTrack(trackPercent), mBackward(isBackward),
      mUpsideDown(isUpsideDown), mVertical(isVertical), mUnderlined(isUnderlined), mOverlined(isOverlined) {
    // The setters turn null into an empty string, so a null font name gives an empty file name
    // here, not the default "txt".
    setFileName(fontName);
    setBigFontFileName(bigFontName);
    setStyleName(styleName);
}

int AcGiTextStyle::setFont(const wchar_t* pTypeface, bool bold, bool italic, int charset,
                           int pitchAndFamily) {
    mTypeface = pTypeface ? pTypeface : L"";
    mBold = bold;
    mItalic = italic;
    mCharset = charset;
    mPitch = pitchAndFamily;
    return 0;
}

void AcGiTextStyle::font(CString& typeface, bool& bold, bool& italic, int& charset,
                         int& pitchAndFamily) const {
    typeface = mTypeface;
    bold = mBold;
    italic = mItalic;
    charset = mCharset;
    pitchAndFamily = mPitch;
}

AcGePoint2d AcGiTextStyle::extents(const wchar_t* pStr, bool, int length, bool raw, AcGiWorldDraw*) const {
    AcGePoint3d ll, ur;
    textBox(pStr, ll, ur, length, raw);
    // The slant counts towards the width on either side: the result is the text width plus the
    // absolute lean.
    return AcGePoint2d(ur.x - ll.x, ur.y - ll.y);
}

void AcGiTextStyle::textBox(const wchar_t* pStr, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight, int length,
                            bool raw) const {
    std::wstring shown = acgiShownText(pStr, length, raw);
    double cells = 0;
    for (wchar_t ch : shown)
        cells += acgiCharWidth(ch);
    double width = cells * mSize * mXScale;
    // The sign decides which side grows. "AB" at size 2 and X scale 1 is 2 wide: at 45 degrees the
    // box runs from 0 to 4, at -45 degrees from -2 to 2.
    double lean = mSize * std::tan(mOblique);
    lowerLeft = AcGePoint3d(std::min(0.0, lean), 0, 0);
    upperRight = AcGePoint3d(width + std::max(0.0, lean), mSize, 0);
    // Tests the shown text, so a string holding only toggles such as %%u also gets a zero box
    // instead of one as high as the size.
    if (shown.empty()) upperRight = lowerLeft = AcGePoint3d(0, 0, 0);
}

double acgiCharWidth(wchar_t ch) {
    return acdbCharWidth(ch);
}

std::wstring acgiShownText(const wchar_t* pStr, int length, bool raw) {
    AcString shown = acdbShownText(pStr, length, raw);
    return std::wstring(shown.GetString(), static_cast<size_t>(shown.GetLength()));
}

AcGePoint2d acgiTextExtents(const wchar_t* pStr, double height, double widthFactor, double oblique,
                            bool raw) {
    AcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(oblique);
    return style.extents(pStr, false, -1, raw);
}

int fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId) {
    AcDbTextStyleTableRecord* rec = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(rec, styleId, AcDb::kForRead);
    // On failure the style is left untouched.
    if (es != Acad::eOk) return es;
    style.setTextSize(rec->textSize());
    style.setXScale(rec->xScale());
    style.setObliquingAngle(rec->obliquingAngle());
    style.setVertical(rec->isVertical());
    // The bits are independent: a value of 6 sets both backward and upside down.
    style.setBackward((rec->flagBits() & 2) != 0);
    style.setUpsideDown((rec->flagBits() & 4) != 0);
    style.setFileName(rec->fileName());
    style.setBigFontFileName(rec->bigFontFileName());
    style.setStyleName(rec->name());
    wchar_t* face = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    if (rec->font(face, bold, italic, charset, pitch) == Acad::eOk) {
        style.setFont(face, bold, italic, charset, pitch);
        // setFont has copied the name by now, so the string that font() allocated can be released.
        acutDelString(face);
    }
    rec->close();
    return Acad::eOk;
}

bool acgiTextBox(const resbuf* data, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight, AcDbDatabase* pDb) {
    const wchar_t* text = nullptr;
    const wchar_t* styleName = nullptr;
    // Zero stands for "not given" for height and width factor. An angle of 0 is a real value, so
    // the obliquing angle needs its own flag.
    double height = 0, widthFactor = 0, oblique = 0;
    bool hasOblique = false;
    // If a group is repeated, its last value wins.
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 1:
            text = rb->resval.rstring;
            break;
        case 7:
            styleName = rb->resval.rstring;
            break;
        case 40:
            height = rb->resval.rreal;
            break;
        case 41:
            widthFactor = rb->resval.rreal;
            break;
        case 51:
            oblique = rb->resval.rreal;
            hasOblique = true;
            break;
        default:
            break;
        }
    }
    // Both corners are left unchanged in this case.
    if (text == nullptr) return false;
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    AcGiTextStyle style;
    if (db) {
        AcDbObjectId styleId = db->textstyle();
        if (styleName && *styleName) {
            AcDbTextStyleTable* table = nullptr;
            if (db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk) {
                AcDbObjectId found;
                // An unknown style name keeps the current style chosen above.
                if (table->getAt(styleName, found) == Acad::eOk) styleId = found;
                table->close();
            }
        }
        if (!styleId.isNull()) fromAcDbTextStyle(style, styleId);
        // Must follow the style load, since it asks for the style's fixed size. Without group 40
        // and with a fixed size of 0, TEXTSIZE is used.
        if (height <= 0 && style.textSize() <= 0) height = db->textsize();
    }
    // Explicit values go in last so that they override the style; a zero or negative height or
    // width factor counts as missing.
    if (height > 0) style.setTextSize(height);
    if (widthFactor > 0) style.setXScale(widthFactor);
    if (hasOblique) style.setObliquingAngle(oblique);
    style.textBox(text, lowerLeft, upperRight);
    return true;
}

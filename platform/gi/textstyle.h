// AcGiTextStyle: a text style for drawing and measuring text.
//
// This host has no font files: text is measured with fixed metrics, the
// same on every machine.
//
// - Every character sits in a cell as high as the text size. A wide
//   character (the East Asian wide and full-width ranges: Hangul Jamo,
//   CJK radicals to Yi U+2E80..U+A4CF, Hangul syllables, CJK compatibility
//   ideographs, vertical and compatibility forms, full-width forms
//   U+FF00..U+FF60 and U+FFE0..U+FFE6, and the supplementary ideographic
//   planes) is as wide as the size; any other character is half the size
//   wide. Both are multiplied by the X scale (width factor).
// - The box runs from the baseline (y 0) to the size (y = size): no
//   descenders. An obliquing angle a slants the top by size·tan(a), which
//   widens the box on the side the text leans to. An empty string has an
//   empty box (0 × 0).
// - Control codes (unless raw): %%d degree sign, %%p plus-minus sign, %%c
//   diameter sign, %%% a percent sign, %%nnn the character with that
//   decimal code; %%u and %%o (underline/overline toggles) take no room.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <string>

class AcDbDatabase;
class AcDbObjectId;
class AcGiWorldDraw;
struct resbuf;

class AcGiTextStyle {
public:
    AcGiTextStyle() = default;
    AcGiTextStyle(const wchar_t* fontName, const wchar_t* bigFontName, double textSize, double xScale,
                  double obliqueAngle, double trackPercent, bool isBackward, bool isUpsideDown,
                  bool isVertical, bool isOverlined, bool isUnderlined, const wchar_t* styleName = nullptr);

    // Nothing to load: the metrics are built in. Answers 0.
    int loadStyleRec() const { return 0; }

    void setTextSize(double size) { mSize = size; }
    double textSize() const { return mSize; }
    void setXScale(double xScale) { mXScale = xScale; }
    double xScale() const { return mXScale; }
    void setObliquingAngle(double obliquingAngle) { mOblique = obliquingAngle; }
    double obliquingAngle() const { return mOblique; }
    void setTrackingPercent(double trackPercent) { mTrack = trackPercent; }
    double trackingPercent() const { return mTrack; }
    void setBackward(bool v) { mBackward = v; }
    bool isBackward() const { return mBackward; }
    void setUpsideDown(bool v) { mUpsideDown = v; }
    bool isUpsideDown() const { return mUpsideDown; }
    void setVertical(bool v) { mVertical = v; }
    bool isVertical() const { return mVertical; }
    void setUnderlined(bool v) { mUnderlined = v; }
    bool isUnderlined() const { return mUnderlined; }
    void setOverlined(bool v) { mOverlined = v; }
    bool isOverlined() const { return mOverlined; }

    void setFileName(const wchar_t* fontName) { mFile = fontName ? fontName : L""; }
    const wchar_t* fileName() const { return mFile.GetString(); }
    void setBigFontFileName(const wchar_t* bigFontFileName) {
        mBigFont = bigFontFileName ? bigFontFileName : L"";
    }
    const wchar_t* bigFontFileName() const { return mBigFont.GetString(); }
    void setStyleName(const wchar_t* name) { mName = name ? name : L""; }
    const wchar_t* styleName() const { return mName.GetString(); }
    // A TrueType typeface ("宋体"); empty for a shape font.
    int setFont(const wchar_t* pTypeface, bool bold, bool italic, int charset, int pitchAndFamily);
    void font(CString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    const wchar_t* typeface() const { return mTypeface.GetString(); }

    // The size of the box of the first `length` characters (-1: all) of
    // the string, by the metrics above. penups and the drawing are not used.
    AcGePoint2d extents(const wchar_t* pStr, bool penups = false, int length = -1, bool raw = false,
                        AcGiWorldDraw* ctxt = nullptr) const;
    // The box's corners relative to the insertion point (baseline start),
    // in the text's own direction: lowerLeft.x < 0 only for a backward
    // oblique.
    void textBox(const wchar_t* pStr, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight, int length = -1,
                 bool raw = false) const;

private:
    double mSize = 1.0, mXScale = 1.0, mOblique = 0.0, mTrack = 1.0;
    bool mBackward = false, mUpsideDown = false, mVertical = false, mUnderlined = false, mOverlined = false;
    bool mBold = false, mItalic = false;
    int mCharset = 0, mPitch = 0;
    CString mFile{L"txt"}, mBigFont, mName, mTypeface;
};

// The shown text of a string: control codes replaced (see above) unless
// raw; length -1 = all.
std::wstring acgiShownText(const wchar_t* pStr, int length = -1, bool raw = false);
// The width of one character in units of the text size: 1 for wide
// characters, 0.5 for the others.
double acgiCharWidth(wchar_t ch);
// The box of a text: width and height as AcGiTextStyle::extents with the
// given size, width factor and obliquing angle (radians).
AcGePoint2d acgiTextExtents(const wchar_t* pStr, double height, double widthFactor = 1.0,
                            double oblique = 0.0, bool raw = false);

// Fills a text style from a text style record of a database (0 on success,
// else the status of opening the record).
int fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId);

// The text box of a text given as entity data (a DXF list, as the editor's
// text-box query takes it): group 1 the string, 40 the height, 41 the width
// factor, 51 the obliquing angle, 7 the style name (in the database, null:
// the working database). Missing groups come from the style (the
// database's current one without 7; height 0 takes the style's fixed size,
// else the database's TEXTSIZE). The corners are relative to the insertion
// point in the text's own direction, as AcGiTextStyle::textBox. False
// without a group 1.
bool acgiTextBox(const resbuf* entityData, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight,
                 AcDbDatabase* pDb = nullptr);

#pragma GCC visibility pop

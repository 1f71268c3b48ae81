// The junction's dimensions from its attribute record, on "PP-DL-JCKDim"
// in the dimension style "JckDim": a grade arrow with the grade and the
// road name on every road, cross-slope arrows to both edges, the road
// widths at the entries, and the survey coordinates of the centre point
// with a leader.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace junctionwork {

class CCrosswayAttribute;

inline constexpr const wchar_t* kDimensionLayer = L"PP-DL-JCKDim";
inline constexpr const wchar_t* kDimensionStyle = L"JckDim";
// Texts, arrows and the leader.
inline constexpr int kDimensionColour = 60;

// A text with the position as both position and alignment point, width
// factor 0.7; justification 0 to 8 as rows top, middle, bottom of left,
// centre, right.
AcDbObjectId AddDimText(const wchar_t* text, const AcGePoint2d& position, double height, double rotation,
                        int justification, AcDbObjectId textStyle);
// The "|slope| × 100 %" text: "%.4f" without trailing zeros and point.
CString SlopeText(double slope);
// A direction for a text that never reads upside down.
double ReadableAngle(double angle);

// The helper of one "dljck_crosswaydim" run.
class CCrosswayDim {
public:
    // Scale, text height, the "CENTER" line type, LTSCALE 8 and the current
    // "JckDim" style.
    explicit CCrosswayDim(CCrosswayAttribute* attribute);

    bool DrawSlopeArrows();
    bool DrawWidthDims();
    bool DrawAngleDims();
    // The arrow polyline from `from`, its head at `to`.
    AcDbObjectId DrawArrowLine(const AcGePoint3d& from, const AcGePoint3d& to);
    // The arrow pointing downhill with its slope text (and the name below).
    void DrawSlopeArrow(AcGePoint3d from, AcGePoint3d to, double slope, double height, const wchar_t* name);

    double TextHeight() const { return m_dTextH; }
    AcDbObjectId DimStyle() const { return m_idDimStyle; }

private:
    CCrosswayAttribute* m_pAttrib;
    int m_nScale = 1000;
    double m_dTextH = 0.8;
    AcDbObjectId m_idDimStyle;
};

// "dljck_crosswaydim": nil when no junction is chosen, else no value.
int CrosswayDimFn();

} // namespace junctionwork

#pragma GCC visibility pop

// Small helpers the cross-section module's calculation, dialogs and editors
// share: the no-elevation mark, clipping a stake range to another, number
// texts and emptying an array of owned objects.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

// The elevation stored where there is none (a stake outside the grade line).
inline constexpr double kNoElev = 9999.0;

// True exactly when the value's integer part (cut toward zero) is 9999.
bool IsNoElev(double elevation);

// Clips [from, to] to [a, b]: 1 when they overlap (from and to clipped), 0
// when they do not or only touch (ends closer than a stake's tolerance count
// as touching; from and to unchanged).
int IntersectStakeRange(double& from, double& to, double a, double b);

// The value with `decimals` decimals (at least 1), its trailing zeros and
// then a trailing point removed: 12.300 gives "12.3", 12.000 gives "12".
CString FloatToStrTrimZero(double value, int decimals);
CString FormatDouble3(double value); // "%.3f"
CString FormatInt(int value);        // "%d"

// The scales of drawn cross-sections: the drawing scale (1000 without one)
// and the horizontal and vertical section scale denominators, "横向比例" and
// "纵向比例" of "横断面出图设置" in the settings file (500 and 100 without
// them or for no positive value). The factors are drawing units per metre.
struct HdmSectionScales {
    int drawingScale = 1000;
    int xScale = 500;
    int yScale = 100;
    double XFactor() const { return static_cast<double>(drawingScale) / xScale; }
    double YFactor() const { return static_cast<double>(drawingScale) / yScale; }
};
HdmSectionScales ReadHdmSectionScales();

// Two paths of the same file: compared as canonical native paths (false
// when either cannot be made canonical).
bool SameFilePath(const CString& a, const CString& b);

// Deletes every non-null element (each a CObject, deleted through its
// virtual destructor) in index order, setting it to null, then empties the
// array.
void DeletePtrArray(CPtrArray& items);

#pragma GCC visibility pop

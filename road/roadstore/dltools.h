// Road-data helpers: stake values as data-file text, fixed-width columns,
// small lookups, interval and direction tests, linear interpolation, and
// text files as arrays of lines.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "mfc/cstring.h"

class CStringArray;
template <class T, class ARG> class CArray;

namespace DL {

// Stakes (continuous stations) within this of each other are the same stake
// in lookups and interval ends (metres).
inline constexpr double kStakeTol = road::kSameStake;
// A stake or break value within this of another (or of zero) is that value.
inline constexpr double kBreakTol = 1e-6;

// "%.4f", then trailing zeros and a trailing point removed (-0.00004 gives
// "-0"). The text form reads the text as a real first (0 when it is none).
CString TrimRight0(double value);
CString TrimRight0(const CString& text);
// Leading blanks and "(" characters, then trailing blanks and ")" removed.
CString Trim_KuoHao(const CString& text);
// The text cut or padded with blanks to exactly `width` characters ("" for a
// width of 0 or less).
CString str_Format(int width, const CString& text);
// Fixed-width columns: text i padded or cut to the length of width text i,
// for the indices both arrays have.
CString str_formatlist(const CStringArray& widths, const CStringArray& texts);
// The index of the last item equal to `text` ignoring case; -1 when none.
int FindStr(const CString& text, const CStringArray& items);
// The index of the first item within kStakeTol of `value`; -1 when none.
int FindDouble(double value, const CArray<double, double>& items);

// Angles in radians.
// The direction reduced to the right half-plane (`second`, in [0, 2π)) and
// that turned a quarter left (`first`); always 1.
int Cal_LR_Ang(double direction, double& first, double& second);
// Narrows [low, high] to its overlap with [otherLow, otherHigh] and gives 1;
// gives 0 and changes nothing when they do not overlap or only touch (within
// kStakeTol).
int InterSection(double& low, double& high, double otherLow, double otherHigh);
// True when `other` lies in the half-turn [a − π/2, a + π/2) around `a`
// (both in [0, 2π); `other` is not reduced).
bool IsSameDirect(double a, double other);
// True when `other` lies in the half-turn that follows `a` counter-clockwise
// (turns left of `a`; both in [0, 2π)).
bool IfTurnLeft(double a, double other);

// Lines of a text file in the ANSI code page, appended to `lines` (not
// emptied): trimmed of blanks, tabs and line ends; empty lines dropped, and
// with `skipComments` lines beginning with "//" or ";". False when the file
// cannot be opened.
bool ReadTextFileToStringArray(const wchar_t* path, CStringArray& lines, bool skipComments);
// Writes the lines (trailing blanks trimmed, CR LF ends) as the whole file,
// through a temporary file renamed over the old one. False when the file
// exists and `keepExisting` is set, or it cannot be written (the old file
// then stays).
bool WriteStringArrayToTextFile(const wchar_t* path, const CStringArray& lines, bool keepExisting);

} // namespace DL

namespace KV {

// Two abscissas closer than this give no line: Interpolation returns y1.
inline constexpr double kInterpolationMinSpan = 1e-5;
// y at x on the line through (x1, y1) and (x2, y2), also outside [x1, x2].
double Interpolation(double x1, double y1, double x2, double y2, double x);

} // namespace KV

#pragma GCC visibility pop

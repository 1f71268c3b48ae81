/*
 * Small helpers for number text, fixed-width columns, list searches, angles in radians, ranges and
 * text files. They keep no state between calls.
 */
#include "roadstore/dltools.h"

#include "base/crt.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>

namespace DL {
namespace {

using ge::kPi;
using ge::kTwoPi;

} // namespace

CString TrimRight0(double value) {
    CString text;
    text.Format(L"%.4f", value);
    text.TrimRight(L'0');
    // The point goes in a second step so that zeros before it survive: 100 becomes "100.0000",
    // "100." and then "100", and 12.5 becomes "12.5".
    text.TrimRight(L'.');
    return text;
}

CString TrimRight0(const CString& text) {
    // The text of a number the suite wrote (no number: 0).
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return TrimRight0(value);
}

CString Trim_KuoHao(const CString& text) {
    CString s = text;
    // Spaces go before brackets, once on each side, so " (a) " gives "a" but "( a )" keeps its
    // inner spaces.
    s.TrimLeft(L' ');
    s.TrimLeft(L'(');
    s.TrimRight(L' ');
    s.TrimRight(L')');
    return s;
}

CString str_Format(int width, const CString& text) {
    if (width <= 0) return CString();
    if (text.GetLength() >= width) return text.Left(width);
    CString s = text;
    while (s.GetLength() < width)
        s += L' ';
    return s;
}

CString str_formatlist(const CStringArray& widths, const CStringArray& texts) {
    CString line;
    for (INT_PTR i = 0; i < widths.GetSize() && i < texts.GetSize(); ++i)
        line += str_Format(widths[i].GetLength(), texts[i]);
    return line;
}

int FindStr(const CString& text, const CStringArray& items) {
    // Searches from the end, so the last of several equal items is found.
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i)
        if (items[i].CollateNoCase(text) == 0) return static_cast<int>(i);
    return -1;
}

int FindDouble(double value, const CArray<double, double>& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (KV::IsDoubleEQ(items[i], value, kStakeTol)) return static_cast<int>(i);
    return -1;
}

// Folds the direction into 0 to π, so opposite directions give the same pair. The second angle
// points to the right half and the first is a quarter turn left of it: 30° gives 120° and 30°,
// 120° gives 30° and 300°.
int Cal_LR_Ang(double direction, double& first, double& second) {
    double a = std::fmod(direction, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a > kPi) a -= kPi;
    if (a <= kPi / 2) {
        first = a + kPi / 2;
        second = a;
    } else {
        first = a - kPi / 2;
        second = a + kPi;
    }
    return 1;
}

// Narrows low and high to the common part: 0..10 with 5..20 becomes 5..10. Ranges that only touch
// count as apart, and then both values stay as they were.
int InterSection(double& low, double& high, double otherLow, double otherHigh) {
    if (otherLow >= high || otherHigh <= low) return 0;
    if (std::fabs(otherLow - high) < kStakeTol || std::fabs(low - otherHigh) < kStakeTol) return 0;
    if (otherLow > low) low = otherLow;
    if (otherHigh < high) high = otherHigh;
    return 1;
}

// True when other lies within a quarter turn of a. The half circle runs from d round to c and may
// pass through 0, which is why there are two tests; other must be in 0 to 2π.
bool IsSameDirect(double a, double other) {
    const double c = std::fmod(a + kPi / 2, kTwoPi);
    const double d = std::fmod(a + 3 * kPi / 2, kTwoPi);
    if (c > d) return d <= other && other < c;
    return other < c || other >= d;
}

bool IfTurnLeft(double a, double other) {
    const double d = std::fmod(a + kPi, kTwoPi);
    if (a < d) return a < other && other < d;
    return other <= d || other >= a;
}

bool ReadTextFileToStringArray(const wchar_t* path, CStringArray& lines, bool skipComments) {
    CStringArray read;
    // The form that keeps empty lines has no line-length limit; they are
    // dropped here.
    if (KV::ReadTextFileToStringArray2(path, read, skipComments, nullptr, nullptr) != KV::FO_OK) return false;
    // Lines are added after those the caller already has, and a failed read adds none.
    for (INT_PTR i = 0; i < read.GetSize(); ++i)
        if (!read[i].IsEmpty()) lines.Add(read[i]);
    return true;
}

bool WriteStringArrayToTextFile(const wchar_t* path, const CStringArray& lines, bool keepExisting) {
    return KV::WriteStringArrayToTextFile(path, lines, keepExisting) == KV::FO_OK;
}

} // namespace DL

namespace KV {

double Interpolation(double x1, double y1, double x2, double y2, double x) {
    // Avoids a division by almost zero. Otherwise x may lie outside the two points, and the line
    // is simply extended.
    if (std::fabs(x1 - x2) < kInterpolationMinSpan) return y1;
    return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

} // namespace KV

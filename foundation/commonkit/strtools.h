// Numbers with the suite's tolerances, number formatting and validation, and
// the splitting of comma-, blank- and list-shaped texts.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

namespace KV {

// Tolerances (INIT.ini section "Precision").
double ZERO();
bool ISZERO(double x);
double GetDoubleEQ();
void SetDoubleEQ(double tolerance);
// abs(a - b) strictly below the tolerance; a negative tolerance means GetDoubleEQ().
bool IsDoubleEQ(double a, double b, double tolerance = -1.0);
// x cut to n decimals toward zero.
double SetDblPrec(double x, int n);
bool IsDirectAngles(double a, double b);
bool IsAnglEqual(double a, double b, double tolerance);
double GetTextWidthFactor();

// Formatting and small helpers.
CString IntToStr(int value, int hex = 0);
CString FloatToStr(double x, int decimals);
CString FixLenStr(const wchar_t* text, int width, bool right);
bool IsNULL(const wchar_t* text);
int AdjustString(const wchar_t* text, int position, bool back);

// Splitting.
CString GetWordFromStr(const wchar_t* text, int index, wchar_t separator);
int SeparateString(const wchar_t* text, wchar_t separator, CStringArray& fields, bool quotes);
CString SeparateString(const wchar_t* text, wchar_t separator, int index, bool quotes);
CString Nth(const wchar_t* list, int n, bool unquote);

// Number validators (the text is trimmed first).
bool IsNum(const wchar_t* text);
bool IsZero(const wchar_t* text);
bool IsPlusNum(const wchar_t* text);
bool IsInt(const wchar_t* text);
bool IsPlusInt(const wchar_t* text);
// A plain number of a data file: IsNum with at least one digit (a sign or a
// point alone is none) and a finite value, which goes into `value`. False,
// `value` untouched, for any other text.
bool ReadPlainNumber(const wchar_t* text, double& value);

} // namespace KV

namespace KVOLD {

CString getnumofStr(const wchar_t* text, int k);
int DisCommaString(const wchar_t* text, CStringArray& items, bool stripQuotes);
int DisSpaceString(const wchar_t* text, CStringArray& items);

} // namespace KVOLD

#pragma GCC visibility pop

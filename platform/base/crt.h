// String helpers of the Windows C runtime that the suite calls, with their
// Windows meanings, and the generic-text names that map to the wide forms.
//
// Numbers are always parsed in the "C" locale (decimal point "."), whatever
// locale the process has set. Parsing skips leading white space, reads as
// much as forms a number and ignores the rest; no number gives 0.
// _wtoi and _wtol are 32-bit and give INT_MIN/INT_MAX on overflow, as the
// current Windows runtime does; _wtoi64 the 64-bit limits.
// Case-insensitive comparisons fold the ASCII letters only (the "C" locale)
// and order by the lower-case forms; other characters compare by value.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

double _wtof(const wchar_t* text);
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
__int64 _wtoi64(const wchar_t* text);
__int64 _atoi64(const char* text);

int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, std::size_t count);
// In place, ASCII letters only; return `text`.
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);

namespace platform {
// wcstod in the "C" locale: `end`, when given, receives the first character
// not used (the start when there is no number).
double ParseDouble(const wchar_t* text, const wchar_t** end = nullptr);
double ParseDouble(const char* text, const char** end = nullptr);
} // namespace platform

#define _ttoi _wtoi
#define _ttol _wtol
#define _ttoi64 _wtoi64
#define _tstof _wtof
#define _tstoi _wtoi
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcsupr _wcsupr
#define _tcslwr _wcslwr

#pragma GCC visibility pop

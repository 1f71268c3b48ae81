// The suite's intersection-point file (".tjd"): a header "VORL71&<stake
// code>" (any tag before the "&"), then rows of blank- or tab-separated
// fields: field 1 the row's kind (-1 start, -2 end, 0 angle point, 1 to 14
// the curve kinds of CQxData), then points north first (Y, X), radii (1e8
// infinite), spiral parameters and lengths. The older code set of the route
// planner's files is converted with GetNewQxType; CheckJdText checks one row.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

namespace HhQx {

// The extension and the file dialogs' filter of the file.
inline constexpr const wchar_t* kJdFileExt = L"tjd";
inline constexpr const wchar_t* kJdFileFilter = L"Tarvel交点文件(*.tjd)";

// Row kinds besides the curve kinds 0 to 14.
inline constexpr int kJdStartRow = -1;
inline constexpr int kJdEndRow = -2;
// A spiral or arc of a curve row at most this long is left out (metres); an
// arc length below its negative is a curve the deflection cannot hold.
inline constexpr double kJdNoLength = 0.0001;
// How far along an end row's direction a reader looks for the exit line of
// the curve before it (metres).
inline constexpr double kJdEndRowLever = 100;

// The code unchanged when the rows use the current codes, else the older
// code converted: -2, -1, 0 stay; 1, 2 and any unknown code become 0 (angle
// point); 3 becomes 1, 4 12, 5 13, 6 14.
int GetNewQxType(int code, bool currentCodes);

// The value of the text's leading digits (0 without any); one that an int
// cannot hold is the largest int, a kind no row has.
int JdKindValue(const CString& text);
// The value of a field of the file's number form (the check's reader: an
// exponent form taken), 0 for a text that is none.
double JdFieldValue(const CString& text);

// The number of fields a row has for the check and the reader: trailing
// fields that are no number are not counted (a trailing comment).
int CountJdFields(const CStringArray& fields);

// Checks one row (index counted from 0; messages name index + 1). True when
// the row is acceptable (message untouched); false with the message set, or
// untouched for a row without fields. Radii must be above 0, spiral values
// and lengths 0 or more, points and stakes numbers.
bool CheckJdText(int index, const CStringArray& fields, CString& message, bool currentCodes);

} // namespace HhQx

#pragma GCC visibility pop

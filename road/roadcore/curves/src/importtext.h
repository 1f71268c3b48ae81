// Fields of other programs' alignment files (their lines come through
// alignfile.h).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace HhQx::importtext {

// The fields of a row separated by blanks or tabs (a run separates like one).
int SplitFields(const CString& row, CStringArray& fields);

// The number of a field by the row rule (KV::ReadPlainNumber): false, the
// value untouched, for a field that is no number ("abc", "1e2", "nan").
bool FieldNumber(const CString& field, double& value);
// The number of a field checked before (FieldNumber); 0 for one that is none.
double LeadingNumber(const CString& field);

} // namespace HhQx::importtext

namespace HhQx::importtext {

// The whole number of a field by the row rule (KV::ReadWholeInt): false, the
// value untouched, for a field that is none ("1.0", "1e2", past an int).
bool FieldInt(const CString& field, int& value);
// The whole number of a field checked before (FieldInt); 0 for one that is none.
int LeadingInt(const CString& field);

} // namespace HhQx::importtext

#pragma GCC visibility pop

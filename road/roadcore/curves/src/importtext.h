// Fields of other programs' alignment files (their lines come through
// alignfile.h).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace HhQx::importtext {

// The fields of a row separated by blanks or tabs (a run separates like one).
int SplitFields(const CString& row, CStringArray& fields);

// The leading number of a field as the C library reads it; 0 without one.
double LeadingNumber(const CString& field);

} // namespace HhQx::importtext

namespace HhQx::importtext {

// The leading integer of a field (0 without one), held to the range of int.
int LeadingInt(const CString& field);

} // namespace HhQx::importtext

#pragma GCC visibility pop

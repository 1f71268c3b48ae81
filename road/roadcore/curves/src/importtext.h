// Text of other programs' alignment files: their lines and fields.
#pragma once

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace HhQx::importtext {

// The file's lines in file order: GBK, or UTF-8 after a byte-order mark; LF
// or CR LF ends; each trimmed of blanks, tabs and line ends, empty lines
// dropped, and with a `commentMark` other than 0 the lines that begin with
// it. False (no line) when the file cannot be read.
bool ReadLines(const wchar_t* path, CStringArray& lines, wchar_t commentMark);

// The fields of a row separated by blanks or tabs (a run separates like one).
int SplitFields(const CString& row, CStringArray& fields);

// The leading number of a field as the C library reads it; 0 without one.
double LeadingNumber(const CString& field);

} // namespace HhQx::importtext

namespace HhQx::importtext {

// The leading integer of a field (0 without one), held to the range of int.
int LeadingInt(const CString& field);

} // namespace HhQx::importtext

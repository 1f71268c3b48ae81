// Reading an intersection-point file (ipformat.h) into the alignment's curve
// records in travel order: one record a curve row, one straight record for
// each piece of straight between curves, each with its start stake.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Reads the file (ANSI or UTF-8 behind a byte-order mark, CR LF or LF) and
// hands its lines to the overload below; false, without a message, when the
// file cannot be read.
bool ReadJdFile(CString path, CArray<CQxData, const CQxData&>& curves, bool currentCodes, CString& stakeCode);
// Appends the records of the rows to `curves` only when every row reads;
// otherwise the array is left as it was and false comes back, with a message
// for a row that fails its check or its curve. The stake code is taken from
// the header ("<tag>&<code>") as soon as it is read, also when a later row
// fails. Optional fields are present when the check counts them (a trailing
// word is not a field).
bool ReadJdFile(const CStringArray& lines, CArray<CQxData, const CQxData&>& curves, bool currentCodes,
                CString& stakeCode);

} // namespace HhQx

#pragma GCC visibility pop

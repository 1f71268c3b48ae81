// Another road program's IP file (.jd): the rows of the suite's own IP file
// with the older kind codes (-1 start, -2 and 0 end, 3 three-element, 4
// three-element turn-back, 5 five-element, 6 five-element turn-back), no
// header line, and notations of its own: "L40" a spiral given by its length,
// radii from 1000000 on infinite, "S2" the first arc twice the second.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

namespace HhQx {

// Appends the records of the rows, read as the suite's own IP file reads
// them (ipreader.h) after the notations are resolved, when every row reads;
// false, the array unchanged, when the file cannot be read, has fewer than
// two lines or a row fails (its message shown).
bool ReadDICadJdFile(CString path, CArray<CQxData, const CQxData&>& curves);

// The check of one row (0-based `row`; messages name row + 1) on its own
// kind: false with the message on the first fault, false with the message
// untouched without fields. Trailing fields that are neither numbers nor
// begin with "S" are not counted.
bool CheckDICadJdText(int row, const CStringArray& fields, CString& message);

} // namespace HhQx

#pragma GCC visibility pop

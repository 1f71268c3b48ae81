// Another road program's IP file (.jd): the rows of the suite's own IP file
// with the older kind codes (-1 start, -2 and 0 end, 3 three-element, 4
// three-element turn-back, 5 five-element, 6 five-element turn-back), no
// header line, and notations of its own: "L40" a spiral given by its length,
// radii from 1000000 on infinite, "S2" the first arc twice the second.
#pragma once

#include "mfc/cstring.h"

class CStringArray;

namespace HhQx {

// The check of one row (0-based `row`; messages name row + 1) on its own
// kind: false with the message on the first fault, false with the message
// untouched without fields. Trailing fields that are neither numbers nor
// begin with "S" are not counted.
bool CheckDICadJdText(int row, const CStringArray& fields, CString& message);

} // namespace HhQx

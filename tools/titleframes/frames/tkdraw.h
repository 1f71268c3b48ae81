// Drawing a title frame: the standard sheet table, the frame choice kept per
// project in pretkcs.txt, and the LISP function "drawtk" that draws a frame
// straight from its arguments.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

namespace titleframes {

// One standard sheet: lengths in millimetres on paper, the lengthening
// factors offered for it (the first always 0).
struct SheetSizeEntry {
    int index = 0;
    double length = 0.0;
    double width = 0.0;
    std::vector<double> factors;
};

// A0 to A4, in this order.
const std::vector<SheetSizeEntry>& SheetTable();

// The frame choice of the draw dialog and of pretkcs.txt.
struct tagTkDrawParams {
    CString size = L"A2";
    double extension = 0.0;
    double length = 594.0;
    double width = 420.0;
    int titleBlockKind = 0; // 0 通用式, 1 下通栏式, 2 上通栏式, 3 上下两块式
    CString orientation = L"横式";
};

// The sheet index of a size "A0" to "A4" (case ignored), -1 for any other.
int SheetIndex(const CString& size);

// Fills `params` from the project's pretkcs.txt; false, and the defaults,
// when there is no project, the file cannot be read, has no data line or
// names a size other than A0 to A4.
bool ReadPreTk(tagTkDrawParams& params);
// Rewrites pretkcs.txt (the numbers with the decimals of its data line:
// "%.3f" for the factor, "%.1f" for length and width); false after
// "没有设置工程名!" when it cannot be written (no project folder included),
// or after a message naming a text that would not read back (one the code
// page cannot hold, one holding a double quote), the old file kept.
bool WritePreTk(const tagTkDrawParams& params);

// (drawtk origin length width orientation [kind [layer [titleBlock [text [extra]]]]]).
int DrawTkFn();

} // namespace titleframes

#pragma GCC visibility pop

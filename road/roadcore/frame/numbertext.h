// The suite's number-to-text formatters: stakes, lengths, radii and angles
// in tables, labels, dialogs and files go through them. Numbers are
// formatted by the C library's printf ("%.Nf").
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace DL {

// The value with that many decimals, trailing zeros and a trailing point
// removed unless keepZeros is set or decimals is 0. A negative count means
// the drawing's number of decimals (DL::DrawingDecimals). A
// negative value that rounds to zero keeps its sign ("-0").
CString FormatString(double value, int decimals, bool keepZeros = false);
// At least minDecimals and at most maxDecimals decimals; minDecimals ≤ 0 is
// FormatString(value, maxDecimals). A maxDecimals below minDecimals counts as
// minDecimals.
CString ConvertToStr(double value, int minDecimals, int maxDecimals);

} // namespace DL

#pragma GCC visibility pop

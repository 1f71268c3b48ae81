// What the user is told when griddata refuses the data, in the words of the
// suite's interpolations: which points, why, and what to mend; and what a
// long v4 interpolation's progress window says.
//
//     numeric::Details details;
//     const numeric::Status s = numeric::griddata(x, y, z, xi, yi, method, zi, progress, &details);
//     if (s != numeric::Status::kOk) tell(numeric::RefusalText(s, details, x, y, method));
//
// Points are named by their place in the data, counted from 1, and their
// coordinates ("第2个点（500010.000, 3000000.000）"); distances in
// millimetres, the area in kilometres, memory in gigabytes. Every text ends
// in "没有插值。" and what to mend, where something can be.
#pragma once
#pragma GCC visibility push(default)

#include "numeric/griddata.h"
#include "numeric/matrix.h"

#include <string>

namespace numeric {

// The text for the refusal `status` of griddata's call with the data x, y
// and the method, from the call's details; "" for kOk and for kCancelled (a
// stop the user asked for is not told).
std::wstring RefusalText(Status status, const Details& details, const Matrix& x, const Matrix& y, Method method);

// What a long v4 interpolation's progress window tells while it runs: the
// points, the memory its system needs and what is available (taken before
// it computes anything), and that Esc stops it.
std::wstring V4ProgressText(std::size_t points, double neededBytes, double availableBytes);

} // namespace numeric

#pragma GCC visibility pop

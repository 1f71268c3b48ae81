// Reading the arguments of the host's LISP functions (acedGetArgs), for the
// editor's LISP sources.
#pragma once
#pragma GCC visibility push(default)

#include <cmath>
#include <limits>
#include <string>
#include <vector>

struct resbuf;

namespace ed::detail {

// The buffer after the item at rb (after the whole list for RTLB).
const resbuf* SkipRbItem(const resbuf* rb);
// The items of a chain: a list (RTLB ... RTLE) is one item.
std::vector<const resbuf*> RbItems(const resbuf* chain);
// A number of any of the integer and real kinds.
bool RbNumber(const resbuf* rb, double& value);
// A real as a signed integer of type I, truncated toward zero; false for one
// outside I's range (NaN and the infinities too), which has no such value.
template <class I> bool RealToInteger(double value, I& out) {
    static_assert(std::numeric_limits<I>::is_signed && std::numeric_limits<I>::is_integer);
    // I's limits are -2^(n-1) and 2^(n-1) - 1: exact as doubles at the ends.
    constexpr double lowest = static_cast<double>(std::numeric_limits<I>::min());
    const double t = std::trunc(value);
    if (!(t >= lowest && t < -lowest)) return false;
    out = static_cast<I>(t);
    return true;
}
// A number of any kind as an integer of type I (RealToInteger).
template <class I> bool RbInteger(const resbuf* rb, I& out) {
    double v;
    return RbNumber(rb, v) && RealToInteger(v, out);
}
// A 2D or 3D point (z 0 for 2D).
bool RbPoint(const resbuf* rb, double point[3]);
// A string's text; null for anything else.
const wchar_t* RbText(const resbuf* rb);
// Nothing given, or nil.
bool RbNil(const resbuf* rb);
// A wrong call: the message for LISP's error (SetLispError), RTERROR.
int FailLispCall(const std::wstring& message);

} // namespace ed::detail

#pragma GCC visibility pop

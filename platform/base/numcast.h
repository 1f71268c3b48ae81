// A real number as an integer type: the integer part, held at the type's
// limits, NaN as 0. A plain cast of a real the type cannot hold is undefined;
// a value read from a file or typed by a user may be anything.
#pragma once
#pragma GCC visibility push(default)

#include <cmath>
#include <limits>

namespace platform {

template <class Int>
Int SaturatingCast(double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    // The limits as reals: the largest one rounds up to a power of two.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Int>(value);
}

} // namespace platform

#pragma GCC visibility pop

// The height of a user-defined wall's outline from its steps' rises.
#pragma once
#pragma GCC visibility push(default)

#include <algorithm>

namespace Dtq {

// The outline's extent up and down: from its lowest vertex to its highest,
// the first vertex (the running sum's zero) among them, whichever vertex
// the designer drew first.
template <class Rises> double OutlineExtent(const Rises& rises) {
    double run = 0, least = 0, most = 0;
    for (double rise : rises) {
        run += rise;
        least = std::min(least, run);
        most = std::max(most, run);
    }
    return most - least;
}

} // namespace Dtq

#pragma GCC visibility pop

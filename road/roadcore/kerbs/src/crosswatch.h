// A look at each intersection the driver is about to process, for the
// library's own checks of the order and the pairs the driver makes.
#pragma once
#pragma GCC visibility push(default)

namespace JckPub {
class CCrossOneProc;
}

namespace roadkerbs {

using CrossingWatch = void (*)(const JckPub::CCrossOneProc& crossing);
// Sets the watch (null: none); gives the one set before.
CrossingWatch SetCrossingWatch(CrossingWatch watch);

} // namespace roadkerbs

#pragma GCC visibility pop

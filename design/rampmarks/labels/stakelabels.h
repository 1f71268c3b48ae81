// Station labels: (icdim_singlestake) labels single stations of one road
// through the road library's station labelling, at picked points (Enter) or
// at typed stations ("I").
#pragma once
#pragma GCC visibility push(default)

namespace rampmarks {

// (icdim_singlestake): nil whatever its arguments; the drafting variables
// as they were afterwards on every way out.
int SingleStakeFn();

} // namespace rampmarks

#pragma GCC visibility pop

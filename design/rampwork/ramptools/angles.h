// The angle rule the ramp tools share.
#pragma once
#pragma GCC visibility push(default)

namespace rampwork::ramptools {

// An angle from −2π to 2π unchanged; beyond, its magnitude reduced by whole
// turns with its sign kept, and a negative result then 2π added (so it lies
// in 0 to 2π).
double NormalizeAngle(double angle);

} // namespace rampwork::ramptools

#pragma GCC visibility pop

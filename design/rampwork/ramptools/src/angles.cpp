/*
 * Brings an angle beyond one full turn into 0 to 2π; smaller angles, negative ones included, pass
 * unchanged.
 */
#include "rampwork/ramptools/angles.h"

#include "ge/planegeom.h"

#include <cmath>

namespace rampwork::ramptools {

double NormalizeAngle(double angle) {
    if (angle >= -ge::kTwoPi && angle <= ge::kTwoPi) return angle;
    const double reduced = std::fmod(angle, ge::kTwoPi); // keeps the sign
    return reduced < 0 ? reduced + ge::kTwoPi : reduced;
}

} // namespace rampwork::ramptools
